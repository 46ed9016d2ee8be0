// The archive engine over SQLite. One SQLite file per archive (name + ".isd"),
// one table "records" with the sort form of the primary key, the key as
// written, one column per record field and one column per secondary index.

#include "core/engine/vmx.h"

#include "core/engine/engine_internal.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace lumera {

namespace engine {

namespace {

constexpr int kApplicationId = 0x4C554D34;  // "LUM4": marks our archives
constexpr int kFormatVersion = 1;
constexpr int kIdlePool = 32;               // idle connections kept per process

// Sort form of a key: cut to the width, trailing blanks not significant.
QString cutChars(const QString& s, int n)
{
    if (n <= 0 || s.size() <= n)
        return s;
    int units = 0;
    int chars = 0;
    while (units < s.size() && chars < n) {
        units += (s[units].isHighSurrogate() && units + 1 < s.size()) ? 2 : 1;
        ++chars;
    }
    return s.left(units);
}

QString keyForm(const QString& s, int width)
{
    QString k = cutChars(s, width);
    int end = int(k.size());
    while (end > 0 && k[end - 1] == u' ')
        --end;
    k.truncate(end);
    return k;
}

// Counter keys (" 9", " 10") walk in number order; anything else after them.
QString numericForm(const QString& k)
{
    const QString t = k.trimmed();
    bool ok = !t.isEmpty() && t.size() <= 18;
    for (int i = 0; ok && i < t.size(); ++i)
        ok = t[i].isDigit() || (i == 0 && (t[i] == u'-' || t[i] == u'+') && t.size() > 1);
    if (!ok)
        return QStringLiteral("2") + k;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return QStringLiteral("2") + k;
    if (v >= 0)
        return QStringLiteral("1") + QStringLiteral("%1").arg(v, 19, 10, QLatin1Char('0'));
    const qint64 c = std::numeric_limits<qint64>::max() + v;  // larger for smaller values
    return QStringLiteral("0") + QStringLiteral("%1").arg(c, 19, 10, QLatin1Char('0'));
}

QString primarySort(const Meta& m, const QString& key)
{
    const QString k = keyForm(key, m.keyLength);
    return m.numericKeyOrder ? numericForm(k) : k;
}

QString quoteName(const QString& n)
{
    QString q = n;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString indexColumn(int number) { return QStringLiteral("_i%1").arg(number); }

// Array columns: numbers packed little-endian, strings as length-prefixed
// UTF-8; trailing empty elements left out.
template <class T>
QByteArray packNumbers(const T* v, int count)
{
    int n = count;
    while (n > 0 && v[n - 1] == T{})
        --n;
    QByteArray out;
    out.resize(qsizetype(n) * qsizetype(sizeof(T)));
    for (int i = 0; i < n; ++i) {
        T x = v[i];
        if constexpr (std::is_same_v<T, double>)
            if (x == 0.0)
                x = 0.0;  // no negative zero
        std::memcpy(out.data() + qsizetype(i) * qsizetype(sizeof(T)), &x, sizeof(T));
    }
    return out;
}

template <class T>
void unpackNumbers(const char* p, int bytes, T* v, int count)
{
    const int n = std::min(count, bytes / int(sizeof(T)));
    for (int i = 0; i < n; ++i)
        std::memcpy(&v[i], p + qsizetype(i) * qsizetype(sizeof(T)), sizeof(T));
    for (int i = n; i < count; ++i)
        v[i] = T{};
}

QByteArray packStrings(const QString* v, int count)
{
    int n = count;
    while (n > 0 && v[n - 1].isEmpty())
        --n;
    QByteArray out;
    for (int i = 0; i < n; ++i) {
        const QByteArray u = v[i].toUtf8();
        std::uint32_t len = std::uint32_t(u.size());
        do {  // varint
            char b = char(len & 0x7f);
            len >>= 7;
            if (len)
                b = char(b | 0x80);
            out.append(b);
        } while (len);
        out.append(u);
    }
    return out;
}

void unpackStrings(const char* p, int bytes, QString* v, int count)
{
    int pos = 0;
    int i = 0;
    while (i < count && pos < bytes) {
        std::uint32_t len = 0;
        int shift = 0;
        while (pos < bytes) {
            const auto b = std::uint8_t(p[pos++]);
            len |= std::uint32_t(b & 0x7f) << shift;
            shift += 7;
            if (!(b & 0x80) || shift > 28)
                break;
        }
        const int take = int(std::min<std::uint32_t>(len, std::uint32_t(bytes - pos)));
        v[i++] = QString::fromUtf8(p + pos, take);
        pos += take;
    }
    for (; i < count; ++i)
        v[i].clear();
}

struct Pos {
    enum Kind { Start, End, On, Gap } kind = Start;
    QByteArray idx;  // index value (secondary) or sort key (primary, Gap)
    QByteArray k;    // sort key of the entry (On)
};

// Entries read ahead by a scan, decoded once: serving one is a copy of
// shared strings. Valid while the folder's write generation stays the one
// they were read under (no process wrote anything since).
struct Cell {
    QString s;
    QByteArray blob;
    double d = 0;
    std::int64_t i = 0;
};
struct AheadRow {
    QByteArray k, idx;
    QString pk, iv;
    std::vector<Cell> cells;
};
struct Ahead {
    std::uint64_t gen = 0;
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

struct State {
    std::map<QString, std::unique_ptr<Archive>> archives;  // by .isd path
    std::unordered_map<VmxHandle, Handle> handles;
    VmxHandle nextHandle = 1;
    std::uint64_t clock = 0;
};

State& state()
{
    static State s;
    return s;
}

int bindValue(sqlite3_stmt* st, int i, const SqlValue& v)
{
    switch (v.kind) {
    case SqlValue::Null: return sqlite3_bind_null(st, i);
    case SqlValue::Int: return sqlite3_bind_int64(st, i, v.i);
    case SqlValue::Real: return sqlite3_bind_double(st, i, v.d);
    case SqlValue::Text: return sqlite3_bind_text(st, i, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
    case SqlValue::Blob: return sqlite3_bind_blob(st, i, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
    }
    return SQLITE_MISUSE;
}

void bindText(sqlite3_stmt* st, int i, const QByteArray& b)
{
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

QByteArray columnBytes(sqlite3_stmt* st, int i)
{
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
    return QByteArray(p, sqlite3_column_bytes(st, i));
}

QString columnText(sqlite3_stmt* st, int i)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, i));
}

sqlite3_stmt* prepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v3(db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        return nullptr;
    return st;
}

QString columnList(const Meta& m)
{
    QStringList cols{QStringLiteral("_k"), QStringLiteral("_pk")};
    for (const StoredField& f : m.fields)
        cols << quoteName(f.name);
    for (const auto& [number, field] : m.indexField)
        if (number > 0)
            cols << indexColumn(number);
    return cols.join(u',');
}

// Column of index n's value in a full row.
int indexColumnPos(const Meta& m, int number)
{
    if (number == 0)
        return 1;
    int pos = 2 + int(m.fields.size());
    for (const auto& [n, field] : m.indexField) {
        if (n == 0)
            continue;
        if (n == number)
            return pos;
        ++pos;
    }
    return -1;
}

sqlite3_stmt* readStmt(Archive& a, int index, StmtKind kind)
{
    auto& stmts = a.reads[index];
    if (stmts[kind])
        return stmts[kind];
    const QString cols = columnList(a.meta);
    const QString base = QStringLiteral("SELECT %1 FROM records ").arg(cols);
    QString where;
    if (index == 0) {
        const QString asc = QStringLiteral(" ORDER BY _k LIMIT ?9");
        const QString desc = QStringLiteral(" ORDER BY _k DESC LIMIT 1");
        switch (kind) {
        case FindStmt: where = QStringLiteral("WHERE _k=?1 LIMIT 1"); break;
        case NextStart: where = asc; break;
        case NextOn: where = QStringLiteral("WHERE _k>?1") + asc; break;
        case NextGap: where = QStringLiteral("WHERE _k>=?1") + asc; break;
        case PrevEnd: where = desc; break;
        case PrevOn:
        case PrevGap: where = QStringLiteral("WHERE _k<?1") + desc; break;
        default: break;
        }
    } else {
        const QString x = indexColumn(index);
        const QString asc = QStringLiteral(" ORDER BY %1,_k LIMIT ?9").arg(x);
        const QString desc = QStringLiteral(" ORDER BY %1 DESC,_k DESC LIMIT 1").arg(x);
        const QString notNull = QStringLiteral(" AND %1 IS NOT NULL").arg(x);
        switch (kind) {
        case FindStmt: where = QStringLiteral("WHERE %1=?1 ORDER BY %1,_k LIMIT 1").arg(x); break;
        case NextStart: where = QStringLiteral("WHERE %1 IS NOT NULL").arg(x) + asc; break;
        case NextOn: where = QStringLiteral("WHERE (%1,_k)>(?1,?2)").arg(x) + notNull + asc; break;
        case NextGap: where = QStringLiteral("WHERE %1>=?1").arg(x) + asc; break;
        case PrevEnd: where = QStringLiteral("WHERE %1 IS NOT NULL").arg(x) + desc; break;
        case PrevOn: where = QStringLiteral("WHERE (%1,_k)<(?1,?2)").arg(x) + notNull + desc; break;
        case PrevGap: where = QStringLiteral("WHERE %1<?1").arg(x) + desc; break;
        default: break;
        }
    }
    stmts[kind] = prepare(a.db, base + where);
    return stmts[kind];
}

enum class WriteKind { Insert, Replace, Update, Delete, Image };

// The write statements of an archive (and the after-image read), prepared on
// first use: their text is built then only, not on every write.
sqlite3_stmt* writeStmt(Archive& a, WriteKind kind)
{
    sqlite3_stmt** stmts[] = {&a.insertStmt, &a.replaceStmt, &a.updateStmt, &a.deleteStmt, &a.imageStmt};
    sqlite3_stmt*& slot = *stmts[int(kind)];
    if (slot)
        return slot;
    const QString cols = columnList(a.meta);
    const int n = a.columnCount();
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    QString sql;
    switch (kind) {
    case WriteKind::Insert:
    case WriteKind::Replace:
        sql = QStringLiteral("%1 INTO records(%2) VALUES(%3)")
                  .arg(kind == WriteKind::Insert ? QStringLiteral("INSERT") : QStringLiteral("INSERT OR REPLACE"), cols,
                       marks.join(u','));
        break;
    case WriteKind::Update: {
        const QStringList names = cols.split(u',');
        QStringList sets;
        for (int i = 1; i < n; ++i)
            sets << QStringLiteral("%1=?%2").arg(names[i]).arg(i + 1);
        sql = QStringLiteral("UPDATE records SET %1 WHERE _k=?1").arg(sets.join(u','));
        break;
    }
    case WriteKind::Delete: sql = QStringLiteral("DELETE FROM records WHERE _k=?1"); break;
    case WriteKind::Image: sql = QStringLiteral("SELECT %1 FROM records WHERE _k=?1").arg(cols); break;
    }
    slot = prepare(a.db, sql);
    return slot;
}

// Runs a bound write statement once and leaves it ready for the next use.
int stepWrite(sqlite3_stmt* st)
{
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc;
}

// The record type must be the archive's: same name and the same fields.
bool verifyType(Archive& a, const RecordType& t)
{
    for (const RecordType* v : a.verified)
        if (v == &t)
            return true;
    if (t.name != a.meta.typeName || t.fields.size() != a.meta.fields.size())
        return false;
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const FieldDesc& f = t.fields[i];
        const StoredField& s = a.meta.fields[i];
        if (f.name != s.name || f.kind != s.kind || f.count != s.count || f.isArray != s.isArray)
            return false;
    }
    a.verified.push_back(&t);
    return true;
}

// Record -> full row; VmxBadValue for a value the archive cannot hold.
int buildRow(const Archive& a, const QString& key, const Record& rec, Row& row)
{
    const Meta& m = a.meta;
    const RecordType& t = rec.recordType();
    row.clear();
    row.reserve(size_t(a.columnCount()));
    SqlValue v;
    v.kind = SqlValue::Text;
    v.bytes = primarySort(m, key).toUtf8();
    row.push_back(v);
    v.bytes = cutChars(key, m.keyLength).toUtf8();
    row.push_back(v);
    for (const FieldDesc& f : t.fields) {
        SqlValue c;
        if (f.isArray) {
            c.kind = SqlValue::Blob;
            switch (f.kind) {
            case FieldKind::String: c.bytes = packStrings(f.at<QString>(rec), f.count); break;
            case FieldKind::Double: {
                const double* d = f.at<double>(rec);
                for (int i = 0; i < f.count; ++i)
                    if (std::isnan(d[i]))
                        return VmxBadValue;
                c.bytes = packNumbers(d, f.count);
                break;
            }
            case FieldKind::Integer: c.bytes = packNumbers(f.at<std::int16_t>(rec), f.count); break;
            case FieldKind::Long: c.bytes = packNumbers(f.at<std::int32_t>(rec), f.count); break;
            }
        } else {
            switch (f.kind) {
            case FieldKind::String:
                c.kind = SqlValue::Text;
                c.bytes = f.at<QString>(rec)->toUtf8();
                break;
            case FieldKind::Double:
                c.kind = SqlValue::Real;
                c.d = *f.at<double>(rec);
                if (std::isnan(c.d))
                    return VmxBadValue;
                break;
            case FieldKind::Integer:
                c.kind = SqlValue::Int;
                c.i = *f.at<std::int16_t>(rec);
                break;
            case FieldKind::Long:
                c.kind = SqlValue::Int;
                c.i = *f.at<std::int32_t>(rec);
                break;
            }
        }
        row.push_back(std::move(c));
    }
    for (const auto& [number, field] : m.indexField) {
        if (number == 0)
            continue;
        const QString& s = *t.fields[size_t(field)].at<QString>(rec);
        SqlValue c;
        if (!s.isEmpty()) {  // only a zero-length value leaves the index
            c.kind = SqlValue::Text;
            c.bytes = keyForm(s, m.fields[size_t(field)].indexWidth).toUtf8();
        }
        row.push_back(std::move(c));
    }
    return VmxOk;
}

// An array field of a record from its packed column.
void unpackArray(const FieldDesc& f, const char* p, int bytes, Record& rec)
{
    switch (f.kind) {
    case FieldKind::String: unpackStrings(p, bytes, f.at<QString>(rec), f.count); break;
    case FieldKind::Double: unpackNumbers(p, bytes, f.at<double>(rec), f.count); break;
    case FieldKind::Integer: unpackNumbers(p, bytes, f.at<std::int16_t>(rec), f.count); break;
    case FieldKind::Long: unpackNumbers(p, bytes, f.at<std::int32_t>(rec), f.count); break;
    }
}

void readRecord(sqlite3_stmt* st, Record& rec)
{
    const RecordType& t = rec.recordType();
    int col = 2;
    for (const FieldDesc& f : t.fields) {
        if (f.isArray) {
            unpackArray(f, static_cast<const char*>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col), rec);
        } else {
            switch (f.kind) {
            case FieldKind::String: *f.at<QString>(rec) = columnText(st, col); break;
            case FieldKind::Double: *f.at<double>(rec) = sqlite3_column_double(st, col); break;
            case FieldKind::Integer: *f.at<std::int16_t>(rec) = std::int16_t(sqlite3_column_int(st, col)); break;
            case FieldKind::Long: *f.at<std::int32_t>(rec) = std::int32_t(sqlite3_column_int(st, col)); break;
            }
        }
        ++col;
    }
}

void decodeRow(const Archive& a, sqlite3_stmt* st, int indexCol, AheadRow& row)
{
    row.k = columnBytes(st, 0);
    row.pk = columnText(st, 1);
    if (indexCol == 1) {  // the primary key: its value is the key itself
        row.iv = row.pk;
        row.idx = row.k;
    } else {
        row.iv = columnText(st, indexCol);
        row.idx = columnBytes(st, indexCol);
    }
    row.cells.resize(a.meta.fields.size());
    for (size_t f = 0; f < a.meta.fields.size(); ++f) {
        const StoredField& sf = a.meta.fields[f];
        const int col = 2 + int(f);
        Cell& c = row.cells[f];
        if (sf.isArray)
            c.blob = columnBytes(st, col);
        else if (sf.kind == FieldKind::String)
            c.s = columnText(st, col);
        else if (sf.kind == FieldKind::Double)
            c.d = sqlite3_column_double(st, col);
        else
            c.i = sqlite3_column_int64(st, col);
    }
}

void fillRecord(const AheadRow& row, Record& rec)
{
    const RecordType& t = rec.recordType();
    for (size_t i = 0; i < t.fields.size(); ++i) {
        const FieldDesc& f = t.fields[i];
        const Cell& c = row.cells[i];
        if (f.isArray) {
            unpackArray(f, c.blob.constData(), int(c.blob.size()), rec);
            continue;
        }
        switch (f.kind) {
        case FieldKind::String: *f.at<QString>(rec) = c.s; break;
        case FieldKind::Double: *f.at<double>(rec) = c.d; break;
        case FieldKind::Integer: *f.at<std::int16_t>(rec) = std::int16_t(c.i); break;
        case FieldKind::Long: *f.at<std::int32_t>(rec) = std::int32_t(c.i); break;
        }
    }
}

int readMeta(sqlite3* db, Meta& m)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, value FROM lumera_meta", -1, &st, nullptr) != SQLITE_OK)
        return VmxNotArchive;
    bool sawVersion = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString name = columnText(st, 0);
        if (name == u"schema")
            m.schema = columnText(st, 1);
        else if (name == u"type")
            m.typeName = columnText(st, 1);
        else if (name == u"keylength")
            m.keyLength = sqlite3_column_int(st, 1);
        else if (name == u"flags")
            m.flags = sqlite3_column_int(st, 1);
        else if (name == u"numerickeys")
            m.numericKeyOrder = sqlite3_column_int(st, 1) != 0;
        else if (name == u"version")
            sawVersion = sqlite3_column_int(st, 1) == kFormatVersion;
    }
    sqlite3_finalize(st);
    if (!sawVersion)
        return VmxNotArchive;
    if (sqlite3_prepare_v2(db, "SELECT name, kind, count, isarray, number, indexwidth FROM lumera_fields ORDER BY pos",
                           -1, &st, nullptr) != SQLITE_OK)
        return VmxNotArchive;
    m.indexField[0] = -1;
    while (sqlite3_step(st) == SQLITE_ROW) {
        StoredField f;
        f.name = columnText(st, 0);
        f.kind = FieldKind(sqlite3_column_int(st, 1));
        f.count = sqlite3_column_int(st, 2);
        f.isArray = sqlite3_column_int(st, 3) != 0;
        f.number = sqlite3_column_int(st, 4);
        f.indexWidth = sqlite3_column_int(st, 5);
        if (f.indexWidth > 0)
            m.indexField[f.number] = int(m.fields.size());
        m.fields.push_back(f);
    }
    sqlite3_finalize(st);
    return m.fields.empty() ? VmxNotArchive : VmxOk;
}

