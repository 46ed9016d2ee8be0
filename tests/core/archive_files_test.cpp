// Standalone archive files: the export a backup takes, the check before a
// restore and the set replacement, on files and (in the server run) on a
// server.

#include "core/engine/archive_files.h"
#include "core/engine/maintenance.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "support/archive_support.h"
#include "support/engine_support.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace enginetest;
using lumera::test::recordPerChiave;

namespace {

QString key(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// An archive of RecT holding records 1..n named `nome`.
void fill(const QString& archive, int n, const QString& nome)
{
    if (!vmxExists(archive)) {
        ASSERT_EQ(createT(archive), 0);
    }
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(archive, 0, 3, h, QString()), 0);
    Unit unit;
    for (int i = 1; i <= n; ++i)
        ASSERT_EQ(VmxPut(h, key(i), makeT(nome, "20020101", "AA", i), VmxWrite), 0);
    ASSERT_EQ(unit.commit(), 0);
    VmxClose(h);
}

// Name and count of the records of an archive, "" when it does not open.
QString content(const QString& archive)
{
    const auto all = recordPerChiave<RecT>(archive);
    if (all.empty())
        return {};
    return all.begin()->second.nome + QStringLiteral(":%1").arg(all.size());
}

// A staging folder inside the data folder, with standalone copies of
// archives holding `nome`.
QString stage(const Folder& folder, const QStringList& codes, const QString& nome, int n)
{
    const QString staging = folder.path() + ".cantiere-prova/";
    QDir().mkpath(staging);
    Folder scratch;  // built elsewhere, then exported as a backup would
    for (const QString& c : codes) {
        fill(scratch.archive(c), n, nome);
        EXPECT_EQ(vmxExportArchive(scratch.archive(c), staging + c + ".isd"), 0);
    }
    vmxReleaseIdle();
    return staging;
}

// Archives `codes` of the folder holding 5 records "vecchio", and their
// replacements of 7 records "nuovo" staged in it.
QString oldAndStaged(const Folder& folder, const QStringList& codes)
{
    for (const QString& c : codes)
        fill(folder.archive(c), 5, "vecchio");
    vmxCloseAll();
    return stage(folder, codes, "nuovo", 7);
}

std::vector<VmxReplacement> setOf(const QString& staging, const QStringList& codes)
{
    std::vector<VmxReplacement> set;
    for (const QString& c : codes)
        set.push_back({staging + c + ".isd", c + ".isd"});
    return set;
}

bool integrityOk(const QString& file)
{
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW)
            ok = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) == "ok";
        sqlite3_finalize(q);
    }
    sqlite3_close_v2(db);
    return ok;
}

class ArchiveFiles : public ::testing::Test {
protected:
    void TearDown() override
    {
        testhooks::setHook({});
        vmxCloseAll();
    }
    Folder folder;
};

TEST_F(ArchiveFiles, AnExportIsAStandaloneArchiveWithEveryCommittedRecord)
{
    fill(folder.archive("aa"), 300, "vecchio");
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(folder.archive("aa"), 0, 3, h, QString()), 0);  // open: its recent commits in "-wal"
    ASSERT_EQ(VmxPut(h, key(301), makeT("ultimo", "20020101"), VmxInsert), 0);
    QTemporaryDir out;  // a plain folder, whatever store the data folder has
    const QString file = out.path() + "/copia.isd";
    ASSERT_EQ(vmxExportArchive(folder.archive("aa"), file), 0);
    VmxClose(h);
    EXPECT_TRUE(QFile::exists(file));
    for (const QString& f : QDir(out.path()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(f == "copia.isd" || f.startsWith("lumera")) << f.toStdString();  // no hidden name, no side file
    EXPECT_TRUE(integrityOk(file));
    EXPECT_EQ(vmxCheckArchiveFile(file), 0);
    auto all = recordPerChiave<RecT>(file.chopped(4));
    EXPECT_EQ(all.size(), 301u);
    EXPECT_EQ(all[key(301)].nome.trimmed(), "ultimo");
    EXPECT_EQ(vmxExportArchive(folder.archive("aa"), file), VmxExists);  // never over a file that is there
}

TEST_F(ArchiveFiles, TheCheckRefusesWhatIsNotAWholeArchiveOfOurs)
{
    Folder scratch;
    FILE_ARCHIVES_ONLY();
    fill(scratch.archive("buono"), 2000, "x");
    vmxCloseAll();
    const QString good = scratch.archive("buono") + ".isd";
    auto copyAs = [&](const QString& name) {
        const QString f = folder.path() + name;
        QFile::copy(good, f);
        QFile(f).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return f;
    };
    const QString text = folder.path() + "testo.isd";
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("2002ABpc non è un archivio\n");
    t.close();
    const QString foreign = folder.path() + "estraneo.isd";
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(foreign).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Pages of the table overwritten in the middle of the file.
    const QString damaged = copyAs("rotto.isd");
    QFile d(damaged);
    ASSERT_TRUE(d.open(QIODevice::ReadWrite));
    const qint64 size = d.size();
    ASSERT_GT(size, 40000);
    d.seek(size / 2);
    d.write(QByteArray(8192, '\x5a'));
    d.close();
    // A field table the program does not know for that record type.
    const QString otherType = copyAs("altrotipo.isd");
    const auto before = vmxSetTypeResolver([](const QString& name) -> const RecordType* {
        return name == RecT::type().name ? &RecOther::type() : nullptr;
    });
    const struct {
        QString file;
        int status;
    } cases[] = {{good, VmxOk}, {text, VmxNotArchive}, {foreign, VmxNotArchive},
                 {damaged, VmxDamaged}, {otherType, VmxBadSchema}, {folder.path() + "manca.isd", VmxNoFile}};
    for (const auto& c : cases) {
        if (c.file == good)
            continue;  // checked under the program's own resolver below
        EXPECT_EQ(vmxCheckArchiveFile(c.file), c.status) << c.file.toStdString();
    }
    vmxSetTypeResolver(before);
    EXPECT_EQ(vmxCheckArchiveFile(good), VmxOk);
    EXPECT_EQ(vmxCheckArchiveFile(otherType), VmxOk);
}

TEST_F(ArchiveFiles, ASetIsReplacedWholeAndAnOpenArchiveRefusesAll)
{
    const QStringList codes{"aa", "bb", "cc"};
    const QString staging = oldAndStaged(folder, codes);
    {
        Child other("holdopen", {folder.archive("bb").toStdString()});
        ASSERT_EQ(other.readLine(), "open");
        QStringList inUse;
        EXPECT_EQ(vmxReplaceArchives(folder.path(), setOf(staging, codes), inUse), VmxInUse);
        EXPECT_EQ(inUse, QStringList{"bb"});
        for (const QString& c : codes)
            EXPECT_EQ(content(folder.archive(c)), "vecchio:5") << c.toStdString();
        vmxCloseAll();
        other.writeLine("");
        other.wait();
    }
    QStringList inUse;
    int st = VmxInUse;
    for (int i = 0; i < 40 && st == VmxInUse; ++i) {  // a server ends the other's session on its own time
        st = vmxReplaceArchives(folder.path(), setOf(staging, codes), inUse);
        if (st == VmxInUse)
            QThread::msleep(50);
    }
    ASSERT_EQ(st, 0);
    for (const QString& c : codes)
        EXPECT_EQ(content(folder.archive(c)), "nuovo:7") << c.toStdString();
    EXPECT_FALSE(QFile::exists(folder.path() + "lumera-replace.jrn"));
    // The restored archives take writes as any other.
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(folder.archive("aa"), 0, 3, h, QString()), 0);
    EXPECT_EQ(VmxPut(h, key(8), makeT("dopo", "20020101"), VmxInsert), 0);
    VmxClose(h);
    EXPECT_EQ(recordPerChiave<RecT>(folder.archive("aa")).size(), 8u);
}

