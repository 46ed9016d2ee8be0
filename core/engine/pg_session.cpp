// The server backend's session on libpq. One connection per data folder
// and process carries every archive of the folder: a unit is one server
// transaction on it, record, open and unit locks are session advisory locks
// (they die with the session, so a workstation that crashes or is cut off
// frees them), and every commit moves the change count of each archive it
// wrote, in its own transaction, and is told done only after a short wait,
// so that readers checking the count once that wait could have passed never
// serve a row read ahead and changed since.

#include "core/engine/pg_internal.h"

#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/ui.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <thread>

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

PGconn* connectTo(const QByteArray& conninfo, int timeoutSeconds)
{
    // Ours first: what the folder's connection string says wins. A cable
    // cut under a statement in flight ends it (tcp_user_timeout), a silent
    // peer is found out by the keepalives.
    const char* keys[] = {"connect_timeout", "tcp_user_timeout", "keepalives", "keepalives_idle",
                          "keepalives_interval", "keepalives_count", "client_encoding", "application_name",
                          "dbname", nullptr};
    const QByteArray timeout = QByteArray::number(std::max(2, timeoutSeconds));  // libpq's least
    const char* values[] = {timeout.constData(), "20000", "1", "10", "3", "3", "UTF8", "lumera", conninfo.constData(),
                            nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 1);
    if (c)
        PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    if (c && PQstatus(c) == CONNECTION_OK)
        PQsetnonblocking(c, 1);
    return c;
}

namespace {

// Waits for the session's socket (for reading, or also for writing) until
// the deadline; false when it passed or the socket failed.
bool awaitSocket(PGconn* c, bool write, const QDeadlineTimer& deadline)
{
    pollfd p{PQsocket(c), short(POLLIN | (write ? POLLOUT : 0)), 0};
    for (;;) {
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return false;
        const int r = ::poll(&p, 1, left < 0 ? 1000 : int(std::min<qint64>(left, 1000)));
        if (r > 0)
            return true;
        if (r < 0 && errno != EINTR)
            return false;
    }
}

}  // namespace

Result runBounded(PGconn* c, const std::function<int(PGconn*)>& send, const QDeadlineTimer& deadline, bool& timedOut,
                  bool& sent)
{
    timedOut = false;
    sent = false;
    if (!c || PQstatus(c) != CONNECTION_OK)
        return {};
    if (deadline.hasExpired()) {
        timedOut = true;  // the bound went before it could be asked
        return {};
    }
    if (!send(c))
        return {};
    for (;;) {
        const int f = PQflush(c);
        if (f == 0)
            break;
        if (f < 0)
            return {};
        if (!awaitSocket(c, true, deadline)) {
            timedOut = true;
            return {};
        }
        if (PQconsumeInput(c) == 0)
            return {};
    }
    sent = true;
    // The last result, as PQexec gives it (a failed statement ends the rest).
    Result last;
    for (;;) {
        while (PQisBusy(c)) {
            if (!awaitSocket(c, false, deadline)) {
                timedOut = true;
                return {};
            }
            if (PQconsumeInput(c) == 0)
                break;  // the connection failed: its result says so
        }
        PGresult* r = PQgetResult(c);
        if (!r)
            break;
        last = Result(r);
        if (PQstatus(c) != CONNECTION_OK)
            break;
    }
    return last;
}

Result runBounded(PGconn* c, const QByteArray& sql)
{
    bool timedOut = false, sent = false;
    return runBounded(c, [&](PGconn* x) { return PQsendQuery(x, sql.constData()); },
                      QDeadlineTimer(testhooks::serverWaitBound()), timedOut, sent);
}

bool controlCharacters(const QByteArray& conninfo)
{
    for (const char c : conninfo)
        if (uchar(c) < 0x20 || uchar(c) == 0x7F)
            return true;
    return false;
}

