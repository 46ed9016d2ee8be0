// Verification and index rebuild of an archive on a server: the server
// keeps its pages sound itself, so only the derived columns are checked.

#include "core/engine/maintenance_internal.h"
#include "core/engine/encoding.h"
#include "core/engine/pg_internal.h"
#include "core/engine/pg_store.h"
#include "core/engine/replace_internal.h"

#include <algorithm>
#include <unordered_set>

namespace lumera {

using namespace engine;

namespace maint {
namespace {

// The derived columns of every row of a server table as stored and as its
// fields give them, in key order.
struct ServerRow {
    QByteArray storedKey;
    Derived stored;  // key unused: storedKey
    Derived want;
};

int serverRows(FolderLock& fl, const QString& base, Meta& meta, std::vector<ServerRow>& rows)
{
    std::unique_ptr<Store> store;
    if (int st = serverOpen(fl, base, meta, store); st != VmxOk)
        return st;
    if (int st = checkStoredFields(meta); st != VmxOk)
        return st;
    PgFolder& f = pg(fl);
    QByteArray cols = "_k,_pk";
    for (const auto& [number, field] : meta.indexField)
        if (number > 0)
            cols += "," + ident(meta.fields[size_t(field)].name) + "," + indexColumn(number);
    Params none;
    Result r;
    const QByteArray table = f.schema() + "." + ident(QString::fromUtf8(tableOf(base)));
    if (int st = f.execPrepared("SELECT " + cols + " FROM " + table + " ORDER BY _k", none, r); st != VmxOk)
        return st;
    rows.resize(size_t(r.rows()));
    for (int i = 0; i < r.rows(); ++i) {
        ServerRow& row = rows[size_t(i)];
        row.storedKey = r.bytes(i, 0);
        row.want.key = primarySort(meta, r.text(i, 1)).toUtf8();
        int c = 2;
        for (const auto& [number, field] : meta.indexField) {
            if (number == 0)
                continue;
            const QString v = r.text(i, c);
            row.want.indexes.push_back(v.isEmpty() ? std::optional<QByteArray>()
                                                   : keyForm(v, meta.fields[size_t(field)].indexWidth).toUtf8());
            row.stored.indexes.push_back(r.null(i, c + 1) ? std::optional<QByteArray>() : r.bytes(i, c + 1));
            c += 2;
        }
    }
    return VmxOk;
}

bool sameDerived(const ServerRow& r) { return r.storedKey == r.want.key && r.stored.indexes == r.want.indexes; }

}  // namespace

int serverVerify(FolderLock& fl, const QString& base, QString& report)
{
    Meta meta;
    std::vector<ServerRow> rows;
    const int st = serverRows(fl, base, meta, rows);
    if (st == VmxNoFile || st == VmxNotArchive)
        report = QStringLiteral("Archivio non trovato,");
    else if (st == VmxBadSchema)
        report = QStringLiteral("Tabella dei campi diversa da quella del programma,");
    if (st != VmxOk)
        return st;
    std::map<int, std::pair<QString, int>> faults;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (sameDerived(rows[i]))
            continue;
        auto& [first, count] = faults[groupOf(std::int64_t(i))];
        if (first.isEmpty())
            first = QStringLiteral("chiave %1 chiave o indice errato").arg(itemText(QString::fromUtf8(rows[i].storedKey)));
        ++count;
    }
    for (const auto& [group, fault] : faults)
        report += QStringLiteral("Grp=%1 %2 (%3),").arg(group).arg(fault.first).arg(fault.second);
    return faults.empty() ? int(VmxOk) : int(VmxDamaged);
}

// In one transaction: the changed keys first moved out of the way, then
// every changed row given its derived columns, then the indexes rebuilt.
int serverRebuild(FolderLock& fl, const QString& base)
{
    PgFolder& f = pg(fl);
    const QByteArray name = tableOf(base);
    const QByteArray table = f.schema() + "." + ident(QString::fromUtf8(name));
    return f.transaction([&] {
        Meta meta;
        std::vector<ServerRow> rows;
        if (int st = serverRows(fl, base, meta, rows); st != VmxOk)
            return st;
        std::unordered_set<std::string> keys;
        for (const ServerRow& r : rows)
            if (!keys.insert(r.want.key.toStdString()).second)
                return int(VmxDuplicate);
        QByteArray sets = "_k=$2";
        int p = 2;
        for (const auto& [number, field] : meta.indexField)
            if (number > 0)
                sets += "," + indexColumn(number) + "=$" + QByteArray::number(++p);
        f.changing(name);
        int n = 0;
        for (const ServerRow& r : rows) {
            if (sameDerived(r) || r.storedKey == r.want.key)
                continue;
            Params q;
            q.text(r.storedKey);
            q.text("\x01" + QByteArray::number(++n));
            Result out;
            if (int st = f.execPrepared("UPDATE " + table + " SET _k=$2 WHERE _k=$1", q, out); st != VmxOk)
                return st;
        }
        n = 0;
        for (const ServerRow& r : rows) {
            if (sameDerived(r))
                continue;
            Params q;
            q.text(r.storedKey == r.want.key ? r.storedKey : "\x01" + QByteArray::number(++n));
            q.text(r.want.key);
            for (const auto& v : r.want.indexes) {
                if (v)
                    q.text(*v);
                else
                    q.null();
            }
            Result out;
            if (int st = f.execPrepared("UPDATE " + table + " SET " + sets + " WHERE _k=$1", q, out); st != VmxOk)
                return st;
        }
        return f.exec("REINDEX TABLE " + table);
    });
}

}  // namespace maint
}  // namespace lumera
