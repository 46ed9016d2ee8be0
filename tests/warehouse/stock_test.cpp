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

    RecMagazzino a;
    a.carico = 1;
    EXPECT_FALSE(applicamovimento(a, QStringLiteral("xx"), 3, 30));
    EXPECT_FALSE(applicamovimento(a, QString(), 3, 30));
    EXPECT_EQ(a.carico, 1);
    EXPECT_EQ(a.esistenza, 0);
}
