// The price rule: percentages in cascade, the exchange rate and the eleven
// roundings on exact values.

#include "warehouse/prezzi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace lumera;
using A = Arrotondamento;

struct Caso {
    double base;
    int k1, k2, k3;
    double cambio;
    A arrotondamento;
    double atteso;
};

void verifica(const Caso* casi, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const Caso& c = casi[i];
        const double p = calcolaprezzo(c.base, c.k1, c.k2, c.k3, c.cambio, c.arrotondamento);
        EXPECT_EQ(p, c.atteso) << "case " << i << ": " << c.base << " " << c.k1 << "/" << c.k2 << "/" << c.k3
                               << " rate " << c.cambio << " "
                               << didascaliaArrotondamento(c.arrotondamento).toStdString();
    }
}

TEST(CalcolaPrezzo, TheElevenRoundingsOfOneBase)
{
    const Caso casi[] = {
        {12345.67, 0, 0, 0, 0, A::Nessuno, 12345.67},     {12345.67, 0, 0, 0, 0, A::Cinquecent, 12345.65},
        {12345.67, 0, 0, 0, 0, A::Decimi, 12345.70},      {12345.67, 0, 0, 0, 0, A::Mezzi, 12345.50},
        {12345.67, 0, 0, 0, 0, A::Unita, 12346},          {12345.67, 0, 0, 0, 0, A::Cinque, 12345},
        {12345.67, 0, 0, 0, 0, A::Decine, 12350},         {12345.67, 0, 0, 0, 0, A::Cinquanta, 12350},
        {12345.67, 0, 0, 0, 0, A::Centinaia, 12300},      {12345.67, 0, 0, 0, 0, A::Cinquecento, 12500},
        {12345.67, 0, 0, 0, 0, A::Migliaia, 12000},
    };
    verifica(casi, std::size(casi));
}

TEST(CalcolaPrezzo, PercentagesInCascadeAndTheExchangeRate)
{
    const Caso casi[] = {
        {100, -10, 5, 0, 0, A::Nessuno, 94.5},
        {100, -10, 5, 0, 0, A::Unita, 95},
        {100, -10, 5, 0, 0, A::Cinque, 95},
        {100, -10, 5, 0, 0, A::Decine, 90},
        {100, -10, 5, 0, 0, A::Cinquanta, 100},
        {100, -10, 5, 0, 0, A::Cinquecento, 0},
        {100, 10, 0, -10, 0, A::Nessuno, 99},
        {100, 10, 10, 0, 0, A::Nessuno, 121},
        {10000, 0, 0, 0, 1936.27, A::Nessuno, 5.164568990894865},
        {10000, 0, 0, 0, 1936.27, A::Cinquecent, 5.15},
        {10000, 0, 0, 0, 1936.27, A::Decimi, 5.20},
        {10000, 0, 0, 0, 1936.27, A::Mezzi, 5.00},
        // No rate: undivided, the percentages still applied.
        {10000, 10, 0, 0, 0, A::Nessuno, 11000},
        {10000, 10, 0, 0, -1, A::Nessuno, 11000},
        // A rate of 7 decimals as typed, and one below 1.
        {1, 0, 0, 0, 0.0000001, A::Nessuno, 10000000},
        {3, 0, 0, 0, 0.5, A::Nessuno, 6},
    };
    verifica(casi, std::size(casi));
}

TEST(CalcolaPrezzo, BandLimitsBelongToTheLowerBand)
{
    const Caso casi[] = {
        {4.32, 0, 0, 0, 0, A::Cinquecent, 4.30},   {4.33, 0, 0, 0, 0, A::Cinquecent, 4.35},
        {4.37, 0, 0, 0, 0, A::Cinquecent, 4.35},   {4.38, 0, 0, 0, 0, A::Cinquecent, 4.40},
        {4.99, 0, 0, 0, 0, A::Cinquecent, 5.00},   {7.25, 0, 0, 0, 0, A::Mezzi, 7.00},
        {7.26, 0, 0, 0, 0, A::Mezzi, 7.50},        {7.75, 0, 0, 0, 0, A::Mezzi, 7.50},
        {7.76, 0, 0, 0, 0, A::Mezzi, 8.00},        {122.9, 0, 0, 0, 0, A::Cinque, 120},
        {123, 0, 0, 0, 0, A::Cinque, 125},         {127.99, 0, 0, 0, 0, A::Cinque, 125},
        {128, 0, 0, 0, 0, A::Cinque, 130},         {1225, 0, 0, 0, 0, A::Cinquanta, 1200},
        {1226, 0, 0, 0, 0, A::Cinquanta, 1250},    {1275, 0, 0, 0, 0, A::Cinquanta, 1250},
        {1275.99, 0, 0, 0, 0, A::Cinquanta, 1250}, {1276, 0, 0, 0, 0, A::Cinquanta, 1300},
        {2250, 0, 0, 0, 0, A::Cinquecento, 2000},  {2251, 0, 0, 0, 0, A::Cinquecento, 2500},
        {2750, 0, 0, 0, 0, A::Cinquecento, 2500},  {2751, 0, 0, 0, 0, A::Cinquecento, 3000},
    };
    verifica(casi, std::size(casi));
}

