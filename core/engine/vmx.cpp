// The public archive calls: handles, positions and reads ahead of each scan,
// writes (inside a unit or as a unit of their own) and record locks.

#include "core/engine/vmx.h"

#include "core/engine/encoding.h"
#include "core/engine/engine_internal.h"
#include "core/engine/pg_store.h"
#include "core/engine/sqlite_store.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace lumera {

namespace engine {

namespace {

// Entries read ahead by a scan. Valid while the folder's write generation
// and the archive's change count stay the ones they were read under (no
// process wrote anything since), or, read inside a unit holding the folder,
// while that unit wrote nothing among them.
struct Ahead {
    std::uint64_t gen = 0;
    std::uint64_t changes = 0;
    std::uint64_t unit = 0;  // the unit holding the folder when read, else 0
    bool fromStart = true;   // primary index: read after `from` (sort key), else from the start
    QByteArray from;
    QElapsedTimer since;  // when the change count was last asked
    bool valid = false;
    bool atEnd = false;
    int batch = 0;
    size_t at = 0;
    std::vector<AheadRow> rows;
};

struct Handle {
    Archive* a = nullptr;
    std::map<int, Pos> pos;
    std::map<int, Ahead> ahead;
};

struct Handles {
    std::unordered_map<VmxHandle, Handle> handles;
    VmxHandle nextHandle = 1;
};

Handles& handles()
{
    static Handles s;
    return s;
}

Handle* handleOf(VmxHandle h)
{
    auto& hs = handles().handles;
    auto it = hs.find(h);
    return it == hs.end() ? nullptr : &it->second;
}

// The archive of an open handle and the field position of one of its
// indexes (-1 for the primary key); VmxBadHandle or VmxBadIndex otherwise.
int archiveIndex(VmxHandle handle, int index, Handle*& h, int& field)
{
    h = handleOf(handle);
    if (!h)
        return VmxBadHandle;
    auto fi = h->a->meta.indexField.find(index);
    if (fi == h->a->meta.indexField.end())
        return VmxBadIndex;
    field = fi->second;
    return VmxOk;
}

// A key as the index compares it: the sort form of the primary key, the
// index's width of a field.
QByteArray indexKey(const Archive& a, int index, int field, const QString& key)
{
    return (index == 0 ? primarySort(a.meta, key) : keyForm(key, a.meta.fields[size_t(field)].indexWidth)).toUtf8();
}

// The archive of an open handle and the lock offset of one of its records;
// null for a handle that is not open.
Archive* recordLockSpot(VmxHandle handle, const QString& key, std::int64_t& off)
{
    Handle* h = handleOf(handle);
    if (!h)
        return nullptr;
    off = FolderLock::recordOffset(h->a->base, primarySort(h->a->meta, key));
    return h->a;
}

// A write of the unit holding the folder at sort key `k` of `a`: the
// entries read ahead that it may change are read again. The primary index's
// only where `k` falls among them (or past the last, at the end); another
// index's always.
void forgetAhead(const Archive& a, const QByteArray& k)
{
    for (auto& [id, h] : handles().handles) {
        if (h.a != &a)
            continue;
        for (auto& [index, ah] : h.ahead) {
            if (!ah.valid || ah.unit == 0)
                continue;
            // Only entries not served yet matter: rewriting the entry a
            // scan stands on (a rebuild walking and rewriting) keeps the rest.
            const bool after = ah.at > 0 ? k > ah.rows[ah.at - 1].k : (ah.fromStart || k >= ah.from);
            const bool before = ah.atEnd || ah.rows.empty() || k <= ah.rows.back().k;
            if (index != 0 || (after && before))
                ah.valid = false;
        }
    }
}

// Runs one write: inside a unit in the unit's transaction, outside it as a
// unit of its own under the folder's unit lock.
template <class Fn>
int runWrite(Archive& a, const QByteArray& k, Fn&& write)
{
    if (inUnit()) {
        int st = unitEnsureLock(*a.folder, true);
        if (st == VmxOk)
            st = unitBeginWrite(a);
        if (st == VmxOk)
            st = unitFaultBeforeWrite();
        if (st == VmxOk) {
            forgetAhead(a, k);
            st = write(true);
        }
        return st;
    }
    int st = unitEnsureLock(*a.folder, true);
    if (st != VmxOk)
        return st;
    if (int f = testhooks::fault(testhooks::Point::SingleWrite, 0); f != 0)
        st = f;
    else
        st = write(false);
    a.folder->releaseUnit();
    return st;
}

// Next, served from the entries read ahead while nothing was written since;
// otherwise one query fetches the next entries (more as a scan goes on).
// Where the store serves them only for a while (a server), the archive's
// change count, asked afresh once that while is over, says whether they
// still hold.
int nextAhead(Handle& h, int index, Pos& pos, Record& record, QString& indexValue, QString& primaryKey)
{
    Archive& a = *h.a;
    Ahead& ah = h.ahead[index];
    const std::uint64_t gen = a.folder->generation();
    const std::int64_t lease = a.store->aheadLeaseNs();
    // Inside a unit holding a local folder no other process writes, and the
    // unit's own writes drop what they touch (forgetAhead): a copy from one
    // range of an archive into another reads ahead.
    const std::uint64_t unit = lease < 0 ? unitHolding(*a.folder) : 0;
    bool fresh = ah.valid && ah.gen == gen && ah.unit == unit;
    std::uint64_t changes = 0;
    QElapsedTimer asked;  // started before the count is asked: the while runs from there
    auto count = [&] {
        asked.start();
        return a.store->changeCount(changes);
    };
    if (fresh && lease >= 0 && ah.since.nsecsElapsed() >= lease) {
        if (int st = count(); st != VmxOk) {
            ah.valid = false;
            return st;
        }
        fresh = changes == ah.changes;
        if (fresh)
            ah.since = asked;
    }
    if (!fresh || ah.at >= ah.rows.size()) {
        if (fresh && ah.atEnd) {
            pos.kind = Pos::End;
            return VmxNotFound;
        }
        if (pos.kind == Pos::End)
            return VmxNotFound;
        const bool cacheable = (gen & 1) == 0 || unit != 0;
        ah.unit = unit;
        ah.fromStart = pos.kind == Pos::Start;
        ah.from = pos.kind == Pos::On ? pos.k : pos.idx;
        if (cacheable && lease >= 0 && !asked.isValid())
            if (int st = count(); st != VmxOk) {
                ah.valid = false;
                return st;
            }
        const int limit = cacheable ? std::min(ah.valid ? ah.batch * 2 : 8, 256) : 1;
        if (int st = a.store->next(index, pos, limit, ah.rows); st != VmxOk) {
            ah.valid = false;
            return st;
        }
        const int n = int(ah.rows.size());
        ah.at = 0;
        ah.gen = gen;
        ah.changes = changes;
        ah.since = asked;
        ah.batch = limit;
        ah.valid = cacheable;
        ah.atEnd = n < limit;
        if (n == 0) {
            pos.kind = Pos::End;
            return VmxNotFound;
        }
    }
    const AheadRow& row = ah.rows[ah.at++];
    fillRecord(row, record);
    pos.kind = Pos::On;
    pos.k = row.k;
    pos.idx = row.idx;
    primaryKey = row.pk;
    indexValue = row.iv;
    return VmxOk;
}

}  // namespace

}  // namespace engine

