// The commit log of a data folder and the syncs that make units durable:
// each unit's entry (its after-images) appended and synced at its commit
// point, read back whole or not at all, emptied once a checkpoint has
// synced the archives it names. The archives' syncs run side by side on
// threads kept from one unit to the next.

#include "core/engine/unit_log.h"

#include "core/engine/store.h"
#include "core/engine/testhooks.h"
#include "core/ui.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace lumera::engine {

using testhooks::Point;

std::atomic<long> syncsMadeCount{0};

const QString& unitWaitText()
{
    static const QString text =
        QStringLiteral("Archivi in aggiornamento da un'altra postazione. Attendere oppure annullare.");
    return text;
}

namespace {

struct Reader {
    QByteArrayView b;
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
        QByteArray x = b.sliced(pos, n).toByteArray();
        pos += n;
        return x;
    }
    void skipBytes()
    {
        const auto n = qsizetype(u(4));
        if (!ok || pos + n > b.size())
            ok = false;
        else
            pos += n;
    }
};

// 2: archives named by file name within the log's folder; 3: images of
// chosen columns; 4: entries one after another until a checkpoint (2 and 3
// were one entry written in place). A log of any is replayed.
constexpr std::uint32_t kLogVersion = 4;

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

// Past a value, read as readValue reads it, kept nowhere.
void skipValue(Reader& r)
{
    switch (SqlValue::Kind(r.u(1))) {
    case SqlValue::Null: break;
    case SqlValue::Int:
    case SqlValue::Real: r.u(8); break;
    case SqlValue::Text:
    case SqlValue::Blob: r.skipBytes(); break;
    default: r.ok = false;
    }
}

// false when the log is not a complete entry (the unit never reached its
// commit point). Without `images`, only the archives' names are kept: the
// entry is checked as whole just the same.
bool decodeLog(QByteArrayView b, std::int64_t& seq, std::vector<LogArchive>& out, bool images)
{
    if (b.size() < 32 || !b.startsWith("LUMU") || !b.endsWith("DONE"))
        return false;
    const qsizetype body = b.size() - 12;
    Reader tail{b, body};
    if (tail.u(8) != fnv1a(b.first(body)))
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
            QByteArray key;
            if (images)
                key = r.bytes();
            else
                r.skipBytes();
            auto value = [&] {
                if (images)
                    image.row.push_back(readValue(r));
                else
                    skipValue(r);
            };
            if (op == Image::Whole) {
                image.kind = Image::Whole;
                const auto cols = r.u(4);
                for (std::uint64_t c = 0; r.ok && c < cols; ++c)
                    value();
            } else if (op == Image::Columns && version >= 3) {
                image.kind = Image::Columns;
                const auto cols = r.u(4);
                std::uint64_t last = 0;
                for (std::uint64_t c = 0; r.ok && c < cols; ++c) {
                    const auto pos = r.u(4);
                    // Sorted and within reach, or no image of ours.
                    if (pos == 0 || pos > 100000 || pos <= last) {
                        r.ok = false;
                        break;
                    }
                    last = pos;
                    if (images)
                        image.columns.push_back(int(pos));
                    value();
                }
            } else if (op != Image::Gone) {
                return false;
            }
            if (images)
                la.images.emplace_back(std::move(key), std::move(image));
        }
        out.push_back(std::move(la));
    }
    return r.ok && r.pos == body;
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

// An entry is laid out twice by the same code: once counting its bytes,
// then written into room of exactly that size (a registration's entry holds
// thousands of values, and appending each to a growing array cost more than
// the rest of the log's work). Little-endian, as `Reader` reads.
struct Measure {
    qsizetype n = 0;
    void raw(const char*, qsizetype k) { n += k; }
    void u32(std::uint32_t) { n += 4; }
    void u64(std::uint64_t) { n += 8; }
};

struct Writer {
    char* p;
    void raw(const char* x, qsizetype k)
    {
        if (k > 0)
            std::memcpy(p, x, size_t(k));
        p += k;
    }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            *p++ = char((v >> (8 * i)) & 0xff);
    }
    void u64(std::uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            *p++ = char((v >> (8 * i)) & 0xff);
    }
};

template <class Out>
void putBytes(Out& o, const QByteArray& x)
{
    o.u32(std::uint32_t(x.size()));
    o.raw(x.constData(), x.size());
}

template <class Out>
void putValue(Out& o, const SqlValue& v)
{
    const char kind = char(v.kind);
    o.raw(&kind, 1);
    switch (v.kind) {
    case SqlValue::Null: break;
    case SqlValue::Int: o.u64(std::uint64_t(v.i)); break;
    case SqlValue::Real: {
        std::uint64_t bits;
        std::memcpy(&bits, &v.d, 8);
        o.u64(bits);
        break;
    }
    case SqlValue::Text:
    case SqlValue::Blob: putBytes(o, v.bytes); break;
    }
}

// Everything of an entry before its checksum; `total` its whole length.
template <class Out>
void putEntry(Out& o, std::int64_t seq, std::uint64_t total, const std::vector<Archive*>& archives,
              const std::vector<QByteArray>& names)
{
    o.raw("LUMU", 4);
    o.u32(kLogVersion);
    o.u64(total);
    o.u64(std::uint64_t(seq));
    o.u32(std::uint32_t(archives.size()));
    for (size_t i = 0; i < archives.size(); ++i) {
        putBytes(o, names[i]);
        o.u32(std::uint32_t(archives[i]->changed.size()));
        for (const auto& [key, image] : archives[i]->changed) {
            const char kind = char(image.kind);
            o.raw(&kind, 1);
            putBytes(o, key);
            switch (image.kind) {
            case Image::Gone: break;
            case Image::Whole:
                o.u32(std::uint32_t(image.row.size()));
                for (const SqlValue& v : image.row)
                    putValue(o, v);
                break;
            case Image::Columns:
                o.u32(std::uint32_t(image.columns.size()));
                for (size_t c = 0; c < image.columns.size(); ++c) {
                    o.u32(std::uint32_t(image.columns[c]));
                    putValue(o, image.row[c]);
                }
                break;
            }
        }
    }
}

}  // namespace

// The images are the rows as the unit wrote them: nothing is read back.
int encodeLog(std::int64_t seq, const std::vector<Archive*>& archives, QByteArray& b)
{
    std::vector<QByteArray> names;
    names.reserve(archives.size());
    for (Archive* a : archives)
        names.push_back(a->base.toUtf8());
    Measure m;
    putEntry(m, seq, 0, archives, names);
    const qsizetype body = m.n, total = body + 8 + 4;  // then the checksum and "DONE"
    b = QByteArray(total, Qt::Uninitialized);
    Writer w{b.data()};
    putEntry(w, seq, std::uint64_t(total), archives, names);
    w.u64(fnv1a(QByteArrayView(b).first(body)));
    w.raw("DONE", 4);
    return VmxOk;
}

// Every entry of the log, in order. VmxLogDamaged when a live one cannot be
// read whole: it may hide a unit past its commit point.
int readLog(int fd, std::vector<LogEntry>& entries, bool images)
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
        if (!decodeLog(QByteArrayView(bytes).sliced(pos, qsizetype(total)), e.seq, e.archives, images))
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

int syncLog(int fd)
{
    ++syncsMadeCount;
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
    syncsMadeCount += long(due.size());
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
            ++syncsMadeCount;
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

std::size_t syncThreadCount() { return SyncWorkers::get().threads(); }

}  // namespace lumera::engine
