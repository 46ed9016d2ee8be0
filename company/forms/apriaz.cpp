#include "company/forms/apriaz.h"

#include "company/newcompany.h"
#include "company/registry.h"
#include "core/context.h"
#include "core/forms/campi.h"
#include "core/ui.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lumera {

Apriaz::Apriaz(QWidget* parent)
    : QDialog(parent), text1_(new QLineEdit(this)), text2_(new QLineEdit(this)), text3_(new QLineEdit(this)),
      text4_(new QLineEdit(this)), text5_(new CampoNumerico(4, this)), command1_(new QPushButton(QStringLiteral("OK"), this)),
      command2_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Apertura archivi nuova azienda"));
    setModal(true);
    text1_->setMaxLength(kLunghezzaRagioneSociale);
    text2_->setMaxLength(kLunghezzaRagioneSociale);
    text3_->setMaxLength(kLunghezzaRagioneSociale);
    text4_->setMaxLength(kLunghezzaPartitaIva);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ragione sociale:"), text1_);
    form->addRow(QStringLiteral("Indirizzo:"), text2_);
    form->addRow(QStringLiteral("Città:"), text3_);
    form->addRow(QStringLiteral("Partita iva:"), text4_);
    form->addRow(QStringLiteral("Anno contabile:"), text5_);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(command1_);
    bottoni->addWidget(command2_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(bottoni);
    text1_->setMinimumWidth(text1_->fontMetrics().averageCharWidth() * 42);

    const QString oggi = contesto().dataoggi;
    text5_->setText(oggi.size() == 10 ? oggi.right(4) : QString::number(QDate::currentDate().year()));
    text5_->installEventFilter(this);

    connect(command1_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(command2_, &QPushButton::clicked, this, [this] { reject(); });
}

bool Apriaz::eventFilter(QObject* o, QEvent* e)
{
    if (o == text5_ && e->type() == QEvent::FocusOut) {
        const int n = text5_->text().toInt();
        if (n != 0 && (n < kPrimoAnno || n > kUltimoAnno)) {
            ui().beep();
            QTimer::singleShot(0, text5_, [this] { text5_->setFocus(); });
        }
    }
    return QDialog::eventFilter(o, e);
}

void Apriaz::conferma()
{
    DatiAzienda d{text1_->text(), text2_->text(), text3_->text(), text4_->text()};
    const RisultatoNuovaAzienda r = nuovaAzienda(contesto().cartelladati, d, text5_->text());
    switch (r.esito) {
    case EsitoNuovaAzienda::Creata:
        codice_ = r.codice;
        accept();
        break;
    case EsitoNuovaAzienda::AnnoNonValido:
        text5_->setFocus();
        break;
    case EsitoNuovaAzienda::NomeVuoto:
    case EsitoNuovaAzienda::NomeTroppoLungo:
        text1_->setFocus();
        break;
    default:
        break;  // the window stays open with what was typed
    }
}

}  // namespace lumera
