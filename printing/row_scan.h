#pragma once
// The scan of one row of a print layout: the characters of the template are
// copied column by column, and at every "[" an evaluator turns the code that
// follows into its text and says how many columns of the template it takes.
// Document layouts ("[001]", three-digit codes) and the bank-receipt template
// (two-digit codes) both print through it, each with its own evaluator.

#include <QString>
#include <functional>

namespace lumera {

struct CampoRiga {
    QString testo;    // appended to the row as it is
    int colonne = 1;  // template columns consumed from the "[" (at least 1)
};

// `codice` is the `lunghezzaCodice` characters after the "[" (fewer at the
// end of the template).
using ValutaCampo = std::function<CampoRiga(const QString& codice)>;

// Scans columns 1 to `colonne` of the template; beyond its end nothing is
// added. The row is cut to `colonne` printed characters (layouts: the row is
// the paper's width), or with `tagliaAlleColonne` false left as long as its
// values make it (bank receipts: a value may run past the last column read);
// never padded.
QString scandisciriga(const QString& modello, int colonne, int lunghezzaCodice, const ValutaCampo& valuta,
                      bool tagliaAlleColonne = true);

// The first n printed characters of a text (a character outside the basic
// plane counts once, as caratteriStampati counts it).
QString primiStampati(const QString& testo, int n);

}  // namespace lumera
