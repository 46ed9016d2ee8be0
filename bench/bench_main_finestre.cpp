// The main of the benchmarks that draw widgets or pages: a Qt application on
// the offscreen platform, so that no display is needed; every archive a
// benchmark left open is closed at the end.

#include "core/engine/vmx.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lumera::vmxCloseAll();
    return 0;
}
