// Page 2 "Dati spedizione" of the document editor: the handlers of its boxes
// and what the page hands to the registration and to the print.
#include "documents/forms/editore.h"
#include "documents/forms/riquadrospedizione.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace lumera {

void EditoreDocumenti::sceltoMezzo()
{
    // The carrier's boxes keep their text while disabled.
    frameVettore_->setEnabled(mezzi_[kTrasportoVettore - 1]->isChecked());
}

CaselleSpedizione EditoreDocumenti::caselleSpedizione() const
{
    return {mezzi_, porti_, nomeVettore_, viaVettore_, causale_, oraTrasporto_,
            aspetto_, colli_, pesoNetto_, pesoLordo_, dataTrasporto_};
}

void EditoreDocumenti::sceltoVettore(QListWidgetItem* voce)
{
    if (voce)
        caselleSpedizione().scegliVettore(voce->data(Qt::UserRole).toInt());
}

void EditoreDocumenti::entraDataTrasporto()
{
    // Revising, a loaded document keeps its date: today only fills an empty box.
    const QString prima = dataTrasporto_->testo();
    const bool vuota = dataNonInserita(prima);
    dataTrasporto_->setInputMask(QStringLiteral("00/00/0000;_"));
    dataTrasporto_->setTesto(modo_.revisione && !vuota ? prima : contesto().sessione.dataoggi);
    dataTrasporto_->setCursorPosition(0);
}

void EditoreDocumenti::lasciaDataTrasporto()
{
    QString t = dataTrasporto_->testo();
    if (dataNonInserita(t)) {
        dataTrasporto_->setInputMask(QString());
        dataTrasporto_->clear();
        return;
    }
    if (!controlladata(t))
        tornaA(dataTrasporto_);
}

void EditoreDocumenti::lasciaOraTrasporto()
{
    if (!controllaora(oraTrasporto_->displayText()))
        tornaA(oraTrasporto_);
}

DatiSpedizione EditoreDocumenti::datiSpedizione() const { return caselleSpedizione().leggi(); }

void EditoreDocumenti::mostraSpedizione(const DatiSpedizione& s)
{
    caselleSpedizione().mostra(s);
    sceltoMezzo();
    vettori_->clearSelection();
    if (s.trasportoamezzo == kTrasportoVettore)
        for (int i = 0; i < vettori_->count(); ++i)
            if (vettori_->item(i)->text() == s.nomevettore)
                vettori_->setCurrentRow(i);
    dataTrasporto_->setInputMask(s.datatrasporto.isEmpty() ? QString() : QStringLiteral("00/00/0000;_"));
    dataTrasporto_->setTesto(s.datatrasporto);
    if (!s.oratrasporto.isEmpty())
        oraTrasporto_->setText(s.oratrasporto);
}

void EditoreDocumenti::consegnaSpedizione(const Spedizione& s)
{
    spedizioneRegistrata_ = s;
    Consegne& c = contesto().consegne;
    c.stampaporto = s.porto;
    c.stampaspedizione = s.spedizione;
    c.stampavettore = s.vettore;
    c.stampaviavettore = s.viavettore;
    c.stampaaspetto = s.aspetto;
    c.stampacolli = s.colli;
    c.stampapesonetto = s.pesonetto;
    c.stampapesolordo = s.pesolordo;
    c.stampacausale = s.causale;
    c.stampadatatrasporto = s.datatrasporto;
    c.stampaoratrasporto = s.oratrasporto;
}

}  // namespace lumera
