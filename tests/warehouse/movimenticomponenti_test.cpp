// Component loads and unloads with their totals, the list of a day's
// movements and their cancellation.

#include "warehouse/movimenticomponenti.h"

#include "core/context.h"
#include "core/engine/testhooks.h"
#include "support/books_fixture.h"
#include "support/engine_support.h"
#include "support/ogni_scrittura.h"
#include "warehouse/componenti.h"

#include <map>

namespace {

using namespace lumera;

QString q(const char* s) { return QString::fromUtf8(s); }

class MovimentiComponenti : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"cp", "mp"});
        putCounter(q("mp"), 0);  // as a new year has it
        componente("C1", "Bullone M6", 2);
        componente("C2", "Vite", 0);
    }

    void componente(const char* codice, const char* descrizione, double iniziale)
    {
        RecComponente c;
        c.descrizione = q(descrizione);
        c.esistenzainiziale = iniziale;
        c.esistenzafinale = iniziale;
        c.prezzo = 9;
        put(q("cp"), q(codice), c);
    }
    RecComponente comp(const char* codice) { return record<RecComponente>(q("cp"), q(codice)); }
    std::map<QString, RecMovimentoComponenti> movimenti()
    {
        std::map<QString, RecMovimentoComponenti> m;
        for (auto& [k, r] : all<RecMovimentoComponenti>(q("mp")))
            m.emplace(k, r);
        return m;
    }
    static MovimentoComponenteManuale carico(const char* codice, std::optional<double> quantita, double prezzo,
                                             const char* data = "15/03/2005")
    {
        return {TipoMovimentoComponente::Carico, q(data), q(codice), quantita, prezzo};
    }
    static MovimentoComponenteManuale scarico(const char* codice, std::optional<double> quantita,
                                              const char* data = "15/03/2005")
    {
        return {TipoMovimentoComponente::Scarico, q(data), q(codice), quantita, 0};
    }
    void registra(const MovimentoComponenteManuale& m)
    {
        const EsitoMovimentoComponente e = registraMovimentoComponenteManuale(m);
        ASSERT_TRUE(e.fatto()) << qPrintable(fake->lastMessage());
    }
};

// ---- The writer ------------------------------------------------------------------------

TEST_F(MovimentiComponenti, ALoadMovesTheTotalsAndThePriceExactly)
{
    const struct {
        double quantita, prezzo;
        Edition edizione;
        double valore;
    } casi[] = {
        {0.5, 1.25, Edition::Euro, 0.62},
        {-0.5, 1.25, Edition::Euro, -0.63},
        {0.5, 1.25, Edition::Lire, 0.625},
        {1, 1.13, Edition::Euro, 1.13},  // doubles give 1,12
        {3, 0, Edition::Euro, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore);
        contesto().sessione.edizione = c.edizione;
        componente("C1", "Bullone M6", 2);
        const auto prima = movimenti().size();
        registra(carico("C1", c.quantita, c.prezzo));
        const RecComponente r = comp("C1");
        EXPECT_EQ(r.carico, c.quantita);
        EXPECT_EQ(r.valorecarico, c.valore);
        EXPECT_EQ(r.prezzo, c.prezzo);
        EXPECT_EQ(r.esistenzafinale, 2 + c.quantita);
        EXPECT_EQ(r.scarico, 0);
        const auto m = movimenti();
        ASSERT_EQ(m.size(), prima + 1);
        const RecMovimentoComponenti& mv = m.rbegin()->second;
        EXPECT_EQ(mv.codicecomponente, q("C1"));
        EXPECT_EQ(mv.datamovimento, q("20050315"));
        EXPECT_EQ(mv.carico, c.quantita);
        EXPECT_EQ(mv.valorecarico, c.valore);
        EXPECT_EQ(mv.scarico, 0);
    }
}

