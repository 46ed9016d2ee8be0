#pragma once
// The article catalogue of the benchmark year: 100,000 articles in each of 3
// warehouses (300,000 "ma" records), generated deterministically and
// written straight into the year's "ma", with counter "magaz" to match.
// Descriptions come from a word list, with runs of articles whose first 30
// characters are equal; barcodes and supplier codes are unique. Eight
// categories, one article in 50 of category "**********", free fields of 5
// and 3 values, a minimum stock and a last purchase price. The counts
// are parameters; a folder already holding the catalogue of the same
// parameters is reused (a stamp file in the year's folder names them), so
// every later warehouse and document benchmark starts from it.
//
//   const AnnoProva& anno = annoProva();
//   const CatalogoArticoli& c = catalogoArticoli(anno);     // builds or reuses
//   AnnoProva copia = copiaAnnoProva(anno, cartella);       // benchmarks that write
//
// The same generator extends the catalogue with the stock movements of the
// year in its warehouses ("mm", 1,000,000 by default), written straight into
// the archives with the article totals to match, and can write a previous
// year's "mm" of the same mix:
//
//   const MovimentiProva& m = movimentiProva(anno);          // builds or reuses
//   scriviMovimenti(anno, "2004", {}, {}, false);             // last year's "mm"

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

// ---- Stock movements ---------------------------------------------------------

// The mix: about 45% "sc", 25% "ca", 10% "sg", 5% each "rc" and "rf", the rest
// "ts"/"tc" pairs (the same article and day, from one warehouse to another,
// valued at the source's average load price) and exactly `produzione` "cp";
// one article of warehouse 01 with exactly `articoloPieno` movements.
struct ParametriMovimenti {
    int movimenti = 1000000;
    int produzione = 300;
    int articoloPieno = 2000;

    QString firma() const;
};

// The agents the sales and returns carry (two per customer): keys from
// 00601, past the chart of the benchmark year; a benchmark that looks them
// up by name puts them into "pc" itself.
inline constexpr int kPrimoAgenteProva = 601, kAgentiProva = 30;

struct MovimentiProva {
    int movimenti = 0;          // movements of the year written
    QString codicePieno;        // the article with `articoloPieno` movements (warehouse 01)
    double secondiCreazione = 0;  // 0 when reused
};

// The article that holds `articoloPieno` movements.
int articoloPienoProva(const ParametriCatalogo& c = {});

// Writes the movements of year `annoMovimenti` into its "mm" (created anew,
// counter "mm" of that year's "pr" when it exists) in `anno`'s folder; with
// `aggiornaArticoli` the year's "ma" totals are set to the movements' sums
// (initial stock kept). The number written.
int scriviMovimenti(const AnnoProva& anno, const QString& annoMovimenti, const ParametriCatalogo& c,
                    const ParametriMovimenti& p, bool aggiornaArticoli);

// The catalogue of `anno` with the movements of its year, built on first use.
const MovimentiProva& movimentiProva(const AnnoProva& anno, const ParametriCatalogo& c = {},
                                     const ParametriMovimenti& p = {});
// The previous year's "mm" of the same mix beside it (no article totals: that
// year's "ma" is not kept), built on first use.
const MovimentiProva& movimentiAnnoPrecedenteProva(const AnnoProva& anno, const ParametriCatalogo& c = {},
                                                   const ParametriMovimenti& p = {});

}  // namespace lumera::bench
