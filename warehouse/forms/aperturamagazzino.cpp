#include "warehouse/forms/aperturamagazzino.h"

#include "core/format.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "warehouse/magazzini.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

FinestraAperturaMagazzino::FinestraAperturaMagazzino(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("APMAG"));
    setWindowTitle(QStringLiteral("Apertura nuovo magazzino"));
    etichetta_ = new QLabel(this);
    etichetta_->setObjectName(QStringLiteral("Label1"));
    etichetta_->setMinimumWidth(etichetta_->fontMetrics().horizontalAdvance(QStringLiteral("Apertura nuovo magazzino 99")) * 3 / 2);
    etichetta_->setAlignment(Qt::AlignCenter);
    auto* v = new QVBoxLayout(this);
    v->addWidget(etichetta_);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    mostraNumero(prossimoMagazzino());
}

void FinestraAperturaMagazzino::mostraNumero(int n)
{
    etichetta_->setText(QStringLiteral("Apertura nuovo magazzino") + Str(n));
}

void FinestraAperturaMagazzino::conferma()
{
    EsitoMagazzini e;
    {
        BusyScope attesa;
        e = apriMagazzino();
    }
    if (e.fatto()) {
        // Another workstation may have opened one meanwhile: the number opened.
        mostraNumero(e.numero);
        accept();
    }
}

}  // namespace lumera
