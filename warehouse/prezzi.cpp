#include "warehouse/prezzi.h"

#include "core/format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lumera {

namespace {

using I = __int128;

// An exact value n / d, d > 0.
struct Frazione {
    I n = 0;
    I d = 1;
};

I potenza10(int e)
{
    I p = 1;
    while (e-- > 0)
        p *= 10;
    return p;
}

// The greatest whole number not above a / b (b > 0).
I intero(I a, I b)
{
    constexpr I limite = I(1) << 62;
    if (a < limite && -a < limite && b < limite) {  // the common case, in 64 bits
        const long long x = static_cast<long long>(a), y = static_cast<long long>(b);
        long long q = x / y;
        if (x % y != 0 && x < 0)
            --q;
        return q;
    }
    I q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return q;
}

// The decimal a double stands for to 15 significant digits, as a whole
// number of 10^-decimali (at most `massimo` decimals, half up beyond).
I decimale(double v, int& decimali, int massimo)
{
    // Most prices have a few decimals: when the double is the nearest to a
    // whole number of hundredths (or of 10^-massimo), that number is the
    // decimal to 15 digits, with no text in between.
    for (int d : {2, massimo}) {
        if (d > massimo)
            continue;
        const double scala = d == 2 ? 100.0 : std::pow(10.0, d);
        const double x = v * scala;
        if (std::fabs(x) < 1e14) {
            const long long c = std::llround(x);
            if (double(c) / scala == v) {
                I m = c;
                int e = d;
                while (e > 0 && m % 10 == 0) {
                    m /= 10;
                    --e;
                }
                decimali = e;
                return m;
            }
        }
    }
    char testo[40];
    std::snprintf(testo, sizeof testo, "%.14e", v);
    const bool meno = testo[0] == '-';
    const char* p = testo + (meno ? 1 : 0);
    I m = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            m = m * 10 + (*p - '0');
    int e = std::atoi(p + 1) - 14;
    while (m != 0 && m % 10 == 0 && e < 0) {
        m /= 10;
        ++e;
    }
    if (e >= 0) {
        m *= potenza10(e);
        e = 0;
    }
    if (-e > massimo) {
        const I via = potenza10(-e - massimo);
        m = (m + via / 2) / via;
        e = -massimo;
    }
    decimali = -e;
    return meno ? -m : m;
}

// The double nearest n / d. Both within 2^53: one correctly rounded
// division. Otherwise 48 significant digits and a sticky digit, which
// decide the rounding for any d up to 10^30.
double doppioVicino(I n, I d)
{
    constexpr I limite = I(1) << 53;
    if (n < limite && -n < limite && d < limite)
        return double(static_cast<long long>(n)) / double(static_cast<long long>(d));
    const bool meno = n < 0;
    I r = meno ? -n : n;
    const I q = r / d;
    r %= d;
    char testo[200];
    int len = 0;
    if (meno)
        testo[len++] = '-';
    char cifreIntere[45];
    int ci = 0;
    I qq = q;
    do {
        cifreIntere[ci++] = char('0' + int(qq % 10));
        qq /= 10;
    } while (qq != 0);
    int significative = q != 0 ? ci : 0;
    while (ci > 0)
        testo[len++] = cifreIntere[--ci];
    testo[len++] = '.';
    constexpr I blocco = 100000000;  // 8 digits at a time: r * 10^8 stays below 2^127
    while (r != 0 && significative < 48 && len < 180) {
        r *= blocco;
        long long cifre = static_cast<long long>(r / d);
        r %= d;
        char otto[8];  // eight digits, no terminator: only these go into the text
        for (int i = 7; i >= 0; --i) {
            otto[i] = char('0' + cifre % 10);
            cifre /= 10;
        }
        for (const char c : otto) {
            if (significative > 0 || c != '0')
                ++significative;
            testo[len++] = c;
        }
    }
    if (r != 0)
        testo[len++] = '1';
    testo[len] = '\0';
    return std::strtod(testo, nullptr);
}

// The last digit of a whole number's text, negative numbers included.
int ultimaCifra(I x) { return int(x < 0 ? -(x % 10) : x % 10); }

// The three bands of the "5" roundings over a remainder: not above `basso`
// down, not above `alto` the half step, above it the next step.
int banda(I resto, I basso, I alto) { return resto <= basso ? 0 : resto <= alto ? 1 : 2; }

}  // namespace

