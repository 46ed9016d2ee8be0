// BACK1 and BACK2 in a window: the checks of "OK", the targets, the
// question before a zip is replaced, the log entries, a backup done with
// the keyboard alone.

#include "utilities/forms/backup.h"

#include "company/choice.h"
#include "company/install.h"
#include "company/workarchive.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/textlog.h"
#include "core/engine/vmx.h"
#include "core/records.h"
#include "support/archive_support.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"
#include "support/forms/attese.h"
#include "support/forms/cartella_installata.h"
#include "support/forms/controlli.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace lumera::test {
namespace {

class BackupWindows : public CartellaInstallata {
protected:
    void preparaCartella() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + "/impostazioni");
        copie = dir.path() + "/copie";
        QDir().mkpath(copie);
        // The company in use renamed "ALFA S.R.L.", with a year 2001 of the other company only.
        RecAzienda az;
        ASSERT_EQ(leggiRecord(cartella + "dataz", "AB", az), 0);
        az.ragionesociale = "ALFA S.R.L.";
        scriviRecord(cartella + "dataz", "AB", az);
        ASSERT_EQ(creaArchivio(cartella, "ct", "2001", "AC", 0), 0);
        ricordaCartellaBackup(copie);
    }
    void SetUp() override
    {
        CartellaInstallata::SetUp();
        contesto().sessione.dataoggi = "15/03/2002";
        contesto().sessione.ragionesocialeInUso = "ALFA S.R.L.";
    }
    QByteArray registro()
    {
        QByteArray voci;
        vmxReadLog(cartella + "2002AB--.isx", voci);
        return voci;
    }

    QString copie;
};

TEST_F(BackupWindows, OpensOnTheCompanyInUseAndRefusesAnUnsafeTarget)
{
    FinestraBackup w;
    attiva(w);
    auto* aziende = controllo<QComboBox>(&w, "Combo1");
    auto* anni = controllo<QComboBox>(&w, "Combo2");
    auto* bersaglio = controllo<QLineEdit>(&w, "text1");
    EXPECT_EQ(aziende->currentText(), "ALFA S.R.L.");
    EXPECT_EQ(aziende->itemText(0), "ALFA S.R.L.");  // name order
    EXPECT_EQ(aziende->itemText(1), "Azienda AAAAAAAAA");
    EXPECT_EQ(anni->count(), 1);  // 2001 is the other company's only
    EXPECT_EQ(anni->currentText(), "2002");
    EXPECT_EQ(bersaglio->text(), copie + "/backup archivi ALFA S.R.L. 2002");
    EXPECT_FALSE(controllo<QCheckBox>(&w, "Check1")->isEnabled());
    EXPECT_TRUE(controllo<QCheckBox>(&w, "Check2")->isChecked());
    EXPECT_EQ(controllo<QCheckBox>(&w, "Check3")->text(), "Backup di tutti gli archivi della directory di Lumera ");
    controllo<QPushButton>(&w, "Command1")->click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.events.back().title, "Errore");
    EXPECT_EQ(ui.lastMessage(), QString::fromUtf8("Nel nome del file di backup non è possibile utilizzare i seguenti "
                                                  "caratteri:  . * ? < > / | \""));
    attendi([&] { return bersaglio->hasFocus(); });
    EXPECT_TRUE(bersaglio->hasFocus());
    EXPECT_TRUE(QDir(copie).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // Ticking and unticking "all": the target without "archivi".
    auto* tutti = controllo<QCheckBox>(&w, "Check3");
    tutti->click();
    EXPECT_EQ(bersaglio->text(), copie + "/backup archivi directory Lumera");
    tutti->click();
    EXPECT_EQ(bersaglio->text(), copie + "/backup ALFA S.R.L. 2002");
    // An empty target: a beep and the focus there.
    ui.clear();
    bersaglio->clear();
    controllo<QPushButton>(&w, "Command2")->setFocus();
    controllo<QPushButton>(&w, "Command1")->click();
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_TRUE(ui.messages().empty());
    attendi([&] { return bersaglio->hasFocus(); });
    EXPECT_TRUE(bersaglio->hasFocus());
}

