#include "ledger/forms/campoconto.h"

#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/ricerca.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

namespace lumera {

CampoConto::CampoConto(int ricerca, TipiConto tipi, QWidget* parent)
    : QLineEdit(parent), ricerca_(ricerca), tipi_(tipi)
{
    collegaTastiRicerca(
        this, [this] { premiF5(); },
        [this] {
            if (piuUsati_)
                premiF9();
        });
}

void CampoConto::premiF5()
{
    const QString filtro = text();
    clear();
    setText(apriRicerca(ricerca_, filtro, this));
    if (verificaDopoScelta_)
        verifica();
}

void CampoConto::premiF9()
{
    setText(apriPiuUsati(this));
    if (verificaDopoScelta_)
        verifica();
}

bool CampoConto::verifica()
{
    if (text().isEmpty()) {
        conto_ = RicercaConto{};
        emit svuotato();
        return true;
    }
    conto_ = cercaConto(text(), tipi_);
    if (conto_.accettata()) {
        emit contoAccettato(conto_);
        return true;
    }
    conto_ = RicercaConto{};
    ui().beep();
    tornaAlCampo();
    emit contoRifiutato();
    return false;
}

void CampoConto::tornaAlCampo()
{
    QPointer<CampoConto> self = this;
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible())
            self->setFocus(Qt::OtherFocusReason);
    });
}

void CampoConto::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    suggerimentoricerca();
}

void CampoConto::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    cancellasuggerimento();
    // Another window taking the focus (a picker, a message) is no leaving.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    if (controlloAllUscita_ && isVisible())
        verifica();
}

}  // namespace lumera
