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

QSize CampoConto::minimumSizeHint() const
{
    if (maxLength() > 60)
        return QLineEdit::minimumSizeHint();
    return misuraCasella(this, fontMetrics().averageCharWidth() * maxLength());
}

QSize CampoConto::sizeHint() const { return QLineEdit::sizeHint().expandedTo(minimumSizeHint()); }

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
    rifiuto(conto_.trovata() ? QStringLiteral("%1: conto non ammesso qui, F5 per cercare").arg(text())
                             : QStringLiteral("Sottoconto non trovato: F5 per cercare"));
    conto_ = RicercaConto{};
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