TEST_F(ArchiveFiles, AReplacementStoppedAfterItsCommitPointIsCompletedByTheNextOpen)
{
    FILE_ARCHIVES_ONLY();
    const QStringList codes{"aa", "bb", "cc"};
    const QString staging = oldAndStaged(folder, codes);
    testhooks::setHook([](testhooks::Point p, int n) {
        return p == testhooks::Point::ReplaceMove && n == 2 ? int(VmxIoError) : 0;
    });
    QStringList inUse;
    EXPECT_EQ(vmxReplaceArchives(folder.path(), setOf(staging, codes), inUse), VmxIoError);
    testhooks::setHook({});
    EXPECT_TRUE(QFile::exists(folder.path() + "lumera-replace.jrn"));
    // The first open in the folder finishes every move before it reads.
    EXPECT_EQ(content(folder.archive("cc")), "nuovo:7");
    for (const QString& c : codes)
        EXPECT_EQ(content(folder.archive(c)), "nuovo:7") << c.toStdString();
    EXPECT_FALSE(QFile::exists(folder.path() + "lumera-replace.jrn"));
}

TEST_F(ArchiveFiles, AReplacementStoppedBeforeItsCommitPointReplacesNothing)
{
    FILE_ARCHIVES_ONLY();
    const QStringList codes{"aa", "bb"};
    const QString staging = oldAndStaged(folder, codes);
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::ReplaceLog ? int(VmxDiskFull) : 0; });
    QStringList inUse;
    EXPECT_EQ(vmxReplaceArchives(folder.path(), setOf(staging, codes), inUse), VmxDiskFull);
    testhooks::setHook({});
    EXPECT_FALSE(QFile::exists(folder.path() + "lumera-replace.jrn"));
    for (const QString& c : codes)
        EXPECT_EQ(content(folder.archive(c)), "vecchio:5") << c.toStdString();
}

TEST_F(ArchiveFiles, AServerReplacementCutShortReplacesNothing)
{
    if (!onServer())
        GTEST_SKIP() << "archives on a server only";
    const QStringList codes{"aa", "bb"};
    const QString staging = oldAndStaged(folder, codes);
    testhooks::setHook([](testhooks::Point p, int n) {
        return p == testhooks::Point::ReplaceMove && n == 2 ? int(VmxIoError) : 0;
    });
    QStringList inUse;
    EXPECT_EQ(vmxReplaceArchives(folder.path(), setOf(staging, codes), inUse), VmxIoError);
    testhooks::setHook({});
    for (const QString& c : codes)
        EXPECT_EQ(content(folder.archive(c)), "vecchio:5") << c.toStdString();
}

// Child: replaces aa, bb, cc of folder a[0] by the files staged in a[1],
// killed at the step a[2] ("ReplaceLog:0", "ReplaceMove:2", ...).
int roleReplace(const Args& a)
{
    const std::string spec = a.at(2);
    const std::string name = spec.substr(0, spec.find(':'));
    const int n = std::stoi(spec.substr(spec.find(':') + 1));
    const testhooks::Point point = name == "ReplaceLog" ? testhooks::Point::ReplaceLog : testhooks::Point::ReplaceMove;
    killAtStep(point, n);
    QStringList inUse;
    const QString staging = QString::fromStdString(a.at(1));
    return vmxReplaceArchives(QString::fromStdString(a.at(0)), setOf(staging, {"aa", "bb", "cc"}), inUse);
}
const ChildRole replaceRole("replacekilled", roleReplace);

