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
#include "bench/verifica.h"
#include "core/context.h"
#include "ledger/chart.h"
#include "spreadsheet/fatturato.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <set>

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

// A group of the bare statement: its year (0 the working one), key and sum.
struct GruppoNudo {
    int anno = 0;
    QByteArray chiave;
    double somma = 0;
};

// The bare statement over each year's file: every group read back. Timed
// with `state`, else run once; the groups of that one run.
std::vector<GruppoNudo> sqliteAnni(int anni, const char* sql, benchmark::State* state);

// The month of a group key ending in "mm".
int meseNudo(const QByteArray& chiave) { return chiave.right(2).toInt(); }

// The bare groups of months (keys ending in the month): those with an
// amount, their total, and the total weighted by month (which catches an
// amount counted in another month).
Figure figureMesiNude(const std::vector<GruppoNudo>& gruppi)
{
    Figure f{0, 0, 0};
    for (const GruppoNudo& g : gruppi) {
        if (std::llround(g.somma * 100) == 0)
            continue;
        ++f[0];
        f[1] += g.somma;
        f[2] += meseNudo(g.chiave) * g.somma;
    }
    return f;
}

// The same of the tally's months.
void aggiungiMesi(Figure& f, const MesiFatturato& mesi)
{
    for (size_t m = 0; m < mesi.size(); ++m) {
        if (mesi[m].isZero())
            continue;
        ++f[0];
        f[1] += mesi[m].toDouble();
        f[2] += double(m) * mesi[m].toDouble();
    }
}

const char* const kSqlMesi = "SELECT substr(datadocumento, 5, 2), sum(totalemerce) FROM records GROUP BY 1";
const char* const kSqlAgenti =
    "SELECT a || m, sum(t) FROM ("
    "SELECT agente1 AS a, substr(datadocumento, 5, 2) AS m, totalemerce AS t FROM records WHERE agente1 <> '' "
    "UNION ALL SELECT agente2, substr(datadocumento, 5, 2), totalemerce FROM records "
    "WHERE agente2 <> '' AND agente2 <> agente1) GROUP BY a, m";

void BM_Mesi(benchmark::State& state)
{
    Ambiente& a = ambiente();
    std::vector<FatturatoAnno> letti(size_t(anniDi(state)));
    for (auto _ : state)
        for (int k = 0; k < anniDi(state); ++k) {
            FatturatoAnno& f = letti[size_t(k)];
            if (!leggiFatturato(a.anno(k), false, f))
                state.SkipWithError("read failed");
            benchmark::DoNotOptimize(f.mesi);
        }
    Figure mie{0, 0, 0};
    for (const FatturatoAnno& f : letti)
        aggiungiMesi(mie, f.mesi);
    stesseFigure(state, mie, figureMesiNude(sqliteAnni(anniDi(state), kSqlMesi, nullptr)));
}

void BM_Agenti(benchmark::State& state)
{
    Ambiente& a = ambiente();
    FatturatoAnno f;
    for (auto _ : state) {
        if (!leggiFatturato(a.f.anno, true, f) || int(f.agenti.size()) != a.f.agenti)
            state.SkipWithError("agents missing");
        benchmark::DoNotOptimize(f.agenti);
    }
    // Each agent's months with an amount, as the bare groups by agent and month.
    Figure mie{0, 0, 0};
    for (const FatturatoAgente& ag : f.agenti)
        aggiungiMesi(mie, ag.mesi);
    stesseFigure(state, mie, figureMesiNude(sqliteAnni(1, kSqlAgenti, nullptr)));
}

