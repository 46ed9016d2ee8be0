#pragma once
// Drawing of the page model with QPainter, shared by the preview, the printer
// and the PDF writer: every item at its model position, never re-flowed.

#include "printing/pdf_writer.h"
#include "printing/surface.h"

class QPainter;
class QPrinter;

namespace lumera {

// Draws page `indice` (0-based) of the document; `unitaPerPunto` is the number
// of device units per point (the painter's coordinates start at the sheet's
// top-left corner). Text beyond the sheet is clipped.
void disegnaPagina(QPainter& painter, const DocumentoStampa& documento, int indice,
                   double unitaPerPunto);
// One page on its own at a scale already known (a page streamed out).
void disegnaPagina(QPainter& painter, const GeometriaPagina& geometria, const PaginaStampa& pagina, double scala,
                   double unitaPerPunto);

// Every page onto a printer already set up (and chosen); false when the
// printer could not be opened.
bool disegnaSuStampante(const DocumentoStampa& documento, QPrinter& stampante);

// Writes the document as a PDF file, one sheet per page: reports of text and
// rules through our own writer, layout documents and pages with pictures
// through Qt's.
bool scriviPdfDocumento(const DocumentoStampa& documento, const QString& percorso);

// Whether a document (or its first page) goes to PDF through Qt's writer.
bool pdfConQt(const DocumentoStampa& documento, const PaginaStampa& pagina);

// Decodes a picture file for our own PDF writer.
bool caricaImmagineRaster(const QString& percorso, ImmagineRaster& immagine);

}  // namespace lumera
