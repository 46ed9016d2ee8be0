// The component prints on the benchmark year with its article catalogue,
// 10,000 components and 300,000 component movements
// (bench/componenti_generator.h):
//   - the movement print of the whole year, data pass from the scan to the
//     lines as text, against a bare SQLite statement reading the same fields
//     of "mp" in date order and each component's description and category
//     from "cp", the lines by snprintf (goal: within 2x, same run), both
//     checked after the timed loop to give the same lines and sums;
//   - about 100,000 movement lines to PDF (goal: under 5 s);
//   - the component stock, below-minimum and inventory prints to PDF (goal:
//     under 2 s each).
// Read only: the shared year is opened as it is.
//
//   build/bench/stampecomponenti_bench --benchmark_repetitions=3

#include "bench/ambiente_magazzino.h"
#include "bench/componenti_generator.h"
#include "bench/sqlite_nudo.h"
#include "bench/verifica.h"
#include "core/archives.h"
#include "core/money.h"
#include "warehouse/reports/stampecomponenti.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <unordered_map>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente : AmbienteMagazzino {
    Ambiente() : AmbienteMagazzino("stampe-componenti-bench.pdf", Movimenti::No)
    {
        componentiProva(*anno);
        anno2 = anno->anno;
    }
    QString anno2;
    QString data(const char* giornoMese) const { return QLatin1String(giornoMese) + anno2; }
};

Ambiente& ambiente() { return ambienteBench<Ambiente>(); }

// The bare reading below: its lines, the loads, their value and the unloads.
Figure movimentiNudi(const Ambiente& a, benchmark::State* state);

void DatiMovimentiAnno(benchmark::State& state)
{
    Ambiente& a = ambiente();
    ArchivioAperto mp, cp;
    mp.apri(a.archivio(QStringLiteral("mp")));
    cp.apri(a.archivio(QStringLiteral("cp")));
    const RichiestaMovimentiComponenti r{a.data("01/01/"), a.data("31/12/"), {}};
    int righe = 0;
    Money carico, valore, scarico;
    for (auto _ : state) {
        righe = 0;
        carico = valore = scarico = Money();
        const int st = scorriMovimentiComponenti(mp.h, cp.h, r, [&](const MovimentoComponenteStampato& m) {
            QString t = rigaMovimentoComponente(m, false);
            benchmark::DoNotOptimize(t);
            carico += m.carico;
            valore += m.valorecarico;
            scarico += m.scarico;
            ++righe;
        });
        if (st != VmxNotFound)
            state.SkipWithError("the read failed");
    }
    state.counters["righe"] = righe;
    mp.chiudi();
    cp.chiudi();
    stesseFigure(state, {double(righe), carico.toDouble(), valore.toDouble(), scarico.toDouble()},
                 movimentiNudi(a, nullptr));
}
BENCHMARK(DatiMovimentiAnno)->Unit(benchmark::kMillisecond)->Iterations(3);

// "mp" in date order, each component's description and category read once
// by key from "cp", the category test, the sums in Money, each line by
// snprintf.
Figure movimentiNudi(const Ambiente& a, benchmark::State* state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(a.file("mp").constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray attacca = "ATTACH DATABASE '" + a.file("cp") + "' AS cp;";
    sqlite3_exec(db, attacca.constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_stmt* comp = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT codicecomponente, datamovimento, carico, valorecarico, scarico "
                       "FROM main.records WHERE _i2 >= ?1 ORDER BY _i2, _k",
                       -1, &st, nullptr);
    sqlite3_prepare_v2(db, "SELECT descrizione, categoria FROM cp.records WHERE _k = ?1", -1, &comp, nullptr);
    if (!st || !comp) {
        if (state)
            state->SkipWithError(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        sqlite3_finalize(comp);
        sqlite3_close(db);
        return {};
    }
    const QByteArray dalla = (a.anno2 + QStringLiteral("0101")).toUtf8(), alla = (a.anno2 + QStringLiteral("1231")).toUtf8();
    const QByteArrayView esclusa("**********");
    struct Componente {
        QByteArray descrizione;
        bool escluso = false;
    };
    int righe = 0;
    Money carico, valore, scarico;
    auto giro = [&] {
        righe = 0;
        carico = valore = scarico = Money();
        std::unordered_map<std::string, Componente> componenti;
        char riga[160];
        sqlite3_bind_text(st, 1, dalla.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QByteArrayView data = testoNudo(st, 1);
            if (data > QByteArrayView(alla))
                break;
            const QByteArrayView codice = testoNudo(st, 0);
            auto it = componenti.find(std::string(codice.data(), size_t(codice.size())));
            if (it == componenti.end()) {
                Componente c;
                sqlite3_bind_text(comp, 1, codice.data(), int(codice.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(comp) == SQLITE_ROW) {
                    c.descrizione = testoNudo(comp, 0).toByteArray();
                    c.escluso = testoNudo(comp, 1) == esclusa;
                }
                sqlite3_reset(comp);
                it = componenti.emplace(std::string(codice.data(), size_t(codice.size())), c).first;
            }
            if (it->second.escluso)
                continue;
            const double c = sqlite3_column_double(st, 2), v = sqlite3_column_double(st, 3),
                         s = sqlite3_column_double(st, 4);
            carico += Money::fromDouble(c);
            valore += Money::fromDouble(v);
            scarico += Money::fromDouble(s);
            std::snprintf(riga, sizeof riga, "%.2s/%.2s  %-14.14s%-30.30s%14.2f%14.2f%14.2f", data.data() + 6,
                          data.data() + 4, codice.data(), it->second.descrizione.constData(), c, v, s);
            benchmark::DoNotOptimize(riga);
            ++righe;
        }
        sqlite3_reset(st);
    };
    giraNudo(state, giro);
    if (state)
        state->counters["righe"] = righe;
    sqlite3_finalize(comp);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return {double(righe), carico.toDouble(), valore.toDouble(), scarico.toDouble()};
}
void SqliteMovimentiAnno(benchmark::State& state) { movimentiNudi(ambiente(), &state); }
BENCHMARK(SqliteMovimentiAnno)->Unit(benchmark::kMillisecond)->Iterations(3);

// January to the end of April: about 100,000 lines.
void PdfMovimenti100000(benchmark::State& state)
{
    Ambiente& a = ambiente();
    int righe = 0;
    for (auto _ : state) {
        SuperficieStampa s;
        const EsitoMovimentiComponenti e =
            stampaMovimentiComponentiInUso({a.data("01/01/"), a.data("03/05/"), {}}, false, s);
        righe = e.righe;
        if (e.esito != EsitoStampa::SalvatoPdf)
            state.SkipWithError("the print did not come out");
    }
    state.counters["righe"] = righe;
}
BENCHMARK(PdfMovimenti100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void PdfComponenti(benchmark::State& state)
{
    ambiente();
    const auto tipo = StampaComponenti(state.range(0));
    int componenti = 0;
    for (auto _ : state) {
        SuperficieStampa s;
        const EsitoStampaComponenti e = stampaComponentiInUso({tipo, {}, Valorizzazione::PrezzoMedioAcquisto}, false, s);
        componenti = e.componenti;
        if (e.esito != EsitoStampa::SalvatoPdf)
            state.SkipWithError("the print did not come out");
    }
    state.counters["componenti"] = componenti;
}
BENCHMARK(PdfComponenti)
    ->ArgName("stampa")
    ->Arg(int(StampaComponenti::Magazzino))
    ->Arg(int(StampaComponenti::FuoriScorta))
    ->Arg(int(StampaComponenti::Inventario))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
