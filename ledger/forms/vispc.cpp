#include "ledger/forms/vispc.h"

#include "core/forms/registro.h"
#include "ledger/chartedit.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/formeconto.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace lumera {

Vispc::Vispc(QWidget* parent)
    : QWidget(parent), text1_(new CampoConto(1, kTuttiITipi, this)), label15_(new QLabel(this)),
      label16_(new QLabel(this)), label17_(new QLabel(this)), label18_(new QLabel(this)), label4_(new QLabel(this)),
      label2_(new QLabel(QStringLiteral("Conto:"), this)), label3_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Piano dei Conti"));
    text1_->setVerificaDopoScelta(true);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Descrizione "), this), 0, 0);
    g->addWidget(text1_, 0, 1);
    const struct { const char* testo; QLabel* valore; } righe[] = {{"Saldo iniziale:", label15_},
                                                                  {"Prog. Dare:", label16_},
                                                                  {"Prog. Avere:", label17_},
                                                                  {"Saldo finale:", label18_}};
    int r = 1;
    for (const auto& riga : righe) {
        g->addWidget(new QLabel(QString::fromUtf8(riga.testo), this), r, 0);
        riga.valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(riga.valore, r++, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("Mastro:"), this), r, 0);
    g->addWidget(label4_, r++, 1);
    g->addWidget(label2_, r, 0);
    g->addWidget(label3_, r, 1);

    text1_->installEventFilter(this);
    connect(text1_, &CampoConto::contoAccettato, this, [this](const RicercaConto& c) { mostra(c); });
    connect(text1_, &CampoConto::contoRifiutato, this, [this] { svuota(); });
    connect(text1_, &CampoConto::svuotato, this, [this] { svuota(); });
    svuota();
}

void Vispc::svuota()
{
    for (QLabel* l : {label15_, label16_, label17_, label18_, label3_, label4_})
        l->clear();
}

void Vispc::mostra(const RicercaConto& r)
{
    svuota();
    const SchedaVoce s = schedaVoce(r, edizioneLire());
    label15_->setText(s.saldoiniziale);
    label16_->setText(s.progdare);
    label17_->setText(s.progavere);
    label18_->setText(s.saldo);
    label4_->setText(s.mastro);
    label3_->setText(s.conto);
    label2_->setVisible(s.mostraConto);
    label3_->setVisible(s.mostraConto);
}

bool Vispc::eventFilter(QObject* o, QEvent* e)
{
    if (o == text1_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            text1_->verifica();  // the focus stays in the field
            return true;
        }
        if (k == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void Vispc::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Vispc::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QWidget::closeEvent(e);
}

}  // namespace lumera
