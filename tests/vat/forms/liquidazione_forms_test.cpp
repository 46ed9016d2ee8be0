#include "company/parameters.h"
#include "core/forms/campi.h"
#include "printing/print_fixture.h"
#include "vat/forms/liquidazione.h"
#include "vat/settlement_fixture.h"

#include "vat/forms/camporegistro.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace vattest {
namespace {

using bookstest::shown;

class FinestreLiquidazione : public Liquidazioni {
protected:
    void SetUp() override
    {
        Liquidazioni::SetUp();
        installaUscitaStampa(&uscita);
        contesto().stampa.righepagina = 65;
        contesto().sessione.dataoggi = QStringLiteral("15/03/2005");
        contesto().archivi.archivio[kArchivioAzienda] = 0;
    }
    void TearDown() override
    {
        installaUscitaStampa(nullptr);
        Liquidazioni::TearDown();
    }
    test::UscitaProva uscita;
};

TEST_F(FinestreLiquidazione, TheCreditTakesDigitsOnlyAndStoresElement13)
{
    RecSaldiIva s = saldi();
    s.saldo1 = 5;
    saldi(s);
    {
        QPointer<FinestraCreditoIva> w = new FinestraCreditoIva;
        QTest::keyClicks(w->importo(), QStringLiteral("1a-0,0.0"));
        EXPECT_EQ(w->importo()->text(), QStringLiteral("1000"));
        EXPECT_EQ(fake->beeps(), 4);
        w->ok()->click();
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        delete w.data();
    }
    EXPECT_DOUBLE_EQ(saldi().creditoannoprecedente, 1000);
    EXPECT_DOUBLE_EQ(saldi().saldo1, 5);
    EXPECT_DOUBLE_EQ(saldi().saldo2, 150);

    FinestraCreditoIva vuota;
    vuota.ok()->click();
    EXPECT_TRUE(shown(*fake, QStringLiteral("Non è stato inserito l'importo")));
    EXPECT_DOUBLE_EQ(saldi().creditoannoprecedente, 1000);

    FinestraCreditoIva annullata;
    QTest::keyClicks(annullata.importo(), QStringLiteral("0"));
    annullata.annulla()->click();
    EXPECT_DOUBLE_EQ(saldi().creditoannoprecedente, 1000);
    FinestraCreditoIva zero;
    QTest::keyClicks(zero.importo(), QStringLiteral("0"));
    zero.ok()->click();
    EXPECT_DOUBLE_EQ(saldi().creditoannoprecedente, 0) << "a typed 0 removes the credit";
}

TEST_F(FinestreLiquidazione, ThePositionShowsTheFiguresOfThePeriod)
{
    esempio();
    FinestraSituazioneIva w;
    EXPECT_TRUE(w.periodo()->mese(3)->isChecked());
    EXPECT_TRUE(w.periodo()->trimestre(1)->isChecked());
    EXPECT_FALSE(w.periodo()->riquadroTrimestri()->isEnabled());
    w.ok()->click();
    QStringList v;
    for (int i = 0; i < 5; ++i)
        v << w.valore(i)->text();
    EXPECT_EQ(v, (QStringList{"150,00", "230,00", "430,00", "90,91", "140,91"}));
    EXPECT_EQ(w.esito()->text(), QStringLiteral("Iva a debito:"));

    RecSaldiIva s = saldi();
    s.saldo1 = -20;
    saldi(s);
    w.periodo()->trimestraleScelta()->setChecked(true);
    EXPECT_TRUE(w.periodo()->riquadroTrimestri()->isEnabled());
    EXPECT_FALSE(w.periodo()->riquadroMesi()->isEnabled());
    w.periodo()->trimestre(2)->setChecked(true);
    w.ok()->click();
    EXPECT_EQ(w.valore(0)->text(), QStringLiteral("-20,00"));
    EXPECT_EQ(w.valore(4)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w.esito()->text(), QStringLiteral("Iva a credito:")) << "a result of 0 is a credit";
    EXPECT_DOUBLE_EQ(saldi().saldo3, 0) << "nothing is written";
}

TEST_F(FinestreLiquidazione, TheSettlementPrintsAndCloses)
{
    esempio();
    QPointer<FinestraLiquidazioneIva> w = new FinestraLiquidazioneIva;
    w->show();
    EXPECT_TRUE(w->periodo()->mese(3)->isChecked());
    EXPECT_FALSE(w->importo()->isVisible());
    w->ventilazione()->setChecked(true);
    EXPECT_TRUE(w->importo()->isVisible());
    EXPECT_TRUE(w->escluso(0)->isVisible());
    w->ok()->click();
    ASSERT_FALSE(w.isNull()) << "a missing amount keeps the window";
    EXPECT_TRUE(shown(*fake, QStringLiteral("Non è stato inserito l'importo")));
    EXPECT_TRUE(uscita.stampati.empty());

    w->ventilazione()->setChecked(false);
    w->intestazione()->setChecked(false);
    w->definitiva()->setChecked(true);
    const double minimo = parametri().minimoivadebito;
    parametri().minimoivadebito = 200;
    w->nota(1)->setText(QStringLiteral("Versato il 16"));
    w->ok()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    const QStringList r = uscita.righeStampate();
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[1], QString(28, QLatin1Char(' ')) + QStringLiteral("LIQUIDAZIONE IVA  Mese: Marzo  Anno: 2005"));
    EXPECT_TRUE(r.contains(QStringLiteral("Versato il 16")));
    parametri().minimoivadebito = minimo;
    EXPECT_DOUBLE_EQ(saldi().saldo3, -140.91);
}