TEST_F(BackupWindows, ABackupWithTheKeyboardAloneAndTheQuestionBeforeAZipIsReplaced)
{
    FinestraBackup w;
    attiva(w);
    auto* bersaglio = controllo<QLineEdit>(&w, "text1");
    EXPECT_TRUE(controllo<QComboBox>(&w, "Combo1")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(bersaglio->hasFocus());
    QTest::keyClick(bersaglio, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(bersaglio, copie + "/copia alfa");
    QTest::keyClick(bersaglio, Qt::Key_Return);
    const QString zip = copie + "/copia alfa.zip";
    ASSERT_TRUE(QFile::exists(zip)) << ui.lastMessage().toStdString();
    EXPECT_EQ(ui.lastMessage(), "Operazione effettuata");
    EXPECT_EQ(ui.events.back().icon, Icon::Information);
    EXPECT_TRUE(w.isVisible());  // stays open for another
    EXPECT_EQ(controllo<QProgressBar>(&w, "ProgressBar1")->value(), 0);
    EXPECT_TRUE(registro().contains("Effettuato backup ALFA S.R.L."));
    // The standing archives of the company in use open again.
    for (int n : {kArchivioAzienda, kArchivioCiva, kArchivioCt, kArchivioPc, kArchivioPr})
        EXPECT_NE(contesto().archivi.archivio[n], 0) << n;
    // Again: the question, No the default; No writes nothing.
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray first = f.readAll();
    f.close();
    ui.clear();
    QFile(zip).resize(10);
    controllo<QPushButton>(&w, "Command1")->click();
    ASSERT_FALSE(ui.events.empty());
    EXPECT_EQ(ui.events[0].kind, UiEvent::Question);
    EXPECT_EQ(ui.events[0].text, QString::fromUtf8("Il file %1 esiste già. Sostituirlo?").arg(zip));
    EXPECT_EQ(ui.events[0].defaultAnswer, Answer::No);
    EXPECT_EQ(QFileInfo(zip).size(), 10);
    ui.clear();
    ui.answers.push_back(Answer::Yes);
    controllo<QPushButton>(&w, "Command1")->click();
    EXPECT_EQ(ui.lastMessage(), "Operazione effettuata");
    EXPECT_GT(QFileInfo(zip).size(), 10);
}

TEST_F(BackupWindows, ARestoreChecksTheAlternativeFolderThenRestoresAndCloses)
{
    const QString zip = copie + "/copia.zip";
    ASSERT_EQ(eseguiBackup({cartella, "2002", "AB", false, false}, zip, {}).stato, 0);
    FinestraRipristino w;
    attiva(w);
    auto* file = controllo<QLineEdit>(&w, "text1");
    auto* altrove = controllo<QLineEdit>(&w, "text2");
    EXPECT_FALSE(altrove->isEnabled());
    EXPECT_TRUE(controllo<QRadioButton>(&w, "Option1")->isChecked());
    file->setText(zip);
    controllo<QRadioButton>(&w, "Option2")->click();
    EXPECT_TRUE(altrove->isEnabled());
    for (const QString& cartellaAlt : {QString(), dir.path() + "/manca"}) {
        ui.clear();
        altrove->setText(cartellaAlt);
        file->setFocus();
        controllo<QPushButton>(&w, "Command2")->click();
        EXPECT_EQ(ui.beeps(), 1);
        attendi([&] { return altrove->hasFocus(); });
        EXPECT_TRUE(altrove->hasFocus());
        EXPECT_TRUE(w.isVisible());
    }
    ui.clear();
    const QString prova = dir.path() + "/prova";
    QDir().mkpath(prova);
    altrove->setText(prova);
    controllo<QPushButton>(&w, "Command2")->click();
    EXPECT_EQ(ui.lastMessage(), "Ripristino effettuato");
    EXPECT_TRUE(QFile::exists(prova + "/2002ABpc.isd"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(registro().contains(("Effettuato ripristino dati " + zip).toUtf8()));
}

TEST_F(BackupWindows, ARestoreThatFailsSaysSoAndLogsNothing)
{
    const QString zip = copie + "/altra.zip";
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non è uno zip");
    f.close();
    const QByteArray before = registro();
    FinestraRipristino w;
    attiva(w);
    controllo<QLineEdit>(&w, "text1")->setText(zip);
    controllo<QPushButton>(&w, "Command2")->click();
    EXPECT_EQ(ui.lastMessage(), "Il ripristino non è stato effettuato");
    EXPECT_EQ(registro(), before);
    EXPECT_NE(contesto().archivi.archivio[kArchivioPc], 0);
}

}  // namespace
}  // namespace lumera::test
