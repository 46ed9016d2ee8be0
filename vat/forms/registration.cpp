#include "vat/forms/registration.h"

#include "vat/forms/elenchi.h"
#include "vat/forms/liquidazione.h"
#include "core/forms/registro.h"
#include "vat/forms/annriva.h"
#include "vat/forms/riepcorr.h"
#include "vat/forms/rmiva.h"
#include "vat/forms/stamparegistro.h"
#include "vat/forms/tabellaiva.h"

namespace lumera {

void registraFinestreIva()
{
    registraFinestreElenchi();
    registraFinestra(QStringLiteral("rtiva"), [](QWidget* p) -> QWidget* { return new FinestraTabellaIva(p); });
    registraFinestra(QStringLiteral("vistiva"), [](QWidget* p) -> QWidget* { return new FinestraVistaIva(p); });
    registraFinestra(QStringLiteral("STRIV"), [](QWidget* p) -> QWidget* {
        return new FinestraStampaRegistroIva(RegistroIva::Vendite, p);
    });
    registraFinestra(QStringLiteral("STRIA"), [](QWidget* p) -> QWidget* {
        return new FinestraStampaRegistroIva(RegistroIva::Acquisti, p);
    });
    registraFinestra(QStringLiteral("STRIC"), [](QWidget* p) -> QWidget* {
        return new FinestraStampaRegistroIva(RegistroIva::Corrispettivi, p);
    });
    registraFinestra(QStringLiteral("RMIVA"), [](QWidget* p) -> QWidget* { return new FinestraRegistrazioneManuale(p); });
    registraFinestra(QStringLiteral("ANNRIVA"), [](QWidget* p) -> QWidget* { return new FinestraAnnullaRegistro(p); });
    registraFinestra(QStringLiteral("RIEPCORR"),
                     [](QWidget* p) -> QWidget* { return new FinestraRiepilogoCorrispettivi(p); });
    registraFinestra(QStringLiteral("REGCRED"), [](QWidget* p) -> QWidget* { return new FinestraCreditoIva(p); });
    registraFinestra(QStringLiteral("VIVA"), [](QWidget* p) -> QWidget* { return new FinestraSituazioneIva(p); });
    registraFinestra(QStringLiteral("LIQIVA"), [](QWidget* p) -> QWidget* { return new FinestraLiquidazioneIva(p); });
    registraFinestra(QStringLiteral("LIQIVA1"), [](QWidget* p) -> QWidget* { return new FinestraLiquidazioneAnnuale(p); });
    registraFinestra(QStringLiteral("LIQIVASR"),
                     [](QWidget* p) -> QWidget* { return new FinestraLiquidazioneRegistro(p); });
}

}  // namespace lumera
