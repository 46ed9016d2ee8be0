#include "spreadsheet/forms/registration.h"

#include "core/forms/registro.h"
#include "spreadsheet/forms/dialoghifoglio.h"
#include "spreadsheet/forms/finestrafoglio.h"

namespace lumera {

void registraFinestreFoglio()
{
    registraFinestra(QStringLiteral("Foglio"), [](QWidget* p) -> QWidget* { return new Foglio(p); });
    // The sheet's popup: only the sheet window raises it, so its items act on that window.
    for (const QString& voce : vociComandiCella())
        registraAzione(voce, [voce] {
            OspiteFinestre* o = ospiteFinestre();
            if (auto* f = o ? qobject_cast<Foglio*>(o->finestraCaricata(QStringLiteral("Foglio"))) : nullptr)
                eseguiComandoCella(*f, voce);
            return 0;
        });
}

}  // namespace lumera
