#include "documents/forms/registration.h"

#include "core/forms/registro.h"
#include "documents/forms/annullamento.h"
#include "documents/forms/bollariepilogativa.h"
#include "documents/forms/fatturariepilogativa.h"
#include "documents/forms/editore.h"
#include "documents/forms/precedente.h"
#include "documents/forms/ristampa.h"
#include "documents/forms/schemi.h"
#include "documents/forms/vistadocumento.h"

namespace lumera {

void registraFinestreDocumenti()
{
    registraFinestra(QStringLiteral("EMDOC"), [](QWidget* p) -> QWidget* { return new EditoreDocumenti(p); });
    registraFinestra(QStringLiteral("REVDOC"),
                     [](QWidget* p) -> QWidget* { return new EditoreDocumenti(p, ModoEditore::Revisione); });
    registraFinestra(QStringLiteral("REGSCHE"), [](QWidget* p) -> QWidget* { return new RegistrazioneSchema(p); });
    registraFinestra(QStringLiteral("VISSH"), [](QWidget* p) -> QWidget* { return new SceltaSchema(p); });
    registraFinestra(QStringLiteral("VISDOC"), [](QWidget* p) -> QWidget* { return new VistaDocumenti(p); });
    registraFinestra(QStringLiteral("DOCSOSP"), [](QWidget* p) -> QWidget* { return new DocumentiSospesi(p); });
    registraFinestra(QStringLiteral("PREDOC"), [](QWidget* p) -> QWidget* { return new EmissioneSuccessiva(p); });
    registraFinestra(QStringLiteral("RISTDOC"), [](QWidget* p) -> QWidget* { return new RistampaDocumento(p); });
    registraFinestra(QStringLiteral("RISTDOC2"), [](QWidget* p) -> QWidget* { return new RistampaMultipla(p); });
    registraFinestra(QStringLiteral("BVRIEP"), [](QWidget* p) -> QWidget* { return new FinestraBollaRiepilogativa(p); });
    registraFinestra(QStringLiteral("RIEP"), [](QWidget* p) -> QWidget* { return new FinestraFatturaRiepilogativa(p); });
    registraFinestra(QStringLiteral("ANNDOC"), [](QWidget* p) -> QWidget* { return new AnnullamentoDocumento(p); });
    registraAzione(QString::fromLatin1(kAzionePopupDocumento), [] { return mostraPopupDocumento() ? 0 : -1; });
    // pop5 acts on the open list's selected row.
    const std::pair<const char*, void (DocumentiSospesi::*)()> pop5[] = {
        {"pop5a", &DocumentiSospesi::docsosp_visual},
        {"Pop5b", &DocumentiSospesi::docsosp_ristampa},
        {"pop5c", &DocumentiSospesi::docsosp_successivo}};
    for (const auto& [voce, azione] : pop5)
        registraAzione(QString::fromLatin1(voce), [azione] {
            if (DocumentiSospesi* d = documentiSospesi())
                (d->*azione)();
            return 0;
        });
}

}  // namespace lumera
