#include "shell/forms/registration.h"

#include "company/forms/registration.h"
#include "core/forms/registro.h"
#include "core/windows.h"
#include "documents/forms/registration.h"
#include "duedates/forms/registration.h"
#include "ledger/forms/registration.h"
#include "lire/forms/registration.h"
#include "parties/forms/registration.h"
#include "printing/forms/registration.h"
#include "registrations/forms/registration.h"
#include "shell/forms/agenda.h"
#include "shell/forms/parges.h"
#include "spreadsheet/forms/registration.h"
#include "vat/forms/registration.h"
#include "warehouse/forms/registration.h"
#include "utilities/forms/registration.h"
#include "writer/forms/registration.h"
#include "yearend/forms/registration.h"

namespace lumera {

void registraFinestreShell(const QString& cartellaProgramma)
{
    registraFinestra(QStringLiteral("PARGES"), [cartellaProgramma](QWidget* p) -> QWidget* {
        return new Parges(cartellaProgramma, p);
    });
    registraFinestra(QStringLiteral("AGENDA"), [](QWidget* p) -> QWidget* { return new FinestraAgenda(p); });
    // The company choice opens through the start-up's own path.
    segnaFinestraCostruita(QStringLiteral("SCELTA"));
}

void registraTutteLeFinestre(const QString& cartellaProgramma)
{
    registraFinestreStampa();
    registraFinestreAzienda();
    registraFinestreContabilita();
    registraFinestreAnagrafiche();
    registraFinestreScadenze();
    registraFinestreIva();
    registraFinestreRegistrazioni();
    registraFinestreMagazzino();
    registraFinestreDocumenti();
    registraFinestreWriter();
    registraFinestreFoglio();
    registraFinestreFineAnno();
    registraFinestreUtilita();
    registraFinestreLire();
    registraFinestreShell(cartellaProgramma);
}

}  // namespace lumera
