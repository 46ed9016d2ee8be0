#include "documents/revisione.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "documents/righe.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lumera;

namespace {

using libritest::q;

// Article A of warehouse "01", initial stock 5; customer Rossi Mario with
// two destinations; records of "xx" written straight, as a registration
// would have left them.
class Revisione : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        createArchives({"ma", "mm"});
        contesto().sessione.codicemagazzino = q("01");
        salvati = parametri();
        RecPianoConti c = account(q("00101"));
        c.destinazionenome[1] = q("Magazzino Nord");
        c.destinazionenome[2] = q("Magazzino Sud");
        c.destinazioneindirizzo[2] = q("Via Po 2");
        c.descrizione2 = q("di Mario Rossi");
        c.indirizzo = q("Via Roma 1");
        put(q("pc"), q("00101"), c);
        articolo(q("01"), q("A"), 5, q("00060"));
    }
    void TearDown() override
    {
        parametri() = salvati;
        LibriDocumenti::TearDown();
    }
    void articolo(const QString& magazzino, const QString& codice, double iniziale, const QString& conto = {})
    {
        RecMagazzino a;
        a.codice = codice;
        a.contropartita = conto;
        a.esistenzainiziale = iniziale;
        ricalcolagiacenza(a);
        put(q("ma"), chiaveArticolo(magazzino, codice), a);
    }
    void scrivi(int chiave, const RecDocumenti& r) { put(q("xx"), chiaveNumerata(chiave), r); }
    static void ricalcolagiacenza(RecMagazzino& a)
    {
        a.esistenza = a.esistenzainiziale + a.carico + a.resoclienti - a.scarico - a.resofornitori;
        a.disponibilita = a.esistenza - a.impegnato + a.ordinato;
    }
    // A record of one stage: number field `indice` holds `numero`, date 15/03.
    static RecDocumenti stadio(int indice, const QString& numero)
    {
        RecDocumenti r;
        *campoNumeroDocumento(r, indice) = numero;
        *campoDataDocumento(r, indice) = q("20020315");
        r.codicemagazzino = q("01");
        r.registro = q("1");
        return r;
    }
    static void riga(RecDocumenti& r, int n, const char* codice, double quantita, double prezzo, const char* movimento = "")
    {
        const auto i = std::size_t(n);
        r.codicearticolo[i] = q(codice);
        r.descrizione[i] = q("Riga ") + q(codice);
        r.quantita[i] = quantita;
        r.prezzo[i] = prezzo;
        r.importo[i] = quantita * prezzo;
        r.codiva[i] = q("22");
        r.movimentomagazzino[i] = q(movimento);
    }
    void movimento(const char* chiave, const char* tipo, const char* codice, double quantita, double valore)
    {
        RecMovimMagazzino m;
        m.tipo = q(tipo);
        m.codicearticolo = q(codice);
        m.quantita = quantita;
        m.valore = valore;
        m.magazzino = q("01");
        put(q("mm"), q(chiave), m);
    }
    RecMagazzino letto(const QString& magazzino, const QString& codice)
    {
        for (const auto& [k, a] : all<RecMagazzino>(q("ma")))
            if (k == chiaveArticolo(magazzino, codice))
                return a;
        ADD_FAILURE() << codice.toStdString();
        return {};
    }
    RecParametri salvati;
};

// ---- Lookup --------------------------------------------------------------------------

TEST(RevisioneChiavi, KeyOfTheNumberByKind)
{
    struct Caso {
        int tipo;
        const char* registro;
        int numero;
        const char* chiave;
        int indice;
    };
    for (const Caso& c : {Caso{8, "2", 7, "200007", 6}, Caso{9, "1", 7, "100007", 6}, Caso{10, "1", 12, "100012", 9},
                          Caso{13, "3", 5, "300005", 12}, Caso{4, "2", 7, "00007", 4}, Caso{5, "1", 7, "00007", 7},
                          Caso{11, "9", 40, "00040", 10}}) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(chiaveNumeroRevisione(c.tipo, q(c.registro), c.numero), q(c.chiave));
        EXPECT_EQ(regoleDocumento(c.tipo).tipodocumento, c.indice);
    }
}

