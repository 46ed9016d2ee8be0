#include "company/forms/apriaz.h"

#include "company/choice.h"
#include "company/newcompany.h"
#include "company/registry.h"
#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/ui.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

Apriaz::Apriaz(QWidget* parent)
    : QDialog(parent), campi_(this), anno_(new CampoNumerico(4, this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)), annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Apertura archivi nuova azienda"));
    setModal(true);
    campi_.form->addRow(QStringLiteral("Anno contabile:"), anno_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi_.form);
    v->addLayout(rigaPulsanti({ok_, annulla_}));

    anno_->setText(annoDiOggi(contesto().sessione.dataoggi));
    anno_->installEventFilter(this);

    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
}

bool Apriaz::eventFilter(QObject* o, QEvent* e)
{
    if (o == anno_ && e->type() == QEvent::FocusOut) {
        // A field left empty (or 0) is only refused by OK.
        if (anno_->text().toInt() != 0 && !annoValido(anno_->text())) {
            ui().beep();
            tornaA(anno_);
        }
    }
    return QDialog::eventFilter(o, e);
}

void Apriaz::conferma()
{
    const RisultatoNuovaAzienda r = nuovaAzienda(contesto().sessione.cartelladati, campi_.dati(), anno_->text());
    switch (r.esito) {
    case EsitoNuovaAzienda::Creata:
        codice_ = r.codice;
        accept();
        break;
    case EsitoNuovaAzienda::AnnoNonValido:
        anno_->setFocus();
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
