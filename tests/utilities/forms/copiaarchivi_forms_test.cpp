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

class CopiaArchiviWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        cartella = dir.path() + "/dati/";
        QDir().mkpath(cartella);
        ASSERT_EQ(installaCartella(cartella, "2002"), 0);
        Contesto& c = contesto();
        c.sessione.cartelladati = cartella;
        c.sessione.annolavoro = "2002";
        c.sessione.codiceazienda = "AB";
        vmxCloseAll();
        riapriarchivifissi({112, 113, 1304, 1305, 1302});
        ASSERT_NE(c.archivi.archivio[kArchivioAzienda], 0);
        RecMagazzino a;
        a.codice = "ART";
        a.esistenza = 4;
        scriviRecord(nomeArchivio(cartella, "ma", "2002", "AB"), "01ART", a);
    }
    void TearDown() override
    {
        chiudiarchivifissi({85, 86, 87, 88, 89});
        vmxCloseAll();
    }
    template <class W>
    W* parte(QWidget& w, const char* nome)
    {
        W* p = w.findChild<W*>(nome);
        EXPECT_NE(p, nullptr) << nome;
        return p;
    }

    ContestoProtetto protetto;
    FakeUi ui;
    QTemporaryDir dir;
    QString cartella;
};

TEST_F(CopiaArchiviWindows, TheCopyIsChosenAndRunWithTheKeyboard)
{
    FinestraCopiaArchivi w;
    w.show();
    attiva(w);
    EXPECT_EQ(w.windowTitle(), "Copia archivi");
    auto* azienda = parte<QComboBox>(w, "Combo1");
    ASSERT_EQ(azienda->count(), 1);
    EXPECT_EQ(azienda->itemText(0), "Azienda AAAAAAAAA") << "the company in use is never offered";

    auto* piano = parte<QCheckBox>(w, "Check4");
    for (const char* n : {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6"})
        EXPECT_TRUE(parte<QCheckBox>(w, n)->isChecked()) << n;
    piano->click();
    EXPECT_FALSE(parte<QCheckBox>(w, "Check1")->isEnabled());
    piano->click();
    EXPECT_TRUE(parte<QCheckBox>(w, "Check3")->isEnabled());

    // OK with nothing chosen: the window stays.
    parte<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(ui.lastMessage(), "Archivi non presenti");
    EXPECT_TRUE(w.isVisible());

    azienda->setFocus();
    QTest::keyClick(azienda, Qt::Key_Down);
    EXPECT_EQ(azienda->currentText(), "Azienda AAAAAAAAA");
    auto* anno = parte<QComboBox>(w, "Combo2");
    ASSERT_EQ(anno->count(), 1);
    anno->setFocus();
    if (anno->currentIndex() < 0)
        QTest::keyClick(anno, Qt::Key_Down);
    EXPECT_EQ(anno->currentText(), "2002");
    ui.clear();
    parte<QPushButton>(w, "Command1")->setFocus();
    QTest::keyClick(parte<QPushButton>(w, "Command1"), Qt::Key_Space);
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
        auto* azienda = parte<QComboBox>(w, "Combo1");
        ASSERT_EQ(azienda->count(), 1);
        ui.clear();
        parte<QPushButton>(w, "Command1")->click();
        EXPECT_EQ(ui.lastMessage(), "Non è stata selezionata l'azienda");
        EXPECT_EQ(ui.beeps(), 1);
        azienda->setFocus();
        QTest::keyClick(azienda, Qt::Key_Down);
        ui.clear();
        parte<QPushButton>(w, "Command1")->click();
        EXPECT_EQ(ui.lastMessage(), "Non è stato selezionato l'anno");
        auto* anno = parte<QComboBox>(w, "Combo2");
        anno->setFocus();
        QTest::keyClick(anno, Qt::Key_Down);
        ASSERT_EQ(anno->currentText(), "2002");
        w.conferma = [&] { return QString(k.risposta); };
        parte<QPushButton>(w, "Command1")->click();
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
    parte<QPushButton>(d, "Command1")->click();
    EXPECT_EQ(contesto().consegne.chiave, "si");
}

}  // namespace
}  // namespace lumera::test
