#include "registrations/forms/registration.h"

#include "core/context.h"
#include "core/forms/registro.h"
#include "ledger/revision.h"
#include "registrations/forms/finestraincasso.h"
#include "registrations/forms/finestravendita.h"

namespace lumera {

void registraFinestreRegistrazioni()
{
    registraFinestra(QStringLiteral("MCIF"),
                     [](QWidget* p) -> QWidget* { return new FinestraIncasso(LatoIncasso::Incasso, false, p); });
    registraFinestra(QStringLiteral("MCPF"),
                     [](QWidget* p) -> QWidget* { return new FinestraIncasso(LatoIncasso::Pagamento, false, p); });
    registraFinestra(QStringLiteral("mcfv"),
                     [](QWidget* p) -> QWidget* { return new FinestraVendita(TipoVendita::Fattura, p); });
    registraFinestra(QStringLiteral("mccv"),
                     [](QWidget* p) -> QWidget* { return new FinestraVendita(TipoVendita::NotaCredito, p); });
    registraFinestra(QStringLiteral("mcco"),
                     [](QWidget* p) -> QWidget* { return new FinestraVendita(TipoVendita::Corrispettivo, p); });
    registraFinestra(QStringLiteral("MCFA"),
                     [](QWidget* p) -> QWidget* { return new FinestraVendita(TipoVendita::FatturaAcquisto, p); });
    registraFinestra(QStringLiteral("mcca"),
                     [](QWidget* p) -> QWidget* { return new FinestraVendita(TipoVendita::NotaCreditoFornitore, p); });
    registraFinestra(QStringLiteral("MCFA3"),
                     [](QWidget* p) -> QWidget* { return new FinestraVendita(TipoVendita::FatturaAcquisto, true, p); });
    registraFinestra(QStringLiteral("mcca3"), [](QWidget* p) -> QWidget* {
        return new FinestraVendita(TipoVendita::NotaCreditoFornitore, true, p);
    });
    // The journal revision's windows for "if" and "pf": the registration
    // handed over in numeroregistrazione.
    registraFinestra(QStringLiteral("MCIF2"), [](QWidget* p) -> QWidget* {
        auto* f = new FinestraIncasso(LatoIncasso::Incasso, true, p);
        f->apriRevisione(contesto().consegne.numeroregistrazione);
        return f;
    });
    registraFinestra(QStringLiteral("MCPF2"), [](QWidget* p) -> QWidget* {
        auto* f = new FinestraIncasso(LatoIncasso::Pagamento, true, p);
        f->apriRevisione(contesto().consegne.numeroregistrazione);
        return f;
    });
    // "fv", "cv", "co", "fa", "ca": a registration that cannot be shown opens
    // no window.
    for (const TipoVendita tipo : {TipoVendita::Fattura, TipoVendita::NotaCredito, TipoVendita::Corrispettivo,
                                   TipoVendita::FatturaAcquisto, TipoVendita::NotaCreditoFornitore}) {
        const QString tiporegistrazione = QString::fromLatin1(regoleVendita(tipo).tipo);
        registraFinestra(QString::fromLatin1(destinazioneRevisione(tiporegistrazione).finestra), [tipo](QWidget* p) -> QWidget* {
            auto* f = new FinestraVendita(tipo, p, true);
            if (!f->apriRevisione(contesto().consegne.numeroregistrazione)) {
                delete f;
                return nullptr;
            }
            return f;
        });
    }
}

}  // namespace lumera
