// Units of work. A unit holds its data folder's unit lock (units run one at a
// time across processes, and every write outside a unit takes the same lock
// for its one statement), keeps one write transaction open per archive it
// writes, and at commit appends the after-images of every record it changed
// to the folder's commit log and makes that durable: that is the commit
// point, and the unit's one sync. Then each archive commits without a sync of
// its own. The log keeps every unit until a checkpoint (every so many units
// or so much time, at the last close, before the files are read or copied
// or replaced) has made their archives durable; then it is emptied. A
// process that dies after the commit point, or a power cut that takes the
// archives' unsynced tails, leaves units in the log that an archive lacks:
// whoever takes the unit lock (or opens or reads the folder) next replays
// them into it (each archive keeps the number of the last unit it received,
// so a replay never applies twice).

#include "core/engine/unit.h"

#include "core/engine/replace_internal.h"
#include "core/engine/store.h"
#include "core/engine/testhooks.h"
#include "core/ui.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace lumera {

namespace testhooks {
namespace {
Hook& hookSlot()
{
    static Hook h;
    return h;
}
}  // namespace
void setHook(Hook hook) { hookSlot() = std::move(hook); }
int fault(Point point, int n)
{
    const Hook& h = hookSlot();
    return h ? h(point, n) : 0;
}
namespace {
int waitBound = 60000;
}  // namespace
void setSilentWaitBound(int ms) { waitBound = ms > 0 ? ms : 60000; }
int silentWaitBound() { return waitBound; }
namespace {
int serverBound = 25000;
}  // namespace
void setServerWaitBound(int ms) { serverBound = ms > 0 ? ms : 25000; }
int serverWaitBound() { return serverBound; }
}  // namespace testhooks

namespace engine {
namespace {

using testhooks::Point;

// Messages raised while a unit is open wait for its end, in order. The lock
// wait is the one dialog shown meanwhile.
class QueueUi final : public Ui {
public:
    Ui* real = nullptr;

    void beep() override { events_.push_back({true, {}, {}, Icon::None}); }
    void message(const QString& text, const QString& title, Icon icon) override
    {
        events_.push_back({false, text, title, icon});
    }
    Answer question(const QString& text, const QString& title, Buttons b, Answer d, Icon icon) override
    {
        flush();  // keeps the order; callers ask their questions with no unit open
        return real->question(text, title, b, d, icon);
    }
    void setBusy(bool busy) override { real->setBusy(busy); }
    std::unique_ptr<WaitNotice> beginWait(const QString& text) override { return real->beginWait(text); }
    bool waitsCanBeCancelled() const override { return real->waitsCanBeCancelled(); }
    void ridisegna() override { real->ridisegna(); }

