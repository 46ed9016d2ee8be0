// The server backend on libpq. One connection per data folder and process
// carries every archive of the folder: a unit is one server transaction on
// it, record, open and unit locks are session advisory locks (they die with
// the session, so a workstation that crashes or is cut off frees them), and
// writers notify the folder's channel at commit so that readers drop what
// they read ahead.

#include "core/engine/pg_store.h"

#include "core/engine/encoding.h"
#include "core/engine/server.h"
#include "core/engine/testhooks.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstring>
#include <libpq-fe.h>
#include <set>

namespace lumera::engine {

int statusForServerState(const char* state)
{
    if (!state || std::strlen(state) != 5)
        return VmxServerDown;  // no answer from the server at all
    const QByteArray s(state);
    if (s.startsWith("08") || s.startsWith("28") || s == "57P01" || s == "57P02" || s == "57P03")
        return VmxServerDown;
    if (s == "53100")
        return VmxDiskFull;
    if (s == "53200")
        return VmxOutOfMemory;
    if (s == "53300")
        return VmxTooManyFiles;
    if (s == "57014" || s == "55P03" || s == "40001" || s == "40P01")
        return VmxBusy;  // statement timeout, lock timeout, conflicts
    if (s == "42P07")
        return VmxExists;
    if (s == "42P01")
        return VmxNoFile;
    if (s.startsWith("58"))
        return VmxIoError;
    return VmxSystemError;
}

namespace {

constexpr int kServerFormat = 1;

QByteArray ident(const QString& name)
{
    QByteArray q = name.toUtf8();
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

QByteArray tableOf(const QString& base) { return base.endsWith(QStringLiteral(".isd")) ? base.chopped(4).toUtf8() : base.toUtf8(); }

// Parameters of one statement: text, or binary for bytea.
struct Params {
    std::vector<QByteArray> bufs;
    std::vector<int> isNull, formats;
    std::vector<const char*> values;
    std::vector<int> lengths;

    void text(QByteArray b, int format = 0)
    {
        bufs.push_back(std::move(b));
        isNull.push_back(0);
        formats.push_back(format);
    }
    void null()
    {
        bufs.emplace_back();
        isNull.push_back(1);
        formats.push_back(0);
    }
    void value(const SqlValue& v)
    {
        switch (v.kind) {
        case SqlValue::Null: null(); break;
        case SqlValue::Int: text(QByteArray::number(qlonglong(v.i))); break;
        case SqlValue::Real: {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, v.d);
            text(QByteArray(buf, int(r.ptr - buf)));
            break;
        }
        case SqlValue::Text: text(v.bytes); break;
        case SqlValue::Blob: text(v.bytes, 1); break;
        }
    }
    int size() const { return int(bufs.size()); }
    void finish()
    {
        values.resize(bufs.size());
        lengths.resize(bufs.size());
        for (size_t i = 0; i < bufs.size(); ++i) {
            values[i] = isNull[i] ? nullptr : bufs[i].constData();
            lengths[i] = int(bufs[i].size());
        }
    }
};

struct Result {
    PGresult* r = nullptr;
    Result() = default;
    explicit Result(PGresult* p) : r(p) {}
    Result(Result&& o) noexcept : r(std::exchange(o.r, nullptr)) {}
    Result& operator=(Result&& o) noexcept
    {
        if (this != &o) {
            PQclear(r);
            r = std::exchange(o.r, nullptr);
        }
        return *this;
    }
    ~Result() { PQclear(r); }
    int rows() const { return PQntuples(r); }
    bool null(int row, int col) const { return PQgetisnull(r, row, col); }
    QByteArray bytes(int row, int col) const { return QByteArray(PQgetvalue(r, row, col), PQgetlength(r, row, col)); }
    QString text(int row, int col) const
    {
        return QString::fromUtf8(PQgetvalue(r, row, col), PQgetlength(r, row, col));
    }
    std::int64_t integer(int row, int col) const
    {
        const char* p = PQgetvalue(r, row, col);
        std::int64_t v = 0;
        std::from_chars(p, p + PQgetlength(r, row, col), v);
        return v;
    }
    double real(int row, int col) const
    {
        const char* p = PQgetvalue(r, row, col);
        const int n = PQgetlength(r, row, col);
        double v = 0;
        if (std::from_chars(p, p + n, v).ec != std::errc()) {
            if (n > 0 && (p[0] == 'I' || (p[0] == '-' && n > 1 && p[1] == 'I')))
                v = p[0] == '-' ? -HUGE_VAL : HUGE_VAL;
        }
        return v;
    }
    QByteArray blob(int row, int col) const
    {
        // bytea in text form: "\x" and two hex digits a byte.
        const char* p = PQgetvalue(r, row, col);
        const int n = PQgetlength(r, row, col);
        if (n < 2 || p[0] != '\\' || p[1] != 'x')
            return {};
        return QByteArray::fromHex(QByteArray::fromRawData(p + 2, n - 2));
    }
};

// A session of a folder's server: nothing hangs (connect timeout,
// keepalives), the server's notices stay out of the program's output.
PGconn* connectTo(const QByteArray& conninfo)
{
    // Ours first: what the folder's connection string says wins.
    const char* keys[] = {"connect_timeout", "keepalives", "keepalives_idle", "keepalives_interval",
                          "keepalives_count", "client_encoding", "application_name", "dbname", nullptr};
    const char* values[] = {"5", "1", "10", "3", "3", "UTF8", "lumera", conninfo.constData(), nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 1);
    if (c)
        PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    return c;
}

std::int64_t saltOf(const QString& schema) { return std::int64_t(fnv1a(schema.toUtf8())); }

class PgFolder final : public FolderLock {
public:
    PgFolder(const QString& folder, const QByteArray& conninfo, const QString& schema)
        : FolderLock(folder, NoLockFile{}), conninfo_(conninfo), schema_(ident(schema)),
          channel_("lumera_" + QByteArray::number(fnv1a(schema.toUtf8()) & 0xffffffffffffull, 16)),
          salt_(saltOf(schema))
    {
        connect();
    }
    ~PgFolder() override
    {
        if (conn_)
            PQfinish(conn_);
    }

