// Verification, index rebuild and repair on a copy of the benchmark year's
// company. Goals: the verification of every archive within 2x of the
// `sqlite3` program running `PRAGMA integrity_check` on copies of the same
// files, the rebuild within 2x of a bare `REINDEX` plus one update of the
// derived columns per archive on copies, the repair of one damaged group of
// "mc" under 30 s; all in the same run. The archives the benchmark year
// lacks are made empty first, so an error in either walk fails the run.
// Each pair checks after its timed loop that both did every archive without
// error and walked the same records.
//
//   build-bench/bench/manutenzione_bench

#include "bench/ambiente.h"
#include "bench/verifica.h"
#include "bench/year_generator.h"
#include "company/workarchive.h"
#include "core/context.h"
#include "core/engine/maintenance.h"
#include "utilities/manutenzione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente : AmbienteBench {
    QString copie;    // the same files for the bare program
    QStringList file; // the archives walked, as files of the copy
    Ambiente()
    {
        copiaAnno();
        Sessione& s = contesto().sessione;
        s.cartelladati = anno->cartella;
        s.annolavoro = anno->anno;
        s.codiceazienda = anno->azienda;
        copie = dir.path() + QStringLiteral("/copie/");
        QDir().mkpath(copie);
        // The archives the benchmark year never made, made empty: the walk
        // then meets only archives that exist, and any error is a real one.
        const QStringList percorsi = percorsiArchivi(anno->cartella, anno->anno, anno->azienda);
        for (qsizetype i = 0; i < percorsi.size(); ++i)
            if (!QFileInfo::exists(percorsi[i] + ".isd"))
                creaArchivio(anno->cartella, elencoarchivi()[i], anno->anno, anno->azienda, 0);
        for (const QString& p : percorsi)
            if (QFileInfo::exists(p + ".isd"))
                file << p + ".isd";
        for (const QString& f : file)
            QFile::copy(f, copie + QFileInfo(f).fileName());
    }
    QStringList copia() const
    {
        QStringList out;
        for (const QString& f : file)
            out << copie + QFileInfo(f).fileName();
        return out;
    }
};

// The program's output lines, or none when it failed.
QStringList sqlite3Cli(const QString& file, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {file, sql});
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3 %s: %s\n", qPrintable(file), p.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The records of each file, read by a bare statement.
double recordNei(const QStringList& file)
{
    double n = 0;
    for (const QString& f : file) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(f).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM records", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            n += double(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
    }
    return n;
}

// The walk's archives done without error and the records they hold.
Figure figureGiro(const EsitoGiro& e, const QStringList& file)
{
    const auto ok = std::count_if(e.righe.begin(), e.righe.end(),
                                  [](const QString& r) { return r.startsWith(QLatin1String("OK archivio ")); });
    return {double(ok), recordNei(file)};
}

// `PRAGMA integrity_check` on each copy; with `conta` (the check, untimed)
// the same program also counts the records it checked. The copies found
// sound and their records.
Figure verificaNuda(const QStringList& copie, bool conta)
{
    double sani = 0, record = 0;
    for (const QString& f : copie) {
        const QStringList righe =
            sqlite3Cli(f, QStringLiteral("PRAGMA integrity_check") + (conta ? QStringLiteral("; SELECT count(*) FROM records;") : QString()));
        if (!righe.isEmpty() && righe[0] == u"ok")
            ++sani;
        if (conta && righe.size() == 2)
            record += righe[1].toDouble();
    }
    return {sani, record};
}

// The derived columns of a copy, rewritten as they are, in one update that
// tells how many records it rewrote.
QString aggiornaDerivate(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('records') WHERE name LIKE '\\_i%' ESCAPE '\\'", -1,
                       &st, nullptr);
    QStringList set{QStringLiteral("_k=_k")};
    while (st && sqlite3_step(st) == SQLITE_ROW)
        set << QStringLiteral("%1=%1").arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return QStringLiteral("BEGIN; UPDATE records SET %1; SELECT changes(); REINDEX records; COMMIT;").arg(set.join(u','));
}

