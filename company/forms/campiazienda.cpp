#include "company/forms/campiazienda.h"

#include "company/registry.h"

#include <QFormLayout>
#include <QLineEdit>

namespace lumera {

CampiAzienda::CampiAzienda(QWidget* finestra)
    : ragioneSociale(new QLineEdit(finestra)), indirizzo(new QLineEdit(finestra)), citta(new QLineEdit(finestra)),
      partitaIva(new QLineEdit(finestra)), form(new QFormLayout)
{
    ragioneSociale->setMaxLength(kLunghezzaRagioneSociale);
    indirizzo->setMaxLength(kLunghezzaRagioneSociale);
    citta->setMaxLength(kLunghezzaRagioneSociale);
    partitaIva->setMaxLength(kLunghezzaPartitaIva);
    form->addRow(QStringLiteral("Ragione sociale:"), ragioneSociale);
    form->addRow(QStringLiteral("Indirizzo:"), indirizzo);
    form->addRow(QStringLiteral("Città:"), citta);
    form->addRow(QStringLiteral("Partita iva:"), partitaIva);
    ragioneSociale->setMinimumWidth(ragioneSociale->fontMetrics().averageCharWidth() * 42);
}

DatiAzienda CampiAzienda::dati() const
{
    return {ragioneSociale->text(), indirizzo->text(), citta->text(), partitaIva->text()};
}

void CampiAzienda::mostra(const DatiAzienda& d)
{
    ragioneSociale->setText(d.ragionesociale);
    indirizzo->setText(d.indirizzo);
    citta->setText(d.citta);
    partitaIva->setText(d.partitaiva);
}

}  // namespace lumera