TEST_F(Revisione, LookupOnTheKindsIndexHandsBackThePrimaryKey)
{
    scrivi(3, stadio(6, q("100012")));
    scrivi(4, stadio(6, q("200012")));
    scrivi(5, stadio(4, q("00012")));
    const DocumentoTrovato r1 = leggirevisione(8, q("100012"));
    ASSERT_TRUE(r1.trovato());
    EXPECT_EQ(r1.chiave, q("00000003"));
    EXPECT_EQ(r1.record.numerofattura, q("100012"));
    const DocumentoTrovato r2 = leggirevisione(8, q("200012"));
    ASSERT_TRUE(r2.trovato());
    EXPECT_EQ(r2.chiave, q("00000004"));
    // Held only by a delivery note: no offer, no credit note has it.
    EXPECT_FALSE(leggirevisione(1, q("00012")).trovato());
    EXPECT_EQ(leggirevisione(1, q("00012")).chiave, QString());
    EXPECT_TRUE(leggirevisione(4, q("00012")).trovato());
    EXPECT_FALSE(leggirevisione(10, q("100012")).trovato());
}

// ---- Refusals --------------------------------------------------------------------------

TEST(RevisioneRifiuti, ByKindNumberAndRecord)
{
    using R = RifiutoRevisione;
    struct Caso {
        const char* nome;
        int tipo;
        std::int64_t numero;
        std::function<void(RecDocumenti&)> record;  // empty: not found
        R atteso;
    };
    auto con = [](auto f) { return std::function<void(RecDocumenti&)>(f); };
    const std::vector<Caso> casi = {
        {"not found", 4, 7, {}, R::Beep},
        {"number 0 with a record 00000", 4, 0, con([](RecDocumenti& r) { r.numerobollavendita = q("00000"); }), R::Beep},
        {"accompanying on an ordinary invoice", 9, 7, con([](RecDocumenti& r) { r.tipofattura = 0; }), R::Beep},
        {"immediate on an accompanying invoice", 8, 7, con([](RecDocumenti& r) { r.tipofattura = 1; }), R::Beep},
        {"summary invoice, any kind", 4, 7, con([](RecDocumenti& r) { r.tipofattura = 2; }), R::Beep},
        {"summary invoice as invoice", 8, 7, con([](RecDocumenti& r) { r.tipofattura = 2; }), R::Beep},
        {"summary delivery note", 4, 7, con([](RecDocumenti& r) { r.bollariepilogativa = 1; }), R::Beep},
        {"summary delivery note as offer", 1, 7, con([](RecDocumenti& r) { r.bollariepilogativa = 1; }), R::Beep},
        {"bv into a summary invoice", 4, 7, con([](RecDocumenti& r) { r.numerofattura = q("riep."); }), R::Messaggio},
        {"co into a summary note", 2, 7, con([](RecDocumenti& r) { r.numerobollavendita = q("riep."); }), R::Messaggio},
        {"of with a confirmation", 1, 7, con([](RecDocumenti& r) { r.numeroconferma = q("00003"); }), R::Messaggio},
        {"or with a goods-in note", 11, 7, con([](RecDocumenti& r) { r.numerobollacarico = q("00003"); }), R::Messaggio},
        {"bp invoiced", 3, 7, con([](RecDocumenti& r) { r.numerofattura = q("100001"); }), R::Messaggio},
        {"fp with a pro-forma note", 7, 7, con([](RecDocumenti& r) { r.numerobollaproforma = q("00001"); }),
         R::Messaggio},
        {"fv holding its delivery note", 8, 7, con([](RecDocumenti& r) { r.numerobollavendita = q("00040"); }),
         R::Nessuno},
        {"fp holding only an offer", 7, 7, con([](RecDocumenti& r) { r.numeroofferta = q("00002"); }), R::Nessuno},
        {"bv on its own", 4, 7, con([](RecDocumenti&) {}), R::Nessuno},
        {"accompanying invoice", 9, 7, con([](RecDocumenti& r) { r.tipofattura = 1; }), R::Nessuno},
        {"nc invoiced is not refused", 10, 7, con([](RecDocumenti& r) { r.numerofattura = q("100001"); }), R::Nessuno},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        RecDocumenti r;
        if (c.record)
            c.record(r);
        EXPECT_EQ(rifiutoRevisione(c.tipo, c.numero, c.record ? &r : nullptr), c.atteso);
    }
}