TEST_F(ArchiveFiles, AReplacementKilledAtAnyStepLeavesTheOldSetOrTheNewOne)
{
    FILE_ARCHIVES_ONLY();
    const QStringList codes{"aa", "bb", "cc"};
    const struct {
        const char* at;
        bool replaced;
    } cases[] = {{"ReplaceLog:0", false}, {"ReplaceMove:1", true}, {"ReplaceMove:2", true},
                 {"ReplaceMove:3", true}, {"ReplaceMove:9", true}};
    for (const auto& c : cases) {
        Folder f;
        const QString staging = oldAndStaged(f, codes);
        Child child("replacekilled", {f.path().toStdString(), staging.toStdString(), c.at});
        child.wait();
        const QString want = c.replaced ? "nuovo:7" : "vecchio:5";
        for (const QString& code : codes) {
            EXPECT_EQ(content(f.archive(code)), want) << c.at << " " << code.toStdString();
            EXPECT_TRUE(integrityOk(f.archive(code) + ".isd")) << c.at;
        }
        EXPECT_FALSE(QFile::exists(f.path() + "lumera-replace.jrn")) << c.at;
        vmxCloseAll();
    }
}

// Child: one unit writing key 90 into aa and bb of folder a[0], killed once
// its first archive has committed (past the commit point).
int roleUnitKilled(const Args& a)
{
    const QString folder = QString::fromStdString(a.at(0));
    VmxHandle ha = 0, hb = 0;
    if (VmxOpen(folder + "aa", 0, 3, ha, QString()) || VmxOpen(folder + "bb", 0, 3, hb, QString()))
        return 1;
    killAtStep(testhooks::Point::ArchiveCommit, 1);
    Unit unit;
    VmxPut(ha, key(90), makeT("unità", "20020101"), VmxInsert);
    VmxPut(hb, key(90), makeT("unità", "20020101"), VmxInsert);
    return unit.commit();
}
const ChildRole unitKilled("unitkilled", roleUnitKilled);

TEST_F(ArchiveFiles, APendingUnitIsCompletedBeforeTheReplacementAndNeverLandsOnTheNewFile)
{
    FILE_ARCHIVES_ONLY();
    for (const char* c : {"aa", "bb"})
        fill(folder.archive(c), 5, "vecchio");
    vmxCloseAll();
    Child writer("unitkilled", {folder.path().toStdString()});
    writer.wait();
    QFile log(folder.path() + "lumera-unit.jrn");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    ASSERT_TRUE(log.read(4) == "LUMU");  // left pending
    log.close();
    const QString staging = stage(folder, {"bb"}, "nuovo", 7);
    QStringList inUse;
    ASSERT_EQ(vmxReplaceArchives(folder.path(), setOf(staging, {"bb"}), inUse), 0);
    const auto bb = recordPerChiave<RecT>(folder.archive("bb"));
    EXPECT_EQ(bb.size(), 7u);  // exactly the backup's records
    EXPECT_EQ(bb.count(key(90)), 0u);
    EXPECT_EQ(recordPerChiave<RecT>(folder.archive("aa")).count(key(90)), 1u);  // the unit landed whole first
}

