#include "printing/forms/registration.h"

#include "printing/forms/qt_output.h"
#include "printing/forms/regmod.h"
#include "printing/forms/sceltamo.h"
#include "printing/forms/tracmod.h"
#include "core/forms/registro.h"

namespace lumera {

void registraFinestreStampa()
{
    installaUscitaStampaQt();
    if (!finestraRegistrata(QStringLiteral("TRACMOD")))
        registraFinestra(QStringLiteral("TRACMOD"), [](QWidget* p) -> QWidget* { return new Tracmod(p); });
    if (!finestraRegistrata(QStringLiteral("REGMOD")))
        registraFinestra(QStringLiteral("REGMOD"), [](QWidget* p) -> QWidget* { return new Regmod(p); });
    if (!finestraRegistrata(QStringLiteral("SCELTAMO")))
        registraFinestra(QStringLiteral("SCELTAMO"), [](QWidget* p) -> QWidget* { return new Sceltamo(p); });
}

}  // namespace lumera
