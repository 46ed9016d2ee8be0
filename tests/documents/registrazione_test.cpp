#include "documents/registrazione.h"

#include "support/books_fixture.h"
#include "documents/spedizione_attese.h"
#include "company/parameters.h"
#include "core/counters.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "core/archives.h"
#include "support/engine_support.h"
#include "support/ogni_scrittura.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

using libritest::q;

// Article A1 of warehouse 01: initial 10, carico 5, scarico 3, impegnato 2,
// ordinato 4 -> stock 12, available 14. "mm" at 41, "xx" at 41, "bv" at 9.
class Registrazione : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        createArchives({"ma", "mm"});
        putCounter(q("mm"), 41);
        putCounter(q("xx"), 41);
        for (const char* c : {"of", "co", "bp", "bv", "fp", "or", "bc"})
            putCounter(q(c), 9);
        contesto().sessione.codicemagazzino = q("01");
        articolo(q("A1"));
        RecPianoConti c = account(q("00101"));
        c.agente1 = q("00054");
        c.provincia = q("MI");
        c.zona = q("N");
        c.tipologia = q("A");
        put(q("pc"), q("00101"), c);
        salvati = parametri();
    }
    void articolo(const QString& codice)
    {
        RecMagazzino a;
        a.codice = codice;
        a.categoria = q("CAT");
        a.esistenzainiziale = 10;
        a.carico = 5;
        a.scarico = 3;
        a.impegnato = 2;
        a.ordinato = 4;
        a.esistenza = 12;
        a.disponibilita = 14;
        a.ultimoprezzoacquisto = 7;
        a.dataultimavendita = q("20020101");
        put(q("ma"), chiaveArticolo(q("01"), codice), a);
    }
    void TearDown() override
    {
        parametri() = salvati;
        LibriDocumenti::TearDown();
    }

    // A "bv" 57 of 20/03/2002 to Rossi Mario: A1, 4 at 10,89 = 43,56, code "22".
    static RegistrazioneDocumento bolla(int tipo = 4, const char* numero = "57")
    {
        RegistrazioneDocumento r;
        Documento& d = r.documento;
        d.tipo = tipo;
        entraNumero(d, q("1"));
        d.codiciivaslot[0] = q("22");
        d.aliquoteslot[0] = Money::fromUnits(22);
        d.codiciivaslot[1] = q("ES");
        d.numero = q(numero);
        d.data = q("20/03/2002");
        d.nomeparte = regoleDocumento(tipo).tipiParte & kCliente ? q("Rossi Mario") : q("Alfa Srl");
        riga(d, 1, "A1", 4, 10.89, 43.56);
        return r;
    }
    static void riga(Documento& d, int n, const char* codice, double quantita, double prezzo, double importo,
                     const char* codiva = "22")
    {
        const auto i = std::size_t(n);
        d.codici[i] = q(codice);
        d.descrizioni[i] = q("Riga");
        d.quantitarighe[i] = quantita;
        d.prezzi[i] = prezzo;
        d.importi[i] = importo;
        d.codiciiva[i] = q(codiva);
    }
    RecMagazzino articoloIn(const QString& codice)
    {
        for (const auto& [k, a] : all<RecMagazzino>(q("ma")))
            if (k == chiaveArticolo(q("01"), codice))
                return a;
        ADD_FAILURE() << codice.toStdString();
        return {};
    }
    RecMagazzino a1() { return articoloIn(q("A1")); }
    std::vector<std::pair<QString, RecMovimMagazzino>> movimenti() { return all<RecMovimMagazzino>(q("mm")); }
    std::vector<std::pair<QString, RecDocumenti>> documenti() { return all<RecDocumenti>(q("xx")); }

    RecParametri salvati;
};

// ---- Checks ----------------------------------------------------------------------

