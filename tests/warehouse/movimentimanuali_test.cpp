// Stock movements registered by hand, and the initial and minimum stock.

#include "warehouse/movimentimanuali.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "support/magazzino_fixture.h"
#include "support/ogni_scrittura.h"

namespace {

using namespace lumera;
using magazzinotest::q;

class MovimentiManuali : public magazzinotest::Magazzino {
protected:
    void SetUp() override
    {
        Magazzino::SetUp();
        // Supplier S with its classification, customer with automatic discounts.
        RecPianoConti s = account(q("00052"));
        s.agente1 = q("00054");
        s.agente2 = q("00007");
        s.provincia = q("MI");
        s.zona = q("NORD");
        s.tipologia = q("GROSSISTA");
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], q("00052"), s, VmxWrite), VmxOk);
        scontiAlCliente();
        for (int m = 1; m <= 3; ++m) {
            RecMagazzino a = articolo(q("A1"));
            a.categoria = q("VITI");
            scriviArticolo(chiaveArticolo(m, q("A1")), a);
        }
    }

    static MovimentoManuale carico(double quantita = 3, double prezzo = 10)
    {
        MovimentoManuale m;
        m.tipo = TipoManuale::Carico;
        m.conto = q("Bianchi");
        m.data = q("15/03/2005");
        m.numerodocumento = q("123");
        m.articolo = q("A1");
        m.quantita = quantita;
        m.prezzo = prezzo;
        m.sconti = {q("+10"), q("-5"), QString()};
        m.valore = valoreMovimento(m.prezzo, quantita, m.sconti);
        return m;
    }
    static MovimentoManuale con(MovimentoManuale m, TipoManuale tipo, const char* conto)
    {
        m.tipo = tipo;
        m.conto = q(conto);
        return m;
    }
};

TEST(ValoreMovimento, PriceTimesQuantityThenEachDiscountToTheTenThousandth)
{
    struct Caso {
        double prezzo, quantita;
        const char *s1, *s2, *s3;
        std::int64_t atteso;  // in ten-thousandths
    };
    const Caso casi[] = {
        {10, 3, "+10", "-5", "", 313500},
        // Read with the decimal comma: -2,5, not -2 (29,40).
        {10, 3, "-2,5", "", "", 292500},
        {10, 3, "-2.5", "", "", 292500},
        {12.5, 4, "+10", "-5", "-2,5", 509438},
        {10, 3, "", "", "", 300000},
        {10, -3, "-10", "", "", -270000},
        // The Lire edition computes the same way: whole Lire shown, the
        // decimals kept.
        {1234, 3, "-2,5", "", "", 36094500},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.s1);
        EXPECT_EQ(valoreMovimento(c.prezzo, c.quantita, {q(c.s1), q(c.s2), q(c.s3)}).raw(), c.atteso);
    }
}

