#include "core/currency.h"

#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/format.h"
#include "core/ui.h"

#include <cmath>
#include <limits>

namespace lumera {
namespace {

using i128 = __int128;

// The factor as a whole number of 10^-9: 1936,27 is 1936270000000 exactly,
// where its double lies a little below.
constexpr std::int64_t kFactorScale = 1000000000;

// Factors beyond a thousand million are no exchange rate (and would not fit).
constexpr double kFattoreMassimo = 1e9;

i128 factorUnits(double f)
{
    return static_cast<i128>(std::llround(f * static_cast<double>(kFactorScale)));
}

Money fitted(i128 v, i128 unit)
{
    const i128 limit = std::numeric_limits<std::int64_t>::max() / unit;
    if (v > limit || v < -limit)
        return Money::outOfRange();
    return Money::fromRaw(static_cast<std::int64_t>(v * unit));
}

double rifiuta(double& importo, int* stato, const char* valuta)
{
    ui().beep();
    ui().message(QStringLiteral("L'importo %1 convertito in %2 supera il massimo gestibile: conversione non eseguita")
                     .arg(std::isfinite(importo) ? formatta(importo, QStringLiteral("#,##0.00")) : Str(importo).trimmed(),
                          QLatin1String(valuta)),
                 QStringLiteral("Errore"), Icon::Exclamation);
    if (stato)
        *stato = VmxBadValue;
    importo = std::numeric_limits<double>::quiet_NaN();
    return importo;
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
    if (!lire.inRange() || !(std::fabs(fattore) <= kFattoreMassimo))
        return Money::outOfRange();
    i128 f = factorUnits(std::fabs(fattore));
    if (f == 0)
        return Money::outOfRange();  // below a thousand-millionth: the result would be beyond any range
    const bool negative = lire.isNegative() != (fattore < 0);
    const i128 a = lire.abs().raw();
    // Thousandths of a Euro, cut: a/10^4 / (f/10^9) * 1000.
    const i128 y = floorDiv(a * kFactorScale * 1000, f * Money::Scale);
    i128 c = y / 10;
    if (y % 10 >= 5)
        ++c;
    const Money r = fitted(c, Money::Scale / 100);
    return negative ? -r : r;
}

Money lireDaEuro(Money euro, double fattore)
{
    if (!euro.inRange() || !(std::fabs(fattore) <= kFattoreMassimo))
        return Money::outOfRange();
    const i128 f = factorUnits(fattore);
    // Int(euro * factor + 0,5): the product is in 10^-13 units.
    const i128 den = static_cast<i128>(Money::Scale) * kFactorScale;
    const i128 whole = floorDiv(static_cast<i128>(euro.raw()) * f + den / 2, den);
    return fitted(whole, Money::Scale);
}

Money perCambio(Money importo, double cambio, Rounding regola)
{
    if (!importo.inRange() || !(std::fabs(cambio) <= kFattoreMassimo))
        return Money::outOfRange();
    return multiplyRatioRound(importo, static_cast<std::int64_t>(factorUnits(cambio)), kFactorScale, regola);
}

double convertieuro(double& importo, int* stato)
{
    if (stato)
        *stato = 0;
    Contesto& c = contesto();
    if (c.sessione.fattorecambio == 0.0)
        c.sessione.fattorecambio = 1.0;
    const Money r = euroDaLire(Money::fromDouble(importo), c.sessione.fattorecambio);
    if (!r.inRange())
        return rifiuta(importo, stato, "Euro");
    importo = r.toDouble();
    return importo;
}

double convertilire(double& importo, int* stato)
{
    if (stato)
        *stato = 0;
    const Money r = lireDaEuro(Money::fromDouble(importo), contesto().sessione.fattorecambio);
    if (!r.inRange())
        return rifiuta(importo, stato, "Lire");
    importo = r.toDouble();
    return importo;
}

}  // namespace lumera
