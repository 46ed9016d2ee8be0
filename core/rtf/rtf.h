#pragma once
// Formatted text as the program stores it: RTF. The core keeps its own small
// model of a formatted text (paragraphs of runs) so that the headless code can
// read, write and search notes; the front end converts the model to and from
// its editor's document.
//
// The reader takes RTF written by other programs too: unknown destinations,
// pictures, style sheets and document information are skipped, \uN escapes
// with their \ucN fallbacks, \'hh bytes of the \ansicpgN code page, \line,
// \tab, \plain and \pard are understood. Bad input never crashes: the reader
// returns what it could read and a message.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace lumera::rtf {

struct CharFormat {
    QString font;            // family; "" = the reader's default
    double size = 0.0;       // points, in steps of 0.5; 0 = default
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hasColour = false;  // false = automatic colour
    std::uint32_t colour = 0;  // 0xRRGGBB when hasColour

    bool operator==(const CharFormat&) const = default;
};

// A line break inside a paragraph (\line) is this character in a run's text;
// a tab is '\t'.
inline constexpr char16_t LineBreak = u'\u2028';

struct Run {
    QString text;
    CharFormat format;
    bool operator==(const Run&) const = default;
};

enum class Alignment { Left, Centre, Right, Justify };

struct Paragraph {
    Alignment alignment = Alignment::Left;
    std::vector<Run> runs;
    QString plainText() const;
    bool operator==(const Paragraph&) const = default;
};

struct Document {
    std::vector<Paragraph> paragraphs;  // at least one once read

    // The text as an editor counts it: paragraphs joined by "\n", a line break
    // also "\n", one character per character. Positions in this text are the
    // editor's cursor positions.
    QString plainText() const;
    // Merges neighbouring runs of one format and drops empty runs.
    void normalise();
    bool operator==(const Document&) const = default;

    // A document of plain text: one paragraph per line, default format.
    static Document fromPlainText(const QString& text);
};

struct ReadResult {
    Document document;  // what could be read, also after an error
    bool ok = true;
    QString message;    // why not, in the program's words ("" when ok)
};

// Nesting deeper than this is refused (real files stay far below it).
inline constexpr int MaxDepth = 200;

ReadResult read(const QByteArray& rtf);
// A text held as a string (an archive field): characters 0x80 to 0xFF count as
// bytes of the code page, as they would in a file.
ReadResult read(const QString& rtf);

// RTF 1 text, 7-bit only: every non-ASCII character as \uN with a \'hh (code
// page 1252) or "?" fallback. Plain readers show the same text.
QByteArray write(const Document& doc);
QString writeString(const Document& doc);

}  // namespace lumera::rtf
