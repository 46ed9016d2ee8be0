// Locks shared by every process of a data folder: one lock file per folder,
// Linux open-file-description locks on byte ranges of it. They die with the
// process that holds them and never touch SQLite's own locks on the archive
// files.

#include "core/engine/engine_internal.h"
#include "core/engine/pg_store.h"
#include "core/engine/testhooks.h"

#include "core/ui.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <QThread>
#include <atomic>
#include <sys/mman.h>
#include <sys/stat.h>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace lumera::engine {

namespace {

bool setLock(int fd, short type, std::int64_t offset)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(offset);
    fl.l_len = 1;
    fl.l_pid = 0;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Byte 1 of the lock file: a process uses the folder (see the constructor).
constexpr std::int64_t kPresence = 1;

}  // namespace

std::uint64_t fnv1a(QByteArrayView bytes)
{
    std::uint64_t h = 1469598103934665603ull;
    for (char c : bytes) {
        h ^= std::uint8_t(c);
        h *= 1099511628211ull;
    }
    return h;
}

namespace {
// The shared page: the write generation, then the pending-log flag.
std::atomic<std::uint64_t>* genOf(void* shared)
{
    return shared ? reinterpret_cast<std::atomic<std::uint64_t>*>(shared) : nullptr;
}
std::atomic<std::uint64_t>* logFlagOf(void* shared)
{
    return shared ? reinterpret_cast<std::atomic<std::uint64_t>*>(shared) + 1 : nullptr;
}
}  // namespace

FolderLock::FolderLock(const QString& folder) : folder_(folder)
{
    const QByteArray path = QFile::encodeName(lockPath(folder_));
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    struct stat sb {};
    if (::fstat(fd_, &sb) == 0 && sb.st_size < 4096 && ::ftruncate(fd_, 4096) != 0)
        return;  // no shared generation: readers then never read ahead
    void* p = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (p != MAP_FAILED) {
        shared_ = p;
        logFlag_ = logFlagOf(p);
    }
    // Byte 1, held shared by every process using the folder. The first since
    // none did (every process gone, or a power cut that took what the
    // archives had not synced) holds it alone while it marks a log holding
    // anything as pending, so that the first open or read replays what an
    // archive lacks; the others come in once it has.
    if (setLock(fd_, F_WRLCK, kPresence)) {
        struct stat log {};
        if (::stat(QFile::encodeName(logPath()).constData(), &log) == 0 && log.st_size > 0)
            setLogFlag(true);
        setLock(fd_, F_RDLCK, kPresence);
    } else {
        struct flock fl {};
        fl.l_type = F_RDLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = off_t(kPresence);
        fl.l_len = 1;
        while (fcntl(fd_, F_OFD_SETLKW, &fl) != 0 && errno == EINTR) {
        }
    }
}

FolderLock::FolderLock(const QString& folder, NoLockFile) : folder_(folder)
{
    static std::atomic<std::uint64_t> never{0};
    logFlag_ = &never;  // no commit log: never pending
}

int FolderLock::status() const { return statusForErrno(error_); }

void FolderLock::setLogFlag(bool pending)
{
    if (auto* f = logFlagOf(shared_))
        f->store(pending ? 1 : 0, std::memory_order_release);
}

int FolderLock::lockRecord(std::int64_t offset, VmxHandle handle, bool& fresh)
{
    fresh = false;
    auto it = recordOwners_.find(offset);
    if (it != recordOwners_.end())
        return it->second == handle ? int(VmxOk) : int(VmxBusy);
    if (!tryExclusive(offset))
        return onServer() && status() != VmxOk ? status() : int(VmxBusy);  // no server is no lock held
    recordOwners_[offset] = handle;
    fresh = true;
    return VmxOk;
}

bool FolderLock::ownsRecord(std::int64_t offset, VmxHandle handle) const
{
    auto it = recordOwners_.find(offset);
    return it != recordOwners_.end() && it->second == handle;
}

void FolderLock::releaseRecord(std::int64_t offset)
{
    if (recordOwners_.erase(offset))
        release(offset);
}

std::vector<std::int64_t> FolderLock::recordsOf(VmxHandle handle) const
{
    std::vector<std::int64_t> out;
    for (const auto& [offset, owner] : recordOwners_)
        if (owner == handle)
            out.push_back(offset);
    return out;
}