int statusForErrno(int e)
{
    switch (e) {
    case ENOENT:
    case ENOTDIR: return VmxNoFile;
    case EMFILE:
    case ENFILE: return VmxTooManyFiles;
    case ENOSPC:
    case EDQUOT: return VmxDiskFull;
    case ENOMEM: return VmxOutOfMemory;
    case EIO: return VmxIoError;
    default: return VmxSystemError;
    }
}

// Removes the files SQLite keeps beside an archive file.
void unlinkSidecars(const QByteArray& file)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        ::unlink((file + suffix).constData());
}

// The .isd path with its folder made canonical, or "" when the folder is missing.
QString canonicalPath(const QString& name, QString* folder, QString* base)
{
    const QFileInfo fi(vmxFileName(name));
    const QString dir = QDir(fi.absolutePath()).canonicalPath();
    if (dir.isEmpty())
        return {};
    const QString f = dir.endsWith(u'/') ? dir : dir + u'/';
    if (folder)
        *folder = f;
    if (base)
        *base = fi.fileName();
    return f + fi.fileName();
}

void closeIdleBeyondPool()
{
    State& s = state();
    for (;;) {
        int idle = 0;
        auto oldest = s.archives.end();
        for (auto it = s.archives.begin(); it != s.archives.end(); ++it) {
            if (it->second->handles == 0 && !it->second->inTxn) {
                ++idle;
                if (oldest == s.archives.end() || it->second->lastUse < oldest->second->lastUse)
                    oldest = it;
            }
        }
        if (idle <= kIdlePool)
            return;
        s.archives.erase(oldest);
    }
}