    void flush()
    {
        auto events = std::move(events_);
        events_.clear();
        for (const Event& e : events) {
            if (e.beep)
                real->beep();
            else
                real->message(e.text, e.title, e.icon);
        }
    }

private:
    struct Event {
        bool beep;
        QString text, title;
        Icon icon;
    };
    std::vector<Event> events_;
};

struct UnitState {
    int depth = 0;
    bool failed = false;
    int failStatus = 0;
    bool inDoubt = false;  // the commit's answer never came back
    bool syncInDoubt = false;  // committed, but the disk refused to make it durable
    int writes = 0;
    std::uint64_t serial = 1;  // this unit's; the next is another
    std::vector<FolderLock*> unitLocks;
    std::vector<Archive*> touched;
    std::vector<std::pair<FolderLock*, std::int64_t>> recordLocks;  // taken or freed inside
    std::vector<std::function<void()>> afterCommit;
    QueueUi queue;
};

UnitState& us()
{
    static UnitState s;
    return s;
}

const QString kUnitWait = QStringLiteral("Archivi in aggiornamento da un'altra postazione. Attendere oppure annullare.");

// ---- commit log ----

void putU32(QByteArray& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
void putU64(QByteArray& b, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
void putBytes(QByteArray& b, const QByteArray& x)
{
    putU32(b, std::uint32_t(x.size()));
    b.append(x);
}

struct Reader {
    const QByteArray& b;
    qsizetype pos = 0;
    bool ok = true;
    std::uint64_t u(int bytes)
    {
        if (pos + bytes > b.size()) {
            ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= std::uint64_t(std::uint8_t(b[pos + i])) << (8 * i);
        pos += bytes;
        return v;
    }
    QByteArray bytes()
    {
        const auto n = qsizetype(u(4));
        if (!ok || pos + n > b.size()) {
            ok = false;
            return {};
        }
        QByteArray x = b.mid(pos, n);
        pos += n;
        return x;
    }
};

struct LogArchive {
    QString base;  // file name in the log's folder
    std::vector<std::pair<QByteArray, Image>> images;
};

// 2: archives named by file name within the log's folder; 3: images of
// chosen columns; 4: entries one after another until a checkpoint (2 and 3
// were one entry written in place). A log of any is replayed.
constexpr std::uint32_t kLogVersion = 4;

void putValue(QByteArray& b, const SqlValue& v)
{
    b.append(char(v.kind));
    switch (v.kind) {
    case SqlValue::Null: break;
    case SqlValue::Int: putU64(b, std::uint64_t(v.i)); break;
    case SqlValue::Real: {
        std::uint64_t bits;
        std::memcpy(&bits, &v.d, 8);
        putU64(b, bits);
        break;
    }
    case SqlValue::Text:
    case SqlValue::Blob: putBytes(b, v.bytes); break;
    }
}

SqlValue readValue(Reader& r)
{
    SqlValue v;
    v.kind = SqlValue::Kind(r.u(1));
    switch (v.kind) {
    case SqlValue::Null: break;
    case SqlValue::Int: v.i = std::int64_t(r.u(8)); break;
    case SqlValue::Real: {
        const std::uint64_t bits = r.u(8);
        std::memcpy(&v.d, &bits, 8);
        break;
    }
    case SqlValue::Text:
    case SqlValue::Blob: v.bytes = r.bytes(); break;
    default: r.ok = false;
    }
    return v;
}

// The images are the rows as the unit wrote them: nothing is read back.
int encodeLog(std::int64_t seq, const std::vector<Archive*>& archives, QByteArray& b)
{
    b = QByteArray("LUMU");
    putU32(b, kLogVersion);
    putU64(b, 0);  // total length, set below
    putU64(b, std::uint64_t(seq));
    putU32(b, std::uint32_t(archives.size()));
    for (Archive* a : archives) {
        putBytes(b, a->base.toUtf8());
        putU32(b, std::uint32_t(a->changed.size()));
        for (const auto& [key, image] : a->changed) {
            b.append(char(image.kind));
            putBytes(b, key);
            switch (image.kind) {
            case Image::Gone: break;
            case Image::Whole:
                putU32(b, std::uint32_t(image.row.size()));
                for (const SqlValue& v : image.row)
                    putValue(b, v);
                break;
            case Image::Columns:
                putU32(b, std::uint32_t(image.columns.size()));
                for (int c : image.columns) {
                    putU32(b, std::uint32_t(c));
                    putValue(b, image.row[size_t(c)]);
                }
                break;
            }
        }
    }
    const std::uint64_t total = std::uint64_t(b.size()) + 12;
    for (int i = 0; i < 8; ++i)
        b[8 + i] = char((total >> (8 * i)) & 0xff);
    putU64(b, fnv1a(b));
    b.append("DONE", 4);
    return VmxOk;
}

// false when the log is not a complete entry (the unit never reached its
// commit point).
bool decodeLog(const QByteArray& b, std::int64_t& seq, std::vector<LogArchive>& out)
{
    if (b.size() < 32 || !b.startsWith("LUMU") || !b.endsWith("DONE"))
        return false;
    const qsizetype body = b.size() - 12;
    Reader tail{b, body};
    if (tail.u(8) != fnv1a(QByteArrayView(b).first(body)))
        return false;
    Reader r{b, 4};
    const auto version = r.u(4);
    if (version < 2 || version > kLogVersion || r.u(8) != std::uint64_t(b.size()))
        return false;
    seq = std::int64_t(r.u(8));
    const auto n = r.u(4);
    for (std::uint64_t i = 0; r.ok && i < n; ++i) {
        LogArchive la;
        la.base = QString::fromUtf8(r.bytes());
        if (la.base.isEmpty() || la.base.contains(u'/') || !la.base.endsWith(QStringLiteral(".isd")))
            return false;
        const auto entries = r.u(4);
        for (std::uint64_t e = 0; r.ok && e < entries; ++e) {
            Image image;
            const auto op = r.u(1);
            QByteArray key = r.bytes();
            if (op == Image::Whole) {
                image.kind = Image::Whole;
                const auto cols = r.u(4);
                for (std::uint64_t c = 0; r.ok && c < cols; ++c)
                    image.row.push_back(readValue(r));
            } else if (op == Image::Columns && version >= 3) {
                image.kind = Image::Columns;
                const auto cols = r.u(4);
                for (std::uint64_t c = 0; r.ok && c < cols; ++c) {
                    const auto pos = r.u(4);
                    // Sorted and within reach, or no image of ours.
                    if (pos == 0 || pos > 100000 || (!image.columns.empty() && int(pos) <= image.columns.back())) {
                        r.ok = false;
                        break;
                    }
                    image.columns.push_back(int(pos));
                    image.row.resize(size_t(pos) + 1);
                    image.row[size_t(pos)] = readValue(r);
                }
            } else if (op != Image::Gone) {
                return false;
            }
            la.images.emplace_back(std::move(key), std::move(image));
        }
        out.push_back(std::move(la));
    }
    return r.ok && r.pos == body;
}

struct LogEntry {
    std::int64_t seq = 0;
    std::vector<LogArchive> archives;
};

// Every entry of the log, in order. VmxLogDamaged when a live one cannot be
// read whole: it may hide a unit past its commit point.
int readLog(int fd, std::vector<LogEntry>& entries)
{
    entries.clear();
    struct stat sb {};
    if (::fstat(fd, &sb) != 0)
        return VmxIoError;
    QByteArray bytes(qsizetype(sb.st_size), '\0');
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t r = ::pread(fd, bytes.data() + got, size_t(bytes.size() - got), off_t(got));
        if (r < 0)
            return VmxIoError;
        if (r == 0)
            break;
        got += r;
    }
    bytes.truncate(got);
    qsizetype pos = 0;
    while (pos + 4 <= bytes.size() && std::memcmp(bytes.constData() + pos, "LUMU", 4) == 0) {
        Reader head{bytes, pos + 4};
        const auto version = head.u(4);
        const auto total = head.u(8);
        if (!head.ok || total < 32 || total > std::uint64_t(bytes.size() - pos))
            return VmxLogDamaged;
        LogEntry e;
        if (!decodeLog(bytes.mid(pos, qsizetype(total)), e.seq, e.archives))
            return VmxLogDamaged;
        entries.push_back(std::move(e));
        pos += qsizetype(total);
        if (version < 4)
            break;  // written in place: what follows was left by an older entry
    }
    return VmxOk;
}

// The archives an entry list names, in the order they first appear.
std::vector<QString> basesOf(const std::vector<LogEntry>& entries)
{
    std::vector<QString> bases;
    for (const LogEntry& e : entries)
        for (const LogArchive& la : e.archives)
            if (std::find(bases.begin(), bases.end(), la.base) == bases.end())
                bases.push_back(la.base);
    return bases;
}

std::atomic<long> syncsMade{0};

int syncLog(int fd)
{
    ++syncsMade;
    return ::fdatasync(fd) == 0 ? int(VmxOk) : int(VmxIoError);
}

// Empties the log: durably when it held entries (an entry that came back
// after a power cut would be replayed into files made since). The shared
// flag follows.
int emptyLog(FolderLock& f, bool durably)
{
    const int fd = f.logFd();
    if (fd < 0 || ::ftruncate(fd, 0) != 0)
        return VmxIoError;
    if (durably)
        if (int st = syncLog(fd); st != VmxOk)
            return st;
    f.logDamaged = false;
    f.unitsLogged = 0;
    f.setLogFlag(false);
    return VmxOk;
}

int writeAll(int fd, const char* data, qsizetype size, off_t at)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t w = ::pwrite(fd, data + done, size_t(size - done), at + off_t(done));
        if (w <= 0)
            return errno == ENOSPC || errno == EDQUOT ? VmxDiskFull : VmxIoError;
        done += w;
    }
    return VmxOk;
}

// Appends a unit's entry to a folder's log, at `at`: the body first, the
// magic that makes it live last, so that an entry cut short by a crash while
// it was being written is never taken for a whole one. Durable at
// fdatasync: the commit point. While no unit is half done the log ends with
// its last entry: a writer that died left the flag set, and the recovery
// under the unit lock before this one cut what it left.
int writeLog(FolderLock& f, const QByteArray& log, int n, off_t& at)
{
    const int fd = f.logFd();
    struct stat sb {};
    if (fd < 0 || ::fstat(fd, &sb) != 0)
        return VmxIoError;
    at = sb.st_size;
    f.setLogFlag(true);
    int st = writeAll(fd, log.constData() + 4, log.size() - 4, at + 4);
    if (st == VmxOk)
        st = testhooks::fault(Point::LogWrite, n);
    if (st == VmxOk)
        st = writeAll(fd, log.constData(), 4, at);
    return st;
}

// A unit that failed before its commit point takes its entry back; durably
// when its sync had been done.
void takeBack(FolderLock& f, off_t at, bool synced)
{
    const int fd = f.logFd();
    if (fd >= 0 && ::ftruncate(fd, at) == 0 && synced)
        syncLog(fd);
    f.setLogFlag(false);
}

void tellDamagedLog(FolderLock& f)
{
    if (f.damageTold)
        return;
    f.damageTold = true;
    ui().beep();
    ui().message(QStringLiteral("Il registro delle operazioni in corso della cartella %1 è danneggiato: l'ultima "
                                "registrazione potrebbe essere incompleta. Finché non è risolto non si possono "
                                "registrare modifiche in questa cartella. Controllare gli archivi con \"Verifica "
                                "archivi\" delle utilità oppure ripristinare una copia.")
                     .arg(f.folder()),
                 QStringLiteral("Attenzione"), Icon::Exclamation);
}

void rollbackArchive(Archive& a)
{
    a.store->rollback();
    a.inTxn = false;
    a.changed.clear();
}

// A unit that ends without landing says so: nothing of it reached the archives.
void tellNotSaved(bool inDoubt = false, bool syncInDoubt = false)
{
    ui().beep();
    if (syncInDoubt) {
        ui().message(QStringLiteral("Il disco non ha confermato la scrittura della registrazione: non è noto se "
                                    "resterebbe salvata a un'interruzione della corrente. Controllare il disco e "
                                    "gli archivi."),
                     QStringLiteral("Errore"), Icon::Exclamation);
        return;
    }
    if (inDoubt) {
        ui().message(QStringLiteral("Il server non ha risposto alla conferma della registrazione: non è noto se sia "
                                    "stata salvata. Controllare gli archivi prima di ripeterla."),
                     QStringLiteral("Errore"), Icon::Exclamation);
        return;
    }
    ui().message(QStringLiteral("Operazione non completata: nessuna modifica è stata registrata negli archivi."),
                 QStringLiteral("Errore"), Icon::Exclamation);
}

// Ends the unit: frees its locks, shows what it queued, runs its notes.
void finish(bool committed)
{
    UnitState& s = us();
    for (Archive* a : s.touched) {
        a->store->deferSync(false);  // writes outside a unit are durable by themselves
        a->inTxn = false;
        a->changed.clear();
        if (a->holdKept) {
            a->holdKept = false;
            if (a->handles == 0)
                a->folder->dropOpen(a->base);
        }
    }
    s.touched.clear();
    for (auto& [folder, off] : s.recordLocks)
        folder->releaseRecord(off);
    s.recordLocks.clear();
    for (FolderLock* f : s.unitLocks)
        f->releaseUnit();
    s.unitLocks.clear();
    ++s.serial;
    auto after = std::move(s.afterCommit);
    s.afterCommit.clear();
    s.depth = 0;
    s.failed = false;
    s.failStatus = 0;
    s.inDoubt = false;
    s.syncInDoubt = false;
    s.writes = 0;
    releaseArchive(nullptr);  // idle connections beyond the pool close now
    setUi(s.queue.real);
    s.queue.flush();
    if (committed)
        for (auto& fn : after)
            fn();
}

void rollbackAll()
{
    for (Archive* a : us().touched)
        rollbackArchive(*a);
}

// Threads kept for the archives' syncs: a unit hands them its syncs and
// takes part itself, so no thread is started per archive per unit. Started
// as needed, never stopped (idle, they wait); a forked child starts its own.
class SyncWorkers {
public:
    static SyncWorkers& get()
    {
        static SyncWorkers* w = nullptr;
        if (!w || w->pid_ != ::getpid())
            w = new SyncWorkers;  // kept to the end of the process: its threads never join
        return *w;
    }

