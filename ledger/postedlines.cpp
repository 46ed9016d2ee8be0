#include "ledger/postedlines.h"

namespace lumera {

bool rigaContabilizzata(const QString& tiporegistrazione, int posizione)
{
    if (posizione < 1)
        return false;
    if (tiporegistrazione == QLatin1String("ap"))
        return posizione % 2 == 0;
    return true;
}

}  // namespace lumera