Handle* handleOf(VmxHandle h)
{
    auto& hs = state().handles;
    auto it = hs.find(h);
    return it == hs.end() ? nullptr : &it->second;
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

// Runs one write: inside a unit in the unit's transaction, outside it as a
// unit of its own under the folder's unit lock.
template <class Fn>
int runWrite(Archive& a, Fn&& write)
{
    if (inUnit()) {
        int st = unitEnsureLock(*a.folder, true);
        if (st == VmxOk)
            st = unitBeginWrite(a);
        if (st == VmxOk)
            st = unitFaultBeforeWrite();
        if (st == VmxOk)
            st = write(true);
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

// Binds where a scan stands to a next or previous statement: the record it
// is on (by key on the primary index, by index value and key on the others)
// or the index value of the gap it is in; nothing at either end.
void bindPosition(sqlite3_stmt* st, int index, const Pos& pos)
{
    if (pos.kind == Pos::On) {
        if (index == 0) {
            bindText(st, 1, pos.k);
        } else {
            bindText(st, 1, pos.idx);
            bindText(st, 2, pos.k);
        }
    } else if (pos.kind == Pos::Gap) {
        bindText(st, 1, pos.idx);
    }
}

// Next, served from the entries read ahead while nothing was written since;
// otherwise one query fetches the next entries (more as a scan goes on).
int nextAhead(Handle& h, int index, Pos& pos, Record& record, QString& indexValue, QString& primaryKey)
{
    Archive& a = *h.a;
    Ahead& ah = h.ahead[index];
    const std::uint64_t gen = a.folder->generation();
    const bool fresh = ah.valid && ah.gen == gen;
    if (!fresh || ah.at >= ah.rows.size()) {
        if (fresh && ah.atEnd) {
            pos.kind = Pos::End;
            return VmxNotFound;
        }
        if (pos.kind == Pos::End)
            return VmxNotFound;
        sqlite3_stmt* st = readStmt(a, index, pos.kind == Pos::Start ? NextStart : pos.kind == Pos::On ? NextOn : NextGap);
        if (!st)
            return mapSqlite(a.db, sqlite3_errcode(a.db));
        const bool cacheable = (gen & 1) == 0;
        const int limit = cacheable ? std::min(ah.valid ? ah.batch * 2 : 8, 256) : 1;
        bindPosition(st, index, pos);
        sqlite3_bind_int(st, 9, limit);
        const int ic = indexColumnPos(a.meta, index);
        ah.rows.resize(size_t(limit));
        int n = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            decodeRow(a, st, ic, ah.rows[size_t(n++)]);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) {
            ah.valid = false;
            return mapSqlite(a.db, rc);
        }
        ah.rows.resize(size_t(n));
        ah.at = 0;
        ah.gen = gen;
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

int Archive::columnCount() const
{
    int n = 2 + int(meta.fields.size());
    for (const auto& [number, f] : meta.indexField)
        n += number > 0;
    return n;
}

Archive::~Archive()
{
    for (auto& [i, stmts] : reads)
        for (sqlite3_stmt* st : stmts)
            sqlite3_finalize(st);
    for (sqlite3_stmt* st : {insertStmt, replaceStmt, updateStmt, deleteStmt, imageStmt})
        sqlite3_finalize(st);
    if (db)
        sqlite3_close_v2(db);
}

int mapSqlite(sqlite3* db, int rc)
{
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return VmxOk;
    case SQLITE_FULL: return VmxDiskFull;
    case SQLITE_NOMEM: return VmxOutOfMemory;
    case SQLITE_IOERR: return rc == SQLITE_IOERR_NOMEM ? VmxOutOfMemory : VmxIoError;
    case SQLITE_CANTOPEN: {
        const int e = db ? sqlite3_system_errno(db) : 0;
        return (e == EMFILE || e == ENFILE) ? VmxTooManyFiles : VmxSystemError;
    }
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return VmxBusy;
    case SQLITE_NOTADB: return VmxNotArchive;
    default: return VmxSystemError;
    }
}

int execSql(sqlite3* db, const char* sql)
{
    return mapSqlite(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

int acquireArchive(const QString& name, Archive*& out)
{
    QString folder, base;
    const QString path = canonicalPath(name, &folder, &base);
    if (path.isEmpty())
        return VmxNoFile;
    struct stat sb {};
    if (::stat(QFile::encodeName(path).constData(), &sb) != 0)
        return statusForErrno(errno);
    if (!S_ISREG(sb.st_mode))
        return VmxNotArchive;
    State& s = state();
    auto it = s.archives.find(path);
    if (it != s.archives.end()) {
        Archive& a = *it->second;
        if ((a.dev == sb.st_dev && a.ino == sb.st_ino) || a.handles > 0 || a.inTxn) {
            a.lastUse = ++s.clock;
            out = &a;
            return VmxOk;
        }
        s.archives.erase(it);  // the file was replaced since: drop the stale connection
    }
    FolderLock& fl = folderLock(folder);
    if (!fl.ok())
        return statusForErrno(fl.error());
    auto a = std::make_unique<Archive>();
    a->name = name;
    a->path = path;
    a->base = base;
    a->folder = &fl;
    a->dev = sb.st_dev;
    a->ino = sb.st_ino;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &a->db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        return mapSqlite(a->db, rc);
    sqlite3_extended_result_codes(a->db, 1);
    sqlite3_busy_timeout(a->db, 10000);
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(a->db, "PRAGMA application_id", -1, &st, nullptr);
    if (rc != SQLITE_OK)
        return (rc & 0xff) == SQLITE_NOTADB ? VmxNotArchive : mapSqlite(a->db, rc);
    rc = sqlite3_step(st);
    const int appId = rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW)
        return (rc & 0xff) == SQLITE_NOTADB ? VmxNotArchive : mapSqlite(a->db, rc);
    if (appId != kApplicationId)
        return VmxNotArchive;
    if (int r = readMeta(a->db, a->meta); r != VmxOk)
        return r;
    if (int r = execSql(a->db, "PRAGMA synchronous=FULL"); r != VmxOk)
        return r;
    a->lastUse = ++s.clock;
    out = a.get();
    s.archives[path] = std::move(a);
    return VmxOk;
}

void releaseArchive(Archive*)
{
    // A unit keeps pointers to the archives it wrote: close nothing under it.
    if (!inUnit())
        closeIdleBeyondPool();
}

int readUnitSeq(Archive& a, std::int64_t& seq)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(a.db, "SELECT value FROM lumera_meta WHERE name='unitseq'", -1, &st, nullptr);
    if (rc != SQLITE_OK)
        return mapSqlite(a.db, rc);
    rc = sqlite3_step(st);
    seq = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? VmxOk : mapSqlite(a.db, rc);
}

int writeUnitSeq(Archive& a, std::int64_t seq)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(a.db, "INSERT OR REPLACE INTO lumera_meta(name, value) VALUES('unitseq', ?1)", -1, &st,
                                nullptr);
    if (rc != SQLITE_OK)
        return mapSqlite(a.db, rc);
    sqlite3_bind_int64(st, 1, seq);
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    return mapSqlite(a.db, rc);
}

int applyImage(Archive& a, const QByteArray& sortKey, const std::optional<Row>& row)
{
    sqlite3_stmt* st = nullptr;
    if (row) {
        if (int(row->size()) != a.columnCount())
            return VmxSystemError;
        st = writeStmt(a, WriteKind::Replace);
        if (!st)
            return mapSqlite(a.db, sqlite3_errcode(a.db));
        for (size_t i = 0; i < row->size(); ++i)
            bindValue(st, int(i) + 1, (*row)[i]);
    } else {
        st = writeStmt(a, WriteKind::Delete);
        if (!st)
            return mapSqlite(a.db, sqlite3_errcode(a.db));
        bindText(st, 1, sortKey);
    }
    return mapSqlite(a.db, stepWrite(st));
}

int readImage(Archive& a, const QByteArray& sortKey, std::optional<Row>& row)
{
    sqlite3_stmt* st = writeStmt(a, WriteKind::Image);
    if (!st)
        return mapSqlite(a.db, sqlite3_errcode(a.db));
    bindText(st, 1, sortKey);
    const int rc = sqlite3_step(st);
    row.reset();
    if (rc == SQLITE_ROW) {
        Row r;
        const int n = sqlite3_column_count(st);
        r.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            SqlValue& v = r[size_t(i)];
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: v.kind = SqlValue::Int; v.i = sqlite3_column_int64(st, i); break;
            case SQLITE_FLOAT: v.kind = SqlValue::Real; v.d = sqlite3_column_double(st, i); break;
            case SQLITE_TEXT: v.kind = SqlValue::Text; v.bytes = columnBytes(st, i); break;
            case SQLITE_BLOB: v.kind = SqlValue::Blob; v.bytes = columnBytes(st, i); break;
            default: v.kind = SqlValue::Null; break;
            }
        }
        row = std::move(r);
    }
    sqlite3_reset(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? VmxOk : mapSqlite(a.db, rc);
}

}  // namespace engine

