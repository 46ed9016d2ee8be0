// The selective lists on the documents year (bench/anno_documenti.h: 20,000
// customers, 2,000 suppliers), the customers given the cities, provinces,
// agents, discounts, price lists, balances and turnovers the generator
// leaves empty, and 40 agents:
//   - the data pass of all 28 columns and no filter (from "OK" to the lines
//     as text), against the bare SQLite statement reading the same fields of
//     "pc" in name order plus the agents' names, timed in the same run
//     (goal: within 2x);
//   - the whole list (about 20,000 lines) to PDF (goal: under 5 s);
//   - a run whose filters pass 10 customers, into the preview's page model
//     (goal: under 100 ms);
//   - the 20,000 customers with the 28 columns into the sheet model
//     (560,000 cells, formats and widths included; goal: under 2 s);
//   - the supplier list into the preview's page model (goal: under 200 ms).
//
//   build-bench/bench/selettive_bench --benchmark_repetitions=5

#include "bench/ambiente.h"
#include "bench/anno_documenti.h"
#include "bench/clienti_selettivi.h"
#include "bench/print_bench_support.h"
#include "core/context.h"
#include "parties/selettiva.h"
#include "spreadsheet/tabella.h"

#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <time.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente : AmbienteBench {
    UscitaPdf uscita;
    ElencoSelettivo clienti, fornitori;
    std::vector<int> tutte;

    Ambiente()
    {
        const AnnoProva& a = copiaAnno();
        annoDocumenti(a);
        impostaStampaBench(&uscita);
        uscita.percorso = dir.path() + QStringLiteral("/selettiva.pdf");
        arricchisciClienti(archivioPianoConti());
        clienti = elencoClienti(a.anno);
        fornitori = elencoFornitori(1);
        for (int i = 0; i < 28; ++i)
            tutte.push_back(i);
    }

    RichiestaSelettiva richiesta(const ElencoSelettivo& e, std::vector<int> caselle, bool anteprima) const
    {
        RichiestaSelettiva r;
        r.elenco = &e;
        r.caselle = std::move(caselle);
        r.filtri.resize(e.filtri.size());
        r.anteprima = anteprima;
        return r;
    }
};

// The bare statement: the same fields of "pc" in name order, and each
// agent's name by key once.
double cpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double sqliteNudo(const Ambiente& a, std::size_t& righe, double& cpuNudo)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(a.file("pc").constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const auto inizio = std::chrono::steady_clock::now();
    const double c0 = cpu();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT _k,tipo,descrizione,descrizione2,indirizzo,cap,citta,provincia,partitaiva,"
                       "partitaivaestero,codicefiscale,banca,abi,cab,telefono,fax,tipologia,zona,campolibero1,"
                       "campolibero2,condizionepagamento,sconto1,sconto2,sconto3,listino,fido,saldo,fatturato,"
                       "fatturatoannoprec,dataultimafattura,agente1,agente2 FROM records ORDER BY _i1,_k",
                       -1, &st, nullptr);
    sqlite3_stmt* nome = nullptr;
    sqlite3_prepare_v2(db, "SELECT descrizione FROM records WHERE _k = ?1", -1, &nome, nullptr);
    QHash<QByteArray, QByteArray> agenti;
    righe = 0;
    std::size_t byte = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "c") != 0)
            continue;
        ++righe;
        for (int c = 2; c < 30; ++c)
            byte += std::size_t(sqlite3_column_bytes(st, c));
        for (int c : {30, 31}) {
            const QByteArray k(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
            if (k.isEmpty() || agenti.contains(k))
                continue;
            sqlite3_bind_text(nome, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
            agenti.insert(k, sqlite3_step(nome) == SQLITE_ROW ? QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(nome, 0))) : QByteArray());
            sqlite3_reset(nome);
        }
    }
    benchmark::DoNotOptimize(byte);
    sqlite3_finalize(nome);
    sqlite3_finalize(st);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    cpuNudo += cpu() - c0;
    sqlite3_close(db);
    return s;
}

void BM_DatiTutteLeColonne(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const RichiestaSelettiva r = a.richiesta(a.clienti, a.tutte, true);
    const auto colonne = colonneScelte(a.clienti, a.tutte);
    std::size_t righe = 0;
    double nostro = 0, nudo = 0, cpuNostro = 0, cpuNudo = 0;
    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        const double c0 = cpu();
        righe = 0;
        scorriSelezione(r, [&](const VoceSelettiva& v) {
            QString riga;
            riga.reserve(512);
            for (std::size_t i = 0; i < colonne.size(); ++i)
                aggiungiCella(riga, *colonne[i], v.valori[i]);
            benchmark::DoNotOptimize(riga);
            ++righe;
        });
        nostro += std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
        cpuNostro += cpu() - c0;
        state.PauseTiming();
        std::size_t nude = 0;
        nudo += sqliteNudo(a, nude, cpuNudo);
        if (nude != righe)
            state.SkipWithError("the bare statement counted other customers");
        state.ResumeTiming();
    }
    state.counters["clienti"] = double(righe);
    state.counters["sqlite_s"] = nudo / double(state.iterations());
    state.counters["rapporto"] = nostro / nudo;
    state.counters["rapporto_cpu"] = cpuNostro / cpuNudo;
}

void BM_ListaInteraPdf(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const RichiestaSelettiva r = a.richiesta(a.clienti, {0, 4, 5, 21, 24, 25, 18}, false);
    int voci = 0;
    for (auto _ : state) {
        const EsitoSelettiva e = stampaSelettiva(r);
        if (e.esito != EsitoStampa::SalvatoPdf)
            state.SkipWithError("no PDF");
        voci = e.voci;
    }
    state.counters["righe"] = voci;
}

void BM_DieciInAnteprima(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    RichiestaSelettiva r = a.richiesta(a.clienti, a.tutte, true);
    // Province "PC", price list 7, a balance above 0: about ten of the 20,000.
    r.filtri[1].testo = QStringLiteral("pc");
    r.filtri[7].testo = QStringLiteral(" 7");
    r.filtri[8] = {QStringLiteral("0,00"), QStringLiteral(">"), 0};
    int voci = 0;
    for (auto _ : state) {
        voci = stampaSelettiva(r).voci;
    }
    state.counters["clienti"] = voci;
}

void BM_FoglioClienti(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const RichiestaSelettiva r = a.richiesta(a.clienti, a.tutte, false);
    std::size_t righe = 0;
    for (auto _ : state) {
        TabellaFoglio t;
        tabellaSelettiva(r, t);
        ModelloFoglio f;
        caricaTabella(f, t);
        righe = t.righe.size();
        benchmark::DoNotOptimize(f);
    }
    state.counters["celle"] = double(righe * a.tutte.size());
}

void BM_ListaFornitori(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::vector<int> tutte;
    for (int i = 0; i < 18; ++i)
        tutte.push_back(i);
    const RichiestaSelettiva r = a.richiesta(a.fornitori, tutte, true);
    int voci = 0;
    for (auto _ : state)
        voci = stampaSelettiva(r).voci;
    state.counters["fornitori"] = voci;
}

}  // namespace

BENCHMARK(BM_DatiTutteLeColonne)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListaInteraPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DieciInAnteprima)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FoglioClienti)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ListaFornitori)->Unit(benchmark::kMillisecond)->UseRealTime();
