#include "spreadsheet/forms/registration.h"

#include "core/forms/registro.h"
#include "spreadsheet/forms/analisifatturato.h"
#include "spreadsheet/forms/dialoghifoglio.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "spreadsheet/forms/finestragrafico.h"
#include "spreadsheet/forms/parametrigrafico.h"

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

    // The turnover analyses of "Carica dati".
    registraFinestra(QStringLiteral("CARFOGL"), [](QWidget* p) -> QWidget* { return new FinestraAnalisiFatturato(p); });
    registraFinestra(QStringLiteral("grafico"), [](QWidget* p) -> QWidget* { return new FinestraGrafico(p); });
    // The parameters work on the chart window's chart: opened from its popup
    // only, without a chart window they do not load.
    registraFinestra(QStringLiteral("PARGRAF"), [](QWidget* p) -> QWidget* {
        OspiteFinestre* o = ospiteFinestre();
        auto* g = o ? qobject_cast<FinestraGrafico*>(o->finestraCaricata(QStringLiteral("grafico"))) : nullptr;
        return g ? new DialogoParametriGrafico(*g, p) : nullptr;
    });
    // The chart's popup acts on the chart window it was raised from; from none, nothing.
    const std::pair<const char*, void (FinestraGrafico::*)()> voci4[] = {
        {"pop4a", &FinestraGrafico::parametri}, {"pop4b", &FinestraGrafico::copia},
        {"pop4c", &FinestraGrafico::stampa},    {"pop4e", &FinestraGrafico::apri},
        {"pop4f", &FinestraGrafico::salva},     {"pop4d", &FinestraGrafico::inserisci},
        {"pop4g", &FinestraGrafico::rotazione}};
    for (const auto& [voce, comando] : voci4)
        registraAzione(QString::fromLatin1(voce), [comando] {
            if (FinestraGrafico* g = graficoDelMenu())
                (g->*comando)();
            return 0;
        });
}

}  // namespace lumera
