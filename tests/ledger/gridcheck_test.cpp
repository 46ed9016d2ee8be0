#include "ledger/gridcheck.h"

#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lumera;
using lumera::test::FakeUi;

namespace {

struct Row {
    int index;
    const char* conto;
    double dare;
    double avere;
};

struct Grid {
    explicit Grid(int rows) : conti(static_cast<std::size_t>(rows)), dare(conti.size()), avere(conti.size()) {}
    Grid& with(std::initializer_list<Row> rows)
    {
        for (const Row& r : rows) {
            conti[static_cast<std::size_t>(r.index)] = QString::fromLatin1(r.conto);
            dare[static_cast<std::size_t>(r.index)] = r.dare;
            avere[static_cast<std::size_t>(r.index)] = r.avere;
        }
        return *this;
    }
    std::vector<QString> conti;
    std::vector<double> dare, avere;
};

const char* kNoAccount = "E' STATO INSERITO UN IMPORTO MA NON IL CONTO";
const char* kNoAmount = "E' STATO INSERITO UN CONTO MA NON L'IMPORTO";
const char* kBoth = "E' STATO INSERITO UN IMPORTO SIA IN DARE CHE IN AVERE";
const char* kTooLarge = "IMPORTO TROPPO GRANDE: IL TOTALE SUPERA IL MASSIMO GESTIBILE";

}  // namespace