TEST(CalcolaPrezzo, HalfUpRoundings)
{
    const Caso casi[] = {
        {2.25, 0, 0, 0, 0, A::Decimi, 2.30},      {2.24, 0, 0, 0, 0, A::Decimi, 2.20},
        {7.5, 0, 0, 0, 0, A::Unita, 8},           {7.49, 0, 0, 0, 0, A::Unita, 7},
        {125, 0, 0, 0, 0, A::Decine, 130},        {124.99, 0, 0, 0, 0, A::Decine, 120},
        {1250, 0, 0, 0, 0, A::Centinaia, 1300},   {1249, 0, 0, 0, 0, A::Centinaia, 1200},
        {2500, 0, 0, 0, 0, A::Migliaia, 3000},    {2499, 0, 0, 0, 0, A::Migliaia, 2000},
        {11.66, 0, 0, 0, 0, A::Cinquanta, 0},     {11.66, 0, 0, 0, 0, A::Centinaia, 0},
        {11.66, 0, 0, 0, 0, A::Cinquecento, 0},   {11.66, 0, 0, 0, 0, A::Migliaia, 0},
    };
    verifica(casi, std::size(casi));
}

TEST(CalcolaPrezzo, ZeroUnderEveryOption)
{
    for (int a = 0; a < kArrotondamenti; ++a)
        EXPECT_EQ(calcolaprezzo(0, 10, -5, 3, 1936.27, A(a)), 0) << a;
}

TEST(CalcolaPrezzo, NegativeBasesFloorTowardMinusInfinity)
{
    const Caso casi[] = {
        {-12345.67, 0, 0, 0, 0, A::Mezzi, -12345.50},
        {-2.5, 0, 0, 0, 0, A::Unita, -2},
        {-1.13, 0, 0, 0, 0, A::Cinquecent, -1.15},
        // Cents -118: the last digit 8 takes Int(-11,8) + 1 tenths.
        {-1.18, 0, 0, 0, 0, A::Cinquecent, -1.10},
        {-123, 0, 0, 0, 0, A::Cinque, -125},
        {-1226, 0, 0, 0, 0, A::Cinquanta, -1250},
    };
    verifica(casi, std::size(casi));
}

TEST(CalcolaPrezzo, ExactWhereDoublesAreNot)
{
    // Doubles give 1,10, 0,55, 2,50 and 0,60.
    const Caso casi[] = {
        {1.13, 0, 0, 0, 0, A::Cinquecent, 1.15},
        {0.58, 0, 0, 0, 0, A::Cinquecent, 0.60},
        {2.30, 10, 0, 0, 0, A::Cinquecent, 2.55},
        {0.70, -10, 0, 0, 0, A::Cinquecent, 0.65},
        // The exact quotient is stored as its nearest double.
        {2.30, 10, 0, 0, 0, A::Nessuno, 2.53},
        {1, 0, 0, 0, 3, A::Nessuno, 1.0 / 3.0},
        {999999999.99, 99, 99, 99, 0.0000003, A::Nessuno, 2.626866333307065e+16},
    };
    verifica(casi, std::size(casi));
}

// A decimal text as a whole number of 10^-decimali.
__int128 cifreDecimali(const char* testo, int& decimali)
{
    __int128 m = 0;
    decimali = -1;
    for (const char* p = testo; *p; ++p) {
        if (*p == '.') {
            decimali = 0;
            continue;
        }
        m = m * 10 + (*p - '0');
        if (decimali >= 0)
            ++decimali;
    }
    decimali = std::max(decimali, 0);
    return m;
}