bool readableConninfo(const QByteArray& conninfo)
{
    // libpq reads up to a NUL: what stands after one would never be seen,
    // nor checked for a password.
    if (controlCharacters(conninfo))
        return false;
    // A bare word would be taken for a database name on this machine.
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.constData(), &error);
    PQfreemem(error);
    PQconninfoFree(options);
    return options && !conninfo.trimmed().isEmpty();
}

bool holdsPassword(const QByteArray& conninfo)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.constData(), &error);
    PQfreemem(error);  // its words may quote the string: never shown
    bool password = false;
    for (PQconninfoOption* o = options; o && o->keyword; ++o)
        password = password || (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val);
    PQconninfoFree(options);
    return password;
}

namespace {

bool control(char c) { return uchar(c) < 0x20 || uchar(c) == 0x7F; }

bool knownKeyword(const QByteArray& keyword)
{
    PQconninfoOption* defaults = PQconndefaults();
    bool known = false;
    for (PQconninfoOption* o = defaults; o && o->keyword && !known; ++o)
        known = keyword == o->keyword;
    PQconninfoFree(defaults);
    return known;
}

// A string libpq cannot read, shown as far as it can be read as keyword =
// value pairs of known keywords, blank-separated: a password's value (the
// keyword in any case) is "…", and from the first point that is no such
// pair (an unknown or misspelt keyword, a missing "=", an open quote, a
// control character) everything is "…".
QString maskedConninfo(const QByteArray& s)
{
    QStringList shown;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto cut = [&] {
        shown << QStringLiteral("…");
        return shown.join(u' ');
    };
    for (;;) {
        while (i < n && s[i] == ' ')
            ++i;
        if (i >= n)
            return shown.join(u' ');
        const qsizetype k = i;
        while (i < n && s[i] != '=' && s[i] != ' ' && !control(s[i]))
            ++i;
        const QByteArray keyword = s.mid(k, i - k);
        while (i < n && s[i] == ' ')
            ++i;
        if (keyword.isEmpty() || i >= n || s[i] != '=')
            return cut();
        ++i;
        while (i < n && s[i] == ' ')
            ++i;
        const qsizetype v = i;
        if (i < n && s[i] == '\'') {
            for (++i; i < n && s[i] != '\''; ++i)
                if (s[i] == '\\')
                    ++i;
            if (i >= n)
                return cut();  // the quote never closes
            ++i;
        } else {
            for (; i < n && s[i] != ' ' && !control(s[i]); ++i)
                if (s[i] == '\\')
                    ++i;
            i = std::min(i, n);
        }
        const QByteArray value = s.mid(v, i - v);
        const bool password = keyword.toLower() == "password";
        if (!password && (!knownKeyword(keyword) || controlCharacters(value)))
            return cut();
        shown << QString::fromUtf8(keyword) + u'=' + (password ? QStringLiteral("…") : QString::fromUtf8(value));
    }
}

// Whatever a value holds, "password =" followed by anything but "…" (a
// blank lost between two pairs, a quote that swallows the next ones) ends
// what is shown.
QString withoutPasswords(QString shown)
{
    static const QRegularExpression password(QStringLiteral("password\\s*=\\s*(?!…)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = password.match(shown);
    if (!m.hasMatch())
        return shown;
    shown.truncate(m.capturedStart());
    return shown.trimmed().isEmpty() ? QStringLiteral("…") : shown.trimmed() + QStringLiteral(" …");
}

}  // namespace

QString shownConninfo(const QByteArray& conninfo)
{
    if (!readableConninfo(conninfo))
        return withoutPasswords(maskedConninfo(conninfo));
    if (!holdsPassword(conninfo))
        return withoutPasswords(QString::fromUtf8(conninfo));
    // A password written there by hand is neither used nor shown.
    PQconninfoOption* options = PQconninfoParse(conninfo.constData(), nullptr);
    QStringList kept;
    for (PQconninfoOption* o = options; o && o->keyword; ++o) {
        if (!o->val || !*o->val || std::strcmp(o->keyword, "password") == 0)
            continue;
        QString v = QString::fromUtf8(o->val);
        v.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        kept << QString::fromUtf8(o->keyword) + QStringLiteral("='") + v + u'\'';
    }
    PQconninfoFree(options);
    return withoutPasswords(kept.join(u' '));
}

std::int64_t saltOf(const QString& schema) { return std::int64_t(fnv1a(schema.toUtf8())); }

PgFolder::PgFolder(const QString& folder, const QByteArray& conninfo, const QString& schema)
    : FolderLock(folder, NoLockFile{}), conninfo_(conninfo), schema_(ident(schema)), salt_(saltOf(schema))
{
    connect();
}

PgFolder::~PgFolder()
{
    if (conn_)
        PQfinish(conn_);
}

bool PgFolder::tryShared(std::int64_t offset)
{
    if (!lockQuery("pg_try_advisory_lock_shared", offset))
        return false;
    shared_.insert(offset);
    return true;
}

void PgFolder::release(std::int64_t offset)
{
    const bool shared = shared_.erase(offset) > 0;
    lockQuery(shared ? "pg_advisory_unlock_shared" : "pg_advisory_unlock", offset);
}

bool PgFolder::tryUnit()
{
    if (!tryExclusive(unitOffset()))
        return false;
    unitHeld_ = true;
    return true;
}

void PgFolder::releaseUnit()
{
    release(unitOffset());
    unitHeld_ = false;
    ++counter_;
}

std::uint64_t PgFolder::generation() const
{
    // Other processes' writes are told by the archives' change counts.
    if (unitHeld_ || txnOpen_ || !conn_)
        return 2 * counter_ + 1;  // a writer at work here: nothing read ahead is kept
    return 2 * counter_;
}

int PgFolder::prepared(const QByteArray& sql, int nParams, QByteArray& name)
{
    if (int st = usable(); st != VmxOk)
        return st;
    auto it = prepared_.find(sql);
    if (it != prepared_.end()) {
        name = it->second;
        return VmxOk;
    }
    name = "q" + QByteArray::number(qulonglong(prepared_.size() + 1));
    Result r;
    if (int st = run([&](PGconn* c) { return PQsendPrepare(c, name.constData(), sql.constData(), nParams, nullptr); },
                     r);
        st != VmxOk)
        return st;
    prepared_.emplace(sql, name);
    return VmxOk;
}

int PgFolder::execPrepared(const QByteArray& sql, Params& p, Result& out)
{
    QByteArray name;
    if (int st = prepared(sql, p.size(), name); st != VmxOk)
        return st;
    p.finish();
    return run(
        [&](PGconn* c) {
            return PQsendQueryPrepared(c, name.constData(), p.size(), p.values.data(), p.lengths.data(),
                                       p.formats.data(), 0);
        },
        out);
}

int PgFolder::exec(const QByteArray& sql)
{
    sentLast_ = false;
    if (int st = usable(); st != VmxOk)
        return st;
    Result r;
    return run([&](PGconn* c) { return PQsendQuery(c, sql.constData()); }, r);
}

int PgFolder::begin()
{
    if (txnOpen_)
        return VmxOk;
    const int st = exec("BEGIN");
    txnOpen_ = st == VmxOk;
    return st;
}

int PgFolder::commit()
{
    std::set<QByteArray> changed;
    changed.swap(changed_);
    if (!txnOpen_)
        return std::exchange(txnLost_, false) ? int(VmxServerDown) : int(VmxOk);
    txnOpen_ = false;
    if (conn_ && PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        exec("ROLLBACK");
        return VmxSystemError;
    }
    // The change counts of the archives written land with the rows, in the
    // same round trip as the commit (in name order: no two commits wait on
    // each other's counts).
    QByteArray sql;
    if (!changed.empty() && conn_) {
        QList<QByteArray> rows;
        for (const QByteArray& name : changed) {
            char* literal = PQescapeLiteral(conn_, name.constData(), size_t(name.size()));
            if (!literal)
                break;
            rows << "(" + QByteArray(literal) + ",1)";
            PQfreemem(literal);
        }
        sql = "INSERT INTO " + schema_ + ".lumera_changes AS c(archive, n) VALUES " + rows.join(',') +
              " ON CONFLICT (archive) DO UPDATE SET n = c.n + 1;";
    }
    const int st = exec(sql + "COMMIT");
    if (st != VmxOk && sentLast_ && (!conn_ || PQstatus(conn_) != CONNECTION_OK)) {
        // The commit went out and its answer never came back: it may have
        // landed, or not. Never told as saved, nor as surely lost.
        unitCommitInDoubt();
    }
    if (st != VmxOk && conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE)
        exec("ROLLBACK");
    ++counter_;
    if (st == VmxOk && !changed.empty()) {
        // Scans elsewhere that read ahead before this commit landed ask
        // again before their next entry once this wait is over.
        const QDeadlineTimer wait{std::chrono::nanoseconds(kWriterWaitNs)};
        while (!wait.hasExpired())
            std::this_thread::sleep_for(std::chrono::nanoseconds(wait.remainingTimeNSecs()));
    }
    return st;
}

void PgFolder::rollback()
{
    txnLost_ = false;
    changed_.clear();
    if (!txnOpen_)
        return;
    txnOpen_ = false;
    if (conn_ && PQstatus(conn_) == CONNECTION_OK)
        exec("ROLLBACK");
}

bool PgFolder::lockQuery(const char* fn, std::int64_t offset)
{
    if (usable() != VmxOk)
        return false;
    const QByteArray sql = QByteArray("SELECT ") + fn + "(" + QByteArray::number(qlonglong(offset ^ salt_)) + ")";
    Result r;
    if (run([&](PGconn* c) { return PQsendQuery(c, sql.constData()); }, r) != VmxOk)
        return false;
    return PQresultStatus(r.r) == PGRES_TUPLES_OK && r.rows() == 1 && r.bytes(0, 0) == "t";
}

int PgFolder::run(const std::function<int(PGconn*)>& send, Result& out)
{
    bool timedOut = false;
    out = runBounded(conn_, send, waitDeadline(), timedOut, sentLast_);
    if (timedOut) {
        // No answer within the bound: the session is given up as lost.
        PQfinish(conn_);
        conn_ = nullptr;
        silent_ = true;
    } else if (out.r) {
        answered();
    }
    return failure(out);
}

QDeadlineTimer PgFolder::waitDeadline()
{
    const QDeadlineTimer statement(testhooks::serverWaitBound());
    const std::uint64_t unit = unitSerial();
    if (unit == 0)
        return statement;
    if (unit != waitUnit_) {
        waitUnit_ = unit;
        unitDeadline_ = QDeadlineTimer(testhooks::unitServerBound());
    }
    return unitDeadline_.deadline() < statement.deadline() ? unitDeadline_ : statement;
}

void PgFolder::answered()
{
    silent_ = false;
    if (waitUnit_ != 0 && waitUnit_ == unitSerial())
        unitDeadline_ = QDeadlineTimer(testhooks::unitServerBound());
}

int PgFolder::failure(const Result& r)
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

void PgFolder::lost()
{
    // The session's locks and transaction went with it. A transaction lost
    // so stays lost until its owner commits (told so) or rolls back: no
    // statement meanwhile runs on a new session as if it were still open,
    // and the unit it belonged to is doomed whatever its caller did with
    // the failure.
    ready_ = false;
    txnLost_ = txnLost_ || txnOpen_;
    txnOpen_ = false;
    changed_.clear();
    lostInUnit_ = unitSerial();
    failUnit(VmxServerDown);
    status_ = VmxServerDown;
    shared_.clear();
}

int PgFolder::usable()
{
    if (ready_)
        return VmxOk;
    // A unit that lost the session is over on the server: its later calls
    // fail at once, never waiting on another connection.
    if (unitHeld_ || txnLost_ || (lostInUnit_ != 0 && lostInUnit_ == unitSerial()))
        return VmxServerDown;
    connect();
    return ready_ ? int(VmxOk) : status_;
}

void PgFolder::connect()
{
    if (conn_)
        PQfinish(conn_);
    prepared_.clear();
    conn_ = nullptr;
    ready_ = false;
    status_ = VmxServerDown;
    // The password lives in each workstation's ~/.pgpass or PGPASSWORD,
    // never in a file of the data folder: a string holding one is not used.
    if (!readableConninfo(conninfo_)) {
        error_ = QStringLiteral("Il file server della cartella %1 non contiene una stringa di connessione valida")
                     .arg(this->folder());
        return;
    }
    if (holdsPassword(conninfo_)) {
        error_ = QStringLiteral("Il file server della cartella %1 contiene una password, che non viene usata: la "
                                "password del server va scritta nel file ~/.pgpass o nella variabile PGPASSWORD di "
                                "ogni postazione")
                     .arg(this->folder());
        static std::set<QString> told;
        if (told.insert(this->folder()).second) {
            ui().beep();
            ui().message(error_, QStringLiteral("Errore"), Icon::Critical);
        }
        return;
    }
    // Inside a unit the connection waits no longer than the unit may.
    const QDeadlineTimer deadline = waitDeadline();
    if (unitSerial() != 0 && deadline.remainingTime() < 2000) {
        error_ = QStringLiteral("nessuna risposta");
        lostInUnit_ = unitSerial();
        return;
    }
    conn_ = connectTo(conninfo_, int(std::min<qint64>(5, deadline.remainingTime() / 1000)));
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        error_ = conn_ ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : QString();
        lostInUnit_ = unitSerial();
        silent_ = true;
        return;
    }
    answered();
    ready_ = true;  // for the set-up statements below
    // Every wait on the server ends before the program's own bound.
    const QByteArray setup = "SET statement_timeout = '20s'; SET lock_timeout = '15s';"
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
                             "CREATE TABLE IF NOT EXISTS " +
                             schema_ +
                             ".lumera_changes(archive text COLLATE \"C\" PRIMARY KEY, n bigint NOT NULL);"
                             "COMMIT";
    Result r;
    if (run([&](PGconn* c) { return PQsendQuery(c, setup.constData()); }, r) != VmxOk) {
        const int st = r.r ? statusForServerState(PQresultErrorField(r.r, PG_DIAG_SQLSTATE)) : int(VmxServerDown);
        error_ = conn_ ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : QString();
        ready_ = false;
        status_ = st;
        return;
    }
    error_.clear();
    status_ = VmxOk;
    connected_ = true;
    // Open holds of this process come back with the new session.
    for (const auto& [base, n] : openCounts_)
        if (n > 0 && lockQuery("pg_try_advisory_lock_shared", openOffset(base)))
            shared_.insert(openOffset(base));
}

std::unique_ptr<FolderLock> makeServerFolder(const QString& folder, const QByteArray& conninfo, const QString& schema)
{
    return std::make_unique<PgFolder>(folder, conninfo, schema);
}

int serverBegin(FolderLock& folder) { return pg(folder).begin(); }
int serverCommit(FolderLock& folder) { return pg(folder).commit(); }
void serverRollback(FolderLock& folder) { pg(folder).rollback(); }

int serverReadHold(const QString& folder, void*& session)
{
    QByteArray conninfo;
    QString schema;
    if (!readServerFile(folder, conninfo, schema))
        return VmxNoFile;
    // A session of its own: its shared hold on the unit lock conflicts with
    // every writer, this process's own included.
    if (!readableConninfo(conninfo) || holdsPassword(conninfo))
        return VmxServerDown;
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
            Result r = runBounded(c, sql);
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

namespace lumera::testhooks {
namespace {
int unitBound = 30000;
}  // namespace
void setUnitServerBound(int ms) { unitBound = ms > 0 ? ms : 30000; }
int unitServerBound() { return unitBound; }
}  // namespace lumera::testhooks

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