    // job(0) here, job(1)..job(n-1) side by side on the kept threads (here
    // too when none is free or none can be started); back once all are done.
    void run(size_t n, const std::function<void(size_t)>& job)
    {
        if (n == 0)
            return;
        std::lock_guard one(running_);  // one unit's syncs at a time, whoever commits
        std::unique_lock lock(m_);
        job_ = &job;
        next_ = 1;
        end_ = n;
        pending_ = n - 1;
        while (threads_ < std::min(n - 1, kMaxThreads)) {
            try {
                std::thread([this] { work(); }).detach();
                ++threads_;
            } catch (const std::system_error&) {
                break;
            }
        }
        lock.unlock();
        work_.notify_all();
        job(0);
        lock.lock();
        while (next_ < end_) {
            const size_t i = next_++;
            lock.unlock();
            job(i);
            lock.lock();
            --pending_;
        }
        done_.wait(lock, [this] { return pending_ == 0; });
        job_ = nullptr;
    }

    // Threads started so far (tests).
    size_t threads()
    {
        std::lock_guard lock(m_);
        return threads_;
    }

private:
    static constexpr size_t kMaxThreads = 16;

    void work()
    {
        std::unique_lock lock(m_);
        for (;;) {
            work_.wait(lock, [this] { return job_ && next_ < end_; });
            const size_t i = next_++;
            const auto* job = job_;
            lock.unlock();
            (*job)(i);
            lock.lock();
            if (--pending_ == 0)
                done_.notify_all();
        }
    }

