// Backup and restore of the benchmark year's company (goal: the backup within
// 2x of `zip -q -6` of the same ".isd" files, the restore within 2x of
// `unzip -o -q` of that zip into an empty folder, all in the same run). The
// restore reports the share of its time spent checking the archives, and
// each run how many times the bar moved. Each checks after its timed loop
// that it zipped as many files and bytes as zip (read back by `unzip -l`),
// or restored as many files and bytes as unzip put in its folder.
//
//   build-bench/bench/backup_bench

#include "bench/ambiente.h"
#include "bench/verifica.h"
#include "bench/year_generator.h"
#include "utilities/backup.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente : AmbienteBench {
    QString zip;
    QStringList file;  // the ".isd" files the backup takes, with their folder
    Ambiente()
    {
        apriAnno();
        chiudiAnnoProva();
        vmxCloseAll();
        zip = dir.path() + "/anno.zip";
        QStringList nomi;
        elementiBackup({anno->cartella, anno->anno, anno->azienda, true, false}, nomi);
        for (const QString& n : nomi)
            if (n.endsWith(".isd"))
                file << anno->cartella + n;
    }
    int cartelle = 0;
    QString nuovaCartella()
    {
        const QString c = dir.path() + QStringLiteral("/vuota%1/").arg(++cartelle);
        QDir().mkpath(c);
        return c;
    }
};

void esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(-1);
    if (p.exitCode() != 0)
        std::fprintf(stderr, "%s: %s\n", qPrintable(programma), p.readAllStandardError().constData());
}

// A zip's entries and the bytes they hold, as `unzip -l` counts them.
Figure nelloZip(const QString& zip)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-l"), zip});
    p.waitForFinished(-1);
    const QStringList righe = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The last line: "<bytes>  <entries> files".
    const QStringList totale = righe.isEmpty() ? QStringList() : righe.back().simplified().split(u' ');
    if (p.exitCode() != 0 || totale.size() < 2)
        return {};
    return {totale[1].toDouble(), totale[0].toDouble()};
}

// The archives and logs under a folder, at any depth, and their bytes:
// what a zip of archives holds, not the locks and the empty commit log the
// engine leaves in a folder it used.
Figure nellaCartella(const QString& cartella)
{
    double file = 0, byte = 0;
    for (QDirIterator it(cartella, {QStringLiteral("*.isd"), QStringLiteral("*.isx")}, QDir::Files | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        it.next();
        ++file;
        byte += double(it.fileInfo().size());
    }
    return {file, byte};
}

// The bare programs' work: the ".isd" files zipped into `zip`, that zip
// unzipped into `cartella`.
void zipNudo(const Ambiente& a, const QString& zip)
{
    QFile::remove(zip);
    esegui("zip", QStringList{"-q", "-6", zip} + a.file);
}
void unzipNudo(const Ambiente& a, const QString& cartella) { esegui("unzip", {"-o", "-q", a.zip, "-d", cartella}); }

void BM_Backup(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    int passi = 0;
    for (auto _ : state) {
        QFile::remove(a.zip);
        passi = 0;
        const EsitoZip e = eseguiBackup({a.anno->cartella, a.anno->anno, a.anno->azienda, true, false}, a.zip,
                                        {[&](int) { ++passi; }, {}});
        if (e.stato != 0)
            state.SkipWithError(qPrintable(e.messaggio));
    }
    state.counters["passi_barra"] = passi;
    state.counters["MB_zip"] = double(QFileInfo(a.zip).size()) / 1e6;
    const QString base = a.dir.path() + "/base.zip";
    zipNudo(a, base);
    stesseFigure(state, nelloZip(a.zip), nelloZip(base), 0);
}

void BM_ZipBaseline(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const QString zip = a.dir.path() + "/base.zip";
    for (auto _ : state)
        zipNudo(a, zip);
}

void BM_Restore(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    if (!QFileInfo::exists(a.zip))
        eseguiBackup({a.anno->cartella, a.anno->anno, a.anno->azienda, true, false}, a.zip, {});
    double controlli = 0, totale = 0;
    int passi = 0;
    QString vuota;
    for (auto _ : state) {
        state.PauseTiming();
        vuota = a.nuovaCartella();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        passi = 0;
        LavoroRipristino lavoro(a.anno->cartella, a.zip, vuota);
        EsitoZip e = lavoro.prepara();
        if (e.stato == 0)
            e = lavoro.estrai({[&](int) { ++passi; }, {}});
        QElapsedTimer c;
        c.start();
        if (e.stato == 0)
            e = lavoro.sostituisci();
        controlli += double(c.nsecsElapsed());
        totale += double(t.nsecsElapsed());
        if (e.stato != 0)
            state.SkipWithError(qPrintable(e.messaggio));
    }
    state.counters["quota_controlli"] = totale > 0 ? controlli / totale : 0;
    state.counters["passi_barra"] = passi;
    const QString nuda = a.nuovaCartella();
    unzipNudo(a, nuda);
    stesseFigure(state, nellaCartella(vuota), nellaCartella(nuda), 0);
}

void BM_UnzipBaseline(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    if (!QFileInfo::exists(a.zip))
        eseguiBackup({a.anno->cartella, a.anno->anno, a.anno->azienda, true, false}, a.zip, {});
    for (auto _ : state) {
        state.PauseTiming();
        const QString vuota = a.nuovaCartella();
        state.ResumeTiming();
        unzipNudo(a, vuota);
    }
}

BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZipBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UnzipBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
