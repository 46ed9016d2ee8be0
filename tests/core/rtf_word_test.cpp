// Fields, tables, pictures, background and page in the RTF model.
#include "core/rtf/rtf.h"

#include "support/documento_prova.h"
#include "support/png_prova.h"

#include <gtest/gtest.h>

using namespace lumera;
using namespace lumera::rtf;

namespace {

Document conUnParagrafo(std::vector<Run> runs)
{
    Document d;
    d.paragraphs.push_back({Alignment::Left, std::move(runs)});
    return d;
}

QByteArray rtfConImmagine(const QByteArray& png, const QByteArray& parole = "")
{
    return "{\\rtf1 a{\\pict\\pngblip" + parole + " " + png.toHex() + "}b}";
}

}  // namespace

TEST(RtfWord, OurDocumentsReadBackIdentically)
{
    Document vuoti = conUnParagrafo({test::campo(3, QString())});
    Document annidati = test::documentoDiProva();
    annidati.paragraphs.insert(annidati.paragraphs.begin(), Paragraph());  // a table after an empty first line
    Document soloTabella;
    soloTabella.paragraphs.push_back(test::tabella(2, 3, 0));
    Document pagina = conUnParagrafo({{"x", {}}});
    pagina.page = {12240, 20160, 100, 200, 300, 400};
    const struct {
        const char* nome;
        Document doc;
    } casi[] = {
        {"every kind of content", test::documentoDiProva()},
        {"an empty field keeps its place", vuoti},
        {"nested formats, a table in the middle", annidati},
        {"a table alone, no borders", soloTabella},
        {"a Legale page", pagina},
        {"non-Latin text", conUnParagrafo({{QStringLiteral("日本語 עברית Ελλάδα"), {}}})},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const QByteArray bytes = write(c.doc);
        for (char ch : bytes)
            ASSERT_LT(static_cast<unsigned char>(ch), 0x80) << "RTF stays 7-bit";
        const ReadResult r = read(bytes);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.document, c.doc) << bytes.left(3000).constData();
        EXPECT_EQ(write(r.document), bytes) << "written again, the same bytes";
    }
}

TEST(RtfWord, WrittenWordsOtherProgramsKnow)
{
    const QByteArray bytes = write(test::documentoDiProva());
    for (const char* parola : {"\\paperw11906", "\\paperh16837", "\\margl1440", "\\margt1440", "\\margr1440",
                               "\\margb1440", "{\\field{\\*\\fldinst{ LMWCAMPO 4 }}{\\fldrslt{Milano}}}", "\\trowd",
                               "\\clbrdrt\\brdrs\\brdrw15", "\\cellx2000", "\\cellx4100", "\\intbl", "\\cell ", "\\row",
                               "\\pngblip\\picw40\\pich30\\picwgoal600\\pichgoal450", "\\chcbpat2\\highlight2"})
        EXPECT_TRUE(bytes.contains(parola)) << parola;
    // Page values of 0 are not written at all: the page in force stays.
    EXPECT_FALSE(write(conUnParagrafo({{"x", {}}})).contains("\\paper"));
}