TEST_F(MovimentiComponenti, AnUnloadMayTakeTheStockBelowZeroAndLeavesThePrice)
{
    registra(scarico("C1", 5));
    RecComponente r = comp("C1");
    EXPECT_EQ(r.scarico, 5);
    EXPECT_EQ(r.esistenzafinale, -3);
    EXPECT_EQ(r.prezzo, 9);
    EXPECT_EQ(movimenti().at(q("00000001")).scarico, 5);
    EXPECT_EQ(movimenti().at(q("00000001")).carico, 0);
    registra(scarico("C1", -1.5));
    r = comp("C1");
    EXPECT_EQ(r.scarico, 3.5);
    EXPECT_EQ(r.esistenzafinale, -1.5);
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(MovimentiComponenti, WhatOkRefusesWritesNothing)
{
    const struct {
        const char* caso;
        MovimentoComponenteManuale m;
        EsitoMovimentoComponente::Esito esito;
        const char* messaggio;
    } casi[] = {
        {"quantity 0", carico("C1", 0.0, 1), EsitoMovimentoComponente::Rifiutato, ""},
        {"quantity empty", scarico("C1", std::nullopt), EsitoMovimentoComponente::Rifiutato, ""},
        {"empty code", carico("", 1.0, 1), EsitoMovimentoComponente::Rifiutato, ""},
        {"unknown code", carico("C7", 1.0, 1), EsitoMovimentoComponente::Rifiutato, ""},
        {"another year", carico("C1", 1.0, 1, "15/03/2004"), EsitoMovimentoComponente::DataRifiutata,
         "La data inserita non è valida"},
        {"no date", scarico("C1", 1.0, "__/__/____"), EsitoMovimentoComponente::DataRifiutata,
         "La data inserita non è valida"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        fake->clear();
        EXPECT_EQ(registraMovimentoComponenteManuale(c.m).esito, c.esito);
        EXPECT_EQ(fake->beeps(), 1);
        EXPECT_EQ(fake->lastMessage(), q(c.messaggio));
        EXPECT_TRUE(movimenti().empty());
        EXPECT_EQ(comp("C1").carico, 0);
        EXPECT_EQ(counter(q("mp")).numero, 0);
    }
}

TEST_F(MovimentiComponenti, NumbersStartAtOneAndATakenNumberGivesTheNext)
{
    registra(carico("C1", 1, 1));
    EXPECT_EQ(movimenti().begin()->first, q("00000001"));
    EXPECT_EQ(counter(q("mp")).numero, 1);
    // A counter left behind its archive.
    putCounter(q("mp"), 4);
    RecMovimentoComponenti altro;
    altro.codicecomponente = q("C2");
    put(q("mp"), q("00000005"), altro);
    registra(carico("C1", 2, 1));
    EXPECT_EQ(counter(q("mp")).numero, 6);
    EXPECT_EQ(movimenti().at(q("00000006")).carico, 2);
    EXPECT_EQ(comp("C1").carico, 3);  // moved once
}

TEST_F(MovimentiComponenti, AFailureAtAnyWriteLeavesNothingWritten)
{
    registra(carico("C1", 1, 1));
    const RecComponente prima = comp("C1");
    const auto movimentiPrima = movimenti();
    const int fallite = test::ogniScrittura(
        [&] {
            fake->clear();
            return registraMovimentoComponenteManuale(carico("C1", 0.5, 1.25));
        },
        [&](const EsitoMovimentoComponente& e, bool scattato) {
            if (!scattato)
                return;
            EXPECT_EQ(e.esito, EsitoMovimentoComponente::Errore);
            EXPECT_FALSE(fake->messages().empty());
            EXPECT_TRUE(RecComponente::type().equal(comp("C1"), prima));
            EXPECT_EQ(movimenti().size(), movimentiPrima.size());
            EXPECT_EQ(counter(q("mp")).numero, 1);
        });
    EXPECT_EQ(fallite, 3);  // component, counter, movement
    // The run past the last write registered it.
    EXPECT_EQ(counter(q("mp")).numero, 2);
    const RecComponente dopo = comp("C1");
    // Every read after the component's failing: the counter's among them.
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) { return p == testhooks::Point::Read && ++letture >= 2 ? int(VmxIoError) : 0; });
    const EsitoMovimentoComponente e = registraMovimentoComponenteManuale(carico("C1", 0.5, 1.25));
    testhooks::setHook(nullptr);
    EXPECT_EQ(e.esito, EsitoMovimentoComponente::Errore);
    EXPECT_TRUE(RecComponente::type().equal(comp("C1"), dopo));
    EXPECT_EQ(counter(q("mp")).numero, 2);
}

TEST_F(MovimentiComponenti, AComponentLockedElsewhereWaitsAndCancelWritesNothing)
{
    enginetest::Child altra("holdlock", bookstest::bloccoNellAnno(q("cp"), q("C1")));
    ASSERT_EQ(altra.readLine(), "locked");
    fake->cancelWaits = true;
    const EsitoMovimentoComponente e = registraMovimentoComponenteManuale(carico("C1", 1, 1));
    EXPECT_NE(e.esito, EsitoMovimentoComponente::Fatto);
    EXPECT_TRUE(std::any_of(fake->events.begin(), fake->events.end(),
                            [](const test::UiEvent& u) { return u.kind == test::UiEvent::Wait; }));
    altra.writeLine("unlock");
    EXPECT_EQ(altra.readLine(), "unlocked");
    EXPECT_TRUE(movimenti().empty());
    EXPECT_EQ(comp("C1").carico, 0);
}

// ---- The list of a day ----------------------------------------------------------------

TEST_F(MovimentiComponenti, TheListShowsTheMovementsOfOneDayInIndexOrder)
{
    registra(carico("C1", 0.5, 1.25, "14/03/2005"));
    registra(carico("C1", 0.5, 1.25));
    registra(scarico("C2", 3));
    registra(carico("C2", 1234.5, 2, "16/03/2005"));
    registra(scarico("C1", 1));
    const ElencoMovimentiComponenti e = elencaMovimentiComponenti(q("15/03/2005"));
    ASSERT_EQ(e.stato, VmxOk);
    ASSERT_EQ(e.righe.size(), 3u);
    EXPECT_EQ(e.righe[0].chiave, q("00000002"));
    EXPECT_EQ(e.righe[0].testo, q("15/03/2005 C1            Bullone M6                              0,50") + QString(14, u' ')
                                    + QString(5, u' ') + q("00000002"));
    EXPECT_EQ(e.righe[1].testo, q("15/03/2005 C2            Vite                          ") + QString(14, u' ')
                                    + q("          3,00") + QString(4, u' ') + q("00000003"));
    EXPECT_EQ(e.righe[2].chiave, q("00000005"));
    EXPECT_TRUE(elencaMovimentiComponenti(q("17/03/2005")).righe.empty());
    EXPECT_EQ(elencaMovimentiComponenti(q("14/03/2005")).righe.size(), 1u);
}

