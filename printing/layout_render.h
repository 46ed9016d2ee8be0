#pragma once
// The renderer of a document through its layout: the background picture on
// every page, the head rows, one centre row per printed document line with
// a page break after `righecentrali` of them (head rows again on the new
// page), empty lines up to a full count of centre rows, and the tail rows on
// the last page. It reads no archive: the caller fills the print state and
// gives the article of each article line.
//
// A layout page keeps its true pitch; when head, centre and tail rows at
// their sizes are taller than the sheet, the whole page is drawn smaller,
// never split.

#include "printing/print_state.h"
#include "printing/surface.h"

#include <functional>

namespace lumera {

// The article of an article line ("ma", warehouse "01"), nullptr when it is
// not there (the line prints with blank article fields and adds no weight).
using CercaArticolo = std::function<const RecMagazzino*(const QString& codicearticolo)>;

// Composes the document on `superficie` and ends it. `anteprima` is the
// caller's choice: held for the preview or a printer dialog (InAttesa comes
// back), or straight to the printer when the document ends (its outcome
// comes back). The state's page, running sums, current line and article
// keep their last values afterwards.
EsitoStampa stampamodulo2(const RecModulo& modulo, StatoStampa& stato, const CercaArticolo& articolo,
                          SuperficieStampa& superficie, bool anteprima);

}  // namespace lumera
