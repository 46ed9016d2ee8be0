// The spreadsheet at the size of a warehouse list of 100,000 articles: 5 text
// and 5 number columns, with 10,000 SUM formulas over it. The fill through
// the model, the workbook saved and read back, a whole row inserted at row 1
// with every formula adjusted, a sort by one column, the recalculation after
// one changed number, and 10,000 rows × 5 columns printed to PDF.

#include "printing/forms/page_painter.h"
#include "printing/surface.h"
#include "spreadsheet/foglio.h"
#include "spreadsheet/stampafoglio.h"
#include "spreadsheet/xlsx.h"

#include <QApplication>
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

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
