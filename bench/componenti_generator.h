#pragma once
// The components of the benchmark year: 10,000 "cp" records written straight
// into the year of the article catalogue (article_catalogue.h), built on
// first use and reused while a stamp file names the same parameters.
// Descriptions come from a word list, with runs of components whose first
// 30 characters are equal; codes "C00000".."C09999" sort as their number.
// Beside them: 5,000 bills of materials ("pf") whose products are articles
// of the catalogue, 20 rows on average, one of 500 rows, one component used
// in every fifth bill; 300,000 component movements ("mp") over the year, two
// thirds loads, one day holding exactly 1,000 of them, the components'
// totals and counter "mp" to match.
//
//   const AnnoProva& anno = annoProva();
//   const ComponentiProva& c = componentiProva(anno);   // catalogue too
//   caricaDistinta(c.prodottoPieno);                    // the 500-row bill

#include "bench/year_generator.h"

#include <QString>

namespace lumera::bench {

struct ParametriComponenti {
    int componenti = 10000;
    int ogniGruppo = 25;      // every this many components, a run of...
    int lunghezzaGruppo = 4;  // ...this many with equal first 30 characters
    int distinte = 5000;      // bills, the first of `righePiene` rows
    int righeMedie = 20;
    int righePiene = 500;
    int movimenti = 300000;   // component movements of the year
    int movimentiGiornoPieno = 1000;

    QString firma() const;
};

struct ComponentiProva {
    int componenti = 0;
    int distinte = 0;
    int movimenti = 0;
    QString prodottoPieno;      // the article whose bill has `righePiene` rows
    QString prodottoMedio;      // an article whose bill has `righeMedie` rows
    QString componenteDiffuso;  // the component of every fifth bill
    QString giornoPieno;        // "dd/mm/yyyy" of the day of `movimentiGiornoPieno` movements
    double secondiCreazione = 0;  // 0 when reused
};

QString codiceComponenteProva(int i);
QString descrizioneComponenteProva(int i, const ParametriComponenti& p = {});
// The article of the catalogue that bill i is for.
QString prodottoDistintaProva(int i);

const ComponentiProva& componentiProva(const AnnoProva& anno, const ParametriComponenti& p = {});

}  // namespace lumera::bench