bool FolderLock::tryUnit()
{
    if (!tryExclusive(unitOffset()))
        return false;
    if (auto* g = genOf(shared_)) {
        const std::uint64_t v = g->load();
        g->store(v + ((v & 1) ? 2 : 1));  // odd: a writer works (a dead one left it odd already)
    }
    return true;
}

void FolderLock::releaseUnit()
{
    if (auto* g = genOf(shared_)) {
        const std::uint64_t v = g->load();
        if (v & 1)
            g->store(v + 1);
    }
    release(unitOffset());
}

std::uint64_t FolderLock::generation() const
{
    auto* g = genOf(shared_);
    return g ? g->load() : 1;  // without the shared page: always "writer at work"
}

FolderLock::~FolderLock()
{
    if (shared_)
        ::munmap(shared_, 4096);
    if (logFd_ >= 0)
        ::close(logFd_);
    if (fd_ >= 0)
        ::close(fd_);
}

bool FolderLock::tryExclusive(std::int64_t offset) { return fd_ >= 0 && setLock(fd_, F_WRLCK, offset); }
bool FolderLock::tryShared(std::int64_t offset) { return fd_ >= 0 && setLock(fd_, F_RDLCK, offset); }
void FolderLock::release(std::int64_t offset)
{
    if (fd_ >= 0)
        setLock(fd_, F_UNLCK, offset);
}

// Archive offsets: byte 0 is the unit lock, byte 1 the folder in use,
// [2^40, 2^41) the open locks, [2^41, 2^61 + 2^41) the record locks.
std::int64_t FolderLock::openOffset(const QString& base)
{
    return (std::int64_t(1) << 40) + std::int64_t(fnv1a(base.toUtf8()) & ((std::uint64_t(1) << 40) - 1));
}

std::int64_t FolderLock::recordOffset(const QString& base, const QString& sortKey)
{
    QByteArray b = base.toUtf8();
    b.append('\0');
    b.append(sortKey.toUtf8());
    return (std::int64_t(1) << 41) + std::int64_t(fnv1a(b) & ((std::uint64_t(1) << 61) - 1));
}

bool FolderLock::holdOpen(const QString& base)
{
    int& n = openCounts_[base];
    if (n == 0 && !tryShared(openOffset(base))) {
        // A kill of this archive is under way in another process: it holds
        // the byte for a moment only.
        QElapsedTimer t;
        t.start();
        bool got = false;
        while (!got && t.elapsed() < 1000) {
            QThread::msleep(5);
            got = tryShared(openOffset(base));
        }
        if (!got) {
            openCounts_.erase(base);
            return false;
        }
    }
    ++n;
    return true;
}

void FolderLock::dropOpen(const QString& base)
{
    auto it = openCounts_.find(base);
    if (it == openCounts_.end())
        return;
    if (--it->second <= 0) {
        release(openOffset(base));
        openCounts_.erase(it);
    }
}

QString FolderLock::logPath() const { return folder_ + QStringLiteral("lumera-unit.jrn"); }

int FolderLock::logFd()
{
    if (logFd_ < 0) {
        const QByteArray path = QFile::encodeName(logPath());
        logFd_ = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        if (logFd_ < 0 && errno == ENOENT) {
            logFd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            // The log's name must survive a crash as well as its contents.
            const int dfd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dfd >= 0) {
                ::fsync(dfd);
                ::close(dfd);
            }
        }
    }
    return logFd_;
}

namespace {

std::map<QString, std::unique_ptr<FolderLock>>& folderLocks()
{
    static std::map<QString, std::unique_ptr<FolderLock>> locks;
    return locks;
}

bool serverFileIn(const QString& folder) { return QFileInfo::exists(folder + QStringLiteral("server")); }

// Its store stays while anything of it is in use: the archives open keep
// pointing at it (and a named lock of files would die with its file).
bool pinned(const FolderLock& fl) { return fl.holdsAny() || archivesInUse(fl); }

}  // namespace

bool folderOnServer(const QString& folder)
{
    auto& locks = folderLocks();
    auto it = locks.find(folder);
    if (it != locks.end() && it->second && it->second->ok() && pinned(*it->second))
        return it->second->onServer();
    return serverFileIn(folder);
}

