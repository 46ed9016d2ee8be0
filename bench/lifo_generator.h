#pragma once
// The LIFO layers of the benchmark catalogue, written straight into an "lf"
// (created anew) of a given year: for each article the layers ten years of
// computations leave, one layer a year from the year it first had stock (1
// to 10 layers, most articles 10), and one record in 20 with an empty layer
// between filled ones, as the change window may store it.
//
//   scriviLifoProva(anno, "2004");     // last year's layers, for the computation
//   scriviLifoProva(anno, anno.anno);  // the working year's, for the print

#include "bench/article_catalogue.h"

namespace lumera::bench {

// The records written.
int scriviLifoProva(const AnnoProva& anno, const QString& annoLifo, const ParametriCatalogo& c = {});

}  // namespace lumera::bench
