#pragma once
// What the chart parameters dialog shows, as a plain value: read from a
// chart, changed by the user, written back whole. Reading changes nothing in
// the chart but its current series (left at the last one read, at most 3);
// writing runs its ten steps in order, each value on its own, and a value
// the chart refuses skips only that write.
//
//   StatoParametri s = leggiParametri(grafico, caricaFigura);
//   scegliFigura(s, 4, grafico.numeroSerie());
//   applicaParametri(s, grafico);

#include "printing/modellografico.h"

#include <QString>

#include <array>
#include <functional>

namespace lumera {

// The ten pictures' chart kinds, flat above, 3D below.
inline constexpr std::array<int, 10> kTipiFigura = {1, 3, 14, 5, 9, 0, 2, 13, 4, 8};
inline constexpr int kFiguraCombinata = 4, kFiguraCombinata3d = 9;
// Series codes of "Barra", "Linea", "Area": of the flat and of the 3D combination.
inline constexpr std::array<int, 3> kSerieCombinata = {1, 6, 8};
inline constexpr std::array<int, 3> kSerieCombinata3d = {0, 5, 7};
// Locations offered for the title; the legend and footnote take 0-7.
inline constexpr std::array<int, 4> kPosizioniTitolo = {1, 6, 3, 4};
// The wall pattern options "Leggero", "Medio", "Intenso".
inline constexpr std::array<int, 3> kDisegniMuro = {4, 3, 2};
inline constexpr int kNessuna = -1;  // a position option: hidden

struct CarattereParametri {
    QString nome;
    int dimensione = 0;
    bool corsivo = false;
    int colore = 0;
};

struct GradienteParametri {
    bool attivo = false;
    int stile = 0;  // "Orizzontale", "Verticale", "Rettangolare", "Ovale"
    int da = 0xFFFFFF, a = 0xFFFFFF;
    bool operator==(const GradienteParametri&) const = default;
};

struct ElementoParametri {
    QString testo;
    int posizione = kNessuna;  // a location code, or kNessuna
    bool ombra = false, cornice = false;
    GradienteParametri gradiente;
    CarattereParametri carattere;
};

struct StatoParametri {
    int figura = -1;  // 0-9, or -1: none framed
    std::array<bool, 3> gruppoAbilitato{};
    std::array<QString, 3> didascalia;
    std::array<int, 3> opzioneSerie{-1, -1, -1};  // 0 "Barra", 1 "Linea", 2 "Area", -1 none
    GradienteParametri sfondo;  // `da` is also the plain colour
    bool immagine = false;
    QString fileImmagine;
    double spessoreCornice = 1;
    int coloreCornice = 0;
    bool cornice = false, ombra = false;
    ElementoParametri titolo, legenda, note;
    double spessoreMuro = 0;
    int coloreMuro = 0;
    int stileMuro = 0;    // "Nessun muro", "Fondo unico", "Disegno"
    int disegnoMuro = 0;  // "Leggero", "Medio", "Intenso"
    double altezzaBase = 0;
    int coloreBase = 0;
};

// `caricaFigura` loads the backdrop picture's preview (false: it failed,
// "Visualizza" unticked and the name empty); none: every picture loads.
StatoParametri leggiParametri(ModelloGrafico& grafico,
                              const std::function<bool(const QString&)>& caricaFigura = {});
void applicaParametri(const StatoParametri& stato, ModelloGrafico& grafico);
// A click on picture i: its frame alone, the series groups enabled for a
// combination by the series count; the options chosen stay.
void scegliFigura(StatoParametri& stato, int figura, int numeroSerie);
// A font dialog's size as the chart keeps it: whole, halves to the even one.
int arrotondaCorpo(double dimensione);

}  // namespace lumera
