// The statistics' windows (sold and bought, articles sold), driven from the
// keyboard.

#include "core/context.h"
#include "core/forms/campi.h"
#include "support/forms/attese.h"
#include "warehouse/forms/statistichemovimenti.h"
#include "warehouse/forms/vendutoarticoli.h"
#include "warehouse/vendutoarticoli.h"
#include "warehouse/statistichemovimenti.h"
#include "warehouse/reports_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace reporttest {
namespace {

using lumera::test::attiva;

QWidget* focus() { return QApplication::focusWidget(); }

class FinestreStatistiche : public Liste {
protected:
    void SetUp() override
    {
        Liste::SetUp();
        contesto().sessione.mascheradata = q("__/__/2005");
        putAccount(q("00051"), q("c"), q("00001"), q("00005"), q("Rossi Mario"));
        putAccount(q("00052"), q("f"), q("00002"), q("00006"), q("Bianchi Forniture"));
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
    // A name of the wrong kind of account, typed in the selection box: a beep
    // on leaving it and again at Enter, the focus kept, nothing printed.
    void nomeRifiutato(QWidget* selezione, const char* nome)
    {
        QTest::keyClicks(focus(), q(nome));
        QTest::keyClick(focus(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(fake->beeps(), 1);
        EXPECT_EQ(focus(), selezione);
        QTest::keyClick(focus(), Qt::Key_Return);
        EXPECT_EQ(fake->beeps(), 2);
        EXPECT_TRUE(uscita.stampati.empty());
    }
};

TEST_F(FinestreStatistiche, SoldPerArticleByKeyboard)
{
    FinestraStatisticaMovimenti f(StatisticaMovimenti::VendutoArticolo);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("STVXART"));
    EXPECT_EQ(f.windowTitle(), q("Venduto per articolo"));
    EXPECT_FALSE(f.anteprima()->isChecked());
    ASSERT_EQ(focus(), f.selezione());
    QTest::keyClicks(focus(), q("A1"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(f.descrizione()->text(), q("Bullone"));
    ASSERT_EQ(focus(), f.dal());
    EXPECT_EQ(f.dal()->testo(), q("__/__/2005"));
    QTest::keyClicks(focus(), q("01032005"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClicks(focus(), q("31032005"));
    QTest::keyClick(focus(), Qt::Key_Return);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 5 + 1 + 4);
    EXPECT_EQ(r[5], q("15/03/2005 ") + sx(q("Rossi Mario"), 31) + b(1) + b(25) + dx(q("5,00"), 13) + dx(q("75,00"), 13));
    EXPECT_EQ(focus(), f.selezione());
    EXPECT_EQ(f.selezione()->text(), q("A1"));
    EXPECT_EQ(f.al()->testo(), q("31/03/2005"));
    // Entering the field again empties the description.
    EXPECT_TRUE(f.descrizione()->text().isEmpty());
}

TEST_F(FinestreStatistiche, ABadDateKeepsTheFocusThere)
{
    FinestraStatisticaMovimenti f(StatisticaMovimenti::VendutoArticolo);
    attiva(f);
    QTest::keyClicks(focus(), q("A1"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClicks(focus(), q("01012006"));
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(fake->lastMessage(), q("La data inserita non è valida"));
    EXPECT_EQ(focus(), f.al());
    EXPECT_TRUE(uscita.stampati.empty());
}

TEST_F(FinestreStatistiche, ASupplierIsNoCustomer)
{
    FinestraStatisticaMovimenti f(StatisticaMovimenti::VendutoCliente);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("STVXclix"));
    nomeRifiutato(f.selezione(), "Bianchi Forniture");
    // F9: the most-used row as it comes (name padded to 40 and the key), found by name.
    createArchives({"ff"});
    {
        const Contesto& c = contesto();
        VmxHandle ff = 0;
        ASSERT_EQ(VmxOpen(nomeArchivio(c.sessione.cartelladati, q("ff"), c.sessione.annolavoro, c.sessione.codiceazienda),
                          0, 3, ff, passwordArchivi()),
                  VmxOk);
        RecFileFf usato;
        usato.utilizzi = 4;
        ASSERT_EQ(VmxPut(ff, q("00051"), usato, VmxWrite), VmxOk);
        VmxClose(ff);
    }
    f.selezione()->clear();
    lumera::test::sulModale([](QWidget* m) {
        auto* lista = m->findChild<QListWidget*>();
        ASSERT_NE(lista, nullptr);
        QTest::keyClick(lista, Qt::Key_Return);
    });
    QTest::keyClick(f.selezione(), Qt::Key_F9);
    EXPECT_EQ(f.selezione()->text(), sx(q("Rossi Mario"), 40) + q("00051"));
    attiva(f);
    QTest::keyClick(f.selezione(), Qt::Key_Return);
    ASSERT_EQ(righe().size(), 5 + 1 + 4);
    EXPECT_EQ(righe()[5], q("15/03/2005 A1            Bullone                                 5,00         75,00"));
}

TEST_F(FinestreStatistiche, ProvinceByKeyboard)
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

TEST_F(FinestreStatistiche, PeriodHasNoSelectionAndEndsInTheFromDate)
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

TEST_F(FinestreStatistiche, ACustomerIsNoAgent)
{
    FinestraVendutoArticoli f(VendutoPer::Agente);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("STAXAG"));
    nomeRifiutato(f.selezione(), "Rossi Mario");
}

}  // namespace
}  // namespace reporttest