TEST_F(Registrazione, ChecksInOrderNothingWritten)
{
    struct Caso {
        const char* nome;
        std::function<void(RegistrazioneDocumento&)> cambia;
        const char* testo;
        int pagina, pagina10, riga;
        CampoDocumento campo;
        bool beep = true;
    };
    using C = CampoDocumento;
    const Caso casi[] = {
        {"100000", [](auto& r) { r.documento.numero = q("100000"); }, "Il numero del documento non può essere maggiore di 99999", -1, -1, -1, C::Nessuno},
        {"0 stops at 6", [](auto& r) { r.documento.numero = q("0"); }, "Non è stato inserito il numero del documento", 0, -1, -1, C::Numero},
        {"line 400 no code", [](auto& r) { r.documento.descrizioni[400] = q("x"); }, "Non è stato inserito il codice", -1, 39, 10, C::Codice},
        {"line 23 no quantity", [](auto& r) { riga(r.documento, 23, "A1", 0, 2, 0); }, "Non è stato inserita la quantità", -1, 2, 3, C::Quantita},
        {"line 10", [](auto& r) { r.documento.importi[10] = 1; }, "Non è stato inserito il codice", -1, 0, 10, C::Codice},
        {"line 15", [](auto& r) { r.documento.prezzi[15] = 1; }, "Non è stato inserito il codice", -1, 1, 5, C::Codice},
        {"* amount", [](auto& r) { riga(r.documento, 2, "*", 0, 0, 5); r.documento.descrizioni[2].clear(); },
         "Non è possibile inserire quantità, prezzo,sconti con il codice * o **", -1, 0, 2, C::Codice},
        {"percentage without price", [](auto& r) { riga(r.documento, 2, "A1", 1, 0, 0); r.documento.sconti1[2] = 5; },
         "Non è stato inserito il prezzo", -1, 0, 2, C::Prezzo},
        {"only * and **", [](auto& r) { r.documento.codici[1] = q("*"); r.documento.quantitarighe[1] = 0; r.documento.prezzi[1] = 0; r.documento.importi[1] = 0; r.documento.codici[2] = q("**"); },
         "Non è stato inserito nessun codice", -1, -1, -1, C::Nessuno},
        {"date of another year", [](auto& r) { r.documento.data = q("20/03/2003"); }, "La data inserita non è valida", 0, -1, -1, C::Data},
        {"unknown counterpart", [](auto& r) { r.documento.nomeparte = q("Nessuno"); }, "", -1, -1, -1, C::Parte},
        {"empty counterpart", [](auto& r) { r.documento.nomeparte.clear(); }, "Non è stato inserito il cliente/fornitore", 0, -1, -1, C::Parte},
        {"no date", [](auto& r) { r.documento.data = q("__/__/____"); }, "Non è stata inserita la data del documento", 0, -1, -1, C::Data},
        {"VAT code with no slot", [](auto& r) { r.documento.codiciiva[1] = q("ZZ"); }, "Codice iva non valido", -1, 0, 1, C::Codice},
        {"bad reference date", [](auto& r) { r.documento.riferimentodata = q("31/02/1999"); }, "La data inserita non è valida", 0, -1, -1, C::RiferimentoData},
        {"charge outside the total", [](auto& r) { r.documento.trasporto = Money::fromUnits(5); r.totali.codivatrasporto = q("QQ"); },
         "Le spese non entrano nel totale del documento: controllare i codici iva delle spese nei parametri", 1, -1, -1, C::Spesa},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        RegistrazioneDocumento r = bolla();
        c.cambia(r);
        const EsitoDocumento e = registraDocumento(r);
        EXPECT_FALSE(e.registrato());
        EXPECT_TRUE(e.rifiuto.rifiutato);
        EXPECT_EQ(e.rifiuto.testo, q(c.testo));
        EXPECT_EQ(e.rifiuto.pagina, c.pagina);
        EXPECT_EQ(e.rifiuto.pagina10, c.pagina10);
        EXPECT_EQ(e.rifiuto.riga, c.riga);
        EXPECT_EQ(e.rifiuto.campo, c.campo);
    }
    EXPECT_TRUE(documenti().empty());
    EXPECT_TRUE(movimenti().empty());
    EXPECT_EQ(counter(q("xx")).numero, 41);
}

