#include "warehouse/forms/quantitaarticolo.h"

#include "core/forms/campi.h"
#include "warehouse/movimentimanuali.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "warehouse/forms/campoarticolo.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

FinestraQuantitaArticolo::FinestraQuantitaArticolo(QuantitaArticolo quale, QWidget* parent)
    : QWidget(parent), quale_(quale)
{
    const bool iniziale = quale == QuantitaArticolo::EsistenzaIniziale;
    setObjectName(iniziale ? QStringLiteral("REGES") : QStringLiteral("REGSM"));
    setWindowTitle(iniziale ? QStringLiteral("Variazione esistenza iniziale") : QStringLiteral("Variazione scorta minima"));

    codice_ = new CampoArticolo(CampoArticolo::SubitoDopoScelta, this);
    codice_->setObjectName(QStringLiteral("text1"));
    descrizione_ = new QLabel(this);
    descrizione_->setObjectName(QStringLiteral("Label2"));
    descrizione_->setMinimumWidth(descrizione_->fontMetrics().horizontalAdvance(QString(31, u'M')));
    attuale_ = new QLabel(this);
    attuale_->setObjectName(QStringLiteral("Label4"));
    attuale_->setMinimumWidth(attuale_->fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999,99 ")));
    attuale_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {descrizione_, attuale_})
        l->setFrameShape(QFrame::StyledPanel);
    valore_ = new CampoImporto(FormatoImporto{9, 3, true, true, false}, this);
    valore_->setObjectName(QStringLiteral("text2"));

    auto* g = new QGridLayout;
    const std::pair<const char*, QWidget*> righe[] = {
        {"Codice articolo", codice_},
        {"Descrizione", descrizione_},
        {iniziale ? "Esistenza iniziale" : "Scorta minima", attuale_},
        {"Quantità", valore_},
    };
    const char* nomi[] = {"Label1", "Label3", "Label5", "Label6"};
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLabel(QString::fromUtf8(righe[i].first), this);
        e->setObjectName(QLatin1String(nomi[i]));
        g->addWidget(e, i, 0);
        g->addWidget(righe[i].second, i, 1, Qt::AlignLeft);
        if (i == 0 || i == 3)
            e->setBuddy(righe[i].second);
    }
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    ok_->setAutoDefault(false);

    connect(codice_, &CampoArticolo::daVerificare, this, [this] { cerca(); });
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });
    codice_->setFocus();
}

void FinestraQuantitaArticolo::cerca()
{
    const QString codice = codice_->text();
    if (codice.isEmpty())
        return;
    const LetturaQuantita l = leggiQuantitaArticolo(quale_, codice);
    if (!l.trovato()) {
        rifiuto(articoloNonTrovato(codice));
        tornaA(codice_);
        return;
    }
    descrizione_->setText(l.descrizione);
    attuale_->setText(l.valore);
}

void FinestraQuantitaArticolo::conferma()
{
    if (valore_->hasFocus())
        valore_->prendiValore();
    const EsitoQuantita e = cambiaQuantitaArticolo(quale_, codice_->text(), valore_->valore());
    if (e.esito == EsitoQuantita::Nessuno)
        return;
    // Refused or failed: nothing was written, the boxes stay as typed.
    if (!e.fatto()) {
        tornaA(codice_);
        return;
    }
    svuota();
    tornaA(codice_);
}

void FinestraQuantitaArticolo::svuota()
{
    codice_->clear();
    valore_->setValore(0);
    valore_->clear();
    descrizione_->clear();
    attuale_->clear();
}

}  // namespace lumera
