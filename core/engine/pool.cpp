// The connection pool: one store (connection) per archive in this
// process, shared by every handle of it and kept open (idle) after its last
// handle closes, up to a bound.

#include "core/engine/connections.h"
#include "core/engine/engine_internal.h"
#include "core/engine/replace_internal.h"
#include "core/engine/pg_store.h"
#include "core/engine/sqlite_store.h"
#include "core/engine/unit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lumera::engine {

namespace {

constexpr int kIdlePool = 32;  // idle connections kept per process

struct Pool {
    std::map<QString, std::unique_ptr<Archive>> archives;  // by .isd path
    std::uint64_t clock = 0;
};

Pool& pool()
{
    static Pool p;
    return p;
}

VmxTypeResolver& resolver()
{
    static VmxTypeResolver r;
    return r;
}

}  // namespace

// The stored field table must be what the record type of that name makes of
// the stored schema: names, kinds, counts and index widths.
int checkStoredFields(const Meta& m)
{
    const VmxTypeResolver& r = resolver();
    const RecordType* type = r ? r(m.typeName) : nullptr;
    if (!type)
        return VmxOk;  // a type the program does not list: checked at each read and write
    const auto schema = parseSchema(m.schema);
    const auto fields = schema ? storedFields(*schema, *type) : std::nullopt;
    if (!fields || !sameStoredFields(*fields, m.fields) || type->numericKeyOrder != m.numericKeyOrder)
        return VmxBadSchema;
    return VmxOk;
}

bool sameStoredFields(const std::vector<StoredField>& a, const std::vector<StoredField>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StoredField& x, const StoredField& y) {
        return x.name == y.name && x.kind == y.kind && x.count == y.count && x.isArray == y.isArray &&
               x.number == y.number && x.indexWidth == y.indexWidth;
    });
}

const RecordType* resolvedType(const QString& typeName)
{
    const VmxTypeResolver& r = resolver();
    return r ? r(typeName) : nullptr;
}

int statusForErrno(int e)
{
    switch (e) {
    case ENOENT:
    case ENOTDIR: return VmxNoFile;
    case EMFILE:
    case ENFILE: return VmxTooManyFiles;
    case ENOSPC:
    case EDQUOT: return VmxDiskFull;
    case ENOMEM: return VmxOutOfMemory;
    case EIO: return VmxIoError;
    case EACCES:
    case EPERM:
    case EROFS: return VmxReadOnly;
    default: return VmxSystemError;
    }
}

// The .isd path with its folder made canonical, or "" when the folder is missing.
namespace {

// The canonical name of a folder. Resolving it walks every component of the
// path, and every open asks for it: a name found is kept while the path
// still leads to the same directory.
QString canonicalFolder(const QString& absolute)
{
    struct Known {
        QString canonical;
        dev_t dev;
        ino_t ino;
    };
    static std::map<QString, Known> known;
    struct stat sb {};
    if (::stat(QFile::encodeName(absolute).constData(), &sb) != 0 || !S_ISDIR(sb.st_mode))
        return {};
    if (auto it = known.find(absolute); it != known.end() && it->second.dev == sb.st_dev && it->second.ino == sb.st_ino)
        return it->second.canonical;
    const QString c = QDir(absolute).canonicalPath();
    if (!c.isEmpty())
        known[absolute] = {c, sb.st_dev, sb.st_ino};
    return c;
}

}  // namespace

QString canonicalPath(const QString& name, QString* folder, QString* base)
{
    const QFileInfo fi(vmxFileName(name));
    const QString dir = canonicalFolder(fi.absolutePath());
    if (dir.isEmpty())
        return {};
    const QString f = dir.endsWith(u'/') ? dir : dir + u'/';
    if (folder)
        *folder = f;
    if (base)
        *base = fi.fileName();
    return f + fi.fileName();
}

void closeIdleBeyondPool()
{
    Pool& s = pool();
    for (;;) {
        int idle = 0;
        auto oldest = s.archives.end();
        for (auto it = s.archives.begin(); it != s.archives.end(); ++it) {
            if (it->second->handles == 0 && !it->second->inTxn) {
                ++idle;
                if (oldest == s.archives.end() || it->second->lastUse < oldest->second->lastUse)
                    oldest = it;
            }
        }
        if (idle <= kIdlePool)
            return;
        s.archives.erase(oldest);
    }
}

bool dropPooled(const QString& path)
{
    Pool& p = pool();
    auto it = p.archives.find(path);
    if (it == p.archives.end())
        return true;
    if (it->second->handles > 0 || it->second->inTxn)
        return false;
    p.archives.erase(it);
    return true;
}

void releaseIdle()
{
    Pool& p = pool();
    for (auto it = p.archives.begin(); it != p.archives.end();) {
        if (it->second->handles == 0 && !it->second->inTxn)
            it = p.archives.erase(it);
        else
            ++it;
    }
}

}  // namespace lumera::engine

