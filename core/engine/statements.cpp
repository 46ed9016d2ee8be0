// Statements and row input/output of the archives.

#include "core/engine/statements.h"

#include "core/engine/encoding.h"

#include <QStringList>
#include <cerrno>
#include <sqlite3.h>

namespace lumera::engine {

namespace {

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

}  // namespace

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

QString quoteName(const QString& n)
{
    QString q = n;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString indexColumn(int number) { return QStringLiteral("_i%1").arg(number); }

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

int mapSqlite(sqlite3* db, int rc)
{
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return VmxOk;
    case SQLITE_FULL: return VmxDiskFull;
    case SQLITE_NOMEM: return VmxOutOfMemory;
    case SQLITE_IOERR: {
        if (rc == SQLITE_IOERR_NOMEM)
            return VmxOutOfMemory;
        // SQLite says only "I/O error" where it could not make its -shm or
        // grow a file: the system's own error tells a full disk.
        const int e = db ? sqlite3_system_errno(db) : 0;
        return (e == ENOSPC || e == EDQUOT) ? VmxDiskFull : VmxIoError;
    }
    case SQLITE_CANTOPEN: {
        const int e = db ? sqlite3_system_errno(db) : 0;
        if (e == ENOSPC || e == EDQUOT)
            return VmxDiskFull;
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

}  // namespace lumera::engine
