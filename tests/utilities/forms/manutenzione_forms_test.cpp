// VALL1, VALL2 and VALL3 in a window: the lines, the end messages, the
// standing archives closed and opened again, a repair chosen with the
// keyboard alone.

#include "utilities/forms/manutenzione.h"

#include "company/choice.h"
#include "company/install.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/forms/convenzioni.h"
#include "core/status.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"
#include "support/forms/attese.h"
#include "support/forms/cartella_installata.h"
#include "support/forms/controlli.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace lumera::test {
namespace {

bool fissiChiusi()
{
    const auto& a = contesto().archivi.archivio;
    return !a[kArchivioPc] && !a[kArchivioCt] && !a[kArchivioPr] && !a[kArchivioAzienda] && !a[kArchivioCiva];
}

// A stored sort key that is no longer the sort form of its written key.
void spostaChiave(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE records SET _k=_k||'X' WHERE _k=(SELECT min(_k) FROM records)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    ASSERT_GT(sqlite3_changes(db), 0);
    sqlite3_close_v2(db);
}

class ManutenzioneWindows : public CartellaInstallata {
protected:
    bool fissiAperti()
    {
        const auto& a = contesto().archivi.archivio;
        return a[kArchivioPc] && a[kArchivioCt] && a[kArchivioPr] && a[kArchivioAzienda] && a[kArchivioCiva];
    }
};

TEST_F(ManutenzioneWindows, VerificationListsEveryArchiveAndSaysTheyAreSound)
{
    FinestraVerifica w;
    attiva(w);
    EXPECT_EQ(w.objectName(), "VALL1");
    EXPECT_EQ(w.windowTitle(), "Verifica archivi");
    auto* lista = controllo<QListWidget>(&w, "List1");
    EXPECT_TRUE(lista->font().fixedPitch() || lista->font().styleHint() == QFont::Monospace ||
                lista->font().family().contains("Mono", Qt::CaseInsensitive) ||
                lista->font().family().contains("Courier", Qt::CaseInsensitive));
    for (int volta = 0; volta < 2; ++volta) {  // a second run empties the list first
        ui.clear();
        controllo<QPushButton>(&w, "Command1")->click();
        ASSERT_EQ(lista->count(), 33);
        EXPECT_EQ(lista->item(0)->text(), "OK archivio " + cartella + "2002ABct");
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.lastMessage(), "Gli archivi sono corretti");
        EXPECT_EQ(ui.events.back().title, "Lumera");
        EXPECT_EQ(ui.beeps(), 0);
        EXPECT_TRUE(fissiAperti());
    }
}

TEST_F(ManutenzioneWindows, TheEndMessageIsShownWhileTheStandingArchivesAreClosed)
{
    // A missing archive: a beep and only "Ci sono errori negli archivi".
    ASSERT_TRUE(QFile::remove(cartella + "2002ABmm.isd"));
    struct Osservatore : FakeUi {
        bool chiusi = false;
        void message(const QString& text, const QString& title, Icon icon) override
        {
            chiusi = fissiChiusi();
            FakeUi::message(text, title, icon);
        }
    } osservatore;
    setUi(&osservatore);
    FinestraVerifica w;
    attiva(w);
    controllo<QPushButton>(&w, "Command1")->click();
    setUi(&ui);
    auto* lista = controllo<QListWidget>(&w, "List1");
    ASSERT_EQ(lista->count(), 33);
    EXPECT_EQ(lista->item(13)->text(), "ERRORE  21  su archivio " + cartella + "2002ABmm");
    EXPECT_EQ(osservatore.beeps(), 1);
    ASSERT_EQ(osservatore.messages().size(), 1u);
    EXPECT_EQ(osservatore.lastMessage(), "Ci sono errori negli archivi");
    EXPECT_EQ(osservatore.events.back().title, "Errore");
    EXPECT_EQ(osservatore.events.back().icon, Icon::Information);
    EXPECT_TRUE(osservatore.chiusi);
    EXPECT_TRUE(fissiAperti());
}

TEST_F(ManutenzioneWindows, TheRebuildSaysItIsDoneAndAnnullaTouchesNothing)
{
    FinestraRicostruzione w;
    attiva(w);
    EXPECT_EQ(w.objectName(), "VALL2");
    EXPECT_EQ(w.windowTitle(), "Ricostruzione indici archivi");
    EXPECT_EQ(controllo<QLabel>(&w, "Label1")->text(), "Effettuare le copie di backup prima di confermare");
    controllo<QPushButton>(&w, "Command1")->click();
    EXPECT_EQ(controllo<QListWidget>(&w, "List1")->count(), 33);
    EXPECT_EQ(ui.lastMessage(), QString::fromUtf8("La ricostruzione degli indici è stata effettuata"));

    const VmxHandle pc = contesto().archivi.archivio[kArchivioPc];
    FinestraVerifica v;
    attiva(v);
    controllo<QPushButton>(&v, "Command2")->click();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(contesto().archivi.archivio[kArchivioPc], pc);  // the same handle: never closed
}

