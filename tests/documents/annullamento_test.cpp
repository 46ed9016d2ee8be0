// The cancellation of an issued document: lookup, refusals, stock, the
// take-back of an invoice's postings, the record and a summary document's sources.

#include "documents/annullamento.h"

#include "documents/conti_fixture.h"
#include "documents/vistadocumento.h"
#include "support/ogni_scrittura.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

using libritest::q;
using documentstest::riga;

class Annullamento : public documentstest::LibriConti {
protected:
    // A record written by hand under key n, stage `indice` numbered `numero`.
    RecDocumenti stadio(int indice, const char* numero, const char* cliente = "00100")
    {
        RecDocumenti r;
        *campoNumeroDocumento(r, indice) = q(numero);
        *campoDataDocumento(r, indice) = q("20020310");
        r.cliente = q(cliente);
        r.codicemagazzino = q("01");
        r.registro = q("1");
        return r;
    }
    static void linea(RecDocumenti& r, int n, const char* codice, double quantita, const char* movimento = "")
    {
        const auto i = std::size_t(n);
        r.codicearticolo[i] = q(codice);
        r.quantita[i] = quantita;
        r.importo[i] = quantita * 20;
        r.movimentomagazzino[i] = q(movimento);
    }
    void scrivi(int chiave, const RecDocumenti& r) { put(q("xx"), chiaveNumerata(chiave), r); }
    void movimento(const char* chiave, const char* tipo, double quantita, double valore, const char* codice = "A")
    {
        RecMovimMagazzino m;
        m.tipo = q(tipo);
        m.codicearticolo = q(codice);
        m.quantita = quantita;
        m.valore = valore;
        m.magazzino = q("01");
        put(q("mm"), q(chiave), m);
    }
    // The article with its counters set, stock recomputed.
    void articoloCon(const char* codice, double impegnato, double ordinato, double scarico, double valorescarico,
                     double carico = 0, double valorecarico = 0)
    {
        RecMagazzino a = articolo(codice);
        a.impegnato = impegnato;
        a.ordinato = ordinato;
        a.scarico = scarico;
        a.valorescarico = valorescarico;
        a.carico = carico;
        a.valorecarico = valorecarico;
        a.esistenza = a.esistenzainiziale + a.carico + a.resoclienti - a.scarico - a.resofornitori;
        a.disponibilita = a.esistenza - a.impegnato + a.ordinato;
        put(q("ma"), chiaveArticolo(q("01"), q(codice)), a);
    }
    DocumentoDaAnnullare cerca(int opzione, const char* numero, const char* registro = "1")
    {
        DocumentoDaAnnullare d;
        EXPECT_EQ(cercaAnnullamento(opzione, q(registro), q(numero), d), VmxOk) << opzione << ' ' << numero;
        return d;
    }
    EsitoAnnullaDocumento annulla(int opzione, const char* numero, const char* registro = "1")
    {
        return annullaDocumento(cerca(opzione, numero, registro));
    }
    std::vector<QString> chiaviXx() { return keysOf(q("xx")); }
};

// ---- Lookup ------------------------------------------------------------------------

TEST_F(Annullamento, LookupByKindAndNumber)
{
    scrivi(30, stadio(6, "100023"));
    scrivi(31, stadio(7, "00007", "00777"));
    DocumentoDaAnnullare d = cerca(8, "23");
    EXPECT_EQ(d.chiave, q("00000030"));
    EXPECT_EQ(d.numero, q("100023"));
    EXPECT_EQ(d.nome, q("Bianchi Spa"));
    EXPECT_TRUE(fake->messages().empty());
    // A counterpart the chart does not hold: told, the document still found.
    d = cerca(5, "7");
    EXPECT_EQ(d.numero, q("00007"));
    EXPECT_EQ(d.chiave, q("00000031"));
    EXPECT_EQ(fake->lastMessage(), q("Il nominativo non risulta registrato nel piano dei conti"));
    EXPECT_EQ(etichettaParteAnnullamento(5), q("Fornitore"));
    EXPECT_EQ(etichettaParteAnnullamento(6), q("Cliente/Fornitore"));
    EXPECT_EQ(etichettaParteAnnullamento(8), q("Cliente"));
    fake->clear();
    DocumentoDaAnnullare nessuno;
    EXPECT_EQ(cercaAnnullamento(8, q("1"), q("24"), nessuno), VmxNotFound);
    EXPECT_FALSE(nessuno.trovato());
    EXPECT_TRUE(fake->messages().empty());
    // No counterpart: after a number with register no message, after the others one.
    scrivi(32, stadio(12, "100005", ""));
    scrivi(33, stadio(1, "00005", ""));
    cerca(12, "5");
    EXPECT_TRUE(fake->messages().empty());
    cerca(1, "5");
    EXPECT_EQ(fake->messages().size(), 1u);
}

