#include "core/forms/registro.h"

#include "core/windows.h"

#include <map>

namespace lumera {
namespace {

std::map<QString, FabbricaFinestra>& fabbriche()
{
    static std::map<QString, FabbricaFinestra> m;
    return m;
}

std::map<QString, AzioneMenu>& azioni()
{
    static std::map<QString, AzioneMenu> m;
    return m;
}

OspiteFinestre* ospite = nullptr;

}  // namespace

void registraFinestra(const QString& form, FabbricaFinestra fabbrica)
{
    fabbriche()[form] = std::move(fabbrica);
    segnaFinestraCostruita(form);
}

void registraAzione(const QString& item, AzioneMenu azione) { azioni()[item] = std::move(azione); }
bool finestraRegistrata(const QString& form) { return fabbriche().count(form) > 0; }

FabbricaFinestra fabbricaFinestra(const QString& form)
{
    auto it = fabbriche().find(form);
    return it == fabbriche().end() ? FabbricaFinestra() : it->second;
}

AzioneMenu azioneRegistrata(const QString& item)
{
    auto it = azioni().find(item);
    return it == azioni().end() ? AzioneMenu() : it->second;
}

OspiteFinestre* ospiteFinestre() { return ospite; }
void impostaOspiteFinestre(OspiteFinestre* o) { ospite = o; }

void suggerimentoricerca()
{
    if (ospite)
        ospite->impostaPannello(2, QStringLiteral("F5 ricerca facilitata"));
}

void cancellasuggerimento()
{
    if (ospite)
        ospite->impostaPannello(2, QString());
}

}  // namespace lumera