// Each copy's update and REINDEX: the copies done and the records rewritten.
Figure ricostruzioneNuda(const std::vector<std::pair<QString, QString>>& lavori)
{
    double fatti = 0, record = 0;
    for (const auto& [f, sql] : lavori) {
        const QStringList righe = sqlite3Cli(f, sql);
        if (righe.size() == 1) {
            ++fatti;
            record += righe[0].toDouble();
        }
    }
    return {fatti, record};
}

std::vector<std::pair<QString, QString>> lavoriRicostruzione(const Ambiente& a)
{
    std::vector<std::pair<QString, QString>> lavori;
    for (const QString& f : a.copia())
        lavori.emplace_back(f, aggiornaDerivate(f));
    return lavori;
}

void BM_Verifica(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    EsitoGiro e;
    for (auto _ : state)
        e = verificaArchivi({});
    state.counters["archivi"] = double(a.file.size());
    state.counters["errori"] = e.errori;
    if (e.errori > 0)
        state.SkipWithError("the verification found errors");
    vmxReleaseIdle();
    stesseFigure(state, figureGiro(e, a.file), verificaNuda(a.copia(), true), 0);
}

void BM_VerificaSqlite3(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const QStringList copie = a.copia();
    for (auto _ : state)
        verificaNuda(copie, false);
}

void BM_Ricostruzione(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    EsitoGiro e;
    for (auto _ : state)
        e = ricostruisciIndici({});
    state.counters["errori"] = e.errori;
    if (e.errori > 0)
        state.SkipWithError("the rebuild found errors");
    vmxReleaseIdle();
    stesseFigure(state, figureGiro(e, a.file), ricostruzioneNuda(lavoriRicostruzione(a)), 0);
}

void BM_RicostruzioneSqlite3(benchmark::State& state)
{
    const auto lavori = lavoriRicostruzione(ambienteBench<Ambiente>());
    for (auto _ : state)
        ricostruzioneNuda(lavori);
}

// A leaf page of "mc"'s records, in the middle of the file, overwritten
// with zeros on a fresh copy before each repair.
void BM_RiparazioneMc(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const QString mc = a.archivio(QStringLiteral("mc")) + QStringLiteral(".isd");
    const QString originale = a.copie + QFileInfo(mc).fileName();
    std::int64_t record = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vmxCloseAll();
        QFile::remove(mc);
        for (const QString& f : QDir(QFileInfo(mc).path()).entryList({QFileInfo(mc).fileName() + ".danneggiato*"}))
            QFile::remove(QFileInfo(mc).path() + "/" + f);
        QFile::copy(originale, mc);
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(mc).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name='records' AND pagetype='leaf' ORDER BY pageno",
                           -1, &st, nullptr);
        std::vector<int> foglie;
        while (st && sqlite3_step(st) == SQLITE_ROW)
            foglie.push_back(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        const int pagina = foglie.empty() ? 0 : foglie[foglie.size() / 2];
        sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr);
        const int dimensione = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 4096;
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, "SELECT count(*) FROM records", -1, &st, nullptr);
        record = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
        QFile f(mc);
        if (pagina == 0 || !f.open(QIODevice::ReadWrite) || !f.seek(qint64(pagina - 1) * dimensione)) {
            state.SkipWithError("no leaf page");
            break;
        }
        f.write(QByteArray(dimensione, '\0'));
        f.close();
        QString rapporto;
        vmxVerify(mc, rapporto);
        const int gruppo = numeroGruppo(vociRapporto(rapporto).value(0));
        state.ResumeTiming();
        if (int s = vmxRepair(mc, gruppo); s != 0)
            state.SkipWithError(qPrintable(QStringLiteral("repair: %1").arg(s)));
    }
    state.counters["record"] = double(record);
}

BENCHMARK(BM_Verifica)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VerificaSqlite3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ricostruzione)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RicostruzioneSqlite3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RiparazioneMc)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
