// The warehouse lists' windows, driven from the keyboard.

#include "core/context.h"
#include "support/forms/attese.h"
#include "warehouse/forms/listemagazzino.h"
#include "warehouse/reports_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace reporttest {
namespace {

using lumera::test::attiva;

QWidget* focus() { return QApplication::focusWidget(); }

class FinestreListe : public Liste {};

TEST_F(FinestreListe, InventoryByKeyboard)
{
    articolo(1, q("A1"), [](RecMagazzino& r) { r.esistenza = 5, r.ultimoprezzoacquisto = 2, r.categoria = q("VITI"); });
    articolo(1, q("A2"), [](RecMagazzino& r) { r.esistenza = 5, r.categoria = q("DADI"); });
    FinestraListaMagazzino f(FinestraListaMagazzino::Lista::Inventario);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("STAINV"));
    EXPECT_TRUE(f.generale()->isChecked());
    EXPECT_EQ(f.corrente()->text(), q("01"));
    EXPECT_TRUE(f.valorizzazione(0)->isChecked());
    EXPECT_TRUE(f.soloConEsistenza()->isChecked());
    EXPECT_FALSE(f.anteprima()->isChecked());
    ASSERT_EQ(focus(), f.categoria());
    QTest::keyClicks(focus(), q("viti"));
    QTest::keyClick(focus(), Qt::Key_Return);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[5], sx(q("A1"), 14) + sx(q("Articolo A1"), 31) + dx(q("5,00"), 15) + dx(q("10,00"), 15));
    // The window stays, its choices kept, the focus back in "Categoria:".
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.categoria()->text(), q("viti"));
    EXPECT_EQ(focus(), f.categoria());
}

TEST_F(FinestreListe, OutOfStockThroughThePreview)
{
    articolo(1, q("A1"), [](RecMagazzino& r) { r.disponibilita = 1, r.scortaminima = 3; });
    FinestraListaMagazzino f(FinestraListaMagazzino::Lista::FuoriScorta);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("STASCOR"));
    EXPECT_EQ(f.soloConEsistenza(), nullptr);
    // Tab to the options and the preview box.
    while (focus() != f.anteprima())
        QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_Space);
    EXPECT_TRUE(f.anteprima()->isChecked());
    QTest::keyClick(focus(), Qt::Key_Return);
    ASSERT_EQ(uscita.mostrati.size(), 1u);
    EXPECT_EQ(uscita.mostrati[0].pagine[0].righe()[5], sx(q("A1"), 14) + sx(q("Articolo A1"), 31) + dx(q("2,00"), 14));
    EXPECT_EQ(focus(), f.categoria());
}

}  // namespace
}  // namespace reporttest
