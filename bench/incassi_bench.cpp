// Collections on the benchmark year (about 825,000 journal lines) with
// 300,000 more customer instalments in "sd" over 20,000 accounts, 1,000 of
// them open for one customer:
//   - the list of that customer's open instalments (goal: under 100 ms);
//   - a 10-row collection with 10 allowances (31 journal lines, 10 marks),
//     synchronous FULL, each registration timed on its own (goal: under
//     100 ms);
//   - its revision: the load, and "&Registra" (take-out, new registration,
//     marks moved), each timed on its own (goal: under 100 ms each).
// The writes go into a copy of the year, so the shared year stays as
// generated.
//
//   build-bench/bench/incassi_bench

#include "bench/ambiente.h"
#include "bench/rate_clienti.h"
#include "bench/year_generator.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/keys.h"
#include "core/records.h"
#include "core/ui.h"
#include "registrations/incassi.h"
#include "registrations/revisioneincassi.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>

using namespace lumera;
using namespace lumera::bench;

namespace {

constexpr int kRate = 300000;
constexpr int kConti = 20000;
constexpr int kAperteCliente = 1000;
const QString kCliente = QStringLiteral("00015");  // "Cliente 001 S.r.l." of the year

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The year copied, with the extra instalments (built once per run).
struct Ambiente : AmbienteBench {
    int prossima = 0;  // the next open invoice of the customer
    QString ultima;    // the last collection registered
    Ambiente()
    {
        const AnnoProva& anno = copiaAnno();
        apriAnnoProva(anno);
        QString iv, pk;
        RecProgressivi dati;
        if (VmxGet(contesto().archivi.archivio[kArchivioPr], 0, VmxFind, QStringLiteral("dati"), iv, pk, dati) != VmxOk)
            VmxPut(contesto().archivi.archivio[kArchivioPr], QStringLiteral("dati"), RecProgressivi{}, VmxWrite);
        aggiungiRateClienti(anno, {QStringLiteral("sd"), kRate, kConti, kCliente, kAperteCliente});
    }
};

void ListaCliente(benchmark::State& state)
{
    ambienteBench<Ambiente>();
    std::size_t righe = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer c;
        c.start();
        righe = elencoRate(LatoIncasso::Incasso, kCliente, Edition::Euro).size();
        ms.push_back(double(c.nsecsElapsed()) / 1e6);
    }
    state.counters["righe"] = double(righe);
    state.counters["mediana_ms"] = mediana(ms);
}

void Incasso10Righe(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const int n = int(state.range(0));
    std::vector<double> ms;
    int& prossima = a.prossima;
    for (auto _ : state) {
        ms.clear();
        for (int k = 0; k < n; ++k) {
            Incasso i;
            i.lato = LatoIncasso::Incasso;
            i.annolavoro = a.anno->anno;
            i.dataregistrazione = QStringLiteral("30/12/") + a.anno->anno;
            i.numerodocumento = QString::number(k + 1);
            i.descrizione = QStringLiteral("Incasso fattura");
            i.parte = QStringLiteral("Cliente 001 S.r.l.");
            i.contropartita = QStringLiteral("Banca c/c");
            const QDate inizio(a.anno->anno.toInt(), 1, 1);
            for (int r = 0; r < kRigheIncasso; ++r, ++prossima) {
                RigaIncasso& riga = i.righe[size_t(r)];
                riga.numero = QString::number(prossima + 1);
                riga.datafattura = inizio.addDays(prossima % 300).toString(QStringLiteral("dd/MM/yyyy"));
                riga.scadenza = inizio.addDays(prossima % 300 + 30).toString(QStringLiteral("dd/MM/yyyy"));
                riga.importo = {QStringLiteral("99,00"), 99};
                riga.abbuono = {QStringLiteral("1,00"), 1};
            }
            i.totale = {QStringLiteral("990,00"), 990};
            QElapsedTimer c;
            c.start();
            const EsitoIncasso e = registraIncasso(i);
            ms.push_back(double(c.nsecsElapsed()) / 1e6);
            if (!e.registrato() || e.righe.size() != 31 || e.marcate.size() != 10) {
                state.SkipWithError("a collection failed or marked the wrong instalments");
                break;
            }
            a.ultima = e.numeroregistrazione;
        }
        state.SetIterationTime(std::accumulate(ms.begin(), ms.end(), 0.0) / 1000.0);
    }
    state.counters["mediana_ms"] = mediana(ms);
}

void RevisioneIncasso10Righe(benchmark::State& state)
{
    Ambiente& a = ambienteBench<Ambiente>();
    const int n = int(state.range(0));
    std::vector<double> carica, registra;
    for (auto _ : state) {
        for (int k = 0; k < n; ++k) {
            RevisioneIncasso r;
            QElapsedTimer c;
            c.start();
            const int s = a.ultima.isEmpty() ? 1 : caricaRevisioneIncasso(LatoIncasso::Incasso, a.ultima, r);
            carica.push_back(double(c.nsecsElapsed()) / 1e6);
            if (s != 0) {
                state.SkipWithError("the collection could not be loaded");
                break;
            }
            c.restart();
            const EsitoIncasso e = registraRevisioneIncasso(r);
            registra.push_back(double(c.nsecsElapsed()) / 1e6);
            if (!e.registrato() || e.righe.size() != 31) {
                state.SkipWithError("a revision failed");
                break;
            }
            a.ultima = e.numeroregistrazione;
        }
        state.SetIterationTime(std::accumulate(registra.begin(), registra.end(), 0.0) / 1000.0);
    }
    state.counters["mediana_ms_caricamento"] = mediana(carica);
    state.counters["mediana_ms_registra"] = mediana(registra);
}

}  // namespace

BENCHMARK(ListaCliente)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(Incasso10Righe)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(RevisioneIncasso10Righe)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