TEST_F(Registrazione, LinesThatPass)
{
    RegistrazioneDocumento r = bolla(1);
    riga(r.documento, 2, "A1", 0, 0, 0);   // code, quantity 0, price 0
    riga(r.documento, 3, "*", 0, 0, 0);
    EXPECT_TRUE(registraDocumento(r).registrato());
}

// A foreign delivery note: stock at home values, the record in the foreign
// currency with its commissions computed there.
TEST_F(Registrazione, AForeignDeliveryNoteMovesStockAtHomeValues)
{
    RecPianoConti c = account(q("00101"));
    c.tipoprovvigione1 = 1;
    c.provvigione1 = 10;
    put(q("pc"), q("00101"), c);
    RegistrazioneDocumento r = bolla();
    r.estera = true;
    r.cambio = 1.5;
    r.siglavaluta = q("USD");
    const EsitoDocumento e = registraDocumento(r);
    ASSERT_TRUE(e.registrato());
    ASSERT_EQ(movimenti().size(), 1u);
    EXPECT_DOUBLE_EQ(movimenti()[0].second.valore, 65.34);  // 43,56 x 1,5
    EXPECT_DOUBLE_EQ(a1().valorescarico, 65.34);
    const RecDocumenti d = documenti().at(0).second;
    EXPECT_DOUBLE_EQ(d.importo[1], 43.56);
    EXPECT_DOUBLE_EQ(d.prezzo[1], 10.89);
    EXPECT_DOUBLE_EQ(d.totalemerce, 43.56);
    EXPECT_EQ(d.valutaestera, 1);
    EXPECT_DOUBLE_EQ(d.cambio, 1.5);
    EXPECT_EQ(d.siglavaluta, q("USD"));
    EXPECT_EQ(d.movimentomagazzino[1], movimenti()[0].first);
    EXPECT_DOUBLE_EQ(d.provvigioneagente1, 4.36);  // 10 % of 43,56 in the foreign currency
}

// ---- Stock -------------------------------------------------------------------------

TEST_F(Registrazione, DeliveryNoteMovesStockAndStoresTheRecord)
{
    const EsitoDocumento e = registraDocumento(bolla());
    ASSERT_TRUE(e.registrato());
    EXPECT_EQ(e.chiave, q("00000042"));
    EXPECT_EQ(e.numero, 57);
    const auto mm = movimenti();
    ASSERT_EQ(mm.size(), 1u);
    EXPECT_EQ(mm[0].first, q("00000042"));
    const RecMovimMagazzino& m = mm[0].second;
    EXPECT_EQ(m.tipo, q("sc"));
    EXPECT_EQ(m.quantita, 4);
    EXPECT_EQ(m.valore, 43.56);
    EXPECT_EQ(m.codicecliente, q("00101"));
    EXPECT_EQ(m.codiceagente1, q("00054"));
    EXPECT_EQ(m.provincia, q("MI"));
    EXPECT_EQ(m.zona, q("N"));
    EXPECT_EQ(m.tipocliente, q("A"));
    EXPECT_EQ(m.categoria, q("CAT"));
    EXPECT_EQ(m.magazzino, q("01"));
    EXPECT_EQ(m.numerodocumento, q("57"));
    EXPECT_EQ(m.datamovimento, q("20020320"));
    const RecMagazzino a = a1();
    EXPECT_EQ(a.scarico, 7);
    EXPECT_EQ(a.valorescarico, 43.56);
    EXPECT_EQ(a.esistenza, 8);
    EXPECT_EQ(a.disponibilita, 10);
    EXPECT_EQ(a.dataultimavendita, q("20020320"));
    const auto xx = documenti();
    ASSERT_EQ(xx.size(), 1u);
    EXPECT_EQ(xx[0].first, q("00000042"));
    const RecDocumenti& d = xx[0].second;
    EXPECT_EQ(d.numerobollavendita, q("00057"));
    EXPECT_EQ(d.databollavendita, q("20020320"));
    EXPECT_EQ(d.movimentomagazzino[1], q("00000042"));
    EXPECT_EQ(d.cliente, q("00101"));
    EXPECT_EQ(d.numeroregistrazione, QString());
    EXPECT_EQ(counter(q("bv")).numero, 57);
    EXPECT_EQ(counter(q("bv")).data, q("20020320"));
    EXPECT_EQ(counter(q("xx")).numero, 42);
}