TEST(RtfWord, ForeignFilesReadTheirFieldResultsAndSkipOtherPictures)
{
    const QByteArray png = test::pngDiProva(3, 2);
    const struct {
        const char* nome;
        QByteArray rtf;
        QString testo;
        int campi;
        int immagini;
    } casi[] = {
        {"a PAGE field, a WMF picture and a style sheet",
         "{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}{\\s1\\b heading 1;}}\\paperw0\\paperh0"
         "\\pard\\s1 Pagina {\\field{\\*\\fldinst { PAGE }}{\\fldrslt {\\lang1040 1}}} di "
         "{\\field\\flddirty{\\*\\fldinst NUMPAGES}{\\fldrslt 3}}"
         "{\\pict\\wmetafile8\\picw2000\\pich2000\\picwgoal1134\\pichgoal1134 010009000003}.\\par}",
         "Pagina 1 di 3.\n", 0, 0},
        {"Word's picture pair keeps the PNG and skips the metafile",
         "{\\rtf1 x{\\*\\shppict{\\pict\\pngblip\\picw3\\pich2 " + png.toHex()
             + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}y}",
         QString("x") + QChar::ObjectReplacementCharacter + "y", 0, 1},
        {"JPEG, EMF and bitmaps: only JPEG kept (here damaged, so left out)",
         "{\\rtf1 a{\\pict\\jpegblip ffd8ffe0}{\\pict\\emfblip 0100}{\\pict\\dibitmap0 0100}b}", "ab", 0, 0},
        {"a MERGEFIELD of another program reads as its text",
         "{\\rtf1 {\\field{\\*\\fldinst MERGEFIELD Nome}{\\fldrslt \\'abNome\\'bb}}}", QString::fromUtf8("«Nome»"),
         0, 0},
        {"our field instruction with a bad number is another program's",
         "{\\rtf1 {\\field{\\*\\fldinst LMWCAMPO x}{\\fldrslt T}}}", "T", 0, 0},
        {"a table without \\trowd still reads its cells in order", "{\\rtf1 \\intbl a\\cell b\\cell\\row c}",
         "a\tb\nc", 0, 0},
        {"nested tables keep their text", "{\\rtf1 \\intbl x\\nestcell y\\nestcell{\\*\\nesttableprops\\trowd}\\nestrow"
                                          "\\cell\\row}",
         QString("x\ty\t") + "\n", 0, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const ReadResult r = read(c.rtf);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.document.plainText(), c.testo);
        EXPECT_EQ(r.document.lastField(), c.campi);
        int immagini = 0;
        for (const Paragraph& p : r.document.paragraphs)
            for (const rtf::Run& run : p.runs)
                immagini += run.picture ? 1 : 0;
        EXPECT_EQ(immagini, c.immagini);
        EXPECT_EQ(r.document.page, Page()) << "a page of 0 keeps the page in force";
    }
}

TEST(RtfWord, TablesFromOtherProgramsKeepWidthsAndBorders)
{
    const ReadResult r = read(QByteArray(
        "{\\rtf1 prima\\par"
        "\\trowd\\trgaph70\\trbrdrt\\brdrs\\brdrw30 \\clbrdrt\\brdrdb\\brdrw20\\clbrdrl\\brdrs\\clbrdrb\\brdrnone"
        "\\cellx1500\\clbrdrt\\brdrnone\\cellx4000\\pard\\intbl uno\\par due\\cell\\pard\\intbl\\cell\\row"
        "\\trowd\\cellx1500\\cellx4000\\intbl tre\\cell quattro\\cell\\row\\pard dopo}"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const Document& d = r.document;
    ASSERT_EQ(d.paragraphs.size(), 3u);
    ASSERT_TRUE(d.paragraphs[1].isTable());
    const auto& rows = d.paragraphs[1].rows;
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].cells.size(), 2u);
    EXPECT_EQ(rows[0].cells[0].width, 1500);
    EXPECT_EQ(rows[0].cells[1].width, 2500);
    EXPECT_EQ(rows[0].cells[0].border, 20) << "the widest line of its sides";
    EXPECT_EQ(rows[0].cells[1].border, 0) << "a row border is not a cell's";
    EXPECT_EQ(rows[0].cells[0].paragraphs.size(), 2u);
    EXPECT_EQ(rows[0].cells[1].paragraphs.size(), 1u);
    EXPECT_TRUE(rows[0].cells[1].paragraphs[0].runs.empty());
    EXPECT_EQ(d.paragraphs[1].plainText(), "uno due\t\ntre\tquattro");
    EXPECT_EQ(d.paragraphs[2].plainText(), "dopo");
}

TEST(RtfWord, BackgroundFromEitherWord)
{
    for (const char* parola : {"highlight", "chcbpat", "cb"}) {
        SCOPED_TRACE(parola);
        const ReadResult r = read("{\\rtf1{\\colortbl;\\red255\\green255\\blue0;}a{\\" + QByteArray(parola)
                                  + "1 b}{\\" + parola + "1\\plain c}}");
        ASSERT_TRUE(r.ok);
        const auto& runs = r.document.paragraphs[0].runs;
        ASSERT_EQ(runs.size(), 3u);
        EXPECT_FALSE(runs[0].format.hasBackground);
        EXPECT_TRUE(runs[1].format.hasBackground);
        EXPECT_EQ(runs[1].format.background, 0xFFFF00u);
        EXPECT_FALSE(runs[2].format.hasBackground) << "\\plain ends it";
    }
}

