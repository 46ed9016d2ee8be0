#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/forms/registro.h"
#include "ledger/forms/campoconto.h"
#include "registrations/forms/finestravendita.h"
#include "registrations/forms/registration.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"
#include "support/libri_fixture.h"
#include "shell/forms/mainwindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <set>

using namespace lumera;

namespace {

using libritest::q;

class FinestreVendite : public libritest::Vendite {
protected:
    static void scrivi(CampoImportoRiga* c, const char* testo)
    {
        c->setText(q(testo));
        c->prendiValore();
    }
    // The first example as typed, accounts taken as leaving them would.
    static void fattura(FinestraVendita& w)
    {
        w.dataRegistrazione()->setTesto(q("15/03/2002"));
        w.numeroDocumento()->setText(q("12"));
        w.parte()->setText(q("Rossi Mario"));
        ASSERT_TRUE(w.parte()->verifica());
        scrivi(w.totale(), "2.440,00");
        const char* conti[] = {"Ricavi A", "Ricavi B", "Ricavi A"};
        const char* imponibili[] = {"1.000,00", "500,00", "500,00"};
        for (int i = 0; i < 3; ++i) {
            w.contropartita(i)->setText(q(conti[i]));
            ASSERT_TRUE(w.contropartita(i)->verifica());
            scrivi(w.imponibile(i), imponibili[i]);
            w.codiceIva(i)->setText(q("22"));
            ASSERT_TRUE(w.lasciaCodice(i));
        }
    }
    // A receipt of register 2 as typed: number 7, 122,00 on "Ricavi A".
    static void ricevutaDigitata(FinestraVendita& w)
    {
        w.dataRegistrazione()->setTesto(q("20/03/2002"));
        w.registro()->setText(q("2"));
        w.numeroDocumento()->setText(q("7"));
        w.parte()->setText(q("Cassa"));
        ASSERT_TRUE(w.parte()->verifica());
        scrivi(w.totale(), "122,00");
        w.contropartita(0)->setText(q("Ricavi A"));
        ASSERT_TRUE(w.contropartita(0)->verifica());
        scrivi(w.imponibile(0), "100,00");
        w.codiceIva(0)->setText(q("22"));
        ASSERT_TRUE(w.lasciaCodice(0));
    }
    // Another workstation registers receipts 7 and 8 of register 2 while
    // "&Registra" runs: just after its check has read the number (the
    // first read), before the unit looks again under the counter's lock.
    void presiDuranteIlControllo()
    {
        int letture = 0;
        bool presi = false;
        testhooks::setHook([this, letture, presi](testhooks::Point p, int) mutable {
            if (p != testhooks::Point::Read || presi || inUnit() || ++letture < 2)
                return 0;
            presi = true;
            Vendite::ricevuta(101, q("2"), 7);
            Vendite::ricevuta(102, q("2"), 8);
            return 0;
        });
    }
    void TearDown() override
    {
        testhooks::setHook({});
        Vendite::TearDown();
    }
};

TEST_F(FinestreVendite, TheWindowsAreRegistered)
{
    registraFinestreRegistrazioni();
    for (const char* f : {"mcfv", "mccv", "mcco"})
        EXPECT_TRUE(finestraRegistrata(q(f))) << f;
}

// What the kinds' texts must satisfy, then a few of them as the user sees them.
TEST_F(FinestreVendite, EachKindHasItsTexts)
{
    const TipoVendita tipi[] = {TipoVendita::Fattura, TipoVendita::NotaCredito, TipoVendita::Corrispettivo,
                                TipoVendita::FatturaAcquisto, TipoVendita::NotaCreditoFornitore};
    std::set<QString> titoli;
    for (const TipoVendita tipo : tipi) {
        const FinestraVendita nuova(tipo);
        // The kind is named by the description the window presets.
        const QString genere = nuova.descrizione()->text().toLower();
        SCOPED_TRACE(genere.toStdString());
        ASSERT_FALSE(genere.isEmpty());
        for (const bool revisione : {false, true}) {
            const FinestraVendita w(tipo, nullptr, revisione);
            const QString titolo = w.windowTitle();
            EXPECT_TRUE(titolo.startsWith(revisione ? q("Revisione ") : q("Registrazione "))) << titolo.toStdString();
            EXPECT_TRUE(titolo.contains(genere)) << titolo.toStdString();
            EXPECT_TRUE(titoli.insert(titolo).second) << "two kinds share " << titolo.toStdString();
        }
    }
    EXPECT_EQ(titoli.size(), 10u);

    // The entries a purchase window switches off while it stands are entries
    // of the main window, and none is its own.
    FinestraPrincipale principale(Edition::Euro);
    for (const TipoVendita tipo : {TipoVendita::FatturaAcquisto, TipoVendita::NotaCreditoFornitore})
        for (const bool altraValuta : {false, true}) {
            test::OspiteProva ospite;
            const FinestraVendita w(tipo, altraValuta, nullptr);
            SCOPED_TRACE(w.windowTitle().toStdString());
            EXPECT_GE(ospite.spente.size(), 4u);
            for (const QString& voce : ospite.spente) {
                EXPECT_TRUE(principale.voce(voce) || principale.tasto(voce)) << voce.toStdString();
                EXPECT_NE(voce, q(altraValuta ? (tipo == TipoVendita::FatturaAcquisto ? "rege1" : "rege2")
                                              : (tipo == TipoVendita::FatturaAcquisto ? "mbb3" : "mbb6")));
            }
        }

    FinestraVendita f(TipoVendita::Fattura), n(TipoVendita::NotaCredito), c(TipoVendita::Corrispettivo);
    EXPECT_EQ(f.windowTitle(), q("Registrazione fattura vendita"));
    EXPECT_EQ(c.windowTitle(), q("Registrazione corrispettivo"));
    EXPECT_EQ(n.descrizione()->text(), q("Nota credito"));
    EXPECT_EQ(f.parte()->ricerca(), 2);
    EXPECT_EQ(c.parte()->ricerca(), 5);
    EXPECT_EQ(f.registro()->text(), q("1"));
    EXPECT_EQ(f.dataRegistrazione()->testo(), q("__/__/2002"));
    EXPECT_NE(n.numeroRiferimento(), nullptr);
    EXPECT_EQ(f.numeroRiferimento(), nullptr);
    EXPECT_FALSE(c.nuovoCliente()->isVisibleTo(&c));
    EXPECT_TRUE(f.nuovoCliente()->isVisibleTo(&f));
}

TEST_F(FinestreVendite, AnInvoiceFromTheWindowToTheJournal)
{
    FinestraVendita w(TipoVendita::Fattura);
    fattura(w);
    EXPECT_EQ(w.importoIva(0)->text(), q("220,00"));
    EXPECT_EQ(w.importoIva(1)->text(), q("110,00"));
    w.premiRegistra();
    EXPECT_TRUE(fake->messages().empty()) << fake->messages().front().toStdString();
    EXPECT_EQ(keysOf(q("mc")).size(), 4u);
    const auto tt = all<RecTt>(q("tt"));
    ASSERT_EQ(tt.size(), 3u);
    EXPECT_EQ(tt[0].second.colonna2, q("1.000,00"));
    EXPECT_EQ(tt[0].second.colonna4, q("220,00"));
    // The date, the description and the register stay.
    EXPECT_EQ(w.dataRegistrazione()->testo(), q("15/03/2002"));
    EXPECT_EQ(w.descrizione()->text(), q("Fattura vendita"));
    EXPECT_EQ(w.registro()->text(), q("1"));
    EXPECT_EQ(w.numeroDocumento()->text(), QString());
    EXPECT_EQ(w.parte()->text(), QString());
    EXPECT_EQ(w.contropartita(0)->text(), QString());
    EXPECT_EQ(w.imponibile(0)->text(), QString());
    EXPECT_EQ(w.codiceIva(0)->text(), QString());
}

TEST_F(FinestreVendite, ARefusalKeepsWhatWasTyped)
{
    FinestraVendita w(TipoVendita::Fattura);
    fattura(w);
    scrivi(w.totale(), "2.440,01");
    w.premiRegistra();
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_EQ(fake->messages()[0], q("Dare 2.440,01 – Avere 2.440,00: differenza 0,01"));
    EXPECT_TRUE(keysOf(q("mc")).empty());
    EXPECT_EQ(w.parte()->text(), q("Rossi Mario"));
    EXPECT_EQ(w.imponibile(0)->text(), q("1.000,00"));
    EXPECT_EQ(w.dataDocumento()->testo(), q("15/03/2002")) << "the document date took the registration date";
}

TEST_F(FinestreVendite, LeavingTheVatCode)
{
    FinestraVendita w(TipoVendita::Fattura);
    struct Caso {
        const char* imponibile;
        const char* codice;
        bool accettato;
        const char* iva;
    };
    const Caso casi[] = {
        {"123,45", "22", true, "27,16"}, {"2,85", "10", true, "0,29"}, {"0,02", "22", true, ""},
        {"100,00", "RC", true, ""},      {"100,00", "IN", false, "5,00"}, {"100,00", "ZZ", false, "5,00"},
        {"100,00", "", true, "5,00"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        fake->clear();
        scrivi(w.imponibile(0), c.imponibile);
        scrivi(w.importoIva(0), "5,00");
        w.codiceIva(0)->setText(q(c.codice));
        EXPECT_EQ(w.lasciaCodice(0), c.accettato);
        EXPECT_EQ(w.importoIva(0)->text(), q(c.iva));
        if (!c.accettato) {
            EXPECT_EQ(fake->beeps(), 1);
        }
    }
    // A rate-0 code shows its description.
    fake->clear();
    w.codiceIva(0)->setText(q("RC"));
    w.lasciaCodice(0);
    ASSERT_EQ(fake->events.size(), 1u);
    EXPECT_EQ(fake->events[0].text, q("Inversione cont"));
    EXPECT_EQ(fake->events[0].title, q("CODICE IVA"));
}

TEST_F(FinestreVendite, AReceiptProposesItsNumberAndSplitsTheGross)
{
    FinestraVendita w(TipoVendita::Corrispettivo);
    w.registro()->setText(q("2"));
    w.numeroDocumento()->setText(q("7"));
    w.entraNumero();
    EXPECT_EQ(w.numeroDocumento()->text(), q("42"));

    struct Caso {
        const char* lordo;
        const char* codice;
        const char* imponibile;
        const char* iva;
    };
    const Caso casi[] = {
        {"122,00", "22", "100,00", "22,00"},
        {"1,04", "10", "0,94", "0,10"},
        {"10,01", "22", "8,20", "1,81"},
        {"50,00", "", "50,00", ""},  // no code: F6 does nothing
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lordo);
        scrivi(w.imponibile(0), c.lordo);
        w.importoIva(0)->clear();
        w.codiceIva(0)->setText(q(c.codice));
        w.scorpora(0);
        EXPECT_EQ(w.imponibile(0)->text(), q(c.imponibile));
        EXPECT_EQ(w.importoIva(0)->text(), q(c.iva));
    }

    w.dataRegistrazione()->setTesto(q("20/03/2002"));
    w.parte()->setText(q("Cassa"));
    ASSERT_TRUE(w.parte()->verifica());
    scrivi(w.totale(), "122,00");
    w.contropartita(0)->setText(q("Ricavi A"));
    ASSERT_TRUE(w.contropartita(0)->verifica());
    scrivi(w.imponibile(0), "122,00");
    w.codiceIva(0)->setText(q("22"));
    w.scorpora(0);
    w.premiRegistra();
    EXPECT_TRUE(fake->messages().empty()) << fake->messages().front().toStdString();
    EXPECT_EQ(counter(q("co2")).numero, 42);
    EXPECT_EQ(all<RecIvaCorrispettivi>(q("ic")).size(), 1u);
}

TEST_F(FinestreVendite, AReceiptNumberTakenMeanwhileAnsweredYesTakesTheNextFreeOneAndShowsIt)
{
    putCounter(q("co2"), 5);
    FinestraVendita w(TipoVendita::Corrispettivo);
    ricevutaDigitata(w);
    presiDuranteIlControllo();
    w.premiRegistra();
    const auto domanda = std::find_if(fake->events.begin(), fake->events.end(),
                                      [](const test::UiEvent& e) { return e.kind == test::UiEvent::Question; });
    ASSERT_NE(domanda, fake->events.end()) << "no question asked";
    EXPECT_EQ(domanda->text, q("Un'altra registrazione è stata nel frattempo effettuata con il numero di documento "
                               "inserito. Si vuole effettuare la registrazione con il primo numero successivo "
                               "disponibile ?"));
    EXPECT_EQ(domanda->buttons, Buttons::YesNo);
    EXPECT_TRUE(fake->messages().empty()) << fake->messages().front().toStdString();
    std::vector<QString> numeri;
    for (const auto& [k, r] : all<RecIvaCorrispettivi>(q("ic")))
        numeri.push_back(r.registronumero);
    EXPECT_EQ(numeri, (std::vector<QString>{q("200009"), q("200007"), q("200008")}));
    EXPECT_EQ(counter(q("co2")).numero, 9);
    EXPECT_EQ(keysOf(q("mc")).size(), 3u);
    // The number box shows the number registered; the rest is cleared.
    EXPECT_EQ(w.numeroDocumento()->text(), q("9"));
    EXPECT_EQ(w.parte()->text(), QString());
    EXPECT_EQ(w.imponibile(0)->text(), QString());
}

TEST_F(FinestreVendite, AReceiptNumberTakenMeanwhileAnsweredNoWritesNothingAndKeepsTheEntry)
{
    FinestraVendita w(TipoVendita::Corrispettivo);
    test::attiva(w);
    ricevutaDigitata(w);
    presiDuranteIlControllo();
    fake->answers.push_back(Answer::No);
    w.premiRegistra();
    ASSERT_EQ(std::count_if(fake->events.begin(), fake->events.end(),
                            [](const test::UiEvent& e) { return e.kind == test::UiEvent::Question; }),
              1);
    EXPECT_TRUE(fake->messages().empty()) << fake->messages().front().toStdString();
    EXPECT_EQ(all<RecIvaCorrispettivi>(q("ic")).size(), 2u) << "only the other workstation's receipts";
    EXPECT_TRUE(keysOf(q("mc")).empty());
    EXPECT_TRUE(all<RecTt>(q("tt")).empty());
    EXPECT_EQ(counter(q("co2")).numero, 41);
    EXPECT_EQ(w.numeroDocumento()->text(), q("7"));
    EXPECT_EQ(w.parte()->text(), q("Cassa"));
    EXPECT_EQ(w.totale()->text(), q("122,00"));
    EXPECT_EQ(w.imponibile(0)->text(), q("100,00"));
    EXPECT_EQ(w.importoIva(0)->text(), q("22,00"));
    test::attendi([&] { return w.numeroDocumento()->hasFocus(); });
    EXPECT_TRUE(w.numeroDocumento()->hasFocus());
    // What was kept registers as it stands once the number is changed.
    testhooks::setHook({});
    w.numeroDocumento()->setText(q("9"));
    w.premiRegistra();
    EXPECT_EQ(counter(q("co2")).numero, 41) << "a number below the counter leaves it";
    EXPECT_EQ(all<RecIvaCorrispettivi>(q("ic")).size(), 3u);
}

TEST_F(FinestreVendite, ARegistrationDateOnTheLastFinalJournalPrintWarns)
{
    putCounter(q("giornale"), 0, q("20020331"));
    struct Caso {
        const char* data;
        bool avvisa;
    };
    const Caso casi[] = {{"15/03/2002", true}, {"31/03/2002", true}, {"01/04/2002", false}};
    FinestraVendita w(TipoVendita::Fattura);
    test::attiva(w);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.data);
        fake->clear();
        w.dataRegistrazione()->setTesto(q(c.data));
        test::esci(w.dataRegistrazione(), w.numeroDocumento());
        if (c.avvisa) {
            EXPECT_EQ(fake->messages(), std::vector<QString>{q("Il giornale di contabilità è stato stampato al 31/03/2002")});
        } else {
            EXPECT_TRUE(fake->messages().empty()) << fake->messages().front().toStdString();
        }
        // Only a warning: the date stays and the focus goes on.
        EXPECT_EQ(w.dataRegistrazione()->testo(), q(c.data));
        QApplication::processEvents();
        EXPECT_TRUE(w.numeroDocumento()->hasFocus());
    }
}

