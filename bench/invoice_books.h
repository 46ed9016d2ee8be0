#pragma once
// Shared by the engine benchmarks: the journal lines they read (keys and
// field values) and a unit shaped like a 3-line sales invoice: 3 journal
// lines, 9 balance rewrites (account, mastro and conto of each line), 3
// counters, 1 VAT line and 3 "tt" rows, with the record locks a
// registration takes.

#include "core/catalogue.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/records.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace lumera::bench {

inline QString keyOf(int i) { return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); }

// The fields of journal line i.
inline void fill(Record& r, int i)
{
    for (const FieldDesc& f : r.recordType().fields) {
        if (f.isArray)
            continue;
        switch (f.kind) {
        case FieldKind::String:
            *f.at<QString>(r) = QStringLiteral("2004%1%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(i % 97);
            break;
        case FieldKind::Double: *f.at<double>(r) = (i % 10000) / 100.0; break;
        case FieldKind::Integer: *f.at<std::int16_t>(r) = std::int16_t(i % 300); break;
        case FieldKind::Long: *f.at<std::int32_t>(r) = i; break;
        }
    }
}

// A full scan of an archive by primary key, once per iteration; `records`
// is how many it must meet. `seen(first, rec)` is given each record read,
// `first` true for the first of a scan.
template <class Seen>
inline void scanEveryIteration(benchmark::State& state, VmxHandle h, Record& rec, int records, Seen&& seen)
{
    QString iv, pk;
    for (auto _ : state) {
        VmxBOF(h, 0);
        int n = 0;
        while (VmxGet(h, 0, VmxNext, QString(), iv, pk, rec) == 0)
            seen(n++ == 0, rec);
        if (n != records)
            state.SkipWithError("scan missed records");
    }
}
inline void scanEveryIteration(benchmark::State& state, VmxHandle h, Record& rec, int records)
{
    scanEveryIteration(state, h, rec, records, [](bool, const Record&) {});
}

// The archives of the invoice in a data folder (ending in "/"), created
// with their accounts and counters, or opened as another process made them.
struct InvoiceBooks {
    VmxHandle mc = 0, pc = 0, pr = 0, iv = 0, tt = 0;

    InvoiceBooks(const QString& folder, bool create)
    {
        mc = open(folder, "mc", create);
        pc = open(folder, "pc", create);
        pr = open(folder, "pr", create);
        iv = open(folder, "iv", create);
        tt = open(folder, "tt", create);
        if (!create)
            return;
        RecPianoConti conto;
        for (const char* k : {"00001", "00002", "00003", "00010", "00020", "00030", "00100", "00200", "00300"})
            VmxPut(pc, QString::fromLatin1(k), conto, VmxWrite);
        RecProgressivi p;
        for (const char* k : {"mc", "iv", "dati"})
            VmxPut(pr, QString::fromLatin1(k), p, VmxWrite);
    }

private:
    static VmxHandle open(const QString& folder, const char* code, bool create)
    {
        const ArchiveInfo* a = archiveByCode(QString::fromLatin1(code));
        const QString name = folder + QStringLiteral("2004AB") + a->code;
        if (create)
            VmxCreate(name, a->keyLength, a->flags, 0, 0, a->schema, a->recordType());
        VmxHandle h = 0;
        VmxOpen(name, 0, 3, h, QString());
        return h;
    }
};

inline int counter(InvoiceBooks& b, const QString& name)
{
    RecProgressivi p;
    QString iv, pk;
    VmxGet(b.pr, 0, VmxFind, name, iv, pk, p);
    ++p.numero;
    VmxPut(b.pr, name, p, VmxWrite);
    return p.numero;
}

inline void post(InvoiceBooks& b, const QString& key, double amount)
{
    RecPianoConti c;
    QString iv, pk;
    lockWithWait(b.pc, key);
    VmxGet(b.pc, 0, VmxFind, key, iv, pk, c);
    c.progdare += amount;
    VmxPut(b.pc, key, c, VmxRewrite);
    VmxUnlock(b.pc, key);
}

// One invoice, one unit: its commit status.
inline int invoice(InvoiceBooks& b)
{
    const char* const chains[3][3] = {{"00100", "00001", "00010"}, {"00200", "00002", "00020"},
                                      {"00300", "00003", "00030"}};
    Unit unit;
    lockWithWait(b.pr, QStringLiteral("mc"));
    for (const auto& chain : chains) {
        RecMovContabili m;
        m.sottoconto = QString::fromLatin1(chain[0]);
        m.dare = 12.34;
        const int line = counter(b, QStringLiteral("mc"));
        VmxPut(b.mc, keyOf(line), m, VmxInsert);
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
    return unit.commit();
}

}  // namespace lumera::bench