    // Once connected the folder stays: a lost connection is made again by
    // the next call outside a unit.
    bool ok() const override { return connected_; }
    int status() const override { return status_; }
    bool onServer() const override { return true; }
    const QByteArray& schema() const { return schema_; }
    const QByteArray& conninfo() const { return conninfo_; }
    int backendPid() const { return conn_ ? PQbackendPID(conn_) : 0; }

    bool tryExclusive(std::int64_t offset) override { return lockQuery("pg_try_advisory_lock", offset); }
    bool tryShared(std::int64_t offset) override
    {
        if (!lockQuery("pg_try_advisory_lock_shared", offset))
            return false;
        shared_.insert(offset);
        return true;
    }
    void release(std::int64_t offset) override
    {
        const bool shared = shared_.erase(offset) > 0;
        lockQuery(shared ? "pg_advisory_unlock_shared" : "pg_advisory_unlock", offset);
    }
    bool tryUnit() override
    {
        if (!tryExclusive(unitOffset()))
            return false;
        unitHeld_ = true;
        return true;
    }
    void releaseUnit() override
    {
        release(unitOffset());
        unitHeld_ = false;
        ++counter_;
    }
    std::uint64_t generation() const override
    {
        if (unitHeld_ || txnOpen_ || !conn_)
            return 2 * counter_ + 1;  // a writer at work here: nothing read ahead is kept
        if (PQconsumeInput(conn_) == 0)
            return 2 * counter_ + 1;
        while (PGnotify* n = PQnotifies(conn_)) {
            PQfreemem(n);
            ++counter_;
        }
        return 2 * counter_;
    }

    // Statements of the folder, prepared once per connection under a name
    // of their own and shared by every archive using the same text.
    int prepared(const QByteArray& sql, int nParams, QByteArray& name)
    {
        if (int st = usable(); st != VmxOk)
            return st;
        auto it = prepared_.find(sql);
        if (it != prepared_.end()) {
            name = it->second;
            return VmxOk;
        }
        name = "q" + QByteArray::number(qulonglong(prepared_.size() + 1));
        Result r(PQprepare(conn_, name.constData(), sql.constData(), nParams, nullptr));
        if (int st = failure(r); st != VmxOk)
            return st;
        prepared_.emplace(sql, name);
        return VmxOk;
    }

    int execPrepared(const QByteArray& sql, Params& p, Result& out)
    {
        QByteArray name;
        if (int st = prepared(sql, p.size(), name); st != VmxOk)
            return st;
        p.finish();
        out = Result(PQexecPrepared(conn_, name.constData(), p.size(), p.values.data(), p.lengths.data(),
                                    p.formats.data(), 0));
        return failure(out);
    }

    // A statement with no parameters (several may be given at once).
    int exec(const QByteArray& sql)
    {
        if (int st = usable(); st != VmxOk)
            return st;
        Result r(PQexec(conn_, sql.constData()));
        return failure(r);
    }

