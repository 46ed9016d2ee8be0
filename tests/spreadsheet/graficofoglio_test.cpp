#include "spreadsheet/graficofoglio.h"

#include <gtest/gtest.h>

namespace lumera {
namespace {

// Numbers in A1:D12, nothing else.
ModelloFoglio numeriFinoA(int righe, int colonne)
{
    ModelloFoglio f;
    for (int r = 1; r <= righe; ++r)
        for (int c = 1; c <= colonne; ++c)
            f.CellNumber(r, c, r * 10 + c);
    return f;
}

TEST(CaricaDatiFoglio, TheRangeRunsFromTheStartCellToTheLastUsedCell)
{
    struct Caso {
        const char* inizio;
        const char* intervallo;
        int serie, categorie;
        double primo;  // value of the first series' first category
    };
    const Caso casi[] = {
        {"A1:", "A1:D12", 4, 12, 11},
        {"$C$5:", "$C$5:D12", 2, 8, 53},
        {"$F$20:", "$F$20:D12", 3, 9, 124},  // D12:F20: columns E and F are empty
    };
    const ModelloFoglio f = numeriFinoA(12, 4);
    for (const Caso& c : casi) {
        ModelloGrafico g;
        QString intervallo;
        ASSERT_TRUE(caricaDatiFoglio(f, c.inizio, g, &intervallo)) << c.inizio;
        EXPECT_EQ(intervallo, c.intervallo);
        EXPECT_EQ(g.numeroSerie(), c.serie) << c.inizio;
        EXPECT_EQ(g.numeroCategorie(), c.categorie) << c.inizio;
        EXPECT_EQ(g.valore(0, 0), c.primo) << c.inizio;
    }
    ModelloGrafico g;
    ASSERT_TRUE(caricaDatiFoglio(f, "$F$20:", g));
    EXPECT_EQ(g.valore(1, 0), std::nullopt) << "an empty cell is a missing value";
}

TEST(CaricaDatiFoglio, AUsedAreaOfOneRowOrColumnChangesNothing)
{
    const std::pair<const char*, ModelloFoglio> casi[] = {
        {"empty", ModelloFoglio()},
        {"row 1 only", numeriFinoA(1, 5)},
        {"column A only", numeriFinoA(9, 1)},
    };
    for (const auto& [nome, f] : casi) {
        ModelloGrafico g;
        g.imposta({"prima"}, {"x"});
        g.impostaValore(0, 0, 7);
        const ModelloGrafico prima = g;
        EXPECT_FALSE(caricaDatiFoglio(f, "A1:", g)) << nome;
        EXPECT_TRUE(g == prima) << nome;
    }
}

TEST(CaricaDatiFoglio, LabelsFromTheFirstRowAndColumn)
{
    static const char* mesi[] = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
    ModelloFoglio f;
    f.CellText(1, 2, "2023");
    f.CellText(1, 3, "2024");
    for (int m = 0; m < 12; ++m) {
        f.CellText(m + 2, 1, mesi[m]);
        f.CellNumber(m + 2, 2, 100 + m);
        f.CellNumber(m + 2, 3, 200 + m);
    }
    f.CellText(5, 3, "n.d.");
    ModelloGrafico g;
    ASSERT_TRUE(caricaDatiFoglio(f, "A1:", g));
    EXPECT_EQ(g.serie(), (QStringList{"2023", "2024"}));
    ASSERT_EQ(g.numeroCategorie(), 12);
    EXPECT_EQ(g.categorie().first(), "Gen");
    EXPECT_EQ(g.categorie().last(), "Dic");
    EXPECT_EQ(g.valore(0, 0), 100);
    EXPECT_EQ(g.valore(1, 11), 211);
    EXPECT_EQ(g.valore(1, 3), std::nullopt) << "a text among the values";

    // Later edits of the sheet do not reach the chart.
    f.CellNumber(2, 2, 999);
    EXPECT_EQ(g.valore(0, 0), 100);

    ModelloGrafico numeri;
    ASSERT_TRUE(caricaDatiFoglio(numeriFinoA(3, 2), "A1:", numeri));
    EXPECT_EQ(numeri.serie(), (QStringList{"Serie 1", "Serie 2"}));
    EXPECT_EQ(numeri.categorie(), (QStringList{"1", "2", "3"}));
}

}  // namespace
}  // namespace lumera
