#include "spreadsheet/forms/registration.h"

#include "core/forms/registro.h"
#include "spreadsheet/forms/finestrafoglio.h"

namespace lumera {

void registraFinestreFoglio()
{
    registraFinestra(QStringLiteral("Foglio"), [](QWidget* p) -> QWidget* { return new Foglio(p); });
}

}  // namespace lumera
