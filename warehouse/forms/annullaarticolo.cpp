#include "warehouse/forms/annullaarticolo.h"

#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "warehouse/articles.h"
#include "warehouse/forms/campoarticolo.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

FinestraAnnullaArticolo::FinestraAnnullaArticolo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ANNMAG"));
    setWindowTitle(QStringLiteral("Annullamento articolo di magazzino"));
    codice_ = new CampoArticolo(CampoArticolo::SubitoDopoScelta, this);
    codice_->setObjectName(QStringLiteral("text1"));
    auto* etichetta = new QLabel(QStringLiteral("Codice articolo"), this);
    etichetta->setObjectName(QStringLiteral("Label1"));
    etichetta->setBuddy(codice_);
    descrizione_ = new QLabel(this);
    descrizione_->setObjectName(QStringLiteral("Label2"));
    descrizione_->setMinimumWidth(descrizione_->fontMetrics().horizontalAdvance(QString(32, u'M')));
    elimina_ = new QPushButton(QStringLiteral("&Elimina"), this);
    elimina_->setObjectName(QStringLiteral("Command1"));
    annulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla_->setObjectName(QStringLiteral("Command2"));
    elimina_->setAutoDefault(false);
    annulla_->setAutoDefault(false);
    invioSoloSuiPulsanti(this);  // nothing is deleted without "&Elimina"

    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(etichetta, 0, 0);
    g->addWidget(codice_, 0, 1);
    g->addWidget(descrizione_, 1, 0, 1, 2);
    v->addLayout(g);
    v->addLayout(rigaPulsanti({elimina_, annulla_}));
    connect(codice_, &CampoArticolo::daVerificare, this, [this] { controllaCodice(); });
    connect(elimina_, &QPushButton::clicked, this, [this] { elimina(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    codice_->setFocus();
}

void FinestraAnnullaArticolo::controllaCodice() { descriviArticolo(codice_, descrizione_); }

void FinestraAnnullaArticolo::elimina()
{
    const QString codice = codice_->text();
    if (codice.isEmpty())
        return;
    const EsitoArticolo e = eliminaArticolo(codice);
    if (!e.fatto()) {
        tornaA(codice_);
        return;
    }
    codice_->clear();
    descrizione_->clear();
    tornaA(codice_);
}


}  // namespace lumera
