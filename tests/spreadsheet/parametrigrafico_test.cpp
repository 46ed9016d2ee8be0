#include "spreadsheet/parametrigrafico.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumera {
namespace {

ModelloGrafico conSerie(int tipo, QStringList serie)
{
    ModelloGrafico g;
    g.imposta(serie, {"1", "2"});
    g.impostaTipo(tipo);
    return g;
}

TEST(ParametriGrafico, LoadingFramesTheKindAndTheSeriesGroups)
{
    {
        ModelloGrafico g = conSerie(7, {"A"});
        const StatoParametri s = leggiParametri(g);
        EXPECT_EQ(s.figura, -1) << "a kind outside the pictures frames none";
        ModelloGrafico dopo = g;
        applicaParametri(s, dopo);
        EXPECT_EQ(dopo.tipo(), 7);
    }
    {
        ModelloGrafico g = conSerie(9, {"Vendite"});
        g.impostaTipoSerie(1, 6);
        StatoParametri s = leggiParametri(g);
        EXPECT_EQ(s.figura, 4);
        EXPECT_EQ(s.gruppoAbilitato, (std::array<bool, 3>{true, false, false}));
        EXPECT_EQ(s.didascalia, (std::array<QString, 3>{"Vendite", "", ""}));
        EXPECT_EQ(s.opzioneSerie[0], 1) << "\"Linea\"";
        g.impostaTipoSerie(1, 2);
        s = leggiParametri(g);
        EXPECT_EQ(s.opzioneSerie[0], -1) << "a code outside the table selects none";
    }
    {
        ModelloGrafico g = conSerie(1, {"A", "B", "C"});
        const StatoParametri s = leggiParametri(g);
        EXPECT_EQ(s.didascalia, (std::array<QString, 3>{"A", "B", "C"}));
        EXPECT_EQ(s.gruppoAbilitato, (std::array<bool, 3>{false, false, false}));
        EXPECT_EQ(g.serieCorrente(), 3) << "left at the last series read";
        ModelloGrafico dopo = g;
        applicaParametri(s, dopo);
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(dopo.tipoSerie(n), g.tipoSerie(n)) << n;
    }
}

TEST(ParametriGrafico, LoadingReadsTextsFramesAndPositions)
{
    ModelloGrafico g = conSerie(1, {"A"});
    g.impostaStile("titolo.testo", QStringLiteral("Chart Title"));
    g.impostaStile("note.testo", QStringLiteral("Footnote"));
    g.impostaStile("sfondo.spessoreCornice", 0.0);
    g.impostaStile("titolo.posizione", 0);
    g.impostaStile("sfondo.riempimento", 1);
    g.impostaStile("sfondo.colore", 8454143);
    g.impostaStile("muro.stile", 2);
    g.impostaStile("muro.disegno", 3);
    const ModelloGrafico prima = g;
    StatoParametri s = leggiParametri(g);
    EXPECT_EQ(s.titolo.testo, "");
    EXPECT_EQ(s.note.testo, "");
    EXPECT_EQ(s.spessoreCornice, 1);
    EXPECT_EQ(s.titolo.posizione, kNessuna) << "a corner is not offered for the title";
    EXPECT_FALSE(s.sfondo.attivo);
    EXPECT_EQ(s.sfondo.da, 8454143);
    EXPECT_EQ(s.sfondo.a, 8454143);
    EXPECT_EQ(s.stileMuro, 2);
    EXPECT_EQ(s.disegnoMuro, 1) << "\"Medio\"";
    EXPECT_TRUE(g == prima) << "reading changes nothing (the current series aside)";

    applicaParametri(s, g);
    EXPECT_EQ(g.testo("titolo.testo"), "");
    EXPECT_EQ(g.testo("note.testo"), "");
    EXPECT_EQ(g.reale("sfondo.spessoreCornice"), 1);
    EXPECT_FALSE(g.vero("titolo.visibile"));

    g.impostaStile("sfondo.riempimento", 2);
    g.impostaStile("sfondo.gradiente", 3);
    g.impostaStile("muro.disegno", 9);
    s = leggiParametri(g);
    EXPECT_TRUE(s.sfondo.attivo);
    EXPECT_EQ(s.sfondo.stile, 3) << "\"Ovale\"";
    EXPECT_EQ(s.disegnoMuro, 0) << "an unknown pattern leaves \"Leggero\"";
}

TEST(ParametriGrafico, HiddenElementsShownWhereChosen)
{
    struct Caso {
        const char* parte;
        int posizione;
    };
    for (const Caso& c : {Caso{"titolo", 1}, Caso{"legenda", 5}, Caso{"note", 7}}) {
        ModelloGrafico g = conSerie(1, {"A"});
        const QString parte = QString::fromLatin1(c.parte);
        g.impostaStile(parte + ".visibile", false);
        StatoParametri s = leggiParametri(g);
        ElementoParametri& e = parte == "titolo" ? s.titolo : parte == "legenda" ? s.legenda : s.note;
        EXPECT_EQ(e.posizione, kNessuna) << c.parte;
        e.posizione = c.posizione;
        applicaParametri(s, g);
        EXPECT_TRUE(g.vero(parte + ".visibile")) << c.parte;
        EXPECT_EQ(g.intero(parte + ".posizione"), c.posizione) << c.parte;
    }
}

TEST(ParametriGrafico, ApplyingWritesEachSetting)
{
    struct Caso {
        const char* nome;
        std::function<void(StatoParametri&, ModelloGrafico&)> scelta;
        std::function<void(const ModelloGrafico&)> verifica;
    };
    const Caso casi[] = {
        {"picture 4, group 2 Area",
         [](StatoParametri& s, ModelloGrafico& g) {
             scegliFigura(s, 4, g.numeroSerie());
             s.opzioneSerie = {-1, 2, -1};
         },
         [](const ModelloGrafico& g) {
             EXPECT_EQ(g.tipo(), 9);
             EXPECT_EQ(g.tipoSerie(2), 8);
             EXPECT_EQ(g.tipoSerie(1), 0) << "a group with no option writes nothing";
         }},
        {"picture 9, Linea",
         [](StatoParametri& s, ModelloGrafico& g) {
             scegliFigura(s, 9, g.numeroSerie());
             s.opzioneSerie = {1, -1, -1};
         },
         [](const ModelloGrafico& g) {
             EXPECT_EQ(g.tipo(), 8);
             EXPECT_EQ(g.tipoSerie(1), 5);
         }},
        {"sfondo.bmp",
         [](StatoParametri& s, ModelloGrafico&) {
             s.immagine = true;
             s.fileImmagine = "sfondo.bmp";
         },
         [](const ModelloGrafico& g) {
             EXPECT_EQ(g.intero("sfondo.tipoImmagine"), 1);
             EXPECT_EQ(g.intero("sfondo.mappa"), 3);
             EXPECT_EQ(g.testo("sfondo.fileImmagine"), "sfondo.bmp");
             EXPECT_TRUE(g.vero("sfondo.incorporata"));
         }},
        {"SFONDO.BMP",
         [](StatoParametri& s, ModelloGrafico&) {
             s.immagine = true;
             s.fileImmagine = "SFONDO.BMP";
         },
         [](const ModelloGrafico& g) {
             EXPECT_EQ(g.intero("sfondo.tipoImmagine"), 2) << "as it was";
             EXPECT_EQ(g.intero("sfondo.mappa"), 2);
             EXPECT_EQ(g.testo("sfondo.fileImmagine"), "SFONDO.BMP");
             EXPECT_TRUE(g.vero("sfondo.incorporata"));
         }},
        {"logo.svg",
         [](StatoParametri& s, ModelloGrafico&) {
             s.immagine = true;
             s.fileImmagine = "logo.svg";
         },
         [](const ModelloGrafico& g) {
             EXPECT_EQ(g.intero("sfondo.tipoImmagine"), 2);
             EXPECT_EQ(g.intero("sfondo.mappa"), 1);
         }},
        {"no picture",
         [](StatoParametri& s, ModelloGrafico&) { s.immagine = false; },
         [](const ModelloGrafico& g) {
             EXPECT_EQ(g.intero("sfondo.tipoImmagine"), 0);
             EXPECT_EQ(g.testo("sfondo.fileImmagine"), "");
         }},
        {"title frame",
         [](StatoParametri& s, ModelloGrafico&) { s.titolo.cornice = true; },
         [](const ModelloGrafico& g) {
             EXPECT_EQ(g.intero("titolo.cornice"), 1);
             EXPECT_EQ(g.reale("titolo.spessoreCornice"), 1);
             EXPECT_EQ(g.intero("base.stile"), 1) << "always written";
         }},
        {"title font",
         [](StatoParametri& s, ModelloGrafico&) { s.titolo.carattere = {"Arial", arrotondaCorpo(10.5), true, 0x0000FF}; },
         [](const ModelloGrafico& g) {
             EXPECT_EQ(g.testo("titolo.carattere"), "Arial");
             EXPECT_EQ(g.intero("titolo.corpo"), 10);
             EXPECT_EQ(g.intero("titolo.stileCarattere"), 2);
             EXPECT_EQ(g.intero("titolo.coloreCarattere"), 0x0000FF);
         }},
    };
    for (const Caso& c : casi) {
        ModelloGrafico g = conSerie(1, {"A", "B"});
        g.impostaTipoSerie(1, 0);
        g.impostaStile("sfondo.tipoImmagine", 2);
        g.impostaStile("sfondo.mappa", 2);
        g.impostaStile("base.stile", 0);
        StatoParametri s = leggiParametri(g);
        c.scelta(s, g);
        applicaParametri(s, g);
        SCOPED_TRACE(c.nome);
        c.verifica(g);
    }
    EXPECT_EQ(arrotondaCorpo(11.5), 12);
    EXPECT_EQ(arrotondaCorpo(10.5), 10);
    EXPECT_EQ(arrotondaCorpo(10.6), 11);
}

TEST(ParametriGrafico, ARefusedValueSkipsOnlyItsStep)
{
    ModelloGrafico g = conSerie(1, {"A", "B", "C", "D"});
    g.impostaTipo(9);
    g.impostaTipoSerie(4, 8);
    StatoParametri s = leggiParametri(g);
    s.spessoreMuro = -2;
    s.coloreMuro = 0x123456;
    s.altezzaBase = 7;
    s.titolo.testo = "Vendite";
    s.opzioneSerie = {0, 0, 0};
    applicaParametri(s, g);
    EXPECT_EQ(g.reale("muro.spessore"), ModelloGrafico().reale("muro.spessore"));
    EXPECT_EQ(g.intero("muro.colore"), 0x123456);
    EXPECT_EQ(g.reale("base.altezza"), 7);
    EXPECT_EQ(g.testo("titolo.testo"), "Vendite");
    EXPECT_EQ(g.tipoSerie(3), 1);
    EXPECT_EQ(g.tipoSerie(4), 8) << "a fourth series keeps its type";
}

TEST(ParametriGrafico, APictureThatCannotLoadIsNotShown)
{
    ModelloGrafico g = conSerie(1, {"A"});
    g.impostaStile("sfondo.tipoImmagine", 1);
    g.impostaStile("sfondo.fileImmagine", QStringLiteral("manca.bmp"));
    const StatoParametri buono = leggiParametri(g, [](const QString&) { return true; });
    EXPECT_TRUE(buono.immagine);
    EXPECT_EQ(buono.fileImmagine, "manca.bmp");
    const StatoParametri rotto = leggiParametri(g, [](const QString&) { return false; });
    EXPECT_FALSE(rotto.immagine);
    EXPECT_EQ(rotto.fileImmagine, "");
}

}  // namespace
}  // namespace lumera
