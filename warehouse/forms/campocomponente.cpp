#include "warehouse/forms/campocomponente.h"

#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "warehouse/componenti.h"
#include "warehouse/forms/ricercaarticoli.h"

#include <QFocusEvent>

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