TEST_F(MovimentiManuali, ALoadWritesTheMovementAndMovesTheArticleOfTheWorkingWarehouse)
{
    const auto prima = articoli();
    const EsitoMovimentoManuale e = registraMovimentoManuale(carico());
    ASSERT_TRUE(e.fatto()) << qPrintable(fake->lastMessage());
    EXPECT_EQ(e.chiave, q("00000042"));
    const auto mm = movimenti();
    ASSERT_EQ(mm.size(), 1u);
    EXPECT_EQ(mm[0].first, q("00000042"));
    const RecMovimMagazzino& m = mm[0].second;
    EXPECT_EQ(m.tipo, q("ca"));
    EXPECT_EQ(m.datamovimento, q("20050315"));
    EXPECT_EQ(m.numerodocumento, q("123"));
    EXPECT_EQ(m.codicearticolo, q("A1"));
    EXPECT_EQ(m.quantita, 3);
    EXPECT_EQ(m.valore, 31.35);
    EXPECT_EQ(m.codicecliente, q("00052"));
    EXPECT_EQ(m.codiceagente1, q("00054"));
    EXPECT_EQ(m.codiceagente2, q("00007"));
    EXPECT_EQ(m.provincia, q("MI"));
    EXPECT_EQ(m.zona, q("NORD"));
    EXPECT_EQ(m.tipocliente, q("GROSSISTA"));
    EXPECT_EQ(m.magazzino, q("02"));
    EXPECT_EQ(m.categoria, q("VITI"));

    RecMagazzino a = articoloIn("02A1");
    EXPECT_EQ(a.carico, 3);
    EXPECT_EQ(a.valorecarico, 31.35);
    EXPECT_EQ(a.esistenza, 103);
    EXPECT_EQ(a.ultimoprezzoacquisto, 10.45);
    EXPECT_EQ(a.dataultimoacquisto, q("20050315"));
    EXPECT_TRUE(RecMagazzino::type().equal(articoloIn("01A1"), prima.at(q("01A1"))));
    EXPECT_TRUE(RecMagazzino::type().equal(articoloIn("03A1"), prima.at(q("03A1"))));

    // An earlier date keeps the later one; a quantity of 0 keeps the price.
    MovimentoManuale prima10 = carico(2, 20);
    prima10.data = q("10/03/2005");
    ASSERT_TRUE(registraMovimentoManuale(prima10).fatto());
    a = articoloIn("02A1");
    EXPECT_EQ(a.dataultimoacquisto, q("20050315"));
    EXPECT_EQ(a.ultimoprezzoacquisto, 20.9);
    ASSERT_TRUE(registraMovimentoManuale(carico(0, 10)).fatto());
    a = articoloIn("02A1");
    EXPECT_EQ(a.ultimoprezzoacquisto, 20.9);
    EXPECT_EQ(a.carico, 5);
    EXPECT_EQ(movimenti().size(), 3u);
}

TEST_F(MovimentiManuali, EachTypeMovesItsCountersAndOnlyUnloadsAdvanceTheSaleDate)
{
    struct Caso {
        TipoManuale tipo;
        const char* conto;
        const char* codice;
        double RecMagazzino::*quantita;
        bool dataVendita;
    };
    const Caso casi[] = {
        {TipoManuale::Scarico, "Rossi", "sc", &RecMagazzino::scarico, true},
        {TipoManuale::ScaricoGenerico, "Rossi", "sg", &RecMagazzino::scarico, false},
        {TipoManuale::ResoCliente, "Rossi", "rc", &RecMagazzino::resoclienti, false},
        {TipoManuale::ResoFornitore, "Verdi", "rf", &RecMagazzino::resofornitori, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        const RecMagazzino prima = articoloIn("02A2");
        MovimentoManuale m = con(carico(150, 1), c.tipo, c.conto);
        m.articolo = q("A2");
        ASSERT_TRUE(registraMovimentoManuale(m).fatto()) << qPrintable(fake->lastMessage());
        const RecMagazzino a = articoloIn("02A2");
        EXPECT_EQ(movimenti().back().second.tipo, q(c.codice));
        EXPECT_EQ(a.*c.quantita, prima.*c.quantita + 150);
        EXPECT_EQ(a.dataultimavendita, c.dataVendita ? q("20050315") : prima.dataultimavendita);
        EXPECT_EQ(a.dataultimoacquisto, QString());
        EXPECT_EQ(a.ultimoprezzoacquisto, 0);
    }
    // Unloads beyond the stock are accepted: 100 + 150 - 300 - 150.
    EXPECT_EQ(articoloIn("02A2").esistenza, -200);
}

TEST_F(MovimentiManuali, TheMovementKeepsTheCentAndTheCounterTheValueAsComputed)
{
    struct Caso {
        double valore, movimento;
        Edition edizione;
    };
    const Caso casi[] = {
        {7.125, 7.13, Edition::Euro},
        {7.124, 7.12, Edition::Euro},
        {3609.45, 3609.45, Edition::Lire},
        {1.2345, 1.23, Edition::Euro},
        {1.2345, 1.2345, Edition::Lire},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        contesto().sessione.edizione = c.edizione;
        const double prima = articoloIn("02A1").valorecarico;
        MovimentoManuale m = carico(1, 0);
        m.valore = Money::fromDouble(c.valore);
        ASSERT_TRUE(registraMovimentoManuale(m).fatto());
        EXPECT_EQ(movimenti().back().second.valore, c.movimento);
        EXPECT_EQ(Money::fromDouble(articoloIn("02A1").valorecarico) - Money::fromDouble(prima),
                  Money::fromDouble(c.valore));
    }
}

TEST_F(MovimentiManuali, AnArticleFoundByItsBarcodeMovesItsRecordOfTheWorkingWarehouse)
{
    const ArticoloTrovato t = cercaArticolo(q("800A1"), CercaArticoloPer::CodiceBarre);
    ASSERT_TRUE(t.trovato());
    MovimentoManuale m = carico();
    m.articolo = t.articolo.codice;
    ASSERT_TRUE(registraMovimentoManuale(m).fatto());
    EXPECT_EQ(articoloIn("02A1").carico, 3);
    EXPECT_EQ(articoloIn("01A1").carico, 0);
}

TEST_F(MovimentiManuali, TheChecksStopAtTheFirstFailureInOrder)
{
    struct Caso {
        const char* nome;
        void (*cambia)(MovimentoManuale&);
        CasellaMovimento casella;
        const char* messaggio;  // "" a beep only
    };
    const Caso casi[] = {
        {"no account",
         [](MovimentoManuale& m) {
             m.conto.clear();
             m.data.clear();
         },
         CasellaMovimento::Conto, "Non è stato inserito il cliente/fornitore"},
        {"no date",
         [](MovimentoManuale& m) {
             m.data = q("__/__/2005");
             m.articolo.clear();
         },
         CasellaMovimento::Data, "Non è stata inserita la data"},
        {"bare mask", [](MovimentoManuale& m) { m.data = q("__/__/____"); }, CasellaMovimento::Data,
         "Non è stata inserita la data"},
        // Refused when its box was left, refused again here.
        {"date of another year", [](MovimentoManuale& m) { m.data = q("15/03/2004"); }, CasellaMovimento::Data,
         "La data inserita non è valida"},
        {"no article",
         [](MovimentoManuale& m) {
             m.articolo.clear();
             m.quantita.reset();
         },
         CasellaMovimento::Articolo, "Non è stato inserito l'articolo"},
        {"no quantity", [](MovimentoManuale& m) { m.quantita.reset(); }, CasellaMovimento::Quantita,
         "Non è stata inserita la quantità"},
        {"a customer for a load", [](MovimentoManuale& m) { m.conto = q("Rossi"); }, CasellaMovimento::Conto, ""},
        {"a supplier for an unload",
         [](MovimentoManuale& m) { m.tipo = TipoManuale::Scarico; },
         CasellaMovimento::Conto, ""},
        {"an account nobody has", [](MovimentoManuale& m) { m.conto = q("Nessuno"); }, CasellaMovimento::Conto,
         ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fake->clear();
        MovimentoManuale m = carico();
        c.cambia(m);
        const EsitoMovimentoManuale e = registraMovimentoManuale(m);
        EXPECT_EQ(e.esito, EsitoMovimentoManuale::Rifiutato);
        EXPECT_EQ(e.casella, c.casella);
        EXPECT_EQ(fake->beeps(), 1);
        if (*c.messaggio) {
            ASSERT_EQ(fake->messages().size(), 1u);
            EXPECT_EQ(fake->lastMessage(), q(c.messaggio));
            EXPECT_EQ(fake->events.back().title, q("Errore"));
        } else {
            EXPECT_TRUE(fake->messages().empty());
        }
        EXPECT_TRUE(movimenti().empty());
    }
    // An agent is a supplier for a load; a quantity of 0 passes.
    MovimentoManuale m = carico(0, 10);
    m.conto = q("Verdi");
    EXPECT_TRUE(registraMovimentoManuale(m).fatto());
}

TEST_F(MovimentiManuali, ACustomerWithAutomaticDiscountsFillsThemForUnloadsOnly)
{
    const RecPianoConti rossi = account(q("00051"));
    for (TipoManuale t : {TipoManuale::Scarico, TipoManuale::ResoCliente, TipoManuale::ScaricoGenerico}) {
        const auto s = scontiAutomatici(t, rossi);
        ASSERT_TRUE(s);
        EXPECT_EQ(*s, (std::array<QString, 3>{q("+5"), q("0"), q("-3")}));
    }
    for (TipoManuale t : {TipoManuale::Carico, TipoManuale::ResoFornitore})
        EXPECT_FALSE(scontiAutomatici(t, rossi));
    RecPianoConti senza = rossi;
    senza.scontoautomatico = 0;
    EXPECT_FALSE(scontiAutomatici(TipoManuale::Scarico, senza));

    RecMagazzino a;
    a.listino[3] = 12.5;
    a.listino[0] = 99;
    EXPECT_EQ(prezzoDiListino(a, rossi.listino), 12.5);
    EXPECT_EQ(prezzoDiListino(a, 0), 0);
    EXPECT_EQ(prezzoDiListino(a, 51), 0);
}

TEST_F(MovimentiManuali, AFailedWriteLeavesEverythingAsItWas)
{
    const auto prima = articoli();
    const int fallite = test::ogniScrittura([&] { return registraMovimentoManuale(carico()); },
                                            [&](const EsitoMovimentoManuale& e, bool scattato) {
                                                if (!scattato) {
                                                    EXPECT_TRUE(e.fatto());
                                                    return;
                                                }
                                                EXPECT_EQ(e.esito, EsitoMovimentoManuale::Errore);
                                                EXPECT_TRUE(e.chiave.isEmpty());
                                                EXPECT_TRUE(movimenti().empty());
                                                EXPECT_EQ(counter(q("mm")).numero, 41);
                                                EXPECT_TRUE(uguali(articoli(), prima));
                                            });
    EXPECT_GE(fallite, 3);
}

TEST_F(MovimentiManuali, WhatChangedSinceTheLookupStopsTheRegistration)
{
    // The article deleted by another process after the window found it.
    togliArticolo(q("02A1"));
    EXPECT_EQ(registraMovimentoManuale(carico()).esito, EsitoMovimentoManuale::Errore);
    EXPECT_TRUE(bookstest::shown(*fake, q("l'articolo \"A1\" del magazzino 02")));
    EXPECT_TRUE(movimenti().empty());
    EXPECT_EQ(counter(q("mm")).numero, 41);

    // The account renamed: the name typed no longer finds it.
    scriviArticolo(q("02A1"), articolo(q("A1")));
    RecPianoConti s = account(q("00052"));
    s.descrizione = q("Bianchi Srl");
    ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], q("00052"), s, VmxWrite), VmxOk);
    fake->clear();
    EXPECT_NE(registraMovimentoManuale(carico()).esito, EsitoMovimentoManuale::Fatto);
    EXPECT_TRUE(movimenti().empty());
    EXPECT_EQ(articoloIn("02A1").carico, 0);
}

