#include "ledger/forms/vispc.h"

#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "ledger/chartedit.h"
#include "ledger/forms/campoconto.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace lumera {

Vispc::Vispc(QWidget* parent)
    : QWidget(parent), voce_(new CampoConto(1, kTuttiITipi, this)), saldoIniziale_(new QLabel(this)),
      progDare_(new QLabel(this)), progAvere_(new QLabel(this)), saldoFinale_(new QLabel(this)),
      mastro_(new QLabel(this)),
      contoEtichetta_(new QLabel(QStringLiteral("Conto:"), this)), conto_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Piano dei Conti"));
    voce_->setVerificaDopoScelta(true);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Descrizione "), this), 0, 0);
    g->addWidget(voce_, 0, 1);
    const struct { const char* testo; QLabel* valore; } righe[] = {{"Saldo iniziale:", saldoIniziale_},
                                                                  {"Prog. Dare:", progDare_},
                                                                  {"Prog. Avere:", progAvere_},
                                                                  {"Saldo finale:", saldoFinale_}};
    int r = 1;
    for (const auto& riga : righe) {
        g->addWidget(new QLabel(QString::fromUtf8(riga.testo), this), r, 0);
        riga.valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(riga.valore, r++, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("Mastro:"), this), r, 0);
    g->addWidget(mastro_, r++, 1);
    g->addWidget(contoEtichetta_, r, 0);
    g->addWidget(conto_, r, 1);

    voce_->installEventFilter(this);
    connect(voce_, &CampoConto::contoAccettato, this, [this](const RicercaConto& c) { mostra(c); });
    connect(voce_, &CampoConto::contoRifiutato, this, [this] { svuota(); });
    connect(voce_, &CampoConto::svuotato, this, [this] { svuota(); });
    svuota();
}

void Vispc::svuota()
{
    for (QLabel* l : {saldoIniziale_, progDare_, progAvere_, saldoFinale_, conto_, mastro_})
        l->clear();
}

void Vispc::mostra(const RicercaConto& r)
{
    svuota();
    const SchedaVoce s = schedaVoce(r, edizioneLire());
    saldoIniziale_->setText(s.saldoiniziale);
    progDare_->setText(s.progdare);
    progAvere_->setText(s.progavere);
    saldoFinale_->setText(s.saldo);
    mastro_->setText(s.mastro);
    conto_->setText(s.conto);
    contoEtichetta_->setVisible(s.mostraConto);
    conto_->setVisible(s.mostraConto);
}

bool Vispc::eventFilter(QObject* o, QEvent* e)
{
    if (o == voce_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            voce_->verifica();  // the focus stays in the field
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
