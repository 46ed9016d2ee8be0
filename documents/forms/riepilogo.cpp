#include "documents/forms/riepilogo.h"

#include "core/forms/registro.h"

#include <QKeyEvent>
#include <QWidget>

namespace lumera {

void abilitaVoci(std::initializer_list<const char*> voci, bool abilita)
{
    if (OspiteFinestre* h = ospiteFinestre())
        for (const char* voce : voci)
            h->abilitaVoce(QString::fromLatin1(voce), abilita);
}

bool okAnnullaDaTastiera(QWidget* w, QKeyEvent* e, const std::function<void()>& ok)
{
    if (e->key() == Qt::Key_Escape) {
        w->close();
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ok();
        return true;
    }
    return false;
}

}  // namespace lumera
