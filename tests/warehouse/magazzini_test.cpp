// Several warehouses: opening one more, transfers, the card over all
// warehouses and its monthly figures.

#include "warehouse/magazzini.h"
#include "warehouse/schedamagazzino.h"
#include "warehouse/statistichearticolo.h"

#include "company/workarchive.h"
#include "core/archives.h"
#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "support/engine_support.h"
#include "support/fake_ui.h"
#include "support/magazzino_fixture.h"
#include "support/ogni_scrittura.h"

#include <set>

namespace {

using namespace lumera;
using magazzinotest::q;

class Magazzini : public magazzinotest::Magazzino {
protected:
    void SetUp() override
    {
        Magazzino::SetUp();
        contesto().sessione.dataoggi = q("20/04/2006");
    }
    // A record of warehouse `m` with these loads.
    void carichi(int m, const char* codice, double carico, double valore)
    {
        RecMagazzino a = articoloIn(qPrintable(chiaveArticolo(m, q(codice))));
        a.carico = carico;
        a.valorecarico = valore;
        a.scarico = 1;
        a.ultimoprezzoacquisto = 7;
        a.dataultimoacquisto = q("20050101");
        a.dataultimavendita = q("20050102");
        scriviArticolo(chiaveArticolo(m, q(codice)), a);
    }
    void unMagazzino()
    {
        for (int m = 2; m <= 3; ++m)
            for (const char* c : {"A1", "A2", "A3"})
                togliArticolo(chiaveArticolo(m, q(c)));
        putCounter(q("magaz"), 1);
        contesto().sessione.numeromagazzini = 1;
        contesto().sessione.codicemagazzino = q("01");
    }
};

// ---- Transfers -------------------------------------------------------------------

TEST_F(Magazzini, ATransferMovesTheLoadsAtTheSourcesAverageLoadPrice)
{
    struct Caso {
        double quantita, caricoDa, valoreDa;
        double attesoValore, caricoDopo, valoreDopo;
    };
    const Caso casi[] = {
        {4, 10, 50, 20, 6, 30},
        {2, 3, 10, 6.6667, 1, 3.3333},
        {5, 0, 0, 0, -5, 0},
        {-4, 10, 50, -20, 14, 70},
    };
    int numero = 41;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.quantita);
        carichi(1, "A1", c.caricoDa, c.valoreDa);
        carichi(2, "A1", 0, 0);
        const auto prima = articoli();
        ASSERT_TRUE(trasferisci({1, 2, q("A1"), c.quantita}).fatto()) << qPrintable(fake->lastMessage());
        const auto mm = movimenti();
        ASSERT_EQ(mm.size(), size_t(numero - 41 + 2));
        const RecMovimMagazzino& ts = mm[mm.size() - 2].second;
        const RecMovimMagazzino& tc = mm.back().second;
        EXPECT_EQ(ts.tipo, q("ts"));
        EXPECT_EQ(ts.magazzino, q("01"));
        EXPECT_EQ(tc.tipo, q("tc"));
        EXPECT_EQ(tc.magazzino, q("02"));
        for (const RecMovimMagazzino* m : {&ts, &tc}) {
            EXPECT_EQ(m->datamovimento, q("20060420"));  // today, whatever the working year
            EXPECT_EQ(m->quantita, c.quantita);
            EXPECT_EQ(m->valore, c.attesoValore);
            EXPECT_EQ(m->numerodocumento, QString());
            EXPECT_EQ(m->codicecliente, QString());
            EXPECT_EQ(m->categoria, QString());
        }
        numero += 2;
        const RecMagazzino da = articoloIn("01A1"), a = articoloIn("02A1");
        EXPECT_EQ(da.carico, c.caricoDopo);
        EXPECT_EQ(da.valorecarico, c.valoreDopo);
        EXPECT_EQ(a.carico, c.quantita);
        EXPECT_EQ(a.valorecarico, c.attesoValore);
        // Together the two keep their loaded value.
        EXPECT_EQ(Money::fromDouble(da.valorecarico) + Money::fromDouble(a.valorecarico), Money::fromDouble(c.valoreDa));
        for (const char* k : {"01A1", "02A1"}) {
            const RecMagazzino& p = prima.at(q(k));
            const RecMagazzino d = articoloIn(k);
            EXPECT_EQ(d.scarico, p.scarico);
            EXPECT_EQ(d.ultimoprezzoacquisto, p.ultimoprezzoacquisto);
            EXPECT_EQ(d.dataultimoacquisto, p.dataultimoacquisto);
            EXPECT_EQ(d.dataultimavendita, p.dataultimavendita);
        }
    }
    // 01's average load price stays 3,33 after the second case's transfer.
    EXPECT_EQ(counter(q("mm")).numero, numero);
}

TEST_F(Magazzini, WhatATransferRefusesWritesNothing)
{
    const Trasferimento casi[] = {{0, 2, q("A1"), 1}, {1, 0, q("A1"), 1}, {2, 2, q("A1"), 1}, {1, 2, q("A1"), 0},
                                  {1, 2, QString(), 1}};
    for (const Trasferimento& t : casi) {
        fake->clear();
        EXPECT_EQ(trasferisci(t).esito, EsitoMagazzini::Rifiutato);
        EXPECT_EQ(fake->beeps(), 1);
        EXPECT_TRUE(fake->messages().empty());
    }
    EXPECT_TRUE(movimenti().empty());

    // A destination without the record: nothing written, the record named.
    carichi(1, "A2", 10, 50);
    togliArticolo(q("03A2"));
    const auto prima = articoli();
    fake->clear();
    EXPECT_EQ(trasferisci({1, 3, q("A2"), 4}).esito, EsitoMagazzini::Errore);
    EXPECT_TRUE(bookstest::shown(*fake, q("l'articolo \"A2\" del magazzino 03")));
    EXPECT_TRUE(movimenti().empty());
    EXPECT_TRUE(uguali(articoli(), prima));
    EXPECT_EQ(counter(q("mm")).numero, 41);

    // A failure at each write: no movement, neither record changed.
    const int fallite = test::ogniScrittura([&] { return trasferisci({1, 2, q("A2"), 4}); },
                                            [&](const EsitoMagazzini& e, bool scattato) {
                                                EXPECT_EQ(e.fatto(), !scattato);
                                                if (scattato) {
                                                    EXPECT_TRUE(movimenti().empty());
                                                    EXPECT_TRUE(uguali(articoli(), prima));
                                                }
                                            });
    EXPECT_GE(fallite, 6);
}

// ---- Opening a warehouse -----------------------------------------------------------

TEST_F(Magazzini, OpeningCopiesWarehouse01WithItsFiguresAtZero)
{
    unMagazzino();
    RecMagazzino a = articoloIn("01A1");
    a.categoria = q("VITI");
    a.listino[1] = 1.5;
    a.listino[50] = 50.25;
    a.vendutoquantita = 3;
    a.carico = 12;
    a.valorecarico = 120;
    a.esistenza = 112;
    a.scortaminima = 4;
    a.ultimoprezzoacquisto = 10;
    a.dataultimoacquisto = q("20050301");
    a.dataultimavendita = q("20050302");
    scriviArticolo(q("01A1"), a);
    EXPECT_EQ(prossimoMagazzino(), 2);
    const EsitoMagazzini e = apriMagazzino();
    ASSERT_TRUE(e.fatto()) << qPrintable(fake->lastMessage());
    EXPECT_EQ(e.numero, 2);
    EXPECT_EQ(counter(q("magaz")).numero, 2);
    EXPECT_EQ(contesto().sessione.numeromagazzini, 2);
    EXPECT_EQ(contesto().sessione.codicemagazzino, q("01"));
    const auto tutti = articoli();
    EXPECT_EQ(tutti.size(), 6u);
    RecMagazzino atteso = a;
    for (double* d : {&atteso.esistenzainiziale, &atteso.carico, &atteso.valorecarico, &atteso.esistenza,
                      &atteso.disponibilita, &atteso.scortaminima, &atteso.ultimoprezzoacquisto})
        *d = 0;
    atteso.dataultimoacquisto.clear();
    atteso.dataultimavendita.clear();
    EXPECT_TRUE(RecMagazzino::type().equal(tutti.at(q("02A1")), atteso));
    EXPECT_EQ(tutti.at(q("02A1")).listino[50], 50.25);
    EXPECT_EQ(tutti.at(q("02A1")).vendutoquantita, 3);
    EXPECT_EQ(tutti.at(q("02A3")).esistenza, 0);
}

