#include "ledger/forms/stec.h"

#include "core/edition.h"
#include "core/context.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/formeconto.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace lumera {

Stec::Stec(QWidget* parent)
    : QDialog(parent), nome_(new CampoConto(7, kTipiRegistrabili, this)),
      partiteAperte_(new QRadioButton(QStringLiteral("Partite aperte"), this)),
      storico_(new QRadioButton(QStringLiteral("&Storico"), this)),
      altraValuta_(new QCheckBox(profiloEdizione().importiSecondaValuta,
                            this)),
      anteprima_(new QCheckBox(QStringLiteral("Anteprima di stampa"), this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)), annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setObjectName(QStringLiteral("STEC"));
    setWindowTitle(QStringLiteral("Stampa estratto conto"));
    setAttribute(Qt::WA_DeleteOnClose);
    nome_->setObjectName(QStringLiteral("text1"));
    nome_->setFont(fontFisso());
    altraValuta_->setObjectName(QStringLiteral("Check1"));
    anteprima_->setObjectName(QStringLiteral("Check2"));
    ok_->setObjectName(QStringLiteral("Command1"));
    annulla_->setObjectName(QStringLiteral("Command2"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Cliente/Fornitore"), this), 0, 0);
    g->addWidget(nome_, 0, 1);
    g->addWidget(riquadroModi(this, partiteAperte_, storico_), 1, 0, 1, 2);
    g->addWidget(altraValuta_, 2, 0, 1, 2);
    g->addWidget(anteprima_, 3, 0, 1, 2);
    ok_->setDefault(true);
    annulla_->setAutoDefault(false);
    g->addLayout(rigaPulsanti({ok_, annulla_}), 4, 0, 1, 2);
    nome_->installEventFilter(this);
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
}

bool Stec::eventFilter(QObject* o, QEvent* e)
{
    if (o == nome_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_F5 || k == Qt::Key_F9)
            contesto().consegne.rigaerrore = 1;
    }
    return QDialog::eventFilter(o, e);
}

void Stec::conferma()
{
    if (nome_->text().isEmpty())
        return;
    // Enter prints without leaving the field: the name is checked here too.
    const RicercaConto c = cercaConto(nome_->text(), kTipiRegistrabili);
    if (!c.accettata()) {
        ui().beep();
        nome_->tornaAlCampo();
        return;
    }
    RichiestaEstratto r;
    r.conto = c.chiave;
    r.modo = storico_->isChecked() ? ModoEstratto::Storico : ModoEstratto::PartiteAperte;
    r.valuta.convertita = altraValuta_->isChecked();
    r.anteprima = anteprima_->isChecked();
    esito_ = stampaEstrattoInUso(r, c.voce);
    if (!r.valuta.convertita)
        nome_->setFocus();
}

void Stec::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QDialog::closeEvent(e);
}

}  // namespace lumera