// ---- Refusals ------------------------------------------------------------------------

TEST_F(Annullamento, RefusalTable)
{
    struct Caso {
        int opzione, indice;
        const char* numero;
        int altro;
        const char* altroNumero;
        bool rifiutato;
    };
    const Caso casi[] = {
        {1, 1, "00001", 2, "00001", true},     // offer with a confirmation
        {7, 5, "00001", 4, "00001", true},     // pro-forma invoice with a delivery note
        {2, 2, "00001", 3, "00001", true},     // confirmation with a pro-forma note
        {3, 3, "00001", 4, "00001", true},     // pro-forma note with a delivery note
        {4, 4, "00001", 6, "100001", true},    // delivery note invoiced
        {4, 4, "00001", 6, "riep.", true},     // ... through a summary invoice
        {2, 2, "00001", 4, "riep.", true},     // a confirmation delivered by a summary note
        {10, 10, "00001", 11, "00001", true},  // supplier order with a goods-in note
        {5, 7, "00001", 6, "100001", false},
        {6, 8, "00001", 6, "100001", false},
        {8, 6, "100001", 4, "00001", false},
        {9, 9, "100001", 6, "100001", false},
        {11, 11, "00001", 10, "00001", false},
        {12, 12, "100001", 1, "00001", false},
        {4, 4, "00001", 2, "00001", false},    // a delivery note with its confirmation
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.opzione << " with stage " << c.altro << ' ' << c.altroNumero);
        RecDocumenti r = stadio(c.indice, c.numero);
        *campoNumeroDocumento(r, c.altro) = q(c.altroNumero);
        EXPECT_EQ(annullamentoRifiutato(c.opzione, r), c.rifiutato);
    }
    // Through the window's path: told, nothing written.
    RecDocumenti r = stadio(1, "00001");
    r.numeroconferma = q("00001");
    scrivi(30, r);
    EXPECT_EQ(annulla(1, "1"), EsitoAnnullaDocumento::Rifiutato);
    EXPECT_EQ(fake->lastMessage(), q("Non è possibile annullare il documento selezionato"));
    EXPECT_TRUE(RecDocumenti::type().equal(record<RecDocumenti>(q("xx"), q("00000030")), r));
}

TEST_F(Annullamento, ChangedOnAnotherWorkstationAfterTheLookup)
{
    RecDocumenti r = stadio(4, "00007");
    scrivi(30, r);
    DocumentoDaAnnullare d = cerca(4, "7");
    // Invoiced meanwhile: refused at "&Elimina".
    r.numerofattura = q("100001");
    scrivi(30, r);
    EXPECT_EQ(annullaDocumento(d), EsitoAnnullaDocumento::Rifiutato);
    EXPECT_EQ(fake->lastMessage(), q("Non è possibile annullare il documento selezionato"));
    // Cancelled there: the record no longer holds note 7.
    RecDocumenti senza = r;
    senza.numerobollavendita.clear();
    scrivi(30, senza);
    EXPECT_EQ(annullaDocumento(d), EsitoAnnullaDocumento::Cambiato);
    EXPECT_EQ(fake->lastMessage(),
              q("Il documento è stato cambiato o cancellato da un'altra postazione: nessuna modifica eseguita"));
    EXPECT_TRUE(RecDocumenti::type().equal(record<RecDocumenti>(q("xx"), q("00000030")), senza));
}

