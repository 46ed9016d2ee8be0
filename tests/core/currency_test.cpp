#include "core/currency.h"

#include "core/context.h"
#include "core/engine/vmx.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace lumera;

namespace {

class Currency : public ::testing::Test {
protected:
    test::ContestoProtetto contestoProtetto;
};

}  // namespace

TEST_F(Currency, ConvertiEuroCutsAtThousandthsAndRoundsTheMagnitude)
{
    struct Case { double factor, lire, euro; };
    const std::vector<Case> cases = {
        {1000, 12345, 12.35},   {1000, 12344, 12.34},   {1000, -12345, -12.35}, {1000, 999, 1.00},
        {1000, 4, 0.00},        {1000, 5, 0.01},        {1000, 0, 0},
        {2000, 10009, 5.00},    {2000, 10010, 5.01},
        {1936.27, 1000000, 516.46},   {1936.27, 5000000, 2582.28},  {1936.27, 12000000, 6197.48},
        {1936.27, 18500, 9.55},       {1936.27, 7250, 3.74},        {1936.27, 999, 0.52},
        {1936.27, 1, 0.00},           {1936.27, -2500000, -1291.14}, {1936.27, 242, 0.12},
        {1936.27, 1000, 0.52},        {1936.27, 2000, 1.03},        {1936.27, -1000, -0.52},
        {1936.27, 10000, 5.16},       {1936.27, 2500, 1.29},        {1936.27, -10000, -5.16},
        {1936.27, 193627, 100.00},
        {0, 1.2345, 1.23},            {0, 0.005, 0.01},             {0, 1234.5, 1234.5},
        {1, 1.2345, 1.23},
    };
    for (const auto& c : cases) {
        contesto().sessione.fattorecambio = c.factor;
        double amount = c.lire;
        const double r = convertieuro(amount);
        EXPECT_EQ(r, c.euro) << c.lire << " at " << c.factor;
        EXPECT_EQ(amount, c.euro) << "argument holds the result";
        EXPECT_EQ(euroDaLire(Money::fromDouble(c.lire), c.factor), Money::fromDouble(c.euro));
    }
}

TEST_F(Currency, FactorZeroBecomesOneInTheContext)
{
    contesto().sessione.fattorecambio = 0;
    double a = 0.005;
    convertieuro(a);
    EXPECT_EQ(contesto().sessione.fattorecambio, 1.0);
    double b = 2.5;
    EXPECT_EQ(convertilire(b), 3.0);
}

TEST_F(Currency, ConvertiLireHalfUpToWholeLire)
{
    struct Case { double factor, euro, lire; };
    const std::vector<Case> cases = {
        {1, 2.5, 3},           {1, -2.5, -2},          {1000, 12.345, 12345}, {1000, -1.5, -1500},
        {1936.27, 5.16, 9991}, {1936.27, 0.01, 19},    {1936.27, 0.02, 39},   {1936.27, 516.46, 1000006},
        {1936.27, 0, 0},       {0, 12.5, 0},
    };
    for (const auto& c : cases) {
        contesto().sessione.fattorecambio = c.factor;
        double amount = c.euro;
        EXPECT_EQ(convertilire(amount), c.lire) << c.euro << " at " << c.factor;
        EXPECT_EQ(amount, c.lire);
    }
}

TEST_F(Currency, AResultThatDoesNotFitIsRefusedNeverWrapped)
{
    struct Case {
        bool lire;  // convertilire, else convertieuro
        double factor, amount;
        const char* message;  // nullptr: converted
        double result;
    };
    const std::vector<Case> cases = {
        {true, 1936.27, 477e9, "L'importo 477.000.000.000,00 convertito in Lire supera il massimo gestibile: "
                               "conversione non eseguita", 0},
        {true, 1936.27, -477e9, "L'importo -477.000.000.000,00 convertito in Lire supera il massimo gestibile: "
                                "conversione non eseguita", 0},
        {true, 1936.27, 476e9, nullptr, 921664520000000},
        {true, 1936.27, 1e16, "L'importo 10.000.000.000.000.000,00 convertito in Lire supera il massimo gestibile: "
                              "conversione non eseguita", 0},
        {true, 1e10, 1, "L'importo 1,00 convertito in Lire supera il massimo gestibile: conversione non eseguita", 0},
        {false, 1936.27, 1e16, "L'importo 10.000.000.000.000.000,00 convertito in Euro supera il massimo gestibile: "
                               "conversione non eseguita", 0},
        {false, 0.5, 5e14, "L'importo 500.000.000.000.000,00 convertito in Euro supera il massimo gestibile: "
                           "conversione non eseguita", 0},
        {false, 1936.27, 9e14, nullptr, 464811209180.54},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + (c.lire ? " in Lire at " : " in Euro at ") + std::to_string(c.factor));
        test::FakeUi ui;
        contesto().sessione.fattorecambio = c.factor;
        double amount = c.amount;
        int stato = -1;
        const double r = c.lire ? convertilire(amount, &stato) : convertieuro(amount, &stato);
        const Money pure = c.lire ? lireDaEuro(Money::fromDouble(c.amount), c.factor)
                                  : euroDaLire(Money::fromDouble(c.amount), c.factor);
        if (!c.message) {
            EXPECT_EQ(stato, 0);
            EXPECT_EQ(r, c.result);
            EXPECT_EQ(amount, c.result);
            EXPECT_EQ(pure, Money::fromDouble(c.result));
            EXPECT_TRUE(ui.events.empty());
            continue;
        }
        EXPECT_EQ(stato, VmxBadValue);
        EXPECT_TRUE(std::isnan(r)) << r;
        EXPECT_TRUE(std::isnan(amount)) << "no archive takes it";
        EXPECT_FALSE(pure.inRange());
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], QString::fromUtf8(c.message));
        EXPECT_EQ(ui.events.back().title, QStringLiteral("Errore"));
        EXPECT_EQ(ui.events.back().icon, Icon::Exclamation);
        EXPECT_EQ(ui.beeps(), 1);
    }
}
