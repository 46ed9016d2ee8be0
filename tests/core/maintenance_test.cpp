// The maintenance calls on both backends: verification finds derived columns
// that are not what the record's fields give, the rebuild mends them and
// leaves every field as it was.

#include "core/engine/maintenance.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "support/archive_support.h"
#include "support/engine_support.h"

#include <QFile>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace enginetest;
using lumera::test::recordPerChiave;

namespace {

QString key(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// A statement run on the archive's own store, behind the engine's back.
void sulloStore(const Folder& folder, const QString& archive, const QString& sql)
{
    vmxCloseAll();
    QFile server(folder.path() + "server");
    if (!server.open(QIODevice::ReadOnly)) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(folder.archive(archive) + ".isd").constData(), &db,
                                  SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, QString(sql).arg("records").toUtf8().constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(db);
        return;
    }
    const QList<QByteArray> lines = server.readAll().split('\n');
    PGconn* c = PQconnectdb(lines.value(0).constData());
    const QString table = QString::fromUtf8(lines.value(1)) + ".\"" + archive + "\"";
    PGresult* r = PQexec(c, QString(sql).arg(table).toUtf8().constData());
    EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
}

class Maintenance : public ::testing::Test {
protected:
    void TearDown() override { vmxCloseAll(); }
    void fill(int n)
    {
        ASSERT_EQ(createT(folder.archive("aa")), 0);
        VmxHandle h = 0;
        ASSERT_EQ(VmxOpen(folder.archive("aa"), 0, 3, h, QString()), 0);
        Unit unit;
        for (int i = 1; i <= n; ++i)
            ASSERT_EQ(VmxPut(h, key(i), makeT(QStringLiteral("nome %1").arg(i), "20020101", "AA", i), VmxWrite), 0);
        ASSERT_EQ(unit.commit(), 0);
        VmxClose(h);
    }
    Folder folder;
};

TEST_F(Maintenance, AnIndexColumnOrAKeyChangedUnderARecordIsFoundAndRebuilt)
{
    fill(1500);
    const auto before = recordPerChiave<RecT>(folder.archive("aa"));
    QString report;
    ASSERT_EQ(vmxVerify(folder.archive("aa"), report), 0) << report.toStdString();
    EXPECT_TRUE(report.isEmpty());
    sulloStore(folder, "aa", "UPDATE %1 SET _i1='ZZZ' WHERE _k='01200'");
    sulloStore(folder, "aa", "UPDATE %1 SET _k='00003X' WHERE _k='00003'");
    EXPECT_EQ(vmxVerify(folder.archive("aa") + ".isd", report), VmxDamaged);
    EXPECT_TRUE(report.startsWith("Grp=1 ")) << report.toStdString();
    EXPECT_TRUE(report.contains(",Grp=2 ")) << report.toStdString();  // record 1,200 is in the second run of 1,000
    EXPECT_TRUE(report.endsWith(u','));
    EXPECT_EQ(report.count(u','), 2);
    ASSERT_EQ(vmxRebuild(folder.archive("aa")), 0);
    EXPECT_EQ(vmxVerify(folder.archive("aa"), report), 0) << report.toStdString();
    const auto after = recordPerChiave<RecT>(folder.archive("aa"));
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [k, r] : before) {
        ASSERT_EQ(after.count(k), 1u) << k.toStdString();
        EXPECT_EQ(after.at(k).nome, r.nome);
        EXPECT_EQ(after.at(k).importo, r.importo);
    }
    // The index works again: a find on it lands on the record.
    VmxHandle h = 0;
    ASSERT_EQ(VmxOpen(folder.archive("aa"), 0, 3, h, QString()), 0);
    RecT r;
    QString iv, pk;
    EXPECT_EQ(VmxGet(h, 1, VmxFind, "nome 1200", iv, pk, r), 0);
    EXPECT_EQ(pk, key(1200));
    VmxClose(h);
}

TEST_F(Maintenance, KeysThatComeOutEqualRefuseTheRebuildAndAMissingArchiveIsNamed)
{
    fill(20);
    sulloStore(folder, "aa", "UPDATE %1 SET _pk='00004' WHERE _k='00005'");
    EXPECT_EQ(vmxRebuild(folder.archive("aa")), VmxDuplicate);
    QString report;
    EXPECT_EQ(vmxVerify(folder.archive("aa"), report), VmxDamaged);  // nothing changed: still found
    EXPECT_EQ(vmxVerify(folder.archive("zz"), report), VmxNoFile);
    EXPECT_EQ(report, "Archivio non trovato,");
    EXPECT_EQ(vmxRebuild(folder.archive("zz")), VmxNoFile);
    EXPECT_FALSE(vmxCommitLogDamaged(folder.path()));
}

}  // namespace
