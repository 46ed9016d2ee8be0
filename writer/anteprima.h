#pragma once
// The arithmetic of the two-page preview: page pairs (pair v holds pages
// 2v + 1 and 2v + 2), the caption and the zoom that fits a whole page in a box.

#include <QString>

namespace lumera {

// The highest pair: the one holding the last page.
int coppiaMassima(int pagine);
// Page of the left (lato 0) or right (lato 1) box of pair v; 0 past the last.
int paginaAnteprima(int coppia, int lato, int pagine);
// "Pagina " + Str(2v + 1) + " -" + Str(2v + 2): "Pagina  1 - 2".
QString didascaliaAnteprima(int coppia);
// The smaller of box height × 100 / page height and box width × 100 / page
// width (all in twips), each rounded; 0 for an empty page.
int zoomAnteprima(double boxLarghezza, double boxAltezza, int paginaLarghezza, int paginaAltezza);

}  // namespace lumera
