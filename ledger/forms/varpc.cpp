#include "ledger/forms/varpc.h"

#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/chartedit.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/formeconto.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

Varpc::Varpc(QWidget* parent)
    : QWidget(parent), voce_(new CampoConto(1, kTuttiITipi, this)), descrizione_(new QLineEdit(this)),
      saldoIniziale_(new CampoImporto(formatoSaldoIniziale(), this)),
      registra_(new QPushButton(QStringLiteral("&Registra"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Variazione Piano dei Conti"));
    descrizione_->setMaxLength(kLunghezzaDescrizioneConto);
    allargaPerTesto(descrizione_);
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Mastro/Conto/Sottoconto"), voce_);
    campi->addRow(QStringLiteral("Descrizione:"), descrizione_);
    campi->addRow(QStringLiteral("Saldo iniziale:"), saldoIniziale_);
    auto* bottoni = rigaPulsanti({registra_, annulla_});
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi);
    v->addLayout(bottoni);

    voce_->installEventFilter(this);
    connect(voce_, &CampoConto::contoAccettato, this, [this](const RicercaConto& r) { carica(r); });
    connect(voce_, &CampoConto::contoRifiutato, this, [this] { scarica(); });
    connect(voce_, &CampoConto::svuotato, this, [this] { scarica(); });
    connect(registra_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });
}

bool Varpc::eventFilter(QObject* o, QEvent* e)
{
    // Choosing again starts from empty fields.
    if (o == voce_ && e->type() == QEvent::FocusIn) {
        descrizione_->clear();
        saldoIniziale_->clear();
    }
    return QWidget::eventFilter(o, e);
}

void Varpc::carica(const RicercaConto& r)
{
    chiave_ = r.chiave;
    descrizione_->setText(r.voce.descrizione);
    saldoIniziale_->setValore(r.voce.saldoiniziale);
    avvisaSePredefinita(r.chiave);
}

void Varpc::scarica()
{
    chiave_.clear();
    descrizione_->clear();
    saldoIniziale_->clear();
}

void Varpc::conferma()
{
    if (chiave_.isEmpty()) {
        ui().beep();
        voce_->setFocus();
        return;
    }
    saldoIniziale_->prendiValore();
    Rifiuto motivo = Rifiuto::Nessuno;
    const EsitoVariazione e =
        variaVoce({chiave_, voce_->text(), descrizione_->text(), saldoIniziale_->valore()}, &motivo);
    if (e == EsitoVariazione::Rifiutata) {
        descrizione_->setFocus();
        return;
    }
    if (e != EsitoVariazione::Variata)
        return;
    chiave_.clear();
    saldoIniziale_->clear();
    descrizione_->clear();
    voce_->clear();
    voce_->setFocus();
}

void Varpc::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QWidget::closeEvent(e);
}

}  // namespace lumera
