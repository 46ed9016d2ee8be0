#pragma once
// The documents of the benchmark year ("xx"): 20,000 documents of 10 lines
// over the article catalogue, a quarter of them open, written straight into
// the year's "xx" with counter "xx" to match. Each went through one of the
// stages the stock totals read (order confirmation, pro-forma delivery
// note, supplier order); a closed one went on to the next stage or into a
// summary document ("riep."). Deterministic; a folder already holding the
// documents of the same parameters is reused (a stamp file names them). The
// document benchmarks extend it.
//
//   const DocumentiProva& d = documentiProva(anno);      // builds or reuses
//   d.impegnato, d.ordinato                               // what the open ones commit and order

#include "bench/article_catalogue.h"
#include "bench/year_generator.h"

#include <QString>
#include <map>

namespace lumera::bench {

struct ParametriDocumenti {
    int documenti = 20000;
    int righe = 10;
    int apertiOgni = 4;  // one document in this many is open
    ParametriCatalogo catalogo;

    QString firma() const;
};

struct DocumentiProva {
    ParametriDocumenti parametri;
    int documenti = 0;
    int aperti = 0;
    // Per article key ("ma"), the quantities of the open documents' lines,
    // summed apart from the rebuild, to check it.
    std::map<QString, double> impegnato, ordinato;
    double secondiCreazione = 0;  // 0 when reused
};

// The documents of `anno` (its catalogue must exist), built on first use.
const DocumentiProva& documentiProva(const AnnoProva& anno, const ParametriDocumenti& parametri = {});

}  // namespace lumera::bench
