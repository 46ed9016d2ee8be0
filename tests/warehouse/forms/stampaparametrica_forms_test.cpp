// The parametric warehouse list's window, from the keyboard, to the printer
// and into the sheet window.

#include "core/context.h"
#include "core/engine/testhooks.h"
#include "support/forms/principale_prova.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "spreadsheet/forms/registration.h"
#include "support/forms/attese.h"
#include "warehouse/forms/registration.h"
#include "warehouse/forms/stampaparametrica.h"
#include "warehouse/reports_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace reporttest {
namespace {

using lumera::test::attiva;

QWidget* focus() { return QApplication::focusWidget(); }

void tabA(QWidget* w)
{
    for (int i = 0; i < 60 && focus() != w; ++i)
        QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_EQ(focus(), w);
}

class FinestraParametrica : public Liste {};

TEST_F(FinestraParametrica, BoxesWidthAndPrintByKeyboard)
{
    articolo(1, q("A1"), [](RecMagazzino& r) { r.esistenza = 5, r.categoria = q("VITI"); });
    articolo(1, q("A2"), [](RecMagazzino& r) { r.esistenza = 3, r.categoria = q("DADI"); });
    FinestraStampaParametrica f;
    attiva(f);
    EXPECT_EQ(f.objectName(), q("STAPARM"));
    EXPECT_EQ(f.windowTitle(), q("Stampa parametrica di magazzino"));
    EXPECT_TRUE(f.generale()->isChecked());
    EXPECT_EQ(f.corrente()->text(), q("01"));
    EXPECT_EQ(f.casella(25)->text(), q("Disponibilità"));
    EXPECT_EQ(f.larghezza()->text(), QString());
    for (QComboBox* c : {f.listino1(), f.listino2()}) {
        EXPECT_TRUE(c->isEditable());
        ASSERT_EQ(c->count(), 50);
        EXPECT_EQ(c->itemText(49), q("50"));
        EXPECT_EQ(c->currentText(), q("1"));
    }
    ASSERT_EQ(focus(), f.categoria());
    QTest::keyClicks(focus(), q("viti"));
    struct Passo {
        int casella;
        const char* larghezza;
    } passi[] = {{1, "14"}, {4, "45"}, {22, "59"}, {4, "28"}};
    for (const Passo& p : passi) {
        tabA(f.casella(p.casella));
        QTest::keyClick(focus(), Qt::Key_Space);
        EXPECT_EQ(f.larghezza()->text(), q(p.larghezza)) << p.casella;
    }
    // Preview and sheet exclude each other.
    tabA(f.foglio());
    QTest::keyClick(focus(), Qt::Key_Space);
    EXPECT_FALSE(f.anteprima()->isEnabled());
    QTest::keyClick(focus(), Qt::Key_Space);
    EXPECT_TRUE(f.anteprima()->isEnabled());
    f.anteprima()->click();
    EXPECT_FALSE(f.foglio()->isEnabled());
    EXPECT_FALSE(f.foglio()->isChecked());
    f.anteprima()->click();
    EXPECT_TRUE(f.foglio()->isEnabled());

    QTest::keyClick(focus(), Qt::Key_Return);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[1], q("Data: ") + oggi() + b(6) + q("STAMPA MAGAZZINO generale"));
    EXPECT_EQ(r[4], q("Codice") + b(8) + q("     Esistenza"));
    EXPECT_EQ(r[5], sx(q("A1"), 14) + dx(q("5,00"), 14));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(focus(), f.categoria());
    EXPECT_EQ(f.categoria()->text(), q("viti"));
}

// ---- Into the sheet -----------------------------------------------------------

class FogliParametrici : public Liste {
protected:
    void SetUp() override
    {
        Liste::SetUp();
        registraFinestreFoglio();
        registraFinestreMagazzino();
        principale = test::principaleDiProva();
    }
    void TearDown() override
    {
        principale.reset();
        Liste::TearDown();
    }
    Foglio* foglioAperto() const { return qobject_cast<Foglio*>(principale->finestra(QStringLiteral("Foglio"))); }

    std::unique_ptr<FinestraPrincipale> principale;
};

TEST_F(FogliParametrici, TheMenuItemLoadsAFreshSheet)
{
    articolo(1, q("007"), [](RecMagazzino& r) { r.carico = 2, r.valorecarico = 5, r.listino[7] = 1.5; });
    articolo(2, q("007"), [](RecMagazzino& r) { r.carico = 3, r.valorecarico = 7; });
    principale->esegui(QStringLiteral("mu9"));
    auto* f = qobject_cast<FinestraStampaParametrica*>(principale->finestra(QStringLiteral("STAPARM")));
    ASSERT_NE(f, nullptr);
    for (int n : {1, 4, 14, 26, 29})
        f->casella(n)->click();
    f->listino1()->setEditText(q("7"));
    f->foglio()->click();
    f->conferma();
    Foglio* foglio = foglioAperto();
    ASSERT_NE(foglio, nullptr);
    const ModelloFoglio& m = foglio->modello();
    EXPECT_EQ(m.CellText(2, 5), q("Listino7"));
    EXPECT_EQ(m.testoImmesso(3, 1), q("007"));
    EXPECT_EQ(m.tipoCella(3, 1), TipoCella::Testo);
    EXPECT_EQ(m.CellNumber(3, 3), 5.0);
    EXPECT_EQ(m.CellText(3, 4), q("2,40"));
    EXPECT_EQ(m.CellNumber(3, 5), 0.0);  // the last record, 02, has no price in list 7
    EXPECT_EQ(m.LastUsedRow(), 3);
    int riga = 0, colonna = 0;
    m.GetCurrentCell(riga, colonna);
    EXPECT_EQ(std::pair(riga, colonna), std::pair(1, 1));
    EXPECT_TRUE(uscita.stampati.empty());

    // A failed read: the status check, the open sheet left as it was.
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) { return p == testhooks::Point::Read && ++letture == 2 ? int(VmxIoError) : 0; });
    f->corrente()->click();
    f->conferma();
    testhooks::setHook(nullptr);
    EXPECT_TRUE(fake->lastMessage().contains(u"2372"));
    EXPECT_EQ(foglioAperto(), foglio);
    EXPECT_EQ(foglio->modello().CellNumber(3, 3), 5.0);

    // The current warehouse: its own record, the price of list 7.
    f->conferma();
    Foglio* secondo = foglioAperto();
    ASSERT_NE(secondo, nullptr);
    EXPECT_EQ(secondo->modello().CellNumber(3, 3), 2.0);
    EXPECT_EQ(secondo->modello().CellNumber(3, 5), 1.5);
}

}  // namespace
}  // namespace reporttest
