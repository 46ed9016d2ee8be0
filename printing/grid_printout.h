#pragma once
// The numbered grid of rows and columns printed to measure pre-printed
// stationery: the user lays the form over the sheet and reads off rows and
// columns for a layout.

#include "printing/surface.h"

#include <QStringList>

namespace lumera {

// The lines of the grid for `righe` rows, each cut to `colonne` characters
// (a negative count gives empty lines). Line 01 carries the tens of the column
// numbers, even lines the units, odd lines a "0" at every tenth column; the
// numbering goes on to the first odd line not below rows + 2. No rows (0)
// gives nothing; a negative count the tens line alone.
QStringList righeTracciato(int righe, int colonne);

// Prints the grid straight to the printer in the print font of the working
// context, at its true pitch (never scaled: the sheet is a measure). Nothing
// happens for 0 rows (InAttesa comes back).
EsitoStampa stampaTracciato(SuperficieStampa& superficie, int righe, int colonne);

}  // namespace lumera
