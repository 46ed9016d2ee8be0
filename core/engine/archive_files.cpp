// Standalone archive files: exports for a backup, checks and the set
// replacement of a restore, with its own log so that a replacement cut
// short after its commit point is completed by the next process.

#include "core/engine/archive_files.h"

#include "core/engine/copy_folder.h"
#include "core/engine/engine_internal.h"
#include "core/engine/pg_internal.h"
#include "core/engine/pg_store.h"
#include "core/engine/replace_internal.h"
#include "core/engine/sqlite_store.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lumera {

using namespace engine;

namespace {

const char kReplaceMagic[4] = {'L', 'U', 'M', 'R'};
const QString kReplaceWait =
    QStringLiteral("Archivi in aggiornamento da un'altra postazione. Attendere oppure annullare.");

QString replaceLogPath(const FolderLock& f) { return f.folder() + QStringLiteral("lumera-replace.jrn"); }

void syncFolder(const QString& folder)
{
    const int dfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

int writeWhole(int fd, const QByteArray& data, off_t at)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t w = ::pwrite(fd, data.constData() + done, size_t(data.size() - done), at + off_t(done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return statusForErrno(errno);
        done += w;
    }
    return VmxOk;
}

// The unit log of the folder holds a live entry (its magic written).
bool unitLogLive(FolderLock& f)
{
    const int fd = f.logFd();
    char magic[4] = {};
    return fd >= 0 && ::pread(fd, magic, 4, 0) == 4 && std::memcmp(magic, "LUMU", 4) == 0;
}

struct Move {
    QString staged, target, keepOld;
};

// The moves of a live replacement log: "staged\ttarget" lines, both names
// relative to the folder, and a third name where the old file is kept.
bool readMoves(const QString& path, std::vector<Move>& moves, bool& live)
{
    QFile f(path);
    live = false;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    if (all.size() < 4 || std::memcmp(all.constData(), kReplaceMagic, 4) != 0)
        return true;
    live = true;
    for (const QByteArray& line : all.mid(4).split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 2 && parts.size() != 3)
            return false;
        moves.push_back({QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1]),
                         parts.size() == 3 ? QString::fromUtf8(parts[2]) : QString()});
    }
    return true;
}

// Every move of the log done once: a staged file that is no longer there
// was moved already.
int doMoves(const QString& folder, const std::vector<Move>& moves)
{
    int n = 0;
    for (const auto& [staged, target, keepOld] : moves) {
        const QByteArray from = QFile::encodeName(folder + staged);
        const QByteArray to = QFile::encodeName(folder + target);
        struct stat sb {};
        if (::stat(from.constData(), &sb) != 0)
            continue;
        if (int st = testhooks::fault(testhooks::Point::ReplaceMove, ++n); st != VmxOk)
            return st;
        // The old file kept by a second name (no copy: a descriptor of it
        // would drop this process's locks), its log with it.
        if (!keepOld.isEmpty()) {
            const QByteArray kept = QFile::encodeName(folder + keepOld);
            for (const char* suffix : {"", "-wal"})
                if (::link((to + suffix).constData(), (kept + suffix).constData()) != 0 && errno != EEXIST &&
                    errno != ENOENT)
                    return statusForErrno(errno);
        }
        if (target.endsWith(QLatin1String(".isd")))
            unlinkSidecars(to);  // the old file's recent commits go with it
        if (::rename(from.constData(), to.constData()) != 0)
            return statusForErrno(errno);
    }
    syncFolder(folder);
    return VmxOk;
}

// The replacement is over: its log goes, and the shared flag with it unless
// a unit's log is pending too.
int clearReplaceLog(FolderLock& f)
{
    if (::unlink(QFile::encodeName(replaceLogPath(f)).constData()) != 0 && errno != ENOENT)
        return statusForErrno(errno);
    syncFolder(f.folder());
    if (!unitLogLive(f))
        f.setLogFlag(false);
    return VmxOk;
}

// Every page of a file sound; `head` its first bytes.
int checkSqlitePages(const QString& file, QByteArray& head)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    int st = VmxOk;
    if (rc != SQLITE_OK) {
        st = VmxDamaged;
    } else {
        head = fileHead(db, 16);
        sqlite3_stmt* q = nullptr;
        // The structure of every page and record; an index that disagrees
        // with its table is what "Verifica archivi" finds and mends.
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &q, nullptr);
        if (rc != SQLITE_OK) {
            st = VmxDamaged;
        } else {
            rc = sqlite3_step(q);
            const char* answer = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(q, 0)) : nullptr;
            if (!answer || std::strcmp(answer, "ok") != 0)
                st = VmxDamaged;
            sqlite3_finalize(q);
        }
    }
    sqlite3_close_v2(db);
    return st;
}

