#include "spreadsheet/tabella.h"

#include <gtest/gtest.h>

namespace lumera {
namespace {

TabellaFoglio tabella(int righe)
{
    TabellaFoglio t;
    t.intestazioni = {QStringLiteral("Ragione sociale"), QString(), QStringLiteral("Saldo")};
    for (int i = 0; i < righe; ++i)
        t.righe.push_back({CellaTabella::di(QStringLiteral("Cliente con un nome lungo %1").arg(i)), CellaTabella::di(QStringLiteral("007")),
                           CellaTabella::di(1234.5 * (i + 1))});
    t.formatoNumero = QStringLiteral("#.##0,00");
    t.ultimaColonnaFormato = 4;
    return t;
}

TEST(TabellaFoglio, HeadingsRowsFormatsWidthsAndTheActiveCell)
{
    struct Caso {
        int righe;
        int ultimaRiga;  // of the data, 2 with none
    } casi[] = {{0, 2}, {3, 5}};
    for (const Caso& c : casi) {
        ModelloFoglio f;
        f.GoToCell(7, 7);
        const TabellaFoglio t = tabella(c.righe);
        caricaTabella(f, t);
        SCOPED_TRACE(c.righe);
        // Row 1 empty, headings in row 2 ("" an empty cell), rows from 3.
        for (int col = 1; col <= 4; ++col)
            EXPECT_EQ(f.tipoCella(1, col), TipoCella::Vuota);
        EXPECT_EQ(f.CellText(2, 1), QStringLiteral("Ragione sociale"));
        EXPECT_EQ(f.tipoCella(2, 2), TipoCella::Vuota);
        EXPECT_EQ(f.CellText(2, 3), QStringLiteral("Saldo"));
        EXPECT_EQ(f.LastUsedRow(), c.ultimaRiga);
        if (c.righe > 0) {
            EXPECT_EQ(f.tipoCella(3, 2), TipoCella::Testo);
            EXPECT_EQ(f.testoImmesso(3, 2), QStringLiteral("007"));
            EXPECT_EQ(f.tipoCella(5, 3), TipoCella::Numero);
            EXPECT_EQ(f.CellNumber(5, 3), 3703.5);
            EXPECT_EQ(f.CellText(5, 3), QStringLiteral("3.703,50"));
        }
        // Bold on the headings only, nothing else changed.
        for (int col = 1; col <= 3; ++col) {
            FormatoCella atteso = f.formato(2, col);
            EXPECT_TRUE(atteso.grassetto) << col;
            atteso.grassetto = false;
            FormatoCella normale;
            normale.formatoNumero = t.formatoNumero;
            EXPECT_EQ(atteso, normale) << col;
        }
        EXPECT_FALSE(f.formato(2, 4).grassetto);
        EXPECT_FALSE(f.formato(3, 1).grassetto);
        // The format on rows 1 to the last + 1, columns 1 to the given last.
        EXPECT_EQ(f.formato(1, 1).formatoNumero, t.formatoNumero);
        EXPECT_EQ(f.formato(c.ultimaRiga + 1, 4).formatoNumero, t.formatoNumero);
        EXPECT_EQ(f.formato(c.ultimaRiga + 2, 1).formatoNumero, QStringLiteral("general"));
        EXPECT_EQ(f.formato(1, 5).formatoNumero, QStringLiteral("general"));
        // Widths fitted over rows 1 to the last, columns 1 to n.
        ModelloFoglio atteso = f;
        atteso.SetColumnWidths(1, 5, kLarghezzaStandard, true);
        atteso.FitColumnWidths(1, 1, c.ultimaRiga, 3, true);
        for (int col = 1; col <= 5; ++col)
            EXPECT_EQ(f.ColumnWidthOf(col), atteso.ColumnWidthOf(col)) << col;
        EXPECT_EQ(f.ColumnWidthOf(4), kLarghezzaStandard);
        if (c.righe > 0) {
            EXPECT_GT(f.ColumnWidthOf(1), atteso.ColumnWidthOf(4));
        }
        // A1 active and alone selected.
        EXPECT_EQ(f.CurrentRow(), 1);
        EXPECT_EQ(f.CurrentColumn(), 1);
        EXPECT_EQ(f.selezione(), (AreaCelle{1, 1, 1, 1}));
    }
}

}  // namespace
}  // namespace lumera
