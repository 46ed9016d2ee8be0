#include "ledger/forms/anpc.h"

#include "core/context.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/titolo.h"
#include "ledger/chartedit.h"
#include "ledger/forms/campoconto.h"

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
    : QDialog(parent), chiave_(chiave), descrizione_(new QLabel(descrizione, this)),
      si_(new QPushButton(QStringLiteral("SI"), this)), no_(new QPushButton(QStringLiteral("NO"), this))
{
    // Never the executable's name the platform would show for an empty title.
    setWindowTitle(titoloProgramma(contesto().sessione.edizione));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Conferma annullamento:"), this));
    v->addWidget(descrizione_);
    auto* bottoni = rigaPulsanti({si_, no_});
    v->addLayout(bottoni);
    si_->setAutoDefault(false);
    no_->setAutoDefault(false);
    // Enter never deletes.
    no_->setDefault(true);
    no_->setFocus();
    connect(si_, &QPushButton::clicked, this, [this] {
        annullaVoce(chiave_, descrizione_->text());
        accept();
    });
    connect(no_, &QPushButton::clicked, this, [this] { reject(); });
}

Anpc::Anpc(QWidget* parent)
    : QDialog(parent), voce_(new CampoConto(1, kTuttiITipi, this)),
      elimina_(new QPushButton(QStringLiteral("&Elimina"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Annullamento voce del piano dei conti"));
    voce_->setPiuUsati(false);
    voce_->setVerificaDopoScelta(true);
    voce_->setMaxLength(kLunghezzaDescrizioneConto);
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Descrizione:"), voce_);
    auto* bottoni = rigaPulsanti({elimina_, annulla_});
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi);
    v->addLayout(bottoni);
    elimina_->setAutoDefault(false);
    annulla_->setAutoDefault(false);

    voce_->installEventFilter(this);
    // The entry check: predefined or with amounts keeps the user in the field.
    connect(voce_, &CampoConto::contoAccettato, this, [this](const RicercaConto& r) {
        if (controllaAnnullamento(r).esito != VerificaAnnullamento::Ammessa)
            voce_->tornaAlCampo();
    });
    connect(elimina_, &QPushButton::clicked, this, [this] { eliminaVoce(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
}

bool Anpc::eventFilter(QObject* o, QEvent* e)
{
    if (o == voce_) {
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, voce_, [f = voce_] { f->selectAll(); });
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Anpc::eliminaVoce()
{
    if (voce_->text().isEmpty())
        return;
    const ControlloAnnullamento c = verificaEliminazione(voce_->text());
    if (c.esito != VerificaAnnullamento::Ammessa)
        return;  // its message (if any) has been shown
    Anpc1 conferma(c.chiave, voce_->text(), this);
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
