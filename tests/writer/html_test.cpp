#include "writer/html.h"

#include "support/png_prova.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

rtf::Paragraph testo(const char* t)
{
    rtf::Paragraph p;
    if (*t) {
        rtf::Run r;
        r.text = QString::fromUtf8(t);
        p.runs.push_back(r);
    }
    return p;
}

rtf::Paragraph tabella()
{
    rtf::Paragraph p;
    rtf::Cell c;
    c.paragraphs.push_back(testo("c11"));
    rtf::Row r;
    r.cells.push_back(c);
    p.rows.push_back(r);
    return p;
}

}  // namespace

TEST(PaginaHtml, ThePageGoesIntoTheStyleSheetAndComesBack)
{
    const rtf::Page pagina{12240, 20160, 1000, 1100, 1200, 1300};
    const QString regola = "@page { size: 612.00pt 1008.00pt; margin: 55.00pt 60.00pt 65.00pt 50.00pt; }\n";
    const QString conStile = conRegolaPagina("<html><head><style>p { }\n</style></head><body>x</body></html>", pagina);
    EXPECT_EQ(conStile, "<html><head><style>p { }\n" + regola + "</style></head><body>x</body></html>");
    const QString senzaStile = conRegolaPagina("<html><head></head><body>x</body></html>", pagina);
    EXPECT_EQ(senzaStile, "<html><head><style type=\"text/css\">" + regola + "</style></head><body>x</body></html>");
    EXPECT_EQ(conRegolaPagina("<html><head></head></html>", rtf::Page{}), "<html><head></head></html>");

    rtf::Page letta;
    leggiRegolaPagina(senzaStile, letta);
    EXPECT_EQ(letta, pagina);
}

TEST(PaginaHtml, TheRuleOfAnotherProgram)
{
    struct Caso {
        const char* regola;
        rtf::Page attesa;
    };
    const rtf::Page prima{1, 2, 3, 4, 5, 6};
    const Caso casi[] = {
        {"@page { size: 21cm 29.7cm; margin: 2cm }", {11907, 16840, 1134, 1134, 1134, 1134}},
        {"@page{margin:10mm 20mm}", {1, 2, 1134, 567, 1134, 567}},
        {"@page { margin: 1in 2in 3in; }", {1, 2, 2880, 1440, 2880, 4320}},
        {"@page { size: 100px 200px; margin: 1pt 2pt 3pt 4pt }", {1500, 3000, 80, 20, 40, 60}},
        // A size of one value, a unit the page knows not, no rule at all: unchanged.
        {"@page { size: 10cm }", prima},
        {"@page { margin: 3em }", prima},
        {"p { margin: 2cm }", prima},
    };
    for (const Caso& c : casi) {
        rtf::Page p = prima;
        leggiRegolaPagina(QString::fromLatin1(c.regola), p);
        EXPECT_EQ(p, c.attesa) << c.regola;
    }
}

TEST(ImmaginiHtml, APictureOverTheBoundsRefusesTheFile)
{
    const auto img = [](const QByteArray& png) { return "<img src=\"" + urlImmagine(png, false) + "\">"; };
    EXPECT_TRUE(urlImmagine("ab", false).startsWith("data:image/png;base64,"));
    EXPECT_TRUE(urlImmagine("ab", true).startsWith("data:image/jpeg;base64,"));
    EXPECT_TRUE(immaginiNeiLimiti(img(test::pngDiProva(4, 3))));
    EXPECT_TRUE(immaginiNeiLimiti("<p>no pictures</p>"));
    EXPECT_TRUE(immaginiNeiLimiti(img(test::pngDiProva(2, 2, rtf::MaxPicturePixels, 10))));
    EXPECT_FALSE(immaginiNeiLimiti(img(test::pngDiProva(2, 2, rtf::MaxPicturePixels + 1, 10))));
    EXPECT_FALSE(immaginiNeiLimiti(img(test::pngDiProva(4, 3)) + img(test::pngDiProva(2, 2, 10, 100000))));
}

TEST(TestoHtml, TheDeclaredCharsetDecides)
{
    EXPECT_EQ(testoHtml("<html><head><meta charset=\"iso-8859-1\"></head><body>citt\xe0</body></html>"),
              QString::fromUtf8("<html><head><meta charset=\"iso-8859-1\"></head><body>città</body></html>"));
    EXPECT_EQ(testoHtml("<p>citt\xc3\xa0</p>"), QString::fromUtf8("<p>città</p>"));
}

TEST(TabelleHtml, OnlyTheEmptyParagraphsRightAfterATableGo)
{
    rtf::Document d;
    d.paragraphs = {testo("a"), tabella(), testo(""), testo(""), tabella(), testo("b"), testo("")};
    togliParagrafiDopoTabelle(d);
    const std::vector<rtf::Paragraph> attesi = {testo("a"), tabella(), tabella(), testo("b"), testo("")};
    EXPECT_EQ(d.paragraphs, attesi);
}
