#include "warehouse/forms/finestrastatistica.h"

#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

FinestraStatistica::FinestraStatistica(QWidget* parent)
    : QDialog(parent), dal_(nominato(new CampoData(this), QStringLiteral("text2"))),
      al_(nominato(new CampoData(this), QStringLiteral("text3")))
{
}

void FinestraStatistica::componi(QFormLayout* campi)
{
    if (selezione_)
        conMenuModifica(selezione_);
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

void FinestraStatistica::concludi(const QString& dal, const QString& al, int rifiutata)
{
    dal_->setTesto(dal);
    al_->setTesto(al);
    QWidget* fuoco = rifiutata == 1 ? static_cast<QWidget*>(dal_)
                     : rifiutata == 2 ? static_cast<QWidget*>(al_)
                     : selezione_     ? static_cast<QWidget*>(selezione_)
                                      : static_cast<QWidget*>(dal_);
    fuoco->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumera
