#include "core/engine/testhooks.h"
#include "core/forms/registro.h"
#include "ledger/forms/campoconto.h"
#include "registrations/forms/finestravendita.h"
#include "registrations/forms/registration.h"
#include "shell/forms/mainwindow.h"
#include "support/libri_fixture.h"
#include "support/forms/ospite_prova.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace lumera;

namespace {

using libritest::q;

class FinestreAcquisti : public libritest::Acquisti {
protected:
    static void scrivi(CampoImportoRiga* c, const char* testo)
    {
        c->setText(q(testo));
        c->prendiValore();
    }
    // The first acceptance invoice as typed, each box left as the user would.
    void fattura(FinestraVendita& w)
    {
        w.dataRegistrazione()->setTesto(q("15/03/2002"));
        w.numeroDocumento()->setText(q("123"));
        w.dataDocumento()->setTesto(q("10/03/2002"));
        w.parte()->setText(q("Alfa Srl"));
        ASSERT_TRUE(w.parte()->verifica());
        scrivi(w.totale(), "1.542,00");
        w.entraProtocollo();
        ASSERT_TRUE(w.lasciaProtocollo());
        const char* conti[] = {"Costi A", "Costi B", "Costi A"};
        const char* imponibili[] = {"1.000,00", "100,00", "200,00"};
        const char* codici[] = {"22", "IN", "RC"};
        for (int i = 0; i < 3; ++i) {
            w.contropartita(i)->setText(q(conti[i]));
            ASSERT_TRUE(w.contropartita(i)->verifica());
            scrivi(w.imponibile(i), imponibili[i]);
            w.codiceIva(i)->setText(q(codici[i]));
            ASSERT_TRUE(w.lasciaCodice(i));
        }
    }
};

TEST_F(FinestreAcquisti, TheWindowsAreRegisteredWithTheirTexts)
{
    registraFinestreRegistrazioni();
    for (const char* f : {"MCFA", "mcca"})
        EXPECT_TRUE(finestraRegistrata(q(f))) << f;
    FinestraVendita f(TipoVendita::FatturaAcquisto), n(TipoVendita::NotaCreditoFornitore);
    EXPECT_EQ(f.windowTitle(), q("Registrazione fattura acquisto"));
    EXPECT_EQ(n.windowTitle(), q("Registrazione nota credito fornitore"));
    EXPECT_EQ(f.descrizione()->text(), q("Fattura acquisto"));
    EXPECT_EQ(n.descrizione()->text(), q("Nota credito"));
    EXPECT_EQ(f.parte()->ricerca(), 3);
    EXPECT_EQ(f.contropartita(0)->ricerca(), 5);
    EXPECT_EQ(f.registro()->text(), q("1"));
    EXPECT_EQ(f.nuovoCliente()->text(), q("&Nuovo fornitore"));
    ASSERT_NE(f.protocollo(), nullptr);
    EXPECT_EQ(f.protocollo()->maxLength(), 5);
    EXPECT_EQ(f.numeroDocumento()->maxLength(), 6);
    EXPECT_EQ(f.numeroRiferimento(), nullptr);
    ASSERT_NE(n.numeroRiferimento(), nullptr);
    EXPECT_EQ(n.numeroRiferimento()->maxLength(), 6);
    FinestraVendita s(TipoVendita::Fattura);
    EXPECT_EQ(s.protocollo(), nullptr);
}

TEST_F(FinestreAcquisti, AnInvoiceFromTheWindowToTheBooks)
{
    FinestraVendita w(TipoVendita::FatturaAcquisto);
    w.protocollo()->setText(q("3"));
    fattura(w);
    EXPECT_EQ(w.protocollo()->text(), q("12")) << "entering the box proposes the counter + 1";
    EXPECT_EQ(contesto().consegne.ultimoprotocollo, 11);
    EXPECT_EQ(contesto().consegne.numeroprotocollo, 12);
    EXPECT_EQ(contesto().consegne.chiaveprotocollo, q("prot1"));
    EXPECT_EQ(w.importoIva(0)->text(), q("220,00"));
    EXPECT_EQ(w.importoIva(1)->text(), q("22,00"));
    EXPECT_EQ(w.importoIva(2)->text(), QString());
    // The non-deductible code says so, the rate-0 code shows its description.
    const std::vector<QString> attesi = {q("Iva indetraibile"), q("Inversione cont")};
    EXPECT_EQ(fake->messages(), attesi);
    for (const auto& ev : fake->events)
        EXPECT_TRUE(ev.kind != test::UiEvent::Message || ev.title == q("CODICE IVA")) << ev.title.toStdString();

    fake->clear();
    w.premiRegistra();
    EXPECT_TRUE(fake->messages().empty()) << fake->messages().front().toStdString();
    EXPECT_EQ(keysOf(q("mc")).size(), 5u);
    EXPECT_EQ(all<RecIvaAcquisti>(q("ia")).size(), 3u);
    EXPECT_EQ(counter(q("prot1")).numero, 12);
    // The date, the description and the register stay for the next one.
    EXPECT_EQ(w.dataRegistrazione()->testo(), q("15/03/2002"));
    EXPECT_EQ(w.descrizione()->text(), q("Fattura acquisto"));
    EXPECT_EQ(w.registro()->text(), q("1"));
    EXPECT_EQ(w.protocollo()->text(), QString());
    EXPECT_EQ(w.numeroDocumento()->text(), QString());
    EXPECT_EQ(w.parte()->text(), QString());
    EXPECT_EQ(w.codiceIva(1)->text(), QString());
}

TEST_F(FinestreAcquisti, LeavingTheProtocolBox)
{
    protocollo(1, q("1"), 12);
    putCounter(q("regia1"), 0, q("03"));
    FinestraVendita w(TipoVendita::FatturaAcquisto);
    w.dataRegistrazione()->setTesto(q("15/03/2002"));
    w.protocollo()->setText(q("12"));
    EXPECT_FALSE(w.lasciaProtocollo());
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_EQ(fake->messages()[0], q("Protocollo già registrato"));
    EXPECT_EQ(fake->events.back().title, q("Errore"));

    // Register 2 has no 12 and was never printed.
    fake->clear();
    w.registro()->setText(q("2"));
    EXPECT_TRUE(w.lasciaProtocollo());
    EXPECT_TRUE(fake->messages().empty());

    // Register 1's 13 is free, but March is printed.
    w.registro()->setText(q("1"));
    w.protocollo()->setText(q("13"));
    EXPECT_TRUE(w.lasciaProtocollo());
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_EQ(fake->messages()[0], q("Il registro iva acquisti è stato stampato al mese di Marzo"));
}

TEST_F(FinestreAcquisti, AnUnreadableCounterProposesNothing)
{
    FinestraVendita w(TipoVendita::NotaCreditoFornitore);
    w.protocollo()->setText(q("77"));
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::Read ? int(VmxIoError) : 0; });
    w.entraProtocollo();
    testhooks::setHook(nullptr);
    EXPECT_EQ(w.protocollo()->text(), q("77"));
    EXPECT_FALSE(fake->messages().empty());
    // An empty register proposes nothing either.
    w.registro()->clear();
    w.entraProtocollo();
    EXPECT_EQ(w.protocollo()->text(), q("77"));
}