TEST_F(FinestreLiquidazione, TheYearsWindowKeepsTheVentilationTextAndPrintsTheYear)
{
    esempioRegistri();
    FinestraLiquidazioneAnnuale w;
    w.show();
    EXPECT_EQ(w.titolo()->text(), QStringLiteral("Dati riepilogativi iva 2005"));
    EXPECT_TRUE(w.ok()->isDefault());
    EXPECT_FALSE(w.importo()->isVisible());
    EXPECT_FALSE(w.escluso(4)->isVisible());
    w.ventilazione()->setChecked(true);
    ASSERT_TRUE(w.importo()->isVisible());
    EXPECT_TRUE(w.escluso(4)->isVisible());
    QTest::keyClicks(w.escluso(0), QStringLiteral("4"));
    w.ventilazione()->setChecked(false);
    EXPECT_FALSE(w.escluso(0)->isVisible());
    w.ventilazione()->setChecked(true);
    EXPECT_EQ(w.escluso(0)->text(), QStringLiteral("4")) << "hidden boxes keep their text";

    w.ok()->click();
    EXPECT_TRUE(shown(*fake, QStringLiteral("Non è stato inserito l'importo")));
    EXPECT_TRUE(w.isVisible()) << "a missing amount keeps the window";
    EXPECT_TRUE(uscita.stampati.empty());

    w.ventilazione()->setChecked(false);
    w.intestazione()->setChecked(false);
    w.arrotonda()->setChecked(true);
    w.ok()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const QStringList r = uscita.righeStampate();
    ASSERT_GT(r.size(), 6);
    EXPECT_EQ(r[1], QString(35, QLatin1Char(' ')) + QStringLiteral("LIQUIDAZIONE IVA Anno: 2005"));
    EXPECT_EQ(r.mid(2, 4), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(r.contains(QStringLiteral("Iva a credito:     ") + QStringLiteral("       1.029,00")));
    EXPECT_EQ(r.last(), QStringLiteral(" ")) << "no notes";
}

TEST_F(FinestreLiquidazione, TheYearsWindowClosesOnlyAfterThePreviewAndEscPrintsNothing)
{
    {
        FinestraLiquidazioneAnnuale w;
        w.show();
        bool apertaAllaVista = false;
        uscita.allAnteprima = [&] { apertaAllaVista = w.isVisible(); };
        w.anteprima()->setChecked(true);
        w.ok()->click();
        EXPECT_EQ(uscita.anteprime, 1);
        EXPECT_TRUE(apertaAllaVista);
        EXPECT_FALSE(w.isVisible());
        uscita.allAnteprima = {};
    }
    FinestraLiquidazioneAnnuale esc;
    esc.show();
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_FALSE(esc.isVisible());
    EXPECT_EQ(esc.result(), QDialog::Rejected);
    EXPECT_EQ(uscita.anteprime, 1);
    EXPECT_TRUE(uscita.stampati.empty());
}

TEST_F(FinestreLiquidazione, OneRegistersWindowRefusesAnEmptyRegisterAndPrintsItsPeriod)
{
    esempioRegistri();
    QPointer<FinestraLiquidazioneRegistro> w = new FinestraLiquidazioneRegistro;
    w->show();
    EXPECT_EQ(w->registro()->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->periodo()->mese(3)->isChecked());
    EXPECT_TRUE(w->periodo()->trimestre(1)->isChecked());
    EXPECT_TRUE(w->ok()->isDefault());
    w->registro()->selectAll();
    QTest::keyClicks(w->registro(), QStringLiteral("a"));
    EXPECT_EQ(w->registro()->text(), QStringLiteral("1"));
    EXPECT_EQ(fake->beeps(), 1);

    w->registro()->clear();
    w->nota(1)->setFocus();
    const int letture = Liquidazioni::letture([&] { w->ok()->click(); });
    EXPECT_EQ(letture, 0) << "nothing is read";
    EXPECT_EQ(fake->beeps(), 2);
    EXPECT_EQ(w->focusWidget(), w->registro());
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(uscita.stampati.empty());

    QTest::keyClicks(w->registro(), QStringLiteral("2"));
    w->periodo()->trimestraleScelta()->setChecked(true);
    w->nota(1)->setText(QStringLiteral("Versato il 16"));
    w->ok()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    const QStringList r = uscita.righeStampate();
    ASSERT_GT(r.size(), 2);
    EXPECT_EQ(r[1], QString(22, QLatin1Char(' ')) + QStringLiteral("LIQUIDAZIONE IVA  1° Trimestre  Anno: 2005  Registro: 2"));
    EXPECT_TRUE(r.contains(QStringLiteral("Iva a credito:     ") + QStringLiteral("         950,00")));
    EXPECT_EQ(r.mid(r.size() - 2), (QStringList{"Versato il 16", ""}));
}

}  // namespace
}  // namespace vattest

