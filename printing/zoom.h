#pragma once
// Zoom of the preview window: whole percents in steps of 5. The lower bound
// lies below every value the parameters offer; the upper one keeps a page
// image (A4 at 200 % is about 1600 x 2250 pixels) small.

#include <QString>

namespace lumera {

inline constexpr int zoomMinimo = 10;
inline constexpr int zoomMassimo = 200;
inline constexpr int zoomPredefinito = 75;  // when the parameter is "" or no number
inline constexpr int passoZoom = 5;

// The zoom of a parameter text: its whole number within the bounds, the
// default for "" or a text that is not a whole number.
int zoomDaParametro(const QString& testo);
// The zoom held within the bounds.
int zoomLimitato(int zoom);
// The largest zoom, within the bounds, at which a page of the size in points
// fits whole in the pixels at the resolution.
int zoomPaginaIntera(double larghezzaPunti, double altezzaPunti, int larghezzaPx, int altezzaPx, double dpi);
// The preview zoom of the program parameters, as text.
QString zoomParametri();

}  // namespace lumera
