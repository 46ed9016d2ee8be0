// A backup and a repair killed midway (a child process and SIGKILL): what
// they built under hidden names is left until the next start, or the next
// backup to the same folder, removes it; the archives are as they were.

#include "utilities/backup.h"

#include "company/install.h"
#include "company/registry.h"
#include "company/staging.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/maintenance.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/engine/vmx.h"
#include "core/records.h"
#include "support/archive_support.h"
#include "support/context_guard.h"
#include "support/engine_support.h"
#include "support/fake_ui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

using namespace lumera;

namespace {

int g_muoriAl = 0;  // the child dies at this step
int g_passi = 0;

// The child: "backup" (folder, zip) or "ripara" (folder, archive file),
// killed at step `passo` (a progress check of the zip, a record written).
int eseguiUcciso(const enginetest::Args& a)
{
    test::FakeUi silenzioso;
    const std::string& op = a.at(0);
    const QString cartella = QString::fromStdString(a.at(1));
    const QString bersaglio = QString::fromStdString(a.at(2));
    g_muoriAl = std::stoi(a.at(3));
    contesto().sessione.cartelladati = cartella;
    if (op == "backup") {
        impostaGuastoZip([] {
            if (++g_passi == g_muoriAl)
                ::raise(SIGKILL);
            return false;
        });
        return eseguiBackup({cartella, "2002", "AB", true, false}, bersaglio, {}).stato == 0 ? 0 : 1;
    }
    if (op == "ripara") {
        testhooks::setHook([](testhooks::Point p, int n) {
            if (p == testhooks::Point::CopyRow && n == g_muoriAl)
                ::raise(SIGKILL);
            return 0;
        });
        return vmxRepair(bersaglio, 1) == 0 ? 0 : 1;
    }
    return 2;
}
const enginetest::ChildRole ucciso("interrotto", eseguiUcciso);

QStringList nascostiInterrotti(const QString& cartella)
{
    return QDir(cartella).entryList({".*.tmp-*"}, QDir::Files | QDir::Hidden);
}

QByteArray bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Interrotti : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        cartella = dir.path() + "/dati/";
        copie = dir.path() + "/copie/";
        QDir().mkpath(cartella);
        QDir().mkpath(copie);
        ASSERT_EQ(installaCartella(cartella, "2002"), 0);
        vmxCloseAll();
    }
    void TearDown() override { vmxCloseAll(); }

    // Runs the child; true when it died of the kill.
    bool ucciso(const char* op, const QString& bersaglio, int passo)
    {
        enginetest::Child figlio("interrotto", {op, cartella.toStdString(), bersaglio.toStdString(), std::to_string(passo)});
        return figlio.wait() == 128 + SIGKILL;
    }

    test::ContestoProtetto protetto;
    test::FakeUi ui;
    QTemporaryDir dir;
    QString cartella, copie;
};

TEST_F(Interrotti, ABackupKilledWhileWritingLeavesNothingAfterTheNextStartOrTheNextBackup)
{
    const QString zip = copie + "copia.zip";
    for (const bool nuovoAvvio : {true, false}) {
        SCOPED_TRACE(nuovoAvvio ? "nuovo avvio" : "backup seguente");
        ASSERT_TRUE(ucciso("backup", zip, 3));
        EXPECT_FALSE(nascostiInterrotti(copie).isEmpty()) << "killed while the zip was written";
        EXPECT_FALSE(test::lasciatiInCartella(cartella).isEmpty());
        if (nuovoAvvio) {
            EXPECT_EQ(recuperaLavoriInterrotti(cartella), 0);
            EXPECT_EQ(nascostiInterrotti(copie), QStringList());
        } else {
            ASSERT_EQ(eseguiBackup({cartella, "2002", "AB", true, false}, zip, {}).stato, 0);
            EXPECT_EQ(nascostiInterrotti(copie), QStringList());
            EXPECT_EQ(recuperaLavoriInterrotti(cartella), 0);
        }
        EXPECT_EQ(test::lasciatiInCartella(cartella), QStringList());
        EXPECT_EQ(QFile::exists(zip), !nuovoAvvio);
    }
}

TEST_F(Interrotti, ARepairKilledWhileBuildingLeavesNothingAfterTheNextStart)
{
    const QString mc = cartella + "2002ABmc";
    {
        VmxHandle h = 0;
        ASSERT_EQ(VmxOpen(mc, 0, 3, h, QString()), 0);
        Unit u;
        RecMovContabili r;
        for (int i = 1; i <= 2000; ++i) {
            r.dataregistrazione = "20020301";
            r.descrizione = QStringLiteral("riga %1").arg(i);
            ASSERT_EQ(VmxPut(h, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), r, VmxWrite), 0);
        }
        ASSERT_EQ(u.commit(), 0);
        VmxClose(h);
        vmxCloseAll();
    }
    const QByteArray prima = bytes(mc + ".isd");
    for (int passo : {1, 1500}) {
        SCOPED_TRACE(passo);
        ASSERT_TRUE(ucciso("ripara", mc + ".isd", passo));
        EXPECT_FALSE(QDir(cartella).entryList({".ripara-*"}, QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_EQ(recuperaLavoriInterrotti(cartella), 0);
        EXPECT_EQ(test::lasciatiInCartella(cartella), QStringList());
        EXPECT_EQ(bytes(mc + ".isd"), prima);  // nothing replaced
        EXPECT_FALSE(QFile::exists(mc + ".isd.danneggiato"));
        QString rapporto;
        EXPECT_EQ(vmxVerify(mc, rapporto), 0) << rapporto.toStdString();
    }
}

}  // namespace
