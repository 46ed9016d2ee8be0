#include "spreadsheet/foglio.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace lumera {
namespace {

TEST(Foglio, ReferencesAsTheyAreWrittenAndRead)
{
    struct Caso {
        int riga, colonna;
        bool assoluto;
        const char* atteso;
    };
    for (const Caso& c : {Caso{3, 2, true, "$B$3"}, Caso{12, 4, false, "D12"}, Caso{1, 27, false, "AA1"},
                          Caso{1, 16384, false, "XFD1"}, Caso{1048576, 702, false, "ZZ1048576"},
                          Caso{7, 703, true, "$AAA$7"}})
        EXPECT_EQ(ModelloFoglio::CellReferenceText(c.riga, c.colonna, c.assoluto), QString::fromLatin1(c.atteso));

    struct Lettura {
        const char* testo;
        AreaCelle area;
    };
    for (const Lettura& l : {Lettura{"$B$3:D12", {3, 2, 12, 4}}, Lettura{"F20:D12", {12, 4, 20, 6}},
                             Lettura{"D12:F20", {12, 4, 20, 6}}, Lettura{"b3", {3, 2, 3, 2}},
                             Lettura{"XFD1048576", {1048576, 16384, 1048576, 16384}}}) {
        AreaCelle a;
        ASSERT_TRUE(ModelloFoglio::leggiRiferimento(QString::fromLatin1(l.testo), a)) << l.testo;
        EXPECT_EQ(a, l.area) << l.testo;
    }
    for (const char* cattivo : {"", "B0", "XFE1", "A1048577", "B3:", "3B", "B3:D12:E1", "SUM(A1)"}) {
        AreaCelle a;
        EXPECT_FALSE(ModelloFoglio::leggiRiferimento(QString::fromLatin1(cattivo), a)) << cattivo;
    }
}

TEST(Foglio, FormulasRecalculateWhenTheirCellsChange)
{
    ModelloFoglio f;
    const double valori[] = {1, 2.5, 3, 4};
    for (int c = 0; c < 4; ++c)
        f.CellNumber(3, 2 + c, valori[c]);
    ASSERT_TRUE(f.CellFormula(3, 6, "Sum(B3:E3)"));
    EXPECT_DOUBLE_EQ(f.CellNumber(3, 6), 10.5);
    f.CellNumber(3, 3, 3.5);
    EXPECT_DOUBLE_EQ(f.CellNumber(3, 6), 11.5);
    EXPECT_EQ(f.CellFormula(3, 6), "Sum(B3:E3)");  // kept as written

    f.CellNumber(6, 3, 10000);
    f.CellNumber(7, 3, 2000);
    ASSERT_TRUE(f.CellFormula(8, 3, "c6-c7"));
    EXPECT_DOUBLE_EQ(f.CellNumber(8, 3), 8000);

    const std::pair<int, double> voci[] = {{134, 5000}, {155, 3000}, {167, -100}, {178, 0}, {183, 0}};
    for (const auto& [r, v] : voci)
        f.CellNumber(r, 5, v);
    ASSERT_TRUE(f.CellFormula(185, 5, "e134-e155+e167+e178+e183"));
    EXPECT_DOUBLE_EQ(f.CellNumber(185, 5), 1900);
    f.SelectCells(185, 5, 185, 5);
    f.SelectionNumberFormat("#.##0,00");
    EXPECT_EQ(f.CellText(185, 5), "1.900,00");
}

TEST(Foglio, SumsOfCentsAreExact)
{
    ModelloFoglio f;
    f.CellNumber(1, 1, 0.1);
    f.CellNumber(2, 1, 0.2);
    ASSERT_TRUE(f.CellFormula(3, 1, "sum(a1:a2)"));
    ASSERT_TRUE(f.CellFormula(4, 1, "a1+a2"));
    EXPECT_EQ(f.CellNumber(3, 1), 0.3);  // exactly the double of 0,3, not 0,30000000000000004
    EXPECT_EQ(f.CellNumber(4, 1), 0.3);
    f.GoToCell(3, 1);
    f.SelectionNumberFormat("#.##0,00");
    EXPECT_EQ(f.CellText(3, 1), "0,30");
    // Beyond the currency's places the sum is done in doubles.
    f.CellNumber(1, 1, 1e-7);
    f.CellNumber(2, 1, 2e-7);
    EXPECT_DOUBLE_EQ(f.CellNumber(3, 1), 3e-7);
}

TEST(Foglio, FormulaErrorsAndTheirValues)
{
    ModelloFoglio f;
    ASSERT_TRUE(f.CellFormula(1, 1, "a2"));
    ASSERT_TRUE(f.CellFormula(2, 1, "a1"));
    EXPECT_EQ(f.CellText(1, 1), "#CIRC!");
    EXPECT_EQ(f.CellText(2, 1), "#CIRC!");

    f.CellText(1, 2, "testo");
    f.CellNumber(2, 2, 4);
    struct Caso {
        const char* formula;
        const char* mostrato;
    };
    for (const Caso& c : {Caso{"b1+1", "#VALORE!"}, Caso{"b2/0", "#DIV/0!"}, Caso{"sum(b1:b3)", "4"},
                          Caso{"-b2*(2+1)", "-12"}, Caso{"b2/8", "0,5"}, Caso{"SUM(b2, 1.5, b2)", "9,5"},
                          Caso{"b9+1", "1"}, Caso{"#RIF!+1", "#RIF!"}}) {
        ASSERT_TRUE(f.CellFormula(5, 5, QString::fromLatin1(c.formula))) << c.formula;
        EXPECT_EQ(f.CellText(5, 5), QString::fromLatin1(c.mostrato)) << c.formula;
    }
    for (const char* cattiva : {"", "b1+", "(b1", "MEDIA(b1)", "b1 b2", "1,2", "b1:"}) {
        EXPECT_FALSE(f.CellFormula(5, 5, QString::fromLatin1(cattiva))) << cattiva;
        EXPECT_EQ(f.CellFormula(5, 5), "#RIF!+1") << "a refused formula keeps the old one";
    }
}

// Parentheses, functions and signs nest up to 200 levels; deeper is refused
// as invalid, never a crash.
TEST(Foglio, FormulasNestUpTo200LevelsAndDeeperAreRefused)
{
    auto annidata = [](int livelli, const QString& apre, const QString& dentro) {
        return apre.repeated(livelli) + dentro + QString(u')').repeated(livelli);
    };
    const struct {
        const char* nome;
        QString formula;
        bool letta;
        const char* mostrato;
    } casi[] = {
        {"199 parentheses", annidata(199, "(", "b2+1"), true, "5"},
        {"200 parentheses", annidata(200, "(", "b2+1"), true, "5"},
        {"201 parentheses", annidata(201, "(", "b2+1"), false, ""},
        {"20,000 parentheses", annidata(20000, "(", "b2+1"), false, ""},
        {"200 sums", annidata(200, "SUM(", "b2"), true, "4"},
        {"201 sums", annidata(201, "SUM(", "b2"), false, ""},
        {"200 signs", QString(u'-').repeated(200) + "b2", true, "4"},
        {"20,000 signs", QString(u'-').repeated(20000) + "b2", false, ""},
        {"signs and parentheses", annidata(100, "-(", "b2"), true, "4"},
        {"a long flat formula", "b2" + QStringLiteral("+b2").repeated(20000), true, "80.004"},
    };
    ModelloFoglio f;
    f.CellNumber(2, 2, 4);
    f.SelectCells(1, 1, 1, 1);
    f.SelectionNumberFormat("#.##0");
    ASSERT_TRUE(f.CellFormula(1, 1, "b2"));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(f.CellFormula(1, 1, c.formula), c.letta);
        if (c.letta) {
            EXPECT_EQ(f.CellText(1, 1), QString::fromLatin1(c.mostrato));
            EXPECT_EQ(f.CellFormula(1, 1), c.formula);
        } else {
            EXPECT_TRUE(f.ultimoErrore().contains("troppo annidata")) << f.ultimoErrore().toStdString();
            ASSERT_TRUE(f.CellFormula(1, 1, "b2"));
        }
    }
}

