#!/usr/bin/perl
# How far the areas stand on the typed archives: run from the tree's root.
#
#   scripts/floor-counts.pl           the counts
#   scripts/floor-counts.pl -v        the counts and each file's share
#
# Counted in the product's .h and .cpp files (tests/ and bench/ left out),
# comments skipped:
#   raw record calls   VmxGet, VmxPut, VmxDelete, VmxBOF, VmxLock, VmxUnlock,
#                      VmxFlush, vmxRiscriviCampi, vmxLeggiCampi(Dove) outside
#                      core/ (headless files and windows apart)
#   bare operations    controlla / controllaerrore calls whose operation is
#                      a number
#   bare archives      an archive written as a number where a status check,
#                      an open or a slot names it (controlla, controllaerrore,
#                      apriAnnoCorrente, segnalaletturafallita,
#                      bloccaperaggiornare, scorri/scorriDa,
#                      archiveByNumber, archivio[N], catalogue rows)
use strict;
use warnings;
use File::Find;

my $verbose = @ARGV && $ARGV[0] eq '-v';
my @tops = qw(core company printing ledger parties duedates vat registrations warehouse documents
              yearend spreadsheet writer utilities lire shell app);
my @files;
for my $top (@tops) {
    next unless -d $top;
    find(sub { push @files, $File::Find::name if /\.(h|cpp)$/ && -f $_ }, $top);
}
@files = sort @files;

my $paren = qr/(\((?:[^()"']++|"(?:\\.|[^"\\])*"|'(?:\\.|[^'\\])*'|(?-1))*\))/;
my $rawName = qr/\b(VmxGet|VmxPut|VmxDelete|VmxBOF|VmxLock|VmxUnlock|VmxFlush|vmxRiscriviCampi|vmxLeggiCampiDove|vmxLeggiCampi)\s*\(/;

# Top-level arguments of a call's parenthesised text.
sub args {
    my ($text) = @_;
    $text = substr($text, 1, -1);
    my (@out, $cur, $depth, $q);
    $cur = ''; $depth = 0; $q = '';
    for (my $i = 0; $i < length $text; ++$i) {
        my $c = substr($text, $i, 1);
        if ($q) {
            $cur .= $c;
            if ($c eq '\\') { $cur .= substr($text, ++$i, 1); next; }
            $q = '' if $c eq $q;
            next;
        }
        if ($c eq '"' || $c eq "'") { $q = $c; $cur .= $c; next; }
        if ($c =~ /[([{]/) { ++$depth; }
        if ($c =~ /[)\]}]/) { --$depth; }
        if ($c eq ',' && $depth == 0) { push @out, $cur; $cur = ''; next; }
        $cur .= $c;
    }
    push @out, $cur;
    s/^\s+|\s+$//g for @out;
    return @out;
}

sub bare { my ($a) = @_; return defined $a && $a =~ /^-?\d+$/; }

# Which argument (0-based) names the archive, and which the operation.
my %archiveArg = (controlla => 2, controllaerrore => 1, apriAnnoCorrente => 2, segnalaletturafallita => 1,
                  bloccaperaggiornare => 2, scorri => 4, scorriDa => 5, archiveByNumber => 0, e => 0);
my %operationArg = (controlla => 1, controllaerrore => 0);

my (%raw, %rawByName, %rawFiles, $ops, $archives, %perFile);
$ops = 0; $archives = 0;
for my $f (@files) {
    open my $in, '<', $f or die "$f: $!";
    local $/;
    my $src = <$in>;
    close $in;
    # Comments out, strings kept (a "//" inside a string stays).
    $src =~ s{("(?:\\.|[^"\\\n])*")|//[^\n]*|/\*.*?\*/}{defined $1 ? $1 : ''}gse;
    my ($top) = $f =~ m{^([^/]+)/};
    my $forms = $f =~ m{/forms/} ? 'windows' : 'headless';
    if ($top ne 'core') {
        while ($src =~ /$rawName/g) {
            ++$raw{$forms};
            ++$rawByName{$1};
            $rawFiles{$forms}{$f} = 1;
            ++$perFile{$f}{raw};
        }
    }
    while ($src =~ /\b(controlla|controllaerrore|apriAnnoCorrente|segnalaletturafallita|bloccaperaggiornare|scorri|scorriDa|archiveByNumber|e)\s*$paren/g) {
        my ($name, $call) = ($1, $2);
        next if $name eq 'e' && $f ne 'core/catalogue.cpp';
        my @a = args($call);
        if (exists $operationArg{$name} && bare($a[$operationArg{$name}])) {
            ++$ops;
            ++$perFile{$f}{ops};
        }
        my $at = $name eq 'apriAnnoCorrente' && @a == 3 ? 1 : $archiveArg{$name};
        if (bare($a[$at]) && $a[$at] != 0) {
            ++$archives;
            ++$perFile{$f}{archives};
        }
        # The call's own text again: a nested call (controlla(VmxGet(...)))
        pos($src) = $-[2] + 1;
    }
    while ($src =~ /\barchivio\s*\[\s*\d+\s*\]/g) {
        ++$archives;
        ++$perFile{$f}{archives};
    }
}

my $n = sub { my ($h) = @_; return scalar keys %{ $h || {} }; };
printf "raw record calls outside core/: %d in %d files (headless %d in %d files, windows %d in %d files)\n",
    ($raw{headless} // 0) + ($raw{windows} // 0), $n->($rawFiles{headless}) + $n->($rawFiles{windows}),
    $raw{headless} // 0, $n->($rawFiles{headless}), $raw{windows} // 0, $n->($rawFiles{windows});
print "  by call: ", join(', ', map { "$_ $rawByName{$_}" } sort keys %rawByName), "\n";
print "bare operation numbers in status checks: $ops\n";
print "bare archive numbers: $archives\n";
if ($verbose) {
    for my $f (sort keys %perFile) {
        my $p = $perFile{$f};
        printf "  %-45s raw %3d  ops %3d  archives %3d\n", $f, $p->{raw} // 0, $p->{ops} // 0, $p->{archives} // 0;
    }
}
