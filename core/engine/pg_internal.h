#pragma once
// What the server backend's files share: statements' parameters and
// results, and the folder's session (PgFolder) with its advisory locks and
// its one transaction. Not for use outside core/engine.

#include "core/engine/pg_store.h"

#include <QDeadlineTimer>
#include <charconv>
#include <functional>
#include <cmath>
#include <libpq-fe.h>
#include <set>

namespace lumera::engine {

constexpr int kServerFormat = 1;

// How long a commit that changed rows waits before it is told done: a scan
// of another workstation serves what it read ahead without asking the
// server for a little less than that since it last asked (see Store).
constexpr std::int64_t kWriterWaitNs = 500000;

inline QByteArray ident(const QString& name)
{
    QByteArray q = name.toUtf8();
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

inline QByteArray tableOf(const QString& base) { return base.endsWith(QStringLiteral(".isd")) ? base.chopped(4).toUtf8() : base.toUtf8(); }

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
PGconn* connectTo(const QByteArray& conninfo, int timeoutSeconds = 5);

// One statement sent by send (PQsend...) and its answer awaited no longer
// than the bound every wait on the server keeps: the last result, or none
// (timedOut: no answer in time, the session is then of no further use;
// sent: the statement went out whole, so the server may have run it).
Result runBounded(PGconn* c, const std::function<int(PGconn*)>& send, const QDeadlineTimer& deadline, bool& timedOut,
                  bool& sent);
Result runBounded(PGconn* c, const QByteArray& sql);

// A connection string libpq reads (no bare word, not blank); one naming a
// password (never used: see server.h).
bool readableConninfo(const QByteArray& conninfo);
bool holdsPassword(const QByteArray& conninfo);
// A NUL, a line end or another control character in a connection string.
bool controlCharacters(const QByteArray& conninfo);
// The connection string as it may be shown: never a password, whatever the
// string holds (see vmxServerOf).
QString shownConninfo(const QByteArray& conninfo);

std::int64_t saltOf(const QString& schema);

class PgFolder final : public FolderLock {
public:
    PgFolder(const QString& folder, const QByteArray& conninfo, const QString& schema);
    ~PgFolder() override;

    // Once connected the folder stays: a lost connection is made again by
    // the next call outside a unit.
    bool ok() const override { return connected_; }
    int status() const override { return status_; }
    bool onServer() const override { return true; }
    const QByteArray& schema() const { return schema_; }
    const QByteArray& conninfo() const { return conninfo_; }
    int backendPid() const { return conn_ ? PQbackendPID(conn_) : 0; }
    // The server's (or the network's) own words on why it cannot be used.
    const QString& error() const { return error_; }

    bool tryExclusive(std::int64_t offset) override { return lockQuery("pg_try_advisory_lock", offset); }
    bool tryShared(std::int64_t offset) override;
    void release(std::int64_t offset) override;
    bool tryUnit() override;
    void releaseUnit() override;
    std::uint64_t generation() const override;

    // Statements of the folder, prepared once per connection under a name
    // of their own and shared by every archive using the same text.
    int prepared(const QByteArray& sql, int nParams, QByteArray& name);
    int execPrepared(const QByteArray& sql, Params& p, Result& out);
    // A statement with no parameters (several may be given at once).
    int exec(const QByteArray& sql);

    // The unit's transaction: opened by the first write, one for every
    // archive of the folder.
    bool inTxn() const { return txnOpen_; }
    // An archive (table name) written in the open transaction: its change
    // count moves with the commit, in the same transaction.
    void changing(const QByteArray& archive) { changed_.insert(archive); }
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
    int begin();
    int commit();
    void rollback();
    // The last wait on the server went unanswered (a statement past its
    // bound, a connection that did not come): until the server answers
    // again, what can go without it (a note in a log) does not wait.
    bool silent() const { return silent_; }

private:
    bool lockQuery(const char* fn, std::int64_t offset);
    // One statement on the session within the bound: VmxOk or as failure().
    int run(const std::function<int(PGconn*)>& send, Result& out);
    // VmxOk, or the status of a failed statement; a lost connection is
    // noted so that the next call outside a unit connects again.
    int failure(const Result& r);
    void lost();
    // Connects again after a loss, when nothing of the old session is
    // still counted on, and never within the unit that lost it.
    int usable();
    void connect();
    // Until when the next wait on the server may last: the statement's own
    // bound, and inside a unit no later than its silence bound (see
    // testhooks::unitServerBound), which every answer of the server starts
    // again: a unit never waits longer than that for a server that does not
    // answer, however many statements, connections and lock tries it makes.
    QDeadlineTimer waitDeadline();
    void answered();

    QByteArray conninfo_;
    QByteArray schema_;
    std::int64_t salt_;
    PGconn* conn_ = nullptr;
    bool ready_ = false;
    bool connected_ = false;
    int status_ = VmxServerDown;
    bool unitHeld_ = false;
    bool txnOpen_ = false;
    bool txnLost_ = false;  // the session went with a transaction open
    bool sentLast_ = false;  // the last statement went out whole
    std::set<QByteArray> changed_;
    QString error_;
    mutable std::uint64_t counter_ = 0;
    std::set<std::int64_t> shared_;
    std::map<QByteArray, QByteArray> prepared_;
    std::uint64_t waitUnit_ = 0;    // the unit unitDeadline_ belongs to
    QDeadlineTimer unitDeadline_;
    std::uint64_t lostInUnit_ = 0;  // the unit during which the session went
    bool silent_ = false;
};

inline PgFolder& pg(FolderLock& f) { return static_cast<PgFolder&>(f); }

// The rows of one archive of a server folder.
std::unique_ptr<Store> makeServerStore(PgFolder& folder, const Meta& meta, const QString& base);

inline QByteArray indexColumn(int number) { return "_i" + QByteArray::number(number); }

}  // namespace lumera::engine
