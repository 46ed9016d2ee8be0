#include "core/format.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cmath>
#include <vector>

using namespace lumera;

namespace {

struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

const std::vector<FormatCase>& formatCases()
{
    static const std::vector<FormatCase> cases = {
        {1234.56, "###,###,##0.00", "1.234,56"},
        {0, "###,###,##0.00", "0,00"},
        {-1234.5, "###,###,##0.00", "-1.234,50"},
        {1234567.891, "###,###,##0.00", "1.234.567,89"},
        {999999999.995, "###,###,##0.00", "1.000.000.000,00"},
        {0.285, "0.00", "0,29"},
        {-0.285, "0.00", "-0,29"},
        {0.005, "0.00", "0,01"},
        {-0.004, "0.00", "0,00"},
        {2.675, "0.00", "2,68"},
        {0, "##,###,###,###", ""},
        {1234567, "##,###,###,###", "1.234.567"},
        {-1234567, "#,###,###,###", "-1.234.567"},
        {999, "#,###,###,###", "999"},
        {0.4, "#,###,###,###", ""},
        {0, "#,###,###,###", ""},
        {1234567.5, "##,####,###,###0.00", "1.234.567,50"},
        {0, "##,####,###,###0.00", "0,00"},
        {42, "#####0", "42"},
        {0, "#####0", "0"},
        {2.5, "#####0", "3"},
        {-2.5, "#####0", "-3"},
        {1234567, "#####0", "1234567"},
        {5, "#0.00", "5,00"},
        {-0.5, "#0.00", "-0,50"},
        {0.5, "###0.00", "0,50"},
        {12345.678, "###0.00", "12345,68"},
        {42, "00000", "00042"},
        {123456, "00000", "123456"},
        {1234, "00000000", "00001234"},
        {1234.5, "00000000000.00", "00000001234,50"},
        {1234.5, " ###,###,##0.00", " 1.234,50"},
        {0, " ##,###,###,###", " "},
        {1936.27, "###0.0000", "1936,2700"},
        {1936.27, "#0.0000000", "1936,2700000"},
        {0.5, "#.##", ",5"},
        {-5, "0.00;(0.00)", "(5,00)"},
        {5, "0.00;(0.00)", "5,00"},
        {0, "0.00;(0.00);\"zero\"", "zero"},
        {0.125, "0.0%", "12,5%"},
        {7, "\"N. \"0", "N. 7"},
    };
    return cases;
}

}  // namespace

