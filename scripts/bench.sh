#!/bin/bash
# Runs the benchmarks one after another and prints, per measure of
# bench/obiettivi.txt, its figure, its reference in the same run, the ratio,
# the goal and the load; "MANCA" marks a goal missed, "ERRORE" a benchmark
# that failed (a reference check included), "NON VERIFICATO" a ratio whose
# pair did not show that both did the same work. Not for CI: it takes long
# and wants a quiet machine.
#
#   scripts/bench.sh [-b BUILD] [-o FOLDER] [BENCH...] [-- ARGS...]
#   scripts/bench.sh -t FOLDER          # the table again from a run's FOLDER
#
# BUILD: a build with -DLUMERA_BENCH=ON (default build-bench). FOLDER keeps
# each program's JSON and output (default a new folder under /tmp). BENCH:
# some of the programs (lifo_bench ...), all by default. ARGS go to every
# program (e.g. --benchmark_repetitions=3). The data is generated on first
# use under $LUMERA_BENCH_DATA (else lumera-bench-data in the current folder).
# Exit status 1 when a goal is missed, a benchmark failed or a ratio went unchecked.

set -u
radice=$(cd "$(dirname "$0")/.." && pwd)
build=build-bench
uscita=
solo_tabella=
benchs=()
while [ $# -gt 0 ]; do
    case "$1" in
    -b) build=$2; shift 2 ;;
    -o) uscita=$2; shift 2 ;;
    -t) solo_tabella=$2; shift 2 ;;
    --) shift; break ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) benchs+=("$1"); shift ;;
    esac
done

if [ -n "$solo_tabella" ]; then
    exec python3 "$radice/scripts/bench-tabella.py" "$radice/bench/obiettivi.txt" "$solo_tabella"
fi

cartella="$build/bench"
if [ ! -d "$cartella" ]; then
    echo "No benchmarks in $cartella: configure with -DLUMERA_BENCH=ON and build them." >&2
    exit 2
fi
if [ ${#benchs[@]} -eq 0 ]; then
    for f in "$cartella"/*_bench; do
        [ -x "$f" ] && benchs+=("$(basename "$f")")
    done
fi
[ -n "$uscita" ] || uscita=$(mktemp -d /tmp/lumera-bench-XXXXXX)
mkdir -p "$uscita"

for b in "${benchs[@]}"; do
    if [ ! -x "$cartella/$b" ]; then
        echo "$b: not built" >&2
        continue
    fi
    echo "$(date +%T) $b ($(uptime | sed 's/.*load average: //'))" >&2
    uptime > "$uscita/$b.carico"
    QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$cartella/$b" \
        --benchmark_out="$uscita/$b.json" --benchmark_out_format=json "$@" > "$uscita/$b.txt" 2>&1
    stato=$?
    uptime >> "$uscita/$b.carico"
    [ $stato -eq 0 ] || echo "$b: exit status $stato (see $uscita/$b.txt)" >&2
done

echo "Results in $uscita" >&2
python3 "$radice/scripts/bench-tabella.py" "$radice/bench/obiettivi.txt" "$uscita"
