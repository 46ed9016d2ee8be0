// The price-list changes: the update by the price rule, the copy or
// exchange of two lists, one article's price in every warehouse. Each lands
// whole or not at all.

#include "warehouse/listini.h"

#include "reports_fixture.h"
#include "support/ogni_scrittura.h"

namespace reporttest {
namespace {

class Listini : public Liste {
protected:
    void prezzi(int magazzino, const char* codice, std::initializer_list<std::pair<int, double>> valori,
                const char* categoria = "")
    {
        articolo(magazzino, q(codice), [&](RecMagazzino& a) {
            for (const auto& [n, v] : valori)
                a.listino[size_t(n)] = v;
            a.categoria = q(categoria);
            a.esistenza = magazzino * 3;
            a.carico = 7;
        });
    }
    double prezzo(int magazzino, const char* codice, int n)
    {
        for (const auto& [k, r] : all<RecMagazzino>(q("ma")))
            if (k == chiaveArticolo(magazzino, q(codice)))
                return r.listino[size_t(n)];
        ADD_FAILURE() << "no record " << magazzino << codice;
        return -1;
    }
    // Every record with its price array cleared of list n (what must stay).
    std::vector<std::pair<QString, std::array<double, 51>>> altriListini(std::initializer_list<int> cambiati)
    {
        std::vector<std::pair<QString, std::array<double, 51>>> out;
        for (auto& [k, r] : all<RecMagazzino>(q("ma"))) {
            for (int n : cambiati)
                r.listino[size_t(n)] = 0;
            out.emplace_back(k, r.listino);
        }
        return out;
    }
    std::vector<std::tuple<QString, double, double, QString>> altriCampi()
    {
        std::vector<std::tuple<QString, double, double, QString>> out;
        for (const auto& [k, r] : all<RecMagazzino>(q("ma")))
            out.emplace_back(k, r.esistenza, r.carico, r.categoria + r.descrizione);
        return out;
    }
    static RichiestaAggiornaListino aggiorna(int n, int k1, Arrotondamento a = Arrotondamento::Nessuno)
    {
        RichiestaAggiornaListino r;
        r.listino = n;
        r.parametri.percentuali = {k1, 0, 0};
        r.parametri.arrotondamento = a;
        return r;
    }
};

TEST_F(Listini, UpdateRecomputesEachRecordFromItsOwnPrice)
{
    prezzi(1, "A1", {{2, 10}, {3, 5}});
    prezzi(2, "A1", {{2, 12}, {3, 6}});
    prezzi(3, "A1", {{2, 0}});
    const auto campi = altriCampi();
    const auto listini = altriListini({2});
    EXPECT_EQ(aggiornaListino(aggiorna(2, 10)), 0);
    EXPECT_EQ(prezzo(1, "A1", 2), 11);
    EXPECT_EQ(prezzo(2, "A1", 2), 13.2);
    EXPECT_EQ(prezzo(3, "A1", 2), 0);
    EXPECT_EQ(altriCampi(), campi);
    EXPECT_EQ(altriListini({2}), listini);
}

// The runs rewrite the records index 1 holds: one whose code is empty (a
// key of its own, no code in the record) is left as it is, by either run.
TEST_F(Listini, ARecordWithoutACodeIsLeftAsItIs)
{
    prezzi(1, "A1", {{1, 10}, {2, 20}});
    articolo(2, q("B1"), [](RecMagazzino& a) {
        a.codice.clear();
        a.listino[1] = 30;
        a.listino[2] = 40;
    });
    const auto senzaCodice = [&] {
        for (const auto& [k, r] : all<RecMagazzino>(q("ma")))
            if (r.codice.isEmpty())
                return std::pair{r.listino[1], r.listino[2]};
        ADD_FAILURE() << "no record without a code";
        return std::pair{-1.0, -1.0};
    };
    EXPECT_EQ(aggiornaListino(aggiorna(1, 10)), 0);
    EXPECT_EQ(prezzo(1, "A1", 1), 11);
    EXPECT_EQ(senzaCodice(), (std::pair{30.0, 40.0}));
    EXPECT_EQ(copiaListino(1, 2, true), 0);
    EXPECT_EQ(prezzo(1, "A1", 1), 20);
    EXPECT_EQ(prezzo(1, "A1", 2), 11);
    EXPECT_EQ(senzaCodice(), (std::pair{30.0, 40.0}));
}

TEST_F(Listini, UpdateSelectsByWholeTextsAndIncludesTheExcludedCategory)
{
    const char* categorie[] = {"ABC", "Abc", "abc", "ABCD", "**********", "XYZ"};
    int i = 0;
    for (const char* c : categorie)
        prezzi(1, QString::asprintf("C%d", i++).toLatin1().constData(), {{1, 100}}, c);
    RichiestaAggiornaListino r = aggiorna(1, 10);
    r.selezione.categoria = q("abc");
    EXPECT_EQ(aggiornaListino(r), 0);
    const double attesi[] = {110, 110, 110, 100, 100, 100};
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(prezzo(1, QString::asprintf("C%d", j).toLatin1().constData(), 1), attesi[j]) << categorie[j];
    r.selezione.categoria = q("**********");
    EXPECT_EQ(aggiornaListino(r), 0);
    EXPECT_EQ(prezzo(1, "C4", 1), 110);
}

TEST_F(Listini, UpdateByTheRule)
{
    prezzi(1, "A1", {{1, 10000}, {2, 100}, {3, 12.34}});
    RichiestaAggiornaListino r = aggiorna(3, 0);
    EXPECT_EQ(aggiornaListino(r), 0);
    EXPECT_EQ(prezzo(1, "A1", 3), 12.34);
    r.listino = 1;
    r.parametri.cambio = 1936.27;
    EXPECT_EQ(aggiornaListino(r), 0);
    EXPECT_EQ(prezzo(1, "A1", 1), 5.164568990894865);
    // Twice +10%: applied twice.
    EXPECT_EQ(aggiornaListino(aggiorna(2, 10)), 0);
    EXPECT_EQ(prezzo(1, "A1", 2), 110);
    EXPECT_EQ(aggiornaListino(aggiorna(2, 10)), 0);
    EXPECT_EQ(prezzo(1, "A1", 2), 121);
    // List 0 or 51: nothing read or written.
    EXPECT_EQ(aggiornaListino(aggiorna(0, 10)), int(VmxBadValue));
    EXPECT_EQ(aggiornaListino(aggiorna(51, 10)), int(VmxBadValue));
}

TEST_F(Listini, AFailedRewriteLeavesEveryRecordAsItWas)
{
    for (int m = 1; m <= 3; ++m)
        for (int i = 0; i < 4; ++i)
            prezzi(m, QString::asprintf("C%d", i).toLatin1().constData(), {{1, 10.0 + i}, {2, 20.0 + m}});
    const auto prima = altriListini({});
    for (int quale : {0, 1}) {
        const int fallite = test::ogniScrittura(
            [&] { return quale == 0 ? aggiornaListino(aggiorna(1, 10)) : copiaListino(1, 2, true); },
            [&](int esito, bool scattato) {
                if (!scattato)
                    return;
                EXPECT_NE(esito, 0);
                EXPECT_EQ(altriListini({}), prima);
                EXPECT_TRUE(bookstest::shown(*fake, q("magazzino")));
                fake->clear();
            });
        EXPECT_GE(fallite, 12) << quale;
        // The run without a failure has landed: put the prices back.
        EXPECT_NE(altriListini({}), prima);
        for (int m = 1; m <= 3; ++m)
            for (int i = 0; i < 4; ++i)
                prezzi(m, QString::asprintf("C%d", i).toLatin1().constData(), {{1, 10.0 + i}, {2, 20.0 + m}});
    }
}

TEST_F(Listini, AFailedReadStopsTheUnit)
{
    for (int i = 0; i < 5; ++i)
        prezzi(1, QString::asprintf("C%d", i).toLatin1().constData(), {{1, 10}});
    const auto prima = altriListini({});
    for (int quale : {0, 1}) {
        fake->clear();
        int letture = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letture == 4 ? int(VmxIoError) : 0;
        });
        const int s = quale == 0 ? aggiornaListino(aggiorna(1, 10)) : copiaListino(1, 2, false);
        testhooks::setHook(nullptr);
        EXPECT_EQ(s, int(VmxIoError));
        EXPECT_EQ(altriListini({}), prima);
        EXPECT_TRUE(bookstest::shown(*fake, quale == 0 ? q("1826") : q("1827")));
    }
}

