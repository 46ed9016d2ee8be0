#pragma once
// Formulas of the sheet: A1 references with optional "$", ranges, numbers,
// + - * /, unary minus, parentheses and SUM (in any case). A formula is kept
// as the pieces of its text, so that moving the cells it names rewrites only
// the references and the rest stays as the user wrote it.

#include "spreadsheet/foglio.h"

#include <QString>
#include <functional>
#include <vector>

namespace lumera::foglio {

struct RifCella {
    int riga = 0, colonna = 0;
    bool rigaAssoluta = false, colonnaAssoluta = false;
    bool minuscolo = false;  // written in lower case: rewritten the same way
    QString testo() const;
};

struct Pezzo {
    // Illeggibile: the whole text of a formula the sheet cannot read (from a
    // file), kept as written; it evaluates to "#VALORE!".
    enum Tipo { Numero, Rif, Operatore, Aperta, Chiusa, DuePunti, Separatore, Nome, Errore, Spazio, Illeggibile } tipo =
        Spazio;
    QString testo;  // as written (a reference rewrites its own)
    double numero = 0;
    RifCella rif;
};

struct Formula {
    std::vector<Pezzo> pezzi;
    QString testo() const;
    QString testoMaiuscolo() const;  // references and names in upper case, as a workbook stores them
};

// Splits and checks a formula; false with the reason when it is not one
// (parentheses, functions and signs nested deeper than 200 levels included).
bool analizza(const QString& testo, Formula& formula, QString& errore);
// A formula read from a file that analizza refuses: its text kept whole, for
// the user to correct and for the file to get back; its value "#VALORE!".
Formula formulaIlleggibile(const QString& testo);

// How the cells move under an insert or a delete: along rows (or columns)
// from `da`, n > 0 inserted, n < 0 removed; only cells whose other
// coordinate lies in altroDa..altroA move.
struct Spostamento {
    bool righe = true;
    int da = 1;
    int n = 0;
    int altroDa = 1, altroA = kColonneFoglio;
};

// Adjusts the references of a formula to cells that moved; a reference to
// a removed cell becomes "#RIF!". True when something changed.
bool sposta(Formula& formula, const Spostamento& s);
// Moves the relative references by an offset (a paste); beyond the sheet "#RIF!".
void trasla(Formula& formula, int righe, int colonne);

// What the evaluation reads of the sheet.
struct LettoreCelle {
    std::function<ValoreCella(int riga, int colonna)> cella;
    // Every cell with content in the range (empty ones may be skipped).
    std::function<void(const AreaCelle&, const std::function<void(const ValoreCella&)>&)> area;
};

ValoreCella calcola(const Formula& formula, const LettoreCelle& lettore);

// Whether a double goes through Money unchanged, so sums of it are done exactly.
bool esattoInMoney(double x);

}  // namespace lumera::foglio
