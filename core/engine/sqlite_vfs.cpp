#include "core/engine/sqlite_vfs.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <sqlite3.h>
#include <vector>

namespace lumera::engine {

namespace {

constexpr int kHeaderBytes = 32;       // the write-ahead file's own header
constexpr int kFrameHeaderBytes = 24;  // each frame's, before its page
constexpr std::size_t kMaxHeld = 1 << 20;  // a long transaction writes as it goes
constexpr std::size_t kMaxWrite = 0x1f000;  // the layer below takes under 128 KiB a call

std::atomic<std::int64_t> writesMade{0}, framesWritten{0};

sqlite3_vfs vfs{};
sqlite3_vfs* fallback = nullptr;  // the default when this layer was registered

// The file system below: the default of the moment (a test may put one of
// its own over SQLite's), never this layer itself.
sqlite3_vfs* root()
{
    sqlite3_vfs* d = sqlite3_vfs_find(nullptr);
    return d && d != &vfs ? d : fallback;
}

struct File {
    sqlite3_file base;  // first: SQLite sees a File as a sqlite3_file
    sqlite3_file* real = nullptr;
    bool wal = false;
    std::vector<char> held;  // frames not yet written, from `heldAt` on
    sqlite3_int64 heldAt = 0;
    bool commitPending = false;  // the next write is the page of a commit frame
    int heldFrames = 0;
};

File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

int flush(File& f)
{
    if (f.held.empty())
        return SQLITE_OK;
    int rc = SQLITE_OK;
    for (std::size_t done = 0; rc == SQLITE_OK && done < f.held.size(); done += kMaxWrite) {
        const int n = int(std::min(kMaxWrite, f.held.size() - done));
        rc = f.real->pMethods->xWrite(f.real, f.held.data() + done, n, f.heldAt + sqlite3_int64(done));
        writesMade.fetch_add(1, std::memory_order_relaxed);
    }
    framesWritten.fetch_add(f.heldFrames, std::memory_order_relaxed);
    f.held.clear();
    f.heldFrames = 0;
    f.commitPending = false;
    return rc;
}

int xWrite(sqlite3_file* p, const void* data, int n, sqlite3_int64 at)
{
    File& f = *of(p);
    if (!f.wal)
        return f.real->pMethods->xWrite(f.real, data, n, at);
    if (!f.held.empty() && at != f.heldAt + sqlite3_int64(f.held.size())) {
        if (int rc = flush(f); rc != SQLITE_OK)
            return rc;
    }
    if (f.held.empty())
        f.heldAt = at;
    const char* bytes = static_cast<const char*>(data);
    const bool lastOfCommit = f.commitPending;
    f.commitPending = false;
    if (n == kFrameHeaderBytes && at >= kHeaderBytes) {
        ++f.heldFrames;
        // Bytes 4-7: the database's size after a commit, zero in any other frame.
        f.commitPending = (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
    }
    f.held.insert(f.held.end(), bytes, bytes + n);
    if (lastOfCommit || f.held.size() >= kMaxHeld)
        return flush(f);
    return SQLITE_OK;
}

int xRead(sqlite3_file* p, void* data, int n, sqlite3_int64 at)
{
    File& f = *of(p);
    if (int rc = flush(f); rc != SQLITE_OK)
        return rc;
    return f.real->pMethods->xRead(f.real, data, n, at);
}

int xTruncate(sqlite3_file* p, sqlite3_int64 size)
{
    File& f = *of(p);
    if (int rc = flush(f); rc != SQLITE_OK)
        return rc;
    return f.real->pMethods->xTruncate(f.real, size);
}

int xSync(sqlite3_file* p, int flags)
{
    File& f = *of(p);
    if (int rc = flush(f); rc != SQLITE_OK)
        return rc;
    return f.real->pMethods->xSync(f.real, flags);
}

int xFileSize(sqlite3_file* p, sqlite3_int64* size)
{
    File& f = *of(p);
    if (int rc = flush(f); rc != SQLITE_OK)
        return rc;
    return f.real->pMethods->xFileSize(f.real, size);
}

void release(File& f)
{
    sqlite3_free(f.real);
    f.~File();
}

int xClose(sqlite3_file* p)
{
    File& f = *of(p);
    int rc = flush(f);
    const int closed = f.real->pMethods ? f.real->pMethods->xClose(f.real) : SQLITE_OK;
    if (rc == SQLITE_OK)
        rc = closed;
    release(f);
    return rc;
}

int xLock(sqlite3_file* p, int l) { return of(p)->real->pMethods->xLock(of(p)->real, l); }
int xUnlock(sqlite3_file* p, int l) { return of(p)->real->pMethods->xUnlock(of(p)->real, l); }
int xCheckReservedLock(sqlite3_file* p, int* r)
{
    return of(p)->real->pMethods->xCheckReservedLock(of(p)->real, r);
}
int xFileControl(sqlite3_file* p, int op, void* arg)
{
    return of(p)->real->pMethods->xFileControl(of(p)->real, op, arg);
}
int xSectorSize(sqlite3_file* p) { return of(p)->real->pMethods->xSectorSize(of(p)->real); }
int xDeviceCharacteristics(sqlite3_file* p)
{
    return of(p)->real->pMethods->xDeviceCharacteristics(of(p)->real);
}

const sqlite3_io_methods* realMethods(sqlite3_file* p, int version)
{
    const sqlite3_io_methods* m = of(p)->real->pMethods;
    return m->iVersion >= version ? m : nullptr;
}
int xShmMap(sqlite3_file* p, int page, int size, int extend, void volatile** out)
{
    const auto* m = realMethods(p, 2);
    return m ? m->xShmMap(of(p)->real, page, size, extend, out) : SQLITE_IOERR_SHMMAP;
}
int xShmLock(sqlite3_file* p, int offset, int n, int flags)
{
    const auto* m = realMethods(p, 2);
    return m ? m->xShmLock(of(p)->real, offset, n, flags) : SQLITE_IOERR_SHMLOCK;
}
void xShmBarrier(sqlite3_file* p)
{
    if (const auto* m = realMethods(p, 2))
        m->xShmBarrier(of(p)->real);
}
int xShmUnmap(sqlite3_file* p, int deleteFlag)
{
    const auto* m = realMethods(p, 2);
    return m ? m->xShmUnmap(of(p)->real, deleteFlag) : SQLITE_OK;
}
int xFetch(sqlite3_file* p, sqlite3_int64 at, int n, void** out)
{
    const auto* m = realMethods(p, 3);
    if (!m) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return m->xFetch(of(p)->real, at, n, out);
}
int xUnfetch(sqlite3_file* p, sqlite3_int64 at, void* page)
{
    const auto* m = realMethods(p, 3);
    return m ? m->xUnfetch(of(p)->real, at, page) : SQLITE_OK;
}

const sqlite3_io_methods methods = {
    3,         xClose,      xRead,     xWrite,  xTruncate,  xSync,       xFileSize,
    xLock,     xUnlock,     xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics,
    xShmMap,   xShmLock,    xShmBarrier,        xShmUnmap,    xFetch,      xUnfetch,
};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* p, int flags, int* outFlags)
{
    p->pMethods = nullptr;
    sqlite3_vfs* below = root();
    auto* real = static_cast<sqlite3_file*>(sqlite3_malloc(below->szOsFile));
    if (!real)
        return SQLITE_NOMEM;
    std::memset(real, 0, size_t(below->szOsFile));
    File* f = new (p) File;
    f->base.pMethods = nullptr;
    f->real = real;
    f->wal = (flags & SQLITE_OPEN_WAL) != 0;
    const int rc = below->xOpen(below, name, real, flags, outFlags);
    if (rc != SQLITE_OK || !real->pMethods) {
        if (real->pMethods)
            real->pMethods->xClose(real);
        release(*f);
        p->pMethods = nullptr;
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    p->pMethods = &methods;
    return SQLITE_OK;
}

void registerOnce()
{
    fallback = sqlite3_vfs_find(nullptr);
    vfs.iVersion = 3;
    vfs.szOsFile = int(sizeof(File));
    vfs.mxPathname = fallback->mxPathname;
    vfs.zName = "lumera-archivi";
    vfs.xOpen = xOpen;
    vfs.xDelete = [](sqlite3_vfs*, const char* n, int sync) { return root()->xDelete(root(), n, sync); };
    vfs.xAccess = [](sqlite3_vfs*, const char* n, int fl, int* r) { return root()->xAccess(root(), n, fl, r); };
    vfs.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
        return root()->xFullPathname(root(), n, size, out);
    };
    vfs.xDlOpen = [](sqlite3_vfs*, const char* n) { return root()->xDlOpen(root(), n); };
    vfs.xDlError = [](sqlite3_vfs*, int n, char* out) { root()->xDlError(root(), n, out); };
    vfs.xDlSym = [](sqlite3_vfs*, void* h, const char* s) { return root()->xDlSym(root(), h, s); };
    vfs.xDlClose = [](sqlite3_vfs*, void* h) { root()->xDlClose(root(), h); };
    vfs.xRandomness = [](sqlite3_vfs*, int n, char* out) { return root()->xRandomness(root(), n, out); };
    vfs.xSleep = [](sqlite3_vfs*, int us) { return root()->xSleep(root(), us); };
    vfs.xCurrentTime = [](sqlite3_vfs*, double* t) { return root()->xCurrentTime(root(), t); };
    vfs.xGetLastError = [](sqlite3_vfs*, int n, char* out) { return root()->xGetLastError(root(), n, out); };
    vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) {
        sqlite3_vfs* r = root();
        if (r->iVersion >= 2 && r->xCurrentTimeInt64)
            return r->xCurrentTimeInt64(r, t);
        double d = 0;
        const int rc = r->xCurrentTime(r, &d);
        *t = sqlite3_int64(d * 86400000.0);
        return rc;
    };
    // No system calls of its own to override: those are the layer below's.
    vfs.xSetSystemCall = nullptr;
    vfs.xGetSystemCall = nullptr;
    vfs.xNextSystemCall = nullptr;
    sqlite3_vfs_register(&vfs, 0);
}

}  // namespace

const char* archiveVfs()
{
    static std::once_flag once;
    std::call_once(once, registerOnce);
    return vfs.zName;
}

namespace {
// Registered before anything else can put a file system of its own at the
// head of SQLite's list: this layer, never the default, then never becomes
// the default when that one is taken away (a file system wrapping the
// default would wrap this layer, and this layer it).
[[maybe_unused]] const bool registeredAtStart = (archiveVfs(), true);
}  // namespace

std::int64_t walWritesMade() { return writesMade.load(); }
std::int64_t walFramesWritten() { return framesWritten.load(); }

}  // namespace lumera::engine