TEST(RtfWord, PicturesKeepTheirBytesAndSizes)
{
    const QByteArray png = test::pngDiProva(12, 7);
    const struct {
        const char* nome;
        QByteArray parole;
        int wTwips, hTwips;
    } casi[] = {
        {"shown at its goal size", "\\picw12\\pich7\\picwgoal1000\\pichgoal500", 1000, 500},
        {"no goal: 96 pixels to the inch", "", 180, 105},
        {"scaled", "\\picwgoal1000\\pichgoal500\\picscalex50\\picscaley200", 500, 1000},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const ReadResult r = read(rtfConImmagine(png, c.parole));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        const auto& runs = r.document.paragraphs[0].runs;
        ASSERT_EQ(runs.size(), 3u);
        ASSERT_TRUE(runs[1].picture.has_value());
        EXPECT_EQ(runs[1].picture->data, png);
        EXPECT_EQ(runs[1].picture->widthPx, 12);
        EXPECT_EQ(runs[1].picture->heightPx, 7);
        EXPECT_EQ(runs[1].picture->widthTwips, c.wTwips);
        EXPECT_EQ(runs[1].picture->heightTwips, c.hTwips);
    }
    // Raw bytes after \bin are a picture's data too.
    const ReadResult bin = read("{\\rtf1 {\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}}");
    ASSERT_TRUE(bin.ok);
    ASSERT_TRUE(bin.document.paragraphs[0].runs.at(0).picture.has_value());
    EXPECT_EQ(bin.document.paragraphs[0].runs[0].picture->data, png);
}

TEST(RtfWord, BadInputIsBoundedWithAMessage)
{
    QByteArray profondo = "{\\rtf1 a";
    for (int i = 0; i < 10000; ++i)
        profondo += '{';
    QByteArray colonne = "{\\rtf1 \\trowd";
    for (int i = 1; i <= 1005; ++i)
        colonne += "\\cellx" + QByteArray::number(i * 10);
    colonne += "\\intbl";
    for (int i = 0; i < 1005; ++i)
        colonne += "x\\cell ";
    colonne += "\\row}";
    QByteArray grande = "{\\rtf1 a{\\pict\\pngblip\\bin" + QByteArray::number(MaxPictureBytes + 10) + " ";
    grande += QByteArray(MaxPictureBytes + 10, 'x');
    grande += "}b}";
    const struct {
        const char* nome;
        QByteArray rtf;
        const char* messaggio;
        QString testo;
    } casi[] = {
        {"nested 10,000 deep", profondo, "Il testo formattato ha troppi livelli annidati", "a"},
        {"a picture claiming 100,000 × 100,000 pixels in its header",
         rtfConImmagine(test::pngDiProva(4, 4, 100000, 100000)),
         "Immagine troppo grande: più di 20.000 × 20.000 pixel", "ab"},
        {"a picture claiming 100,000 × 100,000 pixels in its words",
         rtfConImmagine(test::pngDiProva(4, 4), "\\picw100000\\pich100000"),
         "Immagine troppo grande: più di 20.000 × 20.000 pixel", "ab"},
        {"a picture over 50 MB", grande, "Immagine troppo grande: più di 50 MB", "ab"},
        {"a table of more than 1,000 columns", colonne, "Tabella con più di 1.000 colonne", ""},
        {"truncated inside a table", "{\\rtf1 \\trowd\\cellx100\\intbl a\\cell", "Il testo formattato è incompleto o danneggiato", "a"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const ReadResult r = read(c.rtf);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, QString::fromUtf8(c.messaggio));
        if (c.testo.isEmpty())
            EXPECT_EQ(r.document.paragraphs.at(0).rows.at(0).cells.size(), std::size_t(MaxTableColumns));
        else
            EXPECT_EQ(r.document.plainText().left(c.testo.size()), c.testo);
    }
}

TEST(RtfWord, NeighbouringRunsMergeButNotAcrossFieldsOrPictures)
{
    Document d = conUnParagrafo({{"a", {}}, {"b", {}}, test::campo(1, "c"), test::campo(1, "d"), test::campo(2, "e"),
                                 test::immagine(2, 2), test::immagine(2, 2), {"f", {}}});
    d.normalise();
    const auto& runs = d.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "ab");
    EXPECT_EQ(runs[1].text, "cd");
    EXPECT_EQ(runs[2].field, 2);
    EXPECT_TRUE(runs[3].picture && runs[4].picture);
    EXPECT_EQ(d.lastField(), 2);
}
