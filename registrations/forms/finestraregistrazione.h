#pragma once
// What the sales/purchase window and the collections window share: the
// header, a revision loaded only by reading, and the end of "&Registra"
// (a refused entry stays with the focus on the box refused; a registered
// revision closes; a new entry is cleared for the next).

#include "core/context.h"
#include "ledger/forms/testataregistrazione.h"

#include <QWidget>

class QPushButton;

namespace lumera {

class DomandaAbbandono;

// The header's value of a registration (Vendita, Incasso: the same fields).
template <class Registrazione>
DatiTestata testataDi(const Registrazione& r)
{
    return {r.dataregistrazione, r.numerodocumento, r.datadocumento, r.descrizione, r.parte, r.totale};
}

// A registration of the working session with the header's value.
template <class Registrazione>
Registrazione dallaTestata(const DatiTestata& t)
{
    const Sessione& s = contesto().sessione;
    Registrazione r;
    r.edizione = s.edizione;
    r.annolavoro = s.annolavoro;
    r.dataregistrazione = t.dataregistrazione;
    r.numerodocumento = t.numerodocumento;
    r.datadocumento = t.datadocumento;
    r.descrizione = t.descrizione;
    r.parte = t.parte;
    r.totale = t.totale;
    return r;
}

class FinestraRegistrazione : public QWidget {
    Q_OBJECT
public:
    bool revisione() const { return revisione_; }
    TestataRegistrazione* testata() const { return testata_; }
    CampoData* dataRegistrazione() const { return testata_->dataRegistrazione(); }
    CampoNumerico* numeroDocumento() const { return testata_->numeroDocumento(); }
    CampoData* dataDocumento() const { return testata_->dataDocumento(); }
    QLineEdit* descrizione() const { return testata_->descrizione(); }
    CampoConto* parte() const { return testata_->parte(); }
    CampoImportoRiga* totale() const { return testata_->totale(); }
    QPushButton* elimina() const { return annulla_; }
    // "&Elimina": the revised registration deleted (it asks), then closed
    // with nothing left to abandon.
    void premiElimina();

protected:
    // The header is the window's first child (its first boxes in the tab
    // order). A revision presets no mask in the document date: an emptied
    // box shows "__/__/____".
    FinestraRegistrazione(const FormaTestata& forma, bool revisione, QWidget* parent);

    // "&Registra" and "&Annulla" of the window; in a revision "&Annulla"
    // becomes "&Elimina".
    void impostaPulsanti(QPushButton* registra, QPushButton* annulla);
    // The reading of a revision (0 when read); one that could not be read
    // leaves nothing to register or delete. True when read.
    bool revisioneLetta(int esito);
    // The end of "&Registra" (`numero`: the registration's number, told on
    // the status bar). True when a new entry was cleared for the next.
    bool fineRegistra(bool registrato, QWidget* rifiutato, const QString& numero);
    // Clears what a new entry leaves for the next.
    virtual void pulisci() = 0;
    // Deletes the loaded revision; false when not deleted.
    virtual bool eliminaRevisione() = 0;

    TestataRegistrazione* const testata_;
    const bool revisione_;
    // Asks before a window holding typed data closes.
    DomandaAbbandono* const abbandono_;

private:
    QPushButton* registra_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
