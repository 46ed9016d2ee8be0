// The writers every stock change goes through: the locked article update,
// a movement written together with its article, the article lookup of the
// working warehouse.

#include "warehouse/articles.h"
#include "warehouse/stock.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/engine/unit.h"
#include "support/magazzino_fixture.h"
#include "support/ogni_scrittura.h"

namespace {

using namespace lumera;
using bookstest::openArchive;
using magazzinotest::q;

class Movimenti : public magazzinotest::Magazzino {
protected:
    static RecMovimMagazzino movimento(const char* tipo, const char* codice, double quantita, double valore)
    {
        RecMovimMagazzino m;
        m.tipo = q(tipo);
        m.datamovimento = q("20050315");
        m.codicearticolo = q(codice);
        m.quantita = quantita;
        m.valore = valore;
        m.magazzino = q("02");
        return m;
    }
};

TEST_F(Movimenti, AMovementAndItsArticleLandTogether)
{
    RecMovimMagazzino m = movimento("ca", "A1   ", 3, 31.35);
    QString chiave;
    ASSERT_EQ(registraMovimentoArticolo(m, {1170, 1171}, &chiave, 31.3456,
                                        [](RecMagazzino& a) { a.dataultimoacquisto = q("20050315"); }),
              VmxOk);
    EXPECT_EQ(chiave, q("00000042"));
    EXPECT_EQ(counter(q("mm")).numero, 42);
    const auto mm = movimenti();
    ASSERT_EQ(mm.size(), 1u);
    EXPECT_EQ(mm[0].first, q("00000042"));
    EXPECT_EQ(mm[0].second.codicearticolo, q("A1"));
    EXPECT_EQ(mm[0].second.valore, 31.35);

    const auto a = articoli();
    const RecMagazzino& r = a.at(q("02A1"));
    EXPECT_EQ(r.carico, 3);
    EXPECT_EQ(r.valorecarico, 31.3456);  // the counters' own value
    EXPECT_EQ(r.esistenza, 103);
    EXPECT_EQ(r.dataultimoacquisto, q("20050315"));
    // Other warehouses untouched.
    EXPECT_EQ(a.at(q("01A1")).carico, 0);
    EXPECT_EQ(a.at(q("03A1")).carico, 0);

    // Without a value of their own the counters take the movement's.
    RecMovimMagazzino s = movimento("sc", "A1", 2, 20);
    ASSERT_EQ(registraMovimentoArticolo(s, {1170, 1171}), VmxOk);
    const RecMagazzino r2 = articoli().at(q("02A1"));
    EXPECT_EQ(r2.scarico, 2);
    EXPECT_EQ(r2.valorescarico, 20);
    EXPECT_EQ(r2.esistenza, 101);
    EXPECT_EQ(counter(q("mm")).numero, 43);
}

TEST_F(Movimenti, AFailedWriteLeavesMovementsCounterAndArticleAsTheyWere)
{
    const auto prima = articoli();
    const int fallite = test::ogniScrittura(
        [&] {
            RecMovimMagazzino m = movimento("ca", "A1", 3, 30);
            return registraMovimentoArticolo(m, {1170, 1171});
        },
        [&](int esito, bool scattato) {
            if (scattato) {
                EXPECT_NE(esito, VmxOk);
                EXPECT_TRUE(movimenti().empty());
                EXPECT_EQ(counter(q("mm")).numero, 41);
                EXPECT_TRUE(uguali(articoli(), prima));
            } else {
                EXPECT_EQ(esito, VmxOk);
                EXPECT_EQ(movimenti().size(), 1u);
            }
        });
    EXPECT_GE(fallite, 3);  // counter, movement, article
}

TEST_F(Movimenti, AnArticleMissingInTheWarehouseStopsTheMovementNamingIt)
{
    togliArticolo(q("02A2"));
    const auto prima = articoli();
    RecMovimMagazzino m = movimento("sc", "A2", 1, 10);
    EXPECT_EQ(registraMovimentoArticolo(m, {1170, 1171}), VmxNotFound);
    EXPECT_TRUE(movimenti().empty());
    EXPECT_EQ(counter(q("mm")).numero, 41);
    EXPECT_TRUE(uguali(articoli(), prima));
    EXPECT_TRUE(bookstest::shown(*fake, q("l'articolo \"A2\" del magazzino 02")));
}

TEST_F(Movimenti, TheCallersUnitTakesTheMovementWithIt)
{
    const auto prima = articoli();
    {
        Unit unit;
        RecMovimMagazzino m = movimento("ca", "A1", 3, 30);
        ASSERT_EQ(registraMovimentoArticolo(m, {1170, 1171}), VmxOk);
        RecMovimMagazzino n = movimento("sc", "A3", 1, 10);
        ASSERT_EQ(registraMovimentoArticolo(n, {1170, 1171}), VmxOk);
        unit.rollback();
    }
    EXPECT_TRUE(movimenti().empty());
    EXPECT_EQ(counter(q("mm")).numero, 41);
    EXPECT_TRUE(uguali(articoli(), prima));
}

TEST_F(Movimenti, TheArticleUpdateRecomputesAndRewritesOnlyItsRecord)
{
    ArchivioAperto ma;
    ASSERT_EQ(apriAnnoCorrente(ma, q("ma"), kArchivioMa, 26), VmxOk);
    ASSERT_EQ(aggiornaArticolo(ma.h, q("03A3"), {1948, 1821},
                               [](RecMagazzino& a) {
                                   a.esistenzainiziale = 10;
                                   a.ordinato = 4;
                               }),
              VmxOk);
    ma.chiudi();
    const auto a = articoli();
    EXPECT_EQ(a.at(q("03A3")).esistenza, 10);
    EXPECT_EQ(a.at(q("03A3")).disponibilita, 14);
    EXPECT_EQ(a.at(q("02A3")).esistenza, 100);

    // A missing record: named, nothing written, the caller's unit failed.
    ASSERT_EQ(apriAnnoCorrente(ma, q("ma"), kArchivioMa, 26), VmxOk);
    {
        Unit unit;
        EXPECT_EQ(aggiornaArticolo(ma.h, q("02ZZ"), {1948, 1821}, [](RecMagazzino&) {}), VmxNotFound);
        EXPECT_TRUE(unit.failed());
    }
    ma.chiudi();
    EXPECT_TRUE(bookstest::shown(*fake, q("l'articolo \"ZZ\" del magazzino 02")));
    EXPECT_TRUE(uguali(articoli(), a));
}

TEST_F(Movimenti, ArticlesAreFoundInTheWorkingWarehouse)
{
    struct Caso {
        const char* testo;
        CercaArticoloPer per;
        const char* codice;  // "" not found
    };
    const Caso casi[] = {
        {"A1", CercaArticoloPer::Codice, "A1"},
        {"800A2", CercaArticoloPer::CodiceBarre, "A2"},
        {"F-A3", CercaArticoloPer::CodiceFornitore, "A3"},
        {"A9", CercaArticoloPer::Codice, ""},
        {"A1", CercaArticoloPer::CodiceBarre, ""},
        {"800A2", CercaArticoloPer::Codice, ""},
        {"", CercaArticoloPer::Codice, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        const ArticoloTrovato t = cercaArticolo(q(c.testo), c.per);
        EXPECT_EQ(t.trovato(), *c.codice != 0);
        EXPECT_EQ(t.articolo.codice, q(c.codice));
    }
    // The record read is the working warehouse's.
    const VmxHandle ma = openArchive(q("ma"));
    RecMagazzino r = articoli().at(q("02A2"));
    r.carico = 7;
    ASSERT_EQ(VmxPut(ma, q("02A2"), r, VmxRewrite), VmxOk);
    // A code only warehouse 01 holds counts as not found in warehouse 02.
    RecMagazzino solo;
    solo.codice = q("B1");
    solo.codicebarre = q("900B1");
    ASSERT_EQ(VmxPut(ma, q("01B1"), solo, VmxInsert), VmxOk);
    VmxClose(ma);
    EXPECT_EQ(cercaArticolo(q("800A2"), CercaArticoloPer::CodiceBarre).articolo.carico, 7);
    EXPECT_FALSE(cercaArticolo(q("900B1"), CercaArticoloPer::CodiceBarre).trovato());
    EXPECT_FALSE(cercaArticolo(q("B1"), CercaArticoloPer::Codice).trovato());
    const VmxHandle h = openArchive(q("ma"));
    EXPECT_TRUE(cercaArticolo(q("900B1"), CercaArticoloPer::CodiceBarre, q("01"), h).trovato());
    VmxClose(h);
}

}  // namespace
