#include "company/forms/registration.h"

#include "company/forms/apanno.h"
#include "company/forms/apriaz.h"
#include "company/forms/datiazienda.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/forms/registro.h"

namespace lumera {

void registraFinestreAzienda()
{
    registraFinestra(QStringLiteral("APRIAZ"), [](QWidget* p) -> QWidget* { return new Apriaz(p); });
    registraFinestra(QStringLiteral("APANNO"), [](QWidget* p) -> QWidget* { return new Apanno(p); });
    registraFinestra(QStringLiteral("REGDATI"), [](QWidget* p) -> QWidget* {
        auto* d = new Regdati(contesto().archivi.archivio[kArchivioAzienda], p);
        // The new name shows at once in the status bar.
        QObject::connect(d, &Regdati::ragioneSocialeCambiata, d, [](const QString& nome) {
            if (OspiteFinestre* o = ospiteFinestre())
                o->impostaPannello(8, nome);
        });
        return d;
    });
}

}  // namespace lumera