TEST_F(Registrazione, StockOfEachKind)
{
    struct Caso {
        int tipo;
        const char* movimento;  // "" none
        double carico, scarico, resofornitori, impegnato, ordinato, esistenza, disponibilita;
        const char* ultimavendita;
        double ultimoprezzo;
    };
    const Caso casi[] = {
        {2, "", 5, 3, 0, 6, 4, 12, 10, "20020101", 7},
        {3, "", 5, 3, 0, 6, 4, 12, 10, "20020101", 7},
        {11, "", 5, 3, 0, 2, 8, 12, 18, "20020101", 7},
        {5, "rf", 5, 3, 4, 2, 4, 8, 10, "20020101", 7},
        {6, "sg", 5, 7, 0, 2, 4, 8, 10, "20020320", 7},
        {12, "ca", 9, 3, 0, 2, 4, 16, 18, "20020101", 10.89},
        {1, "", 5, 3, 0, 2, 4, 12, 14, "20020101", 7},
        {7, "", 5, 3, 0, 2, 4, 12, 14, "20020101", 7},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        const QString codice = q("K") + QString::number(c.tipo);
        articolo(codice);
        RegistrazioneDocumento r = bolla(c.tipo, QByteArray::number(20 + c.tipo).constData());
        r.documento.codici[1] = codice;
        ASSERT_TRUE(registraDocumento(r).registrato());
        std::vector<RecMovimMagazzino> mm;
        for (const auto& [k, m] : movimenti())
            if (m.codicearticolo == codice)
                mm.push_back(m);
        ASSERT_EQ(mm.size(), *c.movimento ? 1u : 0u);
        if (*c.movimento) {
            EXPECT_EQ(mm[0].tipo, q(c.movimento));
        }
        const RecMagazzino a = articoloIn(codice);
        EXPECT_EQ(a.carico, c.carico);
        EXPECT_EQ(a.scarico, c.scarico);
        EXPECT_EQ(a.resofornitori, c.resofornitori);
        EXPECT_EQ(a.impegnato, c.impegnato);
        EXPECT_EQ(a.ordinato, c.ordinato);
        EXPECT_EQ(a.esistenza, c.esistenza);
        EXPECT_EQ(a.disponibilita, c.disponibilita);
        EXPECT_EQ(a.dataultimavendita, q(c.ultimavendita));
        EXPECT_DOUBLE_EQ(a.ultimoprezzoacquisto, c.ultimoprezzo);
    }
}

TEST_F(Registrazione, LoadOfQuantityZeroKeepsTheLastPrice)
{
    RegistrazioneDocumento r = bolla(12);
    riga(r.documento, 1, "A1", 0, 0, 10);
    ASSERT_TRUE(registraDocumento(r).registrato());
    EXPECT_EQ(a1().valorecarico, 10);
    EXPECT_EQ(a1().ultimoprezzoacquisto, 7);
}

TEST_F(Registrazione, AnEarlierDateKeepsTheLastSaleAndTwoLinesMoveTwice)
{
    RecMagazzino a = a1();
    a.dataultimavendita = q("20021231");
    put(q("ma"), chiaveArticolo(q("01"), q("A1")), a);
    RegistrazioneDocumento r = bolla();
    riga(r.documento, 2, "A1", 1, 1, 1);
    ASSERT_TRUE(registraDocumento(r).registrato());
    EXPECT_EQ(a1().dataultimavendita, q("20021231"));
    EXPECT_EQ(movimenti().size(), 2u);
    EXPECT_EQ(a1().scarico, 8);
    EXPECT_EQ(documenti().at(0).second.movimentomagazzino[2], q("00000043"));
}