TEST(Format, PatternFamilyWithItalianSeparators)
{
    for (const auto& c : formatCases())
        EXPECT_EQ(formatta(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.pattern;
}

TEST(Format, TheProcessLocaleChangesNothing)
{
    // Qt takes the desktop's locale at start-up; the output must not follow it.
    const char* tried[] = {"it_IT.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "C"};
    const QLocale before;
    for (const char* name : tried) {
        if (!std::setlocale(LC_ALL, name))
            continue;
        QLocale::setDefault(QLocale(QString::fromLatin1(name).left(5)));
        for (const auto& c : formatCases())
            EXPECT_EQ(formatta(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
                << name << ": " << c.value << " with " << c.pattern;
        EXPECT_EQ(Val(QStringLiteral("12.5")), 12.5) << name;
        EXPECT_EQ(Str(12.5), QStringLiteral(" 12.5")) << name;
    }
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(before);
}

TEST(Format, ExactForFixedPointAndWholeNumbers)
{
    EXPECT_EQ(formatta(Money::fromRaw(28500), QStringLiteral("0.00")), QStringLiteral("2,85"));
    EXPECT_EQ(formatta(Money::fromRaw(50), QStringLiteral("0.00")), QStringLiteral("0,01"));
    EXPECT_EQ(formatta(Money::fromRaw(-50), QStringLiteral("0.00")), QStringLiteral("-0,01"));
    EXPECT_EQ(formatta(Money::fromRaw(-49), QStringLiteral("0.00")), QStringLiteral("0,00"));
    EXPECT_EQ(formatta(Money::fromUnits(1234567), QStringLiteral("###,###,##0.00")), QStringLiteral("1.234.567,00"));
    EXPECT_EQ(formatta(Money(), QStringLiteral("##,###,###,###")), QString());
    EXPECT_EQ(formatta(44, QStringLiteral("00000000")), QStringLiteral("00000044"));
    EXPECT_EQ(formatta(-7LL, QStringLiteral("#####0")), QStringLiteral("-7"));
    EXPECT_EQ(formatta(std::int16_t(12), QStringLiteral("00")), QStringLiteral("12"));
    EXPECT_EQ(formatta(std::int32_t(1234), QStringLiteral("#,##0")), QStringLiteral("1.234"));
    EXPECT_EQ(formatta(std::int64_t(-1234567), QStringLiteral("#,##0")), QStringLiteral("-1.234.567"));
    EXPECT_EQ(formatta(0, QStringLiteral("#,###")), QString());
    EXPECT_EQ(formatta(1234.5, QString()), QStringLiteral("1234,5"));
    EXPECT_EQ(formatta(-0.25, QString()), QStringLiteral("-0,25"));
    EXPECT_EQ(formatta(0.0, QString()), QStringLiteral("0"));
    EXPECT_EQ(formatta(0, QString()), QStringLiteral("0"));
    EXPECT_EQ(formatta(Money::fromRaw(-12500), QString()), QStringLiteral("-1,25"));
    EXPECT_EQ(formatta(Money::outOfRange(), QStringLiteral("###,##0.00")), QStringLiteral("**********"));
    EXPECT_EQ(formatta(Money::fromUnits(1000000000000) * 1000, QString()), QStringLiteral("*"));
}

TEST(Format, StrWritesThePlainNumberText)
{
    const std::vector<std::pair<double, const char*>> cases = {
        {12.5, " 12.5"},   {-12.5, "-12.5"},  {0, " 0"},       {1, " 1"},
        {0.5, " .5"},      {-0.5, "-.5"},     {0.01, " .01"},  {0.1 + 0.2, " .3"},
        {1e15, " 1E+15"},  {1.5e-5, " 1.5E-05"}, {0.0001, " .0001"},
        {123456789012345.0, " 123456789012345"}, {1936.27, " 1936.27"}, {42, " 42"},
    };
    for (const auto& [v, s] : cases)
        EXPECT_EQ(Str(v), QString::fromLatin1(s)) << v;
}

TEST(Format, ValReadsAPointWhateverTheLocale)
{
    const std::vector<std::pair<const char*, double>> cases = {
        {"12.5", 12.5},   {" 1 2 3", 123}, {"1,5", 1},     {"abc", 0},   {"", 0},
        {"-3.25e2", -325}, {"1D2", 100},   {".5", 0.5},    {"&H1F", 31}, {"&O17", 15},
        {"1e", 1},        {"+7", 7},       {"- 4", -4},    {"01/02/2004", 1}, {"12.50.3", 12.5},
        {"__/__/2004", 0},
    };
    for (const auto& [t, v] : cases)
        EXPECT_EQ(Val(QString::fromLatin1(t)), v) << t;
}

TEST(Format, LeggiImportoReadsItalianAmounts)
{
    struct Case {
        const char* text;
        int decimals;
        double value;
    } cases[] = {
        {"1.234,50", 2, 1234.5}, {"1234,5", 2, 1234.5},   {"", 2, 0},          {"0,00", 2, 0},
        {"12,345", 2, 12.35},    {"12,344", 2, 12.34},    {"-7,1", 2, -7.1},   {"99.999,99", 2, 99999.99},
        {"1.234.567", 0, 1234567}, {"1234,6", 0, 1235},   {",5", 2, 0.5},      {"abc", 2, 0},
        {"0,285", 2, 0.29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(leggiimporto(c.text, c.decimals), c.value);
    }
}

// Past what Money holds an amount is out of range, never a wrapped or cut number.
TEST(Format, LeggiImportoRefusesWhatMoneyCannotHold)
{
    struct Case {
        const char* text;
        int decimals;
        bool inRange;
        double value;
    } cases[] = {
        {"999.999.999.999.999,9999", 4, false, 0},  // wrapped to a negative number before
        {"-999.999.999.999.999,9999", 4, false, 0},
        {"999.999.999.999.999,99", 2, false, 0},
        {"1.234.567.890.123.456", 0, false, 0},     // 16 digits: the first was cut away before
        {"922.337.203.685.478", 2, false, 0},       // one past Money's edge
        {"922.337.203.685.477", 0, true, 922337203685477.0},
        {"92.233.720.368.547,75", 2, true, 92233720368547.75},
        {"-922.337.203.685.477", 0, true, -922337203685477.0},
        {"0.000.000.000.000.000.000,5", 2, true, 0.5},  // leading zeros are no digits
        {"99.999.999.999,9999", 4, true, 99999999999.9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const double v = leggiimporto(c.text, c.decimals);
        if (c.inRange) {
            EXPECT_DOUBLE_EQ(v, c.value);
            EXPECT_TRUE(Money::fromDouble(v).inRange());
        } else {
            EXPECT_TRUE(std::isnan(v)) << v;
            EXPECT_FALSE(Money::fromDouble(v).inRange());
        }
    }
}

TEST(Format, ValoreDecimaleTurnsTheFirstCommaInTheArgument)
{
    struct Case { const char* in; double value; const char* after; };
    const std::vector<Case> cases = {
        {"12,50", 12.5, "12.50"}, {"1,2,3", 1.2, "1.2,3"}, {"7", 7, "7"}, {"", 0, ""}, {"x,5", 0, "x.5"},
    };
    for (const auto& c : cases) {
        QString t = QString::fromLatin1(c.in);
        EXPECT_EQ(valoredecimale(t), c.value) << c.in;
        EXPECT_EQ(t, QString::fromLatin1(c.after)) << c.in;
    }
}

TEST(Format, APreparedPatternGivesFormattasText)
{
    const char* const patterns[] = {
        "###,###,##0.00", "##,###,###,##0", "########0.00", "######0.00", "#######0.00", "##########0", "#,###",
        "0.000", "#.##", "0.0000000", "#,##0.00;(#,##0.00);\"zero\"", "0%", "0.00%;-0.0%", "L. #,###", "", "#",
        "00000",  "#,##0.0",
    };
    std::vector<std::int64_t> raws = {0, 1, -1, 4, 5, 49, 50, 51, -50, 9999, 10000, 99995, -99995, 123456789,
                                      -123456789, 999999999999, 1234567890000000, -1234567890000000,
                                      std::numeric_limits<std::int64_t>::max()};
    std::uint64_t x = 12345;
    for (int i = 0; i < 300; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        raws.push_back(std::int64_t(x >> (20 + i % 40)) * (i % 2 ? -1 : 1));
    }
    for (const char* p : patterns) {
        const QString pattern = QString::fromUtf8(p);
        const FormatoNumero f(pattern);
        for (std::int64_t r : raws) {
            const Money m = Money::fromRaw(r);
            ASSERT_EQ(f(m), formatta(m, pattern)) << p << " " << r;
            const double d = double(r) / 7;
            ASSERT_EQ(f(d), formatta(d, pattern)) << p << " " << d;
            ASSERT_EQ(f.intero(r), formatta(static_cast<long long>(r), pattern)) << p << " " << r;
        }
        ASSERT_EQ(f.intero(std::numeric_limits<long long>::min()),
                  formatta(std::numeric_limits<long long>::min(), pattern)) << p;
        EXPECT_EQ(f(Money::outOfRange()), formatta(Money::outOfRange(), pattern)) << p;
    }
}