using namespace engine;

bool vmxUnitaTieneCartella(VmxHandle handle)
{
    const Handle* h = handleOf(handle);
    return h && unitHolding(*h->a->folder) != 0;
}

int vmxCheckpoint(const QString& file)
{
    Archive* a = nullptr;
    int st = acquireArchive(file, a);
    if (st != VmxOk)
        return st;
    if (a->inTxn) {
        releaseArchive(a);
        return VmxInUse;
    }
    // The status is read before the release: the connection may go with it.
    const int status = a->store->checkpoint();
    releaseArchive(a);
    return status;
}

int testhooks::synchronousOf(const QString& file)
{
    Archive* a = nullptr;
    if (acquireArchive(file, a) != VmxOk)
        return -1;
    const int level = a->store->synchronousLevel();
    releaseArchive(a);
    return level;
}

void vmxReleaseIdle()
{
    releaseIdle();
}

void vmxCloseAll()
{
    std::vector<VmxHandle> aperti;
    for (const auto& [h, handle] : handles().handles)
        aperti.push_back(h);
    for (VmxHandle h : aperti)
        VmxClose(h);
    releaseIdle();
}

int VmxOpen(const QString& file, int, int, VmxHandle& handle, const QString&)
{
    Handles& s = handles();
    handle = s.nextHandle++;  // a failed open still takes a number, valid never
    Archive* a = nullptr;
    for (int tries = 0;; ++tries) {
        int st = acquireArchive(file, a);
        if (st != VmxOk) {
            closeIdleBeyondPool();
            return st;
        }
        if (a->handles > 0 || a->holdKept)
            break;  // held already: no kill can have touched the file
        if (int f = testhooks::fault(testhooks::Point::OpenHold, 0); f != 0)
            return f;
        if (!a->folder->holdOpen(a->base))
            return a->folder->onServer() && !a->folder->ok() ? a->folder->status() : int(VmxBusy);
        if (a->folder->onServer())
            break;  // no file to be replaced under the hold
        // A kill may have removed or replaced the file between its opening
        // and the hold: the hold must be on the very file opened.
        struct stat sb {};
        const bool found = ::stat(QFile::encodeName(a->path).constData(), &sb) == 0;
        if (found && sb.st_dev == a->dev && sb.st_ino == a->ino)
            break;
        const int e = errno;
        a->folder->dropOpen(a->base);
        dropPooled(a->path);
        if (!found)
            return statusForErrno(e);  // killed: no file any more
        if (tries == 2)
            return VmxInUse;  // replaced again and again: give up
    }
    a->holdKept = false;  // the hold kept for the unit is this handle's now
    ++a->handles;
    s.handles[handle] = Handle{a, {}, {}};
    if (int r = recoverAtOpen(*a->folder); r != VmxOk) {
        VmxClose(handle);
        return r;
    }
    return VmxOk;
}

