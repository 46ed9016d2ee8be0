#pragma once
// The sheet's print: the used area and the pictures laid on pages of the
// page model, columns across first, then rows down; a page breaks between
// rows and columns, never inside one. Each cell shows its formatted text in
// its font and alignment, clipped to the cell, with fills, borders, grid
// lines when asked for, and the header and footer on every page.

#include "printing/surface.h"
#include "spreadsheet/foglio.h"

namespace lumera {

// Composes the whole sheet into a document begun on `superficie` (held for
// the preview when `anteprima`); false when the document could go nowhere.
bool componiFoglio(const ModelloFoglio& foglio, SuperficieStampa& superficie, bool anteprima);

// The sheet's print command: the composed document in the preview window,
// from which it goes to the printer or to PDF.
EsitoStampa stampaFoglio(const ModelloFoglio& foglio);

}  // namespace lumera
