// The component prints: stock, below minimum, inventory, and the component
// movements of a date range.

#include "warehouse/reports/stampecomponenti.h"

#include "core/context.h"
#include "core/engine/testhooks.h"
#include "reports_fixture.h"

namespace {

using namespace lumera;
using namespace reporttest;

QString macron(int n) { return QString(n, QChar(0x00AF)); }

class StampeComponenti : public ConComponenti {
protected:
    EsitoStampaComponenti stampa(StampaComponenti tipo, const char* categoria = "",
                                 Valorizzazione v = Valorizzazione::PrezzoMedioAcquisto)
    {
        uscita.stampati.clear();
        return stampaComponentiInUso({tipo, q(categoria), v}, false);
    }
    EsitoMovimentiComponenti movimenti(const char* dalla, const char* alla, const char* codice = "")
    {
        uscita.stampati.clear();
        const IntervalloMovimenti i = intervalloMovimentiComponenti(q(dalla), q(alla));
        return stampaMovimentiComponentiInUso({i.dalla, i.alla, q(codice)}, false);
    }
};

TEST_F(StampeComponenti, TheCategorySelects)
{
    componente("C1");
    componente("C2", [](RecComponente& c) { c.categoria = q("DADI"); });
    componente("C3", [](RecComponente& c) { c.categoria = q("**********"); });
    struct Caso {
        const char* categoria;
        int componenti;
    } casi[] = {{"", 2}, {"**********", 0}, {"viti", 1}, {"VITI", 1}, {"vit", 0}};
    for (const Caso& k : casi) {
        EXPECT_EQ(stampa(StampaComponenti::Magazzino, k.categoria).componenti, k.componenti) << k.categoria;
        if (k.categoria == std::string("viti")) {
            EXPECT_EQ(righe()[1], q("Data: ") + oggi() + b(23) + q("MAGAZZINO COMPONENTI  viti"));
            EXPECT_TRUE(righe()[6].startsWith(q("C1  ")));
        }
    }
}

TEST_F(StampeComponenti, BelowMinimumListsTheShortfallOnly)
{
    componente("C1", [](RecComponente& c) { c.esistenzafinale = 3; c.scortaminima = 10; });
    componente("C2", [](RecComponente& c) { c.esistenzafinale = 10; c.scortaminima = 10; });
    componente("C3", [](RecComponente& c) { c.esistenzafinale = -4; c.scortaminima = 0; });
    const EsitoStampaComponenti e = stampa(StampaComponenti::FuoriScorta);
    EXPECT_EQ(e.componenti, 1);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 6);  // the header and one line: no rule, no totals
    EXPECT_EQ(r[0], macron(70));
    EXPECT_EQ(r[1], q("Data: ") + oggi() + b(13) + q("COMPONENTI FUORI SCORTA  "));
    EXPECT_EQ(r[5], q("C1            Bullone M6                              -7,00"));
}

TEST_F(StampeComponenti, TheInventoryValuesTheFinalStock)
{
    componente("C1", [](RecComponente& c) {
        c.esistenzafinale = 3;
        c.valorecarico = 10;
        c.carico = 4;
        c.prezzo = 1.25;
    });
    componente("C2", [](RecComponente& c) { c.esistenzafinale = 0; c.carico = 5; });
    componente("C3", [](RecComponente& c) { c.esistenzafinale = -2; c.prezzo = 2; });
    EsitoStampaComponenti e = stampa(StampaComponenti::Inventario);
    QStringList r = righe();
    ASSERT_EQ(r.size(), 9);
    EXPECT_EQ(r[5], q("C1            Bullone M6                              3,00          7,50"));
    EXPECT_EQ(r[6], q("C3            Bullone M6                             -2,00          0,00"));  // no loads
    EXPECT_EQ(r[7], macron(93));
    EXPECT_EQ(r[8], b(44) + dx(q("1,00"), 14) + dx(q("7,50"), 14));

    e = stampa(StampaComponenti::Inventario, "", Valorizzazione::UltimoPrezzoAcquisto);
    r = righe();
    EXPECT_TRUE(r[4].endsWith(q("Valore (prezzo d'acquisto)")));
    EXPECT_TRUE(r[5].endsWith(q("3,00          3,75")));
    EXPECT_TRUE(r[6].endsWith(q("-2,00         -4,00")));
    EXPECT_EQ(e.totali[1], Money::fromCents(-25));
}