// ---- Stock -----------------------------------------------------------------------------

TEST_F(Annullamento, StockByKind)
{
    struct Caso {
        const char* nome;
        int opzione, indice;
        const char* numero;
        const char* movimentoTipo;  // "" none
        const char* conferma;       // numeroconferma; also numeroordinefornitore for "bc"
        bool reso;                  // resonotacredito
        // A after: committed, ordered, unloaded, its value, loaded, its value, returned by customers/to suppliers
        double impegnato, ordinato, scarico, valorescarico, carico, valorecarico, resoclienti, resofornitori;
    };
    // Before: committed 10, ordered 10, unloaded 5 (100,00), loaded 5 (100,00), returned 5 and 5 (100,00 each).
    const Caso casi[] = {
        {"co", 2, 2, "00001", "", "", false, 7, 10, 5, 100, 5, 100, 5, 5},
        {"bp", 3, 3, "00001", "", "", false, 7, 10, 5, 100, 5, 100, 5, 5},
        {"bp from a confirmation", 3, 3, "00001", "", "00001", false, 10, 10, 5, 100, 5, 100, 5, 5},
        {"bv from a confirmation", 4, 4, "00001", "sc", "00001", false, 13, 10, 2, 40, 5, 100, 5, 5},
        {"bv", 4, 4, "00001", "sc", "", false, 10, 10, 2, 40, 5, 100, 5, 5},
        {"br", 5, 7, "00001", "rf", "", false, 10, 10, 5, 100, 5, 100, 5, 2},
        {"or", 10, 10, "00001", "", "", false, 10, 7, 5, 100, 5, 100, 5, 5},
        {"bc from an order", 11, 11, "00001", "ca", "00001", false, 10, 13, 5, 100, 2, 40, 5, 5},
        {"nc with returns", 9, 9, "100001", "rc", "", true, 10, 10, 5, 100, 5, 100, 2, 5},
        {"nc without", 9, 9, "100001", "rc", "", false, 10, 10, 5, 100, 5, 100, 5, 5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        parametri().resonotacredito = c.reso ? 1 : 0;
        RecMagazzino a = articolo("A");
        a.impegnato = a.ordinato = 10;
        a.scarico = a.carico = a.resoclienti = a.resofornitori = 5;
        a.valorescarico = a.valorecarico = a.valoreresoclienti = a.valoreresofornitori = 100;
        put(q("ma"), chiaveArticolo(q("01"), q("A")), a);
        RecDocumenti r = stadio(c.indice, c.numero);
        if (c.indice == 11)
            r.numeroordinefornitore = q(c.conferma);
        else if (*c.conferma)
            r.numeroconferma = q(c.conferma);
        const bool conMovimento = *c.movimentoTipo != 0;
        linea(r, 1, "A", 3, conMovimento ? "00000501" : "");
        linea(r, 2, "*", 0);
        scrivi(40, r);
        if (conMovimento)
            movimento("00000501", c.movimentoTipo, 3, 60);
        const DocumentoDaAnnullare d = cerca(c.opzione, "1");
        ASSERT_EQ(annullaDocumento(d), EsitoAnnullaDocumento::Annullato);
        const RecMagazzino dopo = articolo("A");
        EXPECT_EQ(dopo.impegnato, c.impegnato);
        EXPECT_EQ(dopo.ordinato, c.ordinato);
        EXPECT_EQ(dopo.scarico, c.scarico);
        EXPECT_EQ(dopo.valorescarico, c.valorescarico);
        EXPECT_EQ(dopo.carico, c.carico);
        EXPECT_EQ(dopo.valorecarico, c.valorecarico);
        EXPECT_EQ(dopo.resoclienti, c.resoclienti);
        EXPECT_EQ(dopo.resofornitori, c.resofornitori);
        EXPECT_EQ(dopo.esistenza, dopo.esistenzainiziale + dopo.carico + dopo.resoclienti - dopo.scarico - dopo.resofornitori);
        EXPECT_EQ(dopo.disponibilita, dopo.esistenza - dopo.impegnato + dopo.ordinato);
        // Moved by the document: its movement goes.
        const bool tolto = conMovimento && (c.indice != 9 || c.reso);
        EXPECT_EQ(all<RecMovimMagazzino>(q("mm")).size(), tolto ? 0u : (conMovimento ? 1u : 0u));
        const VmxHandle mm = bookstest::openArchive(q("mm"));
        for (const auto& [k, m] : all<RecMovimMagazzino>(q("mm")))
            EXPECT_EQ(VmxDelete(mm, k), VmxOk);
        VmxClose(mm);
        EXPECT_TRUE(fake->messages().empty());
    }
}

TEST_F(Annullamento, AMissingMovementIsToldOnceForItsLine)
{
    RecDocumenti r = stadio(4, "00001");
    linea(r, 1, "A", 3, "00000501");
    linea(r, 2, "B", 2, "00000502");
    scrivi(40, r);
    movimento("00000502", "sc", 2, 40, "B");
    articoloCon("B", 0, 0, 2, 40);
    const RecMagazzino primaA = articolo("A");
    ASSERT_EQ(annulla(4, "1"), EsitoAnnullaDocumento::Annullato);
    EXPECT_EQ(fake->messages(),
              std::vector<QString>{q("Non è stato trovato il movimento di magazzino corrispondente")});
    EXPECT_TRUE(RecMagazzino::type().equal(articolo("A"), primaA));
    EXPECT_EQ(articolo("B").scarico, 0);
    EXPECT_TRUE(all<RecMovimMagazzino>(q("mm")).empty());
}

TEST_F(Annullamento, AnArticleGoneFromItsWarehouseStopsEverything)
{
    RecDocumenti r = stadio(4, "00001");
    linea(r, 1, "A", 3, "00000501");
    linea(r, 2, "Z", 1, "00000502");
    scrivi(40, r);
    movimento("00000501", "sc", 3, 60);
    movimento("00000502", "sc", 1, 20, "Z");
    articoloCon("A", 0, 0, 3, 60);
    const auto articoli = all<RecMagazzino>(q("ma"));
    EXPECT_EQ(annulla(4, "1"), EsitoAnnullaDocumento::Errore);
    EXPECT_FALSE(fake->messages().empty());
    EXPECT_EQ(all<RecMovimMagazzino>(q("mm")).size(), 2u);
    EXPECT_TRUE(RecMagazzino::type().equal(articolo("A"), articoli[0].second));
    EXPECT_TRUE(RecDocumenti::type().equal(record<RecDocumenti>(q("xx"), q("00000040")), r));
}

// ---- The record --------------------------------------------------------------------------

TEST_F(Annullamento, TheRecordKeepsItsOtherStagesOrGoes)
{
    RecDocumenti r = stadio(4, "00007");
    r.numeroconferma = q("00003");
    r.dataconferma = q("20020301");
    linea(r, 1, "A", 3, "00000501");
    scrivi(40, r);
    movimento("00000501", "sc", 3, 60);
    articoloCon("A", 0, 0, 3, 60);
    ASSERT_EQ(annulla(4, "7"), EsitoAnnullaDocumento::Annullato);
    const RecDocumenti dopo = record<RecDocumenti>(q("xx"), q("00000040"));
    EXPECT_EQ(dopo.numeroconferma, q("00003"));
    EXPECT_EQ(dopo.dataconferma, q("20020301"));
    EXPECT_TRUE(dopo.numerobollavendita.isEmpty());
    EXPECT_TRUE(dopo.databollavendita.isEmpty());
    EXPECT_EQ(dopo.codicearticolo[1], q("A"));
    EXPECT_EQ(articolo("A").impegnato, 3);
    // The confirmation is no longer refused, and its record goes with it.
    ASSERT_EQ(annulla(2, "3"), EsitoAnnullaDocumento::Annullato);
    EXPECT_TRUE(chiaviXx().empty());
    EXPECT_EQ(articolo("A").impegnato, 0);
}

// ---- Invoices, credit notes, receipts ------------------------------------------------------

TEST_F(Annullamento, AnInvoiceTakesItsPostingsWithIt)
{
    // Invoice 24 of the same customer and agents stays whole.
    RegistrazioneDocumento altra = fattura("Rimessa diretta 30 gg. f.m.");
    altra.documento.numero = q("24");
    registra(altra);
    const auto saldiPrima = saldi();
    const double fatturatoPrima = fatturato();
    const auto ivaPrima = iva();
    const auto scadenzePrima = scadenze();
    const auto provvigioniPrima = provvigioni();
    const auto fattPrima = fatt();
    const auto giornalePrima = giornale(true);
    RegistrazioneDocumento f = fattura("Rimessa diretta 30 gg. f.m.");
    f.documento.numero = q("23");
    registra(f);
    // Another year's invoice 23 of the customer: its item stays.
    RecScadClientiRd vecchia;
    vecchia.numerodocumento = q("100023");
    vecchia.datadocumento = q("20010310");
    vecchia.cliente = q("00100");
    vecchia.importo = 99;
    put(q("sd"), q("00000077"), vecchia);
    const RecProgressivi contatore = counter(q("fv1"));
    ASSERT_EQ(annulla(8, "23"), EsitoAnnullaDocumento::Annullato);
    EXPECT_EQ(saldi(), saldiPrima);
    EXPECT_DOUBLE_EQ(fatturato(), fatturatoPrima);
    EXPECT_EQ(iva(), ivaPrima);
    std::vector<std::string> attese = scadenzePrima;
    attese.push_back("sd 100023 20010310 99.00  ");
    EXPECT_EQ(scadenze(), attese);
    EXPECT_EQ(provvigioni(), provvigioniPrima);
    EXPECT_EQ(fatt(), fattPrima);
    EXPECT_EQ(giornale(true), giornalePrima);
    EXPECT_EQ(counter(q("fv1")).numero, contatore.numero);
    EXPECT_EQ(chiaviXx().size(), 1u);
}

TEST_F(Annullamento, ACreditNoteRaisesTheTurnover)
{
    registra(nota());
    EXPECT_EQ(fatturato(), -250);
    ASSERT_EQ(annulla(9, "3"), EsitoAnnullaDocumento::Annullato);
    EXPECT_EQ(fatturato(), 0);
    EXPECT_TRUE(giornale().empty());
    EXPECT_TRUE(iva().empty());
    EXPECT_TRUE(fatt().empty());
    EXPECT_TRUE(provvigioni().empty());
    EXPECT_TRUE(chiaviXx().empty());
}

TEST_F(Annullamento, JournalLinesGoneBeforeTheLookupStillTakeTheRest)
{
    registra(fattura("Rimessa diretta 30 gg. f.m."));
    togliGiornale();
    const auto saldiPrima = saldi();
    ASSERT_EQ(annulla(8, "12"), EsitoAnnullaDocumento::Annullato);
    EXPECT_EQ(saldi(), saldiPrima);
    EXPECT_TRUE(iva().empty());
    EXPECT_TRUE(scadenze().empty());
    EXPECT_TRUE(fatt().empty());
    EXPECT_TRUE(provvigioni().empty());
    EXPECT_EQ(fatturato(), 0);
}

TEST_F(Annullamento, AForeignInvoiceTakesBackWhatItAdded)
{
    registra(estera());
    EXPECT_DOUBLE_EQ(fatturato(), 0.88);
    ASSERT_EQ(annulla(8, "13"), EsitoAnnullaDocumento::Annullato);
    EXPECT_DOUBLE_EQ(fatturato(), 0);
}

TEST_F(Annullamento, ACollectedOrPaidInvoiceIsNotCancelled)
{
    for (const bool pagata : {false, true}) {
        SCOPED_TRACE(pagata);
        registra(fattura("Rimessa diretta 30 gg. f.m."));
        salda(pagata);
        const Quadro prima = quadro(true);
        const auto xx = chiaviXx();
        EXPECT_EQ(annulla(8, "12"), EsitoAnnullaDocumento::Rifiutato);
        EXPECT_EQ(fake->lastMessage(), pagata
                                           ? q("Una provvigione del documento risulta già pagata: annullare prima il pagamento")
                                           : q("Una rata del documento risulta già incassata: annullare prima l'incasso"));
        EXPECT_EQ(quadro(true), prima);
        EXPECT_EQ(chiaviXx(), xx);
        // The collection (the payment) undone: it goes through.
        salda(pagata, false);
        ASSERT_EQ(annulla(8, "12"), EsitoAnnullaDocumento::Annullato);
        EXPECT_TRUE(giornale().empty());
        EXPECT_TRUE(scadenze().empty());
        EXPECT_TRUE(provvigioni().empty());
    }
}

TEST_F(Annullamento, AReceiptLosesItsMovementsAndRegisterLines)
{
    registra(ricevuta());
    const auto saldiPrima = saldi();
    ASSERT_EQ(annulla(12, "42", "2"), EsitoAnnullaDocumento::Annullato);
    EXPECT_TRUE(corrispettivi().empty());
    EXPECT_TRUE(all<RecMovimMagazzino>(q("mm")).empty());
    EXPECT_EQ(articolo("A").scarico, 0);
    EXPECT_EQ(articolo("A").valorescarico, 0);
    EXPECT_EQ(saldi(), saldiPrima);
    EXPECT_EQ(fatturato(), 0);
    EXPECT_TRUE(chiaviXx().empty());
    EXPECT_EQ(counter(q("co2")).numero, 42);
}

TEST_F(Annullamento, AnAccompanyingInvoiceReversesItsPostingsThenItsStock)
{
    RegistrazioneDocumento f = fattura("Rimessa diretta 30 gg. f.m.");
    f.documento.tipo = 9;
    registra(f);
    EXPECT_EQ(articolo("A").scarico, 2);
    EXPECT_EQ(registrato().tipofattura, 1);
    ASSERT_EQ(annulla(8, "12"), EsitoAnnullaDocumento::Annullato);
    EXPECT_EQ(articolo("A").scarico, 0);
    EXPECT_EQ(articolo("B").scarico, 0);
    EXPECT_TRUE(all<RecMovimMagazzino>(q("mm")).empty());
    EXPECT_TRUE(giornale().empty());
    EXPECT_EQ(fatturato(), 0);
    EXPECT_TRUE(chiaviXx().empty());
}

// ---- Summary documents ----------------------------------------------------------------------

TEST_F(Annullamento, ASummaryDeliveryNoteFreesItsConfirmations)
{
    RecDocumenti bolla = stadio(4, "00040");
    bolla.bollariepilogativa = 1;
    linea(bolla, 1, "A", 3, "00000501");
    linea(bolla, 2, "B", 2, "00000502");
    scrivi(50, bolla);
    movimento("00000501", "sc", 3, 60, "A");
    movimento("00000502", "sc", 2, 40, "B");
    articoloCon("A", 0, 0, 3, 60);
    articoloCon("B", 0, 0, 2, 40);
    for (auto [chiave, numero, rif] : {std::tuple{51, "00012", "00040"}, {52, "00014", "00040"}, {53, "00015", "00041"}}) {
        RecDocumenti c = stadio(2, numero);
        c.numerobollavendita = q("riep.");
        c.databollavendita = q("20020310");
        c.rifbollariepilogativa = q(rif);
        scrivi(chiave, c);
    }
    ASSERT_EQ(annulla(4, "40"), EsitoAnnullaDocumento::Annullato);
    EXPECT_TRUE(all<RecMovimMagazzino>(q("mm")).empty());
    EXPECT_EQ(articolo("A").scarico, 0);
    EXPECT_EQ(articolo("A").impegnato, 3);
    EXPECT_EQ(articolo("B").impegnato, 2);
    for (const char* k : {"00000051", "00000052"}) {
        const RecDocumenti c = record<RecDocumenti>(q("xx"), q(k));
        EXPECT_TRUE(c.numerobollavendita.isEmpty()) << k;
        EXPECT_TRUE(c.databollavendita.isEmpty()) << k;
        EXPECT_TRUE(c.rifbollariepilogativa.isEmpty()) << k;
        EXPECT_EQ(c.numeroconferma.isEmpty(), false);
    }
    EXPECT_EQ(record<RecDocumenti>(q("xx"), q("00000053")).numerobollavendita, q("riep."));
    EXPECT_EQ(chiaviXx(), (std::vector<QString>{q("00000051"), q("00000052"), q("00000053")}));
}

TEST_F(Annullamento, ASummaryInvoiceFreesItsDeliveryNotes)
{
    RegistrazioneDocumento f = fattura("Rimessa diretta 30 gg. f.m.");
    f.documento.numero = q("23");
    registra(f);
    auto xx = all<RecDocumenti>(q("xx"));
    xx[0].second.tipofattura = 2;
    put(q("xx"), xx[0].first, xx[0].second);
    for (auto [chiave, numero, rif] : {std::tuple{51, "00005", "100023"}, {52, "00007", "100023"}, {53, "00008", "100024"}}) {
        RecDocumenti b = stadio(4, numero);
        b.numerofattura = q("riep.");
        b.datafattura = q("20020315");
        b.riffatturariepilogativa = q(rif);
        scrivi(chiave, b);
    }
    ASSERT_EQ(annulla(8, "23"), EsitoAnnullaDocumento::Annullato);
    EXPECT_TRUE(giornale().empty());
    EXPECT_EQ(fatturato(), 0);
    for (const char* k : {"00000051", "00000052"}) {
        const RecDocumenti b = record<RecDocumenti>(q("xx"), q(k));
        EXPECT_TRUE(b.numerofattura.isEmpty()) << k;
        EXPECT_TRUE(b.datafattura.isEmpty()) << k;
        EXPECT_TRUE(b.riffatturariepilogativa.isEmpty()) << k;
    }
    EXPECT_EQ(record<RecDocumenti>(q("xx"), q("00000053")).numerofattura, q("riep."));
    EXPECT_EQ(chiaviXx().size(), 3u);
}

// ---- Failures ---------------------------------------------------------------------------------

TEST_F(Annullamento, AFailureAtEachWriteLeavesEveryArchiveAsBefore)
{
    RegistrazioneDocumento f = fattura("Rimessa diretta 30 gg. f.m.");
    f.documento.tipo = 9;
    f.documento.numero = q("23");
    registra(f);
    auto xx = all<RecDocumenti>(q("xx"));
    xx[0].second.tipofattura = 2;  // a summary invoice that is also accompanying: every step
    put(q("xx"), xx[0].first, xx[0].second);
    RecDocumenti b = stadio(4, "00005");
    b.numerofattura = q("riep.");
    b.riffatturariepilogativa = q("100023");
    scrivi(90, b);
    const Quadro prima = quadro(true);
    const auto documenti = all<RecDocumenti>(q("xx"));
    const auto articoli = all<RecMagazzino>(q("ma"));
    const auto movimenti = all<RecMovimMagazzino>(q("mm"));
    const DocumentoDaAnnullare d = cerca(8, "23");
    auto uguali = [](const auto& a, const auto& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].first != b[i].first || !std::decay_t<decltype(a[i].second)>::type().equal(a[i].second, b[i].second))
                return false;
        return true;
    };
    const int fallite = test::ogniScrittura([&] { return annullaDocumento(d); },
                                            [&](EsitoAnnullaDocumento e, bool scattato) {
                                                if (!scattato) {
                                                    EXPECT_EQ(e, EsitoAnnullaDocumento::Annullato);
                                                    return;
                                                }
                                                EXPECT_EQ(e, EsitoAnnullaDocumento::Errore);
                                                EXPECT_EQ(quadro(true), prima);
                                                EXPECT_TRUE(uguali(all<RecDocumenti>(q("xx")), documenti));
                                                EXPECT_TRUE(uguali(all<RecMagazzino>(q("ma")), articoli));
                                                EXPECT_TRUE(uguali(all<RecMovimMagazzino>(q("mm")), movimenti));
                                            });
    // lines and balances, register lines, due date, turnover, commissions, customer, movements, articles, record, source
    EXPECT_GE(fallite, 20);
}

}  // namespace