FolderLock& folderLock(const QString& folder)
{
    auto& slot = folderLocks()[folder];
    // A folder in use keeps its store whatever its "server" file says now:
    // the file is not looked at (every open of an archive passes here).
    if (slot && slot->ok() && pinned(*slot))
        return *slot;
    const bool server = serverFileIn(folder);
    if (slot && slot->ok() && slot->onServer() != server) {
        dropIdleOf(*slot);
        slot.reset();
    }
    if (!slot || !slot->ok()) {
        // A folder that names a server keeps its archives there.
        QByteArray conninfo;
        QString schema;
        if (server && readServerFile(folder, conninfo, schema))
            slot = makeServerFolder(folder, conninfo, schema);
        else
            slot = std::make_unique<FolderLock>(folder);
    }
    return *slot;
}

int waitLoop(const std::function<int()>& attempt, const QString& text)
{
    int st = attempt();
    if (st != VmxBusy)
        return st;
    QElapsedTimer t;
    t.start();
    std::unique_ptr<WaitNotice> notice;
    // Where nobody can press cancel the wait ends by itself.
    const bool bounded = !ui().waitsCanBeCancelled();
    int pause = 1;
    for (;;) {
        QThread::msleep(pause);
        pause = std::min(pause * 2, 20);
        st = attempt();
        if (st != VmxBusy)
            return st;
        if (bounded && t.elapsed() >= testhooks::silentWaitBound())
            return VmxBusy;
        if (!notice && t.elapsed() >= 2000)
            notice = ui().beginWait(text);
        if (notice && notice->cancelled())
            return VmxCancelled;
    }
}

}  // namespace lumera::engine

namespace lumera {

VmxFolderReadHold::VmxFolderReadHold(const QString& folder) : folder_(folder) {}

VmxFolderReadHold::~VmxFolderReadHold()
{
    if (session_)
        engine::serverReadRelease(session_);
    if (fd_ >= 0)
        ::close(fd_);
}

int VmxFolderReadHold::acquire()
{
    if (fd_ >= 0 || session_)
        return VmxOk;
    if (engine::folderOnServer(folder_))
        return engine::serverReadHold(folder_, session_);
    // A description of its own, not the engine's: a shared hold on the unit
    // byte then conflicts with every writer, this process's included, and
    // no unit of this process can lift it by taking and freeing the byte.
    const int fd = ::open(QFile::encodeName(engine::FolderLock::lockPath(folder_)).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return VmxIoError;
    constexpr int kTimedOut = -1;
    QElapsedTimer t;
    t.start();
    const int st = engine::waitLoop(
        [&] {
            if (engine::setLock(fd, F_RDLCK, engine::FolderLock::unitOffset()))
                return int(VmxOk);
            if (errno != EACCES && errno != EAGAIN)
                return int(VmxIoError);
            return t.elapsed() > 120000 ? kTimedOut : int(VmxBusy);
        },
        QStringLiteral("Archivi in aggiornamento da un'altra postazione: attendere"));
    if (st != VmxOk) {
        ::close(fd);
        return st == kTimedOut ? int(VmxBusy) : st;
    }
    fd_ = fd;
    return VmxOk;
}

namespace {

// The folder's locks, or the status that keeps them out of reach.
engine::FolderLock* locksOf(const QString& folder, int& st)
{
    QString canonical, base;
    if (engine::canonicalPath(folder + QStringLiteral("x"), &canonical, &base).isEmpty()) {
        st = VmxNoFile;
        return nullptr;
    }
    engine::FolderLock& fl = engine::folderLock(canonical);
    st = fl.ok() ? int(VmxOk) : fl.status();
    return fl.ok() ? &fl : nullptr;
}

// A spot no archive's record uses: record spots hash an archive's file name.
std::int64_t namedSpot(const QString& name) { return engine::FolderLock::recordOffset(name, QStringLiteral("*")); }

}  // namespace

int vmxTryFolderLock(const QString& folder, const QString& name)
{
    int st = VmxOk;
    engine::FolderLock* fl = locksOf(folder, st);
    if (!fl)
        return st;
    if (fl->tryExclusive(namedSpot(name))) {
        ++fl->namedHeld;
        return VmxOk;
    }
    // A server that stopped answering is not a lock held by someone else.
    return fl->onServer() && fl->status() != VmxOk ? fl->status() : int(VmxBusy);
}

void vmxReleaseFolderLock(const QString& folder, const QString& name)
{
    int st = VmxOk;
    if (engine::FolderLock* fl = locksOf(folder, st)) {
        fl->release(namedSpot(name));
        fl->namedHeld = std::max(0, fl->namedHeld - 1);
    }
}

}  // namespace lumera
