#pragma once
// The components of the benchmark year: 10,000 "cp" records written straight
// into the year of the article catalogue (article_catalogue.h), built on
// first use and reused while a stamp file names the same parameters.
// Descriptions come from a word list, with runs of components whose first
// 30 characters are equal; codes "C00000".."C09999" sort as their number.
//
//   const AnnoProva& anno = annoProva();
//   const ComponentiProva& c = componentiProva(anno);   // catalogue too

#include "bench/year_generator.h"

#include <QString>

namespace lumera::bench {

struct ParametriComponenti {
    int componenti = 10000;
    int ogniGruppo = 25;      // every this many components, a run of...
    int lunghezzaGruppo = 4;  // ...this many with equal first 30 characters

    QString firma() const;
};

struct ComponentiProva {
    int componenti = 0;
    double secondiCreazione = 0;  // 0 when reused
};

QString codiceComponenteProva(int i);
QString descrizioneComponenteProva(int i, const ParametriComponenti& p = {});

const ComponentiProva& componentiProva(const AnnoProva& anno, const ParametriComponenti& p = {});

}  // namespace lumera::bench