using namespace engine;

QString vmxFileName(const QString& archive) { return archive + QStringLiteral(".isd"); }

bool vmxExists(const QString& archive) { return QFileInfo::exists(vmxFileName(archive)); }

int VmxCreate(const QString& file, int keyLength, int flags, int, int, const QString& schemaText,
              const RecordType& type)
{
    const auto schema = parseSchema(schemaText);
    if (!schema || keyLength <= 0)
        return VmxBadSchema;
    // Fields in record order; every schema item must be the record field of
    // its number (a record may hold fields past the schema's last item).
    std::vector<StoredField> fields;
    std::set<QString> names{QStringLiteral("_k"), QStringLiteral("_pk")};
    for (const FieldDesc& f : type.fields) {
        StoredField s;
        s.name = f.name;
        s.kind = f.kind;
        s.count = f.count;
        s.isArray = f.isArray;
        s.number = f.number;
        if (f.name.isEmpty() || f.name.startsWith(u'_') || !names.insert(f.name.toLower()).second)
            return VmxBadSchema;
        fields.push_back(s);
    }
    for (const SchemaItem& item : schema->items) {
        if (item.empty)
            continue;
        auto it = std::find_if(fields.begin(), fields.end(), [&](const StoredField& s) { return s.number == item.number; });
        if (it == fields.end() || it->kind != item.kind || it->count != item.count || it->isArray != item.isArray)
            return VmxBadSchema;
        it->indexWidth = item.indexWidth;
    }

    QString folder, base;
    const QString path = canonicalPath(file, &folder, &base);
    if (path.isEmpty())
        return VmxNoFile;
    if (QFileInfo::exists(path))
        return VmxExists;

    static int serial = 0;
    const QString tmp = QStringLiteral("%1.new-%2-%3").arg(path).arg(::getpid()).arg(++serial);
    const QByteArray tmpName = QFile::encodeName(tmp);
    ::unlink(tmpName.constData());
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(tmpName.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int status) {
        sqlite3_close_v2(db);
        ::unlink(tmpName.constData());
        unlinkSidecars(tmpName);
        return status;
    };
    if (rc != SQLITE_OK)
        return fail(mapSqlite(db, rc));
    sqlite3_extended_result_codes(db, 1);

    QStringList cols{QStringLiteral("_k TEXT NOT NULL PRIMARY KEY"), QStringLiteral("_pk TEXT NOT NULL")};
    for (const StoredField& f : fields) {
        QString t;
        if (f.isArray)
            t = QStringLiteral("BLOB");
        else if (f.kind == FieldKind::String)
            t = QStringLiteral("TEXT");
        else if (f.kind == FieldKind::Double)
            t = QStringLiteral("REAL");
        else
            t = QStringLiteral("INTEGER");
        cols << quoteName(f.name) + u' ' + t;
    }
    QStringList indexes;
    for (const StoredField& f : fields) {
        if (f.indexWidth <= 0)
            continue;
        cols << indexColumn(f.number) + QStringLiteral(" TEXT");
        indexes << QStringLiteral("CREATE INDEX records_i%1 ON records(%2,_k) WHERE %2 IS NOT NULL;")
                       .arg(f.number)
                       .arg(indexColumn(f.number));
    }
    QString sql = QStringLiteral("PRAGMA application_id=%1; PRAGMA journal_mode=WAL; BEGIN;"
                                 "CREATE TABLE lumera_meta(name TEXT PRIMARY KEY, value) WITHOUT ROWID;"
                                 "CREATE TABLE lumera_fields(pos INTEGER PRIMARY KEY, name TEXT, kind INTEGER,"
                                 " count INTEGER, isarray INTEGER, number INTEGER, indexwidth INTEGER);"
                                 "CREATE TABLE records(%2) WITHOUT ROWID;")
                      .arg(kApplicationId)
                      .arg(cols.join(u','));
    sql += indexes.join(QString());
    rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(mapSqlite(db, rc));

    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO lumera_meta(name, value) VALUES(?1, ?2)", -1, &st, nullptr);
    auto meta = [&](const char* name, const QVariant& v) {
        sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
        if (v.typeId() == QMetaType::QString)
            sqlite3_bind_text(st, 2, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(st, 2, v.toLongLong());
        const int r = sqlite3_step(st);
        sqlite3_reset(st);
        return r == SQLITE_DONE;
    };
    bool ok = st && meta("version", kFormatVersion) && meta("schema", schemaText) && meta("type", type.name) &&
              meta("keylength", keyLength) && meta("flags", flags) && meta("numerickeys", type.numericKeyOrder ? 1 : 0) &&
              meta("unitseq", 0);
    sqlite3_finalize(st);
    st = nullptr;
    if (ok) {
        sqlite3_prepare_v2(db,
                           "INSERT INTO lumera_fields(pos, name, kind, count, isarray, number, indexwidth)"
                           " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                           -1, &st, nullptr);
        for (size_t i = 0; ok && st && i < fields.size(); ++i) {
            const StoredField& f = fields[i];
            sqlite3_bind_int(st, 1, int(i));
            sqlite3_bind_text(st, 2, f.name.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 3, int(f.kind));
            sqlite3_bind_int(st, 4, f.count);
            sqlite3_bind_int(st, 5, f.isArray ? 1 : 0);
            sqlite3_bind_int(st, 6, f.number);
            sqlite3_bind_int(st, 7, f.indexWidth);
            ok = sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
        }
        ok = ok && st;
        sqlite3_finalize(st);
    }
    if (!ok) {
        const int status = mapSqlite(db, sqlite3_errcode(db));
        return fail(status == VmxOk ? VmxSystemError : status);
    }
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(mapSqlite(db, rc));
    rc = sqlite3_close(db);
    db = nullptr;
    if (rc != SQLITE_OK)
        return fail(VmxSystemError);
    // link() never replaces: a file that appeared meanwhile stays untouched.
    if (::link(tmpName.constData(), QFile::encodeName(path).constData()) != 0) {
        const int e = errno;
        return fail(e == EEXIST ? VmxExists : statusForErrno(e));
    }
    ::unlink(tmpName.constData());
    const int dfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return VmxOk;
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
    int busy = 0;
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(a->db, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &q, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(q);
        if (rc == SQLITE_ROW)
            busy = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
    }
    // The status is read before the release: the connection may go with it.
    const int status = (rc != SQLITE_ROW && rc != SQLITE_DONE) ? mapSqlite(a->db, rc) : (busy ? VmxBusy : VmxOk);
    releaseArchive(a);
    return status;
}

void vmxReleaseIdle()
{
    State& s = state();
    for (auto it = s.archives.begin(); it != s.archives.end();) {
        if (it->second->handles == 0 && !it->second->inTxn)
            it = s.archives.erase(it);
        else
            ++it;
    }
}

int VmxOpen(const QString& file, int, int, VmxHandle& handle, const QString&)
{
    State& s = state();
    handle = s.nextHandle++;  // a failed open still takes a number, valid never
    Archive* a = nullptr;
    int st = acquireArchive(file, a);
    if (st != VmxOk) {
        closeIdleBeyondPool();
        return st;
    }
    if (a->handles == 0 && !a->folder->holdOpen(a->base))
        return VmxBusy;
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
    State& s = state();
    auto it = s.handles.find(handle);
    if (it == s.handles.end())
        return VmxBadHandle;
    Archive* a = it->second.a;
    s.handles.erase(it);
    if (--a->handles == 0)
        a->folder->dropOpen(a->base);
    releaseArchive(a);
    return VmxOk;
}

int VmxKill(const QString& file)
{
    QString folder, base;
    const QString path = canonicalPath(file, &folder, &base);
    if (path.isEmpty())
        return VmxNoFile;
    State& s = state();
    auto it = s.archives.find(path);
    if (it != s.archives.end()) {
        if (it->second->handles > 0 || it->second->inTxn)
            return VmxInUse;
        s.archives.erase(it);
    }
    FolderLock& fl = folderLock(folder);
    if (!fl.ok())
        return statusForErrno(fl.error());
    const std::int64_t off = FolderLock::openOffset(base);
    if (!fl.tryExclusive(off))
        return VmxInUse;
    const QByteArray name = QFile::encodeName(path);
    int st = VmxOk;
    if (::unlink(name.constData()) != 0)
        st = statusForErrno(errno);
    if (st == VmxOk)
        unlinkSidecars(name);
    fl.release(off);
    return st;
}

int VmxGet(VmxHandle handle, int index, int operation, const QString& key, QString& indexValue, QString& primaryKey,
           Record& record)
{
    Handle* h = handleOf(handle);
    if (!h)
        return VmxBadHandle;
    Archive& a = *h->a;
    auto fi = a.meta.indexField.find(index);
    if (fi == a.meta.indexField.end())
        return VmxBadIndex;
    if (!verifyType(a, record.recordType()))
        return VmxBadValue;
    if (int f = testhooks::fault(testhooks::Point::Read, 0); f != 0)
        return f;
    Pos& pos = h->pos[index];
    if (operation == VmxNext)
        return nextAhead(*h, index, pos, record, indexValue, primaryKey);
    h->ahead.erase(index);
    sqlite3_stmt* st = nullptr;
    Pos::Kind onMiss = Pos::Start;
    QByteArray missKey;
    switch (operation) {
    case VmxPositioned:
    case VmxFind: {
        missKey = (index == 0 ? primarySort(a.meta, key)
                              : keyForm(key, a.meta.fields[size_t(fi->second)].indexWidth))
                      .toUtf8();
        st = readStmt(a, index, FindStmt);
        if (st)
            bindText(st, 1, missKey);
        onMiss = Pos::Gap;
        break;
    }
    case VmxPrevious:
        if (pos.kind == Pos::Start)
            return VmxNotFound;
        st = readStmt(a, index, pos.kind == Pos::End ? PrevEnd : pos.kind == Pos::On ? PrevOn : PrevGap);
        onMiss = Pos::Start;
        break;
    default: return VmxBadValue;
    }
    if (!st)
        return mapSqlite(a.db, sqlite3_errcode(a.db));
    if (operation == VmxPrevious)
        bindPosition(st, index, pos);
    const int rc = sqlite3_step(st);
    int status = VmxOk;
    if (rc == SQLITE_ROW) {
        const int ic = engine::indexColumnPos(a.meta, index);
        pos.kind = Pos::On;
        pos.k = columnBytes(st, 0);
        pos.idx = index == 0 ? pos.k : columnBytes(st, ic);
        readRecord(st, record);
        primaryKey = columnText(st, 1);
        indexValue = columnText(st, ic);
    } else if (rc == SQLITE_DONE) {
        pos.kind = onMiss;
        pos.idx = missKey;
        pos.k.clear();
        status = VmxNotFound;
    } else {
        status = mapSqlite(a.db, rc);
    }
    sqlite3_reset(st);
    return status;
}

int VmxBOF(VmxHandle handle, int index)
{
    Handle* h = handleOf(handle);
    if (!h)
        return VmxBadHandle;
    if (!h->a->meta.indexField.count(index))
        return VmxBadIndex;
    h->pos[index] = Pos{};
    h->ahead.erase(index);
    return VmxOk;
}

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
    return runWrite(a, [&](bool inUnit) {
        const int n = int(row.size());
        sqlite3_stmt* st = writeStmt(a, mode == VmxRewrite  ? WriteKind::Update
                                        : mode == VmxInsert ? WriteKind::Insert
                                                            : WriteKind::Replace);
        if (!st)
            return mapSqlite(a.db, sqlite3_errcode(a.db));
        for (int i = 0; i < n; ++i)
            bindValue(st, i + 1, row[size_t(i)]);
        const int rc = stepWrite(st);
        int status = VmxOk;
        if (rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            status = VmxDuplicate;
        else if (rc != SQLITE_DONE)
            status = mapSqlite(a.db, rc);
        else if (mode == VmxRewrite && sqlite3_changes(a.db) == 0)
            status = VmxNoKey;
        if (status == VmxOk && inUnit)
            a.changed.insert(row[0].bytes);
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
    return runWrite(a, [&](bool inUnit) {
        sqlite3_stmt* st = writeStmt(a, WriteKind::Delete);
        if (!st)
            return mapSqlite(a.db, sqlite3_errcode(a.db));
        bindText(st, 1, k);
        const int rc = stepWrite(st);
        if (rc != SQLITE_DONE)
            return mapSqlite(a.db, rc);
        if (sqlite3_changes(a.db) == 0)
            return int(VmxNoKey);
        if (inUnit)
            a.changed.insert(k);
        return int(VmxOk);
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
    if (!a->folder->tryExclusive(off))
        return VmxBusy;
    if (inUnit())
        unitRecordLock(*a->folder, off);
    return VmxOk;
}

int VmxUnlock(VmxHandle handle, const QString& key)
{
    std::int64_t off = 0;
    Archive* a = recordLockSpot(handle, key, off);
    if (!a)
        return VmxBadHandle;
    if (unitDeferUnlock(*a->folder, off))
        return VmxOk;
    a->folder->release(off);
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
    if (st == VmxCancelled && inUnit())
        failUnit(st);
    return st;
}

}  // namespace lumera
