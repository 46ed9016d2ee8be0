#pragma once
// The one painter of a ModelloGrafico, for the window, the clipboard, the
// print and the saved or inserted pictures. It draws the backdrop (colour,
// gradient, picture), frame and shadow, and the title, legend and footnote at
// their eight locations itself; the plot of the five flat kinds is a Qt
// Charts chart rendered into what is left, the plot of the five 3D kinds our
// own projection by the view's turn and tilt, on the wall and the base.
//
//   QPainter p(&immagine);
//   disegnaGrafico(p, immagine.rect(), modello);

#include "printing/modellografico.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <vector>

class QPainter;

namespace lumera {

void disegnaGrafico(QPainter& p, const QRectF& area, const ModelloGrafico& grafico);
// The chart as a picture of that size.
QImage immagineGrafico(const ModelloGrafico& grafico, QSize dimensione);

// What the legend lists: the series (a pie: its slices) by index, those
// without a name left out; each keeps its colour.
std::vector<int> vociLegenda(const ModelloGrafico& grafico);

// 0xBBGGRR to a colour and back.
QColor coloreGrafico(int valore);
int valoreColore(const QColor& colore);

}  // namespace lumera