int VmxClose(VmxHandle handle)
{
    Handles& s = handles();
    auto it = s.handles.find(handle);
    if (it == s.handles.end())
        return VmxBadHandle;
    Archive* a = it->second.a;
    s.handles.erase(it);
    // The handle's record locks go with it (at the end of an open unit).
    for (std::int64_t off : a->folder->recordsOf(handle))
        if (!unitDeferUnlock(*a->folder, off))
            a->folder->releaseRecord(off);
    if (--a->handles == 0) {
        // An archive written by the open unit stays held until the unit ends:
        // no kill may remove it before it commits.
        if (a->inTxn)
            a->holdKept = true;
        else
            a->folder->dropOpen(a->base);
    }
    FolderLock& folder = *a->folder;
    releaseArchive(a);
    if (!folder.holdsAny())
        checkpointAtRest(folder);  // the last close: what this process logged made durable
    return testhooks::fault(testhooks::Point::Close, 0);
}

int VmxKill(const QString& file)
{
    QString folder, base;
    const QString path = canonicalPath(file, &folder, &base);
    if (path.isEmpty())
        return VmxNoFile;
    if (!dropPooled(path))
        return VmxInUse;
    const bool server = folderOnServer(folder);
    FolderLock& fl = folderLock(folder);
    if (!fl.ok())
        return fl.status();
    const std::int64_t off = FolderLock::openOffset(base);
    if (!fl.tryExclusive(off))
        return fl.ok() ? int(VmxInUse) : fl.status();
    if (server) {
        const int st = serverDrop(fl, base);
        fl.release(off);
        return st;
    }
    const QByteArray name = QFile::encodeName(path);
    int st = settleLog(fl);
    if (st == VmxOk && ::unlink(name.constData()) != 0)
        st = statusForErrno(errno);
    if (st == VmxOk)
        unlinkSidecars(name);
    fl.release(off);
    return st;
}

