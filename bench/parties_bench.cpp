// Customer and supplier cards on the benchmark year (goal: under 100 ms
// each, interactive): a customer and a supplier looked up by name, a card
// loaded by name into its value, and the change window VARCLI opened and
// loaded on a customer as "&Varia dati" of a document does.
//
//   build-bench/bench/parties_bench

#include "bench/year_generator.h"
#include "core/context.h"
#include "core/ui.h"
#include "ledger/controparti.h"
#include "parties/forms/scheda.h"
#include "parties/scheda.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace lumera;
using namespace lumera::bench;

namespace {

class UiMuta : public Ui {
public:
    void beep() override {}
    void message(const QString& t, const QString&, Icon) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
    Answer question(const QString&, const QString&, Buttons, Answer d, Icon) override { return d; }
    void setBusy(bool) override {}
    std::unique_ptr<WaitNotice> beginWait(const QString&) override { return nullptr; }
};

// A different customer at each round: no answer comes from a warm cache line.
QString cliente(int i) { return QStringLiteral("Cliente %1 S.r.l.").arg(1 + i % 200, 3, 10, QLatin1Char('0')); }
QString fornitore(int i) { return QStringLiteral("Fornitore %1 S.p.A.").arg(1 + i % 200, 3, 10, QLatin1Char('0')); }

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
    UiMuta muta;
    setUi(&muta);
    const AnnoProva& a = annoProva();
    apriAnnoProva(a);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    chiudiAnnoProva();
    setUi(nullptr);
    return 0;
}
