#include "ledger/forms/regfacil.h"

#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/formeconto.h"
#include "ledger/pickers.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

Regfacil::Regfacil(QWidget* parent)
    : QWidget(parent), text1_(new CampoConto(6, kTipiRegistrabili, this)), list1_(new QListWidget(this)),
      command1_(new QPushButton(QStringLiteral("&Inserisci"), this)),
      command2_(new QPushButton(QStringLiteral("&Elimina"), this)),
      command3_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Elenco sottoconti più usati"));
    text1_->setPiuUsati(false);
    text1_->setMaxLength(kLunghezzaDescrizioneConto);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Sottoconto"), this));
    v->addWidget(text1_);
    v->addWidget(list1_);
    auto* bottoni = rigaPulsanti({command1_, command2_, command3_});
    v->addLayout(bottoni);

    for (const QString& d : descrizioniPiuUsati(archivioPianoConti()))
        list1_->addItem(d);

    connect(command1_, &QPushButton::clicked, this, [this] { inserisciVoce(); });
    connect(command2_, &QPushButton::clicked, this, [this] { eliminaVoce(); });
    connect(command3_, &QPushButton::clicked, this, [this] { close(); });
}

void Regfacil::inserisciVoce()
{
    if (text1_->text().isEmpty())
        return;
    const InserimentoUsato e = inserisciPiuUsato(text1_->text(), archivioPianoConti());
    if (e.esito == InserimentoUsato::NonAccettato)
        return;
    if (e.esito == InserimentoUsato::Inserito) {
        // In its alphabetical place.
        int i = 0;
        while (i < list1_->count() && precedeAlfabeticamente(list1_->item(i)->text(), e.descrizione))
            ++i;
        list1_->insertItem(i, e.descrizione);
    }
    text1_->clear();
    text1_->setFocus();
}

void Regfacil::eliminaVoce()
{
    QListWidgetItem* riga = list1_->currentItem();
    if (!riga || !riga->isSelected()) {
        ui().beep();
        return;
    }
    // A failed delete keeps the row: the list shows what the archive holds.
    if (eliminaPiuUsato(riga->text(), archivioPianoConti()))
        delete list1_->takeItem(list1_->row(riga));
}

void Regfacil::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Regfacil::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QWidget::closeEvent(e);
}

}  // namespace lumera
