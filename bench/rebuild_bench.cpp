// The rebuild of the balances on the benchmark year (goal: within 2x of the
// bare SQLite query making the same sums on the same journal, timed in the
// same run), and its result checked to the cent against those sums.
//
//   build-bench/bench/rebuild_bench

#include "bench/ambiente.h"
#include "bench/verifica.h"
#include "bench/year_generator.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/money.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/posting.h"
#include "ledger/rebuild.h"

#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente : AmbienteBench {
    Ambiente() { apriAnno(); }
};

struct Somme {
    Money dare, avere;
};

// The bare query: debit and credit per account over the year's lines.
std::map<QString, Somme> sommeSqlite(sqlite3_stmt* st, const QByteArray& anno)
{
    std::map<QString, Somme> out;
    sqlite3_bind_text(st, 1, anno.constData(), int(anno.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString conto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                                sqlite3_column_bytes(st, 0));
        out[conto] = {Money::fromDouble(sqlite3_column_double(st, 1)), Money::fromDouble(sqlite3_column_double(st, 2))};
    }
    sqlite3_reset(st);
    return out;
}

struct Sqlite {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    Sqlite()
    {
        const AnnoProva& a = *ambienteBench<Ambiente>().anno;
        const QString file = vmxFileName(nomeArchivio(a.cartella, QStringLiteral("mc"), a.anno, a.azienda));
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db,
                           "SELECT \"sottoconto\", sum(\"dare\"), sum(\"avere\") FROM records "
                           "WHERE substr(\"dataregistrazione\",1,4) = ?1 GROUP BY \"sottoconto\"",
                           -1, &st, nullptr);
    }
    ~Sqlite()
    {
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
};

void SqliteSommePerConto(benchmark::State& state)
{
    Sqlite q;
    const QByteArray anno = ambienteBench<Ambiente>().anno->anno.toUtf8();
    std::size_t conti = 0;
    for (auto _ : state) {
        const auto s = sommeSqlite(q.st, anno);
        conti = s.size();
        benchmark::DoNotOptimize(s);
    }
    state.counters["conti"] = double(conti);
}

// Every entry against the bare sums, carried to its mastro and conto.
bool verifica(const std::map<QString, Somme>& somme)
{
    std::map<QString, RecPianoConti> voci;
    const VmxHandle pc = contesto().archivi.archivio[kArchivioPc];
    VmxBOF(pc, 0);
    RecPianoConti r;
    QString iv, pk;
    while (VmxGet(pc, 0, VmxNext, QString(), iv, pk, r) == VmxOk)
        voci[pk] = r;
    std::map<QString, Somme> attese;
    for (const auto& [conto, s] : somme) {
        const auto v = voci.find(conto);
        if (v == voci.end())
            return false;
        for (const QString& k : {conto, v->second.mastro, v->second.conto}) {
            attese[k].dare += s.dare;
            attese[k].avere += s.avere;
        }
    }
    for (const auto& [k, v] : voci) {
        const Somme s = attese[k];
        const Money saldo = Money::fromDouble(v.saldoiniziale) + s.dare - s.avere;
        if (Money::fromDouble(v.progdare) != s.dare || Money::fromDouble(v.progavere) != s.avere ||
            Money::fromDouble(v.saldo) != saldo) {
            std::fprintf(stderr, "%s: %.2f %.2f %.2f, expected %.2f %.2f %.2f\n", qPrintable(k), v.progdare, v.progavere,
                         v.saldo, s.dare.toDouble(), s.avere.toDouble(), saldo.toDouble());
            return false;
        }
    }
    return true;
}

// The accounts that take lines, as rebuilt: those with totals, their debits
// and credits.
Figure figureDelPiano()
{
    const VmxHandle pc = contesto().archivi.archivio[kArchivioPc];
    VmxBOF(pc, 0);
    RecPianoConti r;
    QString iv, pk;
    int conti = 0;
    Money dare, avere;
    while (VmxGet(pc, 0, VmxNext, QString(), iv, pk, r) == VmxOk) {
        if (!contoRegistrabile(r.tipo) || (r.progdare == 0 && r.progavere == 0))
            continue;
        ++conti;
        dare += Money::fromDouble(r.progdare);
        avere += Money::fromDouble(r.progavere);
    }
    return {double(conti), dare.toDouble(), avere.toDouble()};
}

// The same of the bare sums: accounts named by the lines, debits and credits.
Figure figureNude(const std::map<QString, Somme>& somme)
{
    Money dare, avere;
    for (const auto& [conto, s] : somme) {
        dare += s.dare;
        avere += s.avere;
    }
    return {double(somme.size()), dare.toDouble(), avere.toDouble()};
}

void RicostruzioneProgressivi(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    EsitoRicostruzione e;
    for (auto _ : state)
        e = ricostruisciprogressivi();
    state.counters["righe"] = double(e.righeLette);
    if (e.stato != 0) {
        state.SkipWithError("the rebuild failed");
        return;
    }
    Sqlite q;
    const auto somme = sommeSqlite(q.st, ambienteBench<Ambiente>().anno->anno.toUtf8());
    if (!verifica(somme)) {
        state.SkipWithError("the balances differ from the journal's sums");
        return;
    }
    stesseFigure(state, figureDelPiano(), figureNude(somme));
}

}  // namespace

BENCHMARK(SqliteSommePerConto)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RicostruzioneProgressivi)->Unit(benchmark::kMillisecond)->Iterations(5);