TEST_F(MovimentiComponenti, AMovementOfAMissingComponentIsListedWithoutDescription)
{
    RecMovimentoComponenti m;
    m.codicecomponente = q("C9");
    m.datamovimento = q("20050315");
    m.carico = 1;
    put(q("mp"), q("00000001"), m);
    const ElencoMovimentiComponenti e = elencaMovimentiComponenti(q("15/03/2005"));
    ASSERT_EQ(e.righe.size(), 1u);
    EXPECT_EQ(e.righe[0].testo.mid(25, 30), QString(30, u' '));
    EXPECT_TRUE(fake->events.empty());
}

// ---- Cancellation -------------------------------------------------------------------------

TEST_F(MovimentiComponenti, ACancellationTakesTheTotalsBackExactly)
{
    registra(carico("C1", 0.5, 1.25));
    registra(carico("C1", 0.1, 2));
    registra(carico("C1", 0.2, 3));
    registra(scarico("C1", 4));
    ASSERT_EQ(annullaMovimentiComponenti({q("00000001"), q("00000004")}), VmxOk);
    RecComponente r = comp("C1");
    EXPECT_EQ(r.carico, 0.3);
    EXPECT_EQ(r.valorecarico, 0.8);
    EXPECT_EQ(r.scarico, 0);
    EXPECT_EQ(r.esistenzafinale, 2.3);
    EXPECT_EQ(r.prezzo, 3);  // as the last load left it
    ASSERT_EQ(annullaMovimentiComponenti({q("00000002"), q("00000003")}), VmxOk);
    r = comp("C1");
    EXPECT_EQ(r.carico, 0);  // 0,1 + 0,2 - 0,1 - 0,2, exactly
    EXPECT_EQ(r.valorecarico, 0);
    EXPECT_TRUE(movimenti().empty());
    EXPECT_EQ(counter(q("mp")).numero, 4);
    // Nothing left of the year's movements: with no initial stock it can go.
    componente("C3", "Dado", 0);
    registra(carico("C3", 0.1, 1));
    registra(carico("C3", 0.2, 1));
    ASSERT_EQ(annullaMovimentiComponenti({q("00000005"), q("00000006")}), VmxOk);
    EXPECT_TRUE(eliminaComponente(q("C3")).fatto());
}

TEST_F(MovimentiComponenti, MovementsGoneOrWithoutComponentAreHandled)
{
    registra(carico("C1", 1, 1));
    registra(carico("C2", 2, 1));
    registra(scarico("C1", 1));
    // 00000002's component deleted; 00000003 deleted meanwhile elsewhere.
    {
        const VmxHandle cp = bookstest::openArchive(q("cp"));
        ASSERT_EQ(VmxDelete(cp, q("C2")), VmxOk);
        VmxClose(cp);
        const VmxHandle mp = bookstest::openArchive(q("mp"));
        ASSERT_EQ(VmxDelete(mp, q("00000003")), VmxOk);
        VmxClose(mp);
    }
    ASSERT_EQ(annullaMovimentiComponenti({q("00000003"), q("00000002"), q("00000001")}), VmxOk);
    EXPECT_TRUE(movimenti().empty());
    EXPECT_EQ(comp("C1").carico, 0);
    EXPECT_EQ(comp("C1").scarico, 1);  // its unload was not this cancellation's
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(MovimentiComponenti, AFailureAtTheThirdRowCancelsNothing)
{
    for (int i = 0; i < 5; ++i)
        registra(carico(i % 2 ? "C2" : "C1", i + 1, 1));
    const auto movimentiPrima = movimenti();
    const RecComponente c1 = comp("C1"), c2 = comp("C2");
    // Each row makes two writes: the third row's delete is the fifth.
    int scritture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::UnitWrite && ++scritture == 5 ? int(VmxIoError) : 0;
    });
    const int s = annullaMovimentiComponenti({q("00000001"), q("00000002"), q("00000003"), q("00000004"), q("00000005")});
    testhooks::setHook(nullptr);
    EXPECT_NE(s, VmxOk);
    EXPECT_TRUE(bookstest::shown(*fake, q("3621")));
    EXPECT_EQ(movimenti().size(), movimentiPrima.size());
    EXPECT_TRUE(RecComponente::type().equal(comp("C1"), c1));
    EXPECT_TRUE(RecComponente::type().equal(comp("C2"), c2));
}

}  // namespace
