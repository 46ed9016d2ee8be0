// The engine against raw SQLite on the same 1,000,000 journal lines: a find by
// key, a next, and a full scan, each reading the same columns into the same
// record type. The baseline prepares one statement per lookup kind and steps
// one statement for a scan. The find and the scan check after their timed
// loop that both read the same records (the lookups from one seeded
// sequence of keys).

#include "bench/invoice_books.h"
#include "bench/verifica.h"
#include "core/catalogue.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"

#include <QDir>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>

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

// What the records read add up to: how many, and the sums of the first
// double and the first long field (the line number, so another record read
// shows).
struct Letti {
    double record = 0, importi = 0, numeri = 0;
    const FieldDesc* importo = nullptr;
    const FieldDesc* numero = nullptr;
    void aggiungi(const Record& r)
    {
        if (record++ == 0) {  // the two fields found once
            const auto& campi = r.recordType().fields;
            const auto primo = [&](FieldKind k) -> const FieldDesc* {
                const auto f = std::find_if(campi.begin(), campi.end(),
                                            [k](const FieldDesc& c) { return c.kind == k && !c.isArray; });
                return f == campi.end() ? nullptr : &*f;
            };
            importo = primo(FieldKind::Double);
            numero = primo(FieldKind::Long);
        }
        if (importo)
            importi += *importo->at<double>(r);
        if (numero)
            numeri += *numero->at<std::int32_t>(r);
    }
    Figure figure() const { return {record, importi, numeri}; }
};

// The keys looked up, the same sequence on both sides.
constexpr quint32 kSeme = 20040101;

// The bare lookups (below) of the first `n` keys of the sequence.
Figure trovaNudi(benchmark::IterationCount n);

void EngineFind(benchmark::State& state)
{
    Data& d = data();
    auto rec = d.mc->newRecord();
    QString iv, pk;
    QRandomGenerator rng(kSeme);
    Letti letti;
    for (auto _ : state) {
        const int st = VmxGet(d.h, 0, VmxFind, keyOf(int(rng.bounded(kRecords))), iv, pk, *rec);
        if (st == 0)
            letti.aggiungi(*rec);
    }
    stesseFigure(state, letti.figure(), trovaNudi(state.iterations()));
}

// One lookup by key: the statement stepped once, the row read.
bool trovaNudo(sqlite3_stmt* st, const QString& chiave, Record& rec, QString& pk)
{
    const QByteArray key = chiave.toUtf8();
    sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    const bool trovato = sqlite3_step(st) == SQLITE_ROW;
    if (trovato) {
        pk = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        readRow(st, rec, 1);
    }
    sqlite3_reset(st);
    return trovato;
}

sqlite3_stmt* trovaPerChiave() { return prepare(QStringLiteral("SELECT %1 FROM records WHERE _k=?1").arg(data().columns)); }

Figure trovaNudi(benchmark::IterationCount n)
{
    auto rec = data().mc->newRecord();
    QString pk;
    sqlite3_stmt* st = trovaPerChiave();
    QRandomGenerator rng(kSeme);
    Letti letti;
    for (benchmark::IterationCount i = 0; i < n; ++i)
        if (trovaNudo(st, keyOf(int(rng.bounded(kRecords))), *rec, pk))
            letti.aggiungi(*rec);
    sqlite3_finalize(st);
    return letti.figure();
}

void RawFind(benchmark::State& state)
{
    auto rec = data().mc->newRecord();
    QString pk;
    sqlite3_stmt* st = trovaPerChiave();
    QRandomGenerator rng(kSeme);
    for (auto _ : state)
        trovaNudo(st, keyOf(int(rng.bounded(kRecords))), *rec, pk);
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

// The whole scan in key order, each row read: what it met.
Letti scorriNudo(sqlite3_stmt* st, Record& rec)
{
    QString pk;
    Letti letti;
    while (sqlite3_step(st) == SQLITE_ROW) {
        pk = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        readRow(st, rec, 1);
        letti.aggiungi(rec);
    }
    sqlite3_reset(st);
    return letti;
}

sqlite3_stmt* scorriPerChiave() { return prepare(QStringLiteral("SELECT %1 FROM records ORDER BY _k").arg(data().columns)); }

Figure scanNudo()
{
    auto rec = data().mc->newRecord();
    sqlite3_stmt* st = scorriPerChiave();
    const Letti letti = scorriNudo(st, *rec);
    sqlite3_finalize(st);
    return letti.figure();
}

void EngineScan(benchmark::State& state)
{
    Data& d = data();
    auto rec = d.mc->newRecord();
    Letti letti;
    scanEveryIteration(state, d.h, *rec, kRecords, [&](bool prima, const Record& r) {
        if (prima)
            letti = Letti();
        letti.aggiungi(r);
    });
    stesseFigure(state, letti.figure(), scanNudo());
}

void RawScan(benchmark::State& state)
{
    auto rec = data().mc->newRecord();
    sqlite3_stmt* st = scorriPerChiave();
    for (auto _ : state)
        if (scorriNudo(st, *rec).record != kRecords)
            state.SkipWithError("scan missed records");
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
