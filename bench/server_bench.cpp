// The engine on files and on a PostgreSQL server side by side, in one run:
// find by key, next and a full scan of 1,000,000 journal lines, a unit shaped
// like a 3-line sales invoice, and 4 processes posting such units to one
// company at once (throughput and median unit time).
//
// The server comes from LUMERA_BENCH_SERVER (a connection string); see
// docs/benchmarks.md for a throw-away one on loopback.

#include "bench/invoice_books.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace lumera;
using namespace lumera::bench;

namespace {

constexpr int kRecords = 1000000;

// A data folder of files, or on the server (a schema of its own per run).
struct Place {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/lumera-bench-XXXXXX")};
    explicit Place(bool server)
    {
        if (!server)
            return;
        QFile f(dir.path() + QStringLiteral("/server"));
        f.open(QIODevice::WriteOnly);
        f.write(qgetenv("LUMERA_BENCH_SERVER") + "\nbench_" + QByteArray::number(QCoreApplication::applicationPid()) +
                "_" + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "\n");
    }
    QString folder() const { return dir.path() + u'/'; }
};

struct Journal {
    Place place;
    VmxHandle h = 0;
    const ArchiveInfo* mc = archiveByCode(QStringLiteral("mc"));
    explicit Journal(bool server) : place(server)
    {
        const QString name = place.folder() + QStringLiteral("2004ABmc");
        VmxCreate(name, mc->keyLength, mc->flags, 0, 0, mc->schema, mc->recordType());
        VmxOpen(name, 0, 3, h, QString());
        auto rec = mc->newRecord();
        Unit load;  // one transaction
        for (int i = 0; i < kRecords; ++i) {
            fill(*rec, i);
            VmxPut(h, keyOf(i), *rec, VmxInsert);
        }
        load.commit();
    }
};

Journal& journal(bool server)
{
    static Journal files(false);
    if (!server)
        return files;
    static Journal onServer(true);
    return onServer;
}

bool serverMissing(benchmark::State& state)
{
    if (state.range(0) == 1 && qEnvironmentVariableIsEmpty("LUMERA_BENCH_SERVER")) {
        state.SkipWithError("LUMERA_BENCH_SERVER not set");
        return true;
    }
    return false;
}

void Find(benchmark::State& state)
{
    if (serverMissing(state))
        return;
    Journal& j = journal(state.range(0) == 1);
    auto rec = j.mc->newRecord();
    QString iv, pk;
    auto* rng = QRandomGenerator::global();
    for (auto _ : state)
        benchmark::DoNotOptimize(VmxGet(j.h, 0, VmxFind, keyOf(int(rng->bounded(kRecords))), iv, pk, *rec));
}

void Next(benchmark::State& state)
{
    if (serverMissing(state))
        return;
    Journal& j = journal(state.range(0) == 1);
    auto rec = j.mc->newRecord();
    QString iv, pk;
    VmxBOF(j.h, 0);
    for (auto _ : state)
        if (VmxGet(j.h, 0, VmxNext, QString(), iv, pk, *rec) != 0)
            VmxBOF(j.h, 0);
}

void Scan(benchmark::State& state)
{
    if (serverMissing(state))
        return;
    Journal& j = journal(state.range(0) == 1);
    auto rec = j.mc->newRecord();
    scanEveryIteration(state, j.h, *rec, kRecords);
}

void SalesInvoiceUnit(benchmark::State& state)
{
    if (serverMissing(state))
        return;
    Place place(state.range(0) == 1);
    InvoiceBooks b(place.folder(), true);
    for (auto _ : state)
        if (invoice(b) != 0)
            state.SkipWithError("unit failed");
}

// 4 processes (this program again, "--posta folder n") post n invoices each
// to one company; each says the median time of its units.
void FourWorkstations(benchmark::State& state)
{
    if (serverMissing(state))
        return;
    constexpr int kEach = 250;
    for (auto _ : state) {
        Place place(state.range(0) == 1);
        { InvoiceBooks b(place.folder(), true); }
        vmxReleaseIdle();
        QElapsedTimer t;
        t.start();
        std::vector<std::unique_ptr<QProcess>> ps;
        for (int i = 0; i < 4; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--posta"), place.folder(), QString::number(kEach)});
            ps.push_back(std::move(p));
        }
        std::vector<double> medians;
        for (auto& p : ps) {
            p->waitForFinished(-1);
            medians.push_back(p->readAllStandardOutput().trimmed().toDouble());
        }
        const double seconds = double(t.elapsed()) / 1000.0;
        std::sort(medians.begin(), medians.end());
        state.counters["units_per_s"] = 4 * kEach / seconds;
        state.counters["median_unit_ms"] = (medians[1] + medians[2]) / 2;
    }
}

int poster(const QString& folder, int n)
{
    InvoiceBooks b(folder, false);
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        if (invoice(b) != 0)
            return 1;
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.3f\n", ms[ms.size() / 2]);
    return 0;
}

}  // namespace

// Argument 0: files, 1: the server.
BENCHMARK(Find)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Next)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Scan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SalesInvoiceUnit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(500)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(FourWorkstations)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--posta") == 0)
        return poster(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
