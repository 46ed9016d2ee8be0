#include "printing/zoom.h"

#include "core/context.h"

#include <algorithm>
#include <cmath>

namespace lumera {

int zoomLimitato(int zoom) { return std::clamp(zoom, zoomMinimo, zoomMassimo); }

int zoomDaParametro(const QString& testo)
{
    bool ok = false;
    const int z = testo.trimmed().toInt(&ok);
    return ok ? zoomLimitato(z) : zoomPredefinito;
}

int zoomPaginaIntera(double larghezzaPunti, double altezzaPunti, int larghezzaPx, int altezzaPx, double dpi)
{
    if (larghezzaPunti <= 0 || altezzaPunti <= 0 || dpi <= 0)
        return zoomPredefinito;
    const double perCento = dpi / 72.0 / 100.0;  // pixels of a point at 1 %
    const double z = std::min(larghezzaPx / (larghezzaPunti * perCento), altezzaPx / (altezzaPunti * perCento));
    return zoomLimitato(static_cast<int>(std::floor(z)));
}

QString zoomParametri() { return contesto().stampa.zoomanteprima; }

}  // namespace lumera
