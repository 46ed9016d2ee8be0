#include "company/parameters.h"
#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "documents/forms/registration.h"
#include "documents/forms/ristampa.h"
#include "support/forms/attese.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace lumera;

namespace {

using libritest::q;

// Delivery notes 5 (record 1, by carrier, dated 15/03/2004) and 6 (record 2,
// nothing stored); invoices 5 (accompanying, record 3) and 6 (ordinary,
// record 4) of register 1.
class FinestreRistampa : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        RecDocumenti b = stadio(4, "00005");
        b.trasportoamezzo = 2;
        b.nomevettore = q("Celere");
        b.causaletrasporto = q("Conto visione");
        b.datatrasporto = q("20040315");
        put(q("xx"), chiaveNumerata(1), b);
        put(q("xx"), chiaveNumerata(2), stadio(4, "00006"));
        RecDocumenti fa = stadio(6, "100005");
        fa.tipofattura = 1;
        put(q("xx"), chiaveNumerata(3), fa);
        put(q("xx"), chiaveNumerata(4), stadio(6, "100006"));
    }
    static RecDocumenti stadio(int indice, const char* numero)
    {
        RecDocumenti r;
        *campoNumeroDocumento(r, indice) = q(numero);
        *campoDataDocumento(r, indice) = q("20040315");
        r.cliente = q("00101");
        r.registro = q("1");
        return r;
    }
    RecDocumenti documento(int chiave)
    {
        for (const auto& [k, d] : all<RecDocumenti>(q("xx")))
            if (k == chiaveNumerata(chiave))
                return d;
        return {};
    }
    static void cerca(RistampaDocumento& w, QLineEdit* numero, const char* testo)
    {
        numero->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(numero, q(testo));
        w.anteprima()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

TEST_F(FinestreRistampa, ADeliveryNoteCorrectedAndPrinted)
{
    registraFinestreDocumenti();
    EXPECT_TRUE(finestraRegistrata(q("RISTDOC")));
    EXPECT_TRUE(finestraRegistrata(q("RISTDOC2")));
    RistampaDocumento w;
    test::attiva(w);
    EXPECT_TRUE(w.tipo(1)->isChecked());
    EXPECT_FALSE(w.frameSpedizione()->isEnabled());
    w.tipo(4)->click();
    EXPECT_TRUE(w.frameSpedizione()->isEnabled());
    EXPECT_EQ(w.causale()->text(), q("Vendita"));
    cerca(w, w.numero(), "5");
    EXPECT_EQ(w.nome()->text(), q("Rossi Mario"));
    EXPECT_TRUE(w.mezzo(2)->isChecked());
    EXPECT_EQ(w.nomeVettore()->text(), q("Celere"));
    EXPECT_EQ(w.causale()->text(), q("Conto visione"));
    // The stored date stays when its box is entered and left.
    w.dataTrasporto()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    w.riganote()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.dataTrasporto()->testo(), q("15/03/2004"));
    // Sent by the sender: the carrier's boxes keep their text, "" is stored.
    w.mezzo(1)->setChecked(true);
    w.colli()->setValore(2.5);
    w.riganote()->setText(q("Fragile"));
    w.ok()->click();
    QApplication::processEvents();
    const RecDocumenti d = documento(1);
    EXPECT_EQ(d.trasportoamezzo, 1);
    EXPECT_EQ(d.nomevettore, QString());
    EXPECT_EQ(d.numerocolli, 2);
    EXPECT_EQ(d.riganote, q("Fragile"));
    EXPECT_EQ(d.datatrasporto, q("20040315"));
    EXPECT_EQ(w.consegnaStampata().spedizione.vettore, QString());
    EXPECT_EQ(w.consegnaStampata().chiavedocumento, q("00000001"));
    EXPECT_TRUE(w.riganote()->text().isEmpty());
    EXPECT_EQ(w.colli()->valore(), 0);
    // The next note: every box from its own record.
    cerca(w, w.numero(), "6");
    EXPECT_TRUE(w.nomeVettore()->text().isEmpty());
    EXPECT_EQ(w.causale()->text(), q("Vendita"));
    EXPECT_TRUE(w.dataTrasporto()->testo().remove(QLatin1Char('_')).remove(QLatin1Char('/')).isEmpty());
}

TEST_F(FinestreRistampa, OkPrintsTheNumberShownAndInvoicesSetTheirFrame)
{
    RistampaDocumento w;
    test::attiva(w);
    w.tipo(4)->click();
    cerca(w, w.numero(), "5");
    // 6 typed, Enter in the number box: 6 is looked up and printed.
    w.numero()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(w.numero(), q("6"));
    QTest::keyClick(w.numero(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w.consegnaStampata().chiavedocumento, q("00000002"));
    // Number 0: a beep, nothing printed.
    w.numero()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    fake->clear();
    w.ok()->click();
    EXPECT_GE(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
    // An accompanying invoice opens the frame, an ordinary one right after closes it.
    w.tipo(8)->click();
    cerca(w, w.numeroRegistro(), "5");
    EXPECT_EQ(w.trovata().tipo, q("fa"));
    EXPECT_TRUE(w.frameSpedizione()->isEnabled());
    cerca(w, w.numeroRegistro(), "6");
    EXPECT_EQ(w.trovata().tipo, q("fv"));
    EXPECT_FALSE(w.frameSpedizione()->isEnabled());
    const RecDocumenti prima = documento(4);
    w.ok()->click();
    QApplication::processEvents();
    EXPECT_TRUE(RecDocumenti::type().equal(documento(4), prima));
    EXPECT_EQ(w.consegnaStampata().stampatipo, q("fv"));
}

TEST_F(FinestreRistampa, ARangeEachThroughThePreview)
{
    RistampaMultipla w;
    test::attiva(w);
    for (int k = 1; k <= kOpzioniDocumento; ++k)
        EXPECT_FALSE(w.tipo(k)->isChecked());
    EXPECT_EQ(w.tipo(12)->text(), q("Fattura accomp."));
    const int beeps = fake->beeps();
    w.ok()->click();
    EXPECT_EQ(fake->beeps(), beeps + 1);
    w.tipo(4)->click();
    w.dal()->setText(q("5"));
    w.al()->setText(q("9"));
    w.ok()->click();
    ASSERT_EQ(w.stampati().size(), 2u);
    EXPECT_EQ(w.stampati()[0].chiavedocumento, q("00000001"));
    EXPECT_EQ(w.stampati()[0].stampaanteprima, 1);
    EXPECT_EQ(w.stampati()[1].chiavedocumento, q("00000002"));
    EXPECT_TRUE(w.dal()->text().isEmpty());
    EXPECT_TRUE(w.al()->text().isEmpty());
    w.tipo(12)->click();
    EXPECT_FALSE(w.registro()->isHidden());
    w.dalRegistro()->setText(q("5"));
    w.ok()->click();
    ASSERT_EQ(w.stampati().size(), 1u);
    EXPECT_EQ(w.stampati()[0].stampatipo, q("fa"));
    // Nothing found: the boxes emptied all the same.
    w.dalRegistro()->setText(q("50"));
    w.ok()->click();
    EXPECT_TRUE(w.stampati().empty());
    EXPECT_TRUE(w.dalRegistro()->text().isEmpty());
}

}  // namespace

namespace {

// Delivery note 6 has no transport date: entering its box gives today's;
// emptied back to the mask it stores and hands "". A time of 25.99 is
// refused before anything is written.
TEST_F(FinestreRistampa, AnEmptyDateTakesTodayAndAnImpossibleTimeIsRefused)
{
    RistampaDocumento w;
    test::attiva(w);
    w.tipo(4)->click();
    cerca(w, w.numero(), "6");
    w.dataTrasporto()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.dataTrasporto()->testo(), q("20/03/2002"));
    w.dataTrasporto()->clear();
    w.riganote()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.caselle().datatrasporto, QString());

    const RecDocumenti prima = documento(2);
    w.oraTrasporto()->setText(q("25.99"));
    w.riganote()->setText(q("Fragile"));
    fake->clear();
    w.ok()->click();
    QApplication::processEvents();
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("L'ora inserita non è valida")});
    EXPECT_TRUE(RecDocumenti::type().equal(documento(2), prima));
    EXPECT_TRUE(w.consegnaStampata().chiavedocumento.isEmpty());
    EXPECT_EQ(w.riganote()->text(), q("Fragile"));  // the boxes as typed

    w.oraTrasporto()->setText(q("08.30"));
    w.ok()->click();
    QApplication::processEvents();
    EXPECT_EQ(documento(2).riganote, q("Fragile"));
    EXPECT_EQ(documento(2).oratrasporto, q("08.30"));
    EXPECT_EQ(documento(2).datatrasporto, QString());
    EXPECT_EQ(w.consegnaStampata().spedizione.datatrasporto, QString());
    EXPECT_EQ(w.consegnaStampata().spedizione.oratrasporto, q("08.30"));
}

}  // namespace
