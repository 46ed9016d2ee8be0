#include "warehouse/forms/statistichemovimenti.h"

#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "warehouse/forms/campoarticolo.h"
#include "warehouse/statistichemovimenti.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

namespace lumera {

FinestraStatisticaMovimenti::FinestraStatisticaMovimenti(StatisticaMovimenti statistica, QWidget* parent)
    : FinestraStatistica(parent), statistica_(statistica)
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
        connect(articolo, &CampoArticolo::daVerificare, this, [this] { descriviArticolo(selezione_, descrizione_); });
        alFuoco(selezione_, [this] { descrizione_->clear(); });
        campi->addRow(QStringLiteral("Codice:"), selezione_);
        campi->addRow(QString(), descrizione_);
    } else {
        const bool cliente = d.tipoConto == kCliente;
        selezione_ = nominato(new CampoConto(cliente ? 2 : 3, d.tipoConto, this), QStringLiteral("text1"));
        campi->addRow(cliente ? QStringLiteral("Cliente:") : QStringLiteral("Fornitore:"), selezione_);
    }
    componi(campi);
}

void FinestraStatisticaMovimenti::stampa()
{
    RichiestaMovimenti r;
    r.statistica = statistica_;
    r.selezione = selezione_->text();
    r.dal = dal_->testo();
    r.al = al_->testo();
    const EsitoMovimenti e = stampaMovimenti(r, anteprima_->isChecked());
    if (e.esito != EsitoMovimenti::SelezioneVuota)
        concludi(r.dal, r.al, e.esito == EsitoMovimenti::DataDal ? 1 : e.esito == EsitoMovimenti::DataAl ? 2 : 0);
}

}  // namespace lumera