TEST(GridCheck, RowFaultsAndBalance)
{
    struct Case {
        const char* name;
        int rows;
        std::vector<Row> content;
        int esito, riga, colonna;
        const char* message;  // nullptr: no message
        const char* title;
    };
    const std::vector<Case> cases = {
        {"empty grid", 20, {}, 0, -1, 0, nullptr, nullptr},
        {"balanced", 20, {{3, "00051", 100, 0}, {4, "00052", 0, 100}}, 0, -1, 0, nullptr, nullptr},
        {"amount without account", 20, {{2, "", 50, 0}}, -1, 2, 1, kNoAccount, "Errore"},
        {"earlier test wins over earlier row", 20, {{1, "00051", 0, 0}, {6, "", 0, 10}}, -1, 6, 1, kNoAccount, "Errore"},
        {"account without amount", 20, {{1, "00051", 0, 0}, {2, "00052", 5, 0}}, -1, 1, 2, kNoAmount, "Errore"},
        {"both sides", 20, {{0, "00051", 10, 10}}, -1, 0, 2, kBoth, "Errore"},
        {"a cent off", 20, {{0, "00051", 100.00, 0}, {1, "00052", 0, 99.99}}, -1, -1, 0,
         "Dare 100,00 – Avere 99,99: differenza 0,01", "SBILANCIO"},
        {"half a cent goes up", 20, {{0, "00051", 100.00, 0}, {1, "00052", 0, 99.995}}, -1, -1, 0,
         "Dare 100,00 – Avere 99,995: differenza 0,01", "SBILANCIO"},
        {"under half a cent passes", 20, {{0, "00051", 100.00, 0}, {1, "00052", 0, 99.9951}}, 0, -1, 0, nullptr, nullptr},
        {"converted Lire", 20, {{0, "00051", 0.52, 0}, {1, "00052", 0.52, 0}, {2, "00053", 0, 1.03}}, -1, -1, 0,
         "Dare 1,04 – Avere 1,03: differenza 0,01", "SBILANCIO"},
        {"large imbalance", 20, {{0, "00051", 1234.5, 0}, {1, "00052", 0, 0.01}}, -1, -1, 0,
         "Dare 1.234,50 – Avere 0,01: differenza 1.234,49", "SBILANCIO"},
        {"generic movement, row 99", 100, {{0, "00051", 5, 0}, {99, "", 0, 5}}, -1, 99, 1, kNoAccount, "Errore"},
        {"debits beyond the range", 20, {{0, "00051", 9e14, 0}, {1, "00052", 9e14, 0}, {2, "00053", 0, 1}}, -1, 1, 2,
         kTooLarge, "Errore"},
        {"credits beyond the range", 20, {{0, "00051", 1, 0}, {3, "00052", 0, -9e14}, {4, "00053", 0, -9e14}}, -1, 4, 2,
         kTooLarge, "Errore"},
        {"an amount that is no amount", 20, {{0, "00051", 1e300, 0}, {1, "00052", 0, 1e300}}, -1, 0, 2, kTooLarge, "Errore"},
        {"only the difference beyond", 20, {{0, "00051", 9e14, 0}, {1, "00052", 0, -9e14}}, -1, -1, 0, kTooLarge, "Errore"},
        {"at the edge it still balances", 20, {{0, "00051", 9e14, 0}, {1, "00052", 2e13, 0}, {2, "00053", 0, 9.2e14}},
         0, -1, 0, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        FakeUi fake;
        Grid g(c.rows);
        for (const Row& r : c.content)
            g.with({r});
        const EsitoGriglia e = controllagriglia(g.conti, g.dare, g.avere);
        EXPECT_EQ(e.esito, c.esito) << c.name;
        EXPECT_EQ(e.riga, c.riga) << c.name;
        EXPECT_EQ(e.colonna, c.colonna) << c.name;
        if (!c.message) {
            EXPECT_TRUE(fake.events.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(fake.messages().size(), 1u) << c.name;
        EXPECT_EQ(fake.messages()[0], QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(fake.events.back().title, QString::fromLatin1(c.title)) << c.name;
        EXPECT_EQ(fake.events.back().icon, Icon::Exclamation);
        EXPECT_EQ(fake.beeps(), 1);
    }
}

TEST(GridCheck, ManySmallRowsDoNotDrift)
{
    // Ten rows of 0,10 against one of 1,00: doubles sum to 0,9999999999999999.
    FakeUi fake;
    Grid g(100);
    for (int i = 0; i < 10; ++i)
        g.with({{i, "00051", 0.10, 0}});
    g.with({{10, "00052", 0, 1.00}});
    EXPECT_EQ(controllagriglia(g.conti, g.dare, g.avere, Edition::Lire).esito, 0);
    EXPECT_EQ(controllagriglia(g.conti, g.dare, g.avere, Edition::Euro).esito, 0);
    EXPECT_TRUE(fake.events.empty());
}

TEST(GridCheck, LireEditionRefusesAnyDifference)
{
    FakeUi fake;
    Grid g(20);
    g.with({{0, "00051", 1000, 0}, {1, "00052", 0, 999}});
    const EsitoGriglia e = controllagriglia(g.conti, g.dare, g.avere, Edition::Lire);
    EXPECT_EQ(e.esito, -1);
    EXPECT_EQ(e.sbilancio, QStringLiteral(" 1"));
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_EQ(fake.messages()[0], QStringLiteral("Dare 1.000 – Avere 999: differenza 1"));
    EXPECT_EQ(fake.events.back().title, QStringLiteral("SBILANCIO"));
    g.with({{0, "00051", 1770, 0}, {1, "00052", 0, 1422}});
    fake.clear();
    EXPECT_EQ(controllagriglia(g.conti, g.dare, g.avere, Edition::Euro).esito, -1);
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_EQ(fake.messages()[0], QStringLiteral("Dare 1.770,00 – Avere 1.422,00: differenza 348,00"));
}

TEST(GridCheck, WorkingContextForm)
{
    test::ContestoProtetto contestoProtetto;
    Contesto& c = contesto();
    c.sessione.edizione = Edition::Euro;
    c.consegne.contiregistrazione = {};
    c.consegne.dareregistrazione = {};
    c.consegne.avereregistrazione = {};
    c.consegne.rigaerrore = 7;
    c.consegne.colonnaerrore = 7;
    c.consegne.chiave = QStringLiteral("prima");
    {
        FakeUi fake;
        c.consegne.contiregistrazione[0] = QStringLiteral("00051");
        c.consegne.dareregistrazione[0] = 100;
        c.consegne.contiregistrazione[19] = QStringLiteral("00052");
        c.consegne.avereregistrazione[19] = 99.99;
        controllaregistrazione();
        EXPECT_EQ(c.consegne.esitocontrollo, -1);
        EXPECT_EQ(c.consegne.chiave, QStringLiteral("0,01"));
        EXPECT_EQ(c.consegne.rigaerrore, 7) << "left as it was on an imbalance";
        EXPECT_EQ(c.consegne.colonnaerrore, 7);
    }
    {
        FakeUi fake;
        c.consegne.contiregistrazione[19].clear();
        controllaregistrazione();
        EXPECT_EQ(c.consegne.esitocontrollo, -1);
        EXPECT_EQ(c.consegne.rigaerrore, 19);
        EXPECT_EQ(c.consegne.colonnaerrore, 1);
        EXPECT_EQ(c.consegne.chiave, QStringLiteral("0,01")) << "left as it was on a row fault";
    }
    {
        FakeUi fake;
        c.consegne.contiregistrazione[19] = QStringLiteral("00052");
        c.consegne.avereregistrazione[19] = 100;
        controllaregistrazione();
        EXPECT_EQ(c.consegne.esitocontrollo, 0);
        EXPECT_TRUE(fake.events.empty());
    }
}
