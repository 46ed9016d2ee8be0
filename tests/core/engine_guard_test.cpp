// Holds, locks and statuses the engine owes to whoever stands on it: an
// archive written by a unit is never deleted under it, an open ends on the
// file it opened, record locks belong to their handle, waits end, a full disk
// says so, and a file whose field table was altered is refused.

#include "support/engine_support.h"

#include "core/catalogue.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "support/fake_ui.h"
#include "support/failing_disk.h"

#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using namespace lumera;
using namespace enginetest;

namespace {

int countIn(const QString& name)
{
    Child c("count", {name.toStdString()});
    const std::string n = c.readLine();
    c.wait();
    return n.empty() ? -1 : std::stoi(n);
}

// ---- an archive written by a unit keeps its hold until the unit ends ----

TEST(EngineGuard, AnArchiveClosedInsideAUnitCannotBeKilledBeforeTheUnitEnds)
{
    Folder folder;
    const QString name = folder.archive("u");
    ASSERT_EQ(createT(name), VmxOk);
    {
        test::FakeUi ui;
        Unit unit;
        VmxHandle h = 0;
        ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
        ASSERT_EQ(VmxPut(h, "1", makeT("salvato", "x"), VmxInsert), VmxOk);
        ASSERT_EQ(VmxClose(h), VmxOk);  // registrations close archives midway
        Child killer("kill", {name.toStdString()});
        EXPECT_EQ(killer.readLine(), std::to_string(VmxInUse));
        ASSERT_EQ(unit.commit(), VmxOk);
    }
    EXPECT_TRUE(vmxExists(name));
    EXPECT_EQ(countIn(name), 1);
    // Once the unit has ended the hold goes with the last handle.
    Child killer("kill", {name.toStdString()});
    EXPECT_EQ(killer.readLine(), "0");
}

// ---- an open ends holding the file it opened ----

TEST(EngineGuard, AKillBetweenOpeningTheFileAndTakingTheHoldIsNeverWrittenInto)
{
    const struct {
        const char* what;
        bool recreate;  // the killer makes a new archive under the same name
    } table[] = {{"killed", false}, {"killed and made again", true}};
    for (const auto& t : table) {
        SCOPED_TRACE(t.what);
        Folder folder;
        const QString name = folder.archive("r");
        ASSERT_EQ(createT(name), VmxOk);
        bool killed = false;
        testhooks::setHook([&](testhooks::Point p, int) {
            if (p == testhooks::Point::OpenHold && !killed) {
                killed = true;
                Child killer("kill", {name.toStdString(), t.recreate ? "create" : ""});
                EXPECT_EQ(killer.readLine(), "0");
            }
            return 0;
        });
        VmxHandle h = 0;
        const int st = VmxOpen(name, 0, 3, h, QString());
        testhooks::setHook({});
        EXPECT_TRUE(killed);
        if (!t.recreate) {
            EXPECT_NE(st, VmxOk);
            EXPECT_FALSE(vmxExists(name));
            continue;
        }
        // The open is on the new file: what it writes is there for everyone.
        ASSERT_EQ(st, VmxOk);
        EXPECT_EQ(VmxPut(h, "1", makeT("nuovo", "x"), VmxInsert), VmxOk);
        EXPECT_EQ(countIn(name), 1);
        VmxClose(h);
    }
}

// ---- record locks belong to the handle that took them ----

TEST(EngineGuard, ARecordLockBelongsToItsHandle)
{
    Folder folder;
    const QString name = folder.archive("l");
    ASSERT_EQ(createT(name), VmxOk);
    VmxHandle first = 0, second = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, first, QString()), VmxOk);
    ASSERT_EQ(VmxOpen(name, 0, 3, second, QString()), VmxOk);
    auto otherProcess = [&] {
        Child c("trylock", {name.toStdString(), "00001"});
        return c.readLine();
    };

    ASSERT_EQ(VmxLock(first, "00001"), VmxOk);
    EXPECT_EQ(VmxLock(first, "00001"), VmxOk);       // its own holder may lock again
    EXPECT_EQ(VmxLock(second, "00001"), VmxBusy);    // another window of this program
    EXPECT_EQ(VmxLock(second, "00001  "), VmxBusy);  // padded: the same record
    EXPECT_EQ(VmxLock(second, "00002"), VmxOk);
    EXPECT_EQ(otherProcess(), std::to_string(VmxBusy));
    VmxUnlock(second, "00001");  // not its lock: nothing freed
    EXPECT_EQ(VmxLock(second, "00001"), VmxBusy);
    EXPECT_EQ(otherProcess(), std::to_string(VmxBusy));
    VmxUnlock(first, "00001");
    EXPECT_EQ(otherProcess(), "0");
    EXPECT_EQ(VmxLock(second, "00001"), VmxOk);
    EXPECT_EQ(VmxLock(first, "00001"), VmxBusy);

    // Closing a handle frees what it held.
    VmxClose(second);
    EXPECT_EQ(VmxLock(first, "00001"), VmxOk);
    EXPECT_EQ(VmxLock(first, "00002"), VmxOk);
    VmxClose(first);
    EXPECT_EQ(otherProcess(), "0");
}

