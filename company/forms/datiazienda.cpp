#include "company/forms/datiazienda.h"

#include "company/companydata.h"
#include "company/registry.h"
#include "core/context.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

Regdati::Regdati(VmxHandle dataz, QWidget* parent)
    : QDialog(parent), dataz_(dataz), text1_(new QLineEdit(this)), text2_(new QLineEdit(this)),
      text3_(new QLineEdit(this)), text4_(new QLineEdit(this)), command1_(new QPushButton(QStringLiteral("OK"), this)),
      command2_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Variazione dati aziendali"));
    setAttribute(Qt::WA_DeleteOnClose);
    text1_->setMaxLength(kLunghezzaRagioneSociale);
    text2_->setMaxLength(kLunghezzaRagioneSociale);
    text3_->setMaxLength(kLunghezzaRagioneSociale);
    text4_->setMaxLength(kLunghezzaPartitaIva);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ragione sociale:"), text1_);
    form->addRow(QStringLiteral("Indirizzo:"), text2_);
    form->addRow(QStringLiteral("Città:"), text3_);
    form->addRow(QStringLiteral("Partita iva:"), text4_);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(command1_);
    bottoni->addWidget(command2_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(bottoni);
    text1_->setMinimumWidth(text1_->fontMetrics().averageCharWidth() * 42);
    command1_->setDefault(true);

    DatiAzienda d;
    if (leggiDatiAzienda(dataz_, contesto().codiceazienda, d) == 0) {
        text1_->setText(d.ragionesociale);
        text2_->setText(d.indirizzo);
        text3_->setText(d.citta);
        text4_->setText(d.partitaiva);
    }
    nomeCaricato_ = d.ragionesociale;

    connect(command1_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(command2_, &QPushButton::clicked, this, [this] { reject(); });
}

void Regdati::conferma()
{
    DatiAzienda d{text1_->text(), text2_->text(), text3_->text(), text4_->text()};
    switch (salvaDatiAzienda(dataz_, contesto().codiceazienda, nomeCaricato_, d)) {
    case EsitoDatiAzienda::Salvati:
        emit ragioneSocialeCambiata(d.ragionesociale);
        accept();
        break;
    case EsitoDatiAzienda::NomeVuoto:
    case EsitoDatiAzienda::NomeTroppoLungo:
        text1_->setFocus();
        break;
    default:
        break;  // the form stays open with its content
    }
}

}  // namespace lumera
