// The archives' file layer: a commit's write-ahead frames go down in one
// write, every committed row is in the file before the commit returns (a
// connection that does not use the layer sees it at once), what a
// transaction wrote and rolled back is never seen, and a write the disk
// refuses fails the commit and leaves the file whole.

#include "support/engine_support.h"

#include "core/engine/sqlite_vfs.h"
#include "support/failing_disk.h"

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

TEST(ArchiveVfs, AWriteTheDiskRefusesFailsTheCommitAndLeavesTheFileWhole)
{
    Folder folder;
    const QString path = folder.archive(QStringLiteral("a.isd"));
    FailingDisk disk;  // the layer opens through the default of the moment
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
            FailingDisk::walWriteRc = SQLITE_FULL;
            EXPECT_NE(w.exec(insertRows(next, c.rows)), SQLITE_OK);
            FailingDisk::walWriteRc = 0;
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
