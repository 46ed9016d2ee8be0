#include "printing/forms/registration.h"

#include "printing/forms/qt_output.h"
#include "printing/forms/tracmod.h"
#include "core/forms/registro.h"

namespace lumera {

void registraFinestreStampa()
{
    installaUscitaStampaQt();
    if (!finestraRegistrata(QStringLiteral("TRACMOD")))
        registraFinestra(QStringLiteral("TRACMOD"), [](QWidget* p) -> QWidget* { return new Tracmod(p); });
}

}  // namespace lumera