// The values, the total of every year and that of the working year.
void BM_Attributo(benchmark::State& state, AttributoFatturato attributo, const char* sql)
{
    Ambiente& a = ambiente();
    FatturatoValori f;
    for (auto _ : state) {
        if (!leggiFatturatoAttributo(attributo, a.f.anno, anniDi(state) == 3, f))
            state.SkipWithError("read failed");
    }
    state.counters["valori"] = double(f.valori.size());
    Figure mie{double(f.valori.size()), 0, 0};
    for (const auto& importi : f.importi) {
        for (const Money& m : importi)
            mie[1] += m.toDouble();
        mie[2] += importi[2].toDouble();
    }
    std::set<QByteArray> valori;
    Figure nude{0, 0, 0};
    for (const GruppoNudo& g : sqliteAnni(anniDi(state), sql, nullptr)) {
        valori.insert(g.chiave);
        nude[1] += g.somma;
        nude[2] += g.anno == 0 ? g.somma : 0;
    }
    nude[0] = double(valori.size());
    stesseFigure(state, mie, nude);
}

std::vector<GruppoNudo> sqliteAnni(int anni, const char* sql, benchmark::State* state)
{
    Ambiente& a = ambiente();
    std::vector<sqlite3*> db;
    std::vector<sqlite3_stmt*> st;
    std::vector<GruppoNudo> letti;
    auto chiudi = [&] {
        for (sqlite3_stmt* s : st)
            sqlite3_finalize(s);
        for (sqlite3* d : db)
            sqlite3_close(d);
    };
    for (int k = 0; k < anni; ++k) {
        sqlite3* d = nullptr;
        sqlite3_open_v2(a.f.file(a.anno(k)).toUtf8().constData(), &d, SQLITE_OPEN_READONLY, nullptr);
        db.push_back(d);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(d, sql, -1, &s, nullptr) != SQLITE_OK) {
            if (state)
                state->SkipWithError(sqlite3_errmsg(d));
            chiudi();
            return {};
        }
        st.push_back(s);
    }
    int gruppi = 0;
    auto giro = [&](bool raccogli) {
        gruppi = 0;
        for (size_t k = 0; k < st.size(); ++k) {
            sqlite3_stmt* s = st[k];
            while (sqlite3_step(s) == SQLITE_ROW) {
                benchmark::DoNotOptimize(testoNudo(s, 0));
                benchmark::DoNotOptimize(sqlite3_column_double(s, 1));
                if (raccogli)
                    letti.push_back({int(k), testoNudo(s, 0).toByteArray(), sqlite3_column_double(s, 1)});
                ++gruppi;
            }
            sqlite3_reset(s);
        }
    };
    if (state) {
        for (auto _ : *state)
            giro(false);
        state->counters["gruppi"] = gruppi;
    } else {
        giro(true);
    }
    chiudi();
    return letti;
}

void BM_SqliteMesi(benchmark::State& state) { sqliteAnni(anniDi(state), kSqlMesi, &state); }
void BM_SqliteAgenti(benchmark::State& state) { sqliteAnni(anniDi(state), kSqlAgenti, &state); }
void BM_SqliteAttributo(benchmark::State& state, AttributoFatturato, const char* sql)
{
    sqliteAnni(anniDi(state), sql, &state);
}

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
// Each tally and its bare statement, named alike.
#define ATTRIBUTO(nome, attributo, sql)                                  \
    BENCHMARK_CAPTURE(BM_Attributo, nome, attributo, sql) ANNI();        \
    BENCHMARK_CAPTURE(BM_SqliteAttributo, nome, attributo, sql) ANNI();
ATTRIBUTO(Zona, AttributoFatturato::Zona, "SELECT upper(zona), sum(totalemerce) FROM records GROUP BY 1")
ATTRIBUTO(Tipo, AttributoFatturato::TipoCliente, "SELECT upper(tipologia), sum(totalemerce) FROM records GROUP BY 1")
ATTRIBUTO(Provincia, AttributoFatturato::Provincia, "SELECT upper(provincia), sum(totalemerce) FROM records GROUP BY 1")
BENCHMARK(BM_OkMesi) ANNI();
BENCHMARK(BM_OkAgenti)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OkZona) ANNI();

}  // namespace
