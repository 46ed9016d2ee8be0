#include "core/money.h"

#include <cmath>
#include <limits>

namespace lumera {
namespace {

using i128 = __int128;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

i128 floorDiv(i128 n, i128 d)  // d > 0
{
    i128 q = n / d;
    if (n % d != 0 && n < 0)
        --q;
    return q;
}

// The result when it fits; the out-of-range value is never a result.
Money fitted(i128 v)
{
    if (v > kMax || v <= kMin)
        return Money::outOfRange();
    return Money::fromRaw(static_cast<std::int64_t>(v));
}

// Nearest whole number to n / d, ties to even. d > 0.
i128 nearestEven(i128 n, i128 d)
{
    i128 q = floorDiv(n, d);
    i128 r = n - q * d;  // 0 <= r < d
    i128 twice = 2 * r;
    if (twice > d || (twice == d && (q % 2 != 0)))
        ++q;
    return q;
}

struct Rule {
    i128 addNum;  // the rule's addend, in ten-thousandths, as addNum / addDen
    i128 addDen;
    i128 step;    // the unit the result is whole in, in ten-thousandths
};

Rule ruleOf(Rounding r)
{
    switch (r) {
    case Rounding::CentHalfUp: return {50, 1, 100};
    case Rounding::CentPlus009: return {90, 1, 100};
    case Rounding::CentDown: return {0, 1, 100};
    case Rounding::LiraHalfUp: return {5000, 1, 10000};
    case Rounding::LiraVat: return {9000, 1, 10000};
    case Rounding::LiraDown: return {0, 1, 10000};
    case Rounding::ThousandthDown: return {1, 200, 10};  // + 0,0005 thousandths = + 0,005 ten-thousandths
    case Rounding::ThousandLireHalf: return {4990000, 1, 10000000};
    case Rounding::CentHalfAway: return {50, 1, 100};
    case Rounding::LiraHalfAway: return {5000, 1, 10000};
    case Rounding::Nearest: break;
    }
    return {0, 1, 1};
}

// The exact value n / d (in ten-thousandths) brought to the rule.
Money applyRule(i128 n, i128 d, Rounding rounding)
{
    if (d == 0)
        return Money::outOfRange();  // a zero divisor has no result
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Far beyond the range whatever the rule; also keeps the sums below
    // inside 128 bits.
    if (n / d > kMax || n / d < -kMax)
        return Money::outOfRange();
    if (rounding == Rounding::Nearest)
        return fitted(nearestEven(n, d));
    // Halves away from zero: the magnitude rounded half up, its sign kept.
    if (n < 0 && (rounding == Rounding::CentHalfAway || rounding == Rounding::LiraHalfAway))
        return -applyRule(-n, d, rounding);
    const Rule r = ruleOf(rounding);
    // Int((n/d + add) / step) * step, all in whole numbers.
    const i128 q = floorDiv(n * r.addDen + r.addNum * d, r.step * d * r.addDen);
    return fitted(q * r.step);
}

}  // namespace

Money Money::fromDouble(double value)
{
    if (value == 0.0)
        return Money();
    if (!std::isfinite(value))
        return outOfRange();
    int e = 0;
    const double f = std::frexp(value, &e);              // value = f * 2^e, 0.5 <= |f| < 1
    const auto m = static_cast<std::int64_t>(std::ldexp(f, 53));  // exact: 53-bit mantissa
    int exp = e - 53;                                     // value = m * 2^exp
    const i128 scaled = static_cast<i128>(m) * Scale;
    if (exp >= 0) {
        if (exp > 60)
            return outOfRange();
        return fitted(scaled << exp);
    }
    if (exp < -100)
        return Money();
    return fitted(nearestEven(scaled, static_cast<i128>(1) << -exp));
}

double Money::toDouble() const
{
    if (!inRange())
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(raw_) / static_cast<double>(Scale);
}

Money roundMoney(Money x, Rounding rule)
{
    if (!x.inRange())
        return x;
    return applyRule(x.raw(), 1, rule);
}

Money multiplyRound(Money a, Money b, Rounding rule)
{
    if (!a.inRange() || !b.inRange())
        return Money::outOfRange();
    return applyRule(static_cast<i128>(a.raw()) * b.raw(), Money::Scale, rule);
}

Money multiplyDivideRound(Money a, Money b, std::int64_t divisor, Rounding rule)
{
    if (!a.inRange() || !b.inRange())
        return Money::outOfRange();
    return applyRule(static_cast<i128>(a.raw()) * b.raw(), static_cast<i128>(Money::Scale) * divisor, rule);
}

Money multiplyDivideRound(Money a, Money b, Money c, Rounding rule)
{
    if (!a.inRange() || !b.inRange() || !c.inRange())
        return Money::outOfRange();
    return applyRule(static_cast<i128>(a.raw()) * b.raw(), c.raw(), rule);
}

Money multiplyDoubleRound(Money a, double d, Rounding rule)
{
    if (!a.inRange() || !std::isfinite(d))
        return Money::outOfRange();
    if (a.isZero() || d == 0.0)
        return roundMoney(Money(), rule);
    int e = 0;
    const double f = std::frexp(d, &e);
    const auto m = static_cast<std::int64_t>(std::ldexp(f, 53));  // d = m * 2^(e - 53), exact
    const int exp = e - 53;
    const i128 n = static_cast<i128>(a.raw()) * m;  // below 2^117
    if (exp >= 0) {
        // |n| >= 1, so a shift of 64 or more is beyond the range.
        if (exp >= 64 || (n < 0 ? -n : n) >= (static_cast<i128>(1) << (126 - exp)))
            return Money::outOfRange();
        return applyRule(n * (static_cast<i128>(1) << exp), 1, rule);
    }
    if (exp < -120)
        // Far below 0,0001: a stand-in of the same sign rounds the same way
        // under every rule.
        return applyRule(n < 0 ? -1 : 1, static_cast<i128>(1) << 120, rule);
    return applyRule(n, static_cast<i128>(1) << -exp, rule);
}

Money multiplyRatioRound(Money a, std::int64_t num, std::int64_t den, Rounding rule)
{
    if (!a.inRange())
        return a;
    return applyRule(static_cast<i128>(a.raw()) * num, den, rule);
}

Money divideRound(Money a, std::int64_t n, Rounding rule)
{
    if (!a.inRange())
        return a;
    return applyRule(a.raw(), n, rule);
}

Money divideRound(Money a, Money b, Rounding rule)
{
    if (!a.inRange() || !b.inRange())
        return Money::outOfRange();
    return applyRule(static_cast<i128>(a.raw()) * Money::Scale, b.raw(), rule);
}

namespace {

constexpr i128 kFine = 100000000;  // 10^-12 in ten-thousandths
constexpr i128 kFineLimit = static_cast<i128>(1) << 100;

// n / d in ten-thousandths (d > 0) as 10^-12, nearest; false when beyond.
bool fineOf(i128 n, i128 d, i128& out)
{
    const i128 q = floorDiv(n, d);
    if (q > kFineLimit / kFine || q < -kFineLimit / kFine)
        return false;
    const i128 r = n - q * d;  // 0 <= r < d
    out = q * kFine + nearestEven(r * kFine, d);
    return true;
}

}  // namespace

void FineSum::add(Money a, Money b, Money c)
{
    i128 t = 0;
    if (out_ || !a.inRange() || !b.inRange() || !c.inRange() || c.isZero()) {
        out_ = true;
        return;
    }
    i128 n = static_cast<i128>(a.raw()) * b.raw(), d = c.raw();
    if (d < 0) {
        n = -n;
        d = -d;
    }
    out_ = !fineOf(n, d, t);
    sum_ += t;
}

void FineSum::addTimes(Money a, double d)
{
    if (out_ || !a.inRange() || !std::isfinite(d)) {
        out_ = true;
        return;
    }
    if (a.isZero() || d == 0.0)
        return;
    int e = 0;
    const double f = std::frexp(d, &e);
    const auto m = static_cast<std::int64_t>(std::ldexp(f, 53));  // d = m * 2^(e - 53), exact
    int shift = 53 - e;
    i128 n = static_cast<i128>(a.raw()) * m;  // below 2^117
    i128 t = 0;
    if (shift <= 0) {
        if (-shift >= 20 || (n < 0 ? -n : n) >= (kFineLimit >> -shift)) {
            out_ = true;
            return;
        }
        out_ = !fineOf(n * (static_cast<i128>(1) << -shift), 1, t);
    } else {
        // A divisor beyond 2^96 leaves nothing at 10^-12 but its sign's half step.
        if (shift > 96) {
            n = floorDiv(n, static_cast<i128>(1) << (shift - 96));
            shift = 96;
        }
        out_ = !fineOf(n, static_cast<i128>(1) << shift, t);
    }
    sum_ += t;
}

void FineSum::add(Money a)
{
    if (!a.inRange())
        out_ = true;
    else
        sum_ += static_cast<i128>(a.raw()) * kFine;
}

Money FineSum::rounded(Rounding rule) const
{
    if (out_ || sum_ > kFineLimit || sum_ < -kFineLimit)
        return Money::outOfRange();
    return applyRule(sum_, kFine, rule);
}

Scorporo scorporoIva(Money lordo, Money aliquota, bool lire)
{
    const Money cento = Money::fromUnits(100);
    const Money t =
        multiplyDivideRound(lordo, cento, cento + aliquota, lire ? Rounding::LiraHalfUp : Rounding::CentHalfUp);
    if (lire)
        return {t, lordo - t};
    const Money c = vatEuro(t, aliquota);
    if (t + c - lordo == Money::fromCents(1))
        return {lordo - c, c};
    return {t, lordo - t};
}

Money roundThousandLireLists(Money x)
{
    if (!x.inRange())
        return x;
    constexpr i128 thousand = static_cast<i128>(1000) * Money::Scale;
    i128 q = floorDiv(x.raw(), thousand);
    const i128 rest = x.raw() - q * thousand;
    if (rest > 500 * Money::Scale)
        ++q;
    return fitted(q * thousand);
}

}  // namespace lumera
