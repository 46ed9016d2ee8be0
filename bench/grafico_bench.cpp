// One redraw of a chart, as the turning view needs once a degree: 12
// categories × 3 series in each of the ten kinds (goal under 20 ms), and a
// 3D chart of 1,000 categories (goal under 100 ms), onto a 640 × 400 picture.

#include "printing/forms/pittoregrafico.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace lumera;

namespace {

ModelloGrafico grafico(int tipo, int categorie)
{
    ModelloGrafico g;
    QStringList nomi;
    for (int k = 1; k <= categorie; ++k)
        nomi << QString::number(k);
    g.imposta({"2022", "2023", "2024"}, nomi);
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < categorie; ++k)
            g.impostaValore(s, k, 10 + (k * 7 + s * 5) % 13);
    g.impostaTipo(tipo);
    g.impostaStile("titolo.testo", QStringLiteral("Vendite"));
    return g;
}

void ridisegno(benchmark::State& st, int tipo, int categorie)
{
    const ModelloGrafico g = grafico(tipo, categorie);
    QImage im(640, 400, QImage::Format_ARGB32_Premultiplied);
    int giro = 0;
    for (auto _ : st) {
        ModelloGrafico turno = g;
        turno.impostaStile("vista.rotazione", giro = (giro + 1) % 360);
        turno.impostaStile("vista.inclinazione", inclinazioneRotazione(giro));
        QPainter p(&im);
        disegnaGrafico(p, im.rect(), turno);
    }
}

}  // namespace

BENCHMARK_CAPTURE(ridisegno, barre, 1, 12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ridisegno, linee, 3, 12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ridisegno, torta, 14, 12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ridisegno, aree, 5, 12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ridisegno, combinato, 9, 12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ridisegno, barre3d, 0, 12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ridisegno, linee3d, 2, 12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ridisegno, torta3d, 13, 12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ridisegno, aree3d, 4, 12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ridisegno, combinato3d, 8, 12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ridisegno, barre3d_1000, 0, 1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
