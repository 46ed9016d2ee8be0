#include "warehouse/forms/vendutoarticoli.h"

#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "ledger/forms/campoconto.h"
#include "warehouse/vendutoarticoli.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

FinestraVendutoArticoli::FinestraVendutoArticoli(VendutoPer per, QWidget* parent)
    : QDialog(parent), per_(per), dal_(nominato(new CampoData(this), QStringLiteral("text2"))),
      al_(nominato(new CampoData(this), QStringLiteral("text3")))
{
    const DefinizioneVenduto& d = definizioneVenduto(per);
    setObjectName(QString::fromLatin1(d.codice));
    setWindowTitle(QString::fromUtf8(d.titoloFinestra));
    auto* campi = new QFormLayout;
    if (per == VendutoPer::Cliente || per == VendutoPer::Agente) {
        const bool cliente = per == VendutoPer::Cliente;
        selezione_ = new CampoConto(cliente ? 2 : 4, cliente ? kCliente : kAgente, this);
    } else if (per != VendutoPer::Periodo) {
        selezione_ = new QLineEdit(this);
        selezione_->setMaxLength(per == VendutoPer::Provincia ? 2 : 10);
        allargaPerTesto(selezione_);
    }
    if (selezione_) {
        nominato(selezione_, QStringLiteral("text1"));
        conMenuModifica(selezione_);
        campi->addRow(QString::fromUtf8(d.etichetta), selezione_);
    }
    conMenuModifica(dal_);
    conMenuModifica(al_);
    campi->addRow(QStringLiteral("Dalla data:"), dal_);
    campi->addRow(QStringLiteral("Alla data:"), al_);
    anteprima_ = nominato(new QCheckBox(QStringLiteral("Anteprima"), this), QStringLiteral("Check1"));
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi);
    v->addWidget(anteprima_);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, [this] { stampa(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    std::vector<QWidget*> ordine;
    if (selezione_)
        ordine.push_back(selezione_);
    ordine.insert(ordine.end(), {dal_, al_, anteprima_, ok_, annulla_});
    catenaTab(ordine);
    (selezione_ ? static_cast<QWidget*>(selezione_) : static_cast<QWidget*>(dal_))->setFocus(Qt::OtherFocusReason);
}

void FinestraVendutoArticoli::stampa()
{
    RichiestaVenduto r;
    r.per = per_;
    r.selezione = selezione_ ? selezione_->text() : QString();
    r.dal = dal_->testo();
    r.al = al_->testo();
    const EsitoVenduto e = stampaVenduto(r, anteprima_->isChecked());
    if (e.esito == EsitoVenduto::SelezioneVuota)
        return;
    dal_->setTesto(r.dal);
    al_->setTesto(r.al);
    QWidget* fuoco = e.esito == EsitoVenduto::DataDal ? static_cast<QWidget*>(dal_)
                     : e.esito == EsitoVenduto::DataAl ? static_cast<QWidget*>(al_)
                     : selezione_                      ? static_cast<QWidget*>(selezione_)
                                                       : static_cast<QWidget*>(dal_);
    fuoco->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumera
