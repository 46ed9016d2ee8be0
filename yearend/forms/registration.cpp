#include "yearend/forms/registration.h"

#include "core/forms/registro.h"
#include "core/ui.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "yearend/bilanciocee.h"
#include "yearend/forms/agg.h"
#include "yearend/forms/bil.h"
#include "yearend/forms/chiusura.h"
#include "yearend/forms/regcee.h"
#include "yearend/forms/trasferimenti.h"

namespace lumera {

void registraFinestreFineAnno()
{
    registraFinestra(QStringLiteral("BIL"), [](QWidget* p) -> QWidget* { return new FinestraStampaBilancio(p); });
    registraFinestra(QStringLiteral("agg"), [](QWidget* p) -> QWidget* { return new FinestraAggiornamentoSaldi(p); });
    registraFinestra(QStringLiteral("TRADOCS"), [](QWidget* p) -> QWidget* { return new FinestraDocumentiSospesi(p); });
    registraFinestra(QStringLiteral("TRAPA"), [](QWidget* p) -> QWidget* { return new FinestraPartiteAperte(p); });
    registraFinestra(QStringLiteral("REGCEE"), [](QWidget* p) -> QWidget* { return new FinestraMappaturaCee(p); });
    // "Bi&lancio CEE": built into a fresh sheet window, never over the user's sheet.
    registraAzione(QStringLiteral("mc15"), [] {
        BusyScope attesa;
        Foglio* f = foglioNuovo();
        if (!f)
            return 0;
        f->mostraCaricaDati(false);
        f->mostraGrafico(false);
        costruisciBilancioCee(f->modello());
        f->impostaNome(f->modello().WorkbookTitle());
        f->modello().GoToCell(1, 2);
        f->aggiorna();
        return 0;
    });
    for (const VarianteChiusura* v : {&kChiusuraEconomici, &kChiusuraPatrimoniali, &kBilancioApertura})
        registraFinestra(QString::fromLatin1(v->finestra), [v](QWidget* p) -> QWidget* { return new FinestraChiusura(*v, p); });
}

}  // namespace lumera
