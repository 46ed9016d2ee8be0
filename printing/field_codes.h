#pragma once
// The field codes of the document layouts: "[" and three digits, "001" to
// "188" (no "005"). One table gives each code its description, width, fit
// and number pattern; the print (valorecampo) and the designer's list
// (caricalistacodici) both come from it.
//
// Every code prints exactly its width in characters: texts are cut or filled
// with blanks on the right, numbers are right-aligned and keep their first
// `width` characters when longer. Line codes print blanks outside the centre
// row; a text that names no code drops its "[" and prints on as plain text.

#include "core/context.h"
#include "printing/print_state.h"
#include "printing/row_scan.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lumera {

// How a value fills its field.
enum class Adattamento {
    L,    // text, left-aligned, blank-filled, cut to the width
    R,    // number in its pattern, right-aligned
    R0,   // as R; a value of 0 gives blanks
    D,    // stored date "yyyymmdd" as "dd/mm/yyyy"; blanks when it has no day
    S,    // number as plain text (Str), left-aligned
    SR0,  // number as plain text, right-aligned; 0 gives blanks
};

struct CampoModulo {
    int codice = 0;  // 1..188
    const char* descrizione = "";  // as the designer lists it (UTF-8)
    int larghezza = 0;
    Adattamento adattamento = Adattamento::L;
    const char* formato = "";  // number pattern, "" for none
    int sorgente = 0;          // what it prints (internal)
    int indice = 0;            // VAT line 1..5 or instalment 1..4
    int segni = 0;             // internal flags: line code, blank on text lines
};

// The 187 codes of the edition in code order ("042" and "188" differ in the
// Lire edition).
const std::vector<CampoModulo>& campimodulo(Edition edizione);
// The code's entry, nullptr when the text names no code.
const CampoModulo* campomodulo(const QString& codice, Edition edizione);

// The text of one code for the state's document, line and page, and the
// columns the field takes; a text that is no code gives "" and 1 column.
CampoRiga valorecampo(const QString& codice, const StatoStampa& stato);

// One layout row as it prints: `colonne` columns of the template, codes
// replaced (row scan with three-digit codes).
QString rigamodulo(const QString& modello, int colonne, const StatoStampa& stato);

// The designer's lines, one per code in code order: the description filled
// to 46 characters, the token "[nnn]" at columns 47-51, a blank and the width
// "(nn)" at columns 53-56.
QStringList caricalistacodici(Edition edizione);

// The quantity in letters: "#####0.00" with every digit turned into a letter
// (1-9 "A"-"I", 0 "L"), the comma kept, anything else dropped; 0 gives "".
QString quantitalettere(double quantita);

}  // namespace lumera
