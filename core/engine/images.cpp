// After-images for units: the rows a unit's commit log keeps, read from an
// archive's open transaction and written back by recovery, and the number of
// the last unit each archive received.

#include "core/engine/engine_internal.h"
#include "core/engine/statements.h"

#include <sqlite3.h>

namespace lumera::engine {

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

}  // namespace lumera::engine
