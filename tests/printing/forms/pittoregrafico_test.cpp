#include "printing/forms/pittoregrafico.h"

#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <gtest/gtest.h>

namespace lumera {
namespace {

ModelloGrafico dodiciMesi(int tipo)
{
    ModelloGrafico g;
    QStringList mesi;
    for (int m = 1; m <= 12; ++m)
        mesi << QString::number(m);
    g.imposta({"2022", "2023", "2024"}, mesi);
    for (int s = 0; s < 3; ++s)
        for (int m = 0; m < 12; ++m)
            g.impostaValore(s, m, 10 + (m * 7 + s * 5) % 13);
    g.impostaTipo(tipo);
    return g;
}

// Pixels far from white in a band of rows.
int colorati(const QImage& im, int daRiga, int aRiga, QRgb colore = 0)
{
    int n = 0;
    for (int y = daRiga; y < aRiga; ++y)
        for (int x = 0; x < im.width(); ++x) {
            const QColor c = im.pixelColor(x, y);
            if (colore ? (c.red() > 200 && c.green() < 60 && c.blue() < 60) : (c.lightness() < 200))
                ++n;
        }
    return n;
}

TEST(PittoreGrafico, EveryKindDrawsItsPlot)
{
    for (int tipo : {1, 3, 14, 5, 9, 0, 2, 13, 4, 8, 7}) {
        const QImage vuoto = immagineGrafico(ModelloGrafico(), QSize(400, 250));
        const QImage im = immagineGrafico(dodiciMesi(tipo), QSize(400, 250));
        ASSERT_FALSE(im.isNull()) << tipo;
        EXPECT_GT(colorati(im, 0, im.height()), colorati(vuoto, 0, vuoto.height()) + 500) << tipo;
    }
}

TEST(PittoreGrafico, TheTurnMovesOnlyThe3dKinds)
{
    for (int tipo : {0, 2, 13, 4, 8, 1, 3, 14, 5, 9}) {
        ModelloGrafico g = dodiciMesi(tipo);
        const QImage zero = immagineGrafico(g, QSize(320, 200));
        g.impostaStile("vista.rotazione", 45);
        const QImage quarantacinque = immagineGrafico(g, QSize(320, 200));
        EXPECT_EQ(zero != quarantacinque, ModelloGrafico::tipo3d(tipo)) << tipo;
    }
}

TEST(PittoreGrafico, TheTitleGoesWhereItsLocationSays)
{
    ModelloGrafico g = dodiciMesi(1);
    g.impostaStile("titolo.testo", QStringLiteral("VENDITE"));
    g.impostaStile("titolo.corpo", 30);
    g.impostaStile("titolo.coloreCarattere", 0x0000FF);  // red
    g.impostaStile("legenda.visibile", false);
    const QSize misura(400, 300);
    const QImage sopra = immagineGrafico(g, misura);
    g.impostaStile("titolo.posizione", 6);
    const QImage sotto = immagineGrafico(g, misura);
    const QRgb rosso = qRgb(255, 0, 0);
    EXPECT_GT(colorati(sopra, 0, 60, rosso), 50);
    EXPECT_EQ(colorati(sopra, 240, 300, rosso), 0);
    EXPECT_GT(colorati(sotto, 240, 300, rosso), 50);
    EXPECT_EQ(colorati(sotto, 0, 60, rosso), 0);
}

TEST(PittoreGrafico, ABackdropPictureThatCannotBeLoadedIsLeftOut)
{
    QTemporaryDir dir;
    ModelloGrafico g = dodiciMesi(1);
    const QImage senza = immagineGrafico(g, QSize(300, 200));
    QImage blu(10, 10, QImage::Format_RGB32);
    blu.fill(Qt::blue);
    ASSERT_TRUE(blu.save(dir.filePath("blu.bmp")));
    QFile rotta(dir.filePath("rotta.bmp"));
    ASSERT_TRUE(rotta.open(QIODevice::WriteOnly));
    rotta.write("non una figura");
    rotta.close();
    const std::pair<QString, bool> casi[] = {{dir.filePath("blu.bmp"), true},
                                             {dir.filePath("rotta.bmp"), false},
                                             {dir.filePath("manca.bmp"), false},
                                             {dir.filePath("vecchia.wmf"), false}};
    for (const auto& [file, cambia] : casi) {
        g.impostaStile("sfondo.tipoImmagine", 1);
        g.impostaStile("sfondo.fileImmagine", file);
        EXPECT_EQ(immagineGrafico(g, QSize(300, 200)) != senza, cambia) << file.toStdString();
    }
}

TEST(PittoreGrafico, TheLegendLeavesOutWhatHasNoName)
{
    const struct {
        const char* nome;
        int tipo;
        QStringList serie, categorie;
        std::vector<int> voci;
    } casi[] = {
        {"bars, the middle series nameless", 1, {"2022", "", "2024"}, {"1", "2"}, {0, 2}},
        {"lines, a name of blanks", 3, {" ", "Vendite"}, {"1", "2"}, {1}},
        {"bars, every series named", 1, {"A", "B"}, {"1"}, {0, 1}},
        {"pie by categories", 14, {"2024"}, {"Gen", "", "Mar"}, {0, 2}},
        {"pie by series of one point", 13, {"Nord", "", "Est"}, {""}, {0, 2}},
        {"no series", 1, {}, {"1"}, {}},
    };
    for (const auto& c : casi) {
        ModelloGrafico g;
        g.imposta(c.serie, c.categorie);
        for (int s = 0; s < int(c.serie.size()); ++s)
            for (int k = 0; k < int(c.categorie.size()); ++k)
                g.impostaValore(s, k, 10 + s + k);
        g.impostaTipo(c.tipo);
        EXPECT_EQ(vociLegenda(g), c.voci) << c.nome;
    }
}

// Series of one point each make the slices of a pie, as the turnover
// analyses fill it: one colour a series, where one series of one point is
// one whole disc.
TEST(PittoreGrafico, OneSliceASeriesWhenEachHasOnePoint)
{
    for (int tipo : {13, 14}) {
        ModelloGrafico una;
        una.imposta({"Nord"}, {""});
        una.impostaValore(0, 0, 10);
        una.impostaTipo(tipo);
        ModelloGrafico tre;
        tre.imposta({"Nord", "Sud", "Est"}, {""});
        for (int s = 0; s < 3; ++s)
            tre.impostaValore(s, 0, 10);
        tre.impostaTipo(tipo);
        auto colori = [](const QImage& im) {
            std::set<QRgb> c;
            for (int y = 0; y < im.height(); ++y)
                for (int x = 0; x < im.width(); ++x)
                    c.insert(im.pixel(x, y));
            return c.size();
        };
        const QImage a = immagineGrafico(una, QSize(400, 250));
        const QImage b = immagineGrafico(tre, QSize(400, 250));
        EXPECT_GT(colori(b), colori(a) + 2) << tipo;
    }
}

}  // namespace
}  // namespace lumera
