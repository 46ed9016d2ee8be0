#include "company/forms/apanno.h"

#include "core/edition.h"
#include "core/forms/convenzioni.h"
#include "company/newyear.h"
#include "core/context.h"
#include "core/currency.h"
#include "core/forms/corredo.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

Apanno::Apanno(QWidget* parent)
    : QDialog(parent), etichetta_(new QLabel(this)), ok_(new QPushButton(QStringLiteral("OK"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Apertura archivi nuovo anno"));
    setModal(true);
    anno_ = annoSuccessivo(contesto().sessione.annolavoro);
    etichetta_->setText(QStringLiteral("Nuovo anno contabile ") + anno_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(etichetta_);
    if (profiloEdizione().lire()) {
        convertiInEuro_ = new QCheckBox(QStringLiteral("Converti in Euro"), this);
        v->addWidget(convertiInEuro_);
    }
    v->addLayout(rigaPulsanti({ok_, annulla_}));
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    if (convertiInEuro_) {
        catenaTab({convertiInEuro_, ok_, annulla_});
        convertiInEuro_->setFocus(Qt::OtherFocusReason);
    }
}

void Apanno::conferma()
{
    const Contesto& c = contesto();
    const bool converti = convertiInEuro_ && convertiInEuro_->isChecked();
    if (converti) {
        switch (confermaConversioneEuro(c.sessione.cartelladati, c.sessione.codiceazienda, anno_)) {
        case SceltaConversione::GiaAperto:
            accept();
            return;
        case SceltaConversione::NonConfermata:
            return;  // nothing created, the window stays open
        case SceltaConversione::Procedi:
            break;
        }
    }
    ConversioneImporto conv;
    if (converti)
        conv = [](double x) { return convertieuro(x); };
    const RisultatoNuovoAnno r = lumera::nuovoAnno(c.sessione.cartelladati, c.sessione.codiceazienda, c.sessione.annolavoro, anno_, conv);
    if (r.esito == EsitoNuovoAnno::Annullato)
        return;
    accept();
}

}  // namespace lumera
