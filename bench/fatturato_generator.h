#pragma once
// The turnover data of the turnover analyses' benchmarks: a company of its
// own ("FT", working year 2005) with 20,000 customers and 50 agents in "pc"
// and, in "fa" of 2005 and of the two years before, 100,000 records a year
// over those customers: dates across the year, one in 40 a credit note, two
// agents on each (one record in 100 without the second), 2,000 zones, 20
// customer types and 100 provinces (spelt in mixed case now and then, as
// typed by hand). Built once in a folder kept between runs, like the
// benchmark year.
//
//   const FatturatoProva& f = fatturatoProva();
//   apriFatturatoProva(f);    // the working context on it, "pc" open

#include <QString>

namespace lumera::bench {

struct FatturatoProva {
    QString cartella;  // ending in "/"
    QString azienda = QStringLiteral("FT");
    QString anno = QStringLiteral("2005");
    int voci = 0;  // records a year
    int clienti = 20000, agenti = 50, zone = 2000, tipi = 20, province = 100;
    QString file(const QString& anno) const;  // the year's "fa" file, for bare SQLite
};

// Records a year: $LUMERA_BENCH_FATTURATO when set (a quick run), else 100,000.
const FatturatoProva& fatturatoProva(const QString& base = QString());
void apriFatturatoProva(const FatturatoProva& f);

}  // namespace lumera::bench
