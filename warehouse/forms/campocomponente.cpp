#include "warehouse/forms/campocomponente.h"

#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "warehouse/componenti.h"
#include "warehouse/forms/ricercaarticoli.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace lumera {

CampoComponente::CampoComponente(Verifica verifica, QWidget* parent) : QLineEdit(parent), verifica_(verifica)
{
    setMaxLength(kLunghezzaCodiceComponente);
    allargaPerTesto(this);
    collegaTastiRicerca(this, [this] { premiF5(); });
}

void CampoComponente::premiF5()
{
    const QString testo = text();
    clear();
    setText(apriRicercaArticoli(ListaArticoli::Componenti, testo, this));
    if (verifica_ == SubitoDopoScelta)
        emit daVerificare();
}

void cercaAlTasto(QWidget* campo, std::function<void()> cerca, bool ancheTab)
{
    new SuEvento(campo, [cerca = std::move(cerca), ancheTab](QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || (ancheTab && k == Qt::Key_Tab)) {
            cerca();
            return true;
        }
        return false;
    });
}

void escChiude(QWidget* finestra)
{
    new SuEvento(finestra, [finestra](QEvent* e) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            finestra->close();
            return true;
        }
        return false;
    });
}

LetturaComponente CampoComponente::cerca()
{
    if (text().isEmpty())
        return {};
    LetturaComponente l = leggiComponente(text());
    if (!l.trovato()) {
        rifiuto(QStringLiteral("Componente \"%1\" non trovato: F5 per cercare").arg(text()));
        tornaA(this);
    }
    return l;
}

void CampoComponente::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    suggerimentoricerca();
}

void CampoComponente::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (uscitaVera(e) && isVisible())
        emit daVerificare();
}

}  // namespace lumera
