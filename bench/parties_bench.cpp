// Customer and supplier cards on the benchmark year (goal: under 100 ms
// each, interactive): a customer and a supplier looked up by name, a card
// loaded by name into its value, and the change window VARCLI opened and
// loaded on a customer as "&Varia dati" of a document does.
//
//   build-bench/bench/parties_bench

#include "bench/year_generator.h"
#include "company/workarchive.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/keys.h"
#include "ledger/controparti.h"
#include "parties/forms/scheda.h"
#include "parties/scheda.h"

#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <functional>

using namespace lumera;
using namespace lumera::bench;

namespace {

// A different customer at each round: no answer comes from a warm cache line.
QString cliente(int i) { return QStringLiteral("Cliente %1 S.r.l.").arg(1 + i % 200, 3, 10, QLatin1Char('0')); }
QString fornitore(int i) { return QStringLiteral("Fornitore %1 S.p.A.").arg(1 + i % 150, 3, 10, QLatin1Char('0')); }

// The global payment conditions and VAT codes the card lists, when the data
// folder has none yet: 40 conditions, 25 codes (5 of rate 0).
void tabelleGlobali(const QString& cartella)
{
    auto riempi = [&](const char* codice, int n, const std::function<void(VmxHandle, int)>& scrivi) {
        const QString nome = cartella + QLatin1String(codice);
        if (QFileInfo::exists(vmxFileName(nome)))
            return;
        if (creaArchivio(cartella, QLatin1String(codice), QString(), QString(), 0) != VmxOk)
            return;
        VmxHandle h = 0;
        if (VmxOpen(nome, 0, 3, h, passwordArchivi()) != VmxOk)
            return;
        for (int i = 0; i < n; ++i)
            scrivi(h, i);
        VmxClose(h);
    };
    riempi("cpag", 40, [](VmxHandle h, int i) {
        RecCodiciPag r;
        r.descrizione = QStringLiteral("Condizione %1").arg(i + 1, 2, 10, QLatin1Char('0'));
        r.tipopagamento = i % 2 ? QStringLiteral("rb") : QStringLiteral("rd");
        r.numerorate = static_cast<std::int16_t>(1 + i % 4);
        VmxPut(h, chiaveCondizionePagamento(i + 1), r, VmxWrite);
    });
    riempi("civa", kSlotIva, [](VmxHandle h, int i) {
        RecCodiciIva r;
        r.codice = QStringLiteral("%1").arg(i + 1);
        r.aliquota = i < 5 ? 0 : 20;
        VmxPut(h, chiaveSlotIva(i), r, VmxWrite);
    });
}
void BM_CercaCliente(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        const RicercaConto r = cercaCliente(cliente(i++));
        if (!r.accettata())
            state.SkipWithError("customer not found");
        benchmark::DoNotOptimize(r.chiave);
    }
}
BENCHMARK(BM_CercaCliente)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CercaFornitore(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        const RicercaConto r = cercaFornitore(fornitore(i++));
        if (!r.accettata())
            state.SkipWithError("supplier not found");
        benchmark::DoNotOptimize(r.chiave);
    }
}
BENCHMARK(BM_CercaFornitore)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CaricaScheda(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        const CaricamentoScheda c = caricaScheda(cliente(i++), Genere::Cliente);
        if (!c.caricata())
            state.SkipWithError("card not loaded");
        benchmark::DoNotOptimize(c.scheda.ragionesociale);
    }
}
BENCHMARK(BM_CaricaScheda)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The window built with its lists, the name handed over, the card loaded.
void BM_AperturaVarcli(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        contesto().consegne.contodaaprire = cliente(i++);
        FinestraScheda f(Genere::Cliente, true);
        auto* nome = f.findChild<QLineEdit*>(QStringLiteral("text17"));
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(nome, &e);
        if (f.chiaveCaricata().isEmpty())
            state.SkipWithError("card not loaded");
    }
}
BENCHMARK(BM_AperturaVarcli)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const AnnoProva& a = annoProva();
    tabelleGlobali(a.cartella);
    apriAnnoProva(a);
    VmxHandle civa = 0;
    if (VmxOpen(a.cartella + QStringLiteral("civa"), 0, 3, civa, passwordArchivi()) == VmxOk)
        contesto().archivi.archivio[kArchivioCiva] = civa;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    chiudiAnnoProva();
    VmxClose(civa);
    return 0;
}