    const pid_t pid_ = ::getpid();
    std::mutex running_, m_;
    std::condition_variable work_, done_;
    const std::function<void(size_t)>* job_ = nullptr;
    size_t next_ = 0, end_ = 0, pending_ = 0, threads_ = 0;
};

// Makes the committed archives durable. Flushes issued together are served
// by one trip to the disk, where one after another each pays its own: the
// archives are synced side by side. False when any could not be.
bool syncArchives(const std::vector<Archive*>& archives)
{
    std::vector<int> st(archives.size(), VmxOk);
    for (size_t i = 0; i < archives.size(); ++i)
        st[i] = testhooks::fault(Point::ArchiveSync, int(i));
    std::vector<Archive*> due;
    std::vector<size_t> at;
    for (size_t i = 0; i < archives.size(); ++i) {
        if (st[i] == VmxOk) {
            due.push_back(archives[i]);
            at.push_back(i);
        }
    }
    syncsMade += long(due.size());
    SyncWorkers::get().run(due.size(), [&](size_t k) { st[at[k]] = due[k]->store->syncCommitted(); });
    return std::all_of(st.begin(), st.end(), [](int x) { return x == VmxOk; });
}

// Makes durable what the archives named in a folder's log committed (those
// still there): side by side, every refusal known first, after a unit; one
// after another, stopping at the first that fails, in a recovery.
int syncNamed(FolderLock& folder, const std::vector<QString>& bases, bool inOrder)
{
    std::vector<Archive*> archives(bases.size(), nullptr);
    int st = VmxOk;
    for (size_t i = 0; st == VmxOk && i < bases.size(); ++i) {
        const QString path = folder.folder() + bases[i];
        if (QFile::exists(path))
            st = acquireArchive(path.chopped(4), archives[i]);
    }
    if (st == VmxOk && inOrder) {
        for (size_t i = 0; st == VmxOk && i < archives.size(); ++i) {
            if (!archives[i])
                continue;
            st = testhooks::fault(Point::ArchiveSync, int(i));
            ++syncsMade;
            if (st == VmxOk)
                st = archives[i]->store->syncCommitted();
        }
    } else if (st == VmxOk) {
        std::vector<Archive*> present;
        for (Archive* a : archives)
            if (a)
                present.push_back(a);
        st = syncArchives(present) ? int(VmxOk) : int(VmxIoError);
    }
    for (Archive* a : archives)
        if (a)
            releaseArchive(a);
    return st;
}

int checkpointUnits = 64;  // a checkpoint after so many units of this process
constexpr std::int64_t kCheckpointMs = 2000;  // or once the first of them is so old

std::int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int commitAll()
{
    UnitState& s = us();
    if (s.failed) {
        rollbackAll();
        return s.failStatus ? s.failStatus : VmxSystemError;
    }
    auto& touched = s.touched;
    if (touched.empty())
        return VmxOk;
    if (touched.size() == 1) {  // one archive: its own commit, made durable, is the commit point
        Archive& a = *touched[0];
        int st = testhooks::fault(Point::ArchiveCommit, 0);
        if (st == VmxOk)
            st = a.store->commit();
        if (st != VmxOk) {
            rollbackArchive(a);
            return st;
        }
        if (!syncArchives(touched)) {
            s.syncInDoubt = true;  // written, but whether it would outlive a power cut is not known
            return VmxIoError;
        }
        return VmxOk;
    }
    if (std::all_of(touched.begin(), touched.end(), [](Archive* a) { return a->folder->onServer(); })) {
        // One server transaction per folder: its commit is the commit point.
        int st = testhooks::fault(Point::ArchiveCommit, 0);
        for (size_t i = 0; st == VmxOk && i < touched.size(); ++i)
            st = touched[i]->store->commit();
        if (st != VmxOk)
            rollbackAll();
        return st;
    }
    std::int64_t seq = 0;
    for (Archive* a : touched)
        seq = std::max(seq, a->baseSeq);
    ++seq;
    for (size_t i = 0; i < touched.size(); ++i) {
        int st = testhooks::fault(Point::UnitSeq, int(i));
        if (st == VmxOk)
            st = touched[i]->store->writeUnitSeq(seq);
        if (st != VmxOk) {
            rollbackAll();
            return st;
        }
    }
    // One entry per folder written, each naming its own archives.
    std::vector<FolderLock*> folders;
    for (Archive* a : touched)
        if (std::find(folders.begin(), folders.end(), a->folder) == folders.end())
            folders.push_back(a->folder);
    std::vector<off_t> at(folders.size(), 0);
    size_t written = 0, synced = 0;
    int st = VmxOk;
    for (size_t f = 0; st == VmxOk && f < folders.size(); ++f) {
        std::vector<Archive*> mine;
        for (Archive* a : touched)
            if (a->folder == folders[f])
                mine.push_back(a);
        QByteArray log;
        st = encodeLog(seq, mine, log);
        if (st == VmxOk) {
            ++written;
            st = writeLog(*folders[f], log, int(f), at[f]);
        }
    }
    for (size_t f = 0; st == VmxOk && f < folders.size(); ++f) {
        st = testhooks::fault(Point::LogSync, int(f));
        if (st == VmxOk)
            st = syncLog(folders[f]->logFd());
        if (st == VmxOk)
            ++synced;
    }
    if (st != VmxOk) {
        rollbackAll();
        for (size_t f = 0; f < written; ++f)
            takeBack(*folders[f], at[f], f < synced);
        return st;
    }
    // Commit point passed: the unit lands whatever happens next. Each archive
    // commits without a sync of its own: the log covers it until a checkpoint
    // makes it durable.
    bool allCommitted = true;
    for (size_t i = 0; i < touched.size(); ++i) {
        Archive& a = *touched[i];
        int c = testhooks::fault(Point::ArchiveCommit, int(i));
        if (c == VmxOk)
            c = a.store->commit();
        if (c != VmxOk) {
            rollbackArchive(a);
            allCommitted = false;
        }
        a.inTxn = false;
    }
    if (!allCommitted) {
        bool completed = true;
        for (FolderLock* f : folders)
            completed = recoverFolder(*f) == VmxOk && completed;
        if (!completed) {
            // Durable in the log; the next unit lock of the folder completes it.
            ui().message(QStringLiteral("La registrazione è salvata e sarà completata alla prossima apertura degli "
                                        "archivi."),
                         QStringLiteral("Attenzione"), Icon::Exclamation);
        }
        return VmxOk;
    }
    for (FolderLock* f : folders) {
        f->setLogFlag(false);  // nothing of it is left to replay
        if (f->unitsLogged++ == 0)
            f->firstLoggedMs = nowMs();
        if (f->unitsLogged >= checkpointUnits || nowMs() - f->firstLoggedMs >= kCheckpointMs)
            checkpointFolder(*f);  // refused: the log keeps the units, the next unit lock tries again
    }
    return VmxOk;
}

}  // namespace

int unitEnsureLock(FolderLock& folder, bool waitAllowed)
{
    UnitState& s = us();
    if (s.depth > 0 && std::find(s.unitLocks.begin(), s.unitLocks.end(), &folder) != s.unitLocks.end())
        return VmxOk;
    // A server out of reach is told as such, never waited for as a busy lock.
    auto attempt = [&] {
        if (folder.tryUnit())
            return int(VmxOk);
        return folder.onServer() && folder.status() != VmxOk ? folder.status() : int(VmxBusy);
    };
    int st = waitAllowed ? waitLoop(attempt, kUnitWait) : attempt();
    if (st != VmxOk) {
        if ((st == VmxCancelled || (st == VmxBusy && waitAllowed)) && s.depth > 0)
            failUnit(st);
        return st;
    }
    st = recoverFolder(folder);
    if (st != VmxOk) {
        folder.releaseUnit();
        if (st == VmxLogDamaged)
            tellDamagedLog(folder);
        return st;
    }
    if (s.depth > 0)
        s.unitLocks.push_back(&folder);
    return VmxOk;
}

int unitBeginWrite(Archive& a)
{
    if (a.inTxn)
        return VmxOk;
    // A server commits its folder's transaction by itself, with no commit
    // log another folder could share: a unit writing a server folder writes
    // no other folder. Refused at the first write that would mix them.
    for (Archive* t : us().touched) {
        if (t->folder != a.folder && (t->folder->onServer() || a.folder->onServer())) {
            ui().beep();
            ui().message(QStringLiteral("Gli archivi della cartella %1 e quelli della cartella %2 non possono essere "
                                        "aggiornati nella stessa operazione: gli archivi su un server si aggiornano "
                                        "solo insieme a quelli della loro cartella.")
                             .arg(t->folder->folder(), a.folder->folder()),
                         QStringLiteral("Errore"), Icon::Exclamation);
            failUnit(VmxMixedUnit);
            return VmxMixedUnit;
        }
    }
    int st = a.store->deferSync(true);
    if (st == VmxOk)
        st = a.store->begin();
    if (st != VmxOk)
        return st;
    st = a.store->readUnitSeq(a.baseSeq);
    if (st != VmxOk) {
        rollbackArchive(a);
        return st;
    }
    a.inTxn = true;
    us().touched.push_back(&a);
    return VmxOk;
}

int unitFaultBeforeWrite() { return testhooks::fault(Point::UnitWrite, ++us().writes); }

std::uint64_t unitHolding(const FolderLock& folder)
{
    const UnitState& s = us();
    return s.depth > 0 && std::find(s.unitLocks.begin(), s.unitLocks.end(), &folder) != s.unitLocks.end() ? s.serial
                                                                                                          : 0;
}

std::uint64_t unitSerial() { return us().depth > 0 ? us().serial : 0; }

void unitRecordLock(FolderLock& folder, std::int64_t offset) { us().recordLocks.emplace_back(&folder, offset); }

bool unitDeferUnlock(FolderLock& folder, std::int64_t offset)
{
    if (us().depth == 0)
        return false;
    us().recordLocks.emplace_back(&folder, offset);
    return true;
}

int recoverFolder(FolderLock& folder)
{
    if (folder.onServer())
        return VmxOk;  // the server's transaction: nothing half done survives it
    if (int st = completeReplacement(folder); st != VmxOk)
        return st;
    if (!folder.logMayBePending())
        return VmxOk;  // every unit of the log is in its archives
    const int fd = folder.logFd();
    if (fd < 0)
        return VmxIoError;
    std::vector<LogEntry> entries;
    if (int st = readLog(fd, entries); st != VmxOk) {
        // Whatever cannot be read whole may hide a unit past its commit
        // point, so it is kept and writes wait for a check.
        if (st == VmxLogDamaged)
            folder.logDamaged = true;
        return st;
    }
    if (entries.empty())
        return emptyLog(folder, false);  // a writer died before its entry went live
    // Each archive receives the units it lacks, in order: it records the last
    // it received, and a power cut takes only its unsynced tail.
    const std::vector<QString> bases = basesOf(entries);
    for (size_t i = 0; i < bases.size(); ++i) {
        const QString path = folder.folder() + bases[i];  // only archives of the log's own folder
        if (!QFile::exists(path))
            continue;
        Archive* a = nullptr;
        int st = acquireArchive(path.chopped(4), a);
        if (st != VmxOk)
            return st;
        if (a->inTxn) {
            releaseArchive(a);
            continue;  // written by the open unit of this process: cannot be ours
        }
        st = a->store->deferSync(true);  // synced with the others below
        if (st == VmxOk)
            st = a->store->begin();
        std::int64_t have = 0;
        if (st == VmxOk)
            st = a->store->readUnitSeq(have);
        std::int64_t last = have;
        for (const LogEntry& e : entries) {
            if (e.seq <= have)
                continue;
            for (const LogArchive& la : e.archives) {
                if (la.base != bases[i])
                    continue;
                for (size_t k = 0; st == VmxOk && k < la.images.size(); ++k)
                    st = a->store->applyImage(la.images[k].first, la.images[k].second);
                last = std::max(last, e.seq);
            }
        }
        if (st == VmxOk && last > have) {
            st = a->store->writeUnitSeq(last);
            if (st == VmxOk)
                st = testhooks::fault(Point::RecoverArchive, int(i));
            if (st == VmxOk)
                st = a->store->commit();
        } else {
            a->store->rollback();
        }
        if (st != VmxOk)
            a->store->rollback();
        a->store->deferSync(false);  // its next write of its own is synced by itself
        releaseArchive(a);
        if (st != VmxOk)
            return st;
    }
    // Then every archive of the log durable, and the log emptied.
    if (int st = syncNamed(folder, bases, true); st != VmxOk)
        return st;
    if (int st = testhooks::fault(Point::RecoverDone, 0); st != VmxOk)
        return st;
    return emptyLog(folder, true);
}

int checkpointFolder(FolderLock& folder)
{
    if (folder.onServer() || !QFile::exists(folder.logPath()))
        return VmxOk;
    const int fd = folder.logFd();
    struct stat sb {};
    if (fd < 0 || ::fstat(fd, &sb) != 0)
        return VmxIoError;
    if (sb.st_size == 0) {
        folder.unitsLogged = 0;
        return VmxOk;
    }
    std::vector<LogEntry> entries;
    int st = readLog(fd, entries);
    if (st == VmxLogDamaged)
        folder.logDamaged = true;
    if (st == VmxOk)
        st = syncNamed(folder, basesOf(entries), false);
    if (st == VmxOk)
        st = testhooks::fault(Point::LogClear, 0);
    if (st == VmxOk)
        st = emptyLog(folder, !entries.empty());
    if (st != VmxOk && st != VmxLogDamaged)
        folder.setLogFlag(true);  // the next that takes the unit lock tries again
    return st;
}

int settleLog(FolderLock& folder)
{
    if (folder.onServer() || !QFile::exists(folder.logPath()))
        return VmxOk;  // no log: none can come back
    if (unitHolding(folder))
        return checkpointFolder(folder);  // recovered when the unit took the lock
    int st = waitLoop([&] { return folder.tryUnit() ? int(VmxOk) : int(VmxBusy); }, kUnitWait);
    if (st != VmxOk)
        return st;
    st = recoverFolder(folder);
    if (st == VmxOk)
        st = checkpointFolder(folder);
    if (st == VmxLogDamaged) {
        tellDamagedLog(folder);
        st = VmxOk;  // kept as found and never replayed by itself: nothing to settle
    }
    folder.releaseUnit();
    return st;
}

void checkpointAtRest(FolderLock& folder)
{
    if (folder.onServer() || folder.unitsLogged == 0 || inUnit() || !folder.tryUnit())
        return;  // a writer at work checkpoints in its turn
    if (recoverFolder(folder) == VmxOk)
        checkpointFolder(folder);
    folder.releaseUnit();
}

int recoverAtOpen(FolderLock& folder)
{
    if (folder.onServer())
        return VmxOk;
    UnitState& s = us();
    if (s.depth > 0 && std::find(s.unitLocks.begin(), s.unitLocks.end(), &folder) != s.unitLocks.end())
        return VmxOk;  // this unit holds the folder: recovered when it took it
    int st = VmxOk;
    auto attempt = [&] {
        // Checked again at every try: once someone has completed what was
        // pending a reader goes on, without queueing behind the writers after it.
        if ((folder.logDamaged || !folder.logMayBePending()) && !replacementPending(folder))
            return int(VmxOk);
        if (!folder.tryUnit())
            return int(VmxBusy);
        st = recoverFolder(folder);
        if (st == VmxOk && s.depth > 0)
            s.unitLocks.push_back(&folder);  // the unit keeps it
        else
            folder.releaseUnit();
        return int(VmxOk);
    };
    const int w = waitLoop(attempt, kUnitWait);
    if (w != VmxOk) {
        if ((w == VmxCancelled || w == VmxBusy) && s.depth > 0)
            failUnit(w);
        return w;
    }
    if (st == VmxLogDamaged) {
        tellDamagedLog(folder);
        return VmxOk;  // reading still works
    }
    return st;
}

}  // namespace engine