TEST_F(Revisione, OpeningRefusedBeepsAndTellsOnlyACarriedOnDocument)
{
    RecDocumenti r = stadio(4, q("00007"));
    r.numerofattura = q("riep.");
    scrivi(1, r);
    scrivi(2, stadio(4, q("00000")));
    RevisioneDocumento rev;
    EXPECT_EQ(apriRevisione(4, q("1"), q(""), rev), EsitoApertura::Niente);
    EXPECT_EQ(fake->beeps(), 0);
    EXPECT_EQ(apriRevisione(4, q("1"), q("0"), rev), EsitoApertura::Rifiutato);
    EXPECT_EQ(fake->beeps(), 1);
    EXPECT_TRUE(fake->messages().empty());
    EXPECT_EQ(apriRevisione(4, q("1"), q("7"), rev), EsitoApertura::Rifiutato);
    EXPECT_EQ(fake->beeps(), 2);
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_EQ(fake->events.back().text, q("Non è possibile revisionare il documento selezionato"));
    EXPECT_EQ(fake->events.back().title, q("Errore"));
    EXPECT_FALSE(rev.aperto());
}

TEST_F(Revisione, ABeepOnlyRefusalSaysWhyInTheStatusBar)
{
    RecDocumenti riepilogativa = stadio(6, q("100012"));
    riepilogativa.tipofattura = 2;
    scrivi(30, riepilogativa);
    RecDocumenti accompagnatoria = stadio(6, q("100013"));
    accompagnatoria.tipofattura = 1;
    scrivi(31, accompagnatoria);
    scrivi(32, stadio(6, q("100014")));
    const struct {
        int tipo;
        const char* numero;
        const char* motivo;
    } casi[] = {
        {8, "12", "Una fattura riepilogativa non si revisiona"},
        {9, "12", "Una fattura riepilogativa non si revisiona"},
        {8, "13", "Il documento è una fattura accompagnatoria: revisionarla come tale"},
        {9, "14", "Il documento non è una fattura accompagnatoria"},
        {8, "99", "Documento non trovato"},
    };
    for (const auto& c : casi) {
        fake->clear();
        RevisioneDocumento rev;
        EXPECT_EQ(apriRevisione(c.tipo, q("1"), q(c.numero), rev), EsitoApertura::Rifiutato) << c.numero;
        // The refusal itself stays a beep: no message box.
        EXPECT_EQ(fake->beeps(), 1) << c.numero;
        EXPECT_TRUE(fake->messages().empty()) << c.numero;
        EXPECT_EQ(fake->motivi, std::vector<QString>{QString::fromUtf8(c.motivo)}) << c.numero;
    }
}

// ---- Load --------------------------------------------------------------------------------

