#include "warehouse/forms/vendutoarticoli.h"

#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "ledger/forms/campoconto.h"
#include "warehouse/vendutoarticoli.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace lumera {

FinestraVendutoArticoli::FinestraVendutoArticoli(VendutoPer per, QWidget* parent)
    : FinestraStatistica(parent), per_(per)
{
    const DefinizioneVenduto& d = definizioneVenduto(per);
    setObjectName(QString::fromLatin1(d.codice));
    setWindowTitle(QString::fromUtf8(d.titoloFinestra));
    auto* campi = new QFormLayout;
    if (per == VendutoPer::Cliente || per == VendutoPer::Agente) {
        const bool cliente = per == VendutoPer::Cliente;
        selezione_ = new CampoConto(cliente ? 2 : 4, cliente ? kCliente : kAgente, this);
    } else if (per != VendutoPer::Periodo) {
        selezione_ = new QLineEdit(this);
        selezione_->setMaxLength(per == VendutoPer::Provincia ? 2 : 10);
        allargaPerTesto(selezione_);
    }
    if (selezione_)
        campi->addRow(QString::fromUtf8(d.etichetta), nominato(selezione_, QStringLiteral("text1")));
    componi(campi);
}

void FinestraVendutoArticoli::stampa()
{
    RichiestaVenduto r;
    r.per = per_;
    r.selezione = selezione_ ? selezione_->text() : QString();
    r.dal = dal_->testo();
    r.al = al_->testo();
    const EsitoVenduto e = stampaVenduto(r, anteprima_->isChecked());
    if (e.esito != EsitoVenduto::SelezioneVuota)
        concludi(r.dal, r.al, e.esito == EsitoVenduto::DataDal ? 1 : e.esito == EsitoVenduto::DataAl ? 2 : 0);
}

}  // namespace lumera
