#pragma once
// The VAT registers of the benchmark year: sales ("iv"), purchase ("ia") and
// receipts ("ic") lines generated deterministically and written straight
// into the year's archives (replacing what the year generator put there),
// with a VAT code table ("civa") of the year's folder to match. The counts,
// registers, months, codes and accounts (those of the year's chart, or
// more written with VAT numbers) are parameters; a folder already holding
// the lines of the same parameters is reused (a stamp file in the
// year's folder names them, so a rebuilt year builds its VAT lines again).
//
//   const AnnoProva& anno = annoProva();
//   const AnnoIva& iva = annoIva(anno);          // 300,000 lines a register
//   apriAnnoProva(anno); apriCodiciIvaProva(iva);

#include "bench/year_generator.h"

#include <QString>
#include <vector>

namespace lumera::bench {

struct CodiceIvaProva {
    QString codice;
    double aliquota = 0;
    int indetraibile = 0;  // 100: not deductible
    QString descrizione;
};

struct ParametriAnnoIva {
    int righeVendite = 300000;
    int righeAcquisti = 300000;
    int righeCorrispettivi = 300000;
    int registri = 9;           // registers "1".."registri"
    int mesi = 12;              // months 1..mesi, in key order as a year is written
    int codiciPerDocumento = 3; // a document has 1..this many VAT codes
    std::vector<CodiceIvaProva> codici{
        {QStringLiteral("20"), 20, 0, QStringLiteral("Iva 20%")},
        {QStringLiteral("10"), 10, 0, QStringLiteral("Iva 10%")},
        {QStringLiteral("4"), 4, 0, QStringLiteral("Iva 4%")},
        {QStringLiteral("E"), 0, 0, QStringLiteral("Esente art.10")},
        {QStringLiteral("N"), 20, 100, QStringLiteral("Indetraibile")},
    };
    // Account keys of the year's chart (bench/year_generator.h).
    int primoCliente = 15, ultimoCliente = 214;
    int primoFornitore = 215, ultimoFornitore = 364;
    // Customers and then suppliers written into the year's "pc" from key
    // `primoAggiunto` on, with VAT numbers (one in `senzaPartitaIva`
    // without): when there are any, the lines name them instead of the
    // ranges above (the default first key follows the year's chart). A
    // build with other parameters takes them out again.
    int clientiAggiunti = 0, fornitoriAggiunti = 0;
    int primoAggiunto = 1001;
    int senzaPartitaIva = 20;

    QString firma() const;  // the stamp of these parameters
};

struct AnnoIva {
    QString cartella;  // the year's data folder, which also holds "civa"
    ParametriAnnoIva parametri;
    int vendite = 0, acquisti = 0, corrispettivi = 0;  // lines written
    int documentiVendite = 0, documentiAcquisti = 0, documentiCorrispettivi = 0;
    double secondiCreazione = 0;  // 0 when reused
};

// The VAT lines of `anno` with these parameters, built on first use.
const AnnoIva& annoIva(const AnnoProva& anno, const ParametriAnnoIva& parametri = {});

// Opens the year's "civa" as the program's standing table (archivio[kArchivioCiva]).
void apriCodiciIvaProva(const AnnoIva& iva);
void chiudiCodiciIvaProva();

}  // namespace lumera::bench
