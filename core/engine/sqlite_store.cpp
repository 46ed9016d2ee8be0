// The SQLite backend: statements prepared once per connection, the moves
// between their columns and records, and the archive file's own tables.

#include "core/engine/sqlite_store.h"

#include "core/engine/encoding.h"
#include "core/engine/sqlite_vfs.h"

#include <QFile>
#include <algorithm>
#include <QStringList>
#include <QVariant>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace lumera::engine {

namespace {

// Statement slots of one index.
enum StmtKind { FindStmt, NextStart, NextOn, NextGap, PrevEnd, PrevOn, PrevGap, StmtKinds };
enum WriteSlot {
    InsertSlot,
    DeleteSlot,
    ImageSlot,
    SeqReadSlot,
    SeqWriteSlot,
    BeginSlot,
    CommitSlot,
    WriteSlots
};

// The rewrites of different sets of columns kept prepared per archive; a
// set beyond them is prepared for its one use.
constexpr size_t kUpdateStmtsKept = 16;
// Bulk reads kept prepared: a report reading one key after another (each
// open item of a print) runs the same statement thousands of times.
constexpr size_t kBulkStmtsKept = 16;

int execSql(sqlite3* db, const char* sql)
{
    return mapSqlite(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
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
        cols << sqliteQuoted(f.name);
    for (const auto& [number, field] : m.indexField)
        if (number > 0)
            cols << sqliteIndexColumn(number);
    return cols.join(u',');
}

// Binds copy the value, unless it is `held`: the caller keeps it unchanged
// until the statement has run and is reset (a write run by stepWrite).
int bindValue(sqlite3_stmt* st, int i, const SqlValue& v, bool held = false)
{
    const auto keep = held ? SQLITE_STATIC : SQLITE_TRANSIENT;
    switch (v.kind) {
    case SqlValue::Null: return sqlite3_bind_null(st, i);
    case SqlValue::Int: return sqlite3_bind_int64(st, i, v.i);
    case SqlValue::Real: return sqlite3_bind_double(st, i, v.d);
    case SqlValue::Text: return sqlite3_bind_text(st, i, v.bytes.constData(), int(v.bytes.size()), keep);
    case SqlValue::Blob: return sqlite3_bind_blob(st, i, v.bytes.constData(), int(v.bytes.size()), keep);
    }
    return SQLITE_MISUSE;
}

void bindText(sqlite3_stmt* st, int i, const QByteArray& b, bool held = false)
{
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), held ? SQLITE_STATIC : SQLITE_TRANSIENT);
}

QByteArray columnBytes(sqlite3_stmt* st, int i)
{
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
    return QByteArray(p, sqlite3_column_bytes(st, i));
}

// Whether column i of the row a statement stands on holds v, as sameValue
// tells of the value read back.
bool sameAsStored(sqlite3_stmt* st, int i, const SqlValue& v)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return v.kind == SqlValue::Int && v.i == sqlite3_column_int64(st, i);
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, i);
        return v.kind == SqlValue::Real && std::memcmp(&d, &v.d, sizeof d) == 0;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        if (v.kind != (sqlite3_column_type(st, i) == SQLITE_TEXT ? SqlValue::Text : SqlValue::Blob))
            return false;
        const void* p = sqlite3_column_blob(st, i);
        const int n = sqlite3_column_bytes(st, i);
        return n == v.bytes.size() && (n == 0 || std::memcmp(p, v.bytes.constData(), size_t(n)) == 0);
    }
    default: return v.kind == SqlValue::Null;
    }
}

// Runs a bound write statement once and leaves it ready for the next use.
int stepWrite(sqlite3_stmt* st)
{
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc;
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

void readRecord(sqlite3_stmt* st, Record& rec)
{
    const RecordType& t = rec.recordType();
    int col = 2;
    for (const FieldDesc& f : t.fields) {
        if (f.isArray) {
            unpackArray(f, static_cast<const char*>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col), rec);
        } else {
            switch (f.kind) {
            case FieldKind::String: *f.at<QString>(rec) = sqliteText(st, col); break;
            case FieldKind::Double: *f.at<double>(rec) = sqlite3_column_double(st, col); break;
            case FieldKind::Integer: *f.at<std::int16_t>(rec) = std::int16_t(sqlite3_column_int(st, col)); break;
            case FieldKind::Long: *f.at<std::int32_t>(rec) = std::int32_t(sqlite3_column_int(st, col)); break;
            }
        }
        ++col;
    }
}