TEST(EngineGuard, ALockHeldBeforeAUnitStaysHeldAfterIt)
{
    Folder folder;
    const QString name = folder.archive("p");
    ASSERT_EQ(createT(name), VmxOk);
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    auto otherProcess = [&](const char* key) {
        Child c("trylock", {name.toStdString(), key});
        return c.readLine();
    };
    test::FakeUi ui;
    ASSERT_EQ(VmxLock(h, "A"), VmxOk);  // a card being edited
    {
        Unit unit;
        ASSERT_EQ(lockWithWait(h, "A"), VmxOk);
        ASSERT_EQ(lockWithWait(h, "B"), VmxOk);
        ASSERT_EQ(VmxPut(h, "A", makeT("a", "x"), VmxWrite), VmxOk);
        ASSERT_EQ(VmxPut(h, "B", makeT("b", "x"), VmxWrite), VmxOk);
        VmxUnlock(h, "B");
        ASSERT_EQ(unit.commit(), VmxOk);
    }
    EXPECT_EQ(otherProcess("A"), std::to_string(VmxBusy));  // still the card's
    EXPECT_EQ(otherProcess("B"), "0");                      // the unit's own lock went with it
    VmxUnlock(h, "A");
    EXPECT_EQ(otherProcess("A"), "0");
    VmxClose(h);
}

// ---- waits end where nobody can cancel them ----

TEST(EngineGuard, ALockWaitWithNobodyToCancelItEndsAfterItsBound)
{
    Folder folder;
    const QString name = folder.archive("w");
    ASSERT_EQ(createT(name), VmxOk);
    // Holds the record for 20 s: far longer than the bound.
    Child holder("holdlockfor", {name.toStdString(), "K", "20000"});
    ASSERT_EQ(holder.readLine(), "locked");
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    testhooks::setSilentWaitBound(500);
    for (bool insideUnit : {false, true}) {
        SCOPED_TRACE(insideUnit ? "inside a unit" : "outside a unit");
        test::FakeUi ui;  // a silent interface: its waits cannot be cancelled
        QElapsedTimer t;
        t.start();
        int st = 0;
        if (insideUnit) {
            Unit unit;
            st = lockWithWait(h, "K");
            EXPECT_TRUE(unit.failed());
            EXPECT_NE(unit.commit(), VmxOk);
        } else {
            st = lockWithWait(h, "K");
        }
        EXPECT_EQ(st, VmxBusy);
        EXPECT_LT(t.elapsed(), 5000);
    }
    testhooks::setSilentWaitBound(0);
    holder.kill();
    EXPECT_EQ(lockWithWait(h, "K"), VmxOk);
    VmxClose(h);
}

// ---- a full disk is a full disk ----

TEST(EngineGuard, AnOpenThatFindsTheDiskFullSaysDiskFull)
{
    Folder folder;
    const struct {
        const char* what;
        int shmRc, openRc;
    } table[] = {
        {"the -shm file cannot be made", SQLITE_IOERR_SHMOPEN, 0},
        {"the -shm file cannot grow", SQLITE_IOERR_SHMSIZE, 0},
        {"the archive cannot be opened", 0, SQLITE_CANTOPEN},
    };
    int n = 0;
    for (const auto& t : table) {
        SCOPED_TRACE(t.what);
        const QString name = folder.archive(QStringLiteral("d%1").arg(++n));
        ASSERT_EQ(createT(name), VmxOk);
        FailingDisk full;
        FailingDisk::shmRc = t.shmRc;
        FailingDisk::openRc = t.openRc;
        VmxHandle h = 0;
        EXPECT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxDiskFull);
    }
}

