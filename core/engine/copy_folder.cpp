// Copies of archives between data folders, at the level of stored rows: no
// record type of the program is needed, and nothing is converted on the way.

#include "core/engine/copy_folder.h"

#include "core/engine/archive_files.h"
#include "core/engine/encoding.h"
#include "core/engine/pg_store.h"
#include "core/engine/replace_internal.h"
#include "core/engine/sqlite_store.h"
#include "core/engine/store.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace lumera {

using namespace engine;

namespace {

// A row read ahead turned back into the row it was written as: the index
// columns follow from their fields as at every write.
Row rowOf(const Meta& m, const AheadRow& r)
{
    Row row;
    SqlValue v;
    v.kind = SqlValue::Text;
    v.bytes = r.k;
    row.push_back(v);
    v.bytes = r.pk.toUtf8();
    row.push_back(v);
    for (size_t i = 0; i < m.fields.size(); ++i) {
        const StoredField& f = m.fields[i];
        const Cell& c = r.cells[i];
        SqlValue x;
        if (f.isArray) {
            x.kind = SqlValue::Blob;
            x.bytes = c.blob;
        } else if (f.kind == FieldKind::String) {
            x.kind = SqlValue::Text;
            x.bytes = c.s.toUtf8();
        } else if (f.kind == FieldKind::Double) {
            x.kind = SqlValue::Real;
            x.d = c.d;
        } else {
            x.kind = SqlValue::Int;
            x.i = c.i;
        }
        row.push_back(std::move(x));
    }
    for (const auto& [number, field] : m.indexField) {
        if (number == 0)
            continue;
        const QString& s = r.cells[size_t(field)].s;
        SqlValue x;
        if (!s.isEmpty()) {
            x.kind = SqlValue::Text;
            x.bytes = keyForm(s, m.fields[size_t(field)].indexWidth).toUtf8();
        }
        row.push_back(std::move(x));
    }
    return row;
}

// Every record of the copy read back and compared with its original: a
// copy is complete only when each came through unchanged (VmxBadValue).
int sameRows(Archive& src, Archive& dst)
{
    Pos from, to;
    std::vector<AheadRow> a, b;
    for (;;) {
        if (int st = src.store->next(0, from, 256, a); st != VmxOk)
            return st;
        if (int st = dst.store->next(0, to, 256, b); st != VmxOk)
            return st;
        if (a.size() != b.size())
            return VmxBadValue;
        for (size_t i = 0; i < a.size(); ++i) {
            const Row x = rowOf(src.meta, a[i]), y = rowOf(dst.meta, b[i]);
            if (x.size() != y.size() || !std::equal(x.begin(), x.end(), y.begin(), sameValue))
                return VmxBadValue;
        }
        if (a.size() < 256)
            return VmxOk;
        for (auto [pos, rows] : {std::pair{&from, &a}, std::pair{&to, &b}}) {
            pos->kind = Pos::On;
            pos->k = rows->back().k;
            pos->idx = pos->k;
        }
    }
}

// Joined: the rows land with the transaction the caller holds open.
int copyRows(Archive& src, Archive& dst, bool joined)
{
    int st = dst.store->begin();
    int copied = 0;
    Pos pos;
    std::vector<AheadRow> rows;
    while (st == VmxOk) {
        st = src.store->next(0, pos, 256, rows);
        for (size_t i = 0; st == VmxOk && i < rows.size(); ++i) {
            st = testhooks::fault(testhooks::Point::CopyRow, ++copied);
            if (st == VmxOk && std::any_of(rows[i].cells.begin(), rows[i].cells.end(),
                                           [](const Cell& c) { return c.s.contains(QChar(0)); }))
                st = VmxBadValue;  // written before texts were checked: no store keeps it whole
            if (st == VmxOk)
                st = dst.store->put(WriteKind::Insert, rowOf(src.meta, rows[i]));
        }
        if (st != VmxOk || rows.size() < 256)
            break;
        pos.kind = Pos::On;
        pos.k = rows.back().k;
        pos.idx = pos.k;
    }
    if (joined)
        return st;
    if (st == VmxOk)
        st = dst.store->commit();
    if (st != VmxOk)
        dst.store->rollback();
    return st;
}

// Runs `work` on archives `from` and `to`, both held open meanwhile so that
// neither is removed under it.
template <class Work>
int withBoth(const QString& from, const QString& to, Work work)
{
    VmxHandle hs = 0, hd = 0;
    int st = VmxOpen(from, 0, 3, hs, QString());
    if (st == VmxOk)
        st = VmxOpen(to, 0, 3, hd, QString());
    Archive* src = nullptr;
    Archive* dst = nullptr;
    if (st == VmxOk)
        st = acquireArchive(from, src);
    if (st == VmxOk)
        st = acquireArchive(to, dst);
    if (st == VmxOk)
        st = work(*src, *dst);
    VmxClose(hd);
    VmxClose(hs);
    return st;
}

// Creates `to` like `from` and copies every record into it.
int createAndFill(const QString& from, const QString& to, const Meta& meta, const RecordType& type,
                  bool joined = false)
{
    int st = createArchive(to, meta.keyLength, meta.flags, meta.schema, type, meta.fields);
    if (st != VmxOk)
        return st;
    return withBoth(from, to, [&](Archive& src, Archive& dst) {
        int s = unitEnsureLock(*dst.folder, true);  // as every write does
        if (s != VmxOk)
            return s;
        s = copyRows(src, dst, joined);
        dst.folder->releaseUnit();
        return s == VmxOk ? sameRows(src, dst) : s;
    });
}

// Whether archive `to` is a whole copy of `from`: the same layout and every
// record unchanged. VmxOk, VmxBadValue when it differs, or the status met.
int sameArchive(const QString& from, const QString& to)
{
    return withBoth(from, to, [&](Archive& src, Archive& dst) {
        const Meta& a = src.meta;
        const Meta& b = dst.meta;
        const bool sameLayout = a.typeName == b.typeName && a.keyLength == b.keyLength && a.flags == b.flags
                                && a.numericKeyOrder == b.numericKeyOrder && a.fields.size() == b.fields.size()
                                && a.indexField == b.indexField;
        return sameLayout ? sameRows(src, dst) : VmxBadValue;
    });
}

// The stored layout of an archive to copy, and the record type it names.
int layoutOf(const QString& from, Meta& meta, RecordType& type)
{
    Archive* src = nullptr;
    if (int st = acquireArchive(from, src); st != VmxOk)
        return st;
    meta = src->meta;
    type.name = meta.typeName;
    type.numericKeyOrder = meta.numericKeyOrder;
    return VmxOk;
}

}  // namespace