TEST_F(Magazzini, WithThreeTheFourthIsCopiedFrom01)
{
    RecMagazzino b = articoloIn("03A2");
    b.descrizione = q("Solo nel 03");
    scriviArticolo(q("03A2"), b);
    // An article only warehouse 01 holds is copied too.
    scriviArticolo(q("01B1"), articolo(q("B1")));
    ASSERT_TRUE(apriMagazzino().fatto());
    EXPECT_EQ(articoloIn("04A2").descrizione, q("Articolo A2"));
    EXPECT_EQ(articoloIn("04B1").codice, q("B1"));
    EXPECT_EQ(counter(q("magaz")).numero, 4);
    EXPECT_EQ(articoli().size(), 9u + 1 + 4);
}

TEST_F(Magazzini, AFailedOpeningWritesNothingAndAt99ItIsRefused)
{
    const auto prima = articoli();
    const int fallite = test::ogniScrittura([&] { return apriMagazzino(); },
                                            [&](const EsitoMagazzini& e, bool scattato) {
                                                if (!scattato)
                                                    return;
                                                EXPECT_EQ(e.esito, EsitoMagazzini::Errore);
                                                EXPECT_TRUE(uguali(articoli(), prima));
                                                EXPECT_EQ(counter(q("magaz")).numero, 3);
                                                EXPECT_EQ(contesto().sessione.numeromagazzini, 3);
                                            });
    EXPECT_EQ(fallite, 4);  // three inserts and the counter
    EXPECT_EQ(counter(q("magaz")).numero, 4);

    putCounter(q("magaz"), 99);
    fake->clear();
    const auto dopo = articoli();
    EXPECT_EQ(apriMagazzino().esito, EsitoMagazzini::Rifiutato);
    EXPECT_EQ(fake->lastMessage(), q("Raggiunto il numero massimo di magazzini (99)"));
    EXPECT_EQ(fake->events.back().title, q("Errore"));
    EXPECT_EQ(counter(q("magaz")).numero, 99);
    EXPECT_TRUE(uguali(articoli(), dopo));
}

// A catalogue of 1,200 articles, the 1,000th insert failing: not one "04"
// record stays, the counter stays at 3.
TEST_F(Magazzini, AnOpeningFailingAtItsThousandthInsertLeavesNoRecord)
{
    {
        const VmxHandle ma = bookstest::openArchive(q("ma"));
        Unit u;
        for (int i = 0; i < 1200; ++i) {
            const QString codice = q("B%1").arg(i, 4, 10, QLatin1Char('0'));
            ASSERT_EQ(VmxPut(ma, chiaveArticolo(1, codice), articolo(codice), VmxInsert), VmxOk);
        }
        ASSERT_EQ(u.commit(), 0);
        VmxClose(ma);
    }
    const auto prima = articoli();
    int scritture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::UnitWrite && ++scritture == 1000 ? int(VmxIoError) : 0;
    });
    const EsitoMagazzini e = apriMagazzino();
    testhooks::setHook(nullptr);
    EXPECT_EQ(scritture, 1000);
    EXPECT_EQ(e.esito, EsitoMagazzini::Errore);
    const auto dopo = articoli();
    EXPECT_TRUE(uguali(dopo, prima));
    EXPECT_EQ(dopo.lower_bound(q("04")), dopo.end());
    EXPECT_EQ(counter(q("magaz")).numero, 3);
    EXPECT_EQ(contesto().sessione.numeromagazzini, 3);

    // Again without the failure: the whole catalogue.
    ASSERT_TRUE(apriMagazzino().fatto());
    const auto aperto = articoli();
    EXPECT_EQ(std::distance(aperto.lower_bound(q("04")), aperto.end()), 1203);
    EXPECT_EQ(counter(q("magaz")).numero, 4);
}

