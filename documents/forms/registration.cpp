#include "documents/forms/registration.h"

#include "core/forms/registro.h"
#include "documents/forms/editore.h"
#include "documents/forms/schemi.h"

namespace lumera {

void registraFinestreDocumenti()
{
    registraFinestra(QStringLiteral("EMDOC"), [](QWidget* p) -> QWidget* { return new EditoreDocumenti(p); });
    registraFinestra(QStringLiteral("REVDOC"),
                     [](QWidget* p) -> QWidget* { return new EditoreDocumenti(p, ModoEditore::Revisione); });
    registraFinestra(QStringLiteral("REGSCHE"), [](QWidget* p) -> QWidget* { return new RegistrazioneSchema(p); });
    registraFinestra(QStringLiteral("VISSH"), [](QWidget* p) -> QWidget* { return new SceltaSchema(p); });
}

}  // namespace lumera