TEST_F(Registrazione, AnArticleGoneMeanwhileWritesNothing)
{
    RegistrazioneDocumento r = bolla();
    riga(r.documento, 3, "ZZ9", 1, 1, 1);
    const EsitoDocumento e = registraDocumento(r);
    EXPECT_FALSE(e.registrato());
    EXPECT_EQ(e.rifiuto.testo, q("Il codice ZZ9 non è registrato"));
    EXPECT_EQ(e.rifiuto.riga, 3);
    EXPECT_EQ(e.rifiuto.campo, CampoDocumento::Codice);
    EXPECT_TRUE(movimenti().empty());
    EXPECT_EQ(a1().scarico, 3);
    EXPECT_TRUE(documenti().empty());
}

TEST(RegistrazioneValori, ReceiptLineNetOfVat)
{
    EXPECT_EQ(valoreNettoIva(Money::fromCents(1220), Money::fromUnits(22), Edition::Euro), Money::fromCents(1000));
    EXPECT_EQ(valoreNettoIva(Money::fromCents(1221), Money::fromUnits(22), Edition::Euro), Money::fromCents(1000));
    // Lire: to 0,0001, not cut to the cent.
    EXPECT_EQ(valoreNettoIva(Money::fromUnits(1000), Money::fromUnits(22), Edition::Lire), Money::fromRaw(8196721));
}

TEST(RegistrazioneValori, GridPageAndRow)
{
    const int casi[][3] = {{1, 0, 1}, {10, 0, 10}, {15, 1, 5}, {23, 2, 3}, {400, 39, 10}};
    for (const auto& c : casi) {
        int p = 0, r = 0;
        paginaRiga(c[0], p, r);
        EXPECT_EQ(p, c[1]) << c[0];
        EXPECT_EQ(r, c[2]) << c[0];
    }
}

// ---- Number, counter, key ------------------------------------------------------------

TEST_F(Registrazione, ANumberTakenMeanwhileOffersTheNextFree)
{
    auto prendi = [&] { documento(90, 8, q("00057")); };  // a "bb" 57 stored meanwhile
    fake->answers.push_back(Answer::Yes);
    documento(91, 4, q("00058"));
    const EsitoDocumento e = registraDocumento(bolla(), prendi);
    ASSERT_TRUE(e.registrato());
    EXPECT_EQ(e.numero, 59);
    EXPECT_EQ(fake->beeps(), 1);
    bool trovato = false;
    for (const auto& [k, d] : documenti())
        trovato = trovato || d.numerobollavendita == q("00059");
    EXPECT_TRUE(trovato);
    EXPECT_EQ(counter(q("bv")).numero, 59);
}

// The next free number of a series: each index and the register walked in
// bulk, again from wherever another found the number taken.
TEST_F(Registrazione, TheNextFreeNumberOfASeries)
{
    documento(80, 4, q("00057"));
    documento(81, 7, q("00058"));
    documento(82, 8, q("00059"));
    documento(83, 4, q("00060"));
    documento(84, 8, q("00061"));
    documento(85, 4, q("00063"));
    documento(86, 6, q("100010"));
    documento(87, 6, q("100011"));
    documento(88, 9, q("100012"));
    fattura(1, q("1"), 13);  // the sales register holds 13 of register 1
    documento(89, 6, q("200014"));
    fattura(2, q("2"), 14);
    documento(90, 1, q("99999"));
    struct Caso {
        int tipo;
        const char* registro;
        std::int64_t numero, atteso;
    };
    for (const Caso& c : {Caso{4, "1", 57, 62}, Caso{6, "1", 56, 62}, Caso{9, "1", 10, 14}, Caso{10, "1", 9, 14},
                          Caso{8, "2", 13, 15}, Caso{1, "1", 5, 6}, Caso{1, "1", 99998, 100000}}) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + std::to_string(c.numero));
        std::int64_t libero = 0;
        EXPECT_EQ(primoNumeroLiberoSerie(c.tipo, q(c.registro), c.numero, libero), 0);
        EXPECT_EQ(libero, c.atteso);
    }
}