// The child's side: "OK" of APMAG on the data folder given. Tells "pronto"
// once its archives are open, waits for "via", tells the warehouse opened
// (0 when it was not).
int apriNelFiglio(const enginetest::Args& a)
{
    test::FakeUi silenzioso;
    Contesto& c = contesto();
    c.sessione.cartelladati = QString::fromStdString(a.at(0));
    c.sessione.annolavoro = q("2005");
    c.sessione.codiceazienda = q("AB");
    apriarchivio(q("pc"));
    apriarchivio(q("pr"));
    enginetest::tellParent("pronto");
    if (enginetest::fromParent() != "via")
        return 2;
    const EsitoMagazzini e = apriMagazzino();
    enginetest::tellParent(std::to_string(e.fatto() ? e.numero : 0));
    return 0;
}
const enginetest::ChildRole apriFiglio("aperturamagazzino", apriNelFiglio);

TEST_F(Magazzini, TwoWorkstationsOpeningTogetherOpenTwoWholeWarehouses)
{
    const std::string cartella = contesto().sessione.cartelladati.toStdString();
    enginetest::Child uno("aperturamagazzino", {cartella}), due("aperturamagazzino", {cartella});
    ASSERT_EQ(uno.readLine(), "pronto");
    ASSERT_EQ(due.readLine(), "pronto");
    uno.writeLine("via");
    due.writeLine("via");
    const std::set<std::string> aperti = {uno.readLine(), due.readLine()};
    EXPECT_EQ(aperti, (std::set<std::string>{"4", "5"}));
    EXPECT_EQ(uno.wait(), 0);
    EXPECT_EQ(due.wait(), 0);
    EXPECT_EQ(counter(q("magaz")).numero, 5);
    const auto tutti = articoli();
    for (const char* k : {"04A1", "04A2", "04A3", "05A1", "05A2", "05A3"})
        EXPECT_EQ(tutti.count(q(k)), 1u) << k;
    EXPECT_EQ(tutti.size(), 15u);
}

// ---- The card over all warehouses ---------------------------------------------------

TEST_F(Magazzini, TheCardSumsEveryWarehouse)
{
    contesto().sessione.numeromagazzini = 2;
    RecMagazzino a = articoloIn("01A1");
    a.esistenza = 10;
    a.ultimoprezzoacquisto = 4.2;
    a.dataultimoacquisto = q("20050310");
    a.carico = 3;
    a.valorecarico = 10;
    a.listino[7] = 1234.5;
    scriviArticolo(q("01A1"), a);
    RecMagazzino b = articoloIn("02A1");
    b.esistenza = 5;
    b.ultimoprezzoacquisto = 3.8;
    b.dataultimoacquisto = q("20050512");
    b.carico = 4;
    b.valorecarico = 13;
    scriviArticolo(q("02A1"), b);
    const LetturaSchedaGenerale l = leggiSchedaGenerale(q("A1"));
    ASSERT_TRUE(l.trovato());
    EXPECT_EQ(l.scheda.codice, q("A1"));
    EXPECT_EQ(l.scheda.esistenza, q("15,00"));
    EXPECT_EQ(l.scheda.ultimoprezzoacquisto, q("4,20"));
    EXPECT_EQ(l.scheda.dataultimoacquisto, q("12/05/2005"));
    EXPECT_EQ(l.scheda.prezzomedioacquisto, q("3,29"));
    EXPECT_EQ(l.scheda.esistenzainiziale, q("200,00"));  // 03 left out: two warehouses
    EXPECT_EQ(l.listini[7], q("1.234,50"));
    EXPECT_EQ(l.listini[1], q("0,00"));
    EXPECT_FALSE(leggiSchedaGenerale(q("A9")).trovato());
}

