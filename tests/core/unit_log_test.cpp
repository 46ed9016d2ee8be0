// The commit log read back: a checkpoint reads only the archives' names of
// each entry, and finds the same entries, names and damage as the full read
// a replay makes.

#include "support/engine_support.h"

#include "core/engine/store.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/engine/unit_log.h"
#include "core/engine/vmx.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits>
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
    killAtStep(testhooks::Point::ArchiveCommit, 1);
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

namespace {

SqlValue intero(std::int64_t i)
{
    SqlValue v;
    v.kind = SqlValue::Int;
    v.i = i;
    return v;
}
SqlValue reale(double d)
{
    SqlValue v;
    v.kind = SqlValue::Real;
    v.d = d;
    return v;
}
SqlValue testo(const QByteArray& b, SqlValue::Kind k = SqlValue::Text)
{
    SqlValue v;
    v.kind = k;
    v.bytes = b;
    return v;
}

bool stessoValore(const SqlValue& a, const SqlValue& b)
{
    return a.kind == b.kind && a.i == b.i && std::memcmp(&a.d, &b.d, 8) == 0 && a.bytes == b.bytes;
}

}  // namespace

// Every kind of value and image an entry holds comes back as written: the
// entry is measured before it is written, so a value counted wrong would
// leave it short or long and unreadable.
TEST(UnitLog, EveryKindOfValueAndImageComesBackAsWritten)
{
    Archive a, b;
    a.base = QStringLiteral("2005BEmc.isd");
    b.base = QStringLiteral("città.isd");
    SqlValue nulla;
    Image intera;
    intera.kind = Image::Whole;
    intera.row = {nulla,
                  intero(0),
                  intero(-1),
                  intero(std::numeric_limits<std::int64_t>::min()),
                  reale(-0.0),
                  reale(1.95583),
                  testo(""),
                  testo("Cliente 001 S.r.l. — perché"),
                  testo(QByteArray("\0a\xff", 3), SqlValue::Blob),
                  testo(QByteArray(70000, 'x'))};
    Image colonne;
    colonne.kind = Image::Columns;
    colonne.columns = {2, 7, 40};
    colonne.row = {intero(5), testo("20051230"), reale(12.5)};
    Image via;
    via.kind = Image::Gone;
    a.changed.emplace(QByteArray("00001"), intera);
    a.changed.emplace(QByteArray("00002"), colonne);
    a.changed.emplace(QByteArray(), via);
    b.changed.emplace(QByteArray("\0k", 2), via);
    Archive vuoto;
    vuoto.base = QStringLiteral("xx.isd");

    QByteArray log;
    ASSERT_EQ(encodeLog(41, {&a, &vuoto, &b}, log), VmxOk);
    EXPECT_TRUE(log.startsWith("LUMU"));
    EXPECT_TRUE(log.endsWith("DONE"));
    Folder dir;
    const Read r = readBytes(dir.path(), log + log, true);  // two entries one after the other
    ASSERT_EQ(r.status, VmxOk);
    ASSERT_EQ(r.entries.size(), 2u);
    const LogEntry& e = r.entries[1];
    EXPECT_EQ(e.seq, 41);
    ASSERT_EQ(e.archives.size(), 3u);
    EXPECT_EQ(e.archives[0].base, a.base);
    EXPECT_EQ(e.archives[1].base, vuoto.base);
    EXPECT_TRUE(e.archives[1].images.empty());
    EXPECT_EQ(e.archives[2].base, b.base);
    const Archive* scritti[] = {&a, &vuoto, &b};
    for (size_t i = 0; i < 3; ++i) {
        const auto& got = e.archives[i].images;
        ASSERT_EQ(got.size(), scritti[i]->changed.size());
        size_t k = 0;
        for (const auto& [key, image] : scritti[i]->changed) {
            SCOPED_TRACE(testing::Message() << i << "/" << k);
            EXPECT_EQ(got[k].first, key);
            EXPECT_EQ(got[k].second.kind, image.kind);
            EXPECT_EQ(got[k].second.columns, image.columns);
            ASSERT_EQ(got[k].second.row.size(), image.row.size());
            for (size_t c = 0; c < image.row.size(); ++c)
                EXPECT_TRUE(stessoValore(got[k].second.row[c], image.row[c])) << c;
            ++k;
        }
    }
}

// The layout, byte by byte, of the smallest entry: a log left by an earlier
// run is read by this one.
TEST(UnitLog, AnEntryIsLaidOutAsLogsLeftBeforeAreRead)
{
    Archive a;
    a.base = QStringLiteral("a.isd");
    a.changed.emplace(QByteArray("k"), Image{});
    QByteArray log;
    ASSERT_EQ(encodeLog(7, {&a}, log), VmxOk);
    QByteArray want("LUMU"
                    "\x04\0\0\0"
                    "\x3b\0\0\0\0\0\0\0"  // 59 bytes in all
                    "\x07\0\0\0\0\0\0\0"
                    "\x01\0\0\0"
                    "\x05\0\0\0a.isd"
                    "\x01\0\0\0"
                    "\x02"  // gone
                    "\x01\0\0\0k",
                    47);
    const std::uint64_t sum = fnv1a(want);
    for (int i = 0; i < 8; ++i)
        want.append(char((sum >> (8 * i)) & 0xff));
    want.append("DONE");
    EXPECT_EQ(log.toHex(), want.toHex());
}