int VmxGet(VmxHandle handle, int index, int operation, const QString& key, QString& indexValue, QString& primaryKey,
           Record& record)
{
    Handle* h = nullptr;
    int field = -1;
    if (int st = archiveIndex(handle, index, h, field); st != VmxOk)
        return st;
    Archive& a = *h->a;
    if (!verifyType(a, record.recordType()))
        return VmxBadValue;
    if (int f = testhooks::fault(testhooks::Point::Read, 0); f != 0)
        return f;
    if (int st = awaitPendingLog(*a.folder); st != VmxOk)
        return st;
    Pos& pos = h->pos[index];
    if (operation == VmxNext)
        return nextAhead(*h, index, pos, record, indexValue, primaryKey);
    h->ahead.erase(index);
    Hit hit;
    int status;
    switch (operation) {
    case VmxPositioned:
    case VmxFind: {
        const QByteArray missKey = indexKey(a, index, field, key);
        status = a.store->find(index, missKey, hit, record);
        if (status == VmxNotFound) {
            pos.kind = Pos::Gap;
            pos.idx = missKey;
            pos.k.clear();
        }
        break;
    }
    case VmxPrevious:
        if (pos.kind == Pos::Start)
            return VmxNotFound;
        status = a.store->previous(index, pos, hit, record);
        if (status == VmxNotFound) {
            pos.kind = Pos::Start;
            pos.idx.clear();
            pos.k.clear();
        }
        break;
    default: return VmxBadValue;
    }
    if (status == VmxOk) {
        pos.kind = Pos::On;
        pos.k = std::move(hit.k);
        pos.idx = std::move(hit.idx);
        primaryKey = std::move(hit.pk);
        indexValue = std::move(hit.iv);
    }
    return status;
}

QByteArrayView VmxCampiLetti::bytes(int field) const
{
    return static_cast<const BulkRow*>(st_)->bytes(field + 1);
}

QString VmxCampiLetti::text(int field) const
{
    return QString::fromUtf8(bytes(field));
}

double VmxCampiLetti::number(int field) const
{
    return static_cast<const BulkRow*>(st_)->number(field + 1);
}

void VmxCampiLetti::numeri(int field, double* v, int count) const
{
    QByteArray scratch;
    const QByteArrayView packed = static_cast<const BulkRow*>(st_)->blob(field + 1, scratch);
    const int n = std::min(count, int(packed.size() / qsizetype(sizeof(double))));
    if (n > 0)
        std::memcpy(v, packed.data(), size_t(n) * sizeof(double));
    for (int i = std::max(n, 0); i < count; ++i)
        v[i] = 0;
}

QByteArrayView VmxCampiLetti::primaryKeyBytes() const
{
    return static_cast<const BulkRow*>(st_)->bytes(0);
}

QString VmxCampiLetti::primaryKey() const
{
    return QString::fromUtf8(primaryKeyBytes());
}

