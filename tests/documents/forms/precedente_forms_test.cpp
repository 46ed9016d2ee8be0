#include "company/parameters.h"
#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "documents/forms/precedente.h"
#include "documents/forms/registration.h"
#include "documents/forms/riquadrospedizione.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace lumera;

namespace {

using libritest::q;

// Confirmation 12 (record 7) of Rossi Mario: A1 3 at 20,00; "bv" at 39.
class FinestraPrecedente : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        createArchives({"ma", "mm"});
        putCounter(q("mm"), 0);
        putCounter(q("bv"), 39);
        contesto().sessione.codicemagazzino = q("01");
        RecMagazzino a;
        a.codice = q("A1");
        a.esistenzainiziale = a.esistenza = 10;
        a.impegnato = 3;
        a.disponibilita = 7;
        put(q("ma"), chiaveArticolo(q("01"), q("A1")), a);
        RecDocumenti r;
        r.numeroconferma = q("00012");
        r.dataconferma = q("20020310");
        r.cliente = q("00101");
        r.registro = q("1");
        r.codicemagazzino = q("01");
        r.codicearticolo[1] = q("A1");
        r.quantita[1] = 3;
        r.prezzo[1] = 20;
        r.importo[1] = 60;
        r.codiva[1] = q("22");
        r.causaletrasporto = q("Conto visione");
        put(q("xx"), q("00000007"), r);
    }
    RecDocumenti registrato() { return record<RecDocumenti>(q("xx"), q("00000007")); }

    // Tab until `campo` has the focus (at most 40 presses).
    static void tabFino(QWidget& w, QWidget* campo)
    {
        for (int n = 0; n < 40 && QApplication::focusWidget() != campo; ++n) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Tab);
            QApplication::processEvents();
        }
        ASSERT_EQ(QApplication::focusWidget(), campo);
    }
    // The focused option chosen with Space, then Down until the radio button
    // `b` is checked (at most 10 presses).
    static void giuFino(QRadioButton* b)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QApplication::processEvents();
        for (int n = 0; n < 10 && !b->isChecked(); ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QApplication::processEvents();
        }
        ASSERT_TRUE(b->isChecked());
    }
};

