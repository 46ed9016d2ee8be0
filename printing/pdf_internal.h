#pragma once
// What the PDF writer's files share: numbers as PDF writes them, the
// WinAnsiEncoding codes and a TrueType font file as read. Not for use
// outside the writer.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace lumera {

namespace pdf {

template <class Buffer>
inline void numero(Buffer& out, double v)
{
    long long m = std::llround(v * 1000.0);
    if (m < 0) {
        out += '-';
        m = -m;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, m / 1000);
    out.append(buf, r.ptr - buf);
    int frazione = int(m % 1000);
    if (frazione) {
        char f[4] = {char('0' + frazione / 100), char('0' + frazione / 10 % 10), char('0' + frazione % 10), 0};
        int n = 3;
        while (n > 0 && f[n - 1] == '0')
            --n;
        out += '.';
        out.append(f, n);
    }
}

inline void intero(QByteArray& out, long long v)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

// Characters of codes 0x80-0x9F in WinAnsiEncoding (0: none).
inline constexpr char16_t kAnsi80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character of a WinAnsiEncoding code the writer uses, 0 for none. The
// no-break space and the soft hyphen are left out: readers take them back
// as a space and a hyphen.
inline char32_t carattereAnsi(int codice)
{
    if (codice >= 0x20 && codice < 0x7F)
        return char32_t(codice);
    if (codice >= 0x80 && codice < 0xA0)
        return kAnsi80[codice - 0x80];
    if (codice > 0xA0 && codice <= 0xFF && codice != 0xAD)
        return char32_t(codice);
    return 0;
}

// The code of a character in WinAnsiEncoding, 0 when it has none.
inline unsigned char codiceAnsi(char32_t u)
{
    if (u < 0x100)
        return carattereAnsi(int(u)) ? static_cast<unsigned char>(u) : 0;
    for (int i = 0; i < 32; ++i)
        if (kAnsi80[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

}  // namespace pdf

// A TrueType font file with what the writer needs of it.
class CarattereTrueType {
public:
    static const CarattereTrueType* carica(const QString& percorso);

    QByteArray dati;
    QByteArray nome;  // PostScript name for the PDF
    int unitaEm = 1000;
    int ascendente = 800, discendente = -200, altezzaMaiuscole = 700;
    int bbox[4] = {0, -200, 1000, 800};
    bool passoFisso = false;
    bool grassetto = false;
    std::vector<quint16> avanzamenti;
    std::array<quint16, 65536> bmp{};
    QHash<char32_t, quint16> oltre;

    quint16 glifo(char32_t c) const
    {
        if (c < 0x10000)
            return bmp[c];
        return oltre.value(c, 0);
    }
    // Width of a glyph in thousandths of the size.
    int larghezza(quint16 g) const
    {
        if (avanzamenti.empty())
            return 600;
        const quint16 a = g < avanzamenti.size() ? avanzamenti[g] : avanzamenti.back();
        return int(std::lround(a * 1000.0 / unitaEm));
    }

private:
    bool analizza();
};

}  // namespace lumera
