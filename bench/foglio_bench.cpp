// The spreadsheet at the size of a warehouse list of 100,000 articles: 5 text
// and 5 number columns, with 10,000 SUM formulas over it. The fill through
// the model, the workbook saved and read back, a whole row inserted at row 1
// with every formula adjusted, a sort by one column, the recalculation after
// one changed number, and 10,000 rows × 5 columns printed to PDF.

#include "printing/forms/page_painter.h"
#include "printing/surface.h"
#include "bench/ambiente.h"
#include "core/context.h"
#include "core/records/ledger.h"
#include "spreadsheet/comandifoglio.h"
#include "spreadsheet/foglio.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "spreadsheet/forms/griglia.h"
#include "spreadsheet/stampafoglio.h"
#include "spreadsheet/xlsx.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace lumera;

namespace {

constexpr int kRighe = 100000;
constexpr int kFormule = 10000;

void riempi(ModelloFoglio& f, int righe, int colonneTesto, int colonneNumero, int formule)
{
    std::uint32_t seme = 7;
    for (int r = 1; r <= righe; ++r) {
        for (int c = 1; c <= colonneTesto; ++c) {
            seme = seme * 1103515245u + 12345u;
            f.CellText(r, c, QStringLiteral("Articolo %1-%2").arg((seme >> 8) % 100000).arg(c));
        }
        for (int c = 1; c <= colonneNumero; ++c) {
            seme = seme * 1103515245u + 12345u;
            f.CellNumber(r, colonneTesto + c, double((seme >> 8) % 1000000) / 100.0);
        }
    }
    // A total per row for the first rows.
    const QString primo = ModelloFoglio::nomeColonna(colonneTesto + 1);
    const QString ultimo = ModelloFoglio::nomeColonna(colonneTesto + colonneNumero);
    for (int r = 1; r <= formule; ++r)
        f.CellFormula(r, colonneTesto + colonneNumero + 1, QStringLiteral("SUM(%1%3:%2%3)").arg(primo, ultimo).arg(r));
}

const ModelloFoglio& grande()
{
    static const ModelloFoglio f = [] {
        ModelloFoglio x;
        riempi(x, kRighe, 5, 5, kFormule);
        return x;
    }();
    return f;
}

void Riempimento(benchmark::State& state)
{
    for (auto _ : state) {
        ModelloFoglio f;
        riempi(f, kRighe, 5, 5, kFormule);
        benchmark::DoNotOptimize(f.LastUsedRow());
    }
}
BENCHMARK(Riempimento)->Unit(benchmark::kMillisecond)->Iterations(3);

void Salvataggio(benchmark::State& state)
{
    QTemporaryDir dir;
    const ModelloFoglio& f = grande();
    for (auto _ : state) {
        QString errore;
        if (!scriviCartella(f, dir.filePath("lista.xlsx"), errore))
            state.SkipWithError(errore.toUtf8().constData());
    }
}
BENCHMARK(Salvataggio)->Unit(benchmark::kMillisecond)->Iterations(3);

void Lettura(benchmark::State& state)
{
    QTemporaryDir dir;
    ModelloFoglio f = grande();
    f.WriteWorkbook(dir.filePath("lista.xlsx"));
    for (auto _ : state) {
        ModelloFoglio letto;
        if (!letto.ReadWorkbook(dir.filePath("lista.xlsx")) || letto.LastUsedRow() != kRighe)
            state.SkipWithError("lettura");
    }
}
BENCHMARK(Lettura)->Unit(benchmark::kMillisecond)->Iterations(3);

void InserimentoRiga(benchmark::State& state)
{
    ModelloFoglio f = grande();
    for (auto _ : state) {
        f.GoToCell(1, 1);
        f.InsertCells(3);
    }
    if (f.CellFormula(int(state.iterations()) + 1, 11) != "SUM(F" + QString::number(state.iterations() + 1) + ":J" +
                                                             QString::number(state.iterations() + 1) + ")")
        state.SkipWithError("formula non spostata");
}
BENCHMARK(InserimentoRiga)->Unit(benchmark::kMillisecond)->Iterations(10);

void Ordinamento(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ModelloFoglio f = grande();
        state.ResumeTiming();
        f.SortCells(1, 1, kRighe, 11, true, 2);
    }
}
BENCHMARK(Ordinamento)->Unit(benchmark::kMillisecond)->Iterations(3);

