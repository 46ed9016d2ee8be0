#pragma once
// The benchmark year shared by every benchmark that works on a whole year:
// 300,000 registrations with about 825,000 journal lines over 500 accounts,
// their sales and purchase VAT lines and their due dates, the account
// balances and the counters to match. Built deterministically and written
// straight into the archives of company "BE", year 2005, in a data folder
// kept between runs: a stamp file names the generator's version, and a
// folder with another stamp (or none) is built again.
//
//   const AnnoProva& a = annoProva();        // builds or reuses
//   contesto().sessione.cartelladati = a.cartella; ...

#include <QString>
#include <cstdint>

namespace lumera::bench {

struct AnnoProva {
    QString cartella;  // data folder, ending in "/"
    QString azienda = QStringLiteral("BE");
    QString anno = QStringLiteral("2005");
    int registrazioni = 0;
    std::int64_t righe = 0;     // journal lines
    int conti = 0;
    int righeIvaVendite = 0, righeIvaAcquisti = 0, scadenze = 0;
    double secondiCreazione = 0;  // 0 when reused
};

// Bump when the data changes: every cached folder is then built again.
inline constexpr int kVersioneAnno = 1;

// The year under `base` (default: $LUMERA_BENCH_DATA, else "lumera-bench-data"
// in the current folder), built on first use.
const AnnoProva& annoProva(const QString& base = QString());

// Points the working context at the year and opens "pc" and "pr" as the
// company choice does (archivio[kArchivioPc], archivio[kArchivioPr]).
void apriAnnoProva(const AnnoProva& a);
void chiudiAnnoProva();

// The year's archive files copied into `cartella` (ending in "/"), for
// benchmarks that write: the shared year stays as generated.
AnnoProva copiaAnnoProva(const AnnoProva& a, const QString& cartella);

}  // namespace lumera::bench
