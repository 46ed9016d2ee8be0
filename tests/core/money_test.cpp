#include "core/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace lumera;

namespace {
Money m(double v) { return Money::fromDouble(v); }
}  // namespace

TEST(Money, FromDoubleIsTheNearestTenThousandth)
{
    struct Case { double in; std::int64_t raw; };
    const std::vector<Case> cases = {
        {0.0, 0},          {0.1, 1000},        {2.85, 28500},       {-2.85, -28500},
        {0.285, 2850},     {99.995, 999950},   {0.00004, 0},        {0.00006, 1},
        {-0.00006, -1},    {1936.27, 19362700}, {123456789.12, 1234567891200},
        {0.1 + 0.2, 3000}, {1e-30, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromDouble(c.in).raw(), c.raw) << c.in;
    EXPECT_EQ(m(12.34).toDouble(), 12.34);
}

TEST(Money, NothingWrapsOutOfRangeStaysOutOfRange)
{
    const Money top = Money::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Money out = Money::outOfRange();
    struct Case { const char* what; Money result; };
    const std::vector<Case> outside = {
        {"a double beyond the range", m(1e15)},
        {"minus a double beyond the range", m(-1e15)},
        {"infinity", m(HUGE_VAL)},
        {"NaN", m(std::nan(""))},
        {"sum past the top", top + Money::fromRaw(1)},
        {"difference past the bottom", -top - Money::fromRaw(1)},
        {"sum in place", [&] { Money t = top; t += Money::fromRaw(1); return t; }()},
        {"times a factor", m(1e14) * 10},
        {"whole units", Money::fromUnits(1000000000000000)},
        {"cents", Money::fromCents(std::numeric_limits<std::int64_t>::max() / 10)},
        {"exact product", multiplyRound(m(900000000000000), m(2), Rounding::Nearest)},
        {"product then divided", multiplyDivideRound(m(900000000000000), m(200), 100, Rounding::CentHalfUp)},
        {"quotient", divideRound(m(900000000000000), m(0.5), Rounding::Nearest)},
        {"rounding up past the top", roundMoney(top, Rounding::LiraHalfUp)},
        {"out of range plus anything", out + m(1)},
        {"out of range minus itself", out - out},
        {"out of range negated", -out},
        {"out of range made positive", out.abs()},
        {"out of range rounded", roundMoney(out, Rounding::CentHalfUp)},
        {"out of range times 0", out * 0},
    };
    for (const auto& c : outside) {
        EXPECT_FALSE(c.result.inRange()) << c.what;
        EXPECT_EQ(c.result, out) << c.what;
        EXPECT_TRUE(std::isnan(c.result.toDouble())) << c.what;
    }
    // The edges themselves fit.
    EXPECT_TRUE(top.inRange());
    EXPECT_TRUE((-top).inRange());
    EXPECT_EQ((-top).abs(), top);
    EXPECT_EQ(m(1e14) * 9, Money::fromUnits(900000000000000));
    EXPECT_EQ(m(900000000000000) + m(22337203685477), Money::fromUnits(922337203685477));
    EXPECT_EQ(roundMoney(top, Rounding::CentHalfUp), Money::fromRaw(9223372036854775800));

    // A scan: once a sum leaves the range, taking amounts off again does not
    // bring back a number.
    Money total;
    for (int i = 0; i < 20; ++i)
        total += m(50000000000000);
    EXPECT_FALSE(total.inRange());
    for (int i = 0; i < 20; ++i)
        total -= m(50000000000000);
    EXPECT_FALSE(total.inRange());
}

// A zero divisor has no result: out of range under every rule, never a
// killed process.
TEST(Money, AZeroDivisorIsOutOfRange)
{
    const Money out = Money::outOfRange();
    for (const Rounding rule : {Rounding::Nearest, Rounding::CentHalfUp, Rounding::LiraVat, Rounding::ThousandthDown}) {
        const struct {
            const char* what;
            Money result;
        } cases[] = {
            {"a / 0", divideRound(m(100), 0, rule)},
            {"a / zero amount", divideRound(m(100), Money(), rule)},
            {"0 / 0", divideRound(Money(), 0, rule)},
            {"a * b / 0", multiplyDivideRound(m(100), m(22), 0, rule)},
            {"a * b / zero amount", multiplyDivideRound(m(100), m(22), Money(), rule)},
            {"a * 0 / zero amount", multiplyDivideRound(m(100), Money(), Money(), rule)},
            {"a * n / 0", multiplyRatioRound(m(-7.5), 3, 0, rule)},
        };
        for (const auto& c : cases)
            EXPECT_EQ(c.result, out) << c.what << " rule " << int(rule);
    }
    // Beside them the divisors that work still do.
    EXPECT_EQ(divideRound(m(100), -4, Rounding::Nearest), m(-25));
    EXPECT_EQ(multiplyDivideRound(m(100), m(22), m(-1), Rounding::Nearest), m(-2200));
}

TEST(Money, SumsDoNotDrift)
{
    // 20000 times 0,01 in doubles is not 200.
    Money total;
    for (int i = 0; i < 20000; ++i)
        total += m(0.01);
    EXPECT_EQ(total, Money::fromUnits(200));
    EXPECT_EQ(total.toDouble(), 200.0);
    EXPECT_EQ(m(0.1) + m(0.2), m(0.3));
    EXPECT_LT(m(-1), m(0.5));
    EXPECT_EQ((m(3) - m(5)).abs(), m(2));
    EXPECT_EQ(m(33.33) * 3, m(99.99));
}

TEST(Money, EachRoundingRuleAsWritten)
{
    struct Case { double in; Rounding rule; double out; };
    const std::vector<Case> cases = {
        {0.285, Rounding::CentHalfUp, 0.29},     {0.2849, Rounding::CentHalfUp, 0.28},
        {-0.285, Rounding::CentHalfUp, -0.28},   {-0.2851, Rounding::CentHalfUp, -0.29},
        {0.005, Rounding::CentHalfUp, 0.01},     {0.0049, Rounding::CentHalfUp, 0.0},
        {2.002, Rounding::CentPlus009, 2.01},    {20.02, Rounding::CentPlus009, 20.02},
        {2.0009, Rounding::CentPlus009, 2.0},    {2.0011, Rounding::CentPlus009, 2.01},
        {33.3333, Rounding::CentDown, 33.33},    {-33.3333, Rounding::CentDown, -33.34},
        {2.5, Rounding::LiraHalfUp, 3},          {-2.5, Rounding::LiraHalfUp, -2},
        {40.2, Rounding::LiraVat, 41},           {40.08, Rounding::LiraVat, 40},
        {40.1, Rounding::LiraVat, 41},           {200, Rounding::LiraVat, 200},
        {33333.33, Rounding::LiraDown, 33333},   {-0.5, Rounding::LiraDown, -1},
        {1.2345, Rounding::ThousandthDown, 1.234}, {1.2349, Rounding::ThousandthDown, 1.234},
        {1400, Rounding::ThousandLireHalf, 1000}, {1600, Rounding::ThousandLireHalf, 2000},
        {2499, Rounding::ThousandLireHalf, 2000}, {2600, Rounding::ThousandLireHalf, 3000},
        {-1400, Rounding::ThousandLireHalf, -1000},
        {1.23456, Rounding::Nearest, 1.2346},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundMoney(m(c.in), c.rule), m(c.out)) << c.in << " rule " << int(c.rule);
}

TEST(Money, ThousandsOfTheAnnualLists)
{
    const std::vector<std::pair<double, double>> cases = {
        {1500, 1000}, {1501, 2000}, {999, 1000}, {500, 0}, {0, 0}, {2000, 2000}, {2500.5, 3000}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(roundThousandLireLists(m(in)), m(out)) << in;
}

TEST(Money, VatIsRoundedOnTheExactProduct)
{
    struct Case { double taxable, rate; Money (*rule)(Money, Money); double vat; };
    const std::vector<Case> cases = {
        {2.85, 10, vatEuro, 0.29},  // on doubles the same rule gives 0,28
        {100, 20, vatEuro, 20},       {0.05, 10, vatEuro, 0.01},
        {100.10, 20, vatForeign, 20.02}, {10.01, 20, vatForeign, 2.01},
        {1005, 4, vatLire, 41},        {1002, 4, vatLire, 40},       {1000, 20, vatLire, 200},
        {-2.85, 10, vatEuro, -0.28},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rule(m(c.taxable), m(c.rate)), m(c.vat)) << c.taxable << " at " << c.rate;
}

TEST(Money, ExactProductsAndQuotients)
{
    EXPECT_EQ(divideRound(m(100), 3, Rounding::Nearest), m(33.3333));
    EXPECT_EQ(divideRound(m(200), 3, Rounding::Nearest), m(66.6667));
    EXPECT_EQ(divideRound(m(100), 3, Rounding::CentDown), m(33.33));
    EXPECT_EQ(divideRound(m(-100), 3, Rounding::CentDown), m(-33.34));
    EXPECT_EQ(multiplyRound(m(5.16), m(1936.27), Rounding::LiraHalfUp), m(9991));
    EXPECT_EQ(multiplyRound(m(1.5), m(1.5), Rounding::Nearest), m(2.25));
    EXPECT_EQ(divideRound(m(1), m(3), Rounding::Nearest), m(0.3333));
}

TEST(Money, TimesAStoredDoubleTakesItsExactBinaryValue)
{
    struct Case {
        const char* what;
        Money quantita;
        double prezzo;
        Rounding regola;
        std::int64_t raw;
    };
    const Case casi[] = {
        {"5 x the double nearest 10/3", m(5), 10.0 / 3.0, Rounding::Nearest, 166667},
        // 0,1 as a double lies above 0,1: the product is a hair over 0,01.
        {"0,1 x 0,1", m(0.1), 0.1, Rounding::Nearest, 100},
        {"a sign", m(-3), 2.5, Rounding::Nearest, -75000},
        {"a half ten-thousandth goes to even", m(0.0001), 0.5, Rounding::Nearest, 0},
        {"three halves go to even", m(0.0003), 0.5, Rounding::Nearest, 2},
        // The double 0.285 lies below 0,285: one rounding, on its binary value.
        {"the double's own value decides the cent", m(1), 0.285, Rounding::CentHalfUp, 2800},
        {"a large price", m(2), 1e12, Rounding::Nearest, 20000000000000000},
        {"a tiny price", m(1), 1e-300, Rounding::Nearest, 0},
        {"a tiny price under a rule that floors", m(-1), 1e-300, Rounding::CentDown, -100},
        {"a zero price", m(7), 0.0, Rounding::Nearest, 0},
    };
    for (const Case& c : casi)
        EXPECT_EQ(multiplyDoubleRound(c.quantita, c.prezzo, c.regola).raw(), c.raw) << c.what;

    EXPECT_FALSE(multiplyDoubleRound(m(1e10), 1e10, Rounding::Nearest).inRange());
    EXPECT_FALSE(multiplyDoubleRound(m(1), 1e300, Rounding::Nearest).inRange());
    EXPECT_FALSE(multiplyDoubleRound(m(1), HUGE_VAL, Rounding::Nearest).inRange());
    EXPECT_FALSE(multiplyDoubleRound(m(1), std::nan(""), Rounding::Nearest).inRange());
    EXPECT_FALSE(multiplyDoubleRound(Money::outOfRange(), 1.0, Rounding::Nearest).inRange());
    // Up to the top of the range and no further.
    const Money top = Money::fromRaw(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(multiplyDoubleRound(top, 1.0, Rounding::Nearest), top);
    EXPECT_FALSE(multiplyDoubleRound(top, 1.0000001, Rounding::Nearest).inRange());
}
