#include "yearend/forms/registration.h"

#include "core/forms/registro.h"
#include "yearend/forms/bil.h"

namespace lumera {

void registraFinestreFineAnno()
{
    registraFinestra(QStringLiteral("BIL"), [](QWidget* p) -> QWidget* { return new FinestraStampaBilancio(p); });
}

}  // namespace lumera
