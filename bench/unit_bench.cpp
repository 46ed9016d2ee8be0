// One unit of work shaped like a 3-line sales invoice (bench/invoice_books.h),
// committed with synchronous FULL.

#include "bench/invoice_books.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

void SalesInvoiceUnit(benchmark::State& state)
{
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/lumera-bench-XXXXXX")};
    InvoiceBooks b(dir.path() + u'/', true);
    for (auto _ : state)
        if (invoice(b) != 0)
            state.SkipWithError("unit failed");
}

}  // namespace

BENCHMARK(SalesInvoiceUnit)->Unit(benchmark::kMillisecond)->Iterations(2000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