using namespace engine;

std::size_t testhooks::syncThreads() { return SyncWorkers::get().threads(); }
long testhooks::syncsMade() { return engine::syncsMade.load(); }
void testhooks::setCheckpointEvery(int units) { engine::checkpointUnits = units > 0 ? units : 64; }

Unit::Unit()
{
    UnitState& s = us();
    if (s.depth == 0) {
        outermost_ = true;
        s.queue.real = &ui();
        setUi(&s.queue);
    }
    ++s.depth;
}

Unit::~Unit()
{
    if (done_)
        return;
    if (!outermost_) {
        failUnit(VmxCancelled);  // left without commit: the whole unit goes
        --us().depth;
        return;
    }
    const bool wrote = !us().touched.empty() || us().failed;
    rollbackAll();
    finish(false);
    if (wrote)
        tellNotSaved();
}

int Unit::commit()
{
    if (done_)
        return VmxBadHandle;
    done_ = true;
    UnitState& s = us();
    if (!outermost_) {
        --s.depth;
        return s.failed ? s.failStatus : VmxOk;
    }
    const int st = commitAll();
    const bool inDoubt = s.inDoubt, syncInDoubt = s.syncInDoubt;
    finish(st == VmxOk);
    if (st != VmxOk)
        tellNotSaved(inDoubt, syncInDoubt);
    return st;
}

void Unit::rollback()
{
    if (done_)
        return;
    done_ = true;
    if (!outermost_) {
        failUnit(VmxCancelled);
        --us().depth;
        return;
    }
    rollbackAll();
    finish(false);
}

bool Unit::failed() const { return us().failed; }

bool inUnit() { return us().depth > 0; }

void engine::unitCommitInDoubt()
{
    if (us().depth > 0)
        us().inDoubt = true;
}

void failUnit(int status)
{
    UnitState& s = us();
    if (s.depth > 0 && !s.failed) {
        s.failed = true;
        s.failStatus = status;
    }
}

int inUnita(const std::function<int()>& lavoro)
{
    Unit unit;
    const int s = lavoro();
    if (s < 0) {
        unit.rollback();  // refused by a check that has said why
        return s;
    }
    if (s != VmxOk)
        failUnit(s);
    const int commit = unit.commit();
    return s != VmxOk ? s : commit;
}

void afterCommit(std::function<void()> fn)
{
    if (us().depth > 0)
        us().afterCommit.push_back(std::move(fn));
    else
        fn();
}

}  // namespace lumera
