#include "yearend/forms/registration.h"

#include "core/forms/registro.h"
#include "yearend/forms/agg.h"
#include "yearend/forms/bil.h"
#include "yearend/forms/chiusura.h"
#include "yearend/forms/trasferimenti.h"

namespace lumera {

void registraFinestreFineAnno()
{
    registraFinestra(QStringLiteral("BIL"), [](QWidget* p) -> QWidget* { return new FinestraStampaBilancio(p); });
    registraFinestra(QStringLiteral("agg"), [](QWidget* p) -> QWidget* { return new FinestraAggiornamentoSaldi(p); });
    registraFinestra(QStringLiteral("TRADOCS"), [](QWidget* p) -> QWidget* { return new FinestraDocumentiSospesi(p); });
    registraFinestra(QStringLiteral("TRAPA"), [](QWidget* p) -> QWidget* { return new FinestraPartiteAperte(p); });
    for (const VarianteChiusura* v : {&kChiusuraEconomici, &kChiusuraPatrimoniali, &kBilancioApertura})
        registraFinestra(QString::fromLatin1(v->finestra), [v](QWidget* p) -> QWidget* { return new FinestraChiusura(*v, p); });
}

}  // namespace lumera
