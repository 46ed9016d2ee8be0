// The main of the benchmarks that need nothing before the run but Qt's core
// application; every archive a benchmark left open is closed at the end.

#include "core/engine/vmx.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lumera::vmxCloseAll();
    return 0;
}
