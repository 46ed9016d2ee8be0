// The update of the sheet from the company's own chart of accounts: the
// lookup goes through the description index, whatever the kind of entry.

#include "spreadsheet/comandifoglio.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "support/books_fixture.h"

#include <gtest/gtest.h>

namespace bookstest {
namespace {

class FoglioPianoConti : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        standardChart();
        putAccount(QStringLiteral("00060"), QStringLiteral("S"), QStringLiteral("00003"), QStringLiteral("00008"),
                   QStringLiteral("Banca Alfa"));
        // A description longer than the 30 characters the index compares.
        putAccount(QStringLiteral("00061"), QStringLiteral("S"), QStringLiteral("00003"), QStringLiteral("00008"),
                   QStringLiteral("Spese di manutenzione impianti e macchinari"));
        for (auto [chiave, saldo] : {std::pair{"00060", 1234.5}, {"00061", -80.0}, {"00051", 300.0}}) {
            RecPianoConti r = account(QString::fromLatin1(chiave));
            r.saldo = saldo;
            ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], QString::fromLatin1(chiave), r, VmxWrite), VmxOk);
        }
    }
};

TEST_F(FoglioPianoConti, BalancesOfEveryKindOfEntryGoRightOfTheirNames)
{
    ModelloFoglio f;
    f.CellText(5, 1, "Banca Alfa");
    f.CellText(5, 2, "x");
    f.CellText(6, 1, "Banca Alfx");  // misspelt
    f.CellText(6, 2, "resta");
    f.CellText(7, 3, "Rossi");       // a customer, in the last used column
    f.CellText(8, 1, "Spese di manutenzione impianti e macchinari");
    f.CellNumber(9, 1, 12);          // a number naming no account
    f.CellText(9, 2, "resta");

    EXPECT_EQ(aggiornaDaPianoConti(f, saldoDalPianoConti(), Edition::Euro), 3);
    EXPECT_EQ(f.CellNumber(5, 2), 1234.5);
    EXPECT_EQ(f.CellText(5, 2), "1.234,50");
    EXPECT_EQ(f.CellText(6, 2), "resta");
    EXPECT_EQ(f.CellNumber(7, 4), 300.0);
    EXPECT_EQ(f.CellNumber(8, 2), -80.0);
    EXPECT_EQ(f.CellText(9, 2), "resta");
    EXPECT_EQ(f.CurrentRow(), 8);
    EXPECT_EQ(f.CurrentColumn(), 2);
    EXPECT_TRUE(fake->events.empty());
}

}  // namespace
}  // namespace bookstest
