#include "core/rtf/rtf.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumera;
using namespace lumera::rtf;

namespace {

Run run(const QString& text, CharFormat f = {}) { return {text, f}; }

CharFormat fmt(bool bold, bool italic, std::uint32_t colour = 0, bool hasColour = false)
{
    CharFormat f;
    f.bold = bold;
    f.italic = italic;
    f.colour = colour;
    f.hasColour = hasColour;
    return f;
}

Document sample()
{
    CharFormat arial = fmt(false, false);
    arial.font = "Arial";
    arial.size = 12;
    CharFormat big = fmt(true, true, 0x0000FF, true);
    big.font = "Times New Roman";
    big.size = 10.5;
    big.underline = true;
    CharFormat struck;
    struck.strike = true;
    Document d;
    d.paragraphs.push_back({Alignment::Left,
                            {run("Normale "), run("grassetto", fmt(true, false)), run(" "),
                             run("corsivo", fmt(false, true)), run(" "),
                             run("rosso", fmt(false, false, 0xFF0000, true))}});
    d.paragraphs.push_back({Alignment::Centre, {run("Società perché € “citato” ½", arial)}});
    d.paragraphs.push_back({Alignment::Right, {run("a\tb", big), run(QString("riga") + QChar(LineBreak) + "nuova")}});
    d.paragraphs.push_back({Alignment::Justify, {run("{graffe} e \\barra", struck)}});
    d.paragraphs.push_back({Alignment::Left, {}});  // an empty last paragraph stays
    return d;
}

void dump(const Document& d)
{
    for (const Paragraph& p : d.paragraphs) {
        std::printf("P%d:", int(p.alignment));
        for (const Run& r : p.runs)
            std::printf(" [%s|%s %.1f b%d i%d u%d s%d c%d %06x]", qPrintable(r.text), qPrintable(r.format.font),
                        r.format.size, r.format.bold, r.format.italic, r.format.underline, r.format.strike,
                        r.format.hasColour, r.format.colour);
        std::printf("\n");
    }
}

}  // namespace

TEST(Rtf, WrittenTextReadsBackIdentically)
{
    const Document d = sample();
    const QByteArray bytes = write(d);
    for (char c : bytes)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF must stay 7-bit";
    const ReadResult r = read(bytes);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    if (!(r.document == d)) {
        std::printf("%s\n", bytes.constData());
        dump(r.document);
    }
    EXPECT_EQ(r.document, d);
    EXPECT_EQ(r.document.plainText(), "Normale grassetto corsivo rosso\nSocietà perché € “citato” ½\na\tbriga\nnuova\n"
                                      "{graffe} e \\barra\n");
    // Held as a string (an archive field) it reads the same.
    EXPECT_EQ(read(writeString(d)).document, d);
}

TEST(Rtf, UnrtfShowsTheSameTextAndFormats)
{
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    ASSERT_FALSE(unrtf.isEmpty()) << "unrtf is installed by scripts/install-deps.sh";
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/nota.rtf";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(write(sample()));
    }
    QProcess p;
    p.start(unrtf, {"--html", file});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(html.contains("<b>grassetto</b>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<i>corsivo</i>")) << html.toStdString();
    EXPECT_TRUE(html.contains(QRegularExpression("<font color=\"#ff0000\">rosso</font>",
                                                 QRegularExpression::CaseInsensitiveOption)))
        << html.toStdString();
    // unrtf writes non-ASCII characters as entities or as UTF-8; both spell the same text.
    QString text = html;
    text.replace("&agrave;", "à").replace("&eacute;", "é").replace("&euro;", "€").replace("&#8364;", "€")
        .replace("&#224;", "à").replace("&#233;", "é");
    EXPECT_TRUE(text.contains("Società perché €")) << html.toStdString();
}

TEST(Rtf, ForeignFilesReadWithoutTheirHiddenParts)
{
    struct Case {
        const char* name;
        QByteArray rtf;
        QString plain;
    } cases[] = {
        {"stylesheet, info, picture, unknown destinations",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset0{\\*\\panose 02020603050405020304}Times New Roman;}"
         "{\\f1\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
         "{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}}{\\info{\\title Segreto}{\\author Rossi}}"
         "{\\*\\generator Writer}{\\*\\unknownthing xyz}"
         "\\pard\\plain Testo{\\pict\\wmetafile8\\picw100 0102030405abcdef}{\\*\\bkmkstart uno} finale\\par}",
         "Testo finale\n"},
        {"unicode with fallbacks",
         "{\\rtf1\\ansi\\uc1 Citt\\u224\\'e0 \\uc2\\u8364 EU e\\uc0\\u232 !}", "Città € eè!"},
        {"fallback control word and group end stop skipping",
         "{\\rtf1\\ansi\\uc1 a\\u233\\'e9b {\\u233}c}", "aéb éc"},
        {"surrogate pair", "{\\rtf1\\ansi\\uc1 x\\u-10179?\\u-8704?y}", QString("x") + QChar(0xD83D) + QChar(0xDE00) + "y"},
        {"code page bytes", "{\\rtf1\\ansi\\ansicpg1252 Perch\\'e9 \\'80 \\'93ok\\'94}", "Perché € “ok”"},
        {"central European code page", "{\\rtf1\\ansi\\ansicpg1250 \\'8aumava \\'e8 \\'9e}", "Šumava č ž"},
        {"Cyrillic code page", "{\\rtf1\\ansi\\ansicpg1251 \\'cc\\'e8\\'f0}", "Мир"},
        {"double-byte page read as 1252", "{\\rtf1\\ansi\\ansicpg932 \\'e9}", "é"},
        {"line, tab, paragraphs", "{\\rtf1 uno\\line due\\tab tre\\par quattro\\par}", "uno\ndue\ttre\nquattro\n"},
        {"escaped symbols", "{\\rtf1 \\{a\\}\\\\b\\~c\\-d}", QString("{a}\\b") + QChar(0xA0) + "cd"},
        {"field result shown, instruction not",
         "{\\rtf1 Vedi {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt sito}}.}", "Vedi sito."},
        {"binary data skipped", "{\\rtf1 a{\\pict\\bin4 }}{x}b}", "ab"},
        {"hidden text", "{\\rtf1 a{\\v nascosto}b}", "ab"},
        {"text after the document ignored", "{\\rtf1 a}garbage{", "a"},
        {"old-style paragraph by backslash newline", "{\\rtf1 a\\\nb}", "a\nb"},
        {"empty input", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = read(c.rtf);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.document.plainText(), c.plain);
    }
}

