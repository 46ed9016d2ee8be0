#pragma once
// The one number formatter and the number readers of the program.
//
// formatta() is the numeric Format of the reports and forms: "#" an optional
// digit, "0" a digit always written, "." the decimal separator, a "," among
// the integer places groups the thousands; other characters are written as
// they stand ("\x" and "..." as literals, "%" multiplies by 100); up to three
// ";"-separated sections for positive, negative and zero values. The output
// always uses the Italian separators (1.234,56), whatever the locale of the
// process. Halves go away from zero. A value that shows as zero under a
// pattern with no "0" gives just the pattern's literals ("" for "#,###").
// A negative value gets "-" right before its first digit. An empty pattern
// gives the plain number with a decimal comma ("1234,5", "0,25").
//
// Str() and Val() are the plain number text and its reader: "." as decimal
// point, never the locale.

#include "core/money.h"

#include <QString>
#include <concepts>

namespace lumera {

// A double is first taken to 15 significant digits, as the numeric Format
// has always done, so 0,285 formats as 0,29 with "0.00".
QString formatta(double value, const QString& pattern);
// Exact: the digits of the fixed-point value. An amount out of range shows
// as asterisks, as wide as the pattern (at least one), never as a number.
QString formatta(Money value, const QString& pattern);
QString formatta(long long value, const QString& pattern);
// Any other whole number (Integer, Long, counters).
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, long long>)
QString formatta(T value, const QString& pattern)
{
    return formatta(static_cast<long long>(value), pattern);
}

// A pattern read once, for reports that format many figures with it: the
// same text as formatta() with that pattern, without reading the pattern
// again for each figure.
//
//   const FormatoNumero importo(QStringLiteral("###,###,##0.00"));
//   for (...) riga += importo(valore);
class FormatoNumero {
public:
    explicit FormatoNumero(const QString& pattern);
    ~FormatoNumero();
    FormatoNumero(const FormatoNumero&) = delete;
    FormatoNumero& operator=(const FormatoNumero&) = delete;

    QString operator()(Money value) const;
    QString operator()(double value) const;
    // A whole number (a document number), as formatta(long long) gives it.
    QString intero(long long value) const;
    // The same texts added to a line being built, right-aligned in
    // `larghezza` (a longer text stays whole), without a text of their own.
    void accodaADestra(QString& riga, Money value, int larghezza) const;
    void accodaInteroADestra(QString& riga, long long value, int larghezza) const;

private:
    struct Dati;
    Dati* d_;
};

// The plain text of a number: a leading blank for a value not negative,
// "-" otherwise, "." as decimal point, no trailing decimal zeros, no leading
// zero before the point (" .5"), up to 15 significant digits ("1E+15" beyond).
QString Str(double value);

// The numeric value at the start of a text: blanks anywhere are skipped,
// then an optional sign, digits, "." and decimals, an exponent ("E" or "D");
// "&H" and "&O" read hexadecimal and octal. Reading stops at the first
// character that cannot go on; a text that does not begin with a number
// gives 0. Never depends on the locale.
double Val(const QString& text);

// An amount typed the Italian way ("1.234,50", "1234,5", "-3"), rounded to
// `decimali` places half up on the typed digits themselves (12,345 gives
// 12,35, which the double 12.345 would not); 0 for a text without digits.
// Thousands points and blanks are skipped, the first comma is the decimal
// mark, a "-" before the digits makes it negative. An amount Money cannot
// hold (more than 15 whole digits, or past its edge) is out of range: NaN,
// which Money::fromDouble keeps out of range.
double leggiimporto(const QString& testo, int decimali);

// A number typed with a decimal comma: the first "," of the argument becomes
// "." (in the argument itself), then Val().
double valoredecimale(QString& testo);

}  // namespace lumera