// ---- Initial and minimum stock -----------------------------------------------

class QuantitaIniziali : public magazzinotest::Magazzino {
protected:
    void SetUp() override
    {
        Magazzino::SetUp();
        RecMagazzino a = articolo(q("A1"));
        a.carico = 5;
        a.scarico = 3;
        a.resoclienti = 1;
        a.resofornitori = 0;
        a.impegnato = 2;
        a.ordinato = 4;
        a.esistenzainiziale = 1234.5;
        a.esistenza = 999;  // disagrees with the counters
        a.disponibilita = 998;
        a.scortaminima = 7;
        for (int m = 1; m <= 3; ++m)
            scriviArticolo(chiaveArticolo(m, q("A1")), a);
    }
};

TEST_F(QuantitaIniziali, TheInitialStockRecomputesStockAndAvailability)
{
    const auto prima = articoli();
    const LetturaQuantita l = leggiQuantitaArticolo(QuantitaArticolo::EsistenzaIniziale, q("A1"));
    ASSERT_TRUE(l.trovato());
    EXPECT_EQ(l.descrizione, q("Articolo A1"));
    EXPECT_EQ(l.valore, q("1.234,50"));
    EXPECT_EQ(leggiQuantitaArticolo(QuantitaArticolo::ScortaMinima, q("A1")).valore, q("7,00"));

    ASSERT_TRUE(cambiaEsistenzaIniziale(q("A1"), 10).fatto());
    RecMagazzino a = articoloIn("02A1");
    EXPECT_EQ(a.esistenzainiziale, 10);
    EXPECT_EQ(a.esistenza, 13);
    EXPECT_EQ(a.disponibilita, 15);
    // Nothing else changes, nor the other warehouses.
    RecMagazzino atteso = prima.at(q("02A1"));
    atteso.esistenzainiziale = 10;
    atteso.esistenza = 13;
    atteso.disponibilita = 15;
    EXPECT_TRUE(RecMagazzino::type().equal(a, atteso));
    EXPECT_TRUE(RecMagazzino::type().equal(articoloIn("01A1"), prima.at(q("01A1"))));
    EXPECT_TRUE(RecMagazzino::type().equal(articoloIn("03A1"), prima.at(q("03A1"))));

    // The same value again still rewrites both from the counters.
    RecMagazzino storto = a;
    storto.esistenza = 1;
    storto.disponibilita = 2;
    scriviArticolo(q("02A1"), storto);
    ASSERT_TRUE(cambiaEsistenzaIniziale(q("A1"), 10).fatto());
    EXPECT_EQ(articoloIn("02A1").esistenza, 13);
    EXPECT_EQ(articoloIn("02A1").disponibilita, 15);
}

