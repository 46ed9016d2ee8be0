#include "ledger/forms/stpc.h"

#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "ledger/chartprint.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumera {

Stpc::Stpc(QWidget* parent)
    : QDialog(parent), alfabetico_(new QRadioButton(QStringLiteral("Alfabetico"))),
      perMastro_(new QRadioButton(QStringLiteral("Per mastro"))),
      clienti_(new QCheckBox(QStringLiteral("Clienti"), this)),
      fornitori_(new QCheckBox(QStringLiteral("Fornitori"), this)),
      anteprima_(new QCheckBox(QStringLiteral("Anteprima di stampa"), this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)), annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Stampa Piano dei Conti"));
    auto* gruppoOrdine = new QGroupBox(QStringLiteral("Ordine"), this);
    auto* ordine = new QVBoxLayout(gruppoOrdine);
    ordine->addWidget(alfabetico_);
    ordine->addWidget(perMastro_);
    perMastro_->setChecked(true);
    auto* scelte = new QVBoxLayout;
    scelte->addWidget(clienti_);
    scelte->addWidget(fornitori_);
    scelte->addWidget(anteprima_);
    auto* sopra = new QHBoxLayout;
    sopra->addWidget(gruppoOrdine);
    sopra->addLayout(scelte);
    auto* bottoni = rigaPulsanti({ok_, annulla_});
    auto* v = new QVBoxLayout(this);
    v->addLayout(sopra);
    v->addLayout(bottoni);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { stampa(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    // Reading order: the order on the left, the choices on the right, the buttons.
    catenaTab({alfabetico_, perMastro_, clienti_, fornitori_, anteprima_, ok_, annulla_});
    (perMastro_->isChecked() ? perMastro_ : alfabetico_)->setFocus(Qt::OtherFocusReason);
}

void Stpc::stampa()
{
    OpzioniStampaPiano o;
    o.alfabetico = alfabetico_->isChecked();
    o.clienti = clienti_->isChecked();
    o.fornitori = fornitori_->isChecked();
    o.anteprima = anteprima_->isChecked();
    o.lire = edizioneLire();
    stampaPianoConti(o);
    accept();
}

}  // namespace lumera
