// Recovery and checkpoints of a data folder's commit log: the units an
// archive lacks (a process died after the commit point, or a power cut took
// an archive's unsynced tail) replayed into it in order; the archives the
// log names synced and the log emptied at a checkpoint.

#include "core/engine/replace_internal.h"
#include "core/engine/store.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/engine/unit_log.h"

#include <QFile>
#include <algorithm>
#include <sys/stat.h>

namespace lumera::engine {

using testhooks::Point;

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
    int st = readLog(fd, entries, false);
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
    int st = waitLoop([&] { return folder.tryUnit() ? int(VmxOk) : int(VmxBusy); }, unitWaitText());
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

}  // namespace lumera::engine
