#include "company/forms/apriaz.h"

#include "company/choice.h"
#include "company/newcompany.h"
#include "company/registry.h"
#include "core/context.h"
#include "core/forms/campi.h"
#include "core/ui.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lumera {

Apriaz::Apriaz(QWidget* parent)
    : QDialog(parent), campi_(this), text5_(new CampoNumerico(4, this)),
      command1_(new QPushButton(QStringLiteral("OK"), this)), command2_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Apertura archivi nuova azienda"));
    setModal(true);
    campi_.form->addRow(QStringLiteral("Anno contabile:"), text5_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi_.form);
    v->addLayout(rigaBottoni(command1_, command2_));

    text5_->setText(annoDiOggi(contesto().sessione.dataoggi));
    text5_->installEventFilter(this);

    connect(command1_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(command2_, &QPushButton::clicked, this, [this] { reject(); });
}

bool Apriaz::eventFilter(QObject* o, QEvent* e)
{
    if (o == text5_ && e->type() == QEvent::FocusOut) {
        // A field left empty (or 0) is only refused by OK.
        if (text5_->text().toInt() != 0 && !annoValido(text5_->text())) {
            ui().beep();
            QTimer::singleShot(0, text5_, [this] { text5_->setFocus(); });
        }
    }
    return QDialog::eventFilter(o, e);
}

void Apriaz::conferma()
{
    const RisultatoNuovaAzienda r = nuovaAzienda(contesto().sessione.cartelladati, campi_.dati(), text5_->text());
    switch (r.esito) {
    case EsitoNuovaAzienda::Creata:
        codice_ = r.codice;
        accept();
        break;
    case EsitoNuovaAzienda::AnnoNonValido:
        text5_->setFocus();
        break;
    case EsitoNuovaAzienda::NomeVuoto:
    case EsitoNuovaAzienda::NomeTroppoLungo:
        campi_.ragioneSociale->setFocus();
        break;
    default:
        break;  // the window stays open with what was typed
    }
}

}  // namespace lumera
