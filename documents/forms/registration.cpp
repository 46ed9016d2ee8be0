#include "documents/forms/registration.h"

#include "core/forms/registro.h"
#include "documents/forms/editore.h"

namespace lumera {

void registraFinestreDocumenti()
{
    registraFinestra(QStringLiteral("EMDOC"), [](QWidget* p) -> QWidget* { return new EditoreDocumenti(p); });
}

}  // namespace lumera