TEST_F(Revisione, LoadOfAnInvoice)
{
    RecDocumenti r = stadio(6, q("100012"));
    r.cliente = q("00101");
    r.destinazione = 2;
    r.scontocassa = 2.5;
    r.condizionepagamento = q("Ricevuta bancaria 30/60 gg. f.m.");
    r.spesetrasporto = 20;
    r.numeroordine = q("ORD-4");
    r.dataordine = q("      ");
    r.regimeiva = 1;
    r.trasportoamezzo = 2;
    r.nomevettore = q("Celere Srl");
    r.datatrasporto = q("20020316");
    riga(r, 1, "A", 2, 10);
    riga(r, 2, "*", 0, 0);
    riga(r, 3, "GONE", 1, 5);
    scrivi(30, r);
    RevisioneDocumento rev;
    ASSERT_EQ(apriRevisione(8, q("1"), q("12"), rev), EsitoApertura::Aperto);
    EXPECT_EQ(rev.chiave, q("00000030"));
    EXPECT_TRUE(RecDocumenti::type().equal(rev.letto, r));
    const Documento& d = rev.registrazione.documento;
    EXPECT_EQ(d.tipo, 8);
    EXPECT_EQ(d.numero, q("12"));
    EXPECT_EQ(d.data, q("15/03/2002"));
    EXPECT_EQ(d.registro, q("1"));
    EXPECT_EQ(d.nomeparte, q("Rossi Mario"));
    EXPECT_EQ(d.conto.indirizzo, q("Via Roma 1"));
    EXPECT_EQ(d.destinazione, 2);
    EXPECT_EQ(d.indirizzidestinazioni[2], q("Via Po 2"));
    EXPECT_EQ(pannelloParte(d).indirizzodest, q("Via Po 2"));
    EXPECT_EQ(rev.registrazione.scontocassa, 2.5);
    EXPECT_EQ(d.condizionepagamento, q("Ricevuta bancaria 30/60 gg. f.m."));
    EXPECT_EQ(d.trasporto, Money::fromUnits(20));
    EXPECT_EQ(d.riferimentonumero, q("ORD-4"));
    EXPECT_EQ(d.riferimentodata, QString());
    EXPECT_EQ(d.regimeiva, 1);
    EXPECT_EQ(d.spedizione.trasportoamezzo, 2);
    EXPECT_EQ(d.spedizione.nomevettore, q("Celere Srl"));
    EXPECT_EQ(d.spedizione.datatrasporto, q("16/03/2002"));
    EXPECT_EQ(d.codici[1], q("A"));
    EXPECT_EQ(d.quantitarighe[1], 2);
    EXPECT_EQ(d.importi[1], 20);
    // The article's account from warehouse "01"; none for a text line, and a
    // gone article never takes the account of the line before.
    EXPECT_EQ(d.contropartite[1], q("00060"));
    EXPECT_EQ(d.contropartite[2], QString());
    EXPECT_EQ(d.contropartite[3], QString());
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Revisione, AMissingMovementIsToldOnceForItsLineButNotForACreditNote)
{
    movimento("00000101", "sc", "A", 5, 50);
    RecDocumenti r = stadio(4, q("00057"));
    riga(r, 1, "A", 5, 10, "00000101");
    riga(r, 2, "A", 1, 10, "00000999");
    riga(r, 3, "**", 0, 0);
    scrivi(30, r);
    RevisioneDocumento rev;
    ASSERT_EQ(apriRevisione(4, q("1"), q("57"), rev), EsitoApertura::Aperto);
    EXPECT_EQ(fake->messages(), std::vector<QString>{q("Non è stato trovato il movimento di magazzino corrispondente")});
    EXPECT_TRUE(rev.movimenti[1].trovato);
    EXPECT_EQ(rev.movimenti[1].quantita, 5);
    EXPECT_FALSE(rev.movimenti[2].trovato);

    fake->clear();
    parametri().resonotacredito = 1;
    RecDocumenti n = stadio(9, q("100004"));
    riga(n, 1, "A", 1, 10, "00000999");
    scrivi(31, n);
    ASSERT_EQ(apriRevisione(10, q("1"), q("4"), rev), EsitoApertura::Aperto);
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(Revisione, OpeningWritesNothing)
{
    movimento("00000101", "sc", "A", 5, 50);
    RecDocumenti r = stadio(4, q("00057"));
    r.cliente = q("00101");
    riga(r, 1, "A", 5, 10, "00000101");
    scrivi(30, r);
    const auto xx = all<RecDocumenti>(q("xx"));
    const auto ma = all<RecMagazzino>(q("ma"));
    const auto mm = all<RecMovimMagazzino>(q("mm"));
    const auto pc = all<RecPianoConti>(q("pc"));
    RevisioneDocumento rev;
    ASSERT_EQ(apriRevisione(4, q("1"), q("57"), rev), EsitoApertura::Aperto);
    auto uguali = [](const auto& prima, const auto& dopo) {
        if (prima.size() != dopo.size())
            return false;
        for (std::size_t i = 0; i < prima.size(); ++i)
            if (prima[i].first != dopo[i].first || !prima[i].second.recordType().equal(prima[i].second, dopo[i].second))
                return false;
        return true;
    };
    EXPECT_TRUE(uguali(xx, all<RecDocumenti>(q("xx"))));
    EXPECT_TRUE(uguali(ma, all<RecMagazzino>(q("ma"))));
    EXPECT_TRUE(uguali(mm, all<RecMovimMagazzino>(q("mm"))));
    EXPECT_TRUE(uguali(pc, all<RecPianoConti>(q("pc"))));
}

// ---- Take-back ------------------------------------------------------------------------------

TEST(RevisioneStorno, WhatEachKindGivesBack)
{
    // Article before: loaded 10 (25,00), unloaded 5 (50,00), customer returns
    // 1 (10,00), supplier returns 2 (20,00), committed 4, ordered 6.
    RecMagazzino base;
    base.codice = q("A");
    base.esistenzainiziale = 20;
    base.carico = 10;
    base.valorecarico = 25;
    base.scarico = 5;
    base.valorescarico = 50;
    base.resoclienti = 1;
    base.valoreresoclienti = 10;
    base.resofornitori = 2;
    base.valoreresofornitori = 20;
    base.impegnato = 4;
    base.ordinato = 6;
    struct Caso {
        const char* nome;
        int tipo;
        std::function<void(RecDocumenti&)> record;
        bool reso;
        std::function<void(RecMagazzino&)> atteso;
    };
    auto rec = [](auto f) { return std::function<void(RecDocumenti&)>(f); };
    auto art = [](auto f) { return std::function<void(RecMagazzino&)>(f); };
    const MovimentoLetto mov{true, 3, 30};
    const std::vector<Caso> casi = {
        {"of", 1, rec([](RecDocumenti&) {}), false, art([](RecMagazzino&) {})},
        {"fp", 7, rec([](RecDocumenti&) {}), false, art([](RecMagazzino&) {})},
        {"fv", 8, rec([](RecDocumenti&) {}), false, art([](RecMagazzino&) {})},
        {"co", 2, rec([](RecDocumenti& r) { r.numeroconferma = q("00001"); }), false,
         art([](RecMagazzino& a) { a.impegnato = 2; })},
        {"bp alone", 3, rec([](RecDocumenti&) {}), false, art([](RecMagazzino& a) { a.impegnato = 2; })},
        {"bp from co", 3, rec([](RecDocumenti& r) { r.numeroconferma = q("00001"); }), false,
         art([](RecMagazzino&) {})},
        {"bv alone", 4, rec([](RecDocumenti&) {}), false, art([](RecMagazzino& a) {
             a.scarico = 2;
             a.valorescarico = 20;
         })},
        {"bv from co", 4, rec([](RecDocumenti& r) { r.numeroconferma = q("00001"); }), false,
         art([](RecMagazzino& a) {
             a.scarico = 2;
             a.valorescarico = 20;
             a.impegnato = 6;
         })},
        {"bb from bp", 6, rec([](RecDocumenti& r) { r.numerobollaproforma = q("00001"); }), false,
         art([](RecMagazzino& a) {
             a.scarico = 2;
             a.valorescarico = 20;
             a.impegnato = 6;
         })},
        {"fa", 9, rec([](RecDocumenti& r) { r.tipofattura = 1; }), false, art([](RecMagazzino& a) {
             a.scarico = 2;
             a.valorescarico = 20;
         })},
        {"rr", 13, rec([](RecDocumenti&) {}), false, art([](RecMagazzino& a) {
             a.scarico = 2;
             a.valorescarico = 20;
         })},
        {"br", 5, rec([](RecDocumenti&) {}), false, art([](RecMagazzino& a) {
             a.resofornitori = -1;
             a.valoreresofornitori = -10;
         })},
        {"or", 11, rec([](RecDocumenti&) {}), false, art([](RecMagazzino& a) { a.ordinato = 4; })},
        {"bc alone", 12, rec([](RecDocumenti&) {}), false, art([](RecMagazzino& a) {
             a.carico = 7;
             a.valorecarico = -5;
         })},
        {"bc from or", 12, rec([](RecDocumenti& r) { r.numeroordinefornitore = q("00004"); }), false,
         art([](RecMagazzino& a) {
             a.carico = 7;
             a.valorecarico = -5;
             a.ordinato = 8;
         })},
        {"nc without returns", 10, rec([](RecDocumenti&) {}), false, art([](RecMagazzino&) {})},
        {"nc with returns", 10, rec([](RecDocumenti&) {}), true, art([](RecMagazzino& a) {
             a.resoclienti = -2;
             a.valoreresoclienti = -20;
         })},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        RecDocumenti r;
        c.record(r);
        RecMagazzino atteso = base;
        c.atteso(atteso);
        atteso.esistenza = atteso.esistenzainiziale + atteso.carico + atteso.resoclienti - atteso.scarico -
                           atteso.resofornitori;
        atteso.disponibilita = atteso.esistenza - atteso.impegnato + atteso.ordinato;
        const RecMagazzino a = articoloStornato(base, c.tipo, {{2, mov}}, r, c.reso);
        EXPECT_TRUE(RecMagazzino::type().equal(a, atteso))
            << "scarico " << a.scarico << " carico " << a.carico << " impegnato " << a.impegnato << " ordinato "
            << a.ordinato << " esistenza " << a.esistenza << " disponibile " << a.disponibilita;
    }
}

TEST(RevisioneStorno, AMissingMovementMovesNoCounterButReleasesAndRecomputes)
{
    RecMagazzino a;
    a.esistenzainiziale = 5;
    a.scarico = 5;
    a.impegnato = 0;
    RecDocumenti r;
    r.numeroconferma = q("00012");
    const RecMagazzino b = articoloStornato(a, 4, {{5, {}}, {1, {true, 1, 10}}}, r, false);
    EXPECT_EQ(b.scarico, 4);
    EXPECT_EQ(b.impegnato, 6);
    EXPECT_EQ(b.esistenza, 1);
    EXPECT_EQ(b.disponibilita, -5);
    // Fixed point: 0,1 + 0,2 given back leaves exactly 0.
    RecMagazzino c;
    c.impegnato = 0.3;
    EXPECT_EQ(articoloStornato(c, 2, {{0.1, {}}, {0.2, {}}}, r, false).impegnato, 0.0);
}

// ---- Stock figures while a document is open --------------------------------------------------

TEST_F(Revisione, StockFiguresShowTheArticleAsTheTakeBackWouldLeaveIt)
{
    parametri().segnalaesistenza = 1;
    // A: initial 5, a delivery note of 5 unloaded it.
    RecMagazzino a = letto(q("01"), q("A"));
    a.scarico = 5;
    a.valorescarico = 50;
    ricalcolagiacenza(a);
    put(q("ma"), chiaveArticolo(q("01"), q("A")), a);
    articolo(q("01"), q("B"), 3);
    articolo(q("02"), q("A"), 7);
    movimento("00000101", "sc", "A", 5, 50);
    RecDocumenti r = stadio(4, q("00057"));
    riga(r, 1, "A", 5, 10, "00000101");
    scrivi(30, r);
    RevisioneDocumento rev;
    ASSERT_EQ(apriRevisione(4, q("1"), q("57"), rev), EsitoApertura::Aperto);
    const RecMagazzino mostrato = giacenzaInRevisione(rev, q("01"), letto(q("01"), q("A")));
    EXPECT_EQ(mostrato.esistenza, 5);
    EXPECT_EQ(mostrato.disponibilita, 5);
    EXPECT_TRUE(avvisiGiacenza(4, mostrato, parametri()).isEmpty());
    EXPECT_FALSE(avvisiGiacenza(4, letto(q("01"), q("A")), parametri()).isEmpty());
    // Another article, or the same code in another warehouse: as stored.
    EXPECT_EQ(giacenzaInRevisione(rev, q("01"), letto(q("01"), q("B"))).esistenza, 3);
    EXPECT_EQ(giacenzaInRevisione(rev, q("02"), letto(q("02"), q("A"))).esistenza, 7);

    // The same note made from a confirmation of 5 (committed 0 after it).
    r.numeroconferma = q("00012");
    scrivi(30, r);
    ASSERT_EQ(apriRevisione(4, q("1"), q("57"), rev), EsitoApertura::Aperto);
    const RecMagazzino daConferma = giacenzaInRevisione(rev, q("01"), letto(q("01"), q("A")));
    EXPECT_EQ(daConferma.esistenza, 5);
    EXPECT_EQ(daConferma.disponibilita, 0);
}

// ---- States --------------------------------------------------------------------------------------

TEST(RevisioneStati, FromChoosingToRegistered)
{
    using E = EventoRevisione;
    StatoRevisione s = statoRevisioneCaricato();
    EXPECT_TRUE(s.d.tipi);
    EXPECT_FALSE(s.d.numero);
    EXPECT_FALSE(s.d.pagina1);
    EXPECT_FALSE(s.d.stampa);
    EXPECT_TRUE(s.d.annulla);
    // Opening needs a number box entered; entering it needs a kind.
    EXPECT_EQ(dopo(s, E::IngressoNumero).fase, FaseRevisione::Scelta);
    EXPECT_EQ(dopo(s, E::Apertura).fase, FaseRevisione::Scelta);
    struct Caso {
        int tipo;
        bool spese, spedizione;
    };
    for (const Caso& c : {Caso{1, true, true}, Caso{4, true, true}, Caso{8, true, false}, Caso{9, true, true},
                          Caso{10, true, false}, Caso{12, true, false}, Caso{13, false, false}}) {
        SCOPED_TRACE(c.tipo);
        StatoRevisione t = dopo(s, E::SceltaTipo, c.tipo);
        EXPECT_TRUE(t.d.numero);
        EXPECT_TRUE(t.d.tipi);
        t = dopo(t, E::IngressoNumero);
        EXPECT_EQ(t.fase, FaseRevisione::AttesaNumero);
        EXPECT_FALSE(t.d.tipi);
        EXPECT_TRUE(t.d.intestazione);
        EXPECT_EQ(t.d.valuta, c.spese);
        EXPECT_EQ(t.d.spese, c.spese);
        EXPECT_TRUE(t.d.pagina1);
        EXPECT_EQ(t.d.pagina2, c.spedizione);
        // The kind cannot change while waiting for a number.
        EXPECT_EQ(dopo(t, E::SceltaTipo, 2).tipo, c.tipo);
        t = dopo(t, E::Apertura);
        EXPECT_EQ(t.fase, FaseRevisione::Aperto);
        EXPECT_FALSE(t.d.numero);
        EXPECT_TRUE(t.d.annulla);  // nothing was taken back: leaving is safe
        EXPECT_TRUE(t.d.registra);
        t = dopo(t, E::Registrazione);
        EXPECT_EQ(t.fase, FaseRevisione::Registrato);
        EXPECT_TRUE(t.d.stampa);
        EXPECT_TRUE(t.d.tipi);
        EXPECT_TRUE(t.d.numero);
        EXPECT_TRUE(t.d.annulla);
        EXPECT_EQ(t.tipo, c.tipo);
        EXPECT_FALSE(dopo(t, E::Stampa).d.stampa);
        EXPECT_FALSE(dopo(t, E::IngressoNumero).d.stampa);
    }
}

}  // namespace
