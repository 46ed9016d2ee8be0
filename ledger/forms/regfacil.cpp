#include "ledger/forms/regfacil.h"

#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/forms/campoconto.h"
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
    : QWidget(parent), sottoconto_(new CampoConto(6, kTipiRegistrabili, this)), elenco_(new QListWidget(this)),
      inserisci_(new QPushButton(QStringLiteral("&Inserisci"), this)),
      elimina_(new QPushButton(QStringLiteral("&Elimina"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Elenco sottoconti più usati"));
    sottoconto_->setPiuUsati(false);
    sottoconto_->setMaxLength(kLunghezzaDescrizioneConto);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Sottoconto"), this));
    v->addWidget(sottoconto_);
    v->addWidget(elenco_);
    auto* bottoni = rigaPulsanti({inserisci_, elimina_, annulla_});
    v->addLayout(bottoni);

    for (const QString& d : descrizioniPiuUsati(archivioPianoConti()))
        elenco_->addItem(d);

    connect(inserisci_, &QPushButton::clicked, this, [this] { inserisciVoce(); });
    connect(elimina_, &QPushButton::clicked, this, [this] { eliminaVoce(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });
}

void Regfacil::inserisciVoce()
{
    if (sottoconto_->text().isEmpty())
        return;
    const InserimentoUsato e = inserisciPiuUsato(sottoconto_->text(), archivioPianoConti());
    if (e.esito == InserimentoUsato::NonAccettato)
        return;
    if (e.esito == InserimentoUsato::Inserito) {
        // In its alphabetical place.
        int i = 0;
        while (i < elenco_->count() && precedeAlfabeticamente(elenco_->item(i)->text(), e.descrizione))
            ++i;
        elenco_->insertItem(i, e.descrizione);
    }
    sottoconto_->clear();
    sottoconto_->setFocus();
}

void Regfacil::eliminaVoce()
{
    QListWidgetItem* riga = elenco_->currentItem();
    if (!riga || !riga->isSelected()) {
        ui().beep();
        return;
    }
    // A failed delete keeps the row: the list shows what the archive holds.
    if (eliminaPiuUsato(riga->text(), archivioPianoConti()))
        delete elenco_->takeItem(elenco_->row(riga));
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