TEST_F(ManutenzioneWindows, ARepairChosenWithTheKeyboardRemovesItsLine)
{
    const QString file = cartella + "2002ABpc.isd";
    chiudiarchivifissi({85, 86, 87, 88, 89});
    vmxCloseAll();
    spostaChiave(file);
    riapriarchivifissi({112, 113, 1304, 1305, 1302});
    FinestraRiparazione w;
    w.scegliFile = [&] { return file; };
    attiva(w);
    EXPECT_EQ(w.objectName(), "VALL3");
    EXPECT_EQ(w.windowTitle(), "Riparazione archivi danneggiati");
    auto* lista = controllo<QListWidget>(&w, "List1");
    ASSERT_TRUE(eseguiTastoAccesso(&w, u's'));  // Alt+S, as the main window hands it on
    EXPECT_EQ(controllo<QLineEdit>(&w, "text1")->text(), file);
    ASSERT_EQ(lista->count(), 1);
    EXPECT_TRUE(lista->item(0)->text().startsWith("Grp=1 ")) << lista->item(0)->text().toStdString();
    EXPECT_TRUE(fissiAperti());
    for (int i = 0; i < 5 && QApplication::focusWidget() != lista; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // on to the list
    ASSERT_EQ(QApplication::focusWidget(), lista);
    QTest::keyClick(lista, Qt::Key_Space);  // the line under the focus chosen
    ASSERT_EQ(lista->selectedItems().size(), 1);
    ASSERT_TRUE(eseguiTastoAccesso(&w, u'r'));  // Alt+R
    EXPECT_EQ(lista->count(), 0);
    EXPECT_TRUE(QFile::exists(file + ".danneggiato"));
    EXPECT_TRUE(fissiAperti());
    // The user is told what became of the records: the moved key's page set aside.
    ASSERT_EQ(ui.messages().size(), 1u);
    const QRegularExpression detto("^Riparazione completata: [0-9]+ record recuperati, [1-9][0-9]* messi da parte in "
                                   "2002ABpc\\.isd\\.da-parte, 0 persi$");
    EXPECT_TRUE(detto.match(ui.messages()[0]).hasMatch()) << ui.messages()[0].toStdString();
    EXPECT_TRUE(QFile::exists(file + ".da-parte"));
}

TEST_F(ManutenzioneWindows, NothingSelectedOrCancelledRepairsNothingAndReopensTheArchives)
{
    const QString file = cartella + "2002ABpc.isd";
    chiudiarchivifissi({85, 86, 87, 88, 89});
    vmxCloseAll();
    spostaChiave(file);
    const QString altro = cartella + "2002ABag.isd";
    riapriarchivifissi({112, 113, 1304, 1305, 1302});
    FinestraRiparazione w;
    QString scelto = file;
    w.scegliFile = [&] { return scelto; };
    attiva(w);
    auto* lista = controllo<QListWidget>(&w, "List1");
    auto* ripara = controllo<QPushButton>(&w, "Command2");
    controllo<QPushButton>(&w, "Command1")->click();
    ASSERT_EQ(lista->count(), 1);
    ripara->click();  // no line selected
    EXPECT_EQ(lista->count(), 1);
    EXPECT_FALSE(QFile::exists(file + ".danneggiato"));
    EXPECT_TRUE(fissiAperti());
    // The path edited by hand between the buttons is the one repaired.
    lista->setCurrentRow(0);
    controllo<QLineEdit>(&w, "text1")->setText(altro);
    ripara->click();
    EXPECT_FALSE(QFile::exists(altro + ".danneggiato"));  // sound: left as it is
    EXPECT_FALSE(QFile::exists(file + ".danneggiato"));
    EXPECT_EQ(lista->count(), 0);
    // Cancelled: nothing listed, the archives open again.
    scelto.clear();
    controllo<QPushButton>(&w, "Command1")->click();
    EXPECT_EQ(lista->count(), 0);
    EXPECT_TRUE(controllo<QLineEdit>(&w, "text1")->text().isEmpty());
    EXPECT_TRUE(fissiAperti());
}

TEST_F(ManutenzioneWindows, AFailedReopenOfTheCountersIsToldAtItsPositionAndTheWindowStaysUsable)
{
    FinestraRiparazione w;
    w.scegliFile = [] { return QString(); };
    attiva(w);
    chiudiarchivifissi({85, 86, 87, 88, 89});
    vmxCloseAll();
    ASSERT_TRUE(QFile::rename(cartella + "2002ABpr.isd", cartella + "via.isd"));
    riapriarchivifissi({112, 113, 1304, 1305, 1302});
    ui.clear();
    controllo<QPushButton>(&w, "Command2")->click();
    EXPECT_EQ(ui.lastMessage(), testoErrore(VmxNoFile, 2, kArchivioPr, 3711));
    EXPECT_EQ(contesto().archivi.archivio[kArchivioPr], 0);
    ASSERT_TRUE(QFile::rename(cartella + "via.isd", cartella + "2002ABpr.isd"));
    controllo<QPushButton>(&w, "Command1")->click();
    EXPECT_TRUE(fissiAperti());
}

}  // namespace
}  // namespace lumera::test
