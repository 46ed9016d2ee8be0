#include "core/rtf/codepage.h"
#include "core/rtf/rtf.h"

#include <QStringList>

namespace lumera::rtf {
namespace {

// 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char16_t fromCp1252(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char16_t(byte);
}

int toCp1252(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (int i = 0; i < 32; ++i)
        if (high[i] == ch)
            return 0x80 + i;
    return -1;
}

QString Paragraph::plainText() const
{
    QString s;
    for (const Run& r : runs)
        s += r.text;
    s.replace(QChar(LineBreak), QLatin1Char('\n'));
    return s;
}

QString Document::plainText() const
{
    QString s;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i)
            s += QLatin1Char('\n');
        s += paragraphs[i].plainText();
    }
    return s;
}

void Document::normalise()
{
    for (Paragraph& p : paragraphs) {
        std::vector<Run> merged;
        for (Run& r : p.runs) {
            if (r.text.isEmpty())
                continue;
            if (!merged.empty() && merged.back().format == r.format)
                merged.back().text += r.text;
            else
                merged.push_back(std::move(r));
        }
        p.runs = std::move(merged);
    }
}

Document Document::fromPlainText(const QString& text)
{
    Document d;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString& line : t.split(QLatin1Char('\n'))) {
        Paragraph p;
        if (!line.isEmpty())
            p.runs.push_back({line, {}});
        d.paragraphs.push_back(std::move(p));
    }
    return d;
}

}  // namespace lumera::rtf