// A value at the average purchase price is its exact value rounded once to
// the cent (1 x 4.435,1249 / 3 = 1.478,37496...: never 1.478,3750 then
// 1.478,38), and so is the total of the exact values. Lire: once to the Lira.
TEST_F(StampeComponenti, TheAverageValueIsRoundedOnce)
{
    struct Caso {
        Edition edizione;
        double esistenza, valorecarico, carico;
        const char* testo;
        double valore;
    };
    const Caso casi[] = {
        {Edition::Euro, 1, 4435.1249, 3, "1.478,37", 1478.37},
        {Edition::Euro, -1, 4435.1249, 3, "-1.478,37", -1478.37},
        {Edition::Euro, 1, 4435.125, 3, "1.478,38", 1478.38},  // exactly half a cent: up
        {Edition::Lire, 1, 4435.49, 3, "1.478", 1478},         // 1.478,4966...: never 1.478,50 then 1.479
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        contesto().sessione.edizione = c.edizione;
        componente("C1", [&](RecComponente& r) {
            r.esistenzafinale = c.esistenza;
            r.valorecarico = c.valorecarico;
            r.carico = c.carico;
        });
        const EsitoStampaComponenti e = stampa(StampaComponenti::Inventario);
        const QStringList r = righe();
        ASSERT_EQ(r.size(), 8);
        EXPECT_TRUE(r[5].endsWith(dx(q(c.testo), 14))) << qPrintable(r[5]);
        EXPECT_TRUE(r[7].endsWith(dx(q(c.testo), 14))) << qPrintable(r[7]);
        EXPECT_EQ(e.totali[1], Money::fromDouble(c.valore));
    }
    contesto().sessione.edizione = Edition::Euro;
}

// Three values of 3,3333...: each line 3,33, the total of the exact values 10,00.
TEST_F(StampeComponenti, TheInventoryTotalAddsTheExactValues)
{
    for (const char* codice : {"C1", "C2", "C3"})
        componente(codice, [](RecComponente& r) {
            r.esistenzafinale = 1;
            r.valorecarico = 10;
            r.carico = 3;
        });
    const EsitoStampaComponenti e = stampa(StampaComponenti::Inventario);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 10);
    for (int i = 5; i < 8; ++i)
        EXPECT_TRUE(r[i].endsWith(dx(q("3,33"), 14))) << qPrintable(r[i]);
    EXPECT_EQ(r[9], b(44) + dx(q("3,00"), 14) + dx(q("10,00"), 14));
    EXPECT_EQ(e.totali[1], Money::fromUnits(10));
}

TEST_F(StampeComponenti, TheStockHasTwoLinesPerComponentAndSixTotals)
{
    componente("C1", [](RecComponente& c) {
        c.esistenzainiziale = 10;
        c.carico = 5;
        c.valorecarico = 6.25;
        c.scarico = 3;
        c.esistenzafinale = 12;
        c.scortaminima = 4;
    });
    componente("C2", [](RecComponente& c) {
        c.unitamisura = q("K");
        c.scortaminima = 1;
    });
    stampa(StampaComponenti::Magazzino);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 12);
    EXPECT_EQ(r[4], q("Codice       Descrizione"));
    EXPECT_TRUE(r[5].startsWith(q("      UM       Es.iniz.")));
    EXPECT_EQ(r[6], q("C1            Bullone M6"));
    EXPECT_EQ(r[7], q("      PZ          10,00          5,00          6,25          3,00         12,00          4,00"));
    EXPECT_TRUE(r[9].startsWith(b(6) + q("K  ") + dx(q("0,00"), 14)));
    EXPECT_EQ(r[10], macron(93));
    EXPECT_EQ(r[11], b(9) + q("         10,00          5,00          6,25          3,00         12,00          5,00"));
}

TEST_F(StampeComponenti, NothingSelectedPrintsZeroTotals)
{
    stampa(StampaComponenti::Magazzino);
    QStringList r = righe();
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[7], b(9) + dx(q("0,00"), 14).repeated(6));
    stampa(StampaComponenti::Inventario);
    r = righe();
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r[6], b(44) + dx(q("0,00"), 14).repeated(2));
}

TEST_F(StampeComponenti, TheLastComponentFillingAPageSendsTheTotalsToANewOne)
{
    contesto().stampa.righepagina = 7;
    componente("C1", [](RecComponente& c) { c.esistenzafinale = 1; });
    componente("C2", [](RecComponente& c) { c.esistenzafinale = 2; });
    componente("C3", [](RecComponente& c) { c.esistenzafinale = 3; });
    stampa(StampaComponenti::Inventario);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    // Header 5, C1 (6), C2 (7), C3 (8): the rule, then a new page.
    ASSERT_EQ(p[0].size(), 9);
    EXPECT_EQ(p[0][8], macron(93));
    ASSERT_EQ(p[1].size(), 7);
    EXPECT_EQ(p[1][0], macron(93));
    EXPECT_EQ(p[1][6], b(44) + dx(q("6,00"), 14) + dx(q("0,00"), 14));
    // The stock, two lines a component, six header lines.
    stampa(StampaComponenti::Magazzino);
    const auto m = pagine();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].size(), 6 + 2 + 1);  // C1 takes it to 8: rule
    EXPECT_EQ(m[3].size(), 6 + 2);      // the rule and the totals under a full header
}

