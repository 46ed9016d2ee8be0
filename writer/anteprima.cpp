#include "writer/anteprima.h"

#include "core/format.h"

#include <algorithm>
#include <cmath>

namespace lumera {

int coppiaMassima(int pagine) { return std::max(0, (pagine + 1) / 2 - 1); }

int paginaAnteprima(int coppia, int lato, int pagine)
{
    const int n = 2 * coppia + 1 + lato;
    return n >= 1 && n <= pagine ? n : 0;
}

QString didascaliaAnteprima(int coppia)
{
    return QStringLiteral("Pagina ") + Str(2 * coppia + 1) + QStringLiteral(" -") + Str(2 * coppia + 2);
}

int zoomAnteprima(double boxLarghezza, double boxAltezza, int paginaLarghezza, int paginaAltezza)
{
    if (paginaLarghezza <= 0 || paginaAltezza <= 0)
        return 0;
    const double perAltezza = std::nearbyint(boxAltezza * 100.0 / paginaAltezza);
    const double perLarghezza = std::nearbyint(boxLarghezza * 100.0 / paginaLarghezza);
    return int(std::max(0.0, std::min(perAltezza, perLarghezza)));
}

}  // namespace lumera