namespace {

// Position of a stored field a bulk read may name: one value, no array.
int bulkField(const Archive& a, const QString& name)
{
    auto f = std::find_if(a.meta.fields.begin(), a.meta.fields.end(),
                          [&](const StoredField& sf) { return sf.name == name && !sf.isArray; });
    return f == a.meta.fields.end() ? -1 : int(f - a.meta.fields.begin());
}

// A field a bulk read returns: a stored field, or element `element` of a
// numeric array ("listino[3]").
struct BulkColumn {
    int field = -1;
    int element = -1;
    FieldKind kind = FieldKind::Double;
};

BulkColumn bulkColumn(const Archive& a, const QString& name)
{
    const qsizetype open = name.indexOf(u'[');
    if (open < 0 || !name.endsWith(u']')) {
        // A numeric array whole, for numeri().
        for (size_t i = 0; i < a.meta.fields.size(); ++i) {
            const StoredField& sf = a.meta.fields[i];
            if (sf.name == name && sf.isArray && sf.kind == FieldKind::Double)
                return BulkColumn{int(i), -1, sf.kind};
        }
        return BulkColumn{bulkField(a, name)};
    }
    bool ok = false;
    const int element = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
    const QStringView base = QStringView(name).left(open);
    for (size_t i = 0; i < a.meta.fields.size(); ++i) {
        const StoredField& sf = a.meta.fields[i];
        if (ok && sf.name == base && sf.isArray && sf.kind != FieldKind::String && element >= 0 && element < sf.count)
            return BulkColumn{int(i), element, sf.kind};
    }
    return {};
}

// A row whose array elements are taken out of their packed column.
class RowWithElements final : public BulkRow {
public:
    RowWithElements(const BulkRow& row, const std::vector<BulkColumn>& columns) : row_(row), columns_(columns) {}
    QByteArrayView bytes(int c) const override { return row_.bytes(c); }
    QByteArrayView blob(int c, QByteArray& scratch) const override { return row_.blob(c, scratch); }
    double number(int c) const override
    {
        if (c == 0 || columns_[size_t(c - 1)].element < 0)
            return row_.number(c);
        const BulkColumn& col = columns_[size_t(c - 1)];
        const QByteArrayView packed = row_.blob(c, scratch_);
        switch (col.kind) {
        case FieldKind::Integer: return element<std::int16_t>(packed, col.element);
        case FieldKind::Long: return element<std::int32_t>(packed, col.element);
        default: return element<double>(packed, col.element);
        }
    }

private:
    // Trailing zeros are not stored: an element past the end is 0.
    template <class T>
    static double element(QByteArrayView packed, int n)
    {
        const qsizetype at = qsizetype(n) * qsizetype(sizeof(T));
        if (at + qsizetype(sizeof(T)) > packed.size())
            return 0;
        T v;
        std::memcpy(&v, packed.data() + at, sizeof(T));
        return double(v);
    }
    const BulkRow& row_;
    const std::vector<BulkColumn>& columns_;
    mutable QByteArray scratch_;
};

// A condition's value as the field's column holds it.
bool filterValue(const StoredField& f, const QString& text, SqlValue& v)
{
    bool ok = true;
    if (f.kind == FieldKind::String) {
        v.kind = SqlValue::Text;
        v.bytes = text.toUtf8();
    } else if (f.kind == FieldKind::Double) {
        v.kind = SqlValue::Real;
        v.d = text.toDouble(&ok);
    } else {
        v.kind = SqlValue::Int;
        v.i = text.toLongLong(&ok);
    }
    return ok;
}

int bulkRead(VmxHandle handle, int index, const QString& from, const QString* afterKey, const QStringList& fields,
             const QList<VmxCondizione>& filter, const std::function<bool(const VmxCampiLetti&)>& onRow)
{
    Handle* h = nullptr;
    int field = -1;
    if (int st = archiveIndex(handle, index, h, field); st != VmxOk)
        return st;
    Archive& a = *h->a;
    std::vector<int> positions;
    std::vector<BulkColumn> columns;
    bool elements = false;
    for (const QString& name : fields) {
        const BulkColumn c = bulkColumn(a, name);
        if (c.field < 0)
            return VmxBadValue;
        positions.push_back(c.field);
        columns.push_back(c);
        elements = elements || c.element >= 0;
    }
    std::vector<BulkFilter> conditions;
    bool none = false;
    for (const VmxCondizione& c : filter) {
        BulkFilter& b = conditions.emplace_back();
        if ((b.field = bulkField(a, c.field)) < 0)
            return VmxBadValue;
        if (!c.oppure.isEmpty()) {
            b.orField = bulkField(a, c.oppure);
            if (b.orField < 0 || a.meta.fields[size_t(b.orField)].kind != a.meta.fields[size_t(b.field)].kind)
                return VmxBadValue;
        }
        for (const QString& text : c.values)
            if (!filterValue(a.meta.fields[size_t(b.field)], text, b.values.emplace_back()))
                return VmxBadValue;
        none = none || b.values.empty();
    }
    if (int f = testhooks::fault(testhooks::Point::Read, 0); f != 0)
        return f;
    if (int st = awaitPendingLog(*a.folder); st != VmxOk)
        return st;
    if (none)  // a condition no value meets: nothing to ask the store
        return VmxNotFound;
    // Resuming after an entry: its index value and primary key as sorted.
    const QByteArray after = afterKey ? primarySort(a.meta, *afterKey).toUtf8() : QByteArray();
    const QByteArray start = afterKey && index == 0 ? after : indexKey(a, index, field, from);
    const bool fromStart = from.isEmpty() && !afterKey;
    return a.store->bulk(index, fromStart ? nullptr : &start, afterKey ? &after : nullptr, positions, conditions,
                         [&](const BulkRow& r) {
        if (int f = testhooks::fault(testhooks::Point::Read, 0); f != 0)
            return f;
        if (elements) {
            RowWithElements withElements(r, columns);
            return onRow(VmxCampiLetti(&withElements)) ? int(VmxNotFound) : int(VmxOk);
        }
        return onRow(VmxCampiLetti(const_cast<BulkRow*>(&r))) ? int(VmxNotFound) : int(VmxOk);
    });
}

}  // namespace

