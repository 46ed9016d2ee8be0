#pragma once
// The cancellation of an issued document ("&Annullamento", ANNDOC) without
// its window: the twelve kinds (the view's, opzioneDocumento), the lookup,
// the refusals and the cancellation itself as one unit of work.
//
//   DocumentoDaAnnullare d;
//   if (cercaAnnullamento(opzione, registro, numeroTesto, d) != 0) { beep; return; }
//   label3->setText(d.nome);
//   EsitoAnnullaDocumento e = annullaDocumento(d);   // no question asked
//
// The unit first finds the record again by the key the lookup found and
// checks it still holds the number looked up; then the stock of the kind,
// an invoice's or credit note's postings (the take-back shared with the
// revision, documents/storno.h), a receipt's register lines, the record
// rewritten without the stage (deleted when no stage is left) and the
// documents a summary delivery note or summary invoice had gathered freed.
// A failure anywhere leaves everything as it was. No counter goes back.

#include "core/records.h"
#include "documents/storno.h"
#include "ledger/revision.h"

#include <QString>
#include <cstdint>

namespace lumera {

// The counterpart's caption of option 1..12: "Fornitore" (5, 10, 11), "Cliente/Fornitore" (6), "Cliente".
QString etichettaParteAnnullamento(int opzione);
// The editor's kind (regoleDocumento) of option 1..12 for the record found:
// an invoice with `tipofattura` 1 is the accompanying one.
int tipoAnnullamento(int opzione, const RecDocumenti& rec);
// The refusal table: the later stages a record may not hold ("riep."
// counts) for the kind of option 1..12 to be cancelled.
bool annullamentoRifiutato(int opzione, const RecDocumenti& rec);

struct DocumentoDaAnnullare {
    int opzione = 0;
    QString numero;         // the stage number looked up: "00007", "100023"
    QString chiave;         // the record's primary key
    RecDocumenti letto;     // as found
    Registrazione giornale; // "fv", "nc": as leggiRegistrazione reads it
    QString nome;           // the counterpart's name ("" when not in the chart)
    bool trovato() const { return !chiave.isEmpty(); }
};

// Leaving the number box: the lookup of option `opzione` by stage index and
// number key. 0 found; otherwise the status (no message: the window beeps).
// A counterpart the chart does not hold: "Il nominativo non risulta
// registrato nel piano dei conti" (title "Errore"), after a number with
// register only when the record names a counterpart, after the others
// whenever the read fails; the document stays found.
int cercaAnnullamento(int opzione, const QString& registro, const QString& numeroTesto, DocumentoDaAnnullare& d);

enum class EsitoAnnullaDocumento {
    Annullato,
    Rifiutato,  // refusal table, a collected due date or a paid commission: told, nothing written
    Cambiato,   // gone or changed on another workstation since the lookup: told, nothing written
    Errore,     // a failure stopped the unit (reported), nothing written
};

// "&Elimina" on the document of the last lookup. Shows its messages.
EsitoAnnullaDocumento annullaDocumento(const DocumentoDaAnnullare& d);

// The record after the stage of option `opzione` is cleared (a summary
// delivery note's mark, both invoice and credit-note stages of an invoice
// or credit note, the movement keys of a kind that wrote movements); `vuoto`
// when stages 1-11 are all "".
RecDocumenti recordSenzaStadio(int opzione, const RecDocumenti& rec, bool& vuoto);

// Inside the caller's unit: the documents the summary delivery note
// (`bollariepilogativa` 1) or summary invoice (`tipofattura` 2) stored as
// `rec` under stage number `numero` gathered, chosen inside the store by
// their reference (no index), each read again by key and rewritten with its
// mark, date and reference cleared. 0 or the status that stops the unit.
int liberaSorgenti(VmxHandle xx, const RecDocumenti& rec, const QString& numero);

}  // namespace lumera