    // The unit's transaction: opened by the first write, one for every
    // archive of the folder.
    bool inTxn() const { return txnOpen_; }
    // Runs fn in the unit's transaction, or outside a unit in one of its own
    // that lands when fn ends with VmxOk or `alsoLands`.
    template <class Fn>
    int transaction(Fn&& fn, int alsoLands = VmxOk)
    {
        const bool own = !txnOpen_;
        if (own)
            if (int st = begin(); st != VmxOk)
                return st;
        int st = fn();
        if (own) {
            if (st == VmxOk || st == alsoLands) {
                if (const int c = commit(); c != VmxOk)
                    st = c;
            } else {
                rollback();
            }
        }
        return st;
    }
    int begin()
    {
        if (txnOpen_)
            return VmxOk;
        const int st = exec("BEGIN");
        txnOpen_ = st == VmxOk;
        return st;
    }
    int commit()
    {
        if (!txnOpen_)
            return VmxOk;
        txnOpen_ = false;
        if (conn_ && PQtransactionStatus(conn_) == PQTRANS_INERROR) {
            exec("ROLLBACK");
            return VmxSystemError;
        }
        // Readers of other sessions drop what they read ahead once it lands.
        const int st = exec("NOTIFY " + channel_ + "; COMMIT");
        if (st != VmxOk && conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE)
            exec("ROLLBACK");
        ++counter_;
        return st;
    }
    void rollback()
    {
        if (!txnOpen_)
            return;
        txnOpen_ = false;
        if (conn_ && PQstatus(conn_) == CONNECTION_OK)
            exec("ROLLBACK");
    }

private:
    bool lockQuery(const char* fn, std::int64_t offset)
    {
        if (usable() != VmxOk)
            return false;
        const QByteArray sql = QByteArray("SELECT ") + fn + "(" + QByteArray::number(qlonglong(offset ^ salt_)) + ")";
        Result r(PQexec(conn_, sql.constData()));
        if (failure(r) != VmxOk)
            return false;
        return PQresultStatus(r.r) == PGRES_TUPLES_OK && r.rows() == 1 && r.bytes(0, 0) == "t";
    }

    // VmxOk, or the status of a failed statement; a lost connection is
    // noted so that the next call outside a unit connects again.
    int failure(const Result& r)
    {
        const ExecStatusType s = r.r ? PQresultStatus(r.r) : PGRES_FATAL_ERROR;
        if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY)
            return VmxOk;
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            lost();
            return VmxServerDown;
        }
        return statusForServerState(r.r ? PQresultErrorField(r.r, PG_DIAG_SQLSTATE) : nullptr);
    }

    void lost()
    {
        // The session's locks and transaction went with it.
        ready_ = false;
        txnOpen_ = false;
        status_ = VmxServerDown;
        shared_.clear();
    }

    // Connects again after a loss, when nothing of the old session is
    // still counted on.
    int usable()
    {
        if (ready_)
            return VmxOk;
        if (unitHeld_)
            return VmxServerDown;
        connect();
        return ready_ ? int(VmxOk) : status_;
    }

    void connect()
    {
        if (conn_)
            PQfinish(conn_);
        prepared_.clear();
        ready_ = false;
        status_ = VmxServerDown;
        conn_ = connectTo(conninfo_);
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK)
            return;
        ready_ = true;  // for the set-up statements below
        const QByteArray setup = "SET statement_timeout = '60s'; SET lock_timeout = '30s';"
                                 "SET client_min_messages = warning;"
                                 "BEGIN; SELECT pg_advisory_xact_lock(" +
                                 QByteArray::number(qlonglong(salt_ ^ 0x5345545550LL)) +
                                 ");"
                                 "CREATE SCHEMA IF NOT EXISTS " +
                                 schema_ +
                                 ";"
                                 "CREATE TABLE IF NOT EXISTS " +
                                 schema_ +
                                 ".lumera_archives(name text COLLATE \"C\" PRIMARY KEY, version int NOT NULL,"
                                 " schema text NOT NULL, type text NOT NULL, keylength int NOT NULL, flags int NOT NULL,"
                                 " numerickeys int NOT NULL);"
                                 "CREATE TABLE IF NOT EXISTS " +
                                 schema_ +
                                 ".lumera_fields(archive text COLLATE \"C\" NOT NULL, pos int NOT NULL, name text NOT NULL,"
                                 " kind int NOT NULL, count int NOT NULL, isarray int NOT NULL, number int NOT NULL,"
                                 " indexwidth int NOT NULL, PRIMARY KEY(archive, pos));"
                                 "CREATE TABLE IF NOT EXISTS " +
                                 schema_ +
                                 ".lumera_log(id bigserial PRIMARY KEY, file text NOT NULL, entry text NOT NULL);"
                                 "COMMIT; LISTEN " +
                                 channel_;
        Result r(PQexec(conn_, setup.constData()));
        if (failure(r) != VmxOk) {
            const int st = statusForServerState(r.r ? PQresultErrorField(r.r, PG_DIAG_SQLSTATE) : nullptr);
            ready_ = false;
            status_ = st;
            return;
        }
        status_ = VmxOk;
        connected_ = true;
        // Open holds of this process come back with the new session.
        for (const auto& [base, n] : openCounts_)
            if (n > 0 && lockQuery("pg_try_advisory_lock_shared", openOffset(base)))
                shared_.insert(openOffset(base));
    }

    QByteArray conninfo_;
    QByteArray schema_;
    QByteArray channel_;
    std::int64_t salt_;
    PGconn* conn_ = nullptr;
    bool ready_ = false;
    bool connected_ = false;
    int status_ = VmxServerDown;
    bool unitHeld_ = false;
    bool txnOpen_ = false;
    mutable std::uint64_t counter_ = 0;
    std::set<std::int64_t> shared_;
    std::map<QByteArray, QByteArray> prepared_;
};

PgFolder& pg(FolderLock& f) { return static_cast<PgFolder&>(f); }

QByteArray indexColumn(int number) { return "_i" + QByteArray::number(number); }