TEST_F(FinestraPrecedente, ADeliveryNoteFromAConfirmationByKeyboard)
{
    registraFinestreDocumenti();
    EXPECT_TRUE(finestraRegistrata(q("PREDOC")));
    test::OspiteProva ospite;
    {
        EmissioneSuccessiva w;
        test::attiva(w);
        for (const char* v : {"mt1", "mt4", "mt7"})
            EXPECT_FALSE(ospite.voci[q(v)]) << v;
        EXPECT_EQ(ospite.voci.count(q("mt3")), 0u);
        EXPECT_FALSE(w.frameSuccessivo()->isEnabled());
        EXPECT_FALSE(w.spedizione()->isEnabled());
        EXPECT_FALSE(w.stampa()->isEnabled());
        EXPECT_EQ(w.data()->testo(), q("20/03/2002"));

        ASSERT_EQ(QApplication::focusWidget(), w.precedente(1));
        giuFino(w.precedente(2));  // "Conferma ordine"
        EXPECT_TRUE(w.frameSuccessivo()->isEnabled());
        EXPECT_FALSE(w.successivo(1)->isEnabled());
        EXPECT_TRUE(w.successivo(4)->isEnabled());
        tabFino(w, w.numeroPrecedente());
        QTest::keyClicks(w.numeroPrecedente(), q("12"));
        QTest::keyClick(w.numeroPrecedente(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(w.nomeParte()->text(), q("Rossi Mario"));
        EXPECT_EQ(w.dataPrecedente()->text(), q("10/03/2002"));
        EXPECT_EQ(w.spedizione()->causale()->text(), q("Conto visione"));

        ASSERT_TRUE(QApplication::focusWidget() == w.successivo(2));
        giuFino(w.successivo(4));  // "Bolla vendita"
        EXPECT_TRUE(w.spedizione()->isEnabled());
        tabFino(w, w.numero());
        EXPECT_EQ(w.numero()->text(), q("40"));  // "bv" 39 + 1
        QTest::keyClick(w.numero(), Qt::Key_Tab);
        QApplication::processEvents();
        tabFino(w, w.registra());
        QTest::keyClick(w.registra(), Qt::Key_Space);
        QApplication::processEvents();

        const RecDocumenti r = registrato();
        EXPECT_EQ(r.numerobollavendita, q("00040"));
        EXPECT_EQ(r.databollavendita, q("20020320"));
        EXPECT_EQ(r.causaletrasporto, q("Conto visione"));
        const RecMagazzino a = record<RecMagazzino>(q("ma"), chiaveArticolo(q("01"), q("A1")));
        EXPECT_EQ(a.esistenza, 7);
        EXPECT_EQ(a.impegnato, 0);
        EXPECT_EQ(counter(q("bv")).numero, 40);
        EXPECT_TRUE(w.numero()->text().isEmpty());
        ASSERT_TRUE(w.stampa()->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), w.stampa());
        w.grab().save(QStringLiteral("/tmp/ds/predoc.png"));

        QTest::keyClick(w.stampa(), Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(w.consegnaStampata().chiavedocumento, q("00000007"));
        EXPECT_EQ(w.consegnaStampata().stampatipo, q("bv"));
        EXPECT_EQ(w.consegnaStampata().spedizione.causale, q("Conto visione"));
        EXPECT_FALSE(w.stampa()->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), w.numeroPrecedente());

        QTest::keyClick(&w, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(w.isVisible());
        for (const char* v : {"mt1", "mt4", "mt7"})
            EXPECT_TRUE(ospite.voci[q(v)]) << v;
    }
}

TEST_F(FinestraPrecedente, EachWayOfClosingGivesTheItemsBack)
{
    test::OspiteProva ospite;
    for (int modo = 0; modo < 3; ++modo) {
        SCOPED_TRACE(modo);
        EmissioneSuccessiva w;
        test::attiva(w);
        EXPECT_FALSE(ospite.voci[q("mt4")]);
        if (modo == 0)
            w.annulla()->click();
        else if (modo == 1)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            w.close();
        QApplication::processEvents();
        for (const char* v : {"mt1", "mt4", "mt7"})
            EXPECT_TRUE(ospite.voci[q(v)]) << v;
    }
}

TEST_F(FinestraPrecedente, PreloadFromTheOpenDocumentsAndARefusedNumber)
{
    documento(90, 4, q("00040"));
    Consegne& c = contesto().consegne;
    c.tipoprecedente = q("co");
    c.numeroprecedente = q("00012");
    c.documentoscelto = q("00000007");
    EmissioneSuccessiva w;
    test::attiva(w);
    EXPECT_TRUE(w.precedente(2)->isChecked());
    EXPECT_EQ(w.numeroPrecedente()->text(), q("00012"));
    EXPECT_EQ(w.nomeParte()->text(), q("Rossi Mario"));
    EXPECT_TRUE(c.numeroprecedente.isEmpty());
    EXPECT_TRUE(c.documentoscelto.isEmpty());
    EXPECT_EQ(c.tipoprecedente, q("co"));
    w.successivo(4)->click();
    w.numero()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.numero()->text(), q("40"));
    const int beep = fake->beeps();
    test::esci(w.numero(), w.data());  // 40 is taken: beep, back
    test::attendi([&] { return QApplication::focusWidget() == w.numero(); });
    EXPECT_EQ(fake->beeps(), beep + 1);
    EXPECT_TRUE(w.numero()->text().isEmpty());  // emptied, no suggestion
    QTest::keyClicks(w.numero(), q("41"));
    test::esci(w.numero(), w.data());
    EXPECT_EQ(fake->beeps(), beep + 1);
    EXPECT_EQ(QApplication::focusWidget(), w.data());
}

TEST_F(FinestraPrecedente, ARefusalIsShownAndTheWindowKeepsWhatWasTyped)
{
    EmissioneSuccessiva w;
    test::attiva(w);
    w.precedente(2)->click();
    w.numeroPrecedente()->setText(q("12"));
    w.cercaprecedente();
    w.conferma();
    EXPECT_TRUE(bookstest::shown(*fake, q("Non è stato scelto il documento")));
    EXPECT_EQ(w.numeroPrecedente()->text(), q("12"));
    EXPECT_FALSE(w.stampa()->isEnabled());
}

}  // namespace