TEST_F(Registrazione, NoToTheQuestionWritesNothing)
{
    documento(90, 7, q("00057"));
    fake->answers.push_back(Answer::No);
    const EsitoDocumento e = registraDocumento(bolla());
    EXPECT_FALSE(e.registrato());
    EXPECT_TRUE(movimenti().empty());
    EXPECT_EQ(documenti().size(), 1u);
    EXPECT_EQ(counter(q("xx")).numero, 41);
    EXPECT_EQ(a1().scarico, 3);
}

TEST_F(Registrazione, NoFreeNumberUpTo99999WritesNothing)
{
    documento(90, 4, q("99999"));
    fake->answers.push_back(Answer::Yes);
    const EsitoDocumento e = registraDocumento(bolla(4, "99999"));
    EXPECT_FALSE(e.registrato());
    EXPECT_EQ(e.rifiuto.campo, CampoDocumento::Numero);
    EXPECT_EQ(documenti().size(), 1u);
    EXPECT_TRUE(movimenti().empty());
}

TEST_F(Registrazione, CounterOnlyRaised)
{
    ASSERT_TRUE(registraDocumento(bolla(1, "5")).registrato());
    EXPECT_EQ(counter(q("of")).numero, 9);
    ASSERT_TRUE(registraDocumento(bolla(1, "10")).registrato());
    EXPECT_EQ(counter(q("of")).numero, 10);
    EXPECT_EQ(counter(q("of")).data, q("20020320"));
}

TEST_F(Registrazione, KeyTakenWhenTheCounterIsBehind)
{
    put(q("xx"), q("00000042"), RecDocumenti{});
    const EsitoDocumento e = registraDocumento(bolla(1));
    ASSERT_TRUE(e.registrato());
    EXPECT_EQ(e.chiave, q("00000043"));
}

TEST_F(Registrazione, FirstDocumentOfTheYear)
{
    putCounter(q("xx"), 0);
    EXPECT_EQ(registraDocumento(bolla(1)).chiave, q("00000001"));
}

// ---- Record ----------------------------------------------------------------------------

TEST_F(Registrazione, RecordFields)
{
    RegistrazioneDocumento r = bolla(1, "7");
    riga(r.documento, 3, "*", 0, 0, 0);
    r.documento.descrizioni[3] = q("nota");
    r.documento.spedizione.trasportoamezzo = 1;
    r.documento.spedizione.nomevettore = q("Corriere");
    RecPianoConti c = account(q("00101"));
    c.esenteiva = 1;
    c.sospensioneiva = 1;
    put(q("pc"), q("00101"), c);
    scegliParte(r.documento, c);  // as the editor takes the counterpart
    ASSERT_TRUE(registraDocumento(r).registrato());
    const RecDocumenti d = documenti().at(0).second;
    EXPECT_EQ(d.codicearticolo[1], q("A1"));
    EXPECT_EQ(d.codicearticolo[2], q("*"));
    EXPECT_EQ(d.descrizione[2], q("nota"));
    EXPECT_EQ(d.codicearticolo[3], QString());
    EXPECT_EQ(d.importo[3], 0);
    EXPECT_EQ(d.numeroofferta, q("00007"));
    EXPECT_EQ(d.numerobollavendita, QString());
    EXPECT_EQ(d.numeroconferma, QString());
    EXPECT_EQ(d.tipofattura, 0);
    EXPECT_EQ(d.dataordine, q("      "));
    EXPECT_EQ(d.nomevettore, QString());
    EXPECT_EQ(d.regimeiva, 2);
    EXPECT_EQ(d.registro, q("1"));
    EXPECT_EQ(d.codicemagazzino, q("01"));
    EXPECT_DOUBLE_EQ(d.totalemerce, 43.56);
    EXPECT_EQ(d.riepilogocodiva[0], q("22"));
    EXPECT_DOUBLE_EQ(d.riepilogoimponibile[0], 43.56);
}

