#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "documents/bolla_riepilogativa_fixture.h"
#include "documents/forms/bollariepilogativa.h"
#include "documents/forms/registration.h"
#include "ledger/forms/campoconto.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"

#include <QApplication>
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
        EXPECT_EQ(w.causale()->text(), q("Vendita"));
        EXPECT_FALSE(w.vettori()->isEnabled());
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
        EXPECT_EQ(record<RecDocumenti>(q("xx"), q("00000102")).numerobollavendita, q("riep."));
        // Ready for the next note: the date and the reason kept.
        EXPECT_TRUE(w.numero()->text().isEmpty());
        EXPECT_TRUE(w.cliente()->text().isEmpty());
        EXPECT_EQ(w.elenco()->count(), 0);
        EXPECT_EQ(w.data()->testo(), q("31/03/2002"));
        EXPECT_EQ(w.causale()->text(), q("Vendita"));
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
    w.mezzo(2)->setChecked(true);
    EXPECT_TRUE(w.vettori()->isEnabled());
    EXPECT_TRUE(w.nomeVettore()->isEnabled());
    w.mezzo(3)->setChecked(true);
    EXPECT_FALSE(w.nomeVettore()->isEnabled());
    // Entering the customer empties the list; the kind is listed on leaving.
    w.cliente()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.elenco()->count(), 0);
}

}  // namespace
