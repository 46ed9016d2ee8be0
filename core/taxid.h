#pragma once
// Italian tax identifiers: the VAT number (11 digits, the last a check digit)
// and the tax code (16 characters ending in a check letter, or 11 digits as a
// VAT number). One check for the cards that take them and the bank file
// that sends them.
//
//   if (controllaIdFiscale(cf) == EsitoIdFiscale::CifraErrata) ... ask ...

#include <QString>

namespace lumera {

enum class EsitoIdFiscale {
    Vuoto,        // nothing typed
    Valido,
    CifraErrata,  // the right shape, the check digit or letter wrong
    NonValido,    // neither 11 digits nor a 16-character tax code
};

// A VAT number, or a tax code of 16 characters (homocodes included) or of
// 11 digits. Letters count whatever their case; blanks around are ignored.
EsitoIdFiscale controllaIdFiscale(const QString& id);

// Exactly `n` digits 0-9 (a CAP: 5).
bool cifreEsatte(const QString& testo, int n);

// The VAT number box: 11 digits only.
EsitoIdFiscale controllaPartitaIva(const QString& partitaiva);

}  // namespace lumera
