#include "support/failing_disk.h"

#include <cerrno>
#include <sqlite3.h>

namespace enginetest {

namespace {

sqlite3_vfs* below = nullptr;
sqlite3_vfs vfs{};
sqlite3_io_methods methods{};

struct File {
    sqlite3_file base;
    bool wal;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

int fail(int rc)
{
    FailingDisk::lastErrno = ENOSPC;
    return rc;
}

void takeMethods(const sqlite3_io_methods* real)
{
    methods = *real;
    methods.xClose = [](sqlite3_file* x) { return realOf(x)->pMethods->xClose(realOf(x)); };
    methods.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
        return realOf(x)->pMethods->xRead(realOf(x), b, n, o);
    };
    methods.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
        if (FailingDisk::walWriteRc && reinterpret_cast<File*>(x)->wal)
            return fail(FailingDisk::walWriteRc);
        return realOf(x)->pMethods->xWrite(realOf(x), b, n, o);
    };
    methods.xTruncate = [](sqlite3_file* x, sqlite3_int64 n) { return realOf(x)->pMethods->xTruncate(realOf(x), n); };
    methods.xSync = [](sqlite3_file* x, int fl) { return realOf(x)->pMethods->xSync(realOf(x), fl); };
    methods.xFileSize = [](sqlite3_file* x, sqlite3_int64* n) { return realOf(x)->pMethods->xFileSize(realOf(x), n); };
    methods.xLock = [](sqlite3_file* x, int l) { return realOf(x)->pMethods->xLock(realOf(x), l); };
    methods.xUnlock = [](sqlite3_file* x, int l) { return realOf(x)->pMethods->xUnlock(realOf(x), l); };
    methods.xCheckReservedLock = [](sqlite3_file* x, int* r) {
        return realOf(x)->pMethods->xCheckReservedLock(realOf(x), r);
    };
    methods.xFileControl = [](sqlite3_file* x, int op, void* a) {
        return realOf(x)->pMethods->xFileControl(realOf(x), op, a);
    };
    methods.xSectorSize = [](sqlite3_file* x) { return realOf(x)->pMethods->xSectorSize(realOf(x)); };
    methods.xDeviceCharacteristics = [](sqlite3_file* x) {
        return realOf(x)->pMethods->xDeviceCharacteristics(realOf(x));
    };
    methods.xShmMap = [](sqlite3_file* x, int pg, int sz, int ext, void volatile** p) {
        if (FailingDisk::shmRc)
            return fail(FailingDisk::shmRc);
        return realOf(x)->pMethods->xShmMap(realOf(x), pg, sz, ext, p);
    };
    methods.xShmLock = [](sqlite3_file* x, int o, int n, int fl) {
        return realOf(x)->pMethods->xShmLock(realOf(x), o, n, fl);
    };
    methods.xShmBarrier = [](sqlite3_file* x) { realOf(x)->pMethods->xShmBarrier(realOf(x)); };
    methods.xShmUnmap = [](sqlite3_file* x, int d) { return realOf(x)->pMethods->xShmUnmap(realOf(x), d); };
    methods.xFetch = [](sqlite3_file* x, sqlite3_int64 o, int n, void** p) {
        return realOf(x)->pMethods->xFetch(realOf(x), o, n, p);
    };
    methods.xUnfetch = [](sqlite3_file* x, sqlite3_int64 o, void* p) {
        return realOf(x)->pMethods->xUnfetch(realOf(x), o, p);
    };
}

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out)
{
    f->pMethods = nullptr;
    if (FailingDisk::openRc && (flags & SQLITE_OPEN_MAIN_DB))
        return fail(FailingDisk::openRc);
    const int rc = below->xOpen(below, name, realOf(f), flags, out);
    if (rc != SQLITE_OK || !realOf(f)->pMethods)
        return rc;
    reinterpret_cast<File*>(f)->wal = (flags & SQLITE_OPEN_WAL) != 0;
    if (!methods.xClose)
        takeMethods(realOf(f)->pMethods);  // every file of the layer below has the same
    f->pMethods = &methods;
    return rc;
}

}  // namespace

FailingDisk::FailingDisk()
{
    below = sqlite3_vfs_find(nullptr);
    vfs = *below;
    vfs.zName = "lumera-test-failing";
    vfs.szOsFile = int(sizeof(File)) + below->szOsFile;
    vfs.xOpen = xOpen;
    vfs.xDelete = [](sqlite3_vfs*, const char* n, int d) { return below->xDelete(below, n, d); };
    vfs.xAccess = [](sqlite3_vfs*, const char* n, int fl, int* r) { return below->xAccess(below, n, fl, r); };
    vfs.xFullPathname = [](sqlite3_vfs*, const char* n, int sz, char* o) {
        return below->xFullPathname(below, n, sz, o);
    };
    vfs.xGetLastError = [](sqlite3_vfs*, int, char*) { return lastErrno; };
    sqlite3_vfs_register(&vfs, 1);
}

FailingDisk::~FailingDisk()
{
    sqlite3_vfs_unregister(&vfs);
    openRc = shmRc = walWriteRc = lastErrno = 0;
}

}  // namespace enginetest
