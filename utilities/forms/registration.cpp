#include "utilities/forms/registration.h"

#include "core/forms/registro.h"
#include "utilities/forms/backup.h"
#include "utilities/forms/copiaarchivi.h"
#include "utilities/forms/manutenzione.h"
#include "utilities/forms/versioni.h"

namespace lumera {

void registraFinestreUtilita()
{
    registraFinestra(QStringLiteral("BACK1"), [](QWidget* p) -> QWidget* { return new FinestraBackup(p); });
    registraFinestra(QStringLiteral("BACK2"), [](QWidget* p) -> QWidget* { return new FinestraRipristino(p); });
    registraFinestra(QStringLiteral("COPIAPC"), [](QWidget* p) -> QWidget* { return new FinestraCopiaArchivi(p); });
    registraFinestra(QStringLiteral("cancella"), [](QWidget* p) -> QWidget* { return new FinestraCancellazione(p); });
    registraFinestra(QStringLiteral("VALL1"), [](QWidget* p) -> QWidget* { return new FinestraVerifica(p); });
    registraFinestra(QStringLiteral("VALL2"), [](QWidget* p) -> QWidget* { return new FinestraRicostruzione(p); });
    registraFinestra(QStringLiteral("VALL3"), [](QWidget* p) -> QWidget* { return new FinestraRiparazione(p); });
    registraFinestra(QStringLiteral("VerVrfy2"), [](QWidget* p) -> QWidget* { return new FinestraVerificaVersione(p); });
}

}  // namespace lumera
