#include "utilities/forms/registration.h"

#include "core/forms/registro.h"
#include "utilities/forms/backup.h"

namespace lumera {

void registraFinestreUtilita()
{
    registraFinestra(QStringLiteral("BACK1"), [](QWidget* p) -> QWidget* { return new FinestraBackup(p); });
    registraFinestra(QStringLiteral("BACK2"), [](QWidget* p) -> QWidget* { return new FinestraRipristino(p); });
}

}  // namespace lumera
