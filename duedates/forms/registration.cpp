#include "duedates/forms/registration.h"

#include "core/forms/registro.h"
#include "duedates/forms/ricevute.h"
#include "duedates/forms/scadenzari.h"

namespace lumera {

void registraFinestreScadenze()
{
    registraFinestra(QStringLiteral("REGPAG"), [](QWidget* p) -> QWidget* { return new FinestraCondizioni(p); });
    registraFinestra(QStringLiteral("REGSCA"), [](QWidget* p) -> QWidget* { return new FinestraRegistraScadenza(p); });
    registraFinestra(QStringLiteral("VISSCA"), [](QWidget* p) -> QWidget* { return new FinestraScadenzario(false, p); });
    registraFinestra(QStringLiteral("VARSCA"), [](QWidget* p) -> QWidget* { return new FinestraScadenzario(true, p); });
    registraFinestra(QStringLiteral("STSCAD"), [](QWidget* p) -> QWidget* { return new FinestraStampaScadenzario(p); });
    registraFinestra(QStringLiteral("SOLL"), [](QWidget* p) -> QWidget* { return new FinestraSolleciti(p); });
    registraFinestra(QStringLiteral("REGRB"), &FinestraModuloRicevuta::crea);
    registraFinestra(QStringLiteral("STRB"), [](QWidget* p) -> QWidget* { return new FinestraStampaRicevute(p); });
    registraFinestra(QStringLiteral("RIBA"), [](QWidget* p) -> QWidget* { return new FinestraRiba(p); });
}

}  // namespace lumera
