#include "ledger/forms/vec.h"

#include "core/archives.h"
#include "core/context.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/formeconto.h"
#include "ledger/statement.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace lumera {

Vec::Vec(QWidget* parent)
    : QWidget(parent), nome_(new CampoConto(7, kCliente | kFornitore | kAgente, this)),
      partiteAperte_(new QRadioButton(QStringLiteral("Partite aperte"), this)),
      storico_(new QRadioButton(QStringLiteral("Storico"), this)), saldo_(new QLabel(this)),
      lista_(new QListWidget(this))
{
    setObjectName(QStringLiteral("vec"));
    setWindowTitle(QStringLiteral("Estratto Conto"));
    setAttribute(Qt::WA_DeleteOnClose);
    contesto().consegne.rigaerrore = 0;
    nome_->setObjectName(QStringLiteral("text1"));
    nome_->setFont(fontFisso());
    saldo_->setFont(fontFisso());
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Cliente/Fornitore"), this), 0, 0);
    g->addWidget(nome_, 0, 1);
    g->addWidget(riquadroModi(this, partiteAperte_, storico_), 0, 2, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Saldo:"), this), 1, 0);
    g->addWidget(saldo_, 1, 1);
    elencoConIntestazione(
        g, this, lista_,
        QStringLiteral(" N.doc. Data doc.   Descrizione movimento                        Dare         Avere"), 85, 2, 3);

    nome_->installEventFilter(this);
    partiteAperte_->installEventFilter(this);
    storico_->installEventFilter(this);
    connect(nome_, &CampoConto::contoAccettato, this, [this](const RicercaConto& r) { elenca(r); });
}

void Vec::elenca(const RicercaConto& r)
{
    const Edition edizione = contesto().sessione.edizione;
    saldo_->setText(saldoEstratto(r.voce, edizione));
    lista_->clear();
    BusyScope clessidra;
    aprimc();
    if (contesto().archivi.statoarchivio != VmxOk)
        return;
    const ElencoEstratto e = elencoEstratto(contesto().archivi.archivio[8], r.chiave,
                                            storico_->isChecked() ? ModoEstratto::Storico : ModoEstratto::PartiteAperte,
                                            edizione);
    chiudimc();
    lista_->addItems(e.righe);
}

bool Vec::eventFilter(QObject* o, QEvent* e)
{
    if (o == nome_) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_F5 || k == Qt::Key_F9)
                contesto().consegne.rigaerrore = 1;
        } else if (e->type() == QEvent::FocusIn
                   && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) {
            if (contesto().consegne.rigaerrore == 0) {
                nome_->clear();
                saldo_->clear();
            }
            lista_->clear();
        }
    } else if ((o == partiteAperte_ || o == storico_) && e->type() == QEvent::KeyPress
               && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void Vec::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Vec::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QWidget::closeEvent(e);
}

}  // namespace lumera
