// The working warehouse's windows: REGMOVM, REGES and REGSM, VISMAG1, driven
// from the keyboard.

#include "core/context.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"
#include "support/magazzino_fixture.h"
#include "support/ogni_scrittura.h"
#include "warehouse/forms/movimentimagazzino.h"
#include "warehouse/forms/quantitaarticolo.h"
#include "warehouse/forms/schedamagazzino.h"
#include "warehouse/movimentimanuali.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace lumera;
using lumera::test::attendi;
using lumera::test::attiva;
using magazzinotest::q;

template <class W = QLineEdit>
W* campo(QWidget* f, const char* nome)
{
    W* w = f->findChild<W*>(QLatin1String(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

QString etichetta(QWidget* f, const char* nome) { return campo<QLabel>(f, nome)->text(); }

// Tab to the next box and type into it.
void tabEScrivi(const QString& testo)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* w = QApplication::focusWidget();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    QTest::keyClicks(w, testo);
}

class FinestreMagazzino : public magazzinotest::Magazzino {
protected:
    void SetUp() override
    {
        Magazzino::SetUp();
        scontiAlCliente();
        for (int m = 1; m <= 3; ++m) {
            RecMagazzino a = articolo(q("A1"));
            a.listino[3] = 12.5;
            scriviArticolo(chiaveArticolo(m, q("A1")), a);
        }
    }
    QString nomeFocus() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
};

// ---- REGMOVM -------------------------------------------------------------------

TEST_F(FinestreMagazzino, ALoadRegisteredWithTheKeyboardKeepsTheDocumentForTheNextLine)
{
    FinestraMovimentiMagazzino f;
    attiva(f);
    EXPECT_EQ(f.windowTitle(), q("Registrazione movimenti di magazzino"));
    EXPECT_EQ(nomeFocus(), q("Option1"));
    EXPECT_TRUE(campo<QRadioButton>(&f, "Option1")->isChecked());
    EXPECT_EQ(etichetta(&f, "Label1"), q("Fornitore"));

    tabEScrivi(q("Bianchi"));
    tabEScrivi(q("15032005"));
    tabEScrivi(q("123"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the lookup options
    tabEScrivi(q("A1"));
    tabEScrivi(q("3"));
    EXPECT_EQ(etichetta(&f, "Label6"), q("Articolo A1"));
    EXPECT_EQ(campo(&f, "text6")->text(), q("0,0000"));  // a supplier without a price list
    tabEScrivi(q("10"));
    tabEScrivi(q("+10"));
    tabEScrivi(q("-5"));
    tabEScrivi(QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(nomeFocus(), q("text7"));
    EXPECT_EQ(campo(&f, "text7")->text(), q("31,35"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(nomeFocus(), q("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    EXPECT_TRUE(fake->messages().empty()) << qPrintable(fake->lastMessage());
    const auto mm = movimenti();
    ASSERT_EQ(mm.size(), 1u);
    EXPECT_EQ(mm[0].second.tipo, q("ca"));
    EXPECT_EQ(mm[0].second.numerodocumento, q("123"));
    EXPECT_EQ(mm[0].second.valore, 31.35);
    EXPECT_EQ(articoloIn("02A1").carico, 3);

    // The article line emptied and focused, the rest kept.
    attendi([&] { return nomeFocus() == q("text4"); });
    EXPECT_EQ(nomeFocus(), q("text4"));
    EXPECT_EQ(campo(&f, "text4")->text(), QString());
    EXPECT_EQ(etichetta(&f, "Label6"), QString());
    EXPECT_EQ(campo(&f, "text1")->text(), q("Bianchi"));
    EXPECT_EQ(campo(&f, "text2")->text(), q("15/03/2005"));
    EXPECT_EQ(campo(&f, "text3")->text(), q("123"));
    EXPECT_EQ(campo(&f, "sconto1")->text(), q("+10"));
    EXPECT_EQ(campo(&f, "sconto2")->text(), q("-5"));

    // Another type empties only the account and the document number.
    auto* scarico = campo<QRadioButton>(&f, "Option1");
    scarico->setFocus();
    QTest::keyClick(scarico, Qt::Key_Down);
    EXPECT_TRUE(campo<QRadioButton>(&f, "Option2")->isChecked());
    EXPECT_EQ(etichetta(&f, "Label1"), q("Cliente"));
    EXPECT_EQ(campo(&f, "text1")->text(), QString());
    EXPECT_EQ(campo(&f, "text3")->text(), QString());
    EXPECT_EQ(campo(&f, "text2")->text(), q("15/03/2005"));
    EXPECT_EQ(campo(&f, "sconto1")->text(), q("+10"));
}

TEST_F(FinestreMagazzino, AnUnknownArticleSaysWhyInTheStatusBar)
{
    test::OspiteProva ospite;
    FinestraMovimentiMagazzino f;
    attiva(f);
    auto* articolo = campo(&f, "text4");
    articolo->setFocus();
    QTest::keyClicks(articolo, q("NOPE"));
    QTest::keyClick(articolo, Qt::Key_Tab);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
    attendi([&] { return nomeFocus() == q("text4"); });
    EXPECT_EQ(nomeFocus(), q("text4"));
    // Back in the box, its search hint does not cover the reason.
    QApplication::processEvents();
    EXPECT_EQ(ospite.pannelli[2], q("Articolo \"NOPE\" non trovato: F5 per cercare"));
    // The next key clears it.
    QTest::keyClick(articolo, Qt::Key_End);
    EXPECT_EQ(ospite.pannelli[2], QString());
}

TEST_F(FinestreMagazzino, ACustomerBringsItsDiscountsAndPriceListToAnUnload)
{
    FinestraMovimentiMagazzino f;
    attiva(f);
    auto* tipo = campo<QRadioButton>(&f, "Option1");
    QTest::keyClick(tipo, Qt::Key_Down);  // " Scarico"
    EXPECT_TRUE(campo<QRadioButton>(&f, "Option2")->isChecked());
    EXPECT_EQ(nomeFocus(), q("Option2"));
    tabEScrivi(q("Rossi"));
    EXPECT_EQ(nomeFocus(), q("text1"));
    tabEScrivi(q("16032005"));
    EXPECT_EQ(campo(&f, "sconto1")->text(), q("+5"));
    EXPECT_EQ(campo(&f, "sconto2")->text(), q("0"));
    EXPECT_EQ(campo(&f, "sconto3")->text(), q("-3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // By barcode: the code box then shows the article's code.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(campo<QRadioButton>(&f, "Option7")->isChecked());
    tabEScrivi(q("800A1"));
    tabEScrivi(q("2"));
    EXPECT_EQ(campo(&f, "text4")->text(), q("A1"));
    EXPECT_EQ(campo(&f, "text6")->text(), q("12,5000"));  // list 3
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // 12,5 x 2 = 25; +5% = 26,25; 0; -3% = 25,4625.
    EXPECT_EQ(campo(&f, "text7")->text(), q("25,46"));
    f.registra();
    ASSERT_EQ(movimenti().size(), 1u);
    EXPECT_EQ(movimenti()[0].second.valore, 25.46);
    EXPECT_EQ(articoloIn("02A1").valorescarico, 25.4625);
    EXPECT_EQ(articoloIn("02A1").dataultimavendita, q("20050316"));

    // A customer for a load only beeps.
    fake->clear();
    campo<QRadioButton>(&f, "Option2")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(tipo->isChecked());
    tabEScrivi(q("Rossi"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(fake->beeps(), 1);
    attendi([&] { return nomeFocus() == q("text1"); });
    EXPECT_EQ(nomeFocus(), q("text1"));
}

TEST_F(FinestreMagazzino, AFailedRegistrationLeavesTheWindowAsTyped)
{
    FinestraMovimentiMagazzino f;
    attiva(f);
    tabEScrivi(q("Bianchi"));
    tabEScrivi(q("15032005"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    tabEScrivi(q("A1"));
    tabEScrivi(q("3"));
    tabEScrivi(q("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const auto prima = articoli();
    test::ogniScrittura(
        [&] {
            f.registra();
            return 0;
        },
        [&](int, bool scattato) {
            if (!scattato)
                return;
            EXPECT_TRUE(movimenti().empty());
            EXPECT_TRUE(uguali(articoli(), prima));
            EXPECT_EQ(campo(&f, "text4")->text(), q("A1"));
            EXPECT_EQ(campo(&f, "text5")->text(), q("3,000"));
            EXPECT_EQ(campo(&f, "text7")->text(), q("30,00"));
        });
    EXPECT_EQ(movimenti().size(), 1u);
    EXPECT_EQ(campo(&f, "text4")->text(), QString());
}

TEST_F(FinestreMagazzino, TheChecksOfRegistraSendTheFocusToTheirBox)
{
    FinestraMovimentiMagazzino f;
    attiva(f);
    f.registra();
    EXPECT_EQ(fake->lastMessage(), q("Non è stato inserito il cliente/fornitore"));
    attendi([&] { return nomeFocus() == q("text1"); });
    EXPECT_EQ(nomeFocus(), q("text1"));
    QTest::keyClicks(QApplication::focusWidget(), q("Bianchi"));
    // A date of another year, refused on leaving, refused again.
    tabEScrivi(q("15032004"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(fake->lastMessage(), q("La data inserita non è valida"));
    fake->clear();
    f.registra();
    EXPECT_EQ(fake->lastMessage(), q("La data inserita non è valida"));
    attendi([&] { return nomeFocus() == q("text2"); });
    EXPECT_EQ(nomeFocus(), q("text2"));
    EXPECT_TRUE(movimenti().empty());
}

// ---- REGES / REGSM ---------------------------------------------------------------

TEST_F(FinestreMagazzino, TheInitialStockShownChangedAndTheWindowCleared)
{
    RecMagazzino a = articolo(q("A2"));
    a.esistenzainiziale = 1234.5;
    a.carico = 5;
    scriviArticolo(q("02A2"), a);
    FinestraQuantitaArticolo f(QuantitaArticolo::EsistenzaIniziale);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("REGES"));
    EXPECT_EQ(f.windowTitle(), q("Variazione esistenza iniziale"));
    EXPECT_EQ(etichetta(&f, "Label5"), q("Esistenza iniziale"));
    EXPECT_EQ(nomeFocus(), q("text1"));
    QTest::keyClicks(QApplication::focusWidget(), q("A2"));
    tabEScrivi(q("10"));
    EXPECT_EQ(etichetta(&f, "Label2"), q("Articolo A2"));
    EXPECT_EQ(etichetta(&f, "Label4"), q("1.234,50"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(nomeFocus(), q("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(articoloIn("02A2").esistenzainiziale, 10);
    EXPECT_EQ(articoloIn("02A2").esistenza, 15);
    EXPECT_EQ(articoloIn("01A2").esistenzainiziale, 100);
    attendi([&] { return nomeFocus() == q("text1"); });
    EXPECT_EQ(nomeFocus(), q("text1"));
    EXPECT_EQ(campo(&f, "text1")->text(), QString());
    EXPECT_EQ(etichetta(&f, "Label2"), QString());
    EXPECT_EQ(etichetta(&f, "Label4"), QString());

    // A code the warehouse lacks beeps on leaving.
    fake->clear();
    QTest::keyClicks(QApplication::focusWidget(), q("ZZ"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(FinestreMagazzino, TheMinimumStockVariant)
{
    FinestraQuantitaArticolo f(QuantitaArticolo::ScortaMinima);
    attiva(f);
    EXPECT_EQ(f.objectName(), q("REGSM"));
    EXPECT_EQ(f.windowTitle(), q("Variazione scorta minima"));
    EXPECT_EQ(etichetta(&f, "Label5"), q("Scorta minima"));
    QTest::keyClicks(QApplication::focusWidget(), q("A3"));
    tabEScrivi(q("4,5"));
    EXPECT_EQ(etichetta(&f, "Label4"), q("0,00"));
    f.conferma();
    EXPECT_EQ(articoloIn("02A3").scortaminima, 4.5);
    EXPECT_EQ(articoloIn("02A3").esistenzainiziale, 100);
}

// ---- VISMAG1 -------------------------------------------------------------------

TEST_F(FinestreMagazzino, TheCardStepsThroughTheWorkingWarehouse)
{
    RecMagazzino a = articolo(q("A3"));
    a.carico = 3;
    a.valorecarico = 10;
    scriviArticolo(q("02A3"), a);
    auto* f = new FinestraSchedaMagazzino;
    f->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> vivo(f);
    attiva(*f);
    EXPECT_EQ(f->windowTitle(), q("Scheda articolo del magazzino 2"));
    auto* codice = campo(f, "text1");
    EXPECT_TRUE(codice->hasFocus());
    EXPECT_EQ(f->casella(q("Codice articolo"))->font().family(), q("Courier New"));
    EXPECT_TRUE(f->casella(q("Carico:"))->isReadOnly());

    // Nothing typed: nothing happens, not even a beep.
    QTest::keyClick(codice, Qt::Key_Return);
    EXPECT_EQ(fake->beeps(), 0);
    EXPECT_EQ(f->casella(q("Codice articolo"))->text(), QString());

    QTest::keyClicks(codice, q("A2"));
    QTest::keyClick(codice, Qt::Key_Return);
    EXPECT_EQ(f->casella(q("Codice articolo"))->text(), q("A2"));
    EXPECT_EQ(f->casella(q("Descrizione"))->text(), q("Articolo A2"));
    EXPECT_EQ(f->casella(q("Contropartita contabile"))->text(), q("Spese"));
    EXPECT_EQ(codice->text(), QString());
    attendi([&] { return codice->hasFocus(); });
    EXPECT_TRUE(codice->hasFocus());

    QTest::keyClick(codice, Qt::Key_Down);
    EXPECT_EQ(f->casella(q("Codice articolo"))->text(), q("A3"));
    EXPECT_EQ(f->casella(q("Carico:"))->text(), q("3,00"));
    EXPECT_EQ(f->casella(q("Carico: Valore"))->text(), q("10,00"));
    EXPECT_EQ(f->casella(q("Prezzo medio acq.:"))->text(), q("3,33"));
    QTest::keyClick(codice, Qt::Key_Down);  // the last: nothing changes
    EXPECT_EQ(f->casella(q("Codice articolo"))->text(), q("A3"));
    QTest::keyClick(codice, Qt::Key_Up);
    QTest::keyClick(codice, Qt::Key_Up);
    EXPECT_EQ(f->casella(q("Codice articolo"))->text(), q("A1"));
    QTest::keyClick(codice, Qt::Key_Up);  // the first
    EXPECT_EQ(f->casella(q("Codice articolo"))->text(), q("A1"));
    EXPECT_EQ(fake->beeps(), 0);

    // An unknown code beeps and keeps the card.
    QTest::keyClicks(codice, q("A9"));
    QTest::keyClick(codice, Qt::Key_Return);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(f->casella(q("Codice articolo"))->text(), q("A1"));
    EXPECT_EQ(codice->text(), QString());

    QTest::keyClick(codice, Qt::Key_Escape);
    attendi([&] { return vivo.isNull(); });
    EXPECT_TRUE(vivo.isNull());
}

TEST_F(FinestreMagazzino, ThePictureOfTheCardEmptiesWhenItCannotLoad)
{
    RecMagazzino a = articolo(q("A1"));
    a.figura = dir.filePath(q("manca.bmp"));
    scriviArticolo(q("02A1"), a);
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString figura = dir.filePath(q("a2.bmp"));
    ASSERT_TRUE(img.save(figura));
    RecMagazzino b = articolo(q("A2"));
    b.figura = figura;
    scriviArticolo(q("02A2"), b);

    FinestraSchedaMagazzino f;
    attiva(f);
    auto* codice = campo(&f, "text1");
    QTest::keyClicks(codice, q("A2"));
    QTest::keyClick(codice, Qt::Key_Return);
    EXPECT_FALSE(f.immagine()->pixmap().isNull());
    QTest::keyClicks(codice, q("A1"));
    QTest::keyClick(codice, Qt::Key_Return);
    EXPECT_TRUE(f.immagine()->pixmap().isNull());
    EXPECT_TRUE(fake->messages().empty());
}

}  // namespace
