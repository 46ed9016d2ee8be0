// The articles-sold windows, driven from the keyboard.

#include "core/context.h"
#include "core/forms/campi.h"
#include "support/forms/attese.h"
#include "warehouse/forms/vendutoarticoli.h"
#include "warehouse/reports_fixture.h"
#include "warehouse/vendutoarticoli.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace reporttest {
namespace {

using lumera::test::attiva;

QWidget* focus() { return QApplication::focusWidget(); }

class FinestreVendutoArticoli : public Liste {
protected:
    void SetUp() override
    {
        Liste::SetUp();
        contesto().sessione.mascheradata = q("__/__/2005");
        putAccount(q("00051"), q("c"), q("00001"), q("00005"), q("Rossi Mario"));
        putAccount(q("00054"), q("ag"), q("00002"), q("00007"), q("Agente Uno"));
        articolo(1, q("A1"), [](RecMagazzino& r) { r.descrizione = q("Bullone"); });
        RecMovimMagazzino m;
        m.tipo = q("sc");
        m.datamovimento = q("20050315");
        m.codicearticolo = q("A1");
        m.codicecliente = q("00051");
        m.provincia = q("MI");
        m.quantita = 5;
        m.valore = 75;
        put(q("mm"), q("00000001"), m);
    }
};

TEST_F(FinestreVendutoArticoli, ProvinceByKeyboard)
{
    FinestraVendutoArticoli f(VendutoPer::Provincia);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("STAXPROV"));
    EXPECT_EQ(f.windowTitle(), q("Venduto articoli per provincia"));
    ASSERT_EQ(focus(), f.selezione());
    QTest::keyClicks(focus(), q("mi"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_EQ(focus(), f.dal());
    EXPECT_EQ(f.dal()->testo(), q("__/__/2005"));
    QTest::keyClicks(focus(), q("01032005"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_EQ(focus(), f.al());
    QTest::keyClicks(focus(), q("31032005"));
    QTest::keyClick(focus(), Qt::Key_Return);
    const QStringList r = righe();
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[r.size() - 5], sx(q("A1"), 14) + sx(q("Bullone"), 30) + dx(q("5,00"), 14) + dx(q("75,00"), 14));
    EXPECT_EQ(focus(), f.selezione());
    EXPECT_EQ(f.selezione()->text(), q("mi"));
}

TEST_F(FinestreVendutoArticoli, PeriodHasNoSelectionAndEndsInTheFromDate)
{
    FinestraVendutoArticoli f(VendutoPer::Periodo);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("STAXper"));
    EXPECT_EQ(f.selezione(), nullptr);
    ASSERT_EQ(focus(), f.dal());
    QTest::keyClicks(focus(), q("15032005"));
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(righe().size(), 5 + 1 + 4);
    EXPECT_EQ(focus(), f.dal());
}

TEST_F(FinestreVendutoArticoli, ACustomerIsNoAgent)
{
    FinestraVendutoArticoli f(VendutoPer::Agente);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("STAXAG"));
    QTest::keyClicks(focus(), q("Rossi Mario"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(focus(), f.selezione());
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(fake->beeps(), 2);
    EXPECT_TRUE(uscita.stampati.empty());
}

}  // namespace
}  // namespace reporttest
