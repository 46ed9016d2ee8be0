#include "core/forms/campi.h"
#include "core/forms/keypadcomma.h"
#include "core/forms/registro.h"
#include "documents/bolla_riepilogativa_fixture.h"
#include "documents/forms/bollariepilogativa.h"
#include "documents/forms/registration.h"
#include "documents/forms/riquadrospedizione.h"
#include "documents/spedizione_attese.h"
#include "ledger/forms/campoconto.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace lumera;

namespace {

using libritest::q;
using FinestraBollaRiep = documentstest::BollaRiep;

void tab(QWidget* w) { QTest::keyClick(w, Qt::Key_Tab); QApplication::processEvents(); }

// Tab until `campo` has the focus (radio groups take one stop).
void tabFino(QWidget* campo)
{
    for (int i = 0; i < 6 && QApplication::focusWidget() != campo; ++i)
        tab(QApplication::focusWidget());
    ASSERT_EQ(QApplication::focusWidget(), campo);
}

TEST_F(FinestraBollaRiep, OneNoteWithTheKeyboardAlone)
{
    registraFinestreDocumenti();
    EXPECT_TRUE(finestraRegistrata(q("BVRIEP")));
    test::OspiteProva ospite;
    {
        FinestraBollaRiepilogativa w;
        EXPECT_EQ(ospite.spente, (std::vector<QString>{q("mt3"), q("mt1"), q("mt7")}));
        test::attiva(w);
        EXPECT_TRUE(w.conferme()->isChecked());
        EXPECT_EQ(w.spedizione()->causale()->text(), q("Vendita"));
        EXPECT_FALSE(w.spedizione()->vettori()->isEnabled());
        ASSERT_EQ(QApplication::focusWidget(), w.cliente());
        QTest::keyClicks(w.cliente(), q("Rossi Mario"));
        tab(w.cliente());
        ASSERT_EQ(w.elenco()->count(), 2);
        tabFino(w.elenco());
        QTest::keyClick(w.elenco(), Qt::Key_Home);
        QTest::keyClick(w.elenco(), Qt::Key_Space);
        QTest::keyClick(w.elenco(), Qt::Key_Down);
        QTest::keyClick(w.elenco(), Qt::Key_Space);
        EXPECT_EQ(w.elenco()->selectedItems().size(), 2);
        tabFino(w.numero());
        EXPECT_EQ(w.numero()->text(), q("40"));
        tab(w.numero());
        ASSERT_EQ(QApplication::focusWidget(), w.data());
        QTest::keyClick(w.data(), Qt::Key_Home);
        QTest::keyClicks(w.data(), q("31032002"));
        tab(w.data());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();

        EXPECT_EQ(w.consegnaStampata().stampatipo, q("bv"));
        const RecDocumenti n = record<RecDocumenti>(q("xx"), w.consegnaStampata().chiavedocumento);
        EXPECT_EQ(n.numerobollavendita, q("00040"));
        EXPECT_EQ(n.databollavendita, q("20020331"));
        EXPECT_EQ(n.bollariepilogativa, 1);
        // Transport date and time never entered: none stored.
        EXPECT_TRUE(n.datatrasporto.isEmpty());
        EXPECT_TRUE(n.oratrasporto.isEmpty());
        EXPECT_EQ(record<RecDocumenti>(q("xx"), q("00000102")).numerobollavendita, q("riep."));
        // Ready for the next note: the date and the reason kept.
        EXPECT_TRUE(w.numero()->text().isEmpty());
        EXPECT_TRUE(w.cliente()->text().isEmpty());
        EXPECT_EQ(w.elenco()->count(), 0);
        EXPECT_EQ(w.data()->testo(), q("31/03/2002"));
        EXPECT_EQ(w.spedizione()->causale()->text(), q("Vendita"));
        test::attendi([&] { return QApplication::focusWidget() == w.cliente(); });
        EXPECT_EQ(QApplication::focusWidget(), w.cliente());
        EXPECT_TRUE(ospite.accese.empty());
    }
    EXPECT_EQ(ospite.accese, (std::vector<QString>{q("mt3"), q("mt1"), q("mt7")}));
}

TEST_F(FinestraBollaRiep, NothingTickedSaysSoAndTheCarrierFollowsItsOption)
{
    FinestraBollaRiepilogativa w;
    test::attiva(w);
    QTest::keyClicks(w.cliente(), q("Rossi Mario"));
    tab(w.cliente());
    w.numero()->setNumero(40);
    fake->clear();
    w.registra();
    EXPECT_EQ(fake->lastMessage(), q("Non è stata selezionata nessuna conferma ordine o bolla proforma"));
    EXPECT_EQ(all<RecMovimMagazzino>(q("mm")).size(), 0u);
    w.spedizione()->mezzo(2)->setChecked(true);
    EXPECT_TRUE(w.spedizione()->vettori()->isEnabled());
    EXPECT_TRUE(w.spedizione()->nomeVettore()->isEnabled());
    w.spedizione()->mezzo(3)->setChecked(true);
    EXPECT_FALSE(w.spedizione()->nomeVettore()->isEnabled());
    // Entering the customer empties the list; the kind is listed on leaving.
    w.cliente()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.elenco()->count(), 0);
}

// The keypad's decimal key, as a keyboard sends it.
void tastierinoDecimale(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Period, Qt::KeypadModifier);
}

