#pragma once
// Drawing of the page model with QPainter, shared by the preview, the printer
// and the PDF writer: every item at its model position, never re-flowed.

#include "printing/surface.h"

class QPainter;
class QPrinter;

namespace lumera {

// Draws page `indice` (0-based) of the document; `unitaPerPunto` is the number
// of device units per point (the painter's coordinates start at the sheet's
// top-left corner). Text beyond the sheet is clipped.
void disegnaPagina(QPainter& painter, const DocumentoStampa& documento, int indice,
                   double unitaPerPunto);

// Every page onto a printer already set up (and chosen); false when the
// printer could not be opened.
bool disegnaSuStampante(const DocumentoStampa& documento, QPrinter& stampante);

// Writes the document as a PDF file, one sheet per page.
bool scriviPdfDocumento(const DocumentoStampa& documento, const QString& percorso);

}  // namespace lumera
