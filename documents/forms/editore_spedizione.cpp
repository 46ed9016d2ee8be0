// Page 2 "Dati spedizione" of the document editor: the handlers of its boxes
// and what the page hands to the registration and to the print.
#include "documents/forms/editore.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>

namespace lumera {

void EditoreDocumenti::sceltoMezzo()
{
    // The carrier's boxes keep their text while disabled.
    frameVettore_->setEnabled(mezzi_[kTrasportoVettore - 1]->isChecked());
}

void EditoreDocumenti::sceltoVettore(QListWidgetItem* voce)
{
    if (!voce)
        return;
    DatiSpedizione s;
    s.nomevettore = nomeVettore_->text();
    s.indirizzovettore = viaVettore_->text();
    scegliVettore(s, parametri(), voce->data(Qt::UserRole).toInt());
    nomeVettore_->setText(s.nomevettore);
    viaVettore_->setText(s.indirizzovettore);
}

void EditoreDocumenti::entraDataTrasporto()
{
    // Revising, a loaded document keeps its date: today only fills an empty box.
    const QString prima = dataTrasporto_->testo();
    const bool vuota = prima.isEmpty() || prima == QLatin1String("//") || prima == QLatin1String("__/__/____");
    dataTrasporto_->setInputMask(QStringLiteral("00/00/0000;_"));
    dataTrasporto_->setTesto(modo_.revisione && !vuota ? prima : contesto().sessione.dataoggi);
    dataTrasporto_->setCursorPosition(0);
}

void EditoreDocumenti::lasciaDataTrasporto()
{
    QString t = dataTrasporto_->testo();
    if (t.isEmpty() || t == QLatin1String("__/__/____") || t == QLatin1String("//")) {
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

DatiSpedizione EditoreDocumenti::datiSpedizione() const
{
    DatiSpedizione s;
    s.porto = porti_[1]->isChecked() ? 2 : 1;
    for (int n = 1; n <= 3; ++n)
        if (mezzi_[std::size_t(n - 1)]->isChecked())
            s.trasportoamezzo = n;
    s.nomevettore = nomeVettore_->text();
    s.indirizzovettore = viaVettore_->text();
    s.aspettoesteriore = aspetto_->currentText();
    for (auto [campo, valore] : {std::pair{colli_, &s.colli}, std::pair{pesoNetto_, &s.pesonetto},
                                 std::pair{pesoLordo_, &s.pesolordo}}) {
        campo->prendiValore();
        *valore = campo->valore();
    }
    s.causaletrasporto = causale_->text();
    const QString data = dataTrasporto_->testo();
    s.datatrasporto = data == QLatin1String("//") || data == QLatin1String("__/__/____") ? QString() : data;
    s.oratrasporto = oraTrasporto_->displayText();
    return s;
}

void EditoreDocumenti::mostraSpedizione(const DatiSpedizione& s)
{
    porti_[s.porto == 2 ? 1 : 0]->setChecked(true);
    mezzi_[std::size_t(std::clamp(s.trasportoamezzo, 1, 3) - 1)]->setChecked(true);
    sceltoMezzo();
    nomeVettore_->setText(s.nomevettore);
    viaVettore_->setText(s.indirizzovettore);
    vettori_->clearSelection();
    if (s.trasportoamezzo == kTrasportoVettore)
        for (int i = 0; i < vettori_->count(); ++i)
            if (vettori_->item(i)->text() == s.nomevettore)
                vettori_->setCurrentRow(i);
    causale_->setText(s.causaletrasporto);
    aspetto_->setEditText(s.aspettoesteriore);
    colli_->setValore(s.colli);
    pesoNetto_->setValore(s.pesonetto);
    pesoLordo_->setValore(s.pesolordo);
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