TEST_F(StampeComponenti, AFigureWiderThanItsFieldStaysWhole)
{
    EXPECT_EQ(campoComponenti(Money::fromUnits(12345678901LL)), q("12.345.678.901,00"));
    EXPECT_EQ(campoComponenti(Money::fromUnits(123456789012LL)), q("123.456.789.012,00"));
    EXPECT_EQ(campoComponenti(Money::fromUnits(12345678901LL), true), q("12.345.678.901"));
    EXPECT_EQ(campoComponenti(Money()), dx(q("0,00"), 14));
    EXPECT_EQ(campoComponenti(Money(), true), b(14));
}

TEST_F(StampeComponenti, MovementsOfADateRange)
{
    componente("C1");
    componente("C2", [](RecComponente& c) { c.categoria = q("**********"); });
    movimento(1, "C1", "20050314", 1, 1, 0);
    movimento(2, "C1", "20050315", 0.5, 0.62, 0);
    movimento(3, "C1", "20050315", 0, 0, 3);
    movimento(4, "C2", "20050315", 7, 7, 0);
    movimento(5, "C9", "20050316", 2, 4, 0);
    EsitoMovimentiComponenti e = movimenti("__/__/2005", "__/__/2005");
    QStringList r = righe();
    ASSERT_EQ(r.size(), 9);
    EXPECT_EQ(r[1], q("Data: ") + oggi() + b(18) + q("MOVIMENTI COMPONENTI") + b(31) + q("Pag.  1"));
    EXPECT_EQ(r[4], colonneMovimentiComponenti());
    EXPECT_EQ(r[5], q("15/03  C1            Bullone M6                              0,50          0,62              "));
    EXPECT_EQ(r[6], q("15/03  C1            Bullone M6                                            0,00          3,00"));
    EXPECT_EQ(r[7], macron(95));
    EXPECT_EQ(r[8], b(53) + dx(q("0,50"), 12) + dx(q("0,62"), 14) + dx(q("3,00"), 14));
    EXPECT_EQ(e.righe, 2);

    // Only the from-date: that day; a code in lower case; a missing component.
    EXPECT_EQ(movimenti("14/03/2005", "").righe, 1);
    EXPECT_EQ(movimenti("14/03/2005", "31/12/2005", "c1").righe, 3);
    e = movimenti("16/03/2005", "__/__/2005");
    EXPECT_EQ(righe()[5], q("16/03  C9") + b(12) + b(30) + q("          2,00          4,00") + b(14));
    // From after to: header, rule, zero totals.
    e = movimenti("20/03/2005", "10/03/2005");
    r = righe();
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r[6], b(53) + dx(q("0,00"), 12) + dx(q("0,00"), 14) + dx(q("0,00"), 14));
}

TEST_F(StampeComponenti, MovementPagesAreNumbered)
{
    contesto().stampa.righepagina = 6;
    componente("C1");
    for (int i = 1; i <= 3; ++i)
        movimento(i, "C1", "20050315", 1, 1, 0);
    movimenti("15/03/2005", "15/03/2005");
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[0][1].endsWith(q("Pag.  1")));
    EXPECT_TRUE(p[1][1].endsWith(q("Pag.  2")));
}

TEST_F(StampeComponenti, TheLireEditionLeavesAZeroLoadValueBlank)
{
    contesto().sessione.edizione = Edition::Lire;
    componente("C1");
    movimento(1, "C1", "20050315", 0, 0, 3);
    movimenti("15/03/2005", "");
    EXPECT_EQ(righe()[5], q("15/03  C1            Bullone M6") + b(20) + b(28) + q("          3,00"));
}

TEST_F(StampeComponenti, AReadFailingInAnyScanGivesThePrintUp)
{
    componente("C1", [](RecComponente& c) { c.esistenzafinale = 3; c.scortaminima = 10; });
    componente("C2", [](RecComponente& c) { c.esistenzafinale = 3; c.scortaminima = 10; });
    movimento(1, "C1", "20050315", 1, 1, 0);
    movimento(2, "C2", "20050315", 1, 1, 0);
    struct Caso {
        std::function<bool()> stampa;
        int letture;  // the read that fails
        const char* posizione;
    } casi[] = {
        {[&] { return stampa(StampaComponenti::Magazzino).letturaFallita; }, 3, "3030"},
        {[&] { return stampa(StampaComponenti::FuoriScorta).letturaFallita; }, 3, "3031"},
        {[&] { return stampa(StampaComponenti::Inventario).letturaFallita; }, 3, "3032"},
        {[&] { return movimenti("15/03/2005", "").letturaFallita; }, 4, "3033"},  // the second movement
        {[&] { return movimenti("15/03/2005", "").letturaFallita; }, 5, "3034"},  // C2's read
    };
    for (const Caso& k : casi) {
        int n = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++n == k.letture ? int(VmxIoError) : 0;
        });
        EXPECT_TRUE(k.stampa()) << k.posizione;
        testhooks::setHook(nullptr);
        EXPECT_TRUE(bookstest::shown(*fake, q(k.posizione))) << k.posizione;
        EXPECT_TRUE(uscita.stampati.empty()) << k.posizione;
        EXPECT_TRUE(uscita.mostrati.empty());
        EXPECT_TRUE(uscita.pdf.empty());
    }
}

}  // namespace
