// The document editor on the documents year (bench/anno_documenti.h):
//   - leaving the number field: every index of the kind's series and, for
//     invoices and credit notes, the sales register, for receipts the
//     receipts register (goal: under 100 ms each);
//   - leaving the counterpart field over the 20,000 customers (goal: under
//     100 ms);
//   - the headless part of the window's load: the 25 VAT slots, the 2,000
//     payment conditions, the parameters' lists and the cash discounts
//     (goal: under 100 ms).
//
//   build-bench/bench/emissione_bench --benchmark_repetitions=5

#include "bench/ambiente.h"
#include "bench/anno_documenti.h"
#include "company/parameters.h"
#include "documents/emissione.h"
#include "vat/codiciiva.h"

#include <benchmark/benchmark.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente : AmbienteBench {
    AnnoDocumenti documenti;
    Ambiente()
    {
        const AnnoProva& a = copiaAnno();
        documenti = annoDocumenti(a);
        for (int i = 0; i <= 50; i += 5) {
            parametri().vettore[std::size_t(i)] = QStringLiteral("Vettore %1").arg(i);
            parametri().colli[std::size_t(i)] = QStringLiteral("Aspetto %1").arg(i);
        }
    }
    // The next number of a series: free in the documents, as the proposal.
    std::int64_t prossimo(int tipo, const QString& registro)
    {
        return documenti.contatori[chiaveContatoreDocumento(regoleDocumento(tipo), registro)] + 1;
    }
};

void numero(benchmark::State& state, int tipo, const char* registro)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const QString r = QString::fromLatin1(registro);
    const std::int64_t n = a.prossimo(tipo, r);
    for (auto _ : state) {
        const VerificaNumero v = verificaNumero(tipo, r, n);
        benchmark::DoNotOptimize(v);
    }
    // A taken number costs the same lookups.
    state.counters["preso"] = verificaNumero(tipo, r, n - 1).accettato() ? 0 : 1;
}

void BM_NumeroBollaReso(benchmark::State& state) { numero(state, 5, "1"); }
void BM_NumeroNotaCredito(benchmark::State& state) { numero(state, 10, "5"); }
void BM_NumeroCorrispettivo(benchmark::State& state) { numero(state, 13, "3"); }
void BM_NumeroOfferta(benchmark::State& state) { numero(state, 1, "1"); }

void BM_LasciaParte(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    const QString nome = QStringLiteral("Cliente 12345 S.r.l.");
    for (auto _ : state) {
        const RicercaConto r = cercaParte(4, nome);
        if (!r.accettata())
            state.SkipWithError("customer not found");
        Documento d;
        scegliParte(d, r.voce);
        benchmark::DoNotOptimize(pannelloParte(d));
    }
}

void BM_Caricamento(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    std::size_t condizioni = 0;
    for (auto _ : state) {
        Documento d;
        caricaSlot(d, archivioCodiciIva());
        const ListeEditore l = caricaListe(parametri());
        const QStringList sconti = scontiCassa();
        condizioni = l.condizioni.size();
        benchmark::DoNotOptimize(sconti);
    }
    state.counters["condizioni"] = double(condizioni);
}

}  // namespace

BENCHMARK(BM_NumeroBollaReso)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumeroNotaCredito)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumeroCorrispettivo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumeroOfferta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LasciaParte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Caricamento)->Unit(benchmark::kMillisecond);