void lumera::vmxReleaseIdleIn(const QString& folder)
{
    const QString dir = QDir(folder).canonicalPath();
    if (dir.isEmpty())
        return;
    const QString f = dir.endsWith(u'/') ? dir : dir + u'/';
    engine::Pool& p = engine::pool();
    for (auto it = p.archives.begin(); it != p.archives.end();) {
        const engine::Archive& a = *it->second;
        const bool qui = a.path.startsWith(f) && a.path.indexOf(u'/', f.size()) < 0;
        if (qui && a.handles == 0 && !a.inTxn)
            it = p.archives.erase(it);
        else
            ++it;
    }
}

namespace lumera::engine {

int Archive::columnCount() const
{
    int n = 2 + int(meta.fields.size());
    for (const auto& [number, f] : meta.indexField)
        n += number > 0;
    return n;
}

Archive::~Archive() = default;

bool archivesInUse(const FolderLock& folder)
{
    for (const auto& [path, a] : pool().archives)
        if (a->folder == &folder && (a->handles > 0 || a->inTxn || a->holdKept))
            return true;
    return false;
}

void dropIdleOf(const FolderLock& folder)
{
    Pool& p = pool();
    for (auto it = p.archives.begin(); it != p.archives.end();) {
        if (it->second->folder == &folder && it->second->handles == 0 && !it->second->inTxn)
            it = p.archives.erase(it);
        else
            ++it;
    }
}

namespace {

std::unique_ptr<Archive> newArchive(const QString& name, const QString& path, const QString& base, FolderLock& fl)
{
    auto a = std::make_unique<Archive>();
    a->name = name;
    a->path = path;
    a->base = base;
    a->folder = &fl;
    return a;
}

// The archive opened, checked against its record type, into the pool.
int keep(std::unique_ptr<Archive> a, Archive*& out)
{
    if (int r = checkStoredFields(a->meta); r != VmxOk)
        return r;
    Pool& s = pool();
    a->lastUse = ++s.clock;
    out = a.get();
    const QString path = a->path;
    s.archives[path] = std::move(a);
    return VmxOk;
}

int acquireOnServer(const QString& path, const QString& folder, const QString& base, const QString& name,
                    Archive*& out)
{
    Pool& s = pool();
    auto it = s.archives.find(path);
    if (it != s.archives.end()) {
        it->second->lastUse = ++s.clock;
        out = it->second.get();
        return VmxOk;
    }
    FolderLock& fl = folderLock(folder);
    if (!fl.ok())
        return fl.status();
    auto a = newArchive(name, path, base, fl);
    if (int r = serverOpen(fl, base, a->meta, a->store); r != VmxOk)
        return r;
    return keep(std::move(a), out);
}

}  // namespace

int acquireArchive(const QString& name, Archive*& out)
{
    QString folder, base;
    const QString path = canonicalPath(name, &folder, &base);
    if (path.isEmpty())
        return VmxNoFile;
    Pool& s = pool();
    auto it = s.archives.find(path);
    const bool server = folderOnServer(folder);
    if (it != s.archives.end() && it->second->folder->onServer() != server && it->second->handles == 0 &&
        !it->second->inTxn) {
        // Idle from before the folder changed its store.
        s.archives.erase(it);
        it = s.archives.end();
    }
    if (server)
        return acquireOnServer(path, folder, base, name, out);
    // A restore's replacement cut short after its commit point is completed
    // before any of its files is opened.
    if (FolderLock& held = folderLock(folder); held.ok() && held.logMayBePending() && replacementPending(held))
        if (int st = recoverAtOpen(held); st != VmxOk)
            return st;
    // An archive in use here stays the one in use, whatever its name leads
    // to now: no look at the file (a unit opens its archives many times).
    if (it != s.archives.end() && (it->second->handles > 0 || it->second->inTxn)) {
        it->second->lastUse = ++s.clock;
        out = it->second.get();
        return VmxOk;
    }
    struct stat sb {};
    if (::stat(QFile::encodeName(path).constData(), &sb) != 0)
        return statusForErrno(errno);
    if (!S_ISREG(sb.st_mode))
        return VmxNotArchive;
    if (it != s.archives.end()) {
        Archive& a = *it->second;
        if (a.dev == sb.st_dev && a.ino == sb.st_ino) {
            a.lastUse = ++s.clock;
            out = &a;
            return VmxOk;
        }
        s.archives.erase(it);  // the file was replaced since: drop the stale connection
    }
    FolderLock& fl = folderLock(folder);
    if (!fl.ok())
        return fl.status();
    auto a = newArchive(name, path, base, fl);
    a->dev = sb.st_dev;
    a->ino = sb.st_ino;
    if (int r = openSqliteStore(path, a->meta, a->store); r != VmxOk)
        return r;
    return keep(std::move(a), out);
}

void releaseArchive(Archive*)
{
    // A unit keeps pointers to the archives it wrote: close nothing under it.
    if (!inUnit())
        closeIdleBeyondPool();
}

}  // namespace lumera::engine

lumera::VmxTypeResolver lumera::vmxSetTypeResolver(VmxTypeResolver r)
{
    return std::exchange(engine::resolver(), std::move(r));
}