TEST_F(FinestreAcquisti, ACreditNoteWithoutRegisterDoesNothing)
{
    FinestraVendita w(TipoVendita::NotaCreditoFornitore);
    w.dataRegistrazione()->setTesto(q("20/03/2002"));
    w.registro()->clear();
    w.premiRegistra();
    EXPECT_TRUE(fake->events.empty());
    EXPECT_TRUE(keysOf(q("mc")).empty());
}

TEST_F(FinestreAcquisti, AFailedWriteLeavesTheWindowAsTyped)
{
    FinestraVendita w(TipoVendita::FatturaAcquisto);
    fattura(w);
    fake->clear();
    int scritture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::UnitWrite && ++scritture == 7 ? int(VmxIoError) : 0;
    });
    w.premiRegistra();
    testhooks::setHook(nullptr);
    EXPECT_FALSE(fake->messages().empty());
    EXPECT_TRUE(keysOf(q("mc")).empty());
    EXPECT_EQ(counter(q("prot1")).numero, 11);
    EXPECT_EQ(w.protocollo()->text(), q("12"));
    EXPECT_EQ(w.parte()->text(), q("Alfa Srl"));
    EXPECT_EQ(w.contropartita(1)->text(), q("Costi B"));
    EXPECT_EQ(w.importoIva(1)->text(), q("22,00"));
    EXPECT_EQ(w.numeroDocumento()->text(), q("123"));
}

