#include "core/currency.h"

#include "core/context.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lumera;

namespace {

class Currency : public ::testing::Test {
protected:
    void SetUp() override { saved = contesto().sessione.fattorecambio; }
    void TearDown() override { contesto().sessione.fattorecambio = saved; }
    double saved = 0;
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

TEST(Twips, CentimetresAndTwips)
{
    struct Cm { const char* text; std::int32_t twips; };
    const std::vector<Cm> cm = {{"2", 1134}, {"2,5", 1418}, {"1,5", 850}, {"", 0}, {"abc", 0}, {"0,5", 284}, {"2.5", 1418}};
    for (const auto& c : cm) {
        const QString text = QString::fromLatin1(c.text);
        QString copy = text;
        EXPECT_EQ(cmintwips(copy), c.twips) << c.text;
        EXPECT_EQ(copy, text) << "the caller's text is not changed";
    }
    EXPECT_EQ(cmintwips(QStringLiteral("99999999")), std::numeric_limits<std::int32_t>::max());
    const std::vector<std::pair<float, const char*>> tw = {{567, "1,00"}, {1418, "2,50"}, {0, "0,00"}, {11340, "20,00"}};
    for (const auto& [t, s] : tw)
        EXPECT_EQ(twipsincm(t), QString::fromLatin1(s)) << t;
}
