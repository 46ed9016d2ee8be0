#include "spreadsheet/forms/registration.h"

#include "core/forms/registro.h"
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

    registraFinestra(QStringLiteral("grafico"), [](QWidget* p) -> QWidget* { return new FinestraGrafico(p); });
    // The parameters show the chart window first and work on its chart.
    registraFinestra(QStringLiteral("PARGRAF"), [](QWidget* p) -> QWidget* {
        FinestraGrafico* g = finestraGrafico();
        if (!g)
            return nullptr;
        if (OspiteFinestre* o = ospiteFinestre())
            o->mostraFinestra(QStringLiteral("grafico"), false);
        return new DialogoParametriGrafico(*g, p);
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
