#include "company/forms/datiazienda.h"

#include "company/companydata.h"
#include "company/registry.h"
#include "core/context.h"
#include "core/forms/corredo.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

Regdati::Regdati(VmxHandle dataz, QWidget* parent)
    : QDialog(parent), dataz_(dataz), campi_(this), ok_(new QPushButton(QStringLiteral("OK"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Variazione dati aziendali"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi_.form);
    v->addLayout(rigaPulsanti({ok_, annulla_}));
    ok_->setDefault(true);

    DatiAzienda d;
    if (leggiDatiAzienda(dataz_, contesto().sessione.codiceazienda, d) == 0)
        campi_.mostra(d);
    nomeCaricato_ = d.ragionesociale;

    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
}

void Regdati::conferma()
{
    const DatiAzienda d = campi_.dati();
    switch (salvaDatiAzienda(dataz_, contesto().sessione.codiceazienda, nomeCaricato_, d)) {
    case EsitoDatiAzienda::Salvati:
        emit ragioneSocialeCambiata(d.ragionesociale);
        accept();
        break;
    case EsitoDatiAzienda::NomeVuoto:
    case EsitoDatiAzienda::NomeTroppoLungo:
        campi_.ragioneSociale->setFocus();
        break;
    default:
        break;  // the form stays open with its content
    }
}

}  // namespace lumera
