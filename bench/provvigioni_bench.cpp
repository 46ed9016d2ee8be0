// The agents' commissions typed by hand on a copy of the benchmark year with
// 50 agents and 100,000 commissions over the year, one agent holding 5,000:
//   - that agent's list from 1 January (501 rows) and the list of an agent
//     with no entry after the date (the walk reads to the end): goal under
//     100 ms each;
//   - a registration, a change and a deletion, each its own unit, synchronous
//     FULL: goal median 5 ms each.
//
//   build-bench/bench/provvigioni_bench --benchmark_repetitions=5

#include "bench/ambiente.h"
#include "bench/registrazioni_prova.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "parties/provvigioni.h"

#include <QDate>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

constexpr int kAgenti = 50;
constexpr int kVoci = 100000;
constexpr int kVociGrande = 5000;
const QString kCliente = QStringLiteral("00015");  // "Cliente 001 S.r.l." of the year

QString chiaveAgente(int n) { return QStringLiteral("99%1").arg(n, 3, 10, QLatin1Char('0')); }

struct Ambiente : AmbienteBench {
    QString ultima;  // the last entry registered, changed and deleted in turn
    Ambiente()
    {
        const AnnoProva& anno = copiaAnno();
        apriAnnoRegistrazioni(anno, {"agente"});
        Unit unit;
        for (int n = 0; n < kAgenti; ++n) {
            RecPianoConti a;
            a.tipo = QStringLiteral("ag");
            a.descrizione = QStringLiteral("Agente prova %1").arg(n, 2, 10, QLatin1Char('0'));
            VmxPut(contesto().archivi.archivio[kArchivioPc], chiaveAgente(n), a, VmxWrite);
        }
        ArchivioAperto ag;
        if (ag.apri(archivio(QStringLiteral("ag"))) != VmxOk) {
            creaArchivio(anno.cartella, QStringLiteral("ag"), anno.anno, anno.azienda, 0);
            ag.apri(archivio(QStringLiteral("ag")));
        }
        // Agent 0 holds one in twenty up to its 5,000, agent 49 only January.
        for (int i = 0; i < kVoci; ++i) {
            RecAgente r;
            const int agente = i % 20 == 0 && i / 20 < kVociGrande ? 0 : 1 + i % (kAgenti - 1);
            const int giorno = agente == kAgenti - 1 ? i % 31 : (i * 365 / kVoci);
            r.agente = chiaveAgente(agente);
            r.datadocumento = QDate(anno.anno.toInt(), 1, 1).addDays(giorno).toString(QStringLiteral("yyyyMMdd"));
            r.numerofattura = QStringLiteral("%1").arg(i % 100000, 6, 10, QLatin1Char('0'));
            r.cliente = kCliente;
            r.provvigione = 10 + i % 90;
            r.tipopagamento = QStringLiteral("rd");
            VmxPut(ag.h, QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), r, VmxInsert);
        }
        contatore(QStringLiteral("agente"), kVoci);
        unit.commit();
    }
};

void BM_ElencoAgenteGrande(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::vector<RigaProvvigione> righe;
    for (auto _ : state)
        elencoProvvigioni(chiaveAgente(0), a.anno->anno + QStringLiteral("0101"), true, righe);
    state.counters["righe"] = double(righe.size());
}

void BM_ElencoAgenteSenzaVoci(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    std::vector<RigaProvvigione> righe;
    for (auto _ : state)
        elencoProvvigioni(chiaveAgente(kAgenti - 1), a.anno->anno + QStringLiteral("0201"), true, righe);
    state.counters["righe"] = double(righe.size());
}

// Registration, change and deletion of one entry, each timed on its own.
void BM_RegistraVariaElimina(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    ProvvigioneManuale p;
    p.agente = chiaveAgente(3);
    p.numero = QStringLiteral("42");
    p.data = QStringLiteral("15/03/") + a.anno->anno;
    p.cliente = QStringLiteral("Cliente 001 S.r.l.");
    p.importo = Money::fromCents(6173);
    std::vector<double> registra, varia, elimina;
    for (auto _ : state) {
        QElapsedTimer t;
        double totale = 0;
        for (int i = 0; i < 100; ++i) {
            QString chiave;
            t.start();
            if (registraProvvigioneManuale(p, &chiave) != 0)
                state.SkipWithError("registration refused");
            registra.push_back(double(t.nsecsElapsed()) / 1e6);
            t.start();
            variaProvvigione(chiave, Money::fromCents(7000), false, QString());
            varia.push_back(double(t.nsecsElapsed()) / 1e6);
            t.start();
            eliminaProvvigione(chiave);
            elimina.push_back(double(t.nsecsElapsed()) / 1e6);
            totale += registra.back() + varia.back() + elimina.back();
        }
        state.SetIterationTime(totale / 1000.0);
    }
    state.counters["mediana_ms_registra"] = mediana(registra);
    state.counters["mediana_ms_varia"] = mediana(varia);
    state.counters["mediana_ms_elimina"] = mediana(elimina);
}

}  // namespace

BENCHMARK(BM_ElencoAgenteGrande)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElencoAgenteSenzaVoci)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistraVariaElimina)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