TEST_F(Listini, CopyOrExchangeInEveryWarehouse)
{
    const struct {
        int da, a;
        bool viceversa;
        double uno, due;
    } casi[] = {
        {1, 2, false, 10, 10},
        {1, 2, true, 20, 10},
        {2, 1, false, 20, 20},
        {1, 1, false, 10, 20},
        {1, 1, true, 10, 20},
    };
    for (const auto& c : casi) {
        for (int m = 1; m <= 3; ++m) {
            prezzi(m, "A1", {{1, 10}, {2, 20}, {5, 55}});
            prezzi(m, "A2", {{1, 10}, {2, 20}}, "**********");
        }
        const auto campi = altriCampi();
        EXPECT_EQ(copiaListino(c.da, c.a, c.viceversa), 0);
        for (int m = 1; m <= 3; ++m)
            for (const char* codice : {"A1", "A2"}) {
                EXPECT_EQ(prezzo(m, codice, 1), c.uno) << c.da << c.a << c.viceversa << m << codice;
                EXPECT_EQ(prezzo(m, codice, 2), c.due) << c.da << c.a << c.viceversa << m << codice;
            }
        EXPECT_EQ(prezzo(2, "A1", 5), 55);
        EXPECT_EQ(altriCampi(), campi);
    }
    EXPECT_EQ(copiaListino(0, 2, false), int(VmxBadValue));
    EXPECT_EQ(copiaListino(1, 51, false), int(VmxBadValue));
}

