#include "ledger/forms/stpc.h"

#include "ledger/chartprint.h"
#include "ledger/forms/formeconto.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumera {

Stpc::Stpc(QWidget* parent)
    : QDialog(parent), option1_(new QRadioButton(QStringLiteral("Alfabetico"))),
      option2_(new QRadioButton(QStringLiteral("Per mastro"))), check1_(new QCheckBox(QStringLiteral("Clienti"), this)),
      check2_(new QCheckBox(QStringLiteral("Fornitori"), this)),
      check3_(new QCheckBox(QStringLiteral("Anteprima di stampa"), this)),
      command1_(new QPushButton(QStringLiteral("OK"), this)), command2_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Stampa Piano dei Conti"));
    auto* frame1 = new QGroupBox(QStringLiteral("Ordine"), this);
    auto* ordine = new QVBoxLayout(frame1);
    ordine->addWidget(option1_);
    ordine->addWidget(option2_);
    option2_->setChecked(true);
    auto* scelte = new QVBoxLayout;
    scelte->addWidget(check1_);
    scelte->addWidget(check2_);
    scelte->addWidget(check3_);
    auto* sopra = new QHBoxLayout;
    sopra->addWidget(frame1);
    sopra->addLayout(scelte);
    auto* bottoni = rigaPulsanti({command1_, command2_});
    auto* v = new QVBoxLayout(this);
    v->addLayout(sopra);
    v->addLayout(bottoni);
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, [this] { stampa(); });
    connect(command2_, &QPushButton::clicked, this, [this] { reject(); });
}

void Stpc::stampa()
{
    OpzioniStampaPiano o;
    o.alfabetico = option1_->isChecked();
    o.clienti = check1_->isChecked();
    o.fornitori = check2_->isChecked();
    o.anteprima = check3_->isChecked();
    o.lire = edizioneLire();
    stampaPianoConti(o);
    accept();
}

}  // namespace lumera
