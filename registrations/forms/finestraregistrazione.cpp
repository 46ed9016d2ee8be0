#include "registrations/forms/finestraregistrazione.h"

#include "core/forms/abbandono.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"

#include <QPushButton>

namespace lumera {

FinestraRegistrazione::FinestraRegistrazione(const FormaTestata& forma, bool revisione, QWidget* parent)
    : QWidget(parent),
      testata_(new TestataRegistrazione(forma, this)),
      revisione_(revisione),
      abbandono_(new DomandaAbbandono(this))
{
    testata_->dataRegistrazione()->setPreset(CampoData::Preset::Mai);
    testata_->dataDocumento()->setPreset(revisione ? CampoData::Preset::Mai : CampoData::Preset::AlFuoco);
}

void FinestraRegistrazione::impostaPulsanti(QPushButton* registra, QPushButton* annulla)
{
    registra_ = registra;
    annulla_ = annulla;
    if (revisione_)
        annulla_->setText(QStringLiteral("&Elimina"));
    connect(annulla_, &QPushButton::clicked, this, [this] {
        if (revisione_)
            premiElimina();
        else
            close();
    });
}

void FinestraRegistrazione::premiElimina()
{
    if (eliminaRevisione())
        abbandono_->chiudi();
}

bool FinestraRegistrazione::revisioneLetta(int esito)
{
    if (esito == 0)
        return true;
    registra_->setEnabled(false);
    annulla_->setEnabled(false);
    return false;
}

bool FinestraRegistrazione::fineRegistra(bool registrato, QWidget* rifiutato, const QString& numero)
{
    if (!registrato) {
        if (rifiutato)
            tornaA(rifiutato);
        return false;  // the entry stays as typed
    }
    if (revisione_) {
        abbandono_->chiudi();
        return false;
    }
    pulisci();
    abbandono_->pulita();
    avvisoStato(QStringLiteral("Registrazione n. %1 eseguita").arg(numero.toLongLong()));
    testata_->dataRegistrazione()->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace lumera