TEST_F(FinestraBollaRiep, TheShippingBoxesReachTheNoteAndItsPrint)
{
    installaVirgolaTastierino();
    parametri().vettore[0] = q("Corriere Bianchi");
    parametri().indirizzovettore[0] = q("Via Po 3");
    parametri().vettore[1] = q("Trasporti Rossi");
    parametri().indirizzovettore[1] = q("Via Roma 1");
    FinestraBollaRiepilogativa w;
    RiquadroSpedizione* s = w.spedizione();
    EXPECT_EQ(s->vettori()->objectName(), q("List2"));
    test::attiva(w);
    QTest::keyClicks(w.cliente(), q("Rossi Mario"));
    tab(w.cliente());
    ASSERT_EQ(w.elenco()->count(), 2);
    w.elenco()->item(0)->setSelected(true);
    tabFino(w.numero());
    tab(w.numero());
    ASSERT_EQ(QApplication::focusWidget(), w.data());
    // The reason comes first, then who carries and carriage.
    tab(w.data());
    ASSERT_EQ(QApplication::focusWidget(), s->causale());
    EXPECT_EQ(s->causale()->text(), q("Vendita"));
    tab(s->causale());
    ASSERT_EQ(QApplication::focusWidget(), s->mezzo(1));
    QTest::keyClick(s->mezzo(1), Qt::Key_Right);
    ASSERT_TRUE(s->mezzo(2)->isChecked());
    tab(s->mezzo(2));
    ASSERT_EQ(QApplication::focusWidget(), s->porto(1));
    QTest::keyClick(s->porto(1), Qt::Key_Right);
    EXPECT_TRUE(s->porto(2)->isChecked());
    tab(s->porto(2));
    ASSERT_EQ(QApplication::focusWidget(), s->vettori());
    QListWidget* l = s->vettori();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
    EXPECT_EQ(s->nomeVettore()->text(), q("Trasporti Rossi"));
    tabFino(s->aspetto());
    QTest::keyClicks(s->aspetto(), q("Scatole di cartone ondulato"));
    tab(s->aspetto());
    ASSERT_EQ(QApplication::focusWidget(), s->colli());
    QTest::keyClick(s->colli(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(s->colli(), q("3"));
    tab(s->colli());
    // The keypad's decimal key types the decimal comma in the weights.
    QTest::keyClick(s->pesoNetto(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(s->pesoNetto(), q("12"));
    tastierinoDecimale(s->pesoNetto());
    QTest::keyClicks(s->pesoNetto(), q("5"));
    EXPECT_EQ(s->pesoNetto()->text(), q("12,5"));
    tab(s->pesoNetto());
    EXPECT_EQ(s->pesoNetto()->valore(), 12.5);
    QTest::keyClick(s->pesoLordo(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(s->pesoLordo(), q("14"));
    tab(s->pesoLordo());
    ASSERT_EQ(QApplication::focusWidget(), s->dataTrasporto());
    EXPECT_EQ(s->dataTrasporto()->testo(), q("20/03/2002"));  // today on every entry
    QTest::keyClicks(s->dataTrasporto(), q("21032002"));
    tab(s->dataTrasporto());
    ASSERT_EQ(QApplication::focusWidget(), s->oraTrasporto());
    EXPECT_EQ(s->oraTrasporto()->displayText(), q("__.__"));
    s->oraTrasporto()->setCursorPosition(0);
    QTest::keyClicks(s->oraTrasporto(), q("0830"));
    tab(s->oraTrasporto());
    ASSERT_EQ(QApplication::focusWidget(), s->riganote());
    QTest::keyClicks(s->riganote(), q("Consegna al piano"));
    fake->clear();
    QTest::keyClick(s->riganote(), Qt::Key_Return);
    QApplication::processEvents();

    const RecDocumenti n = record<RecDocumenti>(q("xx"), w.consegnaStampata().chiavedocumento);
    documentitest::attendiRecordSpedizione(n, q("20020321"));
    EXPECT_EQ(n.riganote, q("Consegna al piano"));
    documentitest::attendiSpedizioneStampata(w.consegnaStampata().spedizione, q("21/03/2002"));
    // Ready for the next note: packages, weights and note line emptied, the rest kept.
    EXPECT_EQ(s->colli()->valore(), 0);
    EXPECT_EQ(s->pesoNetto()->valore(), 0);
    EXPECT_EQ(s->pesoLordo()->valore(), 0);
    EXPECT_TRUE(s->riganote()->text().isEmpty());
    EXPECT_TRUE(s->mezzo(2)->isChecked());
    EXPECT_TRUE(s->porto(2)->isChecked());
    EXPECT_EQ(s->nomeVettore()->text(), q("Trasporti Rossi"));
    EXPECT_EQ(s->aspetto()->currentText(), q("Scatole di cartone ondulato"));
    EXPECT_EQ(s->oraTrasporto()->displayText(), q("08.30"));
}

// A time box entered and left blank gives up its mask and hands on no time.
TEST_F(FinestraBollaRiep, ATimeLeftBlankIsNoTime)
{
    FinestraBollaRiepilogativa w;
    RiquadroSpedizione* s = w.spedizione();
    test::attiva(w);
    EXPECT_TRUE(s->oraTrasporto()->displayText().isEmpty());
    EXPECT_TRUE(s->dataTrasporto()->testo().isEmpty());
    s->oraTrasporto()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(s->oraTrasporto()->displayText(), q("__.__"));
    EXPECT_TRUE(s->caselle().oratrasporto.isEmpty());  // OK pressed with the box still entered
    tab(s->oraTrasporto());
    EXPECT_TRUE(s->oraTrasporto()->displayText().isEmpty());
    EXPECT_TRUE(s->caselle().oratrasporto.isEmpty());
}

}  // namespace
