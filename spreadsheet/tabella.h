#pragma once
// A table into a sheet, the way every list of the program that loads the
// spreadsheet lays it out (selective lists, parametric warehouse list, stock
// movements): row 1 empty, the headings in row 2 from column 1 in bold, one
// row per entry from row 3, the number format over rows 1 to the last + 1
// and columns 1 to the given last column, widths fitted to the contents, A1
// the active cell, selected alone.
//
//   TabellaFoglio t;
//   t.intestazioni = {"Ragione sociale", "Saldo"};
//   t.righe.push_back({CellaTabella::di("Rossi"), CellaTabella::di(1234.5)});
//   t.formatoNumero = "#.##0,00";
//   t.ultimaColonnaFormato = 3;
//   caricaTabella(foglio, t);
//
// The areas that fill sheets include this; it includes none of them.

#include "spreadsheet/foglio.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lumera {

// A typed cell: a text stays a text ("007"), a number a number.
struct CellaTabella {
    bool numero = false;
    QString testo;
    double valore = 0;
    static CellaTabella di(const QString& t) { return {false, t, 0}; }
    static CellaTabella di(double v) { return {true, QString(), v}; }
    bool operator==(const CellaTabella&) const = default;
};

struct TabellaFoglio {
    QStringList intestazioni;  // "" stays an empty cell
    std::vector<std::vector<CellaTabella>> righe;
    QString formatoNumero;
    int ultimaColonnaFormato = 0;
};

// Fills the sheet (meant to be a fresh one) with the table.
void caricaTabella(ModelloFoglio& foglio, const TabellaFoglio& tabella);

}  // namespace lumera
