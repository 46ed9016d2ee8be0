#include "vat/forms/annriva.h"

#include "core/forms/campi.h"
#include "core/format.h"
#include "core/ui.h"
#include "vat/forms/camporegistro.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace lumera {

FinestraAnnullaRegistro::FinestraAnnullaRegistro(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ANNRIVA"));
    setWindowTitle(QStringLiteral("Annullamento registrazione nel registro iva"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* griglia = new QGridLayout(this);
    const SceltaRegistro scelta = sceltaRegistro(QStringLiteral("Registro iva"), this);
    acquisti_ = scelta.acquisti;
    vendite_ = scelta.vendite;
    corrispettivi_ = scelta.corrispettivi;
    griglia->addWidget(scelta.riquadro, 0, 0, 1, 2);

    registro_ = new CampoRegistro(this);
    registro_->setObjectName(QStringLiteral("text1"));
    griglia->addWidget(new QLabel(QStringLiteral("Registro:"), this), 1, 0);
    griglia->addWidget(registro_, 1, 1, Qt::AlignLeft);
    numero_ = new CampoNumerico(5, this);
    numero_->setObjectName(QStringLiteral("text2"));
    etichettaNumero_ = new QLabel(QStringLiteral("Numero protocollo:"), this);
    etichettaNumero_->setObjectName(QStringLiteral("Label2"));
    griglia->addWidget(etichettaNumero_, 2, 0);
    griglia->addWidget(numero_, 2, 1);

    elimina_ = new QPushButton(QStringLiteral("&Elimina"), this);
    elimina_->setObjectName(QStringLiteral("Command1"));
    elimina_->setAutoDefault(false);
    annulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla_->setObjectName(QStringLiteral("Command2"));
    annulla_->setAutoDefault(false);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(elimina_);
    bottoni->addWidget(annulla_);
    griglia->addLayout(bottoni, 3, 0, 1, 2);

    auto etichetta = [this] {
        etichettaNumero_->setText(vendite_->isChecked()         ? QStringLiteral("Numero fattura:")
                                  : corrispettivi_->isChecked() ? QStringLiteral("Numero documento:")
                                                                : QStringLiteral("Numero protocollo:"));
    };
    for (QRadioButton* o : {acquisti_, vendite_, corrispettivi_})
        connect(o, &QRadioButton::toggled, this, etichetta);
    connect(elimina_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);

    ui().message(QStringLiteral("Vengono annullate le registrazioni solo nel registro iva"), QStringLiteral("ATTENZIONE"),
                 Icon::Information);
}

void FinestraAnnullaRegistro::conferma()
{
    if (registro_->text().isEmpty()) {
        ui().beep();
        registro_->setFocus();
        return;
    }
    if (Val(registro_->text()) == 0)
        return;
    if (numero_->numero() == 0) {
        ui().beep();
        numero_->setFocus();
        return;
    }
    DocumentoRegistro d;
    d.tipo = SceltaRegistro{nullptr, acquisti_, vendite_, corrispettivi_}.tipo();
    d.registro = registro_->text();
    d.numero = numero_->numero();
    // A failed removal (reported, nothing removed) keeps the window open.
    if (annullaDocumentoInUso(d) == EsitoAnnullo::Annullato)
        close();
}

}  // namespace lumera
