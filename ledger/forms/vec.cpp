#include "ledger/forms/vec.h"

#include "core/archives.h"
#include "core/context.h"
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
    : QWidget(parent), text1_(new CampoConto(7, kCliente | kFornitore | kAgente, this)),
      option1_(new QRadioButton(QStringLiteral("Partite aperte"), this)),
      option2_(new QRadioButton(QStringLiteral("Storico"), this)), label5_(new QLabel(this)),
      list1_(new QListWidget(this))
{
    setObjectName(QStringLiteral("vec"));
    setWindowTitle(QStringLiteral("Estratto Conto"));
    setAttribute(Qt::WA_DeleteOnClose);
    contesto().consegne.rigaerrore = 0;
    text1_->setObjectName(QStringLiteral("text1"));
    text1_->setFont(fontFisso());
    label5_->setFont(fontFisso());
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Cliente/Fornitore"), this), 0, 0);
    g->addWidget(text1_, 0, 1);
    g->addWidget(riquadroModi(this, option1_, option2_), 0, 2, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Saldo:"), this), 1, 0);
    g->addWidget(label5_, 1, 1);
    auto* label1 = new QLabel(
        QStringLiteral(" N.doc. Data doc.   Descrizione movimento                        Dare         Avere"), this);
    label1->setFont(fontFisso());
    g->addWidget(label1, 2, 0, 1, 3);
    list1_->setFont(fontFisso());
    list1_->setMinimumWidth(QFontMetrics(fontFisso()).horizontalAdvance(QString(85, QLatin1Char('0'))));
    list1_->setMinimumHeight(300);
    g->addWidget(list1_, 3, 0, 1, 3);

    text1_->installEventFilter(this);
    option1_->installEventFilter(this);
    option2_->installEventFilter(this);
    connect(text1_, &CampoConto::contoAccettato, this, [this](const RicercaConto& r) { elenca(r); });
}

void Vec::elenca(const RicercaConto& r)
{
    const Edition edizione = contesto().sessione.edizione;
    label5_->setText(saldoEstratto(r.voce, edizione));
    list1_->clear();
    BusyScope clessidra;
    aprimc();
    if (contesto().archivi.statoarchivio != VmxOk)
        return;
    const ElencoEstratto e = elencoEstratto(contesto().archivi.archivio[8], r.chiave,
                                            option2_->isChecked() ? ModoEstratto::Storico : ModoEstratto::PartiteAperte,
                                            edizione);
    chiudimc();
    list1_->addItems(e.righe);
}

bool Vec::eventFilter(QObject* o, QEvent* e)
{
    if (o == text1_) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_F5 || k == Qt::Key_F9)
                contesto().consegne.rigaerrore = 1;
        } else if (e->type() == QEvent::FocusIn
                   && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason) {
            if (contesto().consegne.rigaerrore == 0) {
                text1_->clear();
                label5_->clear();
            }
            list1_->clear();
        }
    } else if ((o == option1_ || o == option2_) && e->type() == QEvent::KeyPress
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