QByteArray columnList(const Meta& m)
{
    QList<QByteArray> cols{"_k", "_pk"};
    for (const StoredField& f : m.fields)
        cols << ident(f.name);
    for (const auto& [number, field] : m.indexField)
        if (number > 0)
            cols << indexColumn(number);
    return cols.join(',');
}

class PgStore final : public Store {
public:
    PgStore(PgFolder& folder, const Meta& meta, const QString& base)
        : f_(folder), meta_(meta), table_(folder.schema() + "." + ident(QString::fromUtf8(tableOf(base)))),
          cols_(columnList(meta))
    {
    }

    int find(int index, const QByteArray& key, Hit& hit, Record& rec) override
    {
        Params p;
        p.text(key);
        return one(readSql(index, FindStmt), p, index, hit, rec);
    }

    int previous(int index, const Pos& pos, Hit& hit, Record& rec) override
    {
        Params p;
        bindPosition(p, index, pos);
        return one(readSql(index, pos.kind == Pos::End ? PrevEnd : pos.kind == Pos::On ? PrevOn : PrevGap), p, index,
                   hit, rec);
    }

    int next(int index, const Pos& pos, int limit, std::vector<AheadRow>& rows) override
    {
        Params p;
        bindPosition(p, index, pos);
        p.text(QByteArray::number(limit));
        Result r;
        const int st =
            f_.execPrepared(readSql(index, pos.kind == Pos::Start ? NextStart : pos.kind == Pos::On ? NextOn : NextGap),
                            p, r);
        if (st != VmxOk) {
            rows.clear();
            return st;
        }
        const int n = r.rows();
        rows.resize(size_t(n));
        const int ic = indexColumnPos(meta_, index);
        for (int i = 0; i < n; ++i) {
            AheadRow& row = rows[size_t(i)];
            readHit(r, i, index, ic, row);
            row.cells.resize(meta_.fields.size());
            for (size_t c = 0; c < meta_.fields.size(); ++c) {
                const StoredField& sf = meta_.fields[c];
                const int col = 2 + int(c);
                Cell& cell = row.cells[c];
                if (sf.isArray)
                    cell.blob = r.blob(i, col);
                else if (sf.kind == FieldKind::String)
                    cell.s = r.text(i, col);
                else if (sf.kind == FieldKind::Double)
                    cell.d = r.real(i, col);
                else
                    cell.i = r.integer(i, col);
            }
        }
        return VmxOk;
    }