int engine::copyArchiveJoined(const QString& from, const QString& to)
{
    Meta meta;
    RecordType type;
    if (int st = layoutOf(from, meta, type); st != VmxOk)
        return st;
    return createAndFill(from, to, meta, type, true);
}

int vmxListArchives(const QString& folder, std::vector<QString>& names)
{
    names.clear();
    QString canonical, base;
    if (canonicalPath(folder + QStringLiteral("x"), &canonical, &base).isEmpty())
        return VmxNoFile;
    if (folderOnServer(canonical)) {
        FolderLock& fl = folderLock(canonical);
        if (!fl.ok())
            return fl.status();
        std::vector<QString> bases;
        const int st = serverList(fl, bases);
        for (const QString& b : bases)
            names.push_back(b.chopped(4));
        return st;
    }
    for (const QString& f : QDir(canonical).entryList({QStringLiteral("*.isd")}, QDir::Files, QDir::Name))
        names.push_back(f.chopped(4));
    return VmxOk;
}

int vmxCopyArchive(const QString& from, const QString& to)
{
    if (inUnit())
        return VmxBusy;  // a copy is a transaction of its own
    Meta meta;
    RecordType type;
    if (int st = layoutOf(from, meta, type); st != VmxOk)
        return st;
    QString toFolder, toBase;
    const QString toPath = canonicalPath(to, &toFolder, &toBase);
    if (toPath.isEmpty())
        return VmxNoFile;
    // A copy cut short (a kill, a lost connection) never leaves an archive
    // under the new name, least of all an empty one that would pass for a
    // copied one: on a server it is created and filled in one transaction;
    // in files it is built under a hidden name and published whole.
    if (folderOnServer(toFolder)) {
        FolderLock& server = folderLock(toFolder);
        if (!server.ok())
            return server.status();
        if (int st = serverBegin(server); st != VmxOk)
            return st;
        const int st = createAndFill(from, to, meta, type);
        if (st != VmxOk) {
            serverRollback(server);
            VmxKill(to);
        }
        return st;
    }
    if (QFileInfo::exists(toPath))
        return VmxExists;
    const QString building = toFolder + QStringLiteral(".copia-%1-").arg(::getpid()) + toBase.chopped(4);
    VmxKill(building);  // left by a killed copy of a process that had this number
    int st = createAndFill(from, building, meta, type);
    const QString buildingPath = vmxFileName(building);
    if (st == VmxOk)
        st = vmxCheckpoint(building);  // everything in the main file, which alone is published
    if (st == VmxOk && !dropPooled(buildingPath))
        st = VmxInUse;
    if (st == VmxOk) {
        st = publishFile(QFile::encodeName(buildingPath), toPath, toFolder);
        unlinkSidecars(QFile::encodeName(buildingPath));
    }
    if (st != VmxOk)
        VmxKill(building);
    return st;
}

int vmxCopyFolder(const QString& from, const QString& to, const std::function<void(int, int, const QString&)>& progress,
                  bool* ripresa)
{
    if (ripresa)
        *ripresa = false;
    // The units the source's commit log still holds reach its files first.
    if (int st = vmxCheckpointFolder(from); st != VmxOk && st != VmxLogDamaged && st != VmxNoFile)
        return st;
    std::vector<QString> names, there;
    if (int st = vmxListArchives(from, names); st != VmxOk)
        return st;
    if (int st = vmxListArchives(to, there); st != VmxOk && st != VmxNoFile)
        return st;
    // Archives there already: a copy cut short left them (each whole), and
    // it is finished when every one of them is an unchanged copy of its
    // original and some are still missing. Anything else there (another
    // archive, one that changed since, or the whole set) is never touched.
    std::vector<bool> done(names.size(), false);
    for (const QString& t : there) {
        const auto it = std::find(names.begin(), names.end(), t);
        if (it == names.end())
            return VmxExists;
        const size_t i = size_t(it - names.begin());
        const int st = sameArchive(from + names[i], to + names[i]);
        if (st == VmxBadValue)
            return VmxExists;
        if (st != VmxOk)
            return st;
        done[i] = true;
    }
    if (!names.empty() && std::all_of(done.begin(), done.end(), [](bool d) { return d; }))
        return VmxExists;
    if (ripresa)
        *ripresa = !there.empty();
    for (size_t i = 0; i < names.size(); ++i) {
        if (!done[i])
            if (int st = vmxCopyArchive(from + names[i], to + names[i]); st != VmxOk)
                return st;
        if (progress)
            progress(int(i) + 1, int(names.size()), names[i]);
    }
    return VmxOk;
}

}  // namespace lumera
