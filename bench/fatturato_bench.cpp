// The turnover analyses of the sheet's "Carica dati" on a company of their
// own (bench/fatturato_generator.h: 100,000 "fa" records in each of three
// years, 20,000 customers, 50 agents, 2,000 zones, 20 types, 100 provinces):
//   - each tally (by month for one and three years, by agent, by zone, type
//     and province for one and three years) against the bare SQLite grouping
//     of the same rows in the same run: goal within 2x;
//   - the whole "OK" of the monthly and agent analyses (tally, sheet, chart)
//     under 1 s; of the three-year zone analysis (tally, sheet with its sort,
//     a chart of 2,000 points by 3 series) under 2 s.
//
//   LUMERA_BENCH_DATA=/tmp/dati build/bench/fatturato_bench --benchmark_repetitions=5
//
// LUMERA_BENCH_FATTURATO=<records a year> makes a smaller company for a quick run.

#include "bench/bench_ui.h"
#include "bench/fatturato_generator.h"
#include "bench/sqlite_nudo.h"
#include "core/context.h"
#include "ledger/chart.h"
#include "spreadsheet/fatturato.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente {
    UiMuta ui;
    const FatturatoProva& f = fatturatoProva();
    Ambiente()
    {
        setUi(&ui);
        apriFatturatoProva(f);
    }
    QString anno(int indietro) const { return annoPrecedente(f.anno, indietro); }
};

Ambiente& ambiente()
{
    static Ambiente a;
    return a;
}

int anniDi(benchmark::State& state) { return int(state.range(0)); }

// ---- The tallies ------------------------------------------------------------------

void BM_Mesi(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state)
        for (int k = 0; k < anniDi(state); ++k) {
            FatturatoAnno f;
            if (!leggiFatturato(a.anno(k), false, f))
                state.SkipWithError("read failed");
            benchmark::DoNotOptimize(f.mesi);
        }
}

void BM_Agenti(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        FatturatoAnno f;
        if (!leggiFatturato(a.f.anno, true, f) || int(f.agenti.size()) != a.f.agenti)
            state.SkipWithError("agents missing");
        benchmark::DoNotOptimize(f.agenti);
    }
}

void BM_Attributo(benchmark::State& state, AttributoFatturato attributo)
{
    Ambiente& a = ambiente();
    int valori = 0;
    for (auto _ : state) {
        FatturatoValori f;
        if (!leggiFatturatoAttributo(attributo, a.f.anno, anniDi(state) == 3, f))
            state.SkipWithError("read failed");
        valori = int(f.valori.size());
    }
    state.counters["valori"] = valori;
}

// The bare statement over each year's file: every group read back.
void sqliteAnni(benchmark::State& state, const char* sql)
{
    Ambiente& a = ambiente();
    std::vector<sqlite3*> db;
    std::vector<sqlite3_stmt*> st;
    for (int k = 0; k < anniDi(state); ++k) {
        sqlite3* d = nullptr;
        sqlite3_open_v2(a.f.file(a.anno(k)).toUtf8().constData(), &d, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = preparaNudo(state, d, sql);
        if (!s)
            return;
        db.push_back(d);
        st.push_back(s);
    }
    int gruppi = 0;
    for (auto _ : state) {
        gruppi = 0;
        for (sqlite3_stmt* s : st) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                benchmark::DoNotOptimize(testoNudo(s, 0));
                benchmark::DoNotOptimize(sqlite3_column_double(s, 1));
                ++gruppi;
            }
            sqlite3_reset(s);
        }
    }
    state.counters["gruppi"] = gruppi;
    for (sqlite3_stmt* s : st)
        sqlite3_finalize(s);
    for (sqlite3* d : db)
        sqlite3_close(d);
}

void BM_SqliteMesi(benchmark::State& state)
{
    sqliteAnni(state, "SELECT substr(datadocumento, 5, 2), sum(totalemerce) FROM records GROUP BY 1");
}

void BM_SqliteAgenti(benchmark::State& state)
{
    sqliteAnni(state, "SELECT a || m, sum(t) FROM ("
                      "SELECT agente1 AS a, substr(datadocumento, 5, 2) AS m, totalemerce AS t FROM records WHERE agente1 <> '' "
                      "UNION ALL SELECT agente2, substr(datadocumento, 5, 2), totalemerce FROM records "
                      "WHERE agente2 <> '' AND agente2 <> agente1) GROUP BY a, m");
}

