// Several warehouses' windows: TRASMAG, APMAG and the card over all
// warehouses VISMAG, driven from the keyboard.

#include "core/context.h"
#include "core/keys.h"
#include "printing/forms/grafico.h"
#include "support/forms/attese.h"
#include "support/magazzino_fixture.h"
#include "warehouse/forms/aperturamagazzino.h"
#include "warehouse/forms/schedamagazzino.h"
#include "warehouse/forms/trasferimento.h"

#include <QApplication>
#include <QComboBox>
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

QString nomeFocus() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
void scrivi(const QString& testo) { QTest::keyClicks(QApplication::focusWidget(), testo); }

class FinestreMagazzini : public magazzinotest::Magazzino {
protected:
    void SetUp() override
    {
        Magazzino::SetUp();
        contesto().sessione.dataoggi = q("20/04/2005");
        RecMagazzino a = articoloIn("01A1");
        a.carico = 10;
        a.valorecarico = 50;
        a.listino[2] = 7.5;
        scriviArticolo(q("01A1"), a);
    }
};

TEST_F(FinestreMagazzini, ATransferTypedWithTheKeyboard)
{
    FinestraTrasferimento f;
    attiva(f);
    EXPECT_EQ(f.windowTitle(), q("Trasferimento articoli da un magazzino all'altro"));
    auto* da = campo<QComboBox>(&f, "Combo1");
    EXPECT_EQ(da->count(), 3);
    EXPECT_EQ(da->currentIndex(), -1);
    EXPECT_EQ(nomeFocus(), q("Combo1"));

    // "&Registra" with no choice only beeps.
    f.registra();
    EXPECT_EQ(fake->beeps(), 1);
    QTest::keyClick(da, Qt::Key_Down);
    EXPECT_EQ(da->currentText(), q("01"));
    tab();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(campo<QComboBox>(&f, "Combo2")->currentText(), q("02"));
    tab();
    scrivi(q("A1"));
    tab();
    EXPECT_EQ(campo<QLabel>(&f, "Label6")->text(), q("Articolo A1"));
    scrivi(q("4"));
    tab();
    EXPECT_EQ(nomeFocus(), q("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(fake->messages().empty()) << qPrintable(fake->lastMessage());
    EXPECT_EQ(movimenti().size(), 2u);
    EXPECT_EQ(articoloIn("01A1").carico, 6);
    EXPECT_EQ(articoloIn("02A1").valorecarico, 20);
    // The article line emptied, the warehouses kept.
    attendi([] { return nomeFocus() == q("text1"); });
    EXPECT_EQ(nomeFocus(), q("text1"));
    EXPECT_EQ(campo(&f, "text1")->text(), QString());
    EXPECT_EQ(campo<QLabel>(&f, "Label6")->text(), QString());
    EXPECT_EQ(da->currentText(), q("01"));

    // An article the working warehouse lacks beeps on leaving.
    fake->clear();
    scrivi(q("ZZ"));
    tab();
    EXPECT_EQ(fake->beeps(), 1);
}

TEST_F(FinestreMagazzini, OpeningAWarehouseFromItsWindow)
{
    {
        FinestraAperturaMagazzino f;
        EXPECT_EQ(f.objectName(), q("APMAG"));
        EXPECT_EQ(campo<QLabel>(&f, "Label1")->text(), q("Apertura nuovo magazzino 4"));
        campo<QPushButton>(&f, "Command2")->click();  // "&Annulla"
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    EXPECT_EQ(counter(q("magaz")).numero, 3);
    EXPECT_EQ(articoli().size(), 9u);

    FinestraAperturaMagazzino f;
    // Another workstation opens the fourth meanwhile: "OK" opens the fifth.
    putCounter(q("magaz"), 4);
    campo<QPushButton>(&f, "Command1")->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(campo<QLabel>(&f, "Label1")->text(), q("Apertura nuovo magazzino 5"));
    EXPECT_EQ(counter(q("magaz")).numero, 5);
    EXPECT_EQ(contesto().sessione.numeromagazzini, 5);
    EXPECT_EQ(articoloIn("05A1").listino[2], 7.5);
    EXPECT_EQ(articoloIn("05A1").carico, 0);
}

TEST_F(FinestreMagazzini, TheCardOverAllWarehousesWithItsMonthlyFigures)
{
    const VmxHandle mm = bookstest::openArchive(q("mm"));
    int n = 0;
    auto mov = [&](const char* tipo, const char* codice, const char* data, double quantita, double valore) {
        RecMovimMagazzino m;
        m.tipo = q(tipo);
        m.codicearticolo = q(codice);
        m.datamovimento = q(data);
        m.quantita = quantita;
        m.valore = valore;
        ASSERT_EQ(VmxPut(mm, chiaveNumerata(++n), m, VmxInsert), VmxOk);
    };
    mov("sc", "A1", "20050310", 5, 1234.56);
    mov("ca", "A1", "20050411", 9, 90);
    VmxClose(mm);
    RecMagazzino b = articoloIn("02A1");
    b.carico = 4;
    b.valorecarico = 13;
    scriviArticolo(q("02A1"), b);

    auto* f = new FinestraSchedaMagazzino(FinestraSchedaMagazzino::Ambito::Tutti);
    f->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> vivo(f);
    attiva(*f);
    EXPECT_EQ(f->objectName(), q("VISMAG"));
    EXPECT_EQ(f->windowTitle(), q("Scheda articolo del magazzino"));
    auto* pagine = campo<QTabWidget>(f, "SSTab1");
    ASSERT_EQ(pagine->count(), 6);
    EXPECT_EQ(pagine->tabText(2), q("Listini  "));
    auto* codice = campo(f, "text1");
    QTest::keyClicks(codice, q("A1"));
    QTest::keyClick(codice, Qt::Key_Return);
    EXPECT_EQ(codice->text(), q("A1"));  // kept
    EXPECT_EQ(f->casella(q("Carico:"))->text(), q("14,00"));
    EXPECT_EQ(f->casella(q("Carico: Valore"))->text(), q("63,00"));
    EXPECT_EQ(f->casella(q("Prezzo medio acq:"))->text(), q("4,50"));
    EXPECT_EQ(f->casella(q("Esistenza:"))->text(), q("300,00"));
    EXPECT_EQ(f->casella(q("2°"))->text(), q("7,50"));

    // "&Carica dati": sold in March, nothing the year before.
    EXPECT_EQ(f->casellaMensile(3, 0, 0)->text(), QString());
    f->caricaDati();
    EXPECT_EQ(f->casellaMensile(3, 0, 0)->text(), q("5,00"));
    EXPECT_EQ(f->casellaMensile(3, 0, 1)->text(), q("1.234,56"));
    EXPECT_EQ(f->casellaMensile(13, 0, 1)->text(), q("1.234,56"));
    EXPECT_EQ(f->casellaMensile(4, 0, 0)->text(), q("0,00"));
    EXPECT_EQ(f->casellaMensile(3, 1, 0)->text(), q("0,00"));
    EXPECT_EQ(f->grafico()->valore(0, 2), 5);
    EXPECT_EQ(f->grafico()->serie(), (QStringList{q("2005"), q("2004")}));
    EXPECT_EQ(f->grafico()->categorie().value(0), q("Gen"));
    campo<QRadioButton>(f, "Option4")->click();  // "Valore"
    EXPECT_DOUBLE_EQ(f->grafico()->valore(0, 2), 1.23456);

    // "Acquistato" empties the table and leaves the chart.
    campo<QRadioButton>(f, "Option2")->click();
    EXPECT_EQ(f->casellaMensile(3, 0, 0)->text(), QString());
    EXPECT_DOUBLE_EQ(f->grafico()->valore(0, 2), 1.23456);
    f->caricaDati();
    EXPECT_EQ(f->casellaMensile(4, 0, 0)->text(), q("9,00"));
    EXPECT_TRUE(campo<QRadioButton>(f, "Option3")->isChecked());
    EXPECT_EQ(f->grafico()->valore(0, 3), 9);

    // Another article empties table and chart; an unknown code beeps and
    // keeps the card.
    codice->setFocus();
    QTest::keyClick(codice, Qt::Key_Down);
    EXPECT_EQ(f->casella(q("Codice articolo"))->text(), q("A2"));
    EXPECT_EQ(f->casellaMensile(4, 0, 0)->text(), QString());
    EXPECT_EQ(f->grafico()->valore(0, 3), 0);
    codice->selectAll();
    QTest::keyClicks(codice, q("A9"));
    QTest::keyClick(codice, Qt::Key_Return);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_EQ(codice->text(), q("A9"));
    EXPECT_EQ(f->casella(q("Codice articolo"))->text(), q("A2"));

    QTest::keyClick(codice, Qt::Key_Escape);
    attendi([&] { return vivo.isNull(); });
    EXPECT_TRUE(vivo.isNull());
}

TEST_F(FinestreMagazzini, TheLireTableShowsZerosAsEmptyBoxes)
{
    contesto().sessione.edizione = Edition::Lire;
    FinestraSchedaMagazzino f(FinestraSchedaMagazzino::Ambito::Tutti);
    attiva(f);
    QTest::keyClicks(campo(&f, "text1"), q("A1"));
    QTest::keyClick(campo(&f, "text1"), Qt::Key_Return);
    f.caricaDati();
    EXPECT_EQ(f.casellaMensile(3, 0, 0)->text(), QString());
    EXPECT_EQ(f.casellaMensile(13, 1, 1)->text(), QString());
}

}  // namespace
