// The log files of a data folder, on disk or on the folder's server.

#include "core/engine/textlog.h"

#include "core/engine/engine_internal.h"
#include "core/engine/pg_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace lumera {

namespace {

// The folder (canonical, ending in "/") and file name of a log; false when
// the folder is on a server.
bool onServer(const QString& file, QString& folder, QString& base)
{
    const QFileInfo fi(file);
    const QString dir = QDir(fi.absolutePath()).canonicalPath();
    if (dir.isEmpty())
        return false;
    folder = dir.endsWith(u'/') ? dir : dir + u'/';
    base = fi.fileName();
    return engine::folderOnServer(folder);
}

}  // namespace

int vmxAppendLog(const QString& file, const QByteArray& entry)
{
    QString folder, base;
    if (onServer(file, folder, base)) {
        engine::FolderLock& fl = engine::folderLock(folder);
        return fl.ok() ? engine::serverAppendLog(fl, base, entry) : fl.status();
    }
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return engine::statusForErrno(errno);
    qsizetype done = 0;
    int st = VmxOk;
    while (done < entry.size()) {
        const ssize_t w = ::write(fd, entry.constData() + done, size_t(entry.size() - done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            st = engine::statusForErrno(errno);
            break;
        }
        done += w;
    }
    ::close(fd);
    return st;
}

int vmxReadLog(const QString& file, QByteArray& entries)
{
    entries.clear();
    QString folder, base;
    if (onServer(file, folder, base)) {
        engine::FolderLock& fl = engine::folderLock(folder);
        return fl.ok() ? engine::serverReadLog(fl, base, entries) : fl.status();
    }
    QFile f(file);
    if (!f.exists())
        return VmxOk;
    if (!f.open(QIODevice::ReadOnly))
        return VmxIoError;
    entries = f.readAll();
    return VmxOk;
}

}  // namespace lumera