void BM_SqliteAttributo(benchmark::State& state, const char* sql) { sqliteAnni(state, sql); }

// ---- The whole "OK" ---------------------------------------------------------------

void BM_OkMesi(benchmark::State& state)
{
    Ambiente& a = ambiente();
    const AmbienteFatturato amb = AmbienteFatturato::dalContesto();
    for (auto _ : state) {
        std::array<FatturatoAnno, 3> f;
        for (int k = 0; k < anniDi(state); ++k)
            if (!leggiFatturato(a.anno(k), false, f[size_t(2 - k)]))
                state.SkipWithError("read failed");
        ModelloFoglio foglio;
        ModelloGrafico grafico;
        if (anniDi(state) == 1)
            scriviFatturatoMesi(foglio, grafico, amb, f[2].mesi);
        else
            scriviFatturatoMesiTreAnni(foglio, grafico, amb, {f[0].mesi, f[1].mesi, f[2].mesi});
        benchmark::DoNotOptimize(foglio.CellNumber(14, 2));
    }
}

void BM_OkAgenti(benchmark::State& state)
{
    Ambiente& a = ambiente();
    const AmbienteFatturato amb = AmbienteFatturato::dalContesto();
    for (auto _ : state) {
        FatturatoAnno f;
        if (!leggiFatturato(a.f.anno, true, f))
            state.SkipWithError("read failed");
        QStringList nomi;
        for (const FatturatoAgente& ag : f.agenti) {
            RecPianoConti r;
            nomi << (leggiConto(ag.chiave, 0, r) == VmxOk ? r.descrizione : QString());
        }
        ModelloFoglio foglio;
        scriviFatturatoAgenti(foglio, amb, f.agenti, nomi);
        benchmark::DoNotOptimize(foglio.CellNumber(4 + int(f.agenti.size()), 14));
    }
}

void BM_OkZona(benchmark::State& state)
{
    Ambiente& a = ambiente();
    const AmbienteFatturato amb = AmbienteFatturato::dalContesto();
    const bool tre = anniDi(state) == 3;
    for (auto _ : state) {
        FatturatoValori f;
        if (!leggiFatturatoAttributo(AttributoFatturato::Zona, a.f.anno, tre, f))
            state.SkipWithError("read failed");
        ModelloFoglio foglio;
        ModelloGrafico grafico;
        if (tre)
            scriviFatturatoAttributoTreAnni(foglio, grafico, amb, AttributoFatturato::Zona, f);
        else
            scriviFatturatoAttributo(foglio, grafico, amb, AttributoFatturato::Zona, f);
        // The values shown, as the window will show them.
        benchmark::DoNotOptimize(foglio.CellText(3, 3));
        benchmark::DoNotOptimize(grafico.valore(0, 0));
    }
}

#define ANNI() ->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Mesi) ANNI();
BENCHMARK(BM_SqliteMesi) ANNI();
BENCHMARK(BM_Agenti)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteAgenti)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Attributo, Zona, AttributoFatturato::Zona) ANNI();
BENCHMARK_CAPTURE(BM_SqliteAttributo, Zona, "SELECT upper(zona), sum(totalemerce) FROM records GROUP BY 1") ANNI();
BENCHMARK_CAPTURE(BM_Attributo, Tipo, AttributoFatturato::TipoCliente) ANNI();
BENCHMARK_CAPTURE(BM_SqliteAttributo, Tipo, "SELECT upper(tipologia), sum(totalemerce) FROM records GROUP BY 1") ANNI();
BENCHMARK_CAPTURE(BM_Attributo, Provincia, AttributoFatturato::Provincia) ANNI();
BENCHMARK_CAPTURE(BM_SqliteAttributo, Provincia, "SELECT upper(provincia), sum(totalemerce) FROM records GROUP BY 1") ANNI();
BENCHMARK(BM_OkMesi) ANNI();
BENCHMARK(BM_OkAgenti)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkZona) ANNI();

}  // namespace
