#include "parties/forms/registration.h"

#include "core/forms/registro.h"
#include "parties/forms/scheda.h"

namespace lumera {

void registraFinestreAnagrafiche()
{
    registraFinestra(QStringLiteral("RCLIENTE"),
                     [](QWidget* p) -> QWidget* { return new FinestraScheda(Genere::Cliente, false, p); });
    registraFinestra(QStringLiteral("VARCLI"),
                     [](QWidget* p) -> QWidget* { return new FinestraScheda(Genere::Cliente, true, p); });
    registraFinestra(QStringLiteral("RFORN"),
                     [](QWidget* p) -> QWidget* { return new FinestraScheda(Genere::Fornitore, false, p); });
    registraFinestra(QStringLiteral("VARFORN"),
                     [](QWidget* p) -> QWidget* { return new FinestraScheda(Genere::Fornitore, true, p); });
}

}  // namespace lumera