// The main window's purchase entries while a purchase window stands.
TEST_F(FinestreAcquisti, OpenPurchaseWindowsSwitchOffTheOthers)
{
    registraFinestreRegistrazioni();
    FinestraPrincipale principale(Edition::Euro);
    principale.ganci().chiudiArchivi = [] {};
    principale.ganci().chiudiArchiviAzienda = [] {};
    principale.ganci().sceltaAzienda = [] { return true; };
    principale.ganci().fine = [] {};
    principale.show();
    principale.premiTasto(q("pn"));  // the journal keys shown
    ASSERT_TRUE(principale.tasto(q("pn5"))->isVisible());

    struct Caso {
        const char* voce;   // opens the window
        const char* forma;
        const char* altra;  // the other purchase window
        const char* tastoAltra;
        std::vector<const char*> spente;
        bool chiudiConAnnulla;
    };
    const Caso casi[] = {
        {"mbb3", "MCFA", "mcca", "pn5", {"mbb6", "rege1", "rege2", "pn5"}, true},
        {"pn5", "mcca", "MCFA", "pn3", {"mbb3", "rege1", "rege2", "pn3"}, false},
        // The twins in the other currency also switch off the Euro windows.
        {"rege1", "MCFA3", "MCFA", "pn3", {"mbb3", "mbb6", "rege2", "pn3", "pn5"}, true},
        {"rege2", "mcca3", "mcca", "pn5", {"mbb3", "mbb6", "rege1", "pn3", "pn5"}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.forma);
        const QString voce = q(c.voce);
        if (voce.startsWith(q("pn")))
            principale.premiTasto(voce);
        else
            principale.esegui(voce);
        ASSERT_TRUE(principale.visibile(q(c.forma)));
        for (const char* v : c.spente)
            EXPECT_FALSE(principale.voceAbilitata(q(v))) << v;
        principale.premiTasto(q(c.tastoAltra));
        EXPECT_FALSE(principale.caricata(q(c.altra)));

        auto* w = qobject_cast<FinestraVendita*>(principale.finestra(q(c.forma)));
        ASSERT_NE(w, nullptr);
        if (c.chiudiConAnnulla)
            w->annulla()->click();
        else
            principale.sottofinestra(q(c.forma))->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(principale.caricata(q(c.forma)));
        for (const char* v : c.spente)
            EXPECT_TRUE(principale.voceAbilitata(q(v))) << v;
        principale.premiTasto(q(c.tastoAltra));
        EXPECT_TRUE(principale.visibile(q(c.altra)));
        principale.sottofinestra(q(c.altra))->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The revise windows: opened on a registration, no menu switching, no
// proposal and no printed-register warning; "&Registra" writes and closes.
TEST_F(FinestreAcquisti, TheRevisionWindowsOfPurchases)
{
    struct Registra : test::OspiteProva {
        void abilitaVoce(const QString& voce, bool) override { voci.push_back(voce); }
        std::vector<QString> voci;
    } ospite;
    registraFinestreRegistrazioni();
    condizione(q("00102"), q("Rimessa diretta 30 gg. f.m."));
    ASSERT_EQ(registraVendita(fatturaAcquisto()).stato, 0);
    Vendita n = notaFornitore();
    n.protocollo = q("13");
    ASSERT_EQ(registraVendita(n).stato, 0);  // "47"
    putCounter(q("regia1"), 0, q("03"));
    fake->clear();

    struct Caso {
        const char* finestra;
        const char* numero;
        const char* titolo;
        const char* protocollo;
        const char* riferimento;
    };
    for (const Caso& c : {Caso{"MCFA2", "42", "Revisione fattura acquisto", "12", nullptr},
                          Caso{"mcca2", "47", "Revisione nota credito fornitore", "13", "45"}}) {
        SCOPED_TRACE(c.finestra);
        contesto().consegne.numeroregistrazione = q(c.numero);
        auto* w = qobject_cast<FinestraVendita*>(fabbricaFinestra(q(c.finestra))(nullptr));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), q(c.titolo));
        EXPECT_EQ(w->protocollo()->text(), q(c.protocollo));
        if (c.riferimento) {
            EXPECT_EQ(w->numeroRiferimento()->text(), q(c.riferimento));
            EXPECT_EQ(w->dataRiferimento()->testo(), q("10/03/2002"));
        }
        EXPECT_FALSE(w->nuovoCliente()->isVisibleTo(w));
        EXPECT_EQ(w->elimina()->text(), q("&Elimina"));
        w->entraProtocollo();
        EXPECT_EQ(w->protocollo()->text(), q(c.protocollo)) << "nothing proposed";
        EXPECT_TRUE(w->lasciaProtocollo()) << "its own protocol is free";
        EXPECT_TRUE(fake->messages().empty()) << "no printed-register warning";
        const int righe = int(keysOf(q("mc")).size());
        w->premiRegistra();
        EXPECT_TRUE(fake->messages().empty()) << fake->messages().front().toStdString();
        EXPECT_EQ(int(keysOf(q("mc")).size()), righe) << "taken out and written again";
        for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
            EXPECT_NE(l.numeroregistrazione, q(c.numero)) << qPrintable(k);
        delete w;
    }
    EXPECT_EQ(counter(q("prot1")).numero, 13);
    EXPECT_TRUE(ospite.voci.empty()) << "a revision switches no menu item";
    contesto().consegne.numeroregistrazione.clear();
}

}  // namespace
