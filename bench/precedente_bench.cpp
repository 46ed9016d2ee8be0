// The issue from a previous document on the documents year
// (bench/anno_documenti.h, here with 20,000 documents, 2,000 open order
// confirmations of 5 or 50 lines and 2,000 open delivery notes of up to 50
// lines over the 100,000-article catalogue), synchronous FULL, each timed
// on its own:
//   - the lookup of a confirmation by number, with its refusal test and its
//     customer (goal: under 100 ms);
//   - the suggestion ("bv" + 1) and the number check of a delivery note
//     (three indexes) and of an invoice (two indexes and the sales register)
//     (goal: under 100 ms each);
//   - a 5-line "Bolla vendita" from a confirmation: the record read again
//     under the lock, 5 movements and article updates releasing the
//     commitment, the record rewritten, the counter (goal: median <= 5 ms);
//   - a 50-line "Fattura accompagn." from a confirmation: the postings
//     (journal, register, due dates, turnover), then 50 movements and
//     article updates (goal: median <= 25 ms).
//
//   build-bench/bench/precedente_bench --benchmark_repetitions=1

#include "bench/ambiente.h"
#include "bench/anno_documenti.h"
#include "bench/registrazioni_prova.h"
#include "company/parameters.h"
#include "company/workarchive.h"
#include "core/catalogue.h"
#include "core/counters.h"
#include "core/keys.h"
#include "documents/precedente.h"

#include <QFile>
#include <benchmark/benchmark.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

struct Ambiente : AmbienteBench {
    AnnoDocumenti documenti;
    std::size_t conferma5 = 0, conferma50 = 1;  // the next open confirmation of each size
    std::int32_t fattura = 0;                   // the last invoice number of register 1
    Ambiente()
    {
        const AnnoProva& a = copiaAnno();
        ParametriAnnoDocumenti p;
        p.documenti = 20000;
        p.confermeAperte = 2000;
        p.bolleAperte = 2000;
        documenti = annoDocumenti(a, p);
        annoPerRegistrareDocumenti(a);
        const std::array<int, 10> iv = ultimiNumeri(a, QStringLiteral("iv"));
        fattura = std::max(iv[1], documenti.contatori[QStringLiteral("fv1")]);
    }
    std::int32_t prossimaConferma(int righe)
    {
        std::size_t& k = righe == 5 ? conferma5 : conferma50;
        const std::int32_t n = documenti.confermeAperte.at(k).first;
        k += 2;
        return n;
    }
    static EmissioneDaPrecedente richiesta(int precedente, std::int32_t numeroPrecedente, int successivo,
                                           std::int32_t numero)
    {
        EmissioneDaPrecedente e;
        e.precedente = precedente;
        e.numeroPrecedente = QString::number(numeroPrecedente);
        e.successivo = successivo;
        e.numero = QString::number(numero);
        e.data = QStringLiteral("15/12/") + anno()->anno;
        e.spedizione.causaletrasporto = QStringLiteral("Vendita");
        return e;
    }
    static const AnnoProva* anno() { return ambienteBench<Ambiente>().AmbienteBench::anno; }
};

bool emetti(const EmissioneDaPrecedente& e) { return emettiDaPrecedente(e).registrato(); }

void Ricerca(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::size_t k = 0;
    cronometra(
        state, [&] { return a.documenti.confermeAperte.at(k++ % a.documenti.confermeAperte.size()).first; },
        [](std::int32_t n) { return cercaPrecedente(2, QString::number(n)).trovato(); });
}

void Proposta(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    cronometra(state, [] { return 4; }, [](int s) { return propostaSuccessivo(s, QStringLiteral("1")).has_value(); });
}

void VerificaBolla(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    cronometra(state, [&] { return a.documenti.contatori[QStringLiteral("bv")] + 1; },
               [](std::int32_t n) { return verificaSuccessivo(4, QStringLiteral("1"), n).accettato(); });
}

void VerificaFattura(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    cronometra(state, [&] { return a.fattura + 1; },
               [](std::int32_t n) { return verificaSuccessivo(6, QStringLiteral("1"), n).accettato(); });
}

void BollaDaConferma5Righe(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    cronometra(
        state,
        [&] {
            return Ambiente::richiesta(2, a.prossimaConferma(5), 4, ++a.documenti.contatori[QStringLiteral("bv")]);
        },
        emetti);
}

void AccompagnatoriaDaConferma50Righe(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    cronometra(state, [&] { return Ambiente::richiesta(2, a.prossimaConferma(50), 6, ++a.fattura); }, emetti);
}

}  // namespace

BENCHMARK(Ricerca)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(Proposta)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(VerificaBolla)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(VerificaFattura)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BollaDaConferma5Righe)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(AccompagnatoriaDaConferma50Righe)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
