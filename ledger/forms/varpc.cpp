#include "ledger/forms/varpc.h"

#include "core/forms/campi.h"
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
    : QWidget(parent), text7_(new CampoConto(1, kTuttiITipi, this)), text1_(new QLineEdit(this)),
      text6_(new CampoImporto(formatoSaldoIniziale(), this)),
      command1_(new QPushButton(QStringLiteral("&Registra"), this)),
      command3_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Variazione Piano dei Conti"));
    text1_->setMaxLength(kLunghezzaDescrizioneConto);
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Mastro/Conto/Sottoconto"), text7_);
    campi->addRow(QStringLiteral("Descrizione:"), text1_);
    campi->addRow(QStringLiteral("Saldo iniziale:"), text6_);
    auto* bottoni = rigaPulsanti({command1_, command3_});
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi);
    v->addLayout(bottoni);

    text7_->installEventFilter(this);
    connect(text7_, &CampoConto::contoAccettato, this, [this](const RicercaConto& r) { carica(r); });
    connect(text7_, &CampoConto::contoRifiutato, this, [this] { scarica(); });
    connect(text7_, &CampoConto::svuotato, this, [this] { scarica(); });
    connect(command1_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(command3_, &QPushButton::clicked, this, [this] { close(); });
}

bool Varpc::eventFilter(QObject* o, QEvent* e)
{
    // Choosing again starts from empty fields.
    if (o == text7_ && e->type() == QEvent::FocusIn) {
        text1_->clear();
        text6_->clear();
    }
    return QWidget::eventFilter(o, e);
}

void Varpc::carica(const RicercaConto& r)
{
    chiave_ = r.chiave;
    text1_->setText(r.voce.descrizione);
    text6_->setValore(r.voce.saldoiniziale);
    avvisaSePredefinita(r.chiave);
}

void Varpc::scarica()
{
    chiave_.clear();
    text1_->clear();
    text6_->clear();
}

void Varpc::conferma()
{
    if (chiave_.isEmpty()) {
        ui().beep();
        text7_->setFocus();
        return;
    }
    text6_->prendiValore();
    Rifiuto motivo = Rifiuto::Nessuno;
    const EsitoVariazione e = variaVoce({chiave_, text7_->text(), text1_->text(), text6_->valore()}, &motivo);
    if (e == EsitoVariazione::Rifiutata) {
        text1_->setFocus();
        return;
    }
    if (e != EsitoVariazione::Variata)
        return;
    chiave_.clear();
    text6_->clear();
    text1_->clear();
    text7_->clear();
    text7_->setFocus();
}

void Varpc::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QWidget::closeEvent(e);
}

}  // namespace lumera