void releaseHolds(FolderLock& fl, const std::vector<std::int64_t>& held)
{
    for (std::int64_t off : held)
        fl.release(off);
}

// Every target archive's exclusive hold (the one a kill takes): none may be
// open in any process. The names of those that are go to inUse.
void takeHolds(FolderLock& fl, const std::vector<VmxReplacement>& set, std::vector<std::int64_t>& held,
               QStringList& inUse)
{
    for (const VmxReplacement& r : set) {
        if (!r.target.endsWith(QLatin1String(".isd")))
            continue;
        const std::int64_t off = FolderLock::openOffset(r.target);
        if (!dropPooled(fl.folder() + r.target) || !fl.tryExclusive(off))
            inUse << r.target.chopped(4);
        else
            held.push_back(off);
    }
}

int replaceOnServer(FolderLock& fl, const std::vector<VmxReplacement>& set, QStringList& inUse)
{
    std::vector<std::int64_t> held;
    takeHolds(fl, set, held, inUse);
    if (!inUse.isEmpty()) {
        releaseHolds(fl, held);
        return fl.ok() ? int(VmxInUse) : fl.status();
    }
    int st = serverBegin(fl);
    for (size_t i = 0; st == VmxOk && i < set.size(); ++i) {
        const VmxReplacement& r = set[i];
        if (r.target.endsWith(QLatin1String(".isd"))) {
            bool exists = false;
            st = serverExists(fl, r.target, exists);
            if (st == VmxOk && exists)
                st = serverDrop(fl, r.target);
            if (st == VmxOk)
                st = copyArchiveJoined(r.staged.chopped(4), fl.folder() + r.target.chopped(4));
        } else {
            QFile f(r.staged);
            if (!f.open(QIODevice::ReadOnly))
                st = VmxIoError;
            else
                st = serverReplaceLog(fl, r.target, f.readAll());
        }
        if (st == VmxOk)
            st = testhooks::fault(testhooks::Point::ReplaceMove, int(i) + 1);
    }
    if (st == VmxOk)
        st = serverCommit(fl);
    else
        serverRollback(fl);
    releaseHolds(fl, held);
    return st;
}

// The lock of a data folder (ending in "/") by its canonical name.
int dataFolderLock(const QString& folder, FolderLock*& out)
{
    QString canonical, base;
    if (canonicalPath(folder + QStringLiteral("x"), &canonical, &base).isEmpty())
        return VmxNoFile;
    out = &folderLock(canonical);
    return out->ok() ? int(VmxOk) : out->status();
}

// The folder lock for work on a set of archives: never inside a unit, and
// with this process's idle handles let go so they hold nothing.
int setFolderLock(const QString& folder, FolderLock*& out)
{
    if (inUnit())
        return VmxBusy;
    if (int st = dataFolderLock(folder, out); st != VmxOk)
        return st;
    releaseIdle();
    return VmxOk;
}

}  // namespace

