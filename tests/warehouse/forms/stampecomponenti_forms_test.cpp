// The component prints' windows, driven from the keyboard.

#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "support/forms/attese.h"
#include "warehouse/forms/registration.h"
#include "warehouse/forms/stampecomponenti.h"
#include "warehouse/reports/stampecomponenti.h"
#include "warehouse/reports_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace reporttest {
namespace {

using lumera::test::attiva;

QWidget* focus() { return QApplication::focusWidget(); }

template <class W = QWidget>
W* figlio(QWidget& f, const char* nome)
{
    return f.findChild<W*>(QLatin1String(nome));
}

class FinestreStampeComponenti : public ConComponenti {
protected:
    void SetUp() override
    {
        ConComponenti::SetUp();
        auto scorte = [](const char* categoria) {
            return [categoria](RecComponente& c) {
                c.categoria = q(categoria);
                c.esistenzafinale = 3;
                c.carico = 4;
                c.valorecarico = 10;
                c.prezzo = 1.25;
            };
        };
        componente("C1", scorte("VITI"));
        componente("C2", scorte("DADI"));
        movimento(1, "C1", "20050315", 0.5, 0.62, 0);
        movimento(2, "C1", "20050316", 0.5, 0.62, 0);
    }
};

TEST_F(FinestreStampeComponenti, TheInventoryAtThePurchasePriceByKeyboard)
{
    FinestraStampaComponenti f(StampaComponenti::Inventario);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("STAINVCO"));
    EXPECT_EQ(f.windowTitle(), q("Stampa inventario componenti"));
    auto* categoria = figlio<QLineEdit>(f, "text1");
    ASSERT_EQ(focus(), categoria);
    EXPECT_TRUE(figlio<QRadioButton>(f, "Option1")->isChecked());
    EXPECT_FALSE(figlio<QCheckBox>(f, "Check1")->isChecked());
    QTest::keyClicks(focus(), q("viti"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_Down);
    EXPECT_TRUE(figlio<QRadioButton>(f, "Option2")->isChecked());
    QTest::keyClick(focus(), Qt::Key_Return);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 8);
    EXPECT_TRUE(r[1].endsWith(q("INVENTARIO MAGAZZINO COMPONENTI  viti")));
    EXPECT_EQ(r[5], q("C1            Bullone M6                              3,00          3,75"));
    // The window stays, the focus back in "Categoria:".
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(focus(), categoria);
}

TEST_F(FinestreStampeComponenti, TheMovementsOfADayByKeyboard)
{
    FinestraStampaMovimentiComponenti f;
    attiva(f);
    EXPECT_EQ(f.objectName(), q("STAMOVCO"));
    auto* dalla = figlio<CampoData>(f, "text1");
    ASSERT_EQ(focus(), dalla);
    EXPECT_EQ(dalla->testo(), q("__/__/2005"));
    // The from-date left as the mask: today; the to-date then copies it.
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(dalla->testo(), q("15/03/2005"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(figlio<CampoData>(f, "text2")->testo(), q("15/03/2005"));
    QTest::keyClicks(focus(), q("c1"));
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_TRUE(fake->events.empty()) << qPrintable(fake->lastMessage());
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[5], q("15/03  C1            Bullone M6                              0,50          0,62              "));
    EXPECT_TRUE(f.isVisible());
}

TEST_F(FinestreStampeComponenti, AnUnknownComponentBeepsOnLeaving)
{
    FinestraStampaMovimentiComponenti f;
    attiva(f);
    auto* codice = figlio<QLineEdit>(f, "text3");
    codice->setFocus();
    QTest::keyClicks(codice, q("X9"));
    QTest::keyClick(codice, Qt::Key_Tab);
    EXPECT_EQ(fake->beeps(), 1);
    lumera::test::attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());
}

TEST_F(FinestreStampeComponenti, TheFourWindowsAreRegistered)
{
    registraFinestreMagazzino();
    for (const char* codice : {"STAMAGCO", "STASCOCO", "STAINVCO", "STAMOVCO"}) {
        const FabbricaFinestra fabbrica = fabbricaFinestra(q(codice));
        ASSERT_TRUE(fabbrica) << codice;
        std::unique_ptr<QWidget> w(fabbrica(nullptr));
        EXPECT_EQ(w->objectName(), q(codice));
    }
}

}  // namespace
}  // namespace reporttest