void readHit(sqlite3_stmt* st, int index, int indexCol, Hit& hit)
{
    hit.k = columnBytes(st, 0);
    hit.pk = sqliteText(st, 1);
    if (index == 0) {  // the primary key: its value is the key itself
        hit.idx = hit.k;
        hit.iv = hit.pk;
    } else {
        hit.idx = columnBytes(st, indexCol);
        hit.iv = sqliteText(st, indexCol);
    }
}

void decodeRow(const Meta& m, sqlite3_stmt* st, int index, int indexCol, AheadRow& row)
{
    readHit(st, index, indexCol, row);
    row.cells.resize(m.fields.size());
    for (size_t f = 0; f < m.fields.size(); ++f) {
        const StoredField& sf = m.fields[f];
        const int col = 2 + int(f);
        Cell& c = row.cells[f];
        if (sf.isArray)
            c.blob = columnBytes(st, col);
        else if (sf.kind == FieldKind::String)
            c.s = sqliteText(st, col);
        else if (sf.kind == FieldKind::Double)
            c.d = sqlite3_column_double(st, col);
        else
            c.i = sqlite3_column_int64(st, col);
    }
}

class SqliteStore final : public Store {
public:
    SqliteStore(sqlite3* db, const Meta& meta) : db_(db), meta_(meta) {}
    ~SqliteStore() override
    {
        for (auto& [i, stmts] : reads_)
            for (sqlite3_stmt* st : stmts)
                sqlite3_finalize(st);
        for (sqlite3_stmt* st : writes_)
            sqlite3_finalize(st);
        for (auto& [columns, st] : updates_)
            sqlite3_finalize(st);
        for (auto& [sql, b] : bulks_)
            sqlite3_finalize(b.st);
        sqlite3_close_v2(db_);
    }

    int find(int index, const QByteArray& key, Hit& hit, Record& rec) override
    {
        sqlite3_stmt* st = readStmt(index, FindStmt);
        if (!st)
            return failed();
        bindText(st, 1, key);
        return stepOne(st, index, hit, rec);
    }

    int previous(int index, const Pos& pos, Hit& hit, Record& rec) override
    {
        sqlite3_stmt* st = readStmt(index, pos.kind == Pos::End ? PrevEnd : pos.kind == Pos::On ? PrevOn : PrevGap);
        if (!st)
            return failed();
        bindPosition(st, index, pos);
        return stepOne(st, index, hit, rec);
    }

    int next(int index, const Pos& pos, int limit, std::vector<AheadRow>& rows) override
    {
        sqlite3_stmt* st =
            readStmt(index, pos.kind == Pos::Start ? NextStart : pos.kind == Pos::On ? NextOn : NextGap);
        if (!st)
            return failed();
        bindPosition(st, index, pos);
        sqlite3_bind_int(st, 9, limit);
        const int ic = indexColumnPos(meta_, index);
        rows.resize(size_t(limit));
        int n = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            decodeRow(meta_, st, index, ic, rows[size_t(n++)]);
        sqlite3_reset(st);
        rows.resize(size_t(n));
        return rc == SQLITE_DONE ? int(VmxOk) : mapSqlite(db_, rc);
    }

