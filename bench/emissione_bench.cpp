// The document editor on the documents year (bench/anno_documenti.h):
//   - leaving the number field: every index of the kind's series and, for
//     invoices and credit notes, the sales register, for receipts the
//     receipts register (goal: under 100 ms each);
//   - leaving the counterpart field over the 20,000 customers (goal: under
//     100 ms);
//   - the headless part of the window's load: the 25 VAT slots, the 2,000
//     payment conditions, the parameters' lists and the cash discounts
//     (goal: under 100 ms);
//   - leaving a line's code box: the article by code, barcode or supplier
//     code among the 100,000 of the catalogue, its list price, the line and
//     the totals of a full 400-line document (goal: under 100 ms each);
//   - the sort by code of 400 lines (goal: under 100 ms).
//
//   build-bench/bench/emissione_bench --benchmark_repetitions=5

#include "bench/ambiente.h"
#include "bench/anno_documenti.h"
#include "company/parameters.h"
#include "documents/emissione.h"
#include "documents/righe.h"
#include "documents/totali.h"
#include "warehouse/articles.h"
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

// A 400-line document of the catalogue's articles, every line priced.
Documento documentoPieno()
{
    Documento d;
    caricaSlot(d, archivioCodiciIva());
    for (int k = 1; k <= kRigheDocumento; ++k) {
        const auto n = std::size_t(k);
        d.codici[n] = codiceArticoloProva(k * 97);
        d.quantitarighe[n] = 1 + k % 7;
        d.prezzi[n] = 1.5 + k;
        d.sconti1[n] = std::int16_t(-(k % 11));
        d.codiciiva[n] = d.codiciivaslot[std::size_t(k % 3)];
    }
    const RegoleTotali r;
    for (int k = 1; k <= kRigheDocumento; ++k)
        d.importi[std::size_t(k)] = importoRiga(d, k, r).toDouble();
    d.conto.listino = 3;
    return d;
}

void codice(benchmark::State& state, CercaArticoloPer per, const QString& testo)
{
    ambienteBench<Ambiente>();
    contesto().sessione.codicemagazzino = QStringLiteral("02");
    Documento d = documentoPieno();
    const RegoleTotali r = regoleTotali(parametri(), Edition::Euro);
    for (auto _ : state) {
        const ArticoloTrovato a = cercaArticolo(testo, per);
        if (!a.trovato())
            state.SkipWithError("article not found");
        prendiArticolo(d, 200, a.articolo, QString());
        d.importi[200] = importoRiga(d, 200, r).toDouble();
        benchmark::DoNotOptimize(calcola1(d, r));
    }
}

void BM_CodiceArticolo(benchmark::State& state) { codice(state, CercaArticoloPer::Codice, codiceArticoloProva(54321)); }
void BM_CodiceBarre(benchmark::State& state) { codice(state, CercaArticoloPer::CodiceBarre, barreArticoloProva(54321)); }
void BM_CodiceFornitore(benchmark::State& state)
{
    codice(state, CercaArticoloPer::CodiceFornitore, fornitoreArticoloProva(54321));
}

void BM_Ordinacodice400(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    const Documento pieno = documentoPieno();
    for (auto _ : state) {
        state.PauseTiming();
        Documento d = pieno;
        state.ResumeTiming();
        ordinacodice(d);
        benchmark::DoNotOptimize(d.codici[1]);
    }
}

}  // namespace

BENCHMARK(BM_CodiceArticolo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodiceBarre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodiceFornitore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordinacodice400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumeroBollaReso)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumeroNotaCredito)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumeroCorrispettivo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumeroOfferta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LasciaParte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Caricamento)->Unit(benchmark::kMillisecond);
