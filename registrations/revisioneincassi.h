#pragma once
// Revision and deletion of a registered collection or payment, opened from
// the journal revision.
//
//   RevisioneIncasso r;
//   if (caricaRevisioneIncasso(LatoIncasso::Incasso, numero, r) != 0) return;   // only reads
//   ... the window edits r.incasso ...
//   EsitoIncasso e = registraRevisioneIncasso(r);      // one unit
//   bool tolta = eliminaRevisioneIncasso(r);           // asks, then one unit
//
// Loading only reads. "&Registra" and a confirmed "&Elimina" each run one
// unit under the lock on counter "mc" that first checks the registration is
// still as loaded (refused with a message otherwise), takes it out (postings
// reversed, lines deleted), then writes the settlement anew under a new
// number ("&Registra") and moves the marks the old registration had set:
// an instalment stays marked, under the new date and number, while the
// party is the same and a row with an amount names its invoice; otherwise,
// and always on "&Elimina", it is open again. Nothing of "tt" is removed.

#include "ledger/revision.h"
#include "registrations/incassi.h"

namespace lumera {

struct RevisioneIncasso {
    Incasso incasso;              // the window's fields, as loaded then edited
    Registrazione registrazione;  // the lines as loaded: the still-the-same check
    QString parteVecchia;         // the party's key (the second line's account)
    QString dataVecchia;          // the registration date "yyyymmdd"
};

// Reads registration `numero` of the working year: header from its first
// line, the party from its second, rows from its input image (row 0 the
// first record; after it a record without invoice number is skipped; ten
// at most). 0, or the status of a failed read (reported; 1: not found).
int caricaRevisioneIncasso(LatoIncasso lato, const QString& numero, RevisioneIncasso& revisione);

// The document number as the revision shows it: no leading zeros, "" for 0.
QString numeroDocumentoMostrato(const QString& memorizzato);

// "&Registra" of the revision. On any refusal nothing changes.
EsitoIncasso registraRevisioneIncasso(const RevisioneIncasso& revisione);

// "&Elimina": asks "Cancellare la registrazione?"; Yes takes it out and opens
// its marks again in one unit. True when it was taken out.
bool eliminaRevisioneIncasso(const RevisioneIncasso& revisione);

}  // namespace lumera
