#include "ledger/forms/testataregistrazione.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/forms/corredo.h"
#include "ledger/forms/campoconto.h"
#include "ledger/printguards.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace lumera {

bool lasciataDataRegistrazione(CampoData* campo)
{
    if (campo->vuoto())
        campo->setTesto(contesto().sessione.dataoggi);
    QString data = campo->testo();
    if (!controlladata(data)) {
        tornaA(campo);
        return false;
    }
    controllagiornale(campo->testo());
    return true;
}

TestataRegistrazione::TestataRegistrazione(const FormaTestata& forma, QWidget* parent)
    : QWidget(parent), forma_(forma), dataRegistrazione_(new CampoData(this)),
      numeroDocumento_(new CampoNumerico(forma.cifreNumero, this)), dataDocumento_(new CampoData(this)),
      descrizione_(new QLineEdit(this)), etichettaDataDocumento_(new QLabel(QStringLiteral("Data doc.:"), this)),
      griglia_(new QGridLayout(this))
{
    descrizione_->setMaxLength(25);
    griglia_->setContentsMargins(0, 0, 0, 0);
    griglia_->addWidget(new QLabel(QStringLiteral("Data reg.:"), this), 0, 0);
    griglia_->addWidget(dataRegistrazione_, 0, 1);
    griglia_->addWidget(new QLabel(QStringLiteral("N. doc.:"), this), 0, 2);
    griglia_->addWidget(numeroDocumento_, 0, 3);
    griglia_->addWidget(etichettaDataDocumento_, 0, 4);
    griglia_->addWidget(dataDocumento_, 0, 5);
    griglia_->addWidget(new QLabel(QStringLiteral("Descrizione:"), this), 1, 0);
    griglia_->addWidget(descrizione_, 1, 1, 1, 5);
    if (forma.parte) {
        const ParteTestata& p = *forma.parte;
        parte_ = new CampoConto(p.ricerca, p.tipi, this);
        parte_->setMaxLength(30);
        totale_ = new CampoImportoRiga(p.formato, this);
        griglia_->addWidget(new QLabel(QString::fromUtf8(p.etichetta), this), 2, 0);
        griglia_->addWidget(parte_, 2, 1, 1, 3);
        griglia_->addWidget(new QLabel(QString::fromUtf8(p.etichettaImporto), this), 2, 4);
        griglia_->addWidget(totale_, 2, 5);
    }

    allUscita(dataRegistrazione_, [this] { lasciataDataRegistrazione(dataRegistrazione_); });
    allUscita(dataDocumento_, [this] { lasciaDataDocumento(); });
    for (QLineEdit* e : {static_cast<QLineEdit*>(numeroDocumento_), descrizione_})
        alFuoco(e, [e] { e->selectAll(); });
}

void TestataRegistrazione::accantoDescrizione(const QString& etichetta, QWidget* casella)
{
    griglia_->removeWidget(descrizione_);
    griglia_->addWidget(descrizione_, 1, 1, 1, 3);
    griglia_->addWidget(new QLabel(etichetta, this), 1, 4);
    griglia_->addWidget(casella, 1, 5);
}

bool TestataRegistrazione::lasciaDataDocumento()
{
    if (dataDocumento_->vuoto())
        dataDocumento_->setTesto(dataRegistrazione_->testo());
    QString data = dataDocumento_->testo();
    const bool valida = forma_.dataDocumentoNellAnno ? controlladata(data) : controlladatalibera(data);
    if (!valida)
        tornaA(dataDocumento_);
    return valida;
}

DatiTestata TestataRegistrazione::dati() const
{
    DatiTestata d{dataRegistrazione_->testo(), numeroDocumento_->text(), dataDocumento_->testo(),
                  descrizione_->text(), {}, {}};
    if (parte_) {
        d.parte = parte_->text();
        d.totale = totale_->importo();
    }
    return d;
}

void TestataRegistrazione::mostra(const DatiTestata& d)
{
    dataRegistrazione_->setTesto(d.dataregistrazione);
    numeroDocumento_->setText(d.numerodocumento);
    dataDocumento_->setTesto(d.datadocumento);
    descrizione_->setText(d.descrizione);
    if (parte_) {
        parte_->setText(d.parte);
        totale_->impostaImporto(d.totale);
    }
}

void TestataRegistrazione::pulisci()
{
    numeroDocumento_->clear();
    dataDocumento_->setTesto(QString());
    if (parte_) {
        parte_->clear();
        totale_->impostaImporto({});
    }
}

}  // namespace lumera