// The VAT treatment is the document's own: a document issued from another
// posts and stores what it was written with, whatever the card says now.
TEST_F(Registrazione, TheRecordKeepsTheDocumentsOwnVatTreatment)
{
    struct Caso {
        std::int16_t esente, sospensione;  // the card now
        std::int16_t regimeiva;             // the document
        const char* codice;
    };
    int numero = 70;
    for (const Caso& c : {Caso{1, 0, 0, ""}, Caso{0, 0, 1, "E"}, Caso{0, 1, 1, "E"}, Caso{1, 1, 2, ""}}) {
        SCOPED_TRACE(c.regimeiva);
        RecPianoConti conto = account(q("00101"));
        conto.esenteiva = c.esente;
        conto.sospensioneiva = c.sospensione;
        conto.codiva = q("X");
        put(q("pc"), q("00101"), conto);
        RegistrazioneDocumento r = bolla(1, QByteArray::number(++numero).constData());
        r.documento.regimeiva = c.regimeiva;
        r.documento.codivacliente = q(c.codice);
        const EsitoDocumento e = registraDocumento(r);
        ASSERT_TRUE(e.registrato());
        for (const auto& [k, d] : documenti())
            if (k == e.chiave) {
                EXPECT_EQ(d.regimeiva, c.regimeiva);
                EXPECT_EQ(d.codivacliente, q(c.codice));
            }
    }
}

// The shipping example: "Assegnato", "Vettore", carrier 2 of the parameters,
// 3 packages, 12,5 / 14 kg, appearance of 27 characters, 20/03/2004 at 08.30.
TEST_F(Registrazione, ShippingDataStoredAndHandedToThePrint)
{
    RegistrazioneDocumento r = bolla(4);
    DatiSpedizione& s = r.documento.spedizione;
    s.porto = 2;
    s.trasportoamezzo = 2;
    RecParametri p;
    p.vettore[2] = q("Trasporti Rossi");
    p.indirizzovettore[2] = q("Via Roma 1");
    scegliVettore(s, p, 2);
    s.colli = 3;
    s.pesonetto = 12.5;
    s.pesolordo = 14;
    s.aspettoesteriore = q("Scatole di cartone ondulato");
    causaleDelTipo(s, 4);
    s.datatrasporto = q("20/03/2004");
    s.oratrasporto = q("08.30");
    r.documento.riganote = q("Consegna al piano");
    const EsitoDocumento e = registraDocumento(r);
    ASSERT_TRUE(e.registrato());
    const RecDocumenti d = documenti().at(0).second;
    documentitest::attendiRecordSpedizione(d, q("20040320"));
    EXPECT_EQ(d.riganote, q("Consegna al piano"));
    const Spedizione& h = e.spedizione;
    documentitest::attendiSpedizioneStampata(h, q("20/03/2004"));
}

TEST_F(Registrazione, ShippingRecordEdges)
{
    struct Caso {
        int mezzo;
        double colli;
        int numerocolli;
        bool vettore;
    };
    const Caso casi[] = {{1, 2.5, 2, false}, {2, 3.5, 4, true}, {3, 0, 0, false}};
    int n = 1;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.colli);
        RegistrazioneDocumento r = bolla(4, QByteArray::number(n++).constData());
        r.documento.spedizione.trasportoamezzo = c.mezzo;
        r.documento.spedizione.nomevettore = q("Corriere");
        r.documento.spedizione.colli = c.colli;
        const EsitoDocumento e = registraDocumento(r);
        ASSERT_TRUE(e.registrato());
        const RecDocumenti d = documenti().back().second;
        EXPECT_EQ(d.numerocolli, c.numerocolli);
        EXPECT_EQ(d.nomevettore, c.vettore ? q("Corriere") : QString());
        EXPECT_EQ(e.spedizione.vettore, c.vettore ? q("Corriere") : QString());
        EXPECT_EQ(d.oratrasporto, QString());
        EXPECT_EQ(e.spedizione.oratrasporto, q("__.__"));
        EXPECT_EQ(d.datatrasporto, QString());
    }
}

// ---- Stamp duty ------------------------------------------------------------------------

