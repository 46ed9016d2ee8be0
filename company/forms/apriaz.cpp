#include "company/forms/apriaz.h"

#include "company/newcompany.h"
#include "company/registry.h"
#include "core/context.h"
#include "core/ui.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lumera {

Apriaz::Apriaz(QWidget* parent)
    : QDialog(parent), text1_(new QLineEdit(this)), text2_(new QLineEdit(this)), text3_(new QLineEdit(this)),
      text4_(new QLineEdit(this)), text5_(new QLineEdit(this)), command1_(new QPushButton(QStringLiteral("OK"), this)),
      command2_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Apertura archivi nuova azienda"));
    setModal(true);
    text1_->setMaxLength(kLunghezzaRagioneSociale);
    text2_->setMaxLength(kLunghezzaRagioneSociale);
    text3_->setMaxLength(kLunghezzaRagioneSociale);
    text4_->setMaxLength(kLunghezzaPartitaIva);
    text5_->setMaxLength(4);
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
    if (o == text5_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        const bool cifra = t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
        const bool ammesso = cifra || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Tab
            || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter
            || k->key() == Qt::Key_Escape || k->key() == Qt::Key_Left || k->key() == Qt::Key_Right
            || k->key() == Qt::Key_Home || k->key() == Qt::Key_End || k->key() == Qt::Key_Delete
            || (k->modifiers() & Qt::ControlModifier);
        if (!ammesso) {
            ui().beep();
            return true;
        }
    } else if (o == text5_ && e->type() == QEvent::FocusOut) {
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
