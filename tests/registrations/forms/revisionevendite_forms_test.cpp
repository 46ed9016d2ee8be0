#include "core/forms/registro.h"
#include "ledger/forms/amc.h"
#include "ledger/forms/campoconto.h"
#include "registrations/forms/finestravendita.h"
#include "registrations/forms/registration.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"
#include "support/libri_fixture.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

using namespace lumera;

namespace {

using libritest::q;

class FinestreRevisioneVendite : public libritest::Vendite {
protected:
    // Invoice "42" (lines 42-45, two "st" items) and receipt "46".
    void SetUp() override
    {
        Vendite::SetUp();
        putCounter(q("giornale"), 0);
        condizione(q("00101"), q("Ricevuta bancaria 30/60 gg. f.m."));
        ASSERT_EQ(registraVendita(fatturaEsempio()).stato, 0);
        ASSERT_EQ(registraVendita(ricevutaEsempio()).stato, 0);
        dopo = tutto();
        fake->clear();
    }

    Tutto dopo;
};

TEST_F(FinestreRevisioneVendite, TheJournalRevisionOpensTheirWindowsAndAGoneOneOpensNone)
{
    registraFinestreRegistrazioni();
    struct Caso {
        const char* finestra;
        const char* numero;
        const char* titolo;
    };
    for (const Caso& c : {Caso{"mcfv2", "42", "Revisione fattura vendita"},
                          Caso{"mcco2", "46", "Revisione corrispettivo"}}) {
        SCOPED_TRACE(c.finestra);
        contesto().consegne.numeroregistrazione = q(c.numero);
        std::unique_ptr<QWidget> w(fabbricaFinestra(q(c.finestra))(nullptr));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), q(c.titolo));
    }
    ASSERT_TRUE(finestraRegistrata(q("mccv2")));
    contesto().consegne.numeroregistrazione = q("99");
    EXPECT_EQ(fabbricaFinestra(q("mcfv2"))(nullptr), nullptr);
    EXPECT_FALSE(fake->messages().empty()) << "the failed read is reported";
    contesto().consegne.numeroregistrazione.clear();
    EXPECT_EQ(tutto(), dopo);

    test::OspiteProva ospite;
    Amc amc;
    amc.dallaData()->setTesto(q("01/03/2002"));
    amc.allaData()->setTesto(q("31/03/2002"));
    amc.elenca();
    std::vector<int> righe;
    for (int i = 0; i < amc.lista()->count(); ++i) {
        const QString numero = registrazioneDellaRiga(amc.lista()->item(i)->text());
        if (!numero.isEmpty() && (righe.empty() || registrazioneDellaRiga(amc.lista()->item(righe.back())->text()) != numero))
            righe.push_back(i);
    }
    for (int riga : righe) {
        amc.lista()->setCurrentRow(riga);
        amc.premiVaria();
    }
    EXPECT_EQ(ospite.mostrate, (std::vector<QString>{q("mcfv2"), q("mcco2")}));
    EXPECT_EQ(ospite.modali, (std::vector<bool>{true, true}));
    EXPECT_EQ(ospite.consegnate, (std::vector<QString>{q("42"), q("46")}));
}

TEST_F(FinestreRevisioneVendite, OpeningAndClosingChangesNothing)
{
    {
        FinestraVendita w(TipoVendita::Fattura, nullptr, true);
        ASSERT_TRUE(w.apriRevisione(q("42")));
        EXPECT_EQ(w.dataRegistrazione()->testo(), q("15/03/2002"));
        EXPECT_EQ(w.numeroDocumento()->text(), q("12"));
        EXPECT_EQ(w.parte()->text(), q("Rossi Mario"));
        EXPECT_EQ(w.totale()->valore(), 2440);
        EXPECT_EQ(w.registro()->text(), q("1"));
        EXPECT_EQ(w.contropartita(2)->text(), q("Ricavi A"));
        EXPECT_EQ(w.imponibile(0)->text(), q("1.000,00"));
        EXPECT_EQ(w.elimina()->text(), q("&Elimina"));
        EXPECT_FALSE(w.nuovoCliente()->isVisibleTo(&w));
        EXPECT_FALSE(w.nuovoSottoconto()->isVisibleTo(&w));
        w.close();
    }
    EXPECT_EQ(tutto(), dopo);
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(FinestreRevisioneVendite, EliminaAsksAndNoKeepsTheWindowAndTheInvoice)
{
    FinestraVendita w(TipoVendita::Fattura, nullptr, true);
    test::attiva(w);
    ASSERT_TRUE(w.apriRevisione(q("42")));
    fake->answers = {Answer::No};
    w.elimina()->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(tutto(), dopo);
    fake->answers = {Answer::Yes};
    w.elimina()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(keysOf(q("st")).empty());
}

TEST_F(FinestreRevisioneVendite, RegistraWritesItAnewAndCloses)
{
    FinestraVendita w(TipoVendita::Fattura, nullptr, true);
    test::attiva(w);
    ASSERT_TRUE(w.apriRevisione(q("42")));
    w.registra()->click();
    EXPECT_FALSE(w.isVisible());
    const auto linee = all<RecMovContabili>(q("mc"));
    ASSERT_FALSE(linee.empty());
    EXPECT_EQ(linee.back().second.numeroregistrazione, q("49"));
    EXPECT_EQ(linee.front().second.numeroregistrazione, q("46")) << "the receipt stays";
}

TEST_F(FinestreRevisioneVendite, TheBoxesOfTheRevision)
{
    fattura(90, q("1"), 13);
    const Tutto prima = tutto();
    FinestraVendita w(TipoVendita::Fattura, nullptr, true);
    test::attiva(w);
    ASSERT_TRUE(w.apriRevisione(q("42")));
    // The loaded number passes; another invoice's does not.
    test::esci(w.numeroDocumento(), w.descrizione());
    EXPECT_TRUE(fake->messages().empty());
    w.numeroDocumento()->setText(q("13"));
    test::esci(w.numeroDocumento(), w.descrizione());
    EXPECT_EQ(fake->messages(), (std::vector<QString>{q("Fattura già registrata")}));
    w.numeroDocumento()->setText(q("12"));

    // Emptied dates: today, then the registration date.
    w.dataRegistrazione()->setTesto(QString());
    test::esci(w.dataRegistrazione(), w.descrizione());
    EXPECT_EQ(w.dataRegistrazione()->testo(), q("20/03/2002"));
    w.dataDocumento()->setTesto(QString());
    test::esci(w.dataDocumento(), w.descrizione());
    EXPECT_EQ(w.dataDocumento()->testo(), q("20/03/2002"));

    // A receipt's number box proposes nothing.
    FinestraVendita r(TipoVendita::Corrispettivo, nullptr, true);
    test::attiva(r);
    ASSERT_TRUE(r.apriRevisione(q("46")));
    test::esci(r.numeroDocumento(), r.descrizione());
    EXPECT_EQ(r.numeroDocumento()->text(), q("42"));
    EXPECT_EQ(tutto(), prima);
}

}  // namespace
