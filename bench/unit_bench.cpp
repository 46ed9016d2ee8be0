// One unit of work shaped like a 3-line sales invoice, committed with
// synchronous FULL: 3 journal lines, 9 balance rewrites (account, mastro and
// conto of each line), 3 counters, 1 VAT line and 3 "tt" rows, with the
// record locks a registration takes.

#include "core/catalogue.h"
#include "core/records.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace lumera;

namespace {

struct Books {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/lumera-bench-XXXXXX")};
    VmxHandle mc = 0, pc = 0, pr = 0, iv = 0, tt = 0;

    VmxHandle make(const char* code)
    {
        const ArchiveInfo* a = archiveByCode(QString::fromLatin1(code));
        const QString name = dir.path() + QStringLiteral("/2004AB") + a->code;
        VmxCreate(name, a->keyLength, a->flags, 0, 0, a->schema, a->recordType());
        VmxHandle h = 0;
        VmxOpen(name, 0, 3, h, QString());
        return h;
    }
    Books()
    {
        mc = make("mc");
        pc = make("pc");
        pr = make("pr");
        iv = make("iv");
        tt = make("tt");
        RecPianoConti conto;
        for (const char* k : {"00001", "00002", "00003", "00010", "00020", "00030", "00100", "00200", "00300"})
            VmxPut(pc, QString::fromLatin1(k), conto, VmxWrite);
        RecProgressivi p;
        for (const char* k : {"mc", "iv", "dati"})
            VmxPut(pr, QString::fromLatin1(k), p, VmxWrite);
    }
};

int counter(Books& b, const QString& name)
{
    RecProgressivi p;
    QString iv, pk;
    VmxGet(b.pr, 0, VmxFind, name, iv, pk, p);
    ++p.numero;
    VmxPut(b.pr, name, p, VmxWrite);
    return p.numero;
}

void post(Books& b, const QString& key, double amount)
{
    RecPianoConti c;
    QString iv, pk;
    lockWithWait(b.pc, key);
    VmxGet(b.pc, 0, VmxFind, key, iv, pk, c);
    c.progdare += amount;
    VmxPut(b.pc, key, c, VmxRewrite);
    VmxUnlock(b.pc, key);
}

void SalesInvoiceUnit(benchmark::State& state)
{
    Books b;
    const char* const chains[3][3] = {{"00100", "00001", "00010"}, {"00200", "00002", "00020"},
                                      {"00300", "00003", "00030"}};
    for (auto _ : state) {
        Unit unit;
        lockWithWait(b.pr, QStringLiteral("mc"));
        int line = 0;
        for (const auto& chain : chains) {
            RecMovContabili m;
            m.sottoconto = QString::fromLatin1(chain[0]);
            m.dare = 12.34;
            line = counter(b, QStringLiteral("mc"));
            VmxPut(b.mc, QStringLiteral("%1").arg(line, 8, 10, QLatin1Char('0')), m, VmxInsert);
            for (const char* k : chain)
                post(b, QString::fromLatin1(k), 12.34);
        }
        RecIvaVendite v;
        VmxPut(b.iv, QStringLiteral(" %1").arg(counter(b, QStringLiteral("iv"))), v, VmxInsert);
        RecTt t;
        const int dati = counter(b, QStringLiteral("dati"));
        for (int i = 0; i < 3; ++i)
            VmxPut(b.tt, QStringLiteral(" %1").arg(dati * 3 + i), t, VmxInsert);
        VmxUnlock(b.pr, QStringLiteral("mc"));
        if (unit.commit() != 0)
            state.SkipWithError("unit failed");
    }
}

}  // namespace

BENCHMARK(SalesInvoiceUnit)->Unit(benchmark::kMillisecond)->Iterations(2000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
