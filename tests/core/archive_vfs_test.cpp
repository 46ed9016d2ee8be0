// The archives' file layer: a commit's write-ahead frames go down in one
// write, every committed row is in the file before the commit returns (a
// connection that does not use the layer sees it at once), what a
// transaction wrote and rolled back is never seen, and a write the disk
// refuses fails the commit and leaves the file whole.

#include "support/engine_support.h"

#include "core/engine/sqlite_vfs.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

using namespace lumera;
using namespace lumera::engine;
using namespace enginetest;

namespace {

struct Db {
    sqlite3* db = nullptr;
    Db(const QString& path, const char* vfs)
    {
        EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs),
                  SQLITE_OK);
        sqlite3_busy_timeout(db, 5000);
    }
    ~Db() { sqlite3_close_v2(db); }
    int exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    long long one(const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        long long v = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return v;
    }
    std::string text(const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        std::string v;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return v;
    }
};

// Rows of about a page each, so that `n` rows dirty some `n` pages.
std::string insertRows(int from, int n)
{
    std::string sql = "BEGIN;";
    for (int i = from; i < from + n; ++i)
        sql += "INSERT INTO t VALUES(" + std::to_string(i) + ", zeroblob(3000));";
    return sql + "COMMIT;";
}

void makeTable(Db& d)
{
    ASSERT_EQ(d.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
                     "CREATE TABLE t(k INTEGER PRIMARY KEY, v BLOB);"),
              SQLITE_OK);
}

TEST(ArchiveVfs, ACommitGoesDownInOneWriteAndAnotherConnectionSeesItAtOnce)
{
    Folder folder;
    const QString path = folder.archive(QStringLiteral("a.isd"));
    Db w(path, archiveVfs());
    makeTable(w);
    Db r(path, nullptr);  // SQLite's own file system: only what is in the file
    const struct {
        int rows;
        std::int64_t writes;  // at most: a page and its header took two
    } table[] = {{1, 1}, {5, 1}, {20, 1}, {60, 3}};
    int next = 0;
    for (const auto& c : table) {
        SCOPED_TRACE(c.rows);
        const std::int64_t writes = walWritesMade(), frames = walFramesWritten();
        ASSERT_EQ(w.exec(insertRows(next, c.rows)), SQLITE_OK);
        next += c.rows;
        EXPECT_LE(walWritesMade() - writes, c.writes);
        EXPECT_GE(walFramesWritten() - frames, c.rows);
        EXPECT_EQ(r.one("SELECT count(*) FROM t"), next);
    }
}

TEST(ArchiveVfs, WhatATransactionWroteAndRolledBackIsNeverSeen)
{
    Folder folder;
    const QString path = folder.archive(QStringLiteral("a.isd"));
    Db w(path, archiveVfs());
    makeTable(w);
    ASSERT_EQ(w.exec(insertRows(0, 3)), SQLITE_OK);
    Db r(path, nullptr);
    // Past what the layer holds and past SQLite's page cache: written as it goes.
    ASSERT_EQ(w.exec("PRAGMA cache_size=50"), SQLITE_OK);
    std::string sql = insertRows(100, 600);
    sql.replace(sql.size() - 7, 7, "");  // no COMMIT
    ASSERT_EQ(w.exec(sql), SQLITE_OK);
    EXPECT_EQ(r.one("SELECT count(*) FROM t"), 3);
    ASSERT_EQ(w.exec("ROLLBACK"), SQLITE_OK);
    EXPECT_EQ(r.one("SELECT count(*) FROM t"), 3);
    ASSERT_EQ(w.exec(insertRows(1000, 2)), SQLITE_OK);
    EXPECT_EQ(r.one("SELECT count(*) FROM t"), 5);
    EXPECT_EQ(r.text("PRAGMA integrity_check"), "ok");
}

// A disk that refuses writes to write-ahead files while `full` is set.
struct RefusingDisk {
    static inline sqlite3_vfs* below = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};
    static inline bool full = false;
    struct File {
        sqlite3_file base;
        bool wal;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

    static int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out)
    {
        f->pMethods = nullptr;
        const int rc = below->xOpen(below, name, realOf(f), flags, out);
        if (rc != SQLITE_OK || !realOf(f)->pMethods)
            return rc;
        reinterpret_cast<File*>(f)->wal = (flags & SQLITE_OPEN_WAL) != 0;
        methods = *realOf(f)->pMethods;
        methods.xClose = [](sqlite3_file* x) { return realOf(x)->pMethods->xClose(realOf(x)); };
        methods.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
            return realOf(x)->pMethods->xRead(realOf(x), b, n, o);
        };
        methods.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
            if (full && reinterpret_cast<File*>(x)->wal)
                return SQLITE_FULL;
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
        f->pMethods = &methods;
        return rc;
    }

    RefusingDisk()
    {
        below = sqlite3_vfs_find(nullptr);
        vfs = *below;
        vfs.zName = "lumera-test-refusing";
        vfs.szOsFile = int(sizeof(File)) + below->szOsFile;
        vfs.xOpen = xOpen;
        vfs.xDelete = [](sqlite3_vfs*, const char* n, int d) { return below->xDelete(below, n, d); };
        vfs.xAccess = [](sqlite3_vfs*, const char* n, int fl, int* r) { return below->xAccess(below, n, fl, r); };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* n, int sz, char* o) {
            return below->xFullPathname(below, n, sz, o);
        };
        sqlite3_vfs_register(&vfs, 1);  // the layer opens through the default of the moment
    }
    ~RefusingDisk()
    {
        sqlite3_vfs_unregister(&vfs);
        full = false;
    }
};

TEST(ArchiveVfs, AWriteTheDiskRefusesFailsTheCommitAndLeavesTheFileWhole)
{
    Folder folder;
    const QString path = folder.archive(QStringLiteral("a.isd"));
    RefusingDisk disk;
    const struct {
        const char* what;
        int rows;
    } table[] = {
        {"a commit held whole", 2},
        {"a commit written as it goes", 400},
    };
    int next = 0;
    for (const auto& c : table) {
        SCOPED_TRACE(c.what);
        {
            Db w(path, archiveVfs());
            if (next == 0)
                makeTable(w);
            ASSERT_EQ(w.exec(insertRows(next, 3)), SQLITE_OK);
            next += 3;
            RefusingDisk::full = true;
            EXPECT_NE(w.exec(insertRows(next, c.rows)), SQLITE_OK);
            RefusingDisk::full = false;
            w.exec("ROLLBACK");
            EXPECT_EQ(w.one("SELECT count(*) FROM t"), next);
            ASSERT_EQ(w.exec(insertRows(next + 10000, 1)), SQLITE_OK);  // the next commit lands
            ++next;
        }
        Db r(path, nullptr);  // as the next start finds it
        EXPECT_EQ(r.one("SELECT count(*) FROM t"), next);
        EXPECT_EQ(r.text("PRAGMA integrity_check"), "ok");
    }
}

}  // namespace