int vmxLeggiCampi(VmxHandle handle, int index, const QString& from, const QStringList& fields,
                  const std::function<bool(const VmxCampiLetti&)>& onRow)
{
    return bulkRead(handle, index, from, nullptr, fields, {}, onRow);
}

int vmxLeggiCampiDove(VmxHandle handle, const QStringList& fields, const QList<VmxCondizione>& filter,
                      const std::function<bool(const VmxCampiLetti&)>& onRow)
{
    return bulkRead(handle, 0, QString(), nullptr, fields, filter, onRow);
}

int vmxLeggiCampiDove(VmxHandle handle, int index, const VmxInizio& inizio, const QStringList& fields,
                      const QList<VmxCondizione>& filter, const std::function<bool(const VmxCampiLetti&)>& onRow)
{
    return bulkRead(handle, index, inizio.valore, inizio.dopo ? &inizio.chiave : nullptr, fields, filter, onRow);
}

int VmxBOF(VmxHandle handle, int index)
{
    Handle* h = handleOf(handle);
    if (!h)
        return VmxBadHandle;
    if (!h->a->meta.indexField.count(index))
        return VmxBadIndex;
    if (int st = awaitPendingLog(*h->a->folder); st != VmxOk)
        return st;
    h->pos[index] = Pos{};
    h->ahead.erase(index);
    return VmxOk;
}

namespace {

// The unit's image of a record, and whether it is new. Records written in
// key order (a whole-archive run) go in at the end without a search.
std::pair<Image&, bool> changedImage(Archive& a, const QByteArray& key)
{
    if (a.changed.empty() || a.changed.rbegin()->first < key) {
        const auto it = a.changed.emplace_hint(a.changed.end(), key, Image{});
        return {it->second, true};
    }
    auto [it, fresh] = a.changed.try_emplace(key);
    return {it->second, fresh};
}

}  // namespace

int VmxPut(VmxHandle handle, const QString& key, const Record& record, int mode)
{
    Handle* h = handleOf(handle);
    if (!h)
        return VmxBadHandle;
    Archive& a = *h->a;
    if (mode != VmxWrite && mode != VmxInsert && mode != VmxRewrite)
        return VmxBadValue;
    if (!verifyType(a, record.recordType()))
        return VmxBadValue;
    Row row;
    if (int st = buildRow(a, key, record, row); st != VmxOk)
        return st;
    return runWrite(a, row[0].bytes, [&](bool inUnit) {
        const int status = a.store->put(mode == VmxRewrite  ? WriteKind::Update
                                        : mode == VmxInsert ? WriteKind::Insert
                                                            : WriteKind::Replace,
                                        row);
        if (status == VmxOk && inUnit) {
            Image& image = changedImage(a, row[0].bytes).first;
            image.kind = Image::Whole;
            image.columns.clear();
            image.row = row;
        }
        return status;
    });
}