    int bulk(int index, const QByteArray* from, const QByteArray* after, const std::vector<int>& fields,
             const std::vector<BulkFilter>& filter, const std::function<int(const BulkRow&)>& onRow) override
    {
        QStringList cols{QStringLiteral("_pk")};
        for (int f : fields)
            cols << sqliteQuoted(meta_.fields[size_t(f)].name);
        const QString order = index == 0 ? QStringLiteral("_k") : sqliteIndexColumn(index);
        QString where = !from   ? QStringLiteral("%1 IS NOT NULL").arg(order)
                        : after ? QStringLiteral("(%1,_k)>(?1,?2) AND %1 IS NOT NULL").arg(order)
                                : QStringLiteral("%1>=?1").arg(order);
        // Values only ever bound, after the start's ?1 and ?2.
        int param = 2;
        for (const BulkFilter& c : filter) {
            QStringList marks;
            for (size_t v = 0; v < c.values.size(); ++v)
                marks << QStringLiteral("?%1").arg(++param);
            const QString in = QStringLiteral("%1 IN (%2)").arg(sqliteQuoted(meta_.fields[size_t(c.field)].name), marks.join(u','));
            where += c.orField < 0 ? QStringLiteral(" AND ") + in
                                   : QStringLiteral(" AND (%1 OR %2 IN (%3))")
                                         .arg(in, sqliteQuoted(meta_.fields[size_t(c.orField)].name), marks.join(u','));
        }
        // A condition on a field with an index of its own that few entries
        // meet: those come through that index and are sorted, rather than
        // walking the ordered index past the many that do not.
        std::vector<QByteArray> rari;
        QString attraverso;
        if (int n = selectiveFilter(index, filter, rari); n > 0) {
            const QString x = sqliteIndexColumn(n);
            QStringList marks;
            for (size_t v = 0; v < rari.size(); ++v)
                marks << QStringLiteral("?%1").arg(++param);
            where += QStringLiteral(" AND %1 IN (%2) AND %1 IS NOT NULL").arg(x, marks.join(u','));
            attraverso = QStringLiteral(" INDEXED BY records_i%1").arg(n);
        }
        const QString sql = QStringLiteral("SELECT %1 FROM records%4 WHERE %2 ORDER BY %3,_k")
                                .arg(cols.join(u','), where, order, attraverso);
        const QByteArray u = sql.toUtf8();
        sqlite3_stmt* st = takeBulkStmt(u);
        if (!st)
            return failed();
        if (from)
            bindText(st, 1, *from);
        if (from && after)
            bindText(st, 2, *after);
        param = 2;
        for (const BulkFilter& c : filter)
            for (const SqlValue& v : c.values)
                bindValue(st, ++param, v);
        for (const QByteArray& v : rari)
            bindText(st, ++param, v);
        struct Current final : BulkRow {
            sqlite3_stmt* st;
            explicit Current(sqlite3_stmt* s) : st(s) {}
            QByteArrayView bytes(int c) const override
            {
                return QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                      sqlite3_column_bytes(st, c));
            }
            double number(int c) const override { return sqlite3_column_double(st, c); }
            // As stored: the text form would copy the bytes to end them with a NUL.
            QByteArrayView blob(int c, QByteArray&) const override
            {
                return QByteArrayView(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c));
            }
        } row(st);
        int rc = SQLITE_DONE;
        int status = serveRows(st, !inTransaction(), row, onRow, rc);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            status = mapSqlite(db_, rc);
        giveBulkStmt(u, st);
        return status;
    }

    // The bulk statement of `sql`: the kept one when no read is running it
    // (a read nested in another's rows gets one of its own), else a new one,
    // kept while there is room.
    sqlite3_stmt* takeBulkStmt(const QByteArray& sql)
    {
        auto it = bulks_.find(sql);
        if (it != bulks_.end() && !it->second.inUse) {
            it->second.inUse = true;
            return it->second.st;
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            return nullptr;
        if (it == bulks_.end() && bulks_.size() < kBulkStmtsKept)
            bulks_.emplace(sql, BulkStmt{st, true});
        return st;
    }

    // Back after the read: a kept statement reset, so it holds no read
    // transaction open; any other finalized.
    void giveBulkStmt(const QByteArray& sql, sqlite3_stmt* st)
    {
        auto it = bulks_.find(sql);
        if (it == bulks_.end() || it->second.st != st) {
            sqlite3_finalize(st);
            return;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        it->second.inUse = false;
    }

    // The number of an index other than `index` on a text field of a
    // condition whose values fewer than kRari entries hold, with those values
    // as the index holds them; 0 when there is none.
    int selectiveFilter(int index, const std::vector<BulkFilter>& filter, std::vector<QByteArray>& valori)
    {
        constexpr int kRari = 4096;
        for (const BulkFilter& c : filter) {
            const StoredField& f = meta_.fields[size_t(c.field)];
            // An empty value leaves the index: such a condition cannot go through it.
            const bool vuoto = std::any_of(c.values.begin(), c.values.end(),
                                           [](const SqlValue& v) { return v.bytes.isEmpty(); });
            if (f.indexWidth <= 0 || f.number == index || f.kind != FieldKind::String || vuoto || c.orField >= 0)
                continue;
            valori.clear();
            QStringList marks;
            for (const SqlValue& v : c.values) {
                valori.push_back(keyForm(QString::fromUtf8(v.bytes), f.indexWidth).toUtf8());
                marks << QStringLiteral("?%1").arg(valori.size());
            }
            const QString x = sqliteIndexColumn(f.number);
            const QByteArray sql = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM records WHERE %1 IN (%2) LIMIT %3)")
                                       .arg(x, marks.join(u','))
                                       .arg(kRari)
                                       .toUtf8();
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
                return 0;
            for (size_t v = 0; v < valori.size(); ++v)
                bindText(st, int(v) + 1, valori[v]);
            const bool pochi = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) < kRari;
            sqlite3_finalize(st);
            if (pochi)
                return f.number;
        }
        valori.clear();
        return 0;
    }

    int put(WriteKind kind, const Row& row) override
    {
        // A write of its own (no transaction open) commits at once: in the
        // mode asked for.
        if (int st = applySync(); st != VmxOk)
            return st;
        if (kind == WriteKind::Insert)
            return insert(row);
        // A rewrite sets only the columns that change: an index whose value
        // stays is left as it is, so posting to an account rewrites its row,
        // not the many indexes of the chart. The stored row is compared where
        // it is read, never copied.
        sqlite3_stmt* st = writeStmt(ImageSlot);
        if (!st)
            return failed();
        bindText(st, 1, row[0].bytes);
        const int rc = sqlite3_step(st);
        std::vector<int> changed;
        if (rc == SQLITE_ROW) {
            const int n = std::min(sqlite3_column_count(st), int(row.size()));
            for (int i = 1; i < n; ++i)
                if (!sameAsStored(st, i, row[size_t(i)]))
                    changed.push_back(i);
        }
        sqlite3_reset(st);
        if (rc == SQLITE_DONE)
            return kind == WriteKind::Update ? int(VmxNoKey) : insert(row);
        if (rc != SQLITE_ROW)
            return mapSqlite(db_, rc);
        if (changed.empty())
            return VmxOk;
        Row values;
        values.reserve(changed.size());
        for (int c : changed)
            values.push_back(row[size_t(c)]);
        return update(row[0].bytes, changed, values);
    }

    int update(const QByteArray& sortKey, const std::vector<int>& columns, const Row& values) override
    {
        if (int s = applySync(); s != VmxOk)
            return s;
        if (values.size() != columns.size())
            return VmxSystemError;
        sqlite3_stmt* st = updateStmt(columns);
        if (!st)
            return failed();
        // Held by the caller until stepWrite has reset the statement.
        bindText(st, 1, sortKey, true);
        for (size_t c = 0; c < columns.size(); ++c)
            bindValue(st, int(c) + 2, values[c], true);
        const int rc = stepWrite(st);
        int status = rc == SQLITE_DONE ? int(VmxOk) : mapSqlite(db_, rc);
        if (status == VmxOk && sqlite3_changes(db_) == 0)
            status = VmxNoKey;
        if (updates_.find(columns) == updates_.end())
            sqlite3_finalize(st);  // a one-off
        return status;
    }

    int remove(const QByteArray& sortKey) override
    {
        if (int s = applySync(); s != VmxOk)
            return s;
        sqlite3_stmt* st = writeStmt(DeleteSlot);
        if (!st)
            return failed();
        bindText(st, 1, sortKey);
        const int rc = stepWrite(st);
        if (rc != SQLITE_DONE)
            return mapSqlite(db_, rc);
        return sqlite3_changes(db_) == 0 ? int(VmxNoKey) : int(VmxOk);
    }

    int begin() override
    {
        if (int st = applySync(); st != VmxOk)
            return st;
        return runKept(BeginSlot);
    }
    int commit() override { return runKept(CommitSlot); }
    // Asked for at every unit's start and end, the mode changes only before
    // a transaction that commits under it: an archive written by one unit
    // after another stays deferred, and its next write of its own is synced.
    int deferSync(bool on) override
    {
        wantDeferred_ = on;
        return VmxOk;
    }
    int synchronousLevel() override
    {
        sqlite3_stmt* q = nullptr;
        int level = -1;
        if (sqlite3_prepare_v2(db_, "PRAGMA synchronous", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
            level = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
        return level;
    }
    // What synchronous=FULL does at each commit, done when the unit asks:
    // the write-ahead file made durable.
    int syncCommitted() override
    {
        sqlite3_file* wal = nullptr;
        if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal) != SQLITE_OK)
            return VmxIoError;
        if (wal && !wal->pMethods && !inTransaction()) {
            // A connection that has read nothing yet has not opened the
            // write-ahead file other connections wrote: one read opens it.
            std::int64_t seq = 0;
            if (int st = readUnitSeq(seq); st != VmxOk)
                return st;
        }
        if (!wal || !wal->pMethods)
            return VmxOk;  // nothing written since it was last emptied
        return wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL) == SQLITE_OK ? int(VmxOk) : int(VmxIoError);
    }
    void rollback() override
    {
        if (inTransaction())
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool inTransaction() const override { return !sqlite3_get_autocommit(db_); }

    int readImage(const QByteArray& sortKey, std::optional<Row>& row) override
    {
        sqlite3_stmt* st = writeStmt(ImageSlot);
        if (!st)
            return failed();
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
        return rc == SQLITE_ROW || rc == SQLITE_DONE ? VmxOk : mapSqlite(db_, rc);
    }

    int applyImage(const QByteArray& sortKey, const Image& image) override
    {
        const size_t width = size_t(columnCount(meta_));
        switch (image.kind) {
        case Image::Gone: {
            const int st = remove(sortKey);
            return st == VmxNoKey ? int(VmxOk) : st;
        }
        case Image::Whole:
            if (image.row.size() != width || image.row[0].bytes != sortKey)
                return VmxSystemError;
            return put(WriteKind::Replace, image.row);
        case Image::Columns:
            if (image.columns.empty() || image.columns.front() < 1 || size_t(image.columns.back()) >= width ||
                image.row.size() != image.columns.size())
                return VmxSystemError;
            // The unit found the row there: a replay that does not is no replay of it.
            return update(sortKey, image.columns, image.row);
        }
        return VmxSystemError;
    }

    // Both run in every unit that writes the archive: prepared once.
    int readUnitSeq(std::int64_t& seq) override
    {
        sqlite3_stmt* st = writeStmt(SeqReadSlot);
        if (!st)
            return failed();
        const int rc = sqlite3_step(st);
        seq = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_reset(st);
        return rc == SQLITE_ROW || rc == SQLITE_DONE ? VmxOk : mapSqlite(db_, rc);
    }

    int writeUnitSeq(std::int64_t seq) override
    {
        sqlite3_stmt* st = writeStmt(SeqWriteSlot);
        if (!st)
            return failed();
        sqlite3_bind_int64(st, 1, seq);
        return mapSqlite(db_, stepWrite(st));
    }

    int copyTo(const QByteArray& to) override
    {
        if (!sqlite3_get_autocommit(db_))
            return VmxInUse;  // a unit's transaction is open on it
        return backupInto(db_, to);
    }

    int checkpoint() override
    {
        int busy = 0;
        sqlite3_stmt* q = nullptr;
        int rc = sqlite3_prepare_v2(db_, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &q, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(q);
            if (rc == SQLITE_ROW)
                busy = sqlite3_column_int(q, 0);
            sqlite3_finalize(q);
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return mapSqlite(db_, rc);
        return busy ? VmxBusy : VmxOk;
    }

private:
    int failed() const { return mapSqlite(db_, sqlite3_errcode(db_)); }

    // The synchronous mode asked for, set before a transaction starts (a
    // pragma takes effect when prepared: run afresh each time).
    int applySync()
    {
        if (wantDeferred_ == deferred_ || inTransaction())
            return VmxOk;
        const int st = execSql(db_, wantDeferred_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
        if (st == VmxOk)
            deferred_ = wantDeferred_;
        return st;
    }

    int stepOne(sqlite3_stmt* st, int index, Hit& hit, Record& rec)
    {
        const int rc = sqlite3_step(st);
        int status = VmxOk;
        if (rc == SQLITE_ROW) {
            readHit(st, index, indexColumnPos(meta_, index), hit);
            readRecord(st, rec);
        } else {
            status = rc == SQLITE_DONE ? int(VmxNotFound) : mapSqlite(db_, rc);
        }
        sqlite3_reset(st);
        return status;
    }

    static int columnCount(const Meta& m)
    {
        int n = 2 + int(m.fields.size());
        for (const auto& [number, f] : m.indexField)
            n += number > 0;
        return n;
    }

    sqlite3_stmt* readStmt(int index, StmtKind kind)
    {
        auto& stmts = reads_[index];
        if (stmts[kind])
            return stmts[kind];
        const QString cols = columnList(meta_);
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
            const QString x = sqliteIndexColumn(index);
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
        stmts[kind] = prepare(db_, base + where);
        return stmts[kind];
    }

    // The write statements (and the after-image read), prepared on first
    // use: their text is built then only, not on every write.
    sqlite3_stmt* writeStmt(WriteSlot slot)
    {
        sqlite3_stmt*& st = writes_[slot];
        if (st)
            return st;
        const QString cols = columnList(meta_);
        const int n = columnCount(meta_);
        QStringList marks;
        for (int i = 0; i < n; ++i)
            marks << QStringLiteral("?");
        QString sql;
        switch (slot) {
        case InsertSlot: sql = QStringLiteral("INSERT INTO records(%1) VALUES(%2)").arg(cols, marks.join(u',')); break;
        case DeleteSlot: sql = QStringLiteral("DELETE FROM records WHERE _k=?1"); break;
        case ImageSlot: sql = QStringLiteral("SELECT %1 FROM records WHERE _k=?1").arg(cols); break;
        case SeqReadSlot: sql = QStringLiteral("SELECT value FROM lumera_meta WHERE name='unitseq'"); break;
        case SeqWriteSlot:
            sql = QStringLiteral("INSERT OR REPLACE INTO lumera_meta(name, value) VALUES('unitseq', ?1)");
            break;
        case BeginSlot: sql = QStringLiteral("BEGIN IMMEDIATE"); break;
        case CommitSlot: sql = QStringLiteral("COMMIT"); break;
        default: break;
        }
        st = prepare(db_, sql);
        return st;
    }

    // A statement each unit runs on every archive it writes, kept prepared.
    int runKept(WriteSlot slot)
    {
        sqlite3_stmt* st = writeStmt(slot);
        if (!st)
            return failed();
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE || rc == SQLITE_ROW ? int(VmxOk) : mapSqlite(db_, rc);
    }

    // The rewrite of the columns `changed` (positions in the row) of the row
    // under ?1, their values from ?2 on.
    sqlite3_stmt* updateStmt(const std::vector<int>& changed)
    {
        if (auto it = updates_.find(changed); it != updates_.end())
            return it->second;
        const QStringList names = columnList(meta_).split(u',');
        QStringList sets;
        for (size_t c = 0; c < changed.size(); ++c)
            sets << QStringLiteral("%1=?%2").arg(names[changed[c]]).arg(c + 2);
        const QString sql = QStringLiteral("UPDATE records SET %1 WHERE _k=?1").arg(sets.join(u','));
        if (updates_.size() >= kUpdateStmtsKept) {
            sqlite3_stmt* st = nullptr;
            const QByteArray u = sql.toUtf8();
            return sqlite3_prepare_v2(db_, u.constData(), int(u.size()), &st, nullptr) == SQLITE_OK ? st : nullptr;
        }
        sqlite3_stmt* st = prepare(db_, sql);
        if (st)
            updates_.emplace(changed, st);
        return st;
    }

    int insert(const Row& row)
    {
        sqlite3_stmt* st = writeStmt(InsertSlot);
        if (!st)
            return failed();
        for (size_t i = 0; i < row.size(); ++i)
            bindValue(st, int(i) + 1, row[i], true);
        const int rc = stepWrite(st);
        if (rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            return VmxDuplicate;
        return rc == SQLITE_DONE ? int(VmxOk) : mapSqlite(db_, rc);
    }

    sqlite3* db_;
    const Meta& meta_;
    bool deferred_ = false;
    bool wantDeferred_ = false;
    std::map<int, std::array<sqlite3_stmt*, StmtKinds>> reads_;
    std::array<sqlite3_stmt*, WriteSlots> writes_{};
    std::map<std::vector<int>, sqlite3_stmt*> updates_;
    struct BulkStmt {
        sqlite3_stmt* st = nullptr;
        bool inUse = false;
    };
    std::map<QByteArray, BulkStmt> bulks_;
};

}  // namespace

int openSqliteStore(const QString& path, Meta& meta, std::unique_ptr<Store>& out)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, archiveVfs());
    auto fail = [&](int status) {
        // A file that starts as a database does but cannot be read as one
        // was an archive: it is damaged, not someone else's file.
        if ((status == VmxNotArchive || status == VmxSystemError) && db && sqliteHeader(fileHead(db, 16)))
            status = VmxDamaged;
        sqlite3_close_v2(db);
        return status;
    };
    if (rc != SQLITE_OK)
        return fail(mapSqlite(db, rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &st, nullptr);
    if (rc != SQLITE_OK)
        return fail((rc & 0xff) == SQLITE_NOTADB ? VmxNotArchive : mapSqlite(db, rc));
    rc = sqlite3_step(st);
    const int appId = rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW)
        return fail((rc & 0xff) == SQLITE_NOTADB ? VmxNotArchive : mapSqlite(db, rc));
    if (appId != kApplicationId) {
        sqlite3_close_v2(db);
        return VmxNotArchive;  // a database, but not one of ours
    }
    if (int r = readSqliteMeta(db, meta); r != VmxOk)
        return fail(r);
    if (int r = execSql(db, "PRAGMA synchronous=FULL"); r != VmxOk)
        return fail(r);
    out = std::make_unique<SqliteStore>(db, meta);
    return VmxOk;
}


int backupInto(sqlite3* from, const QByteArray& to)
{
    sqlite3* dst = nullptr;
    int st = mapSqlite(nullptr, sqlite3_open_v2(to.constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
    if (st == VmxOk) {
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", from, "main");
        if (!b) {
            st = mapSqlite(dst, sqlite3_errcode(dst));
        } else {
            int rc;
            // A writer of another process holding the file for a moment is waited for.
            for (int tries = 0; (rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED; ++tries) {
                if (tries == 200)
                    break;
                ::usleep(50000);
            }
            sqlite3_backup_finish(b);
            st = rc == SQLITE_DONE ? int(VmxOk) : mapSqlite(dst, rc);
        }
        // The copy is a file of its own, in the rollback journal: the
        // archive's WAL mode is set again by the engine at its first open.
        if (st == VmxOk)
            st = mapSqlite(dst, sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr));
        if (st == VmxOk) {
            // Made durable through its own handle before it is published.
            sqlite3_file* f = nullptr;
            if (sqlite3_file_control(dst, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f ||
                !f->pMethods || f->pMethods->xSync(f, SQLITE_SYNC_FULL) != SQLITE_OK)
                st = VmxIoError;
        }
    }
    if (sqlite3_close(dst) != SQLITE_OK) {
        sqlite3_close_v2(dst);
        st = st == VmxOk ? int(VmxIoError) : st;
    }
    return st;
}

void unlinkSidecars(const QByteArray& file)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        ::unlink((file + suffix).constData());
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
        if (e == EACCES || e == EPERM || e == EROFS)
            return VmxReadOnly;  // its side files cannot be made in the folder
        return (e == EMFILE || e == ENFILE) ? VmxTooManyFiles : VmxSystemError;
    }
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return VmxBusy;
    case SQLITE_NOTADB: return VmxNotArchive;
    case SQLITE_CORRUPT: return VmxDamaged;
    case SQLITE_READONLY: return VmxReadOnly;
    default: return VmxSystemError;
    }
}

}  // namespace lumera::engine
