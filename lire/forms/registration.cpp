#include "lire/forms/registration.h"

#include "core/forms/registro.h"
#include "lire/forms/lifo5.h"

namespace lumera {

void registraFinestreLire()
{
    // Only the Lire edition's menu has the item ("C&onverti Lifo in Euro").
    registraFinestra(QStringLiteral("LIFO5"), [](QWidget* p) -> QWidget* { return new FinestraConversioneLifo(p); });
}

}  // namespace lumera
