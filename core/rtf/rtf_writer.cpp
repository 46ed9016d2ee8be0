#include "core/rtf/codepage.h"
#include "core/rtf/rtf.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace lumera::rtf {
namespace {

void appendText(QByteArray& out, const QString& text)
{
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'\\': out += "\\\\"; continue;
        case u'{': out += "\\{"; continue;
        case u'}': out += "\\}"; continue;
        case u'\t': out += "\\tab "; continue;
        case LineBreak: out += "\\line "; continue;
        case u'\n': out += "\\line "; continue;
        case u'\r': continue;
        case u'\u00A0': out += "\\~"; continue;
        default: break;
        }
        if (c >= 0x20 && c < 0x80) {
            out += char(c);
            continue;
        }
        if (c < 0x20)
            continue;  // other control characters have no place in a text
        // \uN takes a signed 16-bit number; the fallback is one byte.
        out += "\\u" + QByteArray::number(int(std::int16_t(c)));
        const int b = toCp1252(c);
        if (b >= 0x80)
            out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
        else
            out += '?';
    }
}

const char* alignmentWord(Alignment a)
{
    switch (a) {
    case Alignment::Centre: return "\\qc";
    case Alignment::Right: return "\\qr";
    case Alignment::Justify: return "\\qj";
    case Alignment::Left: break;
    }
    return "\\ql";
}

}  // namespace

QByteArray write(const Document& doc)
{
    QStringList fonts;
    std::vector<std::uint32_t> colours;
    for (const Paragraph& p : doc.paragraphs)
        for (const Run& r : p.runs) {
            if (!r.format.font.isEmpty() && !fonts.contains(r.format.font))
                fonts << r.format.font;
            if (r.format.hasColour && std::find(colours.begin(), colours.end(), r.format.colour) == colours.end())
                colours.push_back(r.format.colour);
        }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
    if (!fonts.isEmpty()) {
        out += "{\\fonttbl";
        for (int i = 0; i < fonts.size(); ++i) {
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
            appendText(out, fonts[i]);
            out += ";}";
        }
        out += "}";
    }
    if (!colours.empty()) {
        out += "{\\colortbl;";
        for (std::uint32_t c : colours)
            out += "\\red" + QByteArray::number((c >> 16) & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF)
                + "\\blue" + QByteArray::number(c & 0xFF) + ";";
        out += "}";
    }
    out += "\r\n";

    for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
        const Paragraph& p = doc.paragraphs[i];
        out += "\\pard";
        out += alignmentWord(p.alignment);
        for (const Run& r : p.runs) {
            if (r.text.isEmpty())
                continue;
            const CharFormat& f = r.format;
            out += "{";
            const qsizetype start = out.size();
            if (!f.font.isEmpty())
                out += "\\f" + QByteArray::number(fonts.indexOf(f.font));
            if (f.size > 0)
                out += "\\fs" + QByteArray::number(std::lround(f.size * 2));
            if (f.bold)
                out += "\\b";
            if (f.italic)
                out += "\\i";
            if (f.underline)
                out += "\\ul";
            if (f.strike)
                out += "\\strike";
            if (f.hasColour)
                out += "\\cf" + QByteArray::number(int(std::find(colours.begin(), colours.end(), f.colour) - colours.begin()) + 1);
            if (out.size() > start)
                out += ' ';  // ends the last control word
            appendText(out, r.text);
            out += "}";
        }
        if (i + 1 < doc.paragraphs.size())
            out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

QString writeString(const Document& doc) { return QString::fromLatin1(write(doc)); }

}  // namespace lumera::rtf