QString didascaliaArrotondamento(Arrotondamento a)
{
    static const char* const testi[kArrotondamenti] = {"Nessuno",  "nnnnn,n5", "nnnnn,10", "nnnnn,50",
                                                       "nnnnn,00", "nnnn5,00", "nnn10,00", "nnn50,00",
                                                       "nn100,00", "nn500,00", "n1000,00"};
    return QString::fromLatin1(testi[int(a)]);
}

int percentualeListino(const QString& testo) { return int(Val(testo)); }

double calcolaprezzo(double base, int k1, int k2, int k3, double cambio, Arrotondamento arrotondamento)
{
    ParametriPrezzo p;
    p.percentuali = {k1, k2, k3};
    p.cambio = cambio;
    p.arrotondamento = arrotondamento;
    return calcolaprezzo(base, p);
}

double calcolaprezzo(double base, const ParametriPrezzo& parametri)
{
    // Prices and rates beyond their fields (999.999.999, 99999) are outside
    // the rule's exact range: such a base comes back as it was.
    if (!std::isfinite(base) || std::fabs(base) >= 1e15)
        return base;
    int decimali = 0;
    Frazione p;
    p.n = decimale(base, decimali, 12);  // keeps d within 10^30
    p.d = potenza10(decimali);
    for (int k : parametri.percentuali) {
        k = std::clamp(k, -99, 99);
        if (k != 0) {
            p.n *= 100 + k;
            p.d *= 100;
        }
    }
    if (parametri.cambio > 0) {
        int dc = 0;
        I r = decimale(std::min(parametri.cambio, 99999.0), dc, 7);
        I scala = potenza10(dc);
        // n / d divided by r / 10^dc
        p.n *= scala;
        p.d *= r;
    }
    const I n = p.n, d = p.d;
    switch (parametri.arrotondamento) {
    case Arrotondamento::Nessuno: return doppioVicino(n, d);
    case Arrotondamento::Cinquecent: {
        const I c = intero(n * 100, d);
        const I t = intero(c, 10);
        const int u = ultimaCifra(c);
        const I cent = u <= 2 ? t * 10 : u <= 7 ? t * 10 + 5 : (t + 1) * 10;
        return doppioVicino(cent, 100);
    }
    case Arrotondamento::Decimi: return doppioVicino(intero(n * 20 + d, d * 2), 10);
    case Arrotondamento::Mezzi: {
        const I h = intero(n, d);
        // (p - H) * 100 against 25 and 75, on the exact fraction
        const I resto = (n - h * d) * 100;
        switch (banda(resto, 25 * d, 75 * d)) {
        case 0: return doppioVicino(h, 1);
        case 1: return doppioVicino(h * 2 + 1, 2);
        default: return doppioVicino(h + 1, 1);
        }
    }
    case Arrotondamento::Unita: return doppioVicino(intero(n * 2 + d, d * 2), 1);
    case Arrotondamento::Cinque: {
        const I h = intero(n, d);
        const I dieci = intero(h, 10);
        const int u = ultimaCifra(h);
        return doppioVicino(u <= 2 ? dieci * 10 : u <= 7 ? dieci * 10 + 5 : (dieci + 1) * 10, 1);
    }
    case Arrotondamento::Decine: return doppioVicino(intero(n + d * 5, d * 10) * 10, 1);
    case Arrotondamento::Cinquanta:
    case Arrotondamento::Cinquecento: {
        const I passo = parametri.arrotondamento == Arrotondamento::Cinquanta ? 100 : 1000;
        const I h = intero(n, d);
        const I m = intero(h, passo) * passo;
        const int b = banda(h - m, passo / 4, passo * 3 / 4);
        return doppioVicino(m + passo / 2 * b, 1);
    }
    case Arrotondamento::Centinaia: return doppioVicino(intero(n + d * 50, d * 100) * 100, 1);
    case Arrotondamento::Migliaia: return doppioVicino(intero(n + d * 500, d * 1000) * 1000, 1);
    }
    return doppioVicino(n, d);
}

}  // namespace lumera
