#include "printing/modellografico.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumera {
namespace {

TEST(ModelloGrafico, ANewChartIsPlainBarsWithTitleAboveAndLegendRight)
{
    const ModelloGrafico g;
    EXPECT_EQ(g.tipo(), 1);
    EXPECT_EQ(g.testo("titolo.testo"), "");
    EXPECT_TRUE(g.vero("titolo.visibile"));
    EXPECT_EQ(g.intero("titolo.posizione"), 1);
    EXPECT_TRUE(g.vero("legenda.visibile"));
    EXPECT_EQ(g.intero("legenda.posizione"), 4);
    EXPECT_FALSE(g.vero("note.visibile"));
    EXPECT_EQ(g.intero("sfondo.colore"), 0xFFFFFF);
    EXPECT_EQ(g.intero("sfondo.cornice"), 0);
    EXPECT_EQ(g.intero("sfondo.ombra"), 0);
    EXPECT_EQ(g.intero("muro.colore"), 0xC0C0C0);
    EXPECT_EQ(g.intero("base.colore"), 0xC0C0C0);
    EXPECT_EQ(g.intero("vista.rotazione"), 0);
    EXPECT_EQ(g.intero("vista.inclinazione"), 30);
}

// Each value is checked on its own: a refused one leaves the chart as it was.
TEST(ModelloGrafico, SettersRefuseValuesOutOfRange)
{
    struct Caso {
        const char* nome;
        QVariant valore;
        bool accettato;
    };
    const Caso casi[] = {
        {"titolo.posizione", 7, true},         {"titolo.posizione", 9, false},
        {"legenda.posizione", -1, false},      {"muro.spessore", 0.0, true},
        {"muro.spessore", -2.5, false},        {"sfondo.spessoreCornice", -1.0, false},
        {"vista.rotazione", 359, true},        {"vista.rotazione", 360, false},
        {"vista.inclinazione", 91, false},     {"sfondo.gradiente", 3, true},
        {"sfondo.gradiente", 4, false},        {"titolo.daColore", 0x1000000, false},
        {"titolo.corpo", 10.5, false},         {"titolo.testo", 5, false},
        {"titolo.visibile", 1, false},         {"legenda.testo", QString("x"), false},
        {"sconosciuto", 1, false},             {"note.testo", QString("Fonte: bilancio"), true},
    };
    for (const Caso& c : casi) {
        ModelloGrafico g;
        const ModelloGrafico prima = g;
        EXPECT_EQ(g.impostaStile(c.nome, c.valore), c.accettato) << c.nome << " " << c.valore.toString().toStdString();
        if (c.accettato)
            EXPECT_EQ(g.valoreStile(c.nome).toString(), c.valore.toString()) << c.nome;
        else
            EXPECT_TRUE(g == prima) << c.nome;
    }

    ModelloGrafico g;
    EXPECT_TRUE(g.impostaTipo(7)) << "a kind outside the ten is kept";
    EXPECT_EQ(g.tipo(), 7);
    EXPECT_FALSE(g.impostaTipo(-1));
    g.imposta({"A", "B"}, {"1"});
    EXPECT_FALSE(g.impostaSerieCorrente(3));
    EXPECT_TRUE(g.impostaSerieCorrente(2));
    EXPECT_FALSE(g.impostaTipoSerie(3, 6)) << "no third series";
    EXPECT_FALSE(g.impostaTipoSerie(1, 100));
    EXPECT_FALSE(g.impostaTipoSerie(0, 1));
    EXPECT_FALSE(g.impostaValore(2, 0, 1.0));
}

TEST(ModelloGrafico, SeriesTypesFollowTheKindUntilSet)
{
    ModelloGrafico g;
    g.imposta({"A", "B"}, {"1"});
    g.impostaTipo(9);
    EXPECT_EQ(g.tipoSerie(1), 1);
    EXPECT_EQ(g.tipoSerie(2), 6);
    g.impostaTipo(8);
    EXPECT_EQ(g.tipoSerie(1), 0);
    EXPECT_EQ(g.tipoSerie(2), 5);
    ASSERT_TRUE(g.impostaTipoSerie(2, 7));
    EXPECT_EQ(g.tipoSerie(2), 7);
}

TEST(ModelloGrafico, TheTurningViewsTilt)
{
    const std::pair<int, int> casi[] = {{0, 0},   {45, 45}, {90, 90},  {135, 45}, {180, 0},
                                        {225, 45}, {270, 90}, {315, 45}, {359, 1}};
    for (auto [giro, inclinazione] : casi)
        EXPECT_EQ(inclinazioneRotazione(giro), inclinazione) << giro;
}

// A chart with every value away from a new chart's, and its data with a gap.
ModelloGrafico graficoPieno()
{
    ModelloGrafico g;
    g.imposta({"2023", "2024"}, {"Gen", "Feb", "Mar"});
    g.impostaValore(0, 0, 1.5);
    g.impostaValore(0, 1, -2);
    g.impostaValore(1, 0, 1e9);
    g.impostaValore(1, 2, 0.1);
    g.impostaTipo(8);
    g.impostaTipoSerie(2, 7);
    g.impostaSerieCorrente(2);
    EXPECT_TRUE(g.impostaStile("titolo.testo", QStringLiteral("Vendite «2024»")));
    EXPECT_TRUE(g.impostaStile("titolo.visibile", false));
    EXPECT_TRUE(g.impostaStile("titolo.posizione", 6));
    EXPECT_TRUE(g.impostaStile("titolo.spessoreCornice", 2.5));
    EXPECT_TRUE(g.impostaStile("legenda.carattere", QStringLiteral("Courier New")));
    EXPECT_TRUE(g.impostaStile("legenda.corpo", 12));
    EXPECT_TRUE(g.impostaStile("note.coloreCarattere", 255));
    EXPECT_TRUE(g.impostaStile("sfondo.riempimento", 2));
    EXPECT_TRUE(g.impostaStile("sfondo.gradiente", 3));
    EXPECT_TRUE(g.impostaStile("sfondo.fileImmagine", QStringLiteral("/tmp/sfondo.bmp")));
    EXPECT_TRUE(g.impostaStile("sfondo.incorporata", true));
    EXPECT_TRUE(g.impostaStile("muro.spessore", 3.0));
    EXPECT_TRUE(g.impostaStile("muro.disegno", 7));
    EXPECT_TRUE(g.impostaStile("base.altezza", 0.0));
    EXPECT_TRUE(g.impostaStile("vista.rotazione", 123));
    EXPECT_TRUE(g.impostaStile("vista.rotazioneAbilitata", true));
    return g;
}

TEST(ModelloGrafico, AChartFileGivesBackEveryValueAndTheData)
{
    QTemporaryDir dir;
    const ModelloGrafico g = graficoPieno();
    const QString file = dir.filePath("vendite.vtc");
    ASSERT_TRUE(g.scriviFile(file));
    ModelloGrafico letto;
    QString errore;
    ASSERT_TRUE(letto.leggiFile(file, &errore)) << errore.toStdString();
    EXPECT_TRUE(letto == g);
    for (const QString& n : ModelloGrafico::nomiStile())
        EXPECT_EQ(letto.valoreStile(n), g.valoreStile(n)) << n.toStdString();
    EXPECT_EQ(letto.valore(0, 2), std::nullopt);
    EXPECT_EQ(letto.valore(1, 0), 1e9);
    EXPECT_EQ(letto.tipoSerie(2), 7);
    EXPECT_EQ(letto.serieCorrente(), 2);
}

TEST(ModelloGrafico, ADamagedOrForeignFileLeavesTheChartAsItWas)
{
    QByteArray buono = graficoPieno().json();
    auto cambia = [&](const char* da, const char* a) {
        QByteArray b = buono;
        const qsizetype i = b.indexOf(da);
        EXPECT_GE(i, 0) << da;
        return b.replace(i, qsizetype(strlen(da)), a);
    };
    const std::pair<const char*, QByteArray> casi[] = {
        {"not JSON", "GIF89a\x01\x02"},
        {"cut short", buono.left(buono.size() / 2)},
        {"another format", cambia("\"lumera-grafico\"", "\"altro\"")},
        {"a later version", cambia("\"versione\": 1", "\"versione\": 2")},
        {"a location out of range", cambia("\"titolo.posizione\": 6", "\"titolo.posizione\": 9")},
        {"a value that is a text", cambia("1.5", "\"1,5\"")},
        {"an unknown value", cambia("\"muro.disegno\"", "\"muro.altro\"")},
        {"an array instead of an object", "[1, 2]"},
    };
    ModelloGrafico g;
    g.imposta({"X"}, {"1"});
    g.impostaValore(0, 0, 42);
    const ModelloGrafico prima = g;
    for (const auto& [nome, dati] : casi) {
        QString errore;
        EXPECT_FALSE(g.leggiJson(dati, &errore)) << nome;
        EXPECT_FALSE(errore.isEmpty()) << nome;
        EXPECT_TRUE(g == prima) << nome;
    }
    EXPECT_FALSE(g.leggiFile(QString()));
    EXPECT_TRUE(g == prima);
}

}  // namespace
}  // namespace lumera
