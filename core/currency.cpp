#include "core/currency.h"

#include "core/context.h"
#include "core/format.h"

#include <cmath>
#include <limits>

namespace lumera {
namespace {

using i128 = __int128;

// The factor as a whole number of 10^-9: 1936,27 is 1936270000000 exactly,
// where its double lies a little below.
constexpr std::int64_t kFactorScale = 1000000000;

i128 factorUnits(double f)
{
    return static_cast<i128>(std::llround(f * static_cast<double>(kFactorScale)));
}

i128 floorDiv(i128 n, i128 d)
{
    i128 q = n / d;
    if (n % d != 0 && ((n < 0) != (d < 0)))
        --q;
    return q;
}

}  // namespace

Money euroDaLire(Money lire, double fattore)
{
    if (fattore == 0.0)
        fattore = 1.0;
    i128 f = factorUnits(std::fabs(fattore));
    if (f == 0)
        return Money();
    const bool negative = lire.isNegative() != (fattore < 0);
    const i128 a = lire.abs().raw();
    // Thousandths of a Euro, cut: a/10^4 / (f/10^9) * 1000.
    const i128 y = floorDiv(a * kFactorScale * 1000, f * Money::Scale);
    i128 c = y / 10;
    if (y % 10 >= 5)
        ++c;
    const Money r = Money::fromCents(static_cast<std::int64_t>(c));
    return negative ? -r : r;
}

Money lireDaEuro(Money euro, double fattore)
{
    const i128 f = factorUnits(fattore);
    // Int(euro * factor + 0,5): the product is in 10^-13 units.
    const i128 den = static_cast<i128>(Money::Scale) * kFactorScale;
    const i128 whole = floorDiv(static_cast<i128>(euro.raw()) * f + den / 2, den);
    return Money::fromUnits(static_cast<std::int64_t>(whole));
}

Money perCambio(Money importo, double cambio, Rounding regola)
{
    const i128 f = factorUnits(cambio);
    if (f > static_cast<i128>(std::numeric_limits<std::int64_t>::max()) ||
        f < static_cast<i128>(std::numeric_limits<std::int64_t>::min()))
        return Money();
    return multiplyRatioRound(importo, static_cast<std::int64_t>(f), kFactorScale, regola);
}

double convertieuro(double& importo)
{
    Contesto& c = contesto();
    if (c.sessione.fattorecambio == 0.0)
        c.sessione.fattorecambio = 1.0;
    importo = euroDaLire(Money::fromDouble(importo), c.sessione.fattorecambio).toDouble();
    return importo;
}

double convertilire(double& importo)
{
    importo = lireDaEuro(Money::fromDouble(importo), contesto().sessione.fattorecambio).toDouble();
    return importo;
}

std::int32_t cmintwips(const QString& centimetri)
{
    QString copia = centimetri;
    const double v = valoredecimale(copia) * 567.0;
    if (!(v < 2147483647.5))
        return std::numeric_limits<std::int32_t>::max();
    if (!(v > -2147483648.5))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::nearbyint(v));
}

QString twipsincm(float twips)
{
    const double v = (static_cast<double>(twips) + 0.0005) / 567.0;
    return formatta(v, QStringLiteral("###0.00"));
}

}  // namespace lumera