TEST_F(Magazzini, MonthlyFiguresCountTheirTypesInEveryWarehouse)
{
    const VmxHandle mm = bookstest::openArchive(q("mm"));
    int n = 0;
    auto mov = [&](const char* tipo, const char* codice, const char* data, double quantita, double valore,
                   const char* magazzino = "01") {
        RecMovimMagazzino m;
        m.tipo = q(tipo);
        m.codicearticolo = q(codice);
        m.datamovimento = q(data);
        m.quantita = quantita;
        m.valore = valore;
        m.magazzino = q(magazzino);
        ASSERT_EQ(VmxPut(mm, chiaveNumerata(++n), m, VmxInsert), VmxOk);
    };
    mov("sc", "A1", "20050310", 5, 50);
    mov("sc", "A2", "20050311", 100, 100);
    mov("sc", "A1", "20050320", 2, 30, "02");
    mov("rc", "A1", "20050402", 1, 10);
    mov("sg", "A1", "20050303", 3, 3);
    mov("ca", "A1", "20050105", 9, 90);
    mov("rf", "A1", "20050106", 2, 20);
    mov("ts", "A1", "20050107", 4, 4);
    mov("sc", "A1", "2005xx07", 4, 4);  // no month: passed over
    mov("sc", "A11", "20050310", 50, 50);
    const DatiMensili v = datiMensili(q("A1"), Statistica::Venduto, mm);
    EXPECT_EQ(v.stato, 0);
    EXPECT_EQ(v.quantita[3], Money::fromUnits(7));
    EXPECT_EQ(v.valore[3], Money::fromUnits(80));
    EXPECT_EQ(v.quantita[4], Money::fromUnits(-1));
    EXPECT_EQ(v.valore[4], Money::fromUnits(-10));
    EXPECT_EQ(v.quantita[0], Money::fromUnits(6));
    EXPECT_EQ(v.valore[0], Money::fromUnits(70));
    EXPECT_EQ(v.quantita[1], Money());
    const DatiMensili a = datiMensili(q("A1"), Statistica::Acquistato, mm);
    EXPECT_EQ(a.quantita[1], Money::fromUnits(7));
    EXPECT_EQ(a.valore[0], Money::fromUnits(70));
    VmxClose(mm);

    // The working year through its archive; no previous year: zeros, no message.
    EXPECT_EQ(datiMensiliAnno(q("A1"), Statistica::Venduto, false).valore[0], Money::fromUnits(70));
    const DatiMensili p = datiMensiliAnno(q("A1"), Statistica::Venduto, true);
    EXPECT_EQ(p.stato, 0);
    EXPECT_EQ(p.quantita[0], Money());
    EXPECT_TRUE(fake->messages().empty());
    // ... and with one, its own movements.
    ASSERT_EQ(creaArchivio(contesto().sessione.cartelladati, q("mm"), q("2004"), contesto().sessione.codiceazienda, 0),
              VmxOk);
    ArchivioAperto vecchio;
    ASSERT_EQ(vecchio.apri(nomeArchivio(contesto().sessione.cartelladati, q("mm"), q("2004"),
                                        contesto().sessione.codiceazienda)),
              VmxOk);
    RecMovimMagazzino m;
    m.tipo = q("sc");
    m.codicearticolo = q("A1");
    m.datamovimento = q("20041201");
    m.quantita = 2;
    m.valore = 25;
    ASSERT_EQ(VmxPut(vecchio.h, chiaveNumerata(1), m, VmxInsert), VmxOk);
    vecchio.chiudi();
    EXPECT_EQ(datiMensiliAnno(q("A1"), Statistica::Venduto, true).valore[12], Money::fromUnits(25));
}

TEST_F(Magazzini, FiguresAsTheTableAndTheChartShowThem)
{
    const Money m = Money::fromCents(123456);
    EXPECT_EQ(testoMensile(m), q("1.234,56"));
    EXPECT_EQ(testoMensile(Money()), q("0,00"));
    EXPECT_DOUBLE_EQ(puntoGrafico(m, true), 1.23456);
    EXPECT_DOUBLE_EQ(puntoGrafico(m, false), 1234.56);
    contesto().sessione.edizione = Edition::Lire;
    EXPECT_EQ(testoMensile(Money::fromUnits(1234560)), q("1.234.560"));
    EXPECT_EQ(testoMensile(Money()), QString());
    EXPECT_DOUBLE_EQ(puntoGrafico(Money::fromUnits(1234560), true), 1.23456);
}

}  // namespace