// A chain of references of any length is worked out without one call per
// cell; a cycle anywhere in it gives "#CIRC!" to what depends on it.
TEST(Foglio, ChainsOfAnyLengthAndCycles)
{
    constexpr int n = 100000;
    const struct {
        const char* nome;
        std::function<void(ModelloFoglio&)> scrivi;
        std::vector<std::pair<std::pair<int, int>, const char*>> attesi;  // (row, column), shown
    } casi[] = {
        {"down: each cell names the one below",
         [](ModelloFoglio& f) {
             for (int r = 1; r < n; ++r)
                 f.CellFormula(r, 1, QStringLiteral("A%1+1").arg(r + 1));
             f.CellNumber(n, 1, 1);
         },
         {{{1, 1}, "100000"}, {{n - 1, 1}, "2"}, {{50000, 1}, "50001"}}},
        {"up: each cell names the one above",
         [](ModelloFoglio& f) {
             f.CellNumber(1, 1, 1);
             for (int r = 2; r <= n; ++r)
                 f.CellFormula(r, 1, QStringLiteral("A%1+1").arg(r - 1));
         },
         {{{n, 1}, "100000"}, {{2, 1}, "2"}}},
        {"running total downward",
         [](ModelloFoglio& f) {
             for (int r = 1; r <= n; ++r) {
                 f.CellNumber(r, 1, 0.01);
                 f.CellFormula(r, 2, r == n ? QStringLiteral("A%1").arg(r) : QStringLiteral("B%1+A%2").arg(r + 1).arg(r));
             }
         },
         {{{1, 2}, "1000"}, {{n, 2}, "0,01"}}},
        {"running total upward",
         [](ModelloFoglio& f) {
             for (int r = 1; r <= n; ++r) {
                 f.CellNumber(r, 1, 0.01);
                 f.CellFormula(r, 2, r == 1 ? QStringLiteral("A1") : QStringLiteral("B%1+A%2").arg(r - 1).arg(r));
             }
         },
         {{{n, 2}, "1000"}, {{1, 2}, "0,01"}}},
        {"a sum over the chain below",
         [](ModelloFoglio& f) {
             f.CellFormula(1, 1, QStringLiteral("SUM(A2:A%1)").arg(n));
             for (int r = 2; r < n; ++r)
                 f.CellFormula(r, 1, QStringLiteral("A%1").arg(r + 1));
             f.CellNumber(n, 1, 2);
         },
         {{{1, 1}, "199998"}}},
        {"a two-cell cycle",
         [](ModelloFoglio& f) {
             f.CellFormula(1, 1, "B1+1");
             f.CellFormula(1, 2, "A1+1");
             f.CellFormula(2, 1, "A1*2");
         },
         {{{1, 1}, "#CIRC!"}, {{1, 2}, "#CIRC!"}, {{2, 1}, "#CIRC!"}}},
        {"a cell naming itself in a range",
         [](ModelloFoglio& f) {
             f.CellNumber(2, 1, 5);
             f.CellFormula(1, 1, "SUM(A1:A2)");
         },
         {{{1, 1}, "#CIRC!"}, {{2, 1}, "5"}}},
        {"a long chain closed into a cycle",
         [](ModelloFoglio& f) {
             for (int r = 1; r < n; ++r)
                 f.CellFormula(r, 1, QStringLiteral("A%1+1").arg(r + 1));
             f.CellFormula(n, 1, "A1");
             f.CellFormula(1, 2, "A500*0");
         },
         {{{1, 1}, "#CIRC!"}, {{n, 1}, "#CIRC!"}, {{1, 2}, "#CIRC!"}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ModelloFoglio f;
        c.scrivi(f);
        for (const auto& [posto, mostrato] : c.attesi)
            EXPECT_EQ(f.CellText(posto.first, posto.second), QString::fromLatin1(mostrato))
                << posto.first << "," << posto.second;
    }
    // A change anywhere in a long chain reaches its end.
    ModelloFoglio f;
    for (int r = 1; r < n; ++r)
        f.CellFormula(r, 1, QStringLiteral("A%1*1+1").arg(r + 1));
    f.CellNumber(n, 1, 1);
    EXPECT_EQ(f.CellNumber(1, 1), n);
    f.CellNumber(n, 1, 11);
    EXPECT_EQ(f.CellNumber(1, 1), n + 10);
}

TEST(Foglio, NumberFormatsAsTheSheetWritesThem)
{
    struct Caso {
        double numero;
        const char* formato;
        const char* atteso;
    };
    const Caso casi[] = {
        {1234.5, "#.##0,00", "1.234,50"}, {-1234.5, "#.##0,00", "-1.234,50"}, {1234.5, "###.##0", "1.235"},
        {1234567, "#.###", "1.234.567"},  {0, "#.###", ""},                    {0.5, "#0,00", "0,50"},
        {0.5, "#,00", ",50"},             {0, "#0", "0"},                      {1234.5, "general", "1234,5"},
    };
    ModelloFoglio f;
    for (const Caso& c : casi) {
        f.GoToCell(1, 1);
        f.CellNumber(1, 1, c.numero);
        f.SelectionNumberFormat(QString::fromLatin1(c.formato));
        EXPECT_EQ(f.CellText(1, 1), QString::fromUtf8(c.atteso)) << c.numero << " " << c.formato;
    }
}

// The EEC build's inserts: nineteen rows, then one at 1, one at 125 and two at 156.
TEST(Foglio, WholeRowInsertsMoveCellsBordersAndFormulas)
{
    ModelloFoglio f;
    for (int r = 1; r <= 170; ++r)
        f.CellText(r, 1, QString::number(r));
    for (int r : {1, 12, 24, 40, 41, 49, 58, 67, 73, 93, 99, 117, 133, 154, 164, 175, 180, 182, 188}) {
        f.GoToCell(r, 1);
        ASSERT_TRUE(f.InsertCells(3));
    }
    for (auto [r, c] : {std::pair{11, 4}, std::pair{79, 5}}) {
        f.GoToCell(r, c);
        f.ApplyBorder(-1, -1, -1, -1, 2, 0, -1, 4, 4, 4, 4);
    }
    f.CellFormula(13, 5, "sum(d3:d12)");
    for (int r : {1, 125, 156, 156}) {
        f.GoToCell(r, 1);
        ASSERT_TRUE(f.InsertCells(3));
    }
    EXPECT_EQ(f.CellText(3, 1), "1");
    EXPECT_EQ(f.CellText(101, 1), "89");
    EXPECT_EQ(f.CellText(127, 1), "113");
    EXPECT_EQ(f.CellText(166, 1), "148");
    EXPECT_EQ(f.CellText(193, 1), "170");
    std::vector<int> vuote;
    for (int r = 1; r <= 193; ++r)
        if (f.CellText(r, 1).isEmpty())
            vuote.push_back(r);
    EXPECT_EQ(vuote, (std::vector<int>{1, 2, 13, 25, 41, 42, 50, 59, 68, 74, 94, 100, 118, 125, 135, 156, 157, 158, 168,
                                       179, 184, 186, 192}));
    EXPECT_EQ(f.formato(12, 4).sotto.stile, 2);
    EXPECT_EQ(f.formato(80, 5).sotto.stile, 2);
    EXPECT_EQ(f.formato(11, 4).sotto.stile, 0);
    EXPECT_EQ(f.LastUsedRow(), 193);
    // The formula moved with its cell and its range grew with the rows inserted inside it.
    EXPECT_EQ(f.CellFormula(14, 5), "sum(d4:d13)");
}

TEST(Foglio, ReferencesFollowInsertedAndDeletedCells)
{
    ModelloFoglio f;
    for (int r = 3; r <= 12; ++r)
        f.CellNumber(r, 4, r);
    f.CellFormula(13, 5, "sum(d3:d12)");
    f.CellFormula(14, 5, "$D$12+d3");
    f.GoToCell(5, 1);
    f.InsertCells(3);
    EXPECT_EQ(f.CellFormula(14, 5), "sum(d3:d13)");
    EXPECT_EQ(f.CellFormula(15, 5), "$D$13+d3");
    EXPECT_DOUBLE_EQ(f.CellNumber(14, 5), 75);

    // A deleted cell leaves "#RIF!"; a range loses only the deleted rows.
    f.SelectCells(3, 1, 3, 1);
    f.DeleteCells(3);
    EXPECT_EQ(f.CellFormula(13, 5), "sum(d3:d12)");
    EXPECT_EQ(f.CellFormula(14, 5), "$D$12+#RIF!");
    EXPECT_EQ(f.CellText(14, 5), "#RIF!");
    EXPECT_DOUBLE_EQ(f.CellNumber(13, 5), 72);
    f.SelectCells(3, 1, 12, 1);
    f.DeleteCells(3);
    EXPECT_EQ(f.CellFormula(3, 5), "sum(#RIF!)");
    EXPECT_EQ(f.CellText(3, 5), "#RIF!");

    // Cells right and down move only within the selection's rows or columns.
    ModelloFoglio g;
    g.CellNumber(1, 1, 1);
    g.CellNumber(1, 2, 2);
    g.CellNumber(2, 2, 3);
    g.CellFormula(5, 5, "a1+b1+b2");
    g.SelectCells(1, 1, 1, 1);
    ASSERT_TRUE(g.InsertCells(1));
    EXPECT_EQ(g.CellText(1, 2), "1");
    EXPECT_EQ(g.CellText(1, 3), "2");
    EXPECT_EQ(g.CellText(2, 2), "3");
    EXPECT_EQ(g.CellFormula(5, 5), "b1+c1+b2");
    g.SelectCells(1, 2, 1, 2);
    ASSERT_TRUE(g.InsertCells(2));
    EXPECT_EQ(g.CellText(2, 2), "1");
    EXPECT_EQ(g.CellText(3, 2), "3");
    EXPECT_EQ(g.CellFormula(5, 5), "b2+c1+b3");
    EXPECT_DOUBLE_EQ(g.CellNumber(5, 5), 6);
    g.SelectCells(1, 1, 1, 1);
    ASSERT_TRUE(g.InsertCells(4));
    EXPECT_EQ(g.CellFormula(5, 6), "c2+d1+c3");
}

TEST(Foglio, InsertsThatWouldPushCellsOffTheSheetAreRefused)
{
    ModelloFoglio f;
    f.CellText(kRigheFoglio, 1, "ultima");
    f.GoToCell(1, 1);
    EXPECT_FALSE(f.InsertCells(3));
    EXPECT_EQ(f.CellText(kRigheFoglio, 1), "ultima");
    EXPECT_FALSE(f.CellText(kRigheFoglio + 1, 1, "x"));
    EXPECT_FALSE(f.GoToCell(1, kColonneFoglio + 1));
    EXPECT_FALSE(f.ultimoErrore().isEmpty());
}

TEST(Foglio, SortsRowsWithinTheRangeStably)
{
    ModelloFoglio f;
    // Column C: 5, "b", empty, 7, "A"; column B tells the rows apart, A stays.
    const char* b[] = {"uno", "due", "tre", "quattro", "cinque"};
    for (int i = 0; i < 5; ++i) {
        f.CellText(2 + i, 1, QStringLiteral("a%1").arg(i));
        f.CellText(2 + i, 2, QString::fromLatin1(b[i]));
    }
    f.CellNumber(2, 3, 5);
    f.CellText(3, 3, "b");
    f.CellNumber(5, 3, 7);
    f.CellText(6, 3, "A");
    f.CellFormula(4, 4, "c2");  // outside the range: stays as it is

    const ModelloFoglio prima = f;
    EXPECT_FALSE(f.SortCells(2, 2, 6, 3, true, 1));
    for (int r = 2; r <= 6; ++r)
        EXPECT_EQ(f.CellText(r, 3), prima.CellText(r, 3));

    ASSERT_TRUE(f.SortCells(2, 2, 6, 3, true, -3));
    QStringList c, bb, a;
    for (int r = 2; r <= 6; ++r) {
        c << f.CellText(r, 3);
        bb << f.CellText(r, 2);
        a << f.CellText(r, 1);
    }
    EXPECT_EQ(c, (QStringList{"b", "A", "7", "5", ""}));
    EXPECT_EQ(bb, (QStringList{"due", "cinque", "quattro", "uno", "tre"}));
    EXPECT_EQ(a, (QStringList{"a0", "a1", "a2", "a3", "a4"}));

    ASSERT_TRUE(f.SortCells(2, 2, 6, 3, true, 3));
    c.clear();
    for (int r = 2; r <= 6; ++r)
        c << f.CellText(r, 3);
    EXPECT_EQ(c, (QStringList{"5", "7", "A", "b", ""}));

    // Equal keys keep their order, ascending and descending; formulas move unchanged.
    ModelloFoglio g;
    const int chiavi[] = {2, 1, 2, 1, 2};
    for (int i = 0; i < 5; ++i) {
        g.CellNumber(1 + i, 1, chiavi[i]);
        g.CellNumber(1 + i, 2, i);
    }
    g.CellFormula(5, 3, "b5*10");
    ASSERT_TRUE(g.SortCells(1, 1, 5, 3, true, 1));
    QStringList ordine;
    for (int r = 1; r <= 5; ++r)
        ordine << g.CellText(r, 2);
    EXPECT_EQ(ordine, (QStringList{"1", "3", "0", "2", "4"}));
    EXPECT_EQ(g.CellFormula(5, 3), "b5*10");
    ASSERT_TRUE(g.SortCells(1, 1, 5, 3, true, -1));
    ordine.clear();
    for (int r = 1; r <= 5; ++r)
        ordine << g.CellText(r, 2);
    EXPECT_EQ(ordine, (QStringList{"0", "2", "4", "1", "3"}));

    // By columns: the key is a row.
    ModelloFoglio h;
    h.CellNumber(1, 1, 3);
    h.CellNumber(1, 2, 1);
    h.CellNumber(1, 3, 2);
    h.CellText(2, 1, "c");
    h.CellText(2, 2, "a");
    h.CellText(2, 3, "b");
    ASSERT_TRUE(h.SortCells(1, 1, 2, 3, false, 1));
    EXPECT_EQ(h.CellText(2, 1) + h.CellText(2, 2) + h.CellText(2, 3), "abc");
    EXPECT_FALSE(h.SortCells(1, 1, 2, 3, false, 3));
}

TEST(Foglio, UsedAreaClearAndFormats)
{
    ModelloFoglio f;
    EXPECT_EQ(f.LastUsedRow(), 0);
    EXPECT_EQ(f.LastUsedColumn(), 0);
    f.CellText(3, 2, "x");
    f.CellNumber(2, 4, 1);
    // The EEC build's font pass over 300 rows and five columns leaves the used area at the data.
    for (int r = 1; r <= 300; ++r)
        for (int c = 1; c <= 5; ++c) {
            f.GoToCell(r, c);
            f.ApplyFont("Courier New", 9, false, false, false, false, 0, false, false);
        }
    EXPECT_EQ(f.LastUsedRow(), 3);
    EXPECT_EQ(f.LastUsedColumn(), 4);

    f.GoToCell(3, 2);
    f.ApplyFont("Arial", 10, false, true, false, false, 16711680, false, false);
    ASSERT_TRUE(f.ApplyFont("", 0, true, false, false, false, -1, false, false));
    const FormatoCella fc = f.formato(3, 2);
    EXPECT_EQ(fc.carattere, "Arial");
    EXPECT_EQ(fc.corpo, 10);
    EXPECT_TRUE(fc.grassetto);
    EXPECT_EQ(fc.coloreTesto, 16711680);

    f.GoToCell(4, 4);
    ASSERT_TRUE(f.ApplyFill(1, 0xC0C0C0, 0));
    f.GoToCell(1, 1);
    f.GoToCell(4, 4);
    int motivo = 0, primo = 0, sfondo = -1;
    f.GetFill(motivo, primo, sfondo);
    EXPECT_EQ(motivo, 1);
    EXPECT_EQ(primo, 0xC0C0C0);
    EXPECT_EQ(sfondo, 0);

    f.PlacePicture(1.5, 1.5, 3, 4, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(30, 'x'));
    ASSERT_EQ(f.immagini().size(), 1u);
    ASSERT_TRUE(f.ClearCells(-1, -1, -1, -1, 1));
    EXPECT_EQ(f.LastUsedRow(), 0);
    EXPECT_EQ(f.LastUsedColumn(), 0);
    EXPECT_TRUE(f.immagini().empty());
    EXPECT_EQ(f.formato(4, 4), FormatoCella{});
}

TEST(Foglio, BordersOutlineAndSides)
{
    ModelloFoglio f;
    f.SelectCells(2, 2, 3, 3);
    ASSERT_TRUE(f.ApplyBorder(2, -1, -1, -1, -1, 0, 255, -1, -1, -1, -1));
    EXPECT_EQ(f.formato(2, 2).sopra, (LatoBordo{2, 255}));
    EXPECT_EQ(f.formato(2, 2).sinistro.stile, 2);
    EXPECT_EQ(f.formato(2, 2).destro.stile, 0);
    EXPECT_EQ(f.formato(3, 3).sotto.stile, 2);
    ASSERT_TRUE(f.ApplyBorder(-1, 1, -1, -1, 6, 0, -1, 4, -1, -1, 4));
    EXPECT_EQ(f.formato(2, 3).sinistro, (LatoBordo{1, 4}));
    EXPECT_EQ(f.formato(2, 3).sotto, (LatoBordo{6, 4}));
    EXPECT_EQ(f.formato(2, 3).sopra, (LatoBordo{2, 255}));
    EXPECT_FALSE(f.ApplyBorder(3, -1, -1, -1, -1, 0, -1, -1, -1, -1, -1));

    // A whole column takes the format down to the used area, at once.
    f.CellText(40, 2, "fine");
    ASSERT_TRUE(f.SelectCells(-1, 2, -1, 2));
    ASSERT_TRUE(f.ApplyFont("", 0, true, false, false, false, -1, false, false));
    EXPECT_TRUE(f.formato(40, 2).grassetto);
    EXPECT_TRUE(f.formato(1, 2).grassetto);
    EXPECT_FALSE(f.formato(40, 1).grassetto);
}

TEST(Foglio, SizesAndFittingToTheTexts)
{
    ModelloFoglio f;
    EXPECT_EQ(f.ColumnWidthOf(1), 2560);
    EXPECT_EQ(f.RowHeightOf(1), 255);
    f.SetColumnWidths(1, 1, 13535, false);
    f.SetColumnWidths(3, 5, 3915, false);
    EXPECT_EQ(f.ColumnWidthOf(1), 13535);
    EXPECT_EQ(f.ColumnWidthOf(4), 3915);
    EXPECT_EQ(f.ColumnWidthOf(2), 2560);
    EXPECT_NEAR(pixelColonna(2560), 75.0, 1e-9);
    EXPECT_NEAR(puntiRiga(255), 12.75, 1e-9);

    f.CellText(1, 7, QString(20, u'x'));
    f.CellText(2, 7, "breve");
    f.GoToCell(3, 8);
    f.ApplyFont("", 20, true, false, false, false, -1, false, false);
    f.CellText(3, 8, "doppio");  // 6 characters at twice the size
    ASSERT_TRUE(f.FitColumnWidths(1, 7, 3, 8, true));
    EXPECT_EQ(f.ColumnWidthOf(7), 21 * 256);
    EXPECT_EQ(f.ColumnWidthOf(8), 13 * 256);

    // Inserted columns carry the widths along.
    f.GoToCell(1, 2);
    f.InsertCells(4);
    EXPECT_EQ(f.ColumnWidthOf(1), 13535);
    EXPECT_EQ(f.ColumnWidthOf(5), 3915);
    EXPECT_EQ(f.ColumnWidthOf(3), 2560);
    EXPECT_EQ(f.ColumnWidthOf(8), 21 * 256);
}

TEST(Foglio, CopyCutAndPasteWithFormats)
{
    ModelloFoglio f;
    f.CellNumber(1, 1, 2);
    f.CellNumber(2, 1, 3);
    f.CellFormula(3, 1, "a1*a2");
    f.GoToCell(3, 1);
    f.SelectionNumberFormat("#0,00");
    f.SelectCells(1, 1, 3, 1);
    ASSERT_TRUE(f.CopyCells());
    EXPECT_EQ(f.testoSelezione(), "2\n3\n6,00");
    f.GoToCell(1, 3);
    ASSERT_TRUE(f.PasteCells());
    EXPECT_EQ(f.CellFormula(3, 3), "c1*c2");
    EXPECT_EQ(f.CellText(3, 3), "6,00");
    f.SelectCells(1, 3, 3, 3);
    ASSERT_TRUE(f.CutCells());
    EXPECT_TRUE(f.CellText(1, 3).isEmpty());
    f.GoToCell(5, 5);
    ASSERT_TRUE(f.PasteCells());
    EXPECT_EQ(f.CellText(7, 5), "6,00");
}

TEST(Foglio, PicturesMoveWithRowsAndColumnsBeforeThem)
{
    ModelloFoglio f;
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(30, 'x');
    EXPECT_EQ(f.PlacePicture(2, 2, 1, 3, png), 0);
    EXPECT_EQ(f.PlacePicture(1, 1, 2, 2, "GIF89a"), 0);
    const int id = f.PlacePicture(2.5, 4.25, 4, 6, png);
    ASSERT_GT(id, 0);
    f.GoToCell(2, 1);
    f.InsertCells(3);
    f.GoToCell(8, 1);
    f.InsertCells(3);  // after the picture: nothing moves
    f.GoToCell(1, 1);
    f.InsertCells(4);
    const ImmagineFoglio& im = f.immagini().front();
    EXPECT_DOUBLE_EQ(im.alto, 5.25);
    EXPECT_DOUBLE_EQ(im.basso, 7);
    EXPECT_DOUBLE_EQ(im.sinistra, 3.5);
    EXPECT_DOUBLE_EQ(im.destra, 5);
    f.SelectCells(1, 1, 1, 2);
    f.DeleteCells(4);
    EXPECT_DOUBLE_EQ(f.immagini().front().sinistra, 1.5);
}

TEST(Foglio, SettingsAndTheStartOfAnEdit)
{
    ModelloFoglio f;
    EXPECT_FALSE(f.ZoomPercent(24));
    EXPECT_FALSE(f.ZoomPercent(401));
    EXPECT_TRUE(f.ZoomPercent(400));
    EXPECT_FALSE(f.SheetLabel(1, "a/b"));
    EXPECT_TRUE(f.SheetLabel(1, "Bilancio 2026"));
    EXPECT_EQ(f.SheetLabel(), "Bilancio 2026");
    int chiamate = 0;
    f.StartEdit = [&](int r, int c, bool& annulla) {
        ++chiamate;
        annulla = r == 1 && c == 1;
    };
    EXPECT_FALSE(f.iniziaModifica(1, 1));
    EXPECT_TRUE(f.iniziaModifica(2, 1));
    EXPECT_EQ(chiamate, 2);
}

}  // namespace
}  // namespace lumera