TEST_F(Listini, PriceChangeLandsInEveryWarehouse)
{
    for (int m = 1; m <= 3; ++m)
        prezzi(m, "A1", {{4, 1.0 * m}, {5, 5}});
    prezzi(1, "A2", {{4, 1}});
    const auto campi = altriCampi();
    EXPECT_EQ(variaPrezzoListino(q("A1"), 4, 12.5), 0);
    for (int m = 1; m <= 3; ++m) {
        EXPECT_EQ(prezzo(m, "A1", 4), 12.5);
        EXPECT_EQ(prezzo(m, "A1", 5), 5);
    }
    EXPECT_EQ(prezzo(1, "A2", 4), 1);
    EXPECT_EQ(altriCampi(), campi);
    EXPECT_EQ(variaPrezzoListino(q("A1"), 4, 0), 0);
    EXPECT_EQ(prezzo(3, "A1", 4), 0);
    EXPECT_EQ(variaPrezzoListino(QString(), 4, 3), int(VmxBadValue));
    EXPECT_EQ(variaPrezzoListino(q("A1"), 0, 3), int(VmxBadValue));
}

TEST_F(Listini, PriceChangeWithAWarehouseMissingWritesNothing)
{
    prezzi(1, "A1", {{4, 1}});
    prezzi(3, "A1", {{4, 3}});
    EXPECT_NE(variaPrezzoListino(q("A1"), 4, 12.5), 0);
    EXPECT_EQ(prezzo(1, "A1", 4), 1);
    EXPECT_EQ(prezzo(3, "A1", 4), 3);
    EXPECT_TRUE(bookstest::shown(*fake, q("l'articolo \"A1\" del magazzino 02 non risulta registrato")));

    // Unreadable: the status check names the position.
    prezzi(2, "A1", {{4, 2}});
    fake->clear();
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 2 ? int(VmxIoError) : 0;
    });
    EXPECT_NE(variaPrezzoListino(q("A1"), 4, 12.5), 0);
    testhooks::setHook(nullptr);
    EXPECT_GT(letture, 1);
    for (int m = 1; m <= 3; ++m)
        EXPECT_EQ(prezzo(m, "A1", 4), m);
    EXPECT_TRUE(bookstest::shown(*fake, q("1828")));
}

TEST_F(Listini, LookupInTheWorkingWarehouse)
{
    prezzi(1, "A1", {{4, 1}});
    prezzi(2, "A1", {{4, 1234.5}});
    articolo(2, q("A1"), [](RecMagazzino& a) {
        a.descrizione = q("Bullone");
        a.listino[4] = 1234.5;
    });
    contesto().sessione.codicemagazzino = q("02");
    const auto p = leggiPrezzoListino(q("A1"), 4);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->descrizione, q("Bullone"));
    EXPECT_EQ(p->prezzo, q("1.234,50"));
    EXPECT_FALSE(leggiPrezzoListino(q("ZZ"), 4));
    EXPECT_FALSE(fake->beeps());
}

}  // namespace
}  // namespace reporttest
