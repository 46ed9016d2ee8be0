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

class Writer {
public:
    explicit Writer(const Document& doc) : doc_(doc) {}

    QByteArray run()
    {
        collect(doc_.paragraphs);
        out_ = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
        if (!fonts_.isEmpty()) {
            out_ += "{\\fonttbl";
            for (int i = 0; i < fonts_.size(); ++i) {
                out_ += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
                appendText(out_, fonts_[i]);
                out_ += ";}";
            }
            out_ += "}";
        }
        if (!colours_.empty()) {
            out_ += "{\\colortbl;";
            for (std::uint32_t c : colours_)
                out_ += "\\red" + QByteArray::number((c >> 16) & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF)
                    + "\\blue" + QByteArray::number(c & 0xFF) + ";";
            out_ += "}";
        }
        const Page& pg = doc_.page;
        const std::pair<const char*, int> page[] = {{"\\paperw", pg.width}, {"\\paperh", pg.height},
                                                    {"\\margl", pg.left},   {"\\margt", pg.top},
                                                    {"\\margr", pg.right},  {"\\margb", pg.bottom}};
        for (const auto& [word, value] : page)
            if (value > 0)
                out_ += word + QByteArray::number(value);
        out_ += "\r\n";

        paragraphs(doc_.paragraphs, false);
        out_ += "}\r\n";
        return out_;
    }

private:
    void collect(const std::vector<Paragraph>& ps)
    {
        const auto addColour = [this](std::uint32_t c) {
            if (std::find(colours_.begin(), colours_.end(), c) == colours_.end())
                colours_.push_back(c);
        };
        for (const Paragraph& p : ps) {
            for (const Run& r : p.runs) {
                if (!r.format.font.isEmpty() && !fonts_.contains(r.format.font))
                    fonts_ << r.format.font;
                if (r.format.hasColour)
                    addColour(r.format.colour);
                if (r.format.hasBackground)
                    addColour(r.format.background);
            }
            for (const Row& row : p.rows)
                for (const Cell& cell : row.cells)
                    collect(cell.paragraphs);
        }
    }

    int colourIndex(std::uint32_t c) const
    {
        return int(std::find(colours_.begin(), colours_.end(), c) - colours_.begin()) + 1;
    }

    void paragraphs(const std::vector<Paragraph>& ps, bool inCell)
    {
        for (std::size_t i = 0; i < ps.size(); ++i) {
            const Paragraph& p = ps[i];
            if (p.isTable() && !inCell) {
                table(p);  // the next paragraph starts after its last \row
                continue;
            }
            out_ += "\\pard";
            if (inCell)
                out_ += "\\intbl";
            out_ += alignmentWord(p.alignment);
            if (p.isTable())
                runText(p.plainText(), {});  // a table inside a cell: its text
            for (const Run& r : p.runs)
                run(r);
            if (i + 1 < ps.size())
                out_ += inCell ? "\\par " : "\\par\r\n";
        }
    }

    void table(const Paragraph& p)
    {
        for (const Row& row : p.rows) {
            out_ += "\\trowd\\trgaph108";
            int right = 0;
            for (const Cell& cell : row.cells) {
                for (const char* side : {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"}) {
                    out_ += side;
                    if (cell.border > 0)
                        out_ += "\\brdrs\\brdrw" + QByteArray::number(std::min(cell.border, 75));
                    else
                        out_ += "\\brdrnone";
                }
                right += std::max(cell.width, 1);
                out_ += "\\cellx" + QByteArray::number(right);
            }
            out_ += "\r\n";
            for (const Cell& cell : row.cells) {
                if (cell.paragraphs.empty())
                    out_ += "\\pard\\intbl";
                paragraphs(cell.paragraphs, true);
                out_ += "\\cell ";
            }
            out_ += "\\row\r\n";
        }
        out_ += "\\pard\r\n";
    }

    void formatWords(const CharFormat& f)
    {
        const qsizetype start = out_.size();
        if (!f.font.isEmpty())
            out_ += "\\f" + QByteArray::number(fonts_.indexOf(f.font));
        if (f.size > 0)
            out_ += "\\fs" + QByteArray::number(std::lround(f.size * 2));
        if (f.bold)
            out_ += "\\b";
        if (f.italic)
            out_ += "\\i";
        if (f.underline)
            out_ += "\\ul";
        if (f.strike)
            out_ += "\\strike";
        if (f.hasColour)
            out_ += "\\cf" + QByteArray::number(colourIndex(f.colour));
        if (f.hasBackground) {
            const QByteArray n = QByteArray::number(colourIndex(f.background));
            out_ += "\\chcbpat" + n + "\\highlight" + n;
        }
        if (out_.size() > start)
            out_ += ' ';  // ends the last control word
    }

    void runText(const QString& text, const CharFormat& f)
    {
        if (text.isEmpty())
            return;
        out_ += "{";
        formatWords(f);
        appendText(out_, text);
        out_ += "}";
    }

    void run(const Run& r)
    {
        if (r.picture) {
            picture(*r.picture);
            return;
        }
        if (r.field > 0) {
            out_ += "{\\field{\\*\\fldinst{ ";
            out_ += FieldInstruction;
            out_ += " " + QByteArray::number(r.field) + " }}{\\fldrslt{";
            formatWords(r.format);
            appendText(out_, r.text);
            out_ += "}}}";
            return;
        }
        runText(r.text, r.format);
    }

    void picture(const Picture& p)
    {
        out_ += "{\\pict";
        out_ += p.kind == Picture::Kind::Png ? "\\pngblip" : "\\jpegblip";
        out_ += "\\picw" + QByteArray::number(p.widthPx) + "\\pich" + QByteArray::number(p.heightPx);
        if (p.widthTwips > 0)
            out_ += "\\picwgoal" + QByteArray::number(p.widthTwips);
        if (p.heightTwips > 0)
            out_ += "\\pichgoal" + QByteArray::number(p.heightTwips);
        out_ += "\r\n";
        const QByteArray hex = p.data.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128) {
            out_ += hex.mid(i, 128);
            out_ += "\r\n";
        }
        out_ += "}";
    }

    const Document& doc_;
    QStringList fonts_;
    std::vector<std::uint32_t> colours_;
    QByteArray out_;
};

}  // namespace

QByteArray write(const Document& doc) { return Writer(doc).run(); }

QString writeString(const Document& doc) { return QString::fromLatin1(write(doc)); }

}  // namespace lumera::rtf
