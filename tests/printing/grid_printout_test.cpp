#include "core/context.h"
#include "printing/grid_printout.h"
#include "print_fixture.h"
#include "support/context_guard.h"

#include <gtest/gtest.h>

namespace lumera {
namespace {

const QString decine = QStringLiteral(
    "01       1         2         3         4         5         6         7         8         9         0         1         2         3         4         5");
const QString unita = QStringLiteral(
    "456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890");
const QString zeri = QStringLiteral(
    "       0         0         0         0         0         0         0         0         0         0         0         0         0         0");

TEST(GridPrintout, RowsAndNumbering)
{
    struct Caso { int righe; int ultima; };
    const Caso casi[] = {{1, 3}, {2, 5}, {3, 5}, {10, 13}, {11, 13}, {12, 15}, {99, 101}, {100, 103}};
    for (const Caso& c : casi) {
        const QStringList r = righeTracciato(c.righe, 200);
        ASSERT_EQ(r.size(), c.ultima) << c.righe;
        EXPECT_EQ(r[0], decine);
        for (int n = 2; n <= c.ultima; ++n) {
            const QString numero = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            const QString atteso = n % 2 == 0 ? numero + QLatin1Char(' ') + unita : numero + zeri;
            EXPECT_EQ(r[n - 1], atteso) << n;
        }
    }
    EXPECT_TRUE(righeTracciato(0, 80).isEmpty());
    EXPECT_EQ(righeTracciato(-1, 80), QStringList{decine.left(80)});
    EXPECT_EQ(righeTracciato(-50, 80), QStringList{decine.left(80)});
}

// Every column from 4 to 150 of an even line shows the last digit of its own
// number; odd lines a "0" at every tenth column; the tens line the tens digit.
TEST(GridPrintout, ColumnsReadTheirOwnNumber)
{
    const QStringList r = righeTracciato(4, 150);
    for (int col = 4; col <= 150; ++col)
        EXPECT_EQ(r[1][col - 1], QChar(QLatin1Char('0' + col % 10))) << col;
    for (int col = 10; col <= 150; col += 10)
        EXPECT_EQ(r[0][col - 1], QChar(QLatin1Char('0' + (col / 10) % 10))) << col;
    for (int col = 3; col <= 140; ++col)
        EXPECT_EQ(r[2][col - 1], col % 10 == 0 ? QLatin1Char('0') : QLatin1Char(' ')) << col;
    EXPECT_EQ(r[2].size(), 140);
}

TEST(GridPrintout, ColumnsCut)
{
    struct Caso { int colonne; int pari; int dispari; };
    const Caso casi[] = {{80, 80, 80}, {0, 0, 0}, {-5, 0, 0}, {150, 150, 140}, {500, 150, 140}, {5, 5, 5}};
    for (const Caso& c : casi) {
        const QStringList r = righeTracciato(11, c.colonne);
        ASSERT_EQ(r.size(), 13);
        EXPECT_EQ(r[0].size(), std::min(c.pari, 150));
        for (int i = 1; i < r.size(); ++i)
            EXPECT_EQ(r[i].size(), i % 2 == 1 ? c.pari : c.dispari) << c.colonne << " " << i;
    }
    // Three-digit line numbers from 100 move the rest one column right.
    const QStringList r = righeTracciato(100, 80);
    EXPECT_EQ(r[99], (QStringLiteral("100 ") + unita).left(80));
    EXPECT_EQ(r[100], (QStringLiteral("101") + zeri).left(80));
}

// On the surface: straight to the printer, true pitch, the print font.
TEST(GridPrintout, PrintsOnItsOwnSurface)
{
    test::ContestoProtetto contestoProtetto;
    contesto().stampa.caratterestampa = QStringLiteral("Courier New");
    contesto().stampa.dimensionecarattere = 12;
    SuperficieStampa s;
    EXPECT_EQ(stampaTracciato(s, 0, 80), EsitoStampa::InAttesa);
    EXPECT_EQ(s.numeropagine(), 0);
    {
        test::FakeUi ui;
        EXPECT_EQ(stampaTracciato(s, 10, 150), EsitoStampa::Fallito);  // no output installed
        EXPECT_EQ(s.documento().pagine[0].elementi.size(), 0u);         // nothing composed for nowhere
    }
    test::UscitaProva uscita;
    installaUscitaStampa(&uscita);
    EXPECT_EQ(stampaTracciato(s, 10, 150), EsitoStampa::Stampato);
    installaUscitaStampa(nullptr);
    EXPECT_FALSE(s.anteprimaattiva());
    ASSERT_EQ(uscita.stampati.size(), 1u);
    const DocumentoStampa& d = uscita.stampati[0];
    EXPECT_EQ(d.scala(), 1.0);
    EXPECT_EQ(d.pagine[0].righe(), righeTracciato(10, 150));
    const auto& t = std::get<TestoStampa>(d.pagine[0].elementi[0]);
    EXPECT_EQ(t.corpo, 12);
    EXPECT_EQ(t.carattere, QStringLiteral("Courier New"));
}

}  // namespace
}  // namespace lumera
