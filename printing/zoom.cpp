#include "printing/zoom.h"

#include "core/context.h"

#include <algorithm>

namespace lumera {

int zoomLimitato(int zoom) { return std::clamp(zoom, zoomMinimo, zoomMassimo); }

int zoomDaParametro(const QString& testo)
{
    bool ok = false;
    const int z = testo.trimmed().toInt(&ok);
    return ok ? zoomLimitato(z) : zoomPredefinito;
}

QString zoomParametri() { return contesto().stampa.zoomanteprima; }

}  // namespace lumera
