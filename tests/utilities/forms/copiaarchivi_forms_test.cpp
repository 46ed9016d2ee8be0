// COPIAPC and cancella in a window: the lists without the company in use,
// the boxes that follow "Piano dei conti", the refusals and the keyboard.

#include "utilities/forms/copiaarchivi.h"

#include "company/choice.h"
#include "company/install.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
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
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace lumera::test {
namespace {

class CopiaArchiviWindows : public CartellaInstallata {
protected:
    void SetUp() override
    {
        CartellaInstallata::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(contesto().archivi.archivio[kArchivioAzienda], 0);
        RecMagazzino a;
        a.codice = "ART";
        a.esistenza = 4;
        scriviRecord(nomeArchivio(cartella, "ma", "2002", "AB"), "01ART", a);
    }
};

TEST_F(CopiaArchiviWindows, TheCopyIsChosenAndRunWithTheKeyboard)
{
    FinestraCopiaArchivi w;
    w.show();
    attiva(w);
    EXPECT_EQ(w.windowTitle(), "Copia archivi");
    auto* azienda = controllo<QComboBox>(&w, "Combo1");
    ASSERT_EQ(azienda->count(), 1);
    EXPECT_EQ(azienda->itemText(0), "Azienda AAAAAAAAA") << "the company in use is never offered";

    auto* piano = controllo<QCheckBox>(&w, "Check4");
    for (const char* n : {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6"})
        EXPECT_TRUE(controllo<QCheckBox>(&w, n)->isChecked()) << n;
    piano->click();
    EXPECT_FALSE(controllo<QCheckBox>(&w, "Check1")->isEnabled());
    piano->click();
    EXPECT_TRUE(controllo<QCheckBox>(&w, "Check3")->isEnabled());

    // OK with nothing chosen: the window stays.
    controllo<QPushButton>(&w, "Command1")->click();
    EXPECT_EQ(ui.lastMessage(), "Archivi non presenti");
    EXPECT_TRUE(w.isVisible());

    azienda->setFocus();
    QTest::keyClick(azienda, Qt::Key_Down);
    EXPECT_EQ(azienda->currentText(), "Azienda AAAAAAAAA");
    auto* anno = controllo<QComboBox>(&w, "Combo2");
    ASSERT_EQ(anno->count(), 1);
    anno->setFocus();
    if (anno->currentIndex() < 0)
        QTest::keyClick(anno, Qt::Key_Down);
    EXPECT_EQ(anno->currentText(), "2002");
    ui.clear();
    controllo<QPushButton>(&w, "Command1")->setFocus();
    QTest::keyClick(controllo<QPushButton>(&w, "Command1"), Qt::Key_Space);
    EXPECT_FALSE(w.isVisible()) << "it closes after a copy";
    EXPECT_TRUE(ui.messages().empty()) << ui.lastMessage().toStdString();
    const auto ma = recordPerChiave<RecMagazzino>(nomeArchivio(cartella, "ma", "2002", "AC"));
    ASSERT_EQ(ma.count("01ART"), 1u);
    EXPECT_EQ(ma.at("01ART").esistenza, 0);
}

TEST_F(CopiaArchiviWindows, TheDeletionAsksAndNoDeletesNothing)
{
    const struct {
        const char* risposta;
        bool cancellato;
    } casi[] = {{"no", false}, {"", false}, {"si", true}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.risposta);
        FinestraCancellazione w;
        w.show();
        attiva(w);
        EXPECT_EQ(w.windowTitle(), "Cancellazione archivi");
        auto* azienda = controllo<QComboBox>(&w, "Combo1");
        ASSERT_EQ(azienda->count(), 1);
        ui.clear();
        controllo<QPushButton>(&w, "Command1")->click();
        EXPECT_EQ(ui.lastMessage(), "Non è stata selezionata l'azienda");
        EXPECT_EQ(ui.beeps(), 1);
        azienda->setFocus();
        QTest::keyClick(azienda, Qt::Key_Down);
        ui.clear();
        controllo<QPushButton>(&w, "Command1")->click();
        EXPECT_EQ(ui.lastMessage(), "Non è stato selezionato l'anno");
        auto* anno = controllo<QComboBox>(&w, "Combo2");
        anno->setFocus();
        QTest::keyClick(anno, Qt::Key_Down);
        ASSERT_EQ(anno->currentText(), "2002");
        w.conferma = [&] { return QString(k.risposta); };
        controllo<QPushButton>(&w, "Command1")->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(QFile::exists(cartella + "2002ACct.isd"), !k.cancellato);
    }
}

TEST_F(CopiaArchiviWindows, TheConfirmationsCloseBoxIsNo)
{
    contesto().consegne.chiave.clear();
    ConfermaCancellazione c;
    c.show();
    attiva(c);
    EXPECT_EQ(c.windowTitle(), "");
    c.close();
    EXPECT_EQ(contesto().consegne.chiave, "no");
    ConfermaCancellazione d;
    d.show();
    attiva(d);
    controllo<QPushButton>(&d, "Command1")->click();
    EXPECT_EQ(contesto().consegne.chiave, "si");
}

}  // namespace
}  // namespace lumera::test