// A handle open all session reads after someone else wrote a long unit: the
// read has to map more of the shared index, and the disk is full.
TEST(EngineGuard, AReadThatFindsTheDiskFullSaysDiskFull)
{
    Folder folder;
    const QString name = folder.archive("r");
    ASSERT_EQ(createT(name), VmxOk);
    const QByteArray file = vmxFileName(name).toUtf8();
    auto sql = [&](const char* text) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, "unix"), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, text, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    sql("CREATE TABLE grow(b)");
    vmxReleaseIdle();
    FailingDisk full;
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    RecT r;
    QString iv, pk;
    EXPECT_EQ(VmxGet(h, 0, VmxFind, "k", iv, pk, r), VmxNotFound);
    // Some 5,000 pages in one transaction, never copied back: past the first
    // block of the index, which the handle has mapped.
    sql("PRAGMA wal_autocheckpoint=0; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<5000) "
        "INSERT INTO grow SELECT zeroblob(3000) FROM n");
    FailingDisk::shmRc = SQLITE_IOERR_SHMSIZE;
    EXPECT_EQ(VmxGet(h, 0, VmxFind, "k", iv, pk, r), VmxDiskFull);
    FailingDisk::shmRc = 0;
    EXPECT_EQ(VmxGet(h, 0, VmxFind, "k", iv, pk, r), VmxNotFound);  // room again: reads go on
    VmxClose(h);
    vmxReleaseIdle();
}

// ---- an altered field table is refused at open ----

TEST(EngineGuard, AnArchiveWhoseFieldTableWasAlteredIsRefusedAtOpen)
{
    VmxTypeResolver program = vmxSetTypeResolver([](const QString& name) -> const RecordType* {
        return name == u"RecT" ? &RecT::type() : name == u"RecOther" ? &RecOther::type() : nullptr;
    });
    Folder folder;
    const struct {
        const char* what;
        const char* sql;  // "" leaves the file as created
        int status;
    } table[] = {
        {"as created", "", VmxOk},
        {"a kind changed", "UPDATE lumera_fields SET kind=1 WHERE name='nome'", VmxBadSchema},
        {"an array shortened", "UPDATE lumera_fields SET count=2 WHERE name='note'", VmxBadSchema},
        {"a field renamed", "UPDATE lumera_fields SET name='cognome' WHERE name='nome'", VmxBadSchema},
        {"an index narrowed", "UPDATE lumera_fields SET indexwidth=4 WHERE name='nome'", VmxBadSchema},
        {"an index added", "UPDATE lumera_fields SET indexwidth=3 WHERE name='note'", VmxBadSchema},
        {"a field dropped", "DELETE FROM lumera_fields WHERE name='valori'", VmxBadSchema},
        {"the type renamed", "UPDATE lumera_meta SET value='RecOther' WHERE name='type'", VmxBadSchema},
    };
    int n = 0;
    for (const auto& t : table) {
        SCOPED_TRACE(t.what);
        const QString name = folder.archive(QStringLiteral("a%1").arg(++n));
        ASSERT_EQ(createT(name), VmxOk);
        if (*t.sql) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((name + ".isd").toUtf8().constData(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, t.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        VmxHandle h = 0;
        EXPECT_EQ(VmxOpen(name, 0, 3, h, QString()), t.status);
        VmxClose(h);
    }
    vmxSetTypeResolver(program);

    // The program's own archives are checked against the catalogue's types.
    ASSERT_TRUE(program);
    const ArchiveInfo* pc = archiveByCode("pc");
    const QString name = folder.archive("2004ABpc");
    ASSERT_EQ(VmxCreate(name, pc->keyLength, pc->flags, 0, 0, pc->schema, pc->recordType()), VmxOk);
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxOk);
    VmxClose(h);
    vmxReleaseIdle();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((name + ".isd").toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE lumera_fields SET kind=2 WHERE pos=3", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(VmxOpen(name, 0, 3, h, QString()), VmxBadSchema);
}

}  // namespace

namespace enginetest {

// Kills an archive (and makes it again when asked), telling the status.
int roleKill(const Args& args)
{
    const QString name = QString::fromStdString(args.at(0));
    const int st = VmxKill(name);
    if (st == VmxOk && args.size() > 1 && args[1] == "create" && createT(name) != VmxOk)
        return 1;
    tellParent(std::to_string(st));
    return 0;
}

// Locks a record, tells "locked" and holds it for the given milliseconds.
int roleHoldLockFor(const Args& args)
{
    VmxHandle h = 0;
    if (VmxOpen(QString::fromStdString(args.at(0)), 0, 3, h, QString()) != 0)
        return 1;
    if (VmxLock(h, QString::fromStdString(args.at(1))) != 0)
        return 2;
    tellParent("locked");
    std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(args.at(2))));
    return 0;
}

namespace {
const ChildRole kill("kill", roleKill);
const ChildRole holdLockFor("holdlockfor", roleHoldLockFor);
}  // namespace

}  // namespace enginetest
