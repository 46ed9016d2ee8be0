#include "core/titolo.h"

namespace lumera {

QString titoloProgramma(Edition edizione)
{
    return edizione == Edition::Lire ? QStringLiteral("Lumera IV ") : QStringLiteral("Lumera IV Euro");
}

}  // namespace lumera
