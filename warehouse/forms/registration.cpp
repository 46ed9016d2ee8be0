#include "warehouse/forms/registration.h"

#include "core/forms/registro.h"
#include "warehouse/forms/annullaarticolo.h"
#include "warehouse/forms/articolo.h"
#include "warehouse/forms/ricercaarticoli.h"

namespace lumera {

void registraFinestreMagazzino()
{
    registraFinestra(QStringLiteral("REGMAG"), [](QWidget* p) -> QWidget* { return new FinestraArticolo(false, p); });
    registraFinestra(QStringLiteral("VARMAG"), [](QWidget* p) -> QWidget* { return new FinestraArticolo(true, p); });
    registraFinestra(QStringLiteral("ANNMAG"), [](QWidget* p) -> QWidget* { return new FinestraAnnullaArticolo(p); });
    // The lists, for windows that show them through the host with the
    // hand-over of testoricerca and sceltaricerca.
    registraFinestra(QStringLiteral("ricercam"), [](QWidget* p) -> QWidget* {
        return new FinestraRicercaArticoli(ListaArticoli::PerDescrizione, p);
    });
    registraFinestra(QStringLiteral("ricercam2"), [](QWidget* p) -> QWidget* {
        return new FinestraRicercaArticoli(ListaArticoli::PerCodice, p);
    });
}

}  // namespace lumera
