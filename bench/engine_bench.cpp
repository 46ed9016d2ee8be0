// The engine against raw SQLite on the same 1,000,000 journal lines: a find by
// key, a next, and a full scan, each reading the same columns into the same
// record type. The baseline prepares one statement per lookup kind and steps
// one statement for a scan.

#include "bench/invoice_books.h"
#include "core/catalogue.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"

#include <QDir>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace lumera;
using namespace lumera::bench;

namespace {

constexpr int kRecords = 1000000;

// Reads the field columns of a row into a record, as the engine does.
void readRow(sqlite3_stmt* st, Record& r, int firstColumn)
{
    int col = firstColumn;
    for (const FieldDesc& f : r.recordType().fields) {
        switch (f.kind) {
        case FieldKind::String:
            *f.at<QString>(r) = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                                  sqlite3_column_bytes(st, col));
            break;
        case FieldKind::Double: *f.at<double>(r) = sqlite3_column_double(st, col); break;
        case FieldKind::Integer: *f.at<std::int16_t>(r) = std::int16_t(sqlite3_column_int(st, col)); break;
        case FieldKind::Long: *f.at<std::int32_t>(r) = sqlite3_column_int(st, col); break;
        }
        ++col;
    }
}

struct Data {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/lumera-bench-XXXXXX")};
    QString name;
    VmxHandle h = 0;
    sqlite3* db = nullptr;
    QString columns;
    const ArchiveInfo* mc = archiveByCode(QStringLiteral("mc"));

    Data()
    {
        name = dir.path() + QStringLiteral("/2004ABmc");
        VmxCreate(name, mc->keyLength, mc->flags, 0, 0, mc->schema, mc->recordType());
        VmxOpen(name, 0, 3, h, QString());
        auto rec = mc->newRecord();
        {
            Unit load;  // one transaction
            for (int i = 0; i < kRecords; ++i) {
                fill(*rec, i);
                VmxPut(h, keyOf(i), *rec, VmxInsert);
            }
            load.commit();
        }
        sqlite3_open_v2((name + QStringLiteral(".isd")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        QStringList cols{QStringLiteral("_pk")};
        for (const FieldDesc& f : mc->recordType().fields)
            cols << u'"' + f.name + u'"';
        columns = cols.join(u',');
    }
    ~Data()
    {
        sqlite3_close(db);
        VmxClose(h);
    }
};

Data& data()
{
    static Data d;
    return d;
}

sqlite3_stmt* prepare(const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(data().db, sql.toUtf8().constData(), -1, &st, nullptr);
    return st;
}

void EngineFind(benchmark::State& state)
{
    Data& d = data();
    auto rec = d.mc->newRecord();
    QString iv, pk;
    auto* rng = QRandomGenerator::global();
    for (auto _ : state) {
        const int st = VmxGet(d.h, 0, VmxFind, keyOf(int(rng->bounded(kRecords))), iv, pk, *rec);
        benchmark::DoNotOptimize(st);
    }
}

void RawFind(benchmark::State& state)
{
    Data& d = data();
    auto rec = d.mc->newRecord();
    QString pk;
    sqlite3_stmt* st = prepare(QStringLiteral("SELECT %1 FROM records WHERE _k=?1").arg(d.columns));
    auto* rng = QRandomGenerator::global();
    for (auto _ : state) {
        const QByteArray key = keyOf(int(rng->bounded(kRecords))).toUtf8();
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            pk = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            readRow(st, *rec, 1);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void EngineNext(benchmark::State& state)
{
    Data& d = data();
    auto rec = d.mc->newRecord();
    QString iv, pk;
    const int index = int(state.range(0));
    VmxBOF(d.h, index);
    for (auto _ : state) {
        if (VmxGet(d.h, index, VmxNext, QString(), iv, pk, *rec) != 0)
            VmxBOF(d.h, index);
    }
}

void RawNext(benchmark::State& state)
{
    Data& d = data();
    auto rec = d.mc->newRecord();
    QString pk;
    const QString order = state.range(0) == 0 ? QStringLiteral("_k") : QStringLiteral("_i1 IS NOT NULL ORDER BY _i1,_k");
    sqlite3_stmt* st = state.range(0) == 0
                           ? prepare(QStringLiteral("SELECT %1 FROM records ORDER BY _k").arg(d.columns))
                           : prepare(QStringLiteral("SELECT %1 FROM records WHERE _i1 IS NOT NULL ORDER BY _i1,_k").arg(d.columns));
    for (auto _ : state) {
        if (sqlite3_step(st) != SQLITE_ROW) {
            sqlite3_reset(st);
            continue;
        }
        pk = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        readRow(st, *rec, 1);
    }
    sqlite3_finalize(st);
}

void EngineScan(benchmark::State& state)
{
    Data& d = data();
    auto rec = d.mc->newRecord();
    scanEveryIteration(state, d.h, *rec, kRecords);
}

void RawScan(benchmark::State& state)
{
    Data& d = data();
    auto rec = d.mc->newRecord();
    QString pk;
    sqlite3_stmt* st = prepare(QStringLiteral("SELECT %1 FROM records ORDER BY _k").arg(d.columns));
    for (auto _ : state) {
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            pk = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            readRow(st, *rec, 1);
            ++n;
        }
        sqlite3_reset(st);
        if (n != kRecords)
            state.SkipWithError("scan missed records");
    }
    sqlite3_finalize(st);
}

}  // namespace

BENCHMARK(EngineFind);
BENCHMARK(RawFind);
BENCHMARK(EngineNext)->Arg(0)->Arg(1);
BENCHMARK(RawNext)->Arg(0)->Arg(1);
BENCHMARK(EngineScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