namespace {

// The columns a rewrite of chosen fields sets (sorted positions in a full
// row) and where each takes its value; VmxBadValue for a name the archive
// does not have. The last set asked is kept: a whole-archive run asks the
// same one for every record.
int rewriteColumns(Archive& a, const QStringList& fields, std::shared_ptr<const Archive::RewriteColumns>& out)
{
    if (a.rewrite && a.rewrite->fields == fields) {
        out = a.rewrite;
        return VmxOk;
    }
    std::vector<std::pair<int, ColumnSource>> found;
    for (const QString& name : fields) {
        const auto f = std::find_if(a.meta.fields.begin(), a.meta.fields.end(),
                                    [&](const StoredField& s) { return s.name == name; });
        if (f == a.meta.fields.end())
            return VmxBadValue;
        const int field = int(f - a.meta.fields.begin());
        found.push_back({2 + field, ColumnSource{field, false}});
        if (f->indexWidth > 0)
            found.push_back({indexColumnPos(a.meta, f->number), ColumnSource{field, true}});
    }
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    found.erase(std::unique(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
                found.end());
    auto kept = std::make_shared<Archive::RewriteColumns>();
    kept->fields = fields;
    for (const auto& [column, source] : found) {
        kept->columns.push_back(column);
        kept->sources.push_back(source);
    }
    a.rewrite = kept;
    out = std::move(kept);
    return VmxOk;
}

}  // namespace

int vmxRiscriviCampi(VmxHandle handle, const QString& key, const Record& record, const QStringList& fields)
{
    Handle* h = handleOf(handle);
    if (!h)
        return VmxBadHandle;
    Archive& a = *h->a;
    if (!verifyType(a, record.recordType()))
        return VmxBadValue;
    std::shared_ptr<const Archive::RewriteColumns> rc;
    if (int st = rewriteColumns(a, fields, rc); st != VmxOk)
        return st;
    if (rc->columns.empty())
        return VmxOk;
    // Only the columns named are encoded: the rest of the record is never
    // looked at.
    QByteArray sortKey;
    Row values;
    if (int st = buildColumns(a, key, record, rc->sources, sortKey, values); st != VmxOk)
        return st;
    const std::vector<int>& columns = rc->columns;
    return runWrite(a, sortKey, [&](bool inUnit) {
        const int status = a.store->update(sortKey, columns, values);
        if (status == VmxOk && inUnit) {
            auto [image, fresh] = changedImage(a, sortKey);
            if (fresh)
                image.kind = Image::Columns;
            image.addColumns(columns, values);
        }
        return status;
    });
}

int VmxDelete(VmxHandle handle, const QString& key)
{
    Handle* h = handleOf(handle);
    if (!h)
        return VmxBadHandle;
    Archive& a = *h->a;
    const QByteArray k = primarySort(a.meta, key).toUtf8();
    return runWrite(a, k, [&](bool inUnit) {
        const int status = a.store->remove(k);
        if (status == VmxOk && inUnit)
            a.changed[k] = Image{};  // gone
        return status;
    });
}

int VmxLock(VmxHandle handle, const QString& key)
{
    std::int64_t off = 0;
    Archive* a = recordLockSpot(handle, key, off);
    if (!a)
        return VmxBadHandle;
    if (inUnit()) {
        // The unit lock comes before any record lock, so units never wait
        // for each other in a circle.
        if (int st = unitEnsureLock(*a->folder, false); st != VmxOk)
            return st;
    }
    bool fresh = false;
    if (int st = a->folder->lockRecord(off, handle, fresh); st != VmxOk)
        return st;
    // A lock held before the unit stays its holder's after it.
    if (fresh && inUnit())
        unitRecordLock(*a->folder, off);
    return VmxOk;
}

int VmxUnlock(VmxHandle handle, const QString& key)
{
    std::int64_t off = 0;
    Archive* a = recordLockSpot(handle, key, off);
    if (!a)
        return VmxBadHandle;
    if (!a->folder->ownsRecord(off, handle))
        return VmxOk;  // not this handle's lock: nothing to free
    if (unitDeferUnlock(*a->folder, off))
        return VmxOk;
    a->folder->releaseRecord(off);
    return VmxOk;
}

int VmxFlush(VmxHandle handle)
{
    // Every write is committed when it returns; inside a unit the unit's
    // commit writes it.
    return handleOf(handle) ? VmxOk : VmxBadHandle;
}

int lockWithWait(VmxHandle handle, const QString& key)
{
    const int st = waitLoop([&] { return VmxLock(handle, key); },
                            QStringLiteral("Il record è bloccato da un'altra postazione. Attendere oppure annullare."));
    if ((st == VmxCancelled || st == VmxBusy) && inUnit())
        failUnit(st);
    return st;
}

}  // namespace lumera
