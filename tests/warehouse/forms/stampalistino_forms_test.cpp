// The price-list prints' windows, driven from the keyboard.

#include "core/context.h"
#include "core/forms/campi.h"
#include "support/forms/attese.h"
#include "warehouse/forms/pannelloprezzo.h"
#include "warehouse/forms/stampalistino.h"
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

class FinestreListino : public Liste {
protected:
    void SetUp() override
    {
        Liste::SetUp();
        articolo(1, q("A1"), [](RecMagazzino& r) {
            r.descrizione = q("Zeta");
            r.listino[3] = 1234.5;
            r.listino[1] = 1.13;
            r.categoria = q("VITI");
        });
        articolo(1, q("A2"), [](RecMagazzino& r) {
            r.descrizione = q("Alfa");
            r.listino[3] = 2;
            r.listino[1] = 0.58;
        });
    }
    static QString riga(const char* codice, const char* descrizione, const char* prezzo)
    {
        return sx(q(codice), 14) + sx(q(descrizione), 31) + dx(q(prezzo), 14);
    }
    // Tabs until `w` has the focus.
    static void vaiA(QWidget* w)
    {
        for (int i = 0; i < 40 && focus() != w; ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        ASSERT_EQ(focus(), w);
    }
};

TEST_F(FinestreListino, StoredListByKeyboard)
{
    FinestraStampaListino f(false);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("STALIST"));
    EXPECT_EQ(f.windowTitle(), q("Stampa listino prezzi"));
    EXPECT_EQ(f.pannello()->numero()->text(), q("1"));
    EXPECT_EQ(f.pannello()->cambio(), nullptr);
    EXPECT_FALSE(f.anteprima()->isChecked());
    ASSERT_EQ(focus(), f.pannello()->numero());
    QTest::keyClick(focus(), Qt::Key_Backspace);
    QTest::keyClicks(focus(), q("3"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClicks(focus(), q("viti"));
    QTest::keyClick(focus(), Qt::Key_Return);
    QStringList r = righe();
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r[1], q("Data: ") + oggi() + q("        LISTINO PREZZI3  viti  "));
    EXPECT_EQ(r[5], riga("A1", "Zeta", "1.234,50"));
    EXPECT_EQ(focus(), f.pannello()->numero());
    EXPECT_EQ(f.pannello()->categoria()->text(), q("viti"));

    // By description, then an alternative description sends the order back to the code.
    f.pannello()->categoria()->clear();
    vaiA(f.perCodice());
    QTest::keyClick(focus(), Qt::Key_Down);
    EXPECT_TRUE(f.perDescrizione()->isChecked());
    uscita.stampati.clear();
    QTest::keyClick(focus(), Qt::Key_Return);
    r = righe();
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[5], riga("A2", "Alfa", "2,00"));
    f.descrizione(1)->click();
    EXPECT_TRUE(f.perCodice()->isChecked());
    EXPECT_FALSE(f.perDescrizione()->isEnabled());
    f.descrizione(0)->click();
    EXPECT_TRUE(f.perDescrizione()->isEnabled());
    EXPECT_TRUE(f.perCodice()->isChecked());
}

TEST_F(FinestreListino, ListNumberOutOfRangeBeepsAndPrintsNothing)
{
    FinestraStampaListino f(false);
    attiva(f);
    for (const char* testo : {"0", "51"}) {
        fake->clear();
        f.pannello()->numero()->setFocus();
        f.pannello()->numero()->selectAll();
        QTest::keyClicks(focus(), q(testo));
        // Leaving it beeps and keeps the focus there.
        QTest::keyClick(focus(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(fake->beeps(), 1) << testo;
        EXPECT_EQ(focus(), f.pannello()->numero()) << testo;
        // "OK" checks it again.
        QTest::keyClick(focus(), Qt::Key_Return);
        EXPECT_EQ(fake->beeps(), 2) << testo;
        EXPECT_TRUE(uscita.stampati.empty()) << testo;
    }
}

TEST_F(FinestreListino, ComputedListThroughThePanel)
{
    FinestraStampaListino f(true);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("CALCLIST"));
    PannelloPrezzo* p = f.pannello();
    EXPECT_TRUE(p->arrotondamento(Arrotondamento::Nessuno)->isChecked());
    ASSERT_EQ(focus(), p->numero());
    vaiA(p->sconto(0));
    QTest::keyClicks(focus(), q("+10"));
    vaiA(p->arrotondamento(Arrotondamento::Nessuno));
    QTest::keyClick(focus(), Qt::Key_Down);
    EXPECT_TRUE(p->arrotondamento(Arrotondamento::Cinquecent)->isChecked());
    vaiA(f.intestazione());
    QTest::keyClicks(focus(), q("ABCDE"));
    QTest::keyClick(focus(), Qt::Key_Return);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[1], q("Data: ") + oggi() + b(17) + q("ABCDE"));
    // 1,13 + 10% = 1,243 and 0,58 + 10% = 0,638, in bands of 5 cents.
    EXPECT_EQ(r[5], riga("A1", "Zeta", "1,25"));
    EXPECT_EQ(r[6], riga("A2", "Alfa", "0,65"));
    EXPECT_EQ(focus(), p->numero());
    EXPECT_EQ(p->sconto(0)->text(), q("+10"));
}

TEST_F(FinestreListino, LireEditionPanel)
{
    contesto().sessione.edizione = Edition::Lire;
    FinestraStampaListino f(true);
    EXPECT_TRUE(f.pannello()->arrotondamento(Arrotondamento::Unita)->isChecked());
    EXPECT_EQ(f.pannello()->cambio()->formato().decimali, 5);
    contesto().sessione.edizione = Edition::Euro;
    FinestraStampaListino e(true);
    EXPECT_EQ(e.pannello()->cambio()->formato().decimali, 7);
}

}  // namespace
}  // namespace reporttest