TEST_F(Registrazione, StampDutyFromTheScale)
{
    bolloAlCliente();
    struct Caso {
        double importo;
        double bollo;  // typed
        double spesebollo;
    };
    const Caso casi[] = {{99.5, 0, 2}, {50, 0, 1}, {50, 3, 3}};
    int n = 1;
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.importo);
        RegistrazioneDocumento r = bolla(1, QByteArray::number(n++).constData());
        r.totali.codivabollo = q("ES");
        r.documento.importi[1] = k.importo;
        r.documento.bollo = Money::fromDouble(k.bollo);
        const EsitoDocumento e = registraDocumento(r);
        ASSERT_TRUE(e.registrato());
        const auto xx = documenti();
        EXPECT_EQ(xx.back().second.spesebollo, k.spesebollo);
        // The caller's document keeps what was typed.
        EXPECT_EQ(r.documento.bollo, Money::fromDouble(k.bollo));
    }
}

TEST_F(Registrazione, AStampDutyOutsideTheTotalRollsBack)
{
    bolloAlCliente();
    RegistrazioneDocumento r = bolla();
    r.totali.codivabollo = q("QQ");
    const EsitoDocumento e = registraDocumento(r);
    EXPECT_FALSE(e.registrato());
    EXPECT_EQ(e.rifiuto.pagina, 1);
    EXPECT_TRUE(documenti().empty());
    EXPECT_TRUE(movimenti().empty());
}

TEST_F(Registrazione, StampDutyAtTheEdgeOfTheScale)
{
    RecPianoConti c = account(q("00101"));
    c.addebitobollo = 1;
    put(q("pc"), q("00101"), c);
    parametri().sogliabollo1 = 77.47;
    parametri().importobollo1 = 0;
    parametri().sogliabollooltre = 77.47;
    parametri().importobollooltre = 2;
    const std::pair<double, double> casi[] = {{77.47, 0}, {77.48, 2}};
    int n = 1;
    for (const auto& [importo, bollo] : casi) {
        SCOPED_TRACE(importo);
        RegistrazioneDocumento r = bolla(1, QByteArray::number(n++).constData());
        r.totali.codivabollo = q("ES");
        r.documento.codiciiva[1] = q("ES");
        r.documento.importi[1] = importo;
        ASSERT_TRUE(registraDocumento(r).registrato());
        const RecDocumenti d = documenti().back().second;
        EXPECT_EQ(d.spesebollo, bollo);
        EXPECT_DOUBLE_EQ(d.riepilogoimponibile[1], importo + bollo);
    }
}

// ---- Whole or nothing ------------------------------------------------------------------

TEST_F(Registrazione, AFailureAtEachWriteLeavesNothing)
{
    RegistrazioneDocumento r = bolla();
    riga(r.documento, 2, "A1", 1, 1, 1);
    const int fallite = test::ogniScrittura([&] { return registraDocumento(r); },
                                           [&](const EsitoDocumento& e, bool scattato) {
                                               if (!scattato) {
                                                   EXPECT_TRUE(e.registrato());
                                                   return;
                                               }
                                               EXPECT_FALSE(e.registrato());
                                               EXPECT_TRUE(movimenti().empty());
                                               EXPECT_TRUE(documenti().empty());
                                               EXPECT_EQ(a1().scarico, 3);
                                               EXPECT_EQ(counter(q("xx")).numero, 41);
                                               EXPECT_EQ(counter(q("bv")).numero, 9);
                                               EXPECT_EQ(counter(q("mm")).numero, 41);
                                           });
    // two movements with their counter and article, the key counter and record, the kind's counter
    EXPECT_GE(fallite, 7);
}

TEST_F(Registrazione, ACancelledWaitForTheLockWritesNothing)
{
    enginetest::Child altra("holdlock", bookstest::bloccoNellAnno(QStringLiteral("pr"), QStringLiteral("xx")));
    ASSERT_EQ(altra.readLine(), "locked");
    fake->cancelWaits = true;
    EXPECT_FALSE(registraDocumento(bolla()).registrato());
    EXPECT_TRUE(documenti().empty());
    EXPECT_TRUE(movimenti().empty());
    EXPECT_EQ(a1().scarico, 3);
    altra.writeLine("unlock");
    EXPECT_EQ(altra.readLine(), "unlocked");
}

}  // namespace