TEST(Rtf, FormatsOfForeignFiles)
{
    const ReadResult r = read(QByteArray(
        "{\\rtf1\\ansi\\deff0{\\fonttbl\\f0\\fswiss Arial;\\f1\\fmodern Courier New;}"
        "{\\colortbl;\\red0\\green128\\blue0;}"
        "\\pard\\qc\\f1\\fs24\\b\\cf1 A\\b0\\i B\\plain C\\par"
        "\\qr D\\pard E\\par"
        "\\ul U\\ulnone N\\uldb W\\ul0 \\strike S\\strike0 X}"));
    ASSERT_TRUE(r.ok);
    const Document& d = r.document;
    ASSERT_EQ(d.paragraphs.size(), 3u);
    EXPECT_EQ(d.paragraphs[0].alignment, Alignment::Centre);
    EXPECT_EQ(d.paragraphs[1].alignment, Alignment::Left);  // \pard before the end of the paragraph
    ASSERT_EQ(d.paragraphs[0].runs.size(), 3u);
    const CharFormat& a = d.paragraphs[0].runs[0].format;
    EXPECT_EQ(a.font, "Courier New");
    EXPECT_EQ(a.size, 12);
    EXPECT_TRUE(a.bold);
    EXPECT_TRUE(a.hasColour);
    EXPECT_EQ(a.colour, 0x008000u);
    EXPECT_TRUE(d.paragraphs[0].runs[1].format.italic);
    EXPECT_FALSE(d.paragraphs[0].runs[1].format.bold);
    EXPECT_EQ(d.paragraphs[0].runs[2].format, CharFormat());  // \plain
    EXPECT_EQ(d.paragraphs[1].plainText(), "DE");
    const auto& runs = d.paragraphs[2].runs;
    ASSERT_EQ(runs.size(), 5u);
    const bool underline[] = {true, false, true, false, false};
    const bool strike[] = {false, false, false, true, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(runs[i].format.underline, underline[i]) << i;
        EXPECT_EQ(runs[i].format.strike, strike[i]) << i;
    }
}

TEST(Rtf, BadInputGivesAMessageAndWhatCouldBeRead)
{
    QByteArray deep = "{\\rtf1 ";
    for (int i = 0; i < 100000; ++i)
        deep += '{';
    deep += 'x';
    struct Case {
        const char* name;
        QByteArray rtf;
        QString message;
        QString plain;
    } cases[] = {
        {"truncated", "{\\rtf1 {\\b Testo tronc", "Il testo formattato è incompleto o danneggiato", "Testo tronc"},
        {"lone backslash at the end", "{\\rtf1 abc\\", "Il testo formattato è incompleto o danneggiato", "abc"},
        {"deeply nested", deep, "Il testo formattato ha troppi livelli annidati", ""},
        {"not RTF", "solo testo\nseconda", "Il testo non è in formato RTF", "solo testo\nseconda"},
        {"huge binary length", "{\\rtf1 a\\bin999999999999 xyz}", "Il testo formattato è incompleto o danneggiato", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = read(c.rtf);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.document.plainText(), c.plain);
        EXPECT_FALSE(r.document.paragraphs.empty());
    }
}

TEST(Rtf, EveryTruncationOfAValidFileIsReportedNeverACrash)
{
    const QByteArray full = write(sample());
    for (qsizetype n = 1; n < full.size() - 2; ++n) {  // the last bytes are "}\r\n"
        const ReadResult r = read(full.left(n));
        ASSERT_FALSE(r.ok) << n;
        ASSERT_FALSE(r.message.isEmpty());
    }
    // Corrupting single bytes never crashes either.
    for (qsizetype n = 0; n < full.size(); ++n) {
        QByteArray bad = full;
        bad[n] = "{}\\'0"[n % 5];
        (void)read(bad);
    }
}