void Ricalcolo(benchmark::State& state)
{
    ModelloFoglio f = grande();
    double somma = 0;
    int i = 0;
    for (auto _ : state) {
        f.CellNumber(5000, 6, ++i);
        // Every formula read once: all of them are worked out again.
        for (int r = 1; r <= kFormule; ++r)
            somma += f.CellNumber(r, 11);
    }
    benchmark::DoNotOptimize(somma);
}
BENCHMARK(Ricalcolo)->Unit(benchmark::kMillisecond)->Iterations(10);

void StampaPdf(benchmark::State& state)
{
    ModelloFoglio f;
    riempi(f, 10000, 3, 2, 0);
    QTemporaryDir dir;
    SuperficieStampa s;
    for (auto _ : state) {
        componiFoglio(f, s, true);
        if (!scriviPdfDocumento(s.documento(), dir.filePath("foglio.pdf")))
            state.SkipWithError("pdf");
        state.counters["pagine"] = double(s.documento().pagine.size());
    }
}
BENCHMARK(StampaPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// The sheet window over the big sheet: made, shown, painted, then a page
// scrolled down and painted again.
void FinestraApertaEScorsa(benchmark::State& state)
{
    const ModelloFoglio& base = grande();
    for (auto _ : state) {
        state.PauseTiming();
        ModelloFoglio copia = base;
        state.ResumeTiming();
        Foglio w;
        w.modello() = std::move(copia);
        w.resize(1000, 700);
        w.show();
        w.griglia()->aggiorna();
        w.griglia()->viewport()->repaint();
        QScrollBar* barra = w.griglia()->verticalScrollBar();
        barra->setValue(barra->value() + barra->pageStep());
        w.griglia()->viewport()->repaint();
        benchmark::DoNotOptimize(w.griglia()->primaRigaVisibile());
    }
}
BENCHMARK(FinestraApertaEScorsa)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Aggiorna dati dal piano conti" over 1,000 rows x 10 columns of texts, 500
// of them descriptions of the benchmark year's accounts.
struct AmbientePianoConti : bench::AmbienteBench {
    std::vector<QString> descrizioni;
    AmbientePianoConti()
    {
        apriAnno();
        RecPianoConti r;
        QString iv, pk;
        // A find of the empty key places the index before the first description.
        const VmxHandle pc = contesto().archivi.archivio[kArchivioPc];
        VmxGet(pc, 1, VmxFind, QString(), iv, pk, r);
        while (descrizioni.size() < 500 && VmxGet(pc, 1, VmxNext, QString(), iv, pk, r) == VmxOk)
            descrizioni.push_back(r.descrizione);
    }
};

void AggiornaDaPianoConti(benchmark::State& state)
{
    auto& a = bench::ambienteBench<AmbientePianoConti>();
    int scritte = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ModelloFoglio f;
        size_t n = 0;
        for (int r = 1; r <= 1000; ++r)
            for (int c = 1; c <= 10; c += 2) {
                // Every other column a name, so the balance does not fall on the next name.
                const bool conto = (r + c) % 10 == 1 && n < a.descrizioni.size();
                f.CellText(r, c, conto ? a.descrizioni[n++] : QStringLiteral("voce %1 %2").arg(r).arg(c));
                f.CellText(r, c + 1, QStringLiteral("altro %1").arg(r));
            }
        state.ResumeTiming();
        scritte = aggiornaDaPianoConti(f, saldoDalPianoConti(), Edition::Euro);
    }
    state.counters["written"] = scritte;
    state.counters["accounts"] = static_cast<double>(a.descrizioni.size());
}
BENCHMARK(AggiornaDaPianoConti)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