namespace engine {

VmxLayoutResolver& layoutResolver()
{
    static VmxLayoutResolver r;
    return r;
}

int checkNamedLayout(const Meta& m, const QString& fileName)
{
    const QString name = fileName.endsWith(QLatin1String(".isd")) ? fileName.chopped(4) : fileName;
    const VmxLayoutResolver& resolve = layoutResolver();
    const std::optional<VmxLayout> want = resolve ? resolve(name) : std::nullopt;
    if (!want || !want->type)
        return VmxOk;
    if (m.typeName != want->type->name || m.keyLength != want->keyLength ||
        m.numericKeyOrder != want->type->numericKeyOrder)
        return VmxBadSchema;
    for (const QString& text : want->schemas) {
        const auto schema = parseSchema(text);
        const auto fields = schema ? storedFields(*schema, *want->type) : std::nullopt;
        if (fields && sameStoredFields(*fields, m.fields))
            return VmxOk;
    }
    return VmxBadSchema;
}

int copyLiveArchive(const QString& archive, const QByteArray& to)
{
    Archive* a = nullptr;
    int st = acquireArchive(archive, a);
    if (st != VmxOk)
        return st;
    st = a->inTxn ? int(VmxInUse) : a->store->copyTo(to);
    releaseArchive(a);
    return st;
}

bool replacementPending(FolderLock& f)
{
    struct stat sb {};
    return !f.onServer() && ::stat(QFile::encodeName(replaceLogPath(f)).constData(), &sb) == 0;
}

int completeReplacement(FolderLock& f)
{
    if (!replacementPending(f))
        return VmxOk;
    std::vector<Move> moves;
    bool live = false;
    if (!readMoves(replaceLogPath(f), moves, live))
        return VmxIoError;
    if (live) {
        releaseIdle();  // no connection of this process is left on a file that moves
        if (int st = doMoves(f.folder(), moves); st != VmxOk)
            return st;
    }
    // Not live: its writer died before the commit point, nothing was replaced.
    return clearReplaceLog(f);
}

int serverReplaceLog(FolderLock& folder, const QString& base, const QByteArray& entries)
{
    PgFolder& f = pg(folder);
    Params p;
    p.text(base.toUtf8());
    Result r;
    int st = f.execPrepared("DELETE FROM " + f.schema() + ".lumera_log WHERE file=$1", p, r);
    if (st == VmxOk && !entries.isEmpty()) {
        Params q;
        q.text(base.toUtf8());
        q.text(entries);
        Result r2;
        st = f.execPrepared("INSERT INTO " + f.schema() + ".lumera_log(file, entry) VALUES($1, $2)", q, r2);
    }
    return st;
}

}  // namespace engine

VmxLayoutResolver vmxSetLayoutResolver(VmxLayoutResolver resolver)
{
    return std::exchange(layoutResolver(), std::move(resolver));
}

int vmxExportArchive(const QString& archive, const QString& file)
{
    QString folder, base;
    const QString path = canonicalPath(archive, &folder, &base);
    if (path.isEmpty())
        return VmxNoFile;
    QString toFolder, toBase;
    if (canonicalPath(file.chopped(4), &toFolder, &toBase).isEmpty())
        return VmxNoFile;
    if (folderOnServer(folder))
        return vmxCopyArchive(archive, file.chopped(4));
    if (!QFileInfo::exists(path))
        return VmxNoFile;
    const QByteArray building = QFile::encodeName(toFolder + QStringLiteral(".esporta-%1-").arg(::getpid()) + toBase);
    ::unlink(building.constData());
    unlinkSidecars(building);
    int st = copyLiveArchive(archive, building);
    if (st == VmxOk)
        st = publishFile(building, toFolder + toBase, toFolder);
    if (st != VmxOk)
        ::unlink(building.constData());
    unlinkSidecars(building);
    return st;
}

int vmxCheckArchiveFile(const QString& file)
{
    struct stat sb {};
    if (::stat(QFile::encodeName(file).constData(), &sb) != 0)
        return statusForErrno(errno);
    if (!S_ISREG(sb.st_mode))
        return VmxNotArchive;
    QByteArray head;
    int st = checkSqlitePages(file, head);
    if (st == VmxOk) {
        Meta meta;
        std::unique_ptr<Store> store;
        st = openSqliteStore(file, meta, store);
        if (st == VmxOk)
            st = checkStoredFields(meta);
        if (st == VmxOk)
            st = checkNamedLayout(meta, QFileInfo(file).fileName());
    }
    unlinkSidecars(QFile::encodeName(file));
    // A file that is no database at all is not one of ours, whatever its pages say.
    if (st == VmxDamaged && !sqliteHeader(head))
        st = VmxNotArchive;
    return st;
}