TEST_F(FinestreVendite, AReceiptRefusesACustomerAsItsAccount)
{
    FinestraVendita w(TipoVendita::Corrispettivo);
    w.parte()->setText(q("Rossi Mario"));
    EXPECT_FALSE(w.parte()->verifica());
    w.contropartita(0)->setText(q("Rossi Mario"));
    EXPECT_FALSE(w.contropartita(0)->verifica());
    FinestraVendita f(TipoVendita::Fattura);
    f.contropartita(0)->setText(q("Rossi Mario"));
    EXPECT_TRUE(f.contropartita(0)->verifica()) << "an invoice's counter-account may be a customer";
}

TEST_F(FinestreVendite, TabGoesThroughTheHeaderInReadingOrderThenIntoTheGrid)
{
    putCounter(q("giornale"), 0);  // never printed: leaving the date says nothing
    test::OspiteProva ospite;
    FinestraVendita w(TipoVendita::Fattura);
    test::attiva(w);
    w.dataRegistrazione()->setTesto(q("15/03/2002"));
    w.dataRegistrazione()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const std::pair<QWidget*, const char*> attesi[] = {
        {w.numeroDocumento(), "N. doc."}, {w.dataDocumento(), "Data doc."}, {w.descrizione(), "Descrizione"},
        {w.registro(), "Registro"},       {w.parte(), "Cliente"},           {w.totale(), "Importo fattura"},
        {w.contropartita(0), "the first row's counter-account"},
    };
    for (const auto& [atteso, nome] : attesi) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), atteso) << nome;
    }
    // A name with a blank fills the box: no button has the focus to be pressed.
    QTest::keyClicks(QApplication::focusWidget(), "Ricavi A");
    EXPECT_EQ(w.contropartita(0)->text(), q("Ricavi A"));
    EXPECT_TRUE(keysOf(q("mc")).empty());
    EXPECT_TRUE(fake->messages().empty()) << fake->messages().front().toStdString();
}

