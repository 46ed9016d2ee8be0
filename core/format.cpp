#include "core/format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace lumera {
namespace {

// A non-negative decimal value: the digits of its integer part and of its
// fraction, plus the sign apart.
struct Decimal {
    bool negative = false;
    std::string intPart;   // no leading zeros; "" for zero
    std::string fracPart;  // as many digits as known

    bool isZero() const
    {
        for (char c : intPart)
            if (c != '0')
                return false;
        for (char c : fracPart)
            if (c != '0')
                return false;
        return true;
    }
};

void stripLeadingZeros(std::string& s)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == '0')
        ++i;
    s.erase(0, i);
}

// Digits d0 d1 ... with the point after `point` digits (point may be <= 0 or
// beyond the digits).
Decimal fromDigits(const std::string& digits, int point, bool negative)
{
    Decimal d;
    d.negative = negative;
    const int len = static_cast<int>(digits.size());
    if (point <= 0) {
        d.fracPart = std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (point >= len) {
        d.intPart = digits + std::string(static_cast<std::size_t>(point - len), '0');
    } else {
        d.intPart = digits.substr(0, static_cast<std::size_t>(point));
        d.fracPart = digits.substr(static_cast<std::size_t>(point));
    }
    stripLeadingZeros(d.intPart);
    return d;
}

// 15 significant digits of a double, as the numeric Format and Str() read it.
// Returns the digits and the decimal exponent of the first one.
void significant15(double v, std::string& digits, int& exponent)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    const auto e = s.find('e');
    std::string mant = s.substr(0, e);
    exponent = std::atoi(s.c_str() + e + 1);
    digits.clear();
    for (char c : mant)
        if (c != '.')
            digits.push_back(c);
}

Decimal fromDouble(double v)
{
    if (!std::isfinite(v) || v == 0.0)
        return Decimal{};
    std::string digits;
    int exponent = 0;
    significant15(v, digits, exponent);
    return fromDigits(digits, exponent + 1, v < 0);
}

Decimal fromInteger(long long v, int decimals)
{
    const bool neg = v < 0;
    // Magnitude without overflow on the most negative value.
    unsigned long long mag = neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::string digits = std::to_string(mag);
    return fromDigits(digits, static_cast<int>(digits.size()) - decimals, neg);
}

// Keeps `places` decimals, halves away from zero (on the magnitude).
void roundTo(Decimal& d, int places)
{
    if (static_cast<int>(d.fracPart.size()) <= places) {
        d.fracPart.append(static_cast<std::size_t>(places) - d.fracPart.size(), '0');
        return;
    }
    const bool up = d.fracPart[static_cast<std::size_t>(places)] >= '5';
    d.fracPart.resize(static_cast<std::size_t>(places));
    if (!up)
        return;
    std::string all = d.intPart + d.fracPart;
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') {
        all[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i >= 0)
        ++all[static_cast<std::size_t>(i)];
    else
        all.insert(all.begin(), '1');
    const std::size_t intLen = all.size() - static_cast<std::size_t>(places);
    d.intPart = all.substr(0, intLen);
    d.fracPart = all.substr(intLen);
    stripLeadingZeros(d.intPart);
}

void timesHundred(Decimal& d)
{
    std::string f = d.fracPart;
    f.resize(std::max<std::size_t>(f.size(), 2), '0');
    d.intPart += f.substr(0, 2);
    d.fracPart = f.substr(2);
    stripLeadingZeros(d.intPart);
}

// One section of a pattern, split into what comes before the number, the
// number's placeholders and what follows.
struct Section {
    QString prefix, suffix;
    int minInt = 0;
    bool grouping = false;
    bool hasPoint = false;
    int maxDec = 0, minDec = 0;
    bool hasZero = false;
    bool hasDigits = false;
    bool percent = false;
};

Section parseSection(const QString& pat)
{
    Section s;
    // Tokens: (isPlaceholder, char)
    struct Tok { bool ph; QChar c; };
    std::vector<Tok> toks;
    for (int i = 0; i < pat.size(); ++i) {
        const QChar c = pat[i];
        if (c == QLatin1Char('\\') && i + 1 < pat.size()) {
            toks.push_back({false, pat[++i]});
        } else if (c == QLatin1Char('"')) {
            ++i;
            while (i < pat.size() && pat[i] != QLatin1Char('"'))
                toks.push_back({false, pat[i++]});
        } else if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char('.') || c == QLatin1Char(',')) {
            toks.push_back({true, c});
        } else {
            if (c == QLatin1Char('%'))
                s.percent = true;
            toks.push_back({false, c});
        }
    }
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(toks.size()); ++i) {
        const Tok& t = toks[static_cast<std::size_t>(i)];
        if (!t.ph)
            continue;
        const bool digitOrPoint = t.c == QLatin1Char('#') || t.c == QLatin1Char('0') || t.c == QLatin1Char('.');
        if (first < 0 && digitOrPoint)
            first = i;
        if (digitOrPoint)
            last = i;
    }
    if (first < 0) {
        for (const Tok& t : toks)
            s.prefix += t.c;
        return s;
    }
    bool inFrac = false;
    bool pendingComma = false;
    int fracIndex = 0;
    for (int i = 0; i < static_cast<int>(toks.size()); ++i) {
        const Tok& t = toks[static_cast<std::size_t>(i)];
        if (i < first) {
            s.prefix += t.c;
            continue;
        }
        if (i > last || !t.ph) {
            s.suffix += t.c;
            continue;
        }
        if (t.c == QLatin1Char('.')) {
            if (!inFrac) {
                inFrac = true;
                s.hasPoint = true;
            }
            continue;
        }
        if (t.c == QLatin1Char(',')) {
            if (!inFrac)
                pendingComma = true;
            continue;
        }
        s.hasDigits = true;
        const bool zero = t.c == QLatin1Char('0');
        s.hasZero = s.hasZero || zero;
        if (!inFrac) {
            if (pendingComma)
                s.grouping = true;  // a comma with digit places on both sides
            if (zero)
                ++s.minInt;
        } else {
            ++fracIndex;
            ++s.maxDec;
            if (zero)
                s.minDec = fracIndex;
        }
    }
    return s;
}

std::vector<QString> splitSections(const QString& pattern)
{
    std::vector<QString> out(1);
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            out.back() += c;
            out.back() += pattern[++i];
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted) {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

QString render(Decimal d, const Section& s, bool withSign)
{
    if (s.percent)
        timesHundred(d);
    roundTo(d, s.maxDec);
    const bool zero = d.isZero();
    QString number;
    if (!(zero && !s.hasZero) && (s.hasDigits || s.hasPoint)) {
        std::string ip = d.intPart;
        if (static_cast<int>(ip.size()) < s.minInt)
            ip.insert(0, static_cast<std::size_t>(s.minInt) - ip.size(), '0');
        QString intText;
        const int n = static_cast<int>(ip.size());
        for (int i = 0; i < n; ++i) {
            if (s.grouping && i > 0 && (n - i) % 3 == 0)
                intText += QLatin1Char('.');
            intText += QLatin1Char(ip[static_cast<std::size_t>(i)]);
        }
        std::string fp = d.fracPart;
        while (static_cast<int>(fp.size()) > s.minDec && fp.back() == '0')
            fp.pop_back();
        number = intText;
        if (s.hasPoint)
            number += QLatin1Char(',') + QString::fromLatin1(fp.c_str());
        if (withSign && d.negative && !zero)
            number.prepend(QLatin1Char('-'));
    }
    return s.prefix + number + s.suffix;
}

// A pattern's sections, parsed.
struct Sezioni {
    std::vector<Section> sezioni;
    bool vuoto = false;
    bool zero = false;      // a zero section given
    bool negativo = false;  // a negative section given
};

Sezioni leggiSezioni(const QString& pattern)
{
    Sezioni z;
    z.vuoto = pattern.isEmpty();
    if (z.vuoto)
        return z;
    const std::vector<QString> sections = splitSections(pattern);
    for (const QString& t : sections)
        z.sezioni.push_back(parseSection(t));
    z.zero = sections.size() >= 3 && !sections[2].isEmpty();
    z.negativo = sections.size() >= 2 && !sections[1].isEmpty();
    return z;
}

QString plainDecimal(const Decimal& d)
{
    // No pattern: the plain number, with the decimal comma.
    std::string fp = d.fracPart;
    while (!fp.empty() && fp.back() == '0')
        fp.pop_back();
    QString t = d.intPart.empty() ? QStringLiteral("0") : QString::fromLatin1(d.intPart.c_str());
    if (!fp.empty())
        t += QLatin1Char(',') + QString::fromLatin1(fp.c_str());
    if (d.negative && !d.isZero())
        t.prepend(QLatin1Char('-'));
    return t;
}

QString formatSections(const Decimal& d, bool valueIsZero, const Sezioni& z)
{
    if (z.vuoto)
        return plainDecimal(d);
    if (valueIsZero && z.zero)
        return render(d, z.sezioni[2], false);
    if (d.negative && z.negativo) {
        Decimal m = d;
        m.negative = false;
        return render(m, z.sezioni[1], false);
    }
    return render(d, z.sezioni[0], true);
}

// render() of a fixed-point amount (4 decimals) straight from its digits,
// for a section without "%", added to `out` right-aligned in `larghezza`
// (0: as it is; a longer text stays whole).
void renderRawInto(QString& out, long long raw, const Section& s, bool withSign, int larghezza)
{
    const bool negative = raw < 0;
    unsigned long long mag = negative ? 0ULL - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
    const int keep = std::min(s.maxDec, 4);
    static constexpr unsigned long long kPow[] = {1, 10, 100, 1000, 10000};
    const unsigned long long step = kPow[4 - keep];
    unsigned long long q = mag / step;  // the amount in units of 10^-keep
    if ((mag % step) * 2 >= step && step > 1)
        ++q;  // halves away from zero, on the first digit dropped
    const unsigned long long whole = q / kPow[keep];
    const unsigned long long frac = q % kPow[keep];
    const bool zero = q == 0;
    char buf[96];
    int b = 0;
    if (!(zero && !s.hasZero) && (s.hasDigits || s.hasPoint)) {
        char ip[32];
        int n = 0;
        if (whole > 0) {
            auto r = std::to_chars(ip, ip + sizeof ip, whole);
            n = int(r.ptr - ip);
        }
        if (withSign && negative && !zero)
            buf[b++] = '-';
        const int pad = std::max(0, s.minInt - n);
        const int total = n + pad;
        for (int i = 0; i < total; ++i) {
            if (s.grouping && i > 0 && (total - i) % 3 == 0)
                buf[b++] = '.';
            buf[b++] = i < pad ? '0' : ip[i - pad];
        }
        if (s.hasPoint) {
            buf[b++] = ',';
            char fd[8];
            unsigned long long f = frac;
            for (int i = keep - 1; i >= 0; --i) {
                fd[i] = char('0' + f % 10);
                f /= 10;
            }
            int decimali = s.maxDec;  // digits beyond the fourth are zeros
            auto cifra = [&](int i) { return i < keep ? fd[i] : '0'; };
            while (decimali > s.minDec && cifra(decimali - 1) == '0')
                --decimali;
            for (int i = 0; i < decimali; ++i)
                buf[b++] = cifra(i);
        }
    }
    const qsizetype lunghezza = s.prefix.size() + b + s.suffix.size();
    if (lunghezza < larghezza)
        out.resize(out.size() + larghezza - lunghezza, QLatin1Char(' '));
    out += s.prefix;
    out += QLatin1StringView(buf, b);
    out += s.suffix;
}

void accodaTestoADestra(QString& out, const QString& testo, int larghezza)
{
    if (testo.size() < larghezza)
        out.resize(out.size() + larghezza - testo.size(), QLatin1Char(' '));
    out += testo;
}

QString renderRaw(long long raw, const Section& s, bool withSign)
{
    QString out;
    renderRawInto(out, raw, s, withSign, 0);
    return out;
}

QString formatDecimal(const Decimal& d, bool valueIsZero, const QString& pattern)
{
    return formatSections(d, valueIsZero, leggiSezioni(pattern));
}

}  // namespace

QString formatta(double value, const QString& pattern)
{
    return formatDecimal(fromDouble(value), value == 0.0, pattern);
}

QString formatta(Money value, const QString& pattern)
{
    if (!value.inRange())
        return QString(std::max<qsizetype>(pattern.size(), 1), QLatin1Char('*'));
    return formatDecimal(fromInteger(value.raw(), 4), value.isZero(), pattern);
}

struct FormatoNumero::Dati {
    QString pattern;
    Sezioni z;
};

FormatoNumero::FormatoNumero(const QString& pattern) : d_(new Dati{pattern, leggiSezioni(pattern)}) {}

FormatoNumero::~FormatoNumero() { delete d_; }

QString FormatoNumero::operator()(Money value) const
{
    const Sezioni& z = d_->z;
    if (!value.inRange() || z.vuoto)
        return formatta(value, d_->pattern);
    if (value.isZero() && z.zero)
        return renderRaw(0, z.sezioni[2], false);
    if (value.isNegative() && z.negativo)
        return z.sezioni[1].percent ? render(fromInteger(-value.raw(), 4), z.sezioni[1], false)
                                    : renderRaw(-value.raw(), z.sezioni[1], false);
    if (z.sezioni[0].percent)
        return render(fromInteger(value.raw(), 4), z.sezioni[0], true);
    return renderRaw(value.raw(), z.sezioni[0], true);
}

void FormatoNumero::accodaADestra(QString& riga, Money value, int larghezza) const
{
    const Sezioni& z = d_->z;
    const Section* sezione = &z.sezioni[0];
    long long raw = value.raw();
    bool segno = true;
    if (value.inRange() && !z.vuoto) {
        if (value.isZero() && z.zero) {
            sezione = &z.sezioni[2];
            raw = 0;
            segno = false;
        } else if (value.isNegative() && z.negativo) {
            sezione = &z.sezioni[1];
            raw = -raw;
            segno = false;
        }
    }
    if (!value.inRange() || z.vuoto || sezione->percent) {
        accodaTestoADestra(riga, (*this)(value), larghezza);
        return;
    }
    renderRawInto(riga, raw, *sezione, segno, larghezza);
}

void FormatoNumero::accodaInteroADestra(QString& riga, long long value, int larghezza) const
{
    constexpr long long kMax = std::numeric_limits<long long>::max() / Money::Scale;
    if (value > -kMax && value < kMax)
        accodaADestra(riga, Money::fromUnits(value), larghezza);
    else
        accodaTestoADestra(riga, intero(value), larghezza);
}

QString FormatoNumero::operator()(double value) const
{
    return formatSections(fromDouble(value), value == 0.0, d_->z);
}

QString FormatoNumero::intero(long long value) const
{
    // Within Money's range the amount's digits serve, without the decimal
    // text of the general path.
    constexpr long long kMax = std::numeric_limits<long long>::max() / Money::Scale;
    if (value > -kMax && value < kMax)
        return (*this)(Money::fromUnits(value));
    return formatSections(fromInteger(value, 0), value == 0, d_->z);
}

QString formatta(long long value, const QString& pattern)
{
    return formatDecimal(fromInteger(value, 0), value == 0, pattern);
}

QString Str(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral(" 0");
    std::string digits;
    int exponent = 0;
    significant15(value, digits, exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out(1, value < 0 ? '-' : ' ');
    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1)
            out += '.' + digits.substr(1);
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int a = std::abs(exponent);
        if (a < 10)
            out += '0';
        out += std::to_string(a);
        return QString::fromLatin1(out.c_str());
    }
    const Decimal d = fromDigits(digits, exponent + 1, value < 0);
    out += d.intPart;
    std::string fp = d.fracPart;
    while (!fp.empty() && fp.back() == '0')
        fp.pop_back();
    if (!fp.empty())
        out += '.' + fp;
    return QString::fromLatin1(out.c_str());
}

double Val(const QString& text)
{
    // Blanks, tabs and line feeds do not count, wherever they are.
    std::string s;
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        s.push_back(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x01');
    }
    if (s.size() >= 2 && s[0] == '&') {
        const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        const int base = k == 'H' ? 16 : k == 'O' ? 8 : 0;
        if (base != 0) {
            unsigned long long v = 0;
            auto res = std::from_chars(s.data() + 2, s.data() + s.size(), v, base);
            return res.ec == std::errc() ? static_cast<double>(v) : 0.0;
        }
        return 0.0;
    }
    std::string num;
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool any = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        num.push_back(s[i++]);
        any = true;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        std::string frac;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            frac.push_back(s[i++]);
            any = true;
        }
        if (!frac.empty())
            num += '.' + frac;
    }
    if (!any)
        return 0.0;
    if (num.empty() || num[0] == '.')
        num.insert(0, "0");
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string ex = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ex.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            ex.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            num += ex;
    }
    double v = 0.0;
    auto res = std::from_chars(num.data(), num.data() + num.size(), v, std::chars_format::general);
    if (res.ec != std::errc())
        return 0.0;
    return negative ? -v : v;
}

double leggiimporto(const QString& testo, int decimali)
{
    // Whole units of the last decimal place.
    QString intere, frazione;
    bool virgola = false;
    bool negativo = false;
    for (QChar c : testo) {
        if (c.isDigit() && c.unicode() < 0x80)
            (virgola ? frazione : intere) += c;
        else if (c == u',' && !virgola)
            virgola = true;
        else if (c == u'-' && intere.isEmpty() && !virgola)
            negativo = true;
        // thousands points and blanks are skipped
    }
    // An amount Money cannot hold is out of range, never a wrapped number:
    // more whole digits than it has, or a value past its edge.
    const double fuori = Money::outOfRange().toDouble();
    while (intere.startsWith(u'0'))
        intere.remove(0, 1);
    if (intere.size() > 15 || decimali < 0 || decimali > 9)
        return fuori;
    __int128 unita = intere.toLongLong();
    for (int i = 0; i < decimali; ++i)
        unita = unita * 10 + (i < frazione.size() ? frazione[i].digitValue() : 0);
    if (frazione.size() > decimali && frazione[decimali].digitValue() >= 5)
        ++unita;
    __int128 scala = 1;
    for (int i = 0; i < decimali; ++i)
        scala *= 10;
    // In ten-thousandths (further decimals cut), as Money would hold it.
    if (unita * Money::Scale / scala > __int128(std::numeric_limits<std::int64_t>::max()))
        return fuori;
    const double v = double(unita) / double(scala);
    return negativo ? -v : v;
}

double valoredecimale(QString& testo)
{
    const int comma = testo.indexOf(QLatin1Char(','));
    if (comma >= 0)
        testo[comma] = QLatin1Char('.');
    return Val(testo);
}

}  // namespace lumera
