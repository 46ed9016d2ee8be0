// Stock rules and the totals each movement type changes.

#include "warehouse/stock.h"

#include <gtest/gtest.h>

using namespace lumera;

TEST(Stock, ArticleAndComponentRules)
{
    RecMagazzino a;
    a.esistenzainiziale = 10;
    a.carico = 5;
    a.scarico = 3;
    a.resoclienti = 1;
    a.resofornitori = 2;
    a.impegnato = 4;
    a.ordinato = 6;
    ricalcolagiacenza(a);
    EXPECT_EQ(a.esistenza, 11);
    EXPECT_EQ(a.disponibilita, 13);

    RecComponente c;
    c.esistenzainiziale = 7;
    c.carico = 2.5;
    c.scarico = 4;
    ricalcolacomponente(c);
    EXPECT_EQ(c.esistenzafinale, 5.5);
}

TEST(Stock, EachMovementTypeChangesItsTotals)
{
    struct Row {
        const char* tipo;
        double carico, valorecarico, scarico, valorescarico, resoclienti, valoreresoclienti, resofornitori,
            valoreresofornitori, esistenza;
    };
    // A movement of quantity 3 and value 30 on an article with 100 in stock.
    const Row rows[] = {
        {"ca", 3, 30, 0, 0, 0, 0, 0, 0, 103},  {"tc", 3, 30, 0, 0, 0, 0, 0, 0, 103},
        {"cp", 3, 30, 0, 0, 0, 0, 0, 0, 103},  {"ts", -3, -30, 0, 0, 0, 0, 0, 0, 97},
        {"sc", 0, 0, 3, 30, 0, 0, 0, 0, 97},   {"sg", 0, 0, 3, 30, 0, 0, 0, 0, 97},
        {"rc", 0, 0, 0, 0, 3, 30, 0, 0, 103},  {"rf", 0, 0, 0, 0, 0, 0, 3, 30, 97},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tipo);
        RecMagazzino a;
        a.esistenzainiziale = 100;
        ASSERT_TRUE(applicamovimento(a, QString::fromLatin1(r.tipo), 3, 30));
        EXPECT_EQ(a.carico, r.carico);
        EXPECT_EQ(a.valorecarico, r.valorecarico);
        EXPECT_EQ(a.scarico, r.scarico);
        EXPECT_EQ(a.valorescarico, r.valorescarico);
        EXPECT_EQ(a.resoclienti, r.resoclienti);
        EXPECT_EQ(a.valoreresoclienti, r.valoreresoclienti);
        EXPECT_EQ(a.resofornitori, r.resofornitori);
        EXPECT_EQ(a.valoreresofornitori, r.valoreresofornitori);
        EXPECT_EQ(a.esistenza, r.esistenza);
        EXPECT_EQ(a.disponibilita, r.esistenza);

        // The cancellation takes it all away again.
        ASSERT_TRUE(applicamovimento(a, QString::fromLatin1(r.tipo), 3, 30, -1));
        const RecMagazzino prima = [] {
            RecMagazzino p;
            p.esistenzainiziale = 100;
            ricalcolagiacenza(p);
            return p;
        }();
        EXPECT_TRUE(RecMagazzino::type().equal(a, prima));
    }

    // Another type moves no counter, but a stock that disagreed is put right.
    RecMagazzino a;
    a.carico = 1;
    a.esistenza = 7;
    a.disponibilita = 9;
    EXPECT_FALSE(applicamovimento(a, QStringLiteral("xx"), 3, 30));
    EXPECT_FALSE(applicamovimento(a, QString(), 3, 30));
    EXPECT_EQ(a.carico, 1);
    EXPECT_EQ(a.valorecarico, 0);
    EXPECT_EQ(a.esistenza, 1);
    EXPECT_EQ(a.disponibilita, 1);
}

TEST(Stock, TransfersOutLowerTheLoadsAndNegativeQuantitiesKeepTheirSign)
{
    RecMagazzino a;
    a.carico = 3;
    applicamovimento(a, QStringLiteral("ts"), 5, 50);
    EXPECT_EQ(a.carico, -2);
    EXPECT_EQ(a.valorecarico, -50);
    EXPECT_EQ(a.scarico, 0);
    EXPECT_EQ(a.esistenza, -2);

    RecMagazzino b;
    b.esistenzainiziale = 10;
    ricalcolagiacenza(b);
    applicamovimento(b, QStringLiteral("sc"), -2, -20);
    EXPECT_EQ(b.scarico, -2);
    EXPECT_EQ(b.esistenza, 12);
}

TEST(Stock, CountersAddInFixedPoint)
{
    // In doubles 0,1 + 0,2 - 0,3 leaves 5,55e-17: not 0 for the deletion test.
    RecMagazzino a;
    for (double q : {0.1, 0.2, -0.3})
        applicamovimento(a, QStringLiteral("ca"), q, q * 10);
    EXPECT_EQ(a.carico, 0.0);
    EXPECT_EQ(a.valorecarico, 0.0);
    EXPECT_EQ(a.esistenza, 0.0);
    EXPECT_EQ(a.disponibilita, 0.0);

    // The same movements in another order give the same counters.
    RecMagazzino b, c;
    const double q[] = {0.7, 1.1, 2.35, 0.05, 3.3};
    for (double x : q)
        applicamovimento(b, QStringLiteral("sc"), x, x * 3);
    for (int i = 4; i >= 0; --i)
        applicamovimento(c, QStringLiteral("sc"), q[i], q[i] * 3);
    EXPECT_TRUE(RecMagazzino::type().equal(b, c));
    EXPECT_EQ(b.scarico, 7.5);

    // The stock formulas, too, in fixed point.
    RecMagazzino d;
    d.esistenzainiziale = 0.3;
    d.scarico = 0.1;
    d.resofornitori = 0.2;
    d.impegnato = 0.1;
    d.ordinato = 0.1;
    ricalcolagiacenza(d);
    EXPECT_EQ(d.esistenza, 0.0);
    EXPECT_EQ(d.disponibilita, 0.0);
}