TEST_F(ArchiveFiles, ADamagedCommitLogDoesNotStopARestoreAndIsSetAsideOnlyWhenAsked)
{
    FILE_ARCHIVES_ONLY();
    const QStringList codes{"aa"};
    fill(folder.archive("aa"), 5, "vecchio");
    vmxCloseAll();
    // A live log whose body cannot be read.
    QFile log(folder.path() + "lumera-unit.jrn");
    ASSERT_TRUE(log.open(QIODevice::ReadWrite));
    log.write(QByteArray("LUMU") + QByteArray(60, '\x7f'));
    log.close();
    const QString staging = stage(folder, codes, "nuovo", 7);
    QStringList inUse;
    bool damaged = false;
    ASSERT_EQ(vmxReplaceArchives(folder.path(), setOf(staging, codes), inUse, &damaged), 0);
    EXPECT_TRUE(damaged);
    EXPECT_EQ(content(folder.archive("aa")), "nuovo:7");
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(folder.archive("aa"), 0, 3, h, QString()), 0);
    EXPECT_EQ(VmxPut(h, key(9), makeT("no", "20020101"), VmxInsert), VmxLogDamaged);  // writes stay refused
    VmxClose(h);
    QString aside;
    ASSERT_EQ(vmxSetAsideDamagedLog(folder.path(), aside), 0);
    EXPECT_EQ(aside, "lumera-unit.jrn.danneggiato");
    QFile kept(folder.path() + aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().startsWith("LUMU"));  // never deleted
    ASSERT_EQ(VmxOpen(folder.archive("aa"), 0, 3, h, QString()), 0);
    EXPECT_EQ(VmxPut(h, key(9), makeT("sì", "20020101"), VmxInsert), 0);
    VmxClose(h);
    // A second one gets the next name.
    ASSERT_TRUE(log.open(QIODevice::ReadWrite));
    log.write(QByteArray("LUMU") + QByteArray(60, '\x7f'));
    log.close();
    ASSERT_EQ(vmxSetAsideDamagedLog(folder.path(), aside), 0);
    EXPECT_EQ(aside, "lumera-unit.jrn.danneggiato.1");
}

}  // namespace

namespace {

TEST_F(ArchiveFiles, AKillSetGoesWholeOnlyWhenNoneIsOpenAndBeforeCanStopIt)
{
    const QStringList codes{"aa", "bb", "cc"};
    for (const QString& c : codes)
        fill(folder.archive(c), 3, "vecchio");
    vmxCloseAll();
    const QStringList names{"aa", "bb", "zz", "cc"};
    int before = 0;
    QStringList inUse, missing;
    {
        Child other("holdopen", {folder.archive("bb").toStdString()});
        ASSERT_EQ(other.readLine(), "open");
        EXPECT_EQ(vmxKillSet(folder.path(), names, inUse, missing, [&] { return ++before, 0; }), VmxInUse);
        EXPECT_EQ(inUse, QStringList{"bb"});
        EXPECT_EQ(before, 0);
        for (const QString& c : codes)
            EXPECT_EQ(content(folder.archive(c)), "vecchio:3") << c.toStdString();
        other.writeLine("");
        other.wait();
    }
    // A failure once every hold is held deletes nothing.
    int st = VmxInUse;
    for (int i = 0; i < 40 && st == VmxInUse; ++i) {  // a server ends the other's session on its own time
        st = vmxKillSet(folder.path(), names, inUse, missing, [] { return int(VmxIoError); });
        if (st == VmxInUse)
            QThread::msleep(50);
    }
    EXPECT_EQ(st, VmxIoError);
    for (const QString& c : codes)
        EXPECT_TRUE(vmxExists(folder.archive(c))) << c.toStdString();

    EXPECT_EQ(vmxKillSet(folder.path(), names, inUse, missing, [&] { return ++before, 0; }), 0);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(missing, QStringList{"zz"});
    for (const QString& c : codes)
        EXPECT_FALSE(vmxExists(folder.archive(c))) << c.toStdString();
    // A name that leads out of the folder is refused before anything.
    EXPECT_EQ(vmxKillSet(folder.path(), {"../aa"}, inUse, missing), VmxBadValue);
}

}  // namespace

namespace {

// Another program on the folder: opens the archive file with SQLite alone,
// reads it and closes it, as a tool would; tells how many records it read.
int roleToolRead(const Args& a)
{
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(a.at(0).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM records", -1, &q, nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW)
            n = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close_v2(db);
    tellParent(std::to_string(n));
    return 0;
}
const ChildRole toolRead("toolread", roleToolRead);

// The files this process holds open whose name ends in `suffix` and that
// were deleted meanwhile.
QStringList deletedOpenFiles(const QString& suffix)
{
    QStringList out;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.endsWith(suffix + QStringLiteral(" (deleted)")))
            out << target;
    }
    return out;
}

