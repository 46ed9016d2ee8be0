// The commit log read back: a checkpoint reads only the archives' names of
// each entry, and finds the same entries, names and damage as the full read
// a replay makes.

#include "support/engine_support.h"

#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/engine/unit_log.h"
#include "core/engine/vmx.h"

#include <QFile>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace lumera;
using namespace lumera::engine;
using namespace enginetest;

namespace {

// Child: three units over aa and bb of folder a[0] (whole records, chosen
// fields and a record, a deletion and a record), killed as the third commits its second archive: the
// log keeps all three.
int roleThreeUnitsKilled(const Args& a)
{
    const QString folder = QString::fromStdString(a.at(0));
    VmxHandle ha = 0, hb = 0;
    if (VmxOpen(folder + "aa", 0, 3, ha, QString()) || VmxOpen(folder + "bb", 0, 3, hb, QString()))
        return 1;
    testhooks::setCheckpointEvery(1000);
    {
        Unit unit;
        VmxPut(ha, QStringLiteral("00001"), makeT("uno", "20020101"), VmxInsert);
        VmxPut(hb, QStringLiteral("00001"), makeT("uno", "20020101"), VmxInsert);
        if (unit.commit() != VmxOk)
            return 2;
    }
    {
        Unit unit;
        RecT t = makeT("uno", "20020101", "", 12.5);
        t.n = 3;
        vmxRiscriviCampi(ha, QStringLiteral("00001"), t, {QStringLiteral("importo"), QStringLiteral("n")});
        VmxPut(hb, QStringLiteral("00003"), makeT("tre", "20020103"), VmxInsert);
        if (unit.commit() != VmxOk)
            return 3;
    }
    testhooks::setHook([](testhooks::Point p, int n) {
        if (p == testhooks::Point::ArchiveCommit && n == 1)
            ::raise(SIGKILL);
        return 0;
    });
    Unit unit;
    VmxDelete(hb, QStringLiteral("00001"));
    VmxPut(ha, QStringLiteral("00002"), makeT("due", "20020102"), VmxInsert);
    return unit.commit();
}
const ChildRole threeUnitsKilled("threeunitskilled", roleThreeUnitsKilled);

QByteArray logOf(const QString& folder)
{
    QFile f(folder + "lumera-unit.jrn");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Read {
    int status = -1;
    std::vector<LogEntry> entries;
};

// `bytes` written to a file of their own and read back.
Read readBytes(const QString& dir, const QByteArray& bytes, bool images)
{
    const QString path = dir + "copia.jrn";
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    Read r;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    EXPECT_GE(fd, 0);
    r.status = readLog(fd, r.entries, images);
    ::close(fd);
    return r;
}

TEST(UnitLog, ACheckpointsReadOfNamesFindsWhatTheFullReadFinds)
{
    Folder folder;
    for (const char* c : {"aa", "bb"})
        ASSERT_EQ(createT(folder.archive(c)), VmxOk);
    vmxCloseAll();
    Child writer("threeunitskilled", {folder.path().toStdString()});
    writer.wait();
    const QByteArray log = logOf(folder.path());
    ASSERT_TRUE(log.startsWith("LUMU"));
    Folder copies;

    const Read full = readBytes(copies.path(), log, true);
    ASSERT_EQ(full.status, VmxOk);
    ASSERT_EQ(full.entries.size(), 3u);
    const std::vector<std::vector<QString>> names{{"aa.isd", "bb.isd"}, {"aa.isd", "bb.isd"}, {"aa.isd", "bb.isd"}};
    const std::vector<size_t> images{2, 2, 2};  // per entry: each archive's records written
    for (size_t i = 0; i < full.entries.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<QString> got, gotNames;
        size_t n = 0;
        for (const LogArchive& la : full.entries[i].archives) {
            got.push_back(la.base);
            n += la.images.size();
        }
        EXPECT_EQ(n, images[i]);
        std::vector<QString> want = names[i];
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }

    const Read onlyNames = readBytes(copies.path(), log, false);
    ASSERT_EQ(onlyNames.status, VmxOk);
    ASSERT_EQ(onlyNames.entries.size(), full.entries.size());
    for (size_t i = 0; i < full.entries.size(); ++i) {
        EXPECT_EQ(onlyNames.entries[i].seq, full.entries[i].seq);
        ASSERT_EQ(onlyNames.entries[i].archives.size(), full.entries[i].archives.size());
        for (size_t a = 0; a < full.entries[i].archives.size(); ++a) {
            EXPECT_EQ(onlyNames.entries[i].archives[a].base, full.entries[i].archives[a].base);
            EXPECT_TRUE(onlyNames.entries[i].archives[a].images.empty());
        }
    }
    EXPECT_EQ(basesOf(onlyNames.entries), basesOf(full.entries));

    // Damage seen by both reads alike: a letter of a record in the last
    // entry changed (the entry still reads as one), the last entry cut
    // short, a letter of a record in the first entry changed.
    const qsizetype last = log.lastIndexOf("LUMU"), due = log.indexOf("due", last), uno = log.indexOf("uno");
    ASSERT_GT(last, 0);
    ASSERT_GT(due, last);
    ASSERT_LT(uno, log.indexOf("LUMU", 4));
    const struct {
        const char* what;
        QByteArray bytes;
    } damaged[] = {
        {"a letter in the last entry", QByteArray(log).replace(due, 1, "D")},
        {"the last entry cut short", log.first(log.size() - 7)},
        {"a letter in the first entry", QByteArray(log).replace(uno, 1, "U")},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.what);
        ASSERT_NE(d.bytes, log);
        EXPECT_EQ(readBytes(copies.path(), d.bytes, true).status, VmxLogDamaged);
        EXPECT_EQ(readBytes(copies.path(), d.bytes, false).status, VmxLogDamaged);
    }
}

}  // namespace
