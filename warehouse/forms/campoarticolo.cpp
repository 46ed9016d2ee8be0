#include "warehouse/forms/campoarticolo.h"

#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "core/forms/registro.h"
#include "warehouse/articles.h"
#include "warehouse/forms/ricercaarticoli.h"

#include <QFocusEvent>
#include <QLabel>

namespace lumera {

CampoArticolo::CampoArticolo(Verifica verifica, QWidget* parent) : QLineEdit(parent), verifica_(verifica)
{
    setMaxLength(kLunghezzaCodiceArticolo);
    collegaTastiRicerca(
        this, [this] { premiF5(); }, {}, [this] { premiF6(); });
}

void CampoArticolo::premiF5() { scegli(false); }

void CampoArticolo::premiF6() { scegli(true); }

void CampoArticolo::scegli(bool perCodice)
{
    const QString testo = text();
    clear();
    setText(apriRicercaArticoli(perCodice ? ListaArticoli::PerCodice : ListaArticoli::PerDescrizione, testo, this));
    if (verifica_ == SubitoDopoScelta)
        emit daVerificare();
}

void CampoArticolo::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    suggerimentoricerca();
}

void CampoArticolo::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    cancellasuggerimento();
    // Another window taking the focus (a list, a message) is no leaving.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    if (isVisible())
        emit daVerificare();
}

QString articoloNonTrovato(const QString& codice)
{
    return QStringLiteral("Articolo \"%1\" non trovato: F5 per cercare").arg(codice);
}

void descriviArticolo(QLineEdit* codice, QLabel* descrizione)
{
    const QString testo = codice->text();
    if (testo.isEmpty())
        return;
    int stato = 0;
    const QString trovata = descrizioneArticolo(testo, &stato);
    if (stato != 0) {
        rifiuto(articoloNonTrovato(testo));
        tornaA(codice);
        return;
    }
    descrizione->setText(trovata);
}

}  // namespace lumera