int vmxReplaceArchives(const QString& folder, const std::vector<VmxReplacement>& set, QStringList& inUse,
                       bool* damagedLog)
{
    inUse.clear();
    if (damagedLog)
        *damagedLog = false;
    FolderLock* lock = nullptr;
    if (int st = setFolderLock(folder, lock); st != VmxOk)
        return st;
    FolderLock& fl = *lock;
    const QString& canonical = fl.folder();
    if (fl.onServer())
        return replaceOnServer(fl, set, inUse);
    // No unit of any process meanwhile, and none half done under the new files.
    int st = waitLoop([&] { return fl.tryUnit() ? int(VmxOk) : int(VmxBusy); }, kReplaceWait);
    if (st != VmxOk)
        return st;
    st = recoverFolder(fl);
    if (st == VmxOk)
        st = checkpointFolder(fl);  // no log from before may reach the files put in place
    if (st == VmxLogDamaged) {  // found now or by a read before
        if (damagedLog)
            *damagedLog = true;
        st = VmxOk;
    }
    std::vector<std::int64_t> held;
    if (st == VmxOk) {
        takeHolds(fl, set, held, inUse);
        if (!inUse.isEmpty())
            st = VmxInUse;
    }
    // The commit point: the list of moves durable, body first and mark last.
    QByteArray body;
    for (const VmxReplacement& r : set) {
        const QString staged = QDir(canonical).relativeFilePath(r.staged);
        if (staged.startsWith(QLatin1String("..")) || r.target.contains(QLatin1Char('/')) ||
            r.keepOld.contains(QLatin1Char('/')) || staged.contains(QLatin1Char('\t')) ||
            staged.contains(QLatin1Char('\n')) || (r.target + r.keepOld).contains(QLatin1Char('\t')) ||
            (r.target + r.keepOld).contains(QLatin1Char('\n')))
            st = st == VmxOk ? int(VmxBadValue) : st;
        body += staged.toUtf8() + '\t' + r.target.toUtf8();
        if (!r.keepOld.isEmpty())
            body += '\t' + r.keepOld.toUtf8();
        body += '\n';
    }
    const QByteArray logPath = QFile::encodeName(replaceLogPath(fl));
    int fd = -1;
    if (st == VmxOk) {
        fl.setLogFlag(true);
        fd = ::open(logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        st = fd < 0 ? statusForErrno(errno) : writeWhole(fd, QByteArray(4, '\0') + body, 0);
        if (st == VmxOk && ::fdatasync(fd) != 0)
            st = VmxIoError;
        if (st == VmxOk)
            st = testhooks::fault(testhooks::Point::ReplaceLog, 0);
        if (st == VmxOk)
            st = writeWhole(fd, QByteArray(kReplaceMagic, 4), 0);
        if (st == VmxOk && ::fdatasync(fd) != 0)
            st = VmxIoError;
        if (fd >= 0)
            ::close(fd);
        if (st == VmxOk)
            syncFolder(canonical);
        if (st != VmxOk)
            clearReplaceLog(fl);  // before the commit point: nothing replaced
        else
            st = completeReplacement(fl);
    }
    releaseHolds(fl, held);
    fl.releaseUnit();
    return st;
}

int vmxKillSet(const QString& folder, const QStringList& names, QStringList& inUse, QStringList& missing,
               const std::function<int()>& before)
{
    inUse.clear();
    missing.clear();
    FolderLock* lock = nullptr;
    if (int st = setFolderLock(folder, lock); st != VmxOk)
        return st;
    FolderLock& fl = *lock;
    std::vector<VmxReplacement> set;
    for (const QString& name : names) {
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
            return VmxBadValue;
        const QString file = name + QStringLiteral(".isd");
        bool exists = false;
        if (fl.onServer()) {
            if (int st = serverExists(fl, file, exists); st != VmxOk)
                return st;
        } else {
            exists = QFileInfo::exists(fl.folder() + file);
        }
        if (exists)
            set.push_back({{}, file});
        else
            missing << name;
    }
    std::vector<std::int64_t> held;
    takeHolds(fl, set, held, inUse);
    int st = inUse.isEmpty() ? int(VmxOk) : fl.ok() ? int(VmxInUse) : fl.status();
    if (st == VmxOk && before)
        st = before();
    if (st == VmxOk && fl.onServer()) {
        st = serverBegin(fl);
        for (size_t i = 0; st == VmxOk && i < set.size(); ++i) {
            st = testhooks::fault(testhooks::Point::KillSetDelete, int(i) + 1);
            if (st == VmxOk)
                st = serverDrop(fl, set[i].target);
        }
        if (st == VmxOk)
            st = serverCommit(fl);
        else
            serverRollback(fl);
    } else if (st == VmxOk && (st = settleLog(fl)) == VmxOk) {
        int n = 0;
        for (const VmxReplacement& r : set) {
            if ((st = testhooks::fault(testhooks::Point::KillSetDelete, ++n)) != VmxOk)
                break;
            const QByteArray name = QFile::encodeName(fl.folder() + r.target);
            if (::unlink(name.constData()) != 0 && errno != ENOENT) {
                st = statusForErrno(errno);
                break;
            }
            unlinkSidecars(name);
        }
        // A deletion cut short between an archive and its side files left
        // those: they belong to no file now.
        for (const QString& name : missing) {
            const QString file = name + QStringLiteral(".isd");
            const std::int64_t off = FolderLock::openOffset(file);
            if (st == VmxOk && fl.tryExclusive(off)) {
                if (!QFileInfo::exists(fl.folder() + file))
                    unlinkSidecars(QFile::encodeName(fl.folder() + file));
                fl.release(off);
            }
        }
        syncFolder(fl.folder());
    }
    releaseHolds(fl, held);
    return st;
}

bool vmxProcessGone(qint64 pid)
{
    return pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

int vmxRemoveLeftovers(const QString& folder)
{
    FolderLock* lock = nullptr;
    if (int st = dataFolderLock(folder, lock); st != VmxOk)
        return st;
    // Built under a hidden name by a repair, an export or a copy, or a new
    // archive not yet given its name: "<name>.new-PID-N".
    static const QRegularExpression staged(QStringLiteral("^\\.(?:ripara|esporta|copia)-(\\d+)-|\\.isd\\.new-(\\d+)-\\d+"));
    const QDir dir(lock->folder());
    int st = VmxOk;
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = staged.match(f);
        if (!m.hasMatch())
            continue;
        const qint64 pid = (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toLongLong();
        if (!vmxProcessGone(pid))
            continue;
        if (::unlink(QFile::encodeName(dir.filePath(f)).constData()) != 0 && errno != ENOENT && st == VmxOk)
            st = statusForErrno(errno);
    }
    return st;
}

int vmxSetAsideDamagedLog(const QString& folder, QString& newName)
{
    FolderLock* lock = nullptr;
    if (int st = dataFolderLock(folder, lock); st != VmxOk)
        return st;
    FolderLock& fl = *lock;
    const QString& canonical = fl.folder();
    if (fl.onServer())
        return VmxOk;  // no log there
    int st = waitLoop([&] { return fl.tryUnit() ? int(VmxOk) : int(VmxBusy); }, kReplaceWait);
    if (st != VmxOk)
        return st;
    // Copied aside, never renamed: every process keeps the log open, and
    // the emptied one is what they all see.
    const QString log = fl.logPath();
    newName = log + QStringLiteral(".danneggiato");
    for (int n = 1; QFileInfo::exists(newName); ++n)
        newName = log + QStringLiteral(".danneggiato.%1").arg(n);
    QFile in(log);
    QByteArray bytes;
    if (!in.open(QIODevice::ReadOnly))
        st = VmxIoError;
    else
        bytes = in.readAll();
    const QByteArray out = QFile::encodeName(newName);
    if (st == VmxOk) {
        const int fd = ::open(out.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        st = fd < 0 ? statusForErrno(errno) : writeWhole(fd, bytes, 0);
        if (st == VmxOk && ::fsync(fd) != 0)
            st = VmxIoError;
        if (fd >= 0)
            ::close(fd);
        syncFolder(canonical);
    }
    if (st == VmxOk) {
        const int fd = fl.logFd();
        st = fd < 0 ? int(VmxIoError) : writeWhole(fd, QByteArray(4, '\0'), 0);
        if (st == VmxOk && ::fdatasync(fd) != 0)
            st = VmxIoError;
    }
    if (st == VmxOk) {
        fl.logDamaged = false;
        fl.damageTold = false;
        fl.setLogFlag(replacementPending(fl));
    }
    fl.releaseUnit();
    newName = QFileInfo(newName).fileName();
    return st;
}

int vmxCompletePending(const QString& folder)
{
    FolderLock* fl = nullptr;
    if (int st = dataFolderLock(folder, fl); st != VmxOk || fl->onServer())
        return st;
    const int st = unitEnsureLock(*fl, true);
    if (st == VmxOk)
        fl->releaseUnit();
    return st;
}

int vmxCheckpointFolder(const QString& folder)
{
    if (inUnit())
        return VmxBusy;
    FolderLock* fl = nullptr;
    if (int st = dataFolderLock(folder, fl); st != VmxOk || fl->onServer())
        return st;
    int st = unitEnsureLock(*fl, true);
    if (st == VmxOk) {
        st = checkpointFolder(*fl);
        fl->releaseUnit();
    }
    return st;
}

}  // namespace lumera
