#include "warehouse/forms/statistichemovimenti.h"

#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "warehouse/articles.h"
#include "warehouse/forms/campoarticolo.h"
#include "warehouse/statistichemovimenti.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

FinestraStatisticaMovimenti::FinestraStatisticaMovimenti(StatisticaMovimenti statistica, QWidget* parent)
    : QDialog(parent), statistica_(statistica), dal_(nominato(new CampoData(this), QStringLiteral("text2"))),
      al_(nominato(new CampoData(this), QStringLiteral("text3")))
{
    const DefinizioneMovimenti& d = definizioneMovimenti(statistica);
    setObjectName(QString::fromLatin1(d.codice));
    setWindowTitle(QString::fromUtf8(d.titoloFinestra));
    auto* campi = new QFormLayout;
    if (d.perArticolo) {
        auto* articolo = new CampoArticolo(CampoArticolo::AllUscita, this);
        selezione_ = nominato(articolo, QStringLiteral("text1"));
        selezione_->setMaxLength(13);
        descrizione_ = nominato(new QLabel(this), QStringLiteral("Label4"));
        descrizione_->setMinimumWidth(descrizione_->fontMetrics().horizontalAdvance(QString(30, u'M')));
        connect(articolo, &CampoArticolo::daVerificare, this, [this] { cercaArticolo(); });
        alFuoco(selezione_, [this] { descrizione_->clear(); });
        campi->addRow(QStringLiteral("Codice:"), selezione_);
        campi->addRow(QString(), descrizione_);
    } else {
        const bool cliente = d.tipoConto == kCliente;
        selezione_ = nominato(new CampoConto(cliente ? 2 : 3, d.tipoConto, this), QStringLiteral("text1"));
        campi->addRow(cliente ? QStringLiteral("Cliente:") : QStringLiteral("Fornitore:"), selezione_);
    }
    conMenuModifica(selezione_);
    conMenuModifica(dal_);
    conMenuModifica(al_);
    campi->addRow(QStringLiteral("Dalla data:"), dal_);
    campi->addRow(QStringLiteral("Alla data:"), al_);
    anteprima_ = nominato(new QCheckBox(QStringLiteral("Anteprima"), this), QStringLiteral("Check1"));
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi);
    v->addWidget(anteprima_);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, [this] { stampa(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    catenaTab({selezione_, dal_, al_, anteprima_, ok_, annulla_});
    selezione_->setFocus(Qt::OtherFocusReason);
}

void FinestraStatisticaMovimenti::cercaArticolo()
{
    const QString codice = selezione_->text();
    if (codice.isEmpty())
        return;
    int stato = 0;
    const QString descrizione = descrizioneArticolo(codice, &stato);
    if (stato != 0) {
        ui().beep();
        tornaA(selezione_);
        return;
    }
    descrizione_->setText(descrizione);
}

void FinestraStatisticaMovimenti::stampa()
{
    RichiestaMovimenti r;
    r.statistica = statistica_;
    r.selezione = selezione_->text();
    r.dal = dal_->testo();
    r.al = al_->testo();
    const EsitoMovimenti e = stampaMovimenti(r, anteprima_->isChecked());
    if (e.esito == EsitoMovimenti::SelezioneVuota)
        return;
    dal_->setTesto(r.dal);
    al_->setTesto(r.al);
    QWidget* fuoco = e.esito == EsitoMovimenti::DataDal ? static_cast<QWidget*>(dal_)
                     : e.esito == EsitoMovimenti::DataAl ? static_cast<QWidget*>(al_)
                                                         : static_cast<QWidget*>(selezione_);
    fuoco->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumera
