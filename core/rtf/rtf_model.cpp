#include "core/rtf/codepage.h"
#include "core/rtf/rtf.h"

#include <QStringList>
#include <algorithm>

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

bool Cell::operator==(const Cell& o) const
{
    return paragraphs == o.paragraphs && width == o.width && border == o.border;
}

QString Paragraph::plainText() const
{
    QString s;
    if (isTable()) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r)
                s += QLatin1Char('\n');
            for (std::size_t c = 0; c < rows[r].cells.size(); ++c) {
                if (c)
                    s += QLatin1Char('\t');
                const auto& ps = rows[r].cells[c].paragraphs;
                for (std::size_t i = 0; i < ps.size(); ++i) {
                    if (i)
                        s += QLatin1Char(' ');
                    s += ps[i].plainText();
                }
            }
        }
        return s;
    }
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

static void normaliseParagraphs(std::vector<Paragraph>& paragraphs)
{
    for (Paragraph& p : paragraphs) {
        for (Row& row : p.rows)
            for (Cell& cell : row.cells)
                normaliseParagraphs(cell.paragraphs);
        std::vector<Run> merged;
        for (Run& r : p.runs) {
            if (r.text.isEmpty() && !r.picture && r.field == 0)
                continue;
            if (!merged.empty() && !r.picture && !merged.back().picture && merged.back().field == r.field
                && merged.back().format == r.format)
                merged.back().text += r.text;
            else
                merged.push_back(std::move(r));
        }
        p.runs = std::move(merged);
    }
}

void Document::normalise() { normaliseParagraphs(paragraphs); }

static int lastFieldOf(const std::vector<Paragraph>& paragraphs)
{
    int last = 0;
    for (const Paragraph& p : paragraphs) {
        for (const Run& r : p.runs)
            last = std::max(last, r.field);
        for (const Row& row : p.rows)
            for (const Cell& cell : row.cells)
                last = std::max(last, lastFieldOf(cell.paragraphs));
    }
    return last;
}

int Document::lastField() const { return lastFieldOf(paragraphs); }

bool pictureSize(const QByteArray& data, Picture::Kind kind, int& width, int& height)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    const auto be16 = [&](qsizetype i) { return (byte(i) << 8) | byte(i + 1); };
    if (kind == Picture::Kind::Png) {
        // Signature, then the IHDR chunk: width and height, 4 bytes each.
        if (data.size() < 24 || !data.startsWith("\x89PNG\r\n\x1a\n") || data.mid(12, 4) != "IHDR")
            return false;
        const auto be32 = [&](qsizetype i) { return (quint32(be16(i)) << 16) | quint32(be16(i + 2)); };
        const quint32 w = be32(16), h = be32(20);
        width = int(std::min<quint32>(w, 0x7FFFFFFF));
        height = int(std::min<quint32>(h, 0x7FFFFFFF));
        return true;
    }
    // JPEG: walk the segments to the first start-of-frame marker.
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    qsizetype i = 2;
    while (i + 9 < data.size()) {
        if (byte(i) != 0xFF)
            return false;
        const int marker = byte(i + 1);
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            height = be16(i + 5);
            width = be16(i + 7);
            return true;
        }
        i += 2 + be16(i + 2);
    }
    return false;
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
