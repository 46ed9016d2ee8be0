#pragma once
// Formatted text as the program stores it: RTF. The core keeps its own small
// model of a formatted text (paragraphs of runs, tables, pictures, merge
// fields and the page) so that the headless code can read, write and search
// notes and word-processor documents; the front end converts the model to and
// from its editor's document.
//
// The reader takes RTF written by other programs too: unknown destinations,
// pictures other than PNG and JPEG, style sheets and document information are
// skipped, other programs' fields read as their result text, \uN escapes with
// their \ucN fallbacks, \'hh bytes of the \ansicpgN code page, \line, \tab,
// \plain and \pard are understood. Bad input never crashes: sizes and counts
// are bounded and the reader returns what it could read and a message.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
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
    bool hasBackground = false;  // false = no text background
    std::uint32_t background = 0;  // 0xRRGGBB when hasBackground

    bool operator==(const CharFormat&) const = default;
};

// A line break inside a paragraph (\line) is this character in a run's text;
// a tab is '\t'.
inline constexpr char16_t LineBreak = u'\u2028';

// A picture placed as a character. Only PNG and JPEG are kept.
struct Picture {
    enum class Kind { Png, Jpeg };
    Kind kind = Kind::Png;
    QByteArray data;             // the file's bytes
    int widthPx = 0, heightPx = 0;  // from the data's own header
    int widthTwips = 0, heightTwips = 0;  // the size it is shown at
    bool operator==(const Picture&) const = default;
};

// Pictures and their data: bigger ones are refused by the reader.
inline constexpr qsizetype MaxPictureBytes = 50 * 1024 * 1024;
inline constexpr int MaxPicturePixels = 20000;  // per side
inline constexpr int MaxTableColumns = 1000;

// The pixel size in a PNG or JPEG header; false when the data is neither.
bool pictureSize(const QByteArray& data, Picture::Kind kind, int& width, int& height);

// A run of text, a merge field (field > 0: its number and its current text)
// or a picture (one U+FFFC character).
struct Run {
    QString text;
    CharFormat format;
    int field = 0;
    std::optional<Picture> picture{};
    bool operator==(const Run&) const = default;
};

enum class Alignment { Left, Centre, Right, Justify };

struct Paragraph;

// A table cell: its paragraphs, its width and its border (all four sides).
struct Cell {
    std::vector<Paragraph> paragraphs;
    int width = 0;   // twips
    int border = 0;  // line width in twips, 0 = none
    bool operator==(const Cell&) const;
};

struct Row {
    std::vector<Cell> cells;
    bool operator==(const Row&) const = default;
};

// A paragraph of runs, or a table when rows is not empty (then runs is).
struct Paragraph {
    Alignment alignment = Alignment::Left;
    std::vector<Run> runs;
    std::vector<Row> rows{};
    // A table's text: cells joined by tabs, rows by line ends.
    QString plainText() const;
    bool isTable() const { return !rows.empty(); }
    bool operator==(const Paragraph&) const = default;
};

// Page size and margins in twips; 0 means "keep the page in force".
struct Page {
    int width = 0, height = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Page&) const = default;
};

struct Document {
    std::vector<Paragraph> paragraphs;  // at least one once read
    Page page;

    // The text as an editor counts it: paragraphs joined by "\n", a line break
    // also "\n", one character per character. Positions in this text are the
    // editor's cursor positions.
    QString plainText() const;
    // Merges neighbouring text runs of one format (and field) and drops
    // empty runs.
    void normalise();
    // The highest field number, 0 without fields.
    int lastField() const;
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

// The field instruction that carries our number; other programs show the
// field's result text.
inline constexpr char FieldInstruction[] = "LMWCAMPO";

ReadResult read(const QByteArray& rtf);
// A text held as a string (an archive field): characters 0x80 to 0xFF count as
// bytes of the code page, as they would in a file.
ReadResult read(const QString& rtf);

// RTF 1 text, 7-bit only: every non-ASCII character as \uN with a \'hh (code
// page 1252) or "?" fallback. Plain readers show the same text. Fields are
// \field groups (the current text as \fldrslt), tables \trowd...\row,
// pictures \pict with \pngblip or \jpegblip, the page \paperw... when set.
QByteArray write(const Document& doc);
QString writeString(const Document& doc);

}  // namespace lumera::rtf