// A backup or a repair tried while this process has the archive open
// leaves SQLite's locks of it as they were: another program that opens and
// closes the file afterwards cannot take the archive's log away, and what
// this process writes next is seen by every other.
TEST_F(ArchiveFiles, ABackupOrARepairKeepsTheLocksOfTheArchivesThisProcessHasOpen)
{
    FILE_ARCHIVES_ONLY();
    QTemporaryDir out;
    const struct {
        const char* name;
        std::function<int(const QString&)> run;
        int status;
    } cases[] = {
        {"backup", [&](const QString& a) { return vmxExportArchive(a, out.path() + "/copia.isd"); }, VmxOk},
        {"repair", [](const QString& a) { return vmxRepair(a + ".isd", 1); }, VmxInUse},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive = folder.archive(QStringLiteral("a%1").arg(++n));
        fill(archive, 50, "vecchio");
        VmxHandle h = 0;
        ASSERT_EQ(VmxOpen(archive, 0, 3, h, QString()), 0);
        ASSERT_EQ(VmxPut(h, key(51), makeT("prima", "20020101"), VmxInsert), 0);
        EXPECT_EQ(c.run(archive), c.status);
        {
            Child tool("toolread", {(archive + ".isd").toStdString()});
            EXPECT_EQ(tool.readLine(), "51");
            EXPECT_EQ(tool.wait(), 0);
        }
        ASSERT_EQ(VmxPut(h, key(52), makeT("dopo", "20020101"), VmxInsert), 0);
        EXPECT_EQ(deletedOpenFiles("-wal"), QStringList());
        {
            Child reader("count", {archive.toStdString()});
            EXPECT_EQ(reader.readLine(), "52");
            EXPECT_EQ(reader.wait(), 0);
        }
        VmxClose(h);
    }
    EXPECT_EQ(recordPerChiave<RecT>(out.path() + "/copia").size(), 51u);
}

}  // namespace

namespace {

// The "-wal" of an archive holding commits not yet in its file: `n`
// records of `nome` rewritten while SQLite is told never to move them in.
QByteArray pendingLog(const QString& archive, int n)
{
    fill(archive, n, "nel log");
    vmxCloseAll();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(archive + ".isd").constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; UPDATE records SET nome='riscritto'", nullptr, nullptr, nullptr);
    QFile wal(archive + ".isd-wal");
    const QByteArray bytes = wal.open(QIODevice::ReadOnly) ? wal.readAll() : QByteArray();
    sqlite3_close_v2(db);
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Files SQLite keeps beside an archive that is gone belong to no file: an
// archive created under the name starts empty, and a set deletion that
// finds the archive gone takes them away.
TEST_F(ArchiveFiles, StaleSideFilesOfAGoneArchiveAreNeverReadAsItsOwn)
{
    FILE_ARCHIVES_ONLY();
    const QByteArray log = pendingLog(folder.archive("fonte"), 20);
    ASSERT_GT(log.size(), 4096);
    for (const char* name : {"nuovo", "cancellato"}) {
        writeFile(folder.archive(name) + ".isd-wal", log);
        writeFile(folder.archive(name) + ".isd-shm", QByteArray(32768, '\x11'));
    }
    ASSERT_EQ(createT(folder.archive("nuovo")), 0);
    EXPECT_EQ(recordPerChiave<RecT>(folder.archive("nuovo")).size(), 0u);
    vmxCloseAll();
    QStringList inUse, missing;
    EXPECT_EQ(vmxKillSet(folder.path(), {"cancellato"}, inUse, missing), 0);
    EXPECT_EQ(missing, QStringList{"cancellato"});
    for (const char* side : {".isd-wal", ".isd-shm"})
        EXPECT_FALSE(QFile::exists(folder.archive("cancellato") + side)) << side;
}

}  // namespace
