#include "warehouse/forms/stampecomponenti.h"

#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "warehouse/forms/campocomponente.h"
#include "warehouse/reports/stampecomponenti.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumera {
namespace {

QString nomeFinestra(StampaComponenti t)
{
    switch (t) {
    case StampaComponenti::Magazzino: return QStringLiteral("STAMAGCO");
    case StampaComponenti::FuoriScorta: return QStringLiteral("STASCOCO");
    case StampaComponenti::Inventario: return QStringLiteral("STAINVCO");
    }
    return {};
}

QString titoloFinestra(StampaComponenti t)
{
    switch (t) {
    case StampaComponenti::Magazzino: return QStringLiteral("Stampa magazzino componenti");
    case StampaComponenti::FuoriScorta: return QStringLiteral("Stampa componenti fuori scorta");
    case StampaComponenti::Inventario: return QStringLiteral("Stampa inventario componenti");
    }
    return {};
}

}  // namespace

// ---- STAMAGCO, STASCOCO, STAINVCO ---------------------------------------------------

FinestraStampaComponenti::FinestraStampaComponenti(StampaComponenti tipo, QWidget* parent)
    : QDialog(parent), tipo_(tipo)
{
    setObjectName(nomeFinestra(tipo));
    setWindowTitle(titoloFinestra(tipo));
    categoria_ = nominato(new QLineEdit(this), QStringLiteral("text1"));
    categoria_->setMaxLength(10);
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("&Categoria:"), categoria_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi);
    std::vector<QWidget*> ordine{categoria_};
    if (tipo == StampaComponenti::Inventario) {
        auto* frame = nominato(new QGroupBox(QStringLiteral("Valorizzazione"), this), QStringLiteral("Frame1"));
        auto* fv = new QVBoxLayout(frame);
        medio_ = nominato(new QRadioButton(QStringLiteral("Prezzo &medio acquisto"), frame), QStringLiteral("Option1"));
        acquisto_ = nominato(new QRadioButton(QStringLiteral("Prezzo d'ac&quisto"), frame), QStringLiteral("Option2"));
        medio_->setChecked(true);
        fv->addWidget(medio_);
        fv->addWidget(acquisto_);
        v->addWidget(frame);
        ordine.insert(ordine.end(), {medio_, acquisto_});
    }
    anteprima_ = nominato(new QCheckBox(QStringLiteral("Ante&prima"), this), QStringLiteral("Check1"));
    v->addWidget(anteprima_);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    ordine.insert(ordine.end(), {anteprima_, ok_, annulla_});
    catenaTab(ordine);
    connect(ok_, &QPushButton::clicked, this, [this] { stampa(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    categoria_->setFocus(Qt::OtherFocusReason);
}

void FinestraStampaComponenti::stampa()
{
    RichiestaStampaComponenti r;
    r.tipo = tipo_;
    r.categoria = categoria_->text();
    if (acquisto_ && acquisto_->isChecked())
        r.valorizzazione = Valorizzazione::UltimoPrezzoAcquisto;
    stampaComponentiInUso(r, anteprima_->isChecked());
    categoria_->setFocus(Qt::OtherFocusReason);
}

// ---- STAMOVCO -------------------------------------------------------------------------

FinestraStampaMovimentiComponenti::FinestraStampaMovimentiComponenti(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("STAMOVCO"));
    setWindowTitle(QStringLiteral("Stampa movimenti componenti"));
    dalla_ = nominato(new CampoData(this), QStringLiteral("text1"));
    alla_ = nominato(new CampoData(this), QStringLiteral("text2"));
    codice_ = nominato(new CampoComponente(CampoComponente::AllUscita, this), QStringLiteral("text3"));
    anteprima_ = nominato(new QCheckBox(QStringLiteral("Ante&prima"), this), QStringLiteral("Check1"));
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("&Dalla data:"), dalla_);
    campi->addRow(QStringLiteral("A&lla data:"), alla_);
    campi->addRow(QStringLiteral("C&odice:"), codice_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi);
    v->addWidget(anteprima_);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    catenaTab({dalla_, alla_, codice_, anteprima_, ok_, annulla_});

    // No date check: only the defaults of an untouched field.
    allUscita(dalla_, [this] { dalla_->setTesto(dallaDataMovimentiComponenti(dalla_->testo())); });
    allUscita(alla_, [this] {
        if (alla_->testo() == contesto().sessione.mascheradata)
            alla_->setTesto(dalla_->testo());
    });
    connect(codice_, &CampoComponente::daVerificare, this, [this] { codice_->cerca(); });
    connect(ok_, &QPushButton::clicked, this, [this] { stampa(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    dalla_->setFocus(Qt::OtherFocusReason);
}

void FinestraStampaMovimentiComponenti::stampa()
{
    const IntervalloMovimenti i = intervalloMovimentiComponenti(dalla_->testo(), alla_->testo());
    dalla_->setTesto(i.dalla);
    alla_->setTesto(i.alla);
    stampaMovimentiComponentiInUso({i.dalla, i.alla, codice_->text()}, anteprima_->isChecked());
}

}  // namespace lumera