TEST_F(FinestreVendite, ClosingWithTypedDataAsksBeforeAbandoningIt)
{
    const auto domande = [this] {
        return std::count_if(fake->events.begin(), fake->events.end(), [](const test::UiEvent& e) {
            return e.kind == test::UiEvent::Question && e.text == q("Abbandonare la registrazione in corso?");
        });
    };
    // Nothing typed: it closes at once.
    FinestraVendita vuota(TipoVendita::Fattura);
    test::attiva(vuota);
    EXPECT_TRUE(vuota.close());
    EXPECT_EQ(domande(), 0);

    FinestraVendita w(TipoVendita::Fattura);
    test::attiva(w);
    QTest::keyClicks(w.parte(), "Rossi");
    fake->answers = {Answer::No};
    EXPECT_FALSE(w.close());
    EXPECT_EQ(domande(), 1);
    EXPECT_EQ(fake->events.back().defaultAnswer, Answer::No);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.parte()->text(), q("Rossi"));
    fake->answers = {Answer::Yes};
    EXPECT_TRUE(w.close());
    EXPECT_EQ(domande(), 2);
}

TEST_F(FinestreVendite, ARegistrationSaysItsNumberAndAsksNothingWhenClosedAfterIt)
{
    test::OspiteProva ospite;
    FinestraVendita w(TipoVendita::Fattura);
    test::attiva(w);
    QTest::keyClicks(w.numeroDocumento(), "12");
    fattura(w);
    w.premiRegistra();
    ASSERT_EQ(keysOf(q("mc")).size(), 4u);
    EXPECT_EQ(ospite.pannelli[2], q("Registrazione n. 42 eseguita"));
    // The next key clears it.
    QApplication::processEvents();
    QTest::keyClick(w.numeroDocumento(), Qt::Key_1);
    EXPECT_EQ(ospite.pannelli[2], QString());
    fake->clear();
    QTest::keyClick(w.numeroDocumento(), Qt::Key_Backspace);
    fake->answers = {Answer::No};
    EXPECT_FALSE(w.close()) << "typed again after the registration";
}

TEST_F(FinestreVendite, ARefusedAccountOrCodeSaysWhyInTheStatusBar)
{
    test::OspiteProva ospite;
    FinestraVendita w(TipoVendita::Fattura);
    const struct {
        QLineEdit* campo;
        const char* testo;
        const char* detto;
    } casi[] = {
        {w.parte(), "Nessuno", "Sottoconto non trovato: F5 per cercare"},
        {w.parte(), "Alfa Srl", "Alfa Srl: conto non ammesso qui, F5 per cercare"},
        {w.codiceIva(0), "77", "Codice iva non valido"},
        {w.codiceIva(0), "IN", "Codice iva IN non ammesso in questa registrazione (indetraibile)"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        fake->clear();
        ospite.pannelli.clear();
        c.campo->setText(q(c.testo));
        if (auto* conto = qobject_cast<CampoConto*>(c.campo))
            EXPECT_FALSE(conto->verifica());
        else
            EXPECT_FALSE(w.lasciaCodice(0));
        EXPECT_EQ(fake->beeps(), 1);
        EXPECT_EQ(ospite.pannelli[2], q(c.detto));
    }
}

}  // namespace