TEST_F(QuantitaIniziali, TheMinimumStockChangesOnlyItself)
{
    const auto prima = articoli();
    ASSERT_TRUE(cambiaScortaMinima(q("A1"), 12).fatto());
    RecMagazzino atteso = prima.at(q("02A1"));
    atteso.scortaminima = 12;
    EXPECT_TRUE(RecMagazzino::type().equal(articoloIn("02A1"), atteso));  // 999 and 998 stay
    EXPECT_TRUE(RecMagazzino::type().equal(articoloIn("01A1"), prima.at(q("01A1"))));

    // With warehouse 01 working, 02 keeps its values.
    contesto().sessione.codicemagazzino = q("01");
    ASSERT_TRUE(cambiaEsistenzaIniziale(q("A1"), 50).fatto());
    EXPECT_EQ(articoloIn("01A1").esistenzainiziale, 50);
    EXPECT_EQ(articoloIn("02A1").esistenzainiziale, 1234.5);
}

TEST_F(QuantitaIniziali, ACodeTheWarehouseLacksBeepsAndWritesNothing)
{
    const auto prima = articoli();
    togliArticolo(q("02A1"));  // gone since the lookup
    const auto dopo = articoli();
    for (QuantitaArticolo quale : {QuantitaArticolo::EsistenzaIniziale, QuantitaArticolo::ScortaMinima}) {
        fake->clear();
        EXPECT_EQ(cambiaQuantitaArticolo(quale, q("A1"), 10).esito, EsitoQuantita::Rifiutato);
        EXPECT_EQ(fake->beeps(), 1);
        EXPECT_TRUE(fake->messages().empty());
        EXPECT_TRUE(uguali(articoli(), dopo));
    }
    EXPECT_FALSE(leggiQuantitaArticolo(QuantitaArticolo::EsistenzaIniziale, q("A1")).trovato());
    fake->clear();
    EXPECT_EQ(cambiaEsistenzaIniziale(QString(), 10).esito, EsitoQuantita::Nessuno);
    EXPECT_EQ(fake->beeps(), 0);

    // A failed write leaves the record as it was.
    scriviArticolo(q("02A1"), prima.at(q("02A1")));
    test::ogniScrittura([&] { return cambiaEsistenzaIniziale(q("A1"), 10); },
                        [&](const EsitoQuantita& e, bool scattato) {
                            EXPECT_EQ(e.fatto(), !scattato);
                            if (scattato) {
                                EXPECT_TRUE(uguali(articoli(), prima));
                            }
                        });
}

}  // namespace
