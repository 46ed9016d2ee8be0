#include "ledger/forms/anpc.h"

#include "core/forms/registro.h"
#include "ledger/chartedit.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/formeconto.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lumera {

Anpc1::Anpc1(const QString& chiave, const QString& descrizione, QWidget* parent)
    : QDialog(parent), chiave_(chiave), label2_(new QLabel(descrizione, this)),
      command1_(new QPushButton(QStringLiteral("SI"), this)), command2_(new QPushButton(QStringLiteral("NO"), this))
{
    setWindowTitle(QString());
    setModal(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Conferma annullamento:"), this));
    v->addWidget(label2_);
    auto* bottoni = rigaPulsanti({command1_, command2_});
    v->addLayout(bottoni);
    command1_->setAutoDefault(false);
    command2_->setAutoDefault(false);
    connect(command1_, &QPushButton::clicked, this, [this] {
        annullaVoce(chiave_, label2_->text());
        accept();
    });
    connect(command2_, &QPushButton::clicked, this, [this] { reject(); });
}

Anpc::Anpc(QWidget* parent)
    : QDialog(parent), text1_(new CampoConto(1, kTuttiITipi, this)),
      command1_(new QPushButton(QStringLiteral("&Elimina"), this)),
      command2_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Annullamento voce del piano dei conti"));
    text1_->setPiuUsati(false);
    text1_->setVerificaDopoScelta(true);
    text1_->setMaxLength(kLunghezzaDescrizioneConto);
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Descrizione:"), text1_);
    auto* bottoni = rigaPulsanti({command1_, command2_});
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi);
    v->addLayout(bottoni);
    command1_->setAutoDefault(false);
    command2_->setAutoDefault(false);

    text1_->installEventFilter(this);
    // The entry check: predefined or with amounts keeps the user in the field.
    connect(text1_, &CampoConto::contoAccettato, this, [this](const RicercaConto& r) {
        if (controllaAnnullamento(r).esito != VerificaAnnullamento::Ammessa)
            text1_->tornaAlCampo();
    });
    connect(command1_, &QPushButton::clicked, this, [this] { eliminaVoce(); });
    connect(command2_, &QPushButton::clicked, this, [this] { reject(); });
}

bool Anpc::eventFilter(QObject* o, QEvent* e)
{
    if (o == text1_) {
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, text1_, [f = text1_] { f->selectAll(); });
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Anpc::eliminaVoce()
{
    if (text1_->text().isEmpty())
        return;
    const ControlloAnnullamento c = verificaEliminazione(text1_->text());
    if (c.esito != VerificaAnnullamento::Ammessa)
        return;  // its message (if any) has been shown
    Anpc1 conferma(c.chiave, text1_->text(), this);
    conferma.exec();
    accept();  // whatever the answer
}

void Anpc::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QDialog::closeEvent(e);
}

void Anpc::done(int r)
{
    cancellasuggerimento();
    QDialog::done(r);
}

}  // namespace lumera