    int bulk(int index, const QByteArray* from, const std::vector<int>& fields, const std::vector<BulkFilter>& filter,
             const std::function<int(const BulkRow&)>& onRow) override
    {
        const QByteArray x = index == 0 ? QByteArray("_k") : indexColumn(index);
        QList<QByteArray> cols{"_pk"};
        for (int fi : fields)
            cols << ident(meta_.fields[size_t(fi)].name);
        const int keyCol = int(cols.size());
        cols << "_k" << x;  // where a batch ends: the next starts after it
        // The conditions' values only ever bound, after the batch's own.
        auto tail = [&](int param) {
            QByteArray t;
            for (const BulkFilter& c : filter) {
                QList<QByteArray> marks;
                for (size_t v = 0; v < c.values.size(); ++v)
                    marks << "$" + QByteArray::number(++param);
                t += " AND " + ident(meta_.fields[size_t(c.field)].name) + " IN (" + marks.join(',') + ")";
            }
            return t + " ORDER BY " + x + ",_k LIMIT 2000";
        };
        const QByteArray head = "SELECT " + cols.join(',') + " FROM " + table_ + " WHERE ";
        const QByteArray first = head + x + (from ? ">=$1" + tail(1) : " IS NOT NULL" + tail(0));
        const QByteArray after = head + "(" + x + ",_k)>($1,$2)" + tail(2);
        struct Current final : BulkRow {
            const Result* r = nullptr;
            int row = 0;
            QByteArrayView bytes(int c) const override
            {
                return QByteArrayView(PQgetvalue(r->r, row, c), PQgetlength(r->r, row, c));
            }
            double number(int c) const override { return r->real(row, c); }
        } current;
        // One state of the archive for every batch: a snapshot of its own
        // outside a unit, the unit's own transaction inside it.
        const bool own = !f_.inTxn();
        if (own)
            if (int st = f_.exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"); st != VmxOk)
                return st;
        int status = VmxNotFound;
        QByteArray lastK, lastX;
        for (bool firstBatch = true; status == VmxNotFound; firstBatch = false) {
            Params p;
            if (firstBatch) {
                if (from)
                    p.text(*from);
            } else {
                p.text(lastX);
                p.text(lastK);
            }
            for (const BulkFilter& c : filter)
                for (const SqlValue& v : c.values)
                    p.value(v);
            Result r;
            if (int st = f_.execPrepared(firstBatch ? first : after, p, r); st != VmxOk) {
                status = st;
                break;
            }
            current.r = &r;
            for (int i = 0; status == VmxNotFound && i < r.rows(); ++i) {
                current.row = i;
                status = onRow(current);
            }
            if (r.rows() < 2000)
                break;
            lastK = r.bytes(r.rows() - 1, keyCol);
            lastX = r.bytes(r.rows() - 1, keyCol + 1);
        }
        if (own)
            f_.exec("COMMIT");
        return status;
    }

    int put(WriteKind kind, const Row& row) override
    {
        Params p;
        for (const SqlValue& v : row)
            p.value(v);
        return write(writeSql(kind), p, kind == WriteKind::Insert ? VmxDuplicate : kind == WriteKind::Update ? VmxNoKey : VmxOk);
    }

    int remove(const QByteArray& sortKey) override
    {
        Params p;
        p.text(sortKey);
        return write("DELETE FROM " + table_ + " WHERE _k=$1", p, VmxNoKey);
    }

    int begin() override { return f_.begin(); }
    int commit() override { return f_.commit(); }
    void rollback() override { f_.rollback(); }
    bool inTransaction() const override { return f_.inTxn(); }

    // The unit is the server's transaction: no commit log.
    int readImage(const QByteArray&, std::optional<Row>&) override { return VmxSystemError; }
    int applyImage(const QByteArray&, const std::optional<Row>&) override { return VmxSystemError; }
    int readUnitSeq(std::int64_t& seq) override
    {
        seq = 0;
        return VmxOk;
    }
    int writeUnitSeq(std::int64_t) override { return VmxOk; }
    int checkpoint() override { return VmxOk; }

private:
    enum Kind { FindStmt, NextStart, NextOn, NextGap, PrevEnd, PrevOn, PrevGap };

    // A write outside a unit is a transaction of its own, which notifies.
    int write(const QByteArray& sql, Params& p, int noRowStatus)
    {
        return f_.transaction(
            [&] {
                Result r;
                int st = f_.execPrepared(sql, p, r);
                if (st == VmxOk && noRowStatus != VmxOk && std::strcmp(PQcmdTuples(r.r), "0") == 0)
                    st = noRowStatus;
                return st;
            },
            noRowStatus);
    }

    static void bindPosition(Params& p, int index, const Pos& pos)
    {
        if (pos.kind == Pos::On) {
            if (index == 0) {
                p.text(pos.k);
            } else {
                p.text(pos.idx);
                p.text(pos.k);
            }
        } else if (pos.kind == Pos::Gap) {
            p.text(pos.idx);
        }
    }

    void readHit(const Result& r, int row, int index, int indexCol, Hit& hit) const
    {
        hit.k = r.bytes(row, 0);
        hit.pk = r.text(row, 1);
        if (index == 0) {
            hit.idx = hit.k;
            hit.iv = hit.pk;
        } else {
            hit.idx = r.bytes(row, indexCol);
            hit.iv = r.text(row, indexCol);
        }
    }

    int one(const QByteArray& sql, Params& p, int index, Hit& hit, Record& rec)
    {
        Result r;
        if (int st = f_.execPrepared(sql, p, r); st != VmxOk)
            return st;
        if (r.rows() == 0)
            return VmxNotFound;
        readHit(r, 0, index, indexColumnPos(meta_, index), hit);
        const RecordType& t = rec.recordType();
        int col = 2;
        for (const FieldDesc& fd : t.fields) {
            if (fd.isArray) {
                const QByteArray b = r.blob(0, col);
                unpackArray(fd, b.constData(), int(b.size()), rec);
            } else {
                switch (fd.kind) {
                case FieldKind::String: *fd.at<QString>(rec) = r.text(0, col); break;
                case FieldKind::Double: *fd.at<double>(rec) = r.real(0, col); break;
                case FieldKind::Integer: *fd.at<std::int16_t>(rec) = std::int16_t(r.integer(0, col)); break;
                case FieldKind::Long: *fd.at<std::int32_t>(rec) = std::int32_t(r.integer(0, col)); break;
                }
            }
            ++col;
        }
        return VmxOk;
    }

    // Keyset reads: the same statements as on a file, with the key columns
    // compared byte-wise ("C") so that the order is the same.
    QByteArray readSql(int index, Kind kind)
    {
        auto& slot = reads_[index * 8 + kind];
        if (!slot.isEmpty())
            return slot;
        const QByteArray base = "SELECT " + cols_ + " FROM " + table_ + " ";
        QByteArray where;
        if (index == 0) {
            const QByteArray asc = " ORDER BY _k LIMIT $";
            const QByteArray desc = " ORDER BY _k DESC LIMIT 1";
            switch (kind) {
            case FindStmt: where = "WHERE _k=$1 LIMIT 1"; break;
            case NextStart: where = asc + "1"; break;
            case NextOn: where = "WHERE _k>$1" + asc + "2"; break;
            case NextGap: where = "WHERE _k>=$1" + asc + "2"; break;
            case PrevEnd: where = desc; break;
            case PrevOn:
            case PrevGap: where = "WHERE _k<$1" + desc; break;
            }
        } else {
            const QByteArray x = indexColumn(index);
            const QByteArray asc = " ORDER BY " + x + ",_k LIMIT $";
            const QByteArray desc = " ORDER BY " + x + " DESC,_k DESC LIMIT 1";
            const QByteArray notNull = " AND " + x + " IS NOT NULL";
            switch (kind) {
            case FindStmt: where = "WHERE " + x + "=$1 ORDER BY " + x + ",_k LIMIT 1"; break;
            case NextStart: where = "WHERE " + x + " IS NOT NULL" + asc + "1"; break;
            case NextOn: where = "WHERE (" + x + ",_k)>($1,$2)" + notNull + asc + "3"; break;
            case NextGap: where = "WHERE " + x + ">=$1" + asc + "2"; break;
            case PrevEnd: where = "WHERE " + x + " IS NOT NULL" + desc; break;
            case PrevOn: where = "WHERE (" + x + ",_k)<($1,$2)" + notNull + desc; break;
            case PrevGap: where = "WHERE " + x + "<$1" + desc; break;
            }
        }
        slot = base + where;
        return slot;
    }

    QByteArray writeSql(WriteKind kind)
    {
        QByteArray& slot = writes_[int(kind)];
        if (!slot.isEmpty())
            return slot;
        const QList<QByteArray> names = cols_.split(',');
        QList<QByteArray> marks, sets, excluded;
        for (int i = 0; i < names.size(); ++i) {
            marks << "$" + QByteArray::number(i + 1);
            if (i > 0) {
                sets << names[i] + "=$" + QByteArray::number(i + 1);
                excluded << names[i] + "=EXCLUDED." + names[i];
            }
        }
        const QByteArray insert = "INSERT INTO " + table_ + "(" + cols_ + ") VALUES(" + marks.join(',') + ")";
        switch (kind) {
        case WriteKind::Insert: slot = insert + " ON CONFLICT (_k) DO NOTHING"; break;
        case WriteKind::Replace: slot = insert + " ON CONFLICT (_k) DO UPDATE SET " + excluded.join(','); break;
        case WriteKind::Update: slot = "UPDATE " + table_ + " SET " + sets.join(',') + " WHERE _k=$1"; break;
        }
        return slot;
    }

    PgFolder& f_;
    const Meta& meta_;
    QByteArray table_;
    QByteArray cols_;
    std::map<int, QByteArray> reads_;
    QByteArray writes_[3];
};

}  // namespace

