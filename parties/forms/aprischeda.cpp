#include "parties/forms/aprischeda.h"

#include "core/context.h"
#include "core/forms/registro.h"

#include <QWidget>

namespace lumera {

void apriNuovaScheda(Genere genere)
{
    if (OspiteFinestre* o = ospiteFinestre())
        o->mostraFinestra(genere == Genere::Cliente ? QStringLiteral("RCLIENTE") : QStringLiteral("RFORN"), false);
}

void riapriScheda(const QString& form, const QString& nome)
{
    OspiteFinestre* o = ospiteFinestre();
    if (!o)
        return;
    if (QWidget* w = o->finestraCaricata(form)) {
        w->close();
        // Gone now, not at the next turn of the event loop: the host then
        // loads a new one.
        delete w;
    }
    contesto().consegne.contodaaprire = nome;
    o->mostraFinestra(form, false);
}

}  // namespace lumera