namespace vattest {
namespace {

using bookstest::shown;

// The Lire edition's receipts amount of both settlements takes digits only:
// a typed key outside "0".."9" is dropped with a beep, and text pasted (by
// the keyboard or through the edit popup, which inserts it) that holds
// anything but digits is refused whole with one beep, the field as it was,
// never read as 1,5 Lire.
template <class Finestra>
void soloCifre(test::FakeUi& fake)
{
    Finestra w;
    w.show();
    w.ventilazione()->setChecked(true);
    CampoImporto* campo = w.importo();
    ASSERT_EQ(campo->objectName(), "text3");
    campo->setFocus();
    campo->clear();
    const int prima = fake.beeps();
    QTest::keyClicks(campo, QStringLiteral("1.500"));
    EXPECT_EQ(campo->text(), QStringLiteral("1500"));
    EXPECT_EQ(fake.beeps(), prima + 1);

    for (const bool tastiera : {true, false}) {
        campo->setText(QStringLiteral("7"));
        campo->selectAll();
        const int b = fake.beeps();
        if (tastiera) {
            QApplication::clipboard()->setText(QStringLiteral("1.500"));
            QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
        } else {
            campo->insert(QStringLiteral("1.500"));
        }
        EXPECT_EQ(campo->text(), QStringLiteral("7")) << tastiera;
        EXPECT_EQ(fake.beeps(), b + 1) << tastiera;
    }
    campo->selectAll();
    campo->insert(QStringLiteral("2500"));
    EXPECT_EQ(campo->text(), QStringLiteral("2500"));
}

TEST_F(FinestreLiquidazione, TheLireReceiptsAmountTakesDigitsOnly)
{
    esempioRegistri();
    contesto().sessione.edizione = Edition::Lire;
    {
        SCOPED_TRACE("LIQIVA");
        soloCifre<FinestraLiquidazioneIva>(*fake);
    }
    {
        SCOPED_TRACE("LIQIVA1");
        soloCifre<FinestraLiquidazioneAnnuale>(*fake);
    }
    FinestraLiquidazioneIva vuota;
    vuota.show();
    vuota.ventilazione()->setChecked(true);
    vuota.importo()->clear();
    vuota.ok()->click();
    EXPECT_TRUE(shown(*fake, QStringLiteral("Non è stato inserito l'importo")));
}

}  // namespace
}  // namespace vattest
