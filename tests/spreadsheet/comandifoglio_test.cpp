#include "spreadsheet/comandifoglio.h"

#include <gtest/gtest.h>
#include <map>

namespace lumera {
namespace {

TEST(ComandiFoglio, TypedTextsBecomeNumbersFormulasOrTexts)
{
    struct Caso {
        const char* testo;
        TipoCella tipo;
        double numero;
    };
    const Caso casi[] = {
        {"1234,5", TipoCella::Numero, 1234.5},     {"-1.234,50", TipoCella::Numero, -1234.5},
        {"1.234.567", TipoCella::Numero, 1234567}, {"+0,1", TipoCella::Numero, 0.1},
        {",25", TipoCella::Numero, 0.25},          {"0,123456789012", TipoCella::Numero, 0.123456789012},
        {" 12 ", TipoCella::Numero, 12},           {"1.23", TipoCella::Testo, 0},
        {"12.3456", TipoCella::Testo, 0},          {"1,2,3", TipoCella::Testo, 0},
        {"1234.567", TipoCella::Testo, 0},         {"abc", TipoCella::Testo, 0},
        {"-", TipoCella::Testo, 0},                {"=", TipoCella::Testo, 0},
        {"=a1*2", TipoCella::Formula, 0},          {"", TipoCella::Vuota, 0},
    };
    for (const Caso& c : casi) {
        ModelloFoglio f;
        f.CellNumber(1, 1, 3);
        f.CellText(2, 2, "prima");
        ASSERT_TRUE(immettiTesto(f, 2, 2, QString::fromLatin1(c.testo))) << c.testo;
        EXPECT_EQ(f.tipoCella(2, 2), c.tipo) << c.testo;
        if (c.tipo == TipoCella::Numero) {
            EXPECT_EQ(f.CellNumber(2, 2), c.numero) << c.testo;
        }
        if (c.tipo == TipoCella::Testo) {
            EXPECT_EQ(f.CellText(2, 2), QString::fromLatin1(c.testo)) << c.testo;
        }
    }
    ModelloFoglio f;
    f.CellText(1, 1, "resta");
    EXPECT_FALSE(immettiTesto(f, 1, 1, "=a1+"));
    EXPECT_EQ(f.CellText(1, 1), "resta");
}

TEST(ComandiFoglio, AutomaticSumByTheShapeOfTheSelection)
{
    struct Caso {
        AreaCelle selezione;
        EsitoSomma esito;
        int riga, colonna;
        const char* formula;
    };
    const Caso casi[] = {
        {{3, 2, 3, 2}, EsitoSomma::Beep, 0, 0, ""},
        {{3, 2, 3, 5}, EsitoSomma::Scritta, 3, 6, "Sum(B3:E3)"},
        {{3, 2, 9, 2}, EsitoSomma::Scritta, 10, 2, "Sum(B3:B9)"},
        {{3, 2, 5, 4}, EsitoSomma::Niente, 0, 0, ""},
        {{3, 16380, 3, kColonneFoglio}, EsitoSomma::Beep, 0, 0, ""},
        {{kRigheFoglio - 2, 1, kRigheFoglio, 1}, EsitoSomma::Beep, 0, 0, ""},
    };
    for (const Caso& c : casi) {
        ModelloFoglio f;
        f.CellNumber(3, 2, 1);
        f.SelectCells(c.selezione.primaRiga, c.selezione.primaColonna, c.selezione.ultimaRiga,
                      c.selezione.ultimaColonna);
        EXPECT_EQ(sommaAutomatica(f), c.esito) << c.formula;
        if (c.esito == EsitoSomma::Scritta) {
            EXPECT_EQ(f.CellFormula(c.riga, c.colonna), QString::fromLatin1(c.formula));
            EXPECT_EQ(f.CellNumber(c.riga, c.colonna), 1);
        } else {
            int celle = 0;
            f.perOgniCella([&](int, int) { ++celle; });
            EXPECT_EQ(celle, 1) << "nothing written";
        }
    }
}

TEST(ComandiFoglio, SortKeysComeFromTheSelection)
{
    ModelloFoglio f;
    f.SelectCells(2, 3, 9, 5);
    EXPECT_EQ(chiaviOrdinamento(f, true), (QStringList{" 3", " 4", " 5"}));
    EXPECT_EQ(chiaviOrdinamento(f, false), (QStringList{" 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9"}));
    EXPECT_EQ(chiaveScelta(" 4", true), -4);
    EXPECT_EQ(chiaveScelta(" 4", false), 4);
    // "Decrescente" with 4 sorts C2:E9 by column D, descending.
    for (int r = 2; r <= 9; ++r) {
        f.CellNumber(r, 3, r);
        f.CellNumber(r, 4, (r * 5) % 8);
    }
    ASSERT_TRUE(f.SortCells(2, 3, 9, 5, true, chiaveScelta(" 4", true)));
    for (int r = 2; r < 9; ++r)
        EXPECT_GE(f.CellNumber(r, 4), f.CellNumber(r + 1, 4));
}

TEST(ComandiFoglio, SizeDialogLimits)
{
    EXPECT_EQ(dimensioneUscendo(70000), 60000);
    EXPECT_EQ(dimensioneUscendo(40000), 40000);
    EXPECT_EQ(dimensioneConferma(40000), 32000);
    EXPECT_EQ(dimensioneConferma(dimensioneUscendo(70000)), 32000);
    EXPECT_EQ(dimensioneConferma(500), 500);
    ModelloFoglio f;
    f.SelectCells(1, 3, 1, 5);
    ASSERT_TRUE(applicaDimensione(f, 2, 40000));
    for (int c = 3; c <= 5; ++c)
        EXPECT_EQ(f.ColumnWidthOf(c), 32000);
    EXPECT_EQ(f.ColumnWidthOf(6), kLarghezzaStandard);
    f.SelectCells(4, 1, 6, 1);
    ASSERT_TRUE(applicaDimensione(f, 1, 600));
    for (int r = 4; r <= 6; ++r)
        EXPECT_EQ(f.RowHeightOf(r), 600);
    EXPECT_EQ(f.RowHeightOf(7), kAltezzaStandard);
    ASSERT_TRUE(applicaDimensione(f, 1, 70000));
    EXPECT_EQ(f.RowHeightOf(4), 32000);
    EXPECT_FALSE(applicaDimensione(f, 1, -5));
    EXPECT_EQ(f.RowHeightOf(4), 32000);
}

TEST(ComandiFoglio, UpdateFromTheChartOfAccounts)
{
    const std::map<QString, double> saldi = {{"Banca Alfa", 1234.5}, {"Cassa", 10}, {"1.234,50", 99}};
    int ricerche = 0;
    const SaldoDaDescrizione saldo = [&](const QString& d) -> std::optional<double> {
        ++ricerche;
        auto it = saldi.find(d);
        return it == saldi.end() ? std::nullopt : std::optional<double>(it->second);
    };
    ModelloFoglio f;
    f.CellText(5, 1, "Banca Alfa");
    f.CellText(5, 2, "x");
    f.CellText(6, 1, "Banca Alfx");  // misspelt
    f.CellText(6, 2, "resta");
    f.CellNumber(7, 1, 12);          // a number naming no account
    f.CellText(7, 2, "anche");
    f.CellText(2, 3, "Cassa");       // in the last used column
    EXPECT_EQ(aggiornaDaPianoConti(f, saldo, Edition::Euro), 3);
    EXPECT_EQ(f.CellNumber(5, 2), 1234.5);
    // The cell just written is visited too: its shown text is looked up like any other.
    EXPECT_EQ(f.CellText(5, 2), "1.234,50");
    EXPECT_EQ(f.CellNumber(5, 3), 99);
    EXPECT_EQ(f.CellText(6, 2), "resta");
    EXPECT_EQ(f.CellText(7, 2), "anche");
    EXPECT_EQ(f.CellNumber(2, 4), 10);  // beyond the used column as it was at the start
    EXPECT_EQ(f.CurrentRow(), 5);
    EXPECT_EQ(f.CurrentColumn(), 3);
    EXPECT_EQ(f.SelectionNumberFormat(), "###.##0,00");

    ModelloFoglio lire;
    lire.CellText(1, 1, "Cassa");
    aggiornaDaPianoConti(lire, saldo, Edition::Lire);
    EXPECT_EQ(lire.formato(1, 2).formatoNumero, "###.##0");
}

}  // namespace
}  // namespace lumera