bool readServerFile(const QString& folder, QByteArray& conninfo, QString& schema)
{
    QFile f(folder + QStringLiteral("server"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = f.readAll().split('\n');
    conninfo = lines.value(0).trimmed();
    schema = QString::fromUtf8(lines.value(1).trimmed());
    if (schema.isEmpty()) {
        // Named after the folder: lower case letters, digits and "_".
        QString name = folder.endsWith(u'/') ? folder.chopped(1) : folder;
        name = name.mid(name.lastIndexOf(u'/') + 1).toLower();
        for (QChar& c : name)
            if (!(c.isDigit() || (c >= u'a' && c <= u'z')))
                c = u'_';
        schema = QStringLiteral("lumera_") + name;
    }
    return true;
}

std::unique_ptr<FolderLock> makeServerFolder(const QString& folder, const QByteArray& conninfo, const QString& schema)
{
    return std::make_unique<PgFolder>(folder, conninfo, schema);
}

int serverOpen(FolderLock& folder, const QString& base, Meta& m, std::unique_ptr<Store>& out)
{
    PgFolder& f = pg(folder);
    Params p;
    p.text(tableOf(base));
    Result r;
    int st = f.execPrepared("SELECT version, schema, type, keylength, flags, numerickeys FROM " + f.schema() +
                                ".lumera_archives WHERE name=$1",
                            p, r);
    if (st != VmxOk)
        return st;
    if (r.rows() == 0)
        return VmxNoFile;
    if (r.integer(0, 0) != kServerFormat)
        return VmxNotArchive;
    m.schema = r.text(0, 1);
    m.typeName = r.text(0, 2);
    m.keyLength = int(r.integer(0, 3));
    m.flags = int(r.integer(0, 4));
    m.numericKeyOrder = r.integer(0, 5) != 0;
    Result fr;
    st = f.execPrepared("SELECT name, kind, count, isarray, number, indexwidth FROM " + f.schema() +
                            ".lumera_fields WHERE archive=$1 ORDER BY pos",
                        p, fr);
    if (st != VmxOk)
        return st;
    m.indexField[0] = -1;
    for (int i = 0; i < fr.rows(); ++i) {
        StoredField sf;
        sf.name = fr.text(i, 0);
        sf.kind = FieldKind(fr.integer(i, 1));
        sf.count = int(fr.integer(i, 2));
        sf.isArray = fr.integer(i, 3) != 0;
        sf.number = int(fr.integer(i, 4));
        sf.indexWidth = int(fr.integer(i, 5));
        if (sf.indexWidth > 0)
            m.indexField[sf.number] = int(m.fields.size());
        m.fields.push_back(sf);
    }
    if (m.fields.empty())
        return VmxNotArchive;
    out = std::make_unique<PgStore>(f, m, base);
    return VmxOk;
}

int serverCreate(FolderLock& folder, const QString& base, const QString& schemaText, const RecordType& type,
                 int keyLength, int flags, const std::vector<StoredField>& fields)
{
    PgFolder& f = pg(folder);
    const QByteArray name = tableOf(base);
    const QByteArray table = f.schema() + "." + ident(QString::fromUtf8(name));
    QList<QByteArray> cols{"_k text COLLATE \"C\" NOT NULL PRIMARY KEY", "_pk text NOT NULL"};
    for (const StoredField& sf : fields) {
        const char* t = sf.isArray                        ? "bytea"
                        : sf.kind == FieldKind::String ? "text"
                        : sf.kind == FieldKind::Double ? "double precision"
                                                       : "bigint";
        cols << ident(sf.name) + " " + t;
    }
    QByteArray indexes;
    for (const StoredField& sf : fields) {
        if (sf.indexWidth <= 0)
            continue;
        const QByteArray x = indexColumn(sf.number);
        cols << x + " text COLLATE \"C\"";
        indexes += "CREATE INDEX ON " + table + "(" + x + ",_k) WHERE " + x + " IS NOT NULL;";
    }
    return f.transaction([&] {
        int st = f.exec("CREATE TABLE " + table + "(" + cols.join(',') + ");" + indexes);
        if (st == VmxOk) {
            Params p;
            p.text(name);
            p.text(QByteArray::number(kServerFormat));
            p.text(schemaText.toUtf8());
            p.text(type.name.toUtf8());
            p.text(QByteArray::number(keyLength));
            p.text(QByteArray::number(flags));
            p.text(type.numericKeyOrder ? "1" : "0");
            Result r;
            st = f.execPrepared("INSERT INTO " + f.schema() +
                                    ".lumera_archives(name, version, schema, type, keylength, flags, numerickeys)"
                                    " VALUES($1, $2, $3, $4, $5, $6, $7)",
                                p, r);
        }
        for (size_t i = 0; st == VmxOk && i < fields.size(); ++i) {
            const StoredField& sf = fields[i];
            Params p;
            p.text(name);
            p.text(QByteArray::number(int(i)));
            p.text(sf.name.toUtf8());
            p.text(QByteArray::number(int(sf.kind)));
            p.text(QByteArray::number(sf.count));
            p.text(sf.isArray ? "1" : "0");
            p.text(QByteArray::number(sf.number));
            p.text(QByteArray::number(sf.indexWidth));
            Result r;
            st = f.execPrepared("INSERT INTO " + f.schema() +
                                    ".lumera_fields(archive, pos, name, kind, count, isarray, number, indexwidth)"
                                    " VALUES($1, $2, $3, $4, $5, $6, $7, $8)",
                                p, r);
        }
        // Two creators at once: the second meets the first's table.
        return st == VmxSystemError ? int(VmxExists) : st;
    });
}

int serverDrop(FolderLock& folder, const QString& base)
{
    PgFolder& f = pg(folder);
    bool exists = false;
    if (int st = serverExists(folder, base, exists); st != VmxOk)
        return st;
    if (!exists)
        return VmxNoFile;
    const QByteArray name = tableOf(base);
    return f.transaction([&] {
        int st = f.exec("DROP TABLE " + f.schema() + "." + ident(QString::fromUtf8(name)));
        for (const char* meta : {".lumera_archives WHERE name=$1", ".lumera_fields WHERE archive=$1"}) {
            if (st != VmxOk)
                break;
            Params p;
            p.text(name);
            Result r;
            st = f.execPrepared("DELETE FROM " + f.schema() + meta, p, r);
        }
        return st;
    });
}

int serverExists(FolderLock& folder, const QString& base, bool& exists)
{
    PgFolder& f = pg(folder);
    Params p;
    p.text(tableOf(base));
    Result r;
    const int st = f.execPrepared("SELECT 1 FROM " + f.schema() + ".lumera_archives WHERE name=$1", p, r);
    exists = st == VmxOk && r.rows() > 0;
    return st;
}

int serverList(FolderLock& folder, std::vector<QString>& bases)
{
    PgFolder& f = pg(folder);
    Params p;
    Result r;
    const int st = f.execPrepared("SELECT name FROM " + f.schema() + ".lumera_archives ORDER BY name", p, r);
    for (int i = 0; st == VmxOk && i < r.rows(); ++i)
        bases.push_back(r.text(i, 0) + QStringLiteral(".isd"));
    return st;
}

int serverBegin(FolderLock& folder) { return pg(folder).begin(); }
int serverCommit(FolderLock& folder) { return pg(folder).commit(); }
void serverRollback(FolderLock& folder) { pg(folder).rollback(); }

int serverAppendLog(FolderLock& folder, const QString& base, const QByteArray& entry)
{
    PgFolder& f = pg(folder);
    if (f.inTxn())
        return VmxBusy;  // an entry never rides on a unit that may roll back
    Params p;
    p.text(base.toUtf8());
    p.text(entry);
    Result r;
    return f.execPrepared("INSERT INTO " + f.schema() + ".lumera_log(file, entry) VALUES($1, $2)", p, r);
}

int serverReadLog(FolderLock& folder, const QString& base, QByteArray& entries)
{
    PgFolder& f = pg(folder);
    Params p;
    p.text(base.toUtf8());
    Result r;
    const int st = f.execPrepared("SELECT entry FROM " + f.schema() + ".lumera_log WHERE file=$1 ORDER BY id", p, r);
    for (int i = 0; st == VmxOk && i < r.rows(); ++i)
        entries += r.bytes(i, 0);
    return st;
}

int serverReadHold(const QString& folder, void*& session)
{
    QByteArray conninfo;
    QString schema;
    if (!readServerFile(folder, conninfo, schema))
        return VmxNoFile;
    // A session of its own: its shared hold on the unit lock conflicts with
    // every writer, this process's own included.
    PGconn* c = connectTo(conninfo);
    if (!c || PQstatus(c) != CONNECTION_OK) {
        PQfinish(c);
        return VmxServerDown;
    }
    const QByteArray sql = "SELECT pg_try_advisory_lock_shared(" +
                           QByteArray::number(qlonglong(FolderLock::unitOffset() ^ saltOf(schema))) + ")";
    QElapsedTimer t;
    t.start();
    constexpr int kTimedOut = -1;
    const int st = waitLoop(
        [&] {
            Result r(PQexec(c, sql.constData()));
            if (PQresultStatus(r.r) != PGRES_TUPLES_OK)
                return int(VmxServerDown);
            if (r.bytes(0, 0) == "t")
                return int(VmxOk);
            return t.elapsed() > 120000 ? kTimedOut : int(VmxBusy);
        },
        QStringLiteral("Archivi in aggiornamento da un'altra postazione: attendere"));
    if (st != VmxOk) {
        PQfinish(c);
        return st == kTimedOut ? int(VmxBusy) : st;
    }
    session = c;
    return VmxOk;
}

void serverReadRelease(void* session) { PQfinish(static_cast<PGconn*>(session)); }

}  // namespace lumera::engine

int lumera::testhooks::cutServerSession(const QString& folder)
{
    using namespace lumera::engine;
    if (!folderOnServer(folder))
        return VmxNoFile;
    FolderLock& fl = folderLock(folder);
    auto& f = static_cast<PgFolder&>(fl);
    if (!f.ok() || f.backendPid() == 0)
        return VmxServerDown;
    PGconn* c = connectTo(f.conninfo());
    const QByteArray sql = "SELECT pg_terminate_backend(" + QByteArray::number(f.backendPid()) + ", 5000)";
    Result r(PQexec(c, sql.constData()));
    const bool done = PQresultStatus(r.r) == PGRES_TUPLES_OK && r.bytes(0, 0) == "t";
    PQfinish(c);
    return done ? int(VmxOk) : int(VmxServerDown);
}

namespace lumera {

QString vmxServerOf(const QString& folder)
{
    QByteArray conninfo;
    QString schema;
    return engine::readServerFile(folder, conninfo, schema) ? QString::fromUtf8(conninfo) : QString();
}

int vmxSetServer(const QString& folder, const QString& conninfo)
{
    const QString path = folder + QStringLiteral("server");
    const QByteArray text = conninfo.trimmed().toUtf8();
    if (text.isEmpty())
        return QFile::exists(path) && !QFile::remove(path) ? int(VmxIoError) : int(VmxOk);
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(text.constData(), &error);
    PQfreemem(error);  // its words may quote the string: never shown
    if (!options)
        return VmxBadValue;
    bool password = false;
    for (PQconninfoOption* o = options; o->keyword; ++o)
        password = password || (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val);
    PQconninfoFree(options);
    if (password || text.contains('\n'))
        return VmxBadValue;
    // The schema line a server file may carry stays: the archives are there.
    QByteArray rest;
    if (QFile old(path); old.open(QIODevice::ReadOnly)) {
        const QByteArray all = old.readAll();
        const qsizetype nl = all.indexOf('\n');
        rest = nl < 0 ? QByteArray() : all.mid(nl + 1);
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text + "\n" + rest) < 0 || !f.flush())
        return VmxIoError;
    return VmxOk;
}

int vmxProbeServer(const QString& conninfo, QString& answer)
{
    PGconn* c = engine::connectTo(conninfo.trimmed().toUtf8());
    int st = VmxOk;
    if (!c || PQstatus(c) != CONNECTION_OK) {
        answer = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QString();
        st = VmxServerDown;
    } else {
        engine::Result r(PQexec(c, "SELECT version()"));
        if (PQresultStatus(r.r) == PGRES_TUPLES_OK && r.rows() == 1) {
            answer = r.text(0, 0);
        } else {
            answer = QString::fromUtf8(PQerrorMessage(c)).trimmed();
            st = VmxServerDown;
        }
    }
    PQfinish(c);
    return st;
}

}  // namespace lumera