int bit(__int128 x)
{
    int b = 0;
    for (; x > 0; x >>= 1)
        ++b;
    return b;
}

// Whether `x` is the double nearest n / d (n, d > 0): n / d lies between the
// midpoints to its two neighbours, compared exactly in whole numbers.
::testing::AssertionResult piuVicino(double x, __int128 n, __int128 d)
{
    int e = 0;
    const double f = std::frexp(x, &e);                     // x = f * 2^e, f in [0,5; 1)
    const __int128 m = __int128(std::ldexp(f, 53));        // x = m * 2^(e - 53)
    const int esponente = e - 53 - 1;                       // midpoints: (2m -+ 1) * 2^esponente
    // Below a power of two the lower neighbour is half as far.
    const bool potenza = m == (__int128(1) << 52);
    const __int128 sotto = potenza ? 4 * m - 1 : 2 * m - 1;
    const int esponenteSotto = potenza ? esponente - 1 : esponente;
    // n / d >= sotto * 2^es  <=>  n * 2^-es >= d * sotto (es < 0 here).
    if (esponenteSotto >= 0 || bit(n) - esponenteSotto > 125 || bit(d) + bit(2 * m + 1) > 125)
        return ::testing::AssertionFailure() << "case outside the exact comparison";
    const bool sopraMedioBasso = (n << -esponenteSotto) >= d * sotto;
    const bool sottoMedioAlto = (n << -esponente) <= d * (2 * m + 1);
    if (sopraMedioBasso && sottoMedioAlto)
        return ::testing::AssertionSuccess();
    char t[40];
    std::snprintf(t, sizeof t, "%.17g", x);
    return ::testing::AssertionFailure() << t << " is not the double nearest the exact quotient";
}

TEST(CalcolaPrezzo, NoRoundingGivesTheDoubleNearestTheExactQuotient)
{
    // The named case: its sixteenth digit was lost with the ninth byte of the
    // digit block.
    EXPECT_EQ(calcolaprezzo(999999999.99, -10, 5, 0, 1936.27, A::Nessuno), 488051.7696346842);
    const struct {
        const char* base;
        int k1, k2, k3;
        const char* cambio;  // "" no division
    } casi[] = {
        {"999999999.99", -10, 5, 0, "1936.27"}, {"1234.5678", 7, -3, 12, "1936.27"},
        {"0.01", 0, 0, 0, "3"},                 {"12.34", -99, 0, 0, "7.1234567"},
        {"100", 33, 33, 33, "1.95583"},         {"0.07", -15, 0, 0, "1936.27"},
        {"999999999.99", 99, 99, 99, "1936.27"}, {"5000000.01", 1, 1, 1, "0.0000003"},
        {"987654321.12", -1, -2, -3, "6.55957"}, {"1.11", 0, 0, 0, ""},
        {"76543.21", 17, 0, -17, ""},           {"999999.99", 0, 0, 0, "99999"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.base) + " / " + c.cambio);
        int db = 0, dc = 0;
        __int128 n = cifreDecimali(c.base, db), d = 1;
        for (int i = 0; i < db; ++i)
            d *= 10;
        for (int k : {c.k1, c.k2, c.k3})
            if (k != 0) {
                n *= 100 + k;
                d *= 100;
            }
        const bool cambio = *c.cambio != '\0';
        if (cambio) {
            d *= cifreDecimali(c.cambio, dc);
            for (int i = 0; i < dc; ++i)
                n *= 10;
        }
        const double x = calcolaprezzo(std::strtod(c.base, nullptr), c.k1, c.k2, c.k3,
                                       cambio ? std::strtod(c.cambio, nullptr) : 0, A::Nessuno);
        EXPECT_TRUE(piuVicino(x, n, d));
    }
}

TEST(Percentuale, TheNumberAtTheStartOfTheText)
{
    const struct {
        const char* testo;
        int valore;
    } casi[] = {{"+10", 10}, {"-05", -5}, {"", 0}, {"+__", 0}, {"-__", 0}, {"+9_", 9}, {"99", 99}};
    for (const auto& c : casi)
        EXPECT_EQ(percentualeListino(QString::fromLatin1(c.testo)), c.valore) << c.testo;
}

}  // namespace
