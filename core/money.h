#pragma once
// Fixed-point currency: a whole number of ten-thousandths (4 decimals), the
// way the running totals and the account balances are kept. Records still
// hold doubles; a double enters as the nearest 0,0001 and leaves as the
// nearest double, so sums of stored amounts never drift.
//
// Rounding to the cent or to the Lira is never implicit: every rule the
// program applies has its own named function below, and each works on the
// exact value (so "VAT of 2,85 at 10% with +0,005 then cut" gives 0,29, where
// doubles would give 0,28).
//
// Nothing wraps: a result beyond the range (about ±922 thousand billion) is
// "out of range", a value of its own that every later operation keeps, so a
// whole scan is checked once at its end (inRange()) and refused there with a
// message, never stored or shown as a wrong number.

#include <compare>
#include <cstdint>
#include <limits>

namespace lumera {

class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;

    // The value no amount has: a result that did not fit.
    static constexpr Money outOfRange() { return Money(kOutOfRange); }
    constexpr bool inRange() const { return raw_ != kOutOfRange; }

    static constexpr Money fromRaw(std::int64_t raw) { return Money(raw); }
    static constexpr Money fromUnits(std::int64_t units) { return times(units, Scale); }
    static constexpr Money fromCents(std::int64_t cents) { return times(cents, Scale / 100); }
    // The nearest multiple of 0,0001 to the double's exact value, ties to
    // even. NaN, the infinities and values beyond the range are out of range.
    static Money fromDouble(double value);

    constexpr std::int64_t raw() const { return raw_; }
    // The double nearest to the exact decimal value; NaN when out of range.
    double toDouble() const;
    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isNegative() const { return raw_ < 0 && inRange(); }
    constexpr Money abs() const { return raw_ < 0 ? -*this : *this; }

    // The range is symmetric, so a sign change always fits.
    constexpr Money operator-() const { return inRange() ? Money(-raw_) : *this; }
    constexpr Money operator+(Money o) const
    {
        std::int64_t r = 0;
        if (!inRange() || !o.inRange() || __builtin_add_overflow(raw_, o.raw_, &r))
            return outOfRange();
        return Money(r);
    }
    constexpr Money operator-(Money o) const { return *this + -o; }
    constexpr Money& operator+=(Money o) { return *this = *this + o; }
    constexpr Money& operator-=(Money o) { return *this = *this - o; }
    constexpr Money operator*(std::int64_t n) const { return inRange() ? times(raw_, n) : *this; }

    constexpr auto operator<=>(const Money&) const = default;

private:
    static constexpr std::int64_t kOutOfRange = std::numeric_limits<std::int64_t>::min();
    constexpr explicit Money(std::int64_t raw) : raw_(raw) {}
    static constexpr Money times(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        return __builtin_mul_overflow(a, b, &r) ? outOfRange() : Money(r);
    }
    std::int64_t raw_ = 0;
};

// The rounding rules of the program. Int() below is the whole number not
// above its argument, as the rules have always been written.
enum class Rounding {
    Nearest,            // to 0,0001, ties to even (the currency type's own)
    CentHalfUp,         // Int((x + 0,005) * 100) / 100
    CentPlus009,        // Int((x + 0,009) * 100) / 100: VAT in Euro on the Lire edition, foreign currency
    CentDown,           // Int(x * 100) / 100: instalments, truncation to the cent
    LiraHalfUp,         // Int(x + 0,5)
    LiraVat,            // Int(x + 0,9): VAT in whole Lire
    LiraDown,           // Int(x)
    ThousandthDown,     // Int(x * 1000 + 0,0005) / 1000: collections and payments check
    ThousandLireHalf,   // Int(x / 1000 + 0,499) * 1000: VAT settlement totals in Lire
    CentHalfAway,       // to the cent, halves away from zero: an exact value as a printed figure shows it
    LiraHalfAway,       // the same to the Lira
};

// Each of these is out of range when an operand is, or when the result does
// not fit.
// x brought to its rule.
Money roundMoney(Money x, Rounding rule);
// a * b, exact, then brought to the rule.
Money multiplyRound(Money a, Money b, Rounding rule);
// a * b / divisor, exact, then brought to the rule (VAT: taxable * rate / 100).
Money multiplyDivideRound(Money a, Money b, std::int64_t divisor, Rounding rule);
// a * b / c (all currency values), exact, then brought to the rule; out of
// range when c is 0.
Money multiplyDivideRound(Money a, Money b, Money c, Rounding rule);
// a * d, where d is a stored double taken at its exact binary value (a unit
// price), brought to the rule once: no decimal rounding of d first.
// Out of range when d is not finite or the result does not fit.
Money multiplyDoubleRound(Money a, double d, Rounding rule);
// a * num / den, exact, then brought to the rule: a factor held as a ratio
// of whole numbers keeps all its decimals; out of range when den is 0.
Money multiplyRatioRound(Money a, std::int64_t num, std::int64_t den, Rounding rule);
// a / n, exact, then brought to the rule; out of range when n is 0.
Money divideRound(Money a, std::int64_t n, Rounding rule);
// a / b (both currency values), exact, then brought to the rule; out of
// range when b is 0.
Money divideRound(Money a, Money b, Rounding rule);

// VAT of a row: taxable * rate / 100 under the rule of the edition and row.
inline Money vatEuro(Money taxable, Money rate) { return multiplyDivideRound(taxable, rate, 100, Rounding::CentHalfUp); }
inline Money vatForeign(Money taxable, Money rate) { return multiplyDivideRound(taxable, rate, 100, Rounding::CentPlus009); }
inline Money vatLire(Money taxable, Money rate) { return multiplyDivideRound(taxable, rate, 100, Rounding::LiraVat); }

// A gross amount split into taxable amount and VAT at `aliquota` (a
// receipt's takings, VAT included). Euro: the taxable amount to the cent
// (halves up), the VAT the rest; when the rate's own VAT on that taxable
// amount would overshoot the gross by exactly one cent, the taxable amount
// gives up that cent. Lire: whole Lire (halves up), no correction.
struct Scorporo {
    Money imponibile;
    Money iva;
};
Scorporo scorporoIva(Money lordo, Money aliquota, bool lire);

// A total of values that are shown rounded once: each term kept to 10^-12
// (a product and quotient of amounts, or an amount times a stored double at
// its exact binary value), the sum brought to a rule only when asked. So a
// list whose lines show their exact values rounded once totals the exact
// values too, never their 0,0001 roundings.
class FineSum {
public:
    void add(Money a, Money b, Money c);  // a * b / c; c must not be 0
    void addTimes(Money a, double d);     // a * d
    void add(Money a);
    // The sum brought to the rule; out of range when a term was.
    Money rounded(Rounding rule) const;

private:
    __int128 sum_ = 0;  // in 10^-12
    bool out_ = false;
};

// Annual lists in Lire: whole thousands, a remainder over 500 rounding up.
Money roundThousandLireLists(Money x);

// Shorthands for the commonest rules on a double.
inline double roundCentHalfUp(double x) { return roundMoney(Money::fromDouble(x), Rounding::CentHalfUp).toDouble(); }
inline double truncateCent(double x) { return roundMoney(Money::fromDouble(x), Rounding::CentDown).toDouble(); }

}  // namespace lumera
