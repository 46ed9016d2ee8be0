#pragma once
// The article catalogue of the benchmark year: 100,000 articles in each of 3
// warehouses (300,000 "ma" records), generated deterministically and
// written straight into the year's "ma", with counter "magaz" to match.
// Descriptions come from a word list, with runs of articles whose first 30
// characters are equal; barcodes and supplier codes are unique. The counts
// are parameters; a folder already holding the catalogue of the same
// parameters is reused (a stamp file in the year's folder names them), so
// every later warehouse and document benchmark starts from it.
//
//   const AnnoProva& anno = annoProva();
//   const CatalogoArticoli& c = catalogoArticoli(anno);     // builds or reuses
//   AnnoProva copia = copiaAnnoProva(anno, cartella);       // benchmarks that write

#include "bench/year_generator.h"

#include <QString>

namespace lumera::bench {

struct ParametriCatalogo {
    int articoli = 100000;
    int magazzini = 3;
    int ogniGruppo = 20;  // every this many articles, a run of...
    int lunghezzaGruppo = 5;  // ...this many with equal first 30 characters

    QString firma() const;  // the stamp of these parameters
};

struct CatalogoArticoli {
    QString cartella;
    ParametriCatalogo parametri;
    int articoli = 0;             // articles written (each in every warehouse)
    double secondiCreazione = 0;  // 0 when reused
};

// Article i (0-based) of the catalogue: its code, description, barcode and
// supplier code, as written. Codes "A0000000".."A0099999" sort as i does.
QString codiceArticoloProva(int i);
QString descrizioneArticoloProva(int i, const ParametriCatalogo& p = {});
QString barreArticoloProva(int i);
QString fornitoreArticoloProva(int i);
// The counter-account every article names (a sub-account of the year's chart).
inline const QString kContropartitaProva = QStringLiteral("Ricavi di vendita 1");

// The catalogue of `anno` with these parameters, built on first use.
const CatalogoArticoli& catalogoArticoli(const AnnoProva& anno, const ParametriCatalogo& parametri = {});

}  // namespace lumera::bench
