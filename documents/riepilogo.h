#pragma once
// What the two summary documents share: the lines of several stored
// documents merged into one, each source opened by a heading line of its
// own, and the test of an open sale delivery note.
//
//   UnioneRighe u = unisciRighe(d, sorgenti, regoleFattura);   // d emptied first
//   if (u.troppeRighe) { segnalaTroppeRighe(regoleFattura); return; }
//
// The merge takes every line of a source but the empty ("") and free-text
// ("*") ones; continuation lines ("**") come along. A carried line reaching
// line 399, or a heading that would be line 401, stops it: the document
// would not fit the record's 400 lines.

#include "core/records.h"
#include "documents/emissione.h"
#include "documents/registrazione.h"
#include "ledger/chart.h"

#include <QString>
#include <functional>
#include <vector>

namespace lumera {

// An open sale delivery note: a number of its own (not "riep.", the mark of
// a confirmation delivered through a summary note) and no invoice yet
// ("riep." or a number). The currency apart: the open-documents list shows
// foreign notes too.
bool bollaAperta(const QString& numerobollavendita, const QString& numerofattura);
// An open delivery note in the home currency: what a summary invoice takes.
bool bollaDaFatturare(const QString& numerobollavendita, const QString& numerofattura, int valutaestera);

// What differs between the summary invoice and the summary delivery note.
struct RegoleUnione {
    QString (*intestazione)(const RecDocumenti& sorgente);  // the heading line's description
    const char* messaggioTroppeRighe;
    bool conBollo;  // the sources' stamp duties summed too
};
// "Documento 5 del 10/03/2004": the delivery note's number without leading zeros and its date.
QString intestazioneBolla(const RecDocumenti& bolla);
// "Rif. ordine: ORD123 01/03/2004" (no date when it has none); longer than
// 30 characters, the date as dd/mm/yy.
QString riferimentoOrdine(const RecDocumenti& sorgente);

extern const RegoleUnione kUnioneFattura;  // summary invoice
extern const RegoleUnione kUnioneBolla;    // summary delivery note

struct UnioneRighe {
    int righe = 0;            // merged lines
    bool troppeRighe = false; // stopped by the limit: d is not to be used
    QString registro;         // the last source's register and destination
    int destinazione = 0;
};
// The sources' lines into d from line 1 (its lines and charges emptied
// first), in the order given; transport, packing and other charges (and the
// stamp duty with conBollo) summed.
UnioneRighe unisciRighe(Documento& d, const std::vector<const RecDocumenti*>& sorgenti, const RegoleUnione& r);
// The box of the line limit: a beep, the message, exclamation, "Errore".
void segnalaTroppeRighe(const RegoleUnione& r);

// ---- The registration of a summary document -------------------------------------

RifiutoDocumento rifiutoBeep(CampoDocumento campo);
RifiutoDocumento rifiutoMessaggio(const QString& testo, const QString& titolo = QStringLiteral("Errore"));
// A beep (unless beep-only is off) and the message when it has one.
void mostraRifiuto(const RifiutoDocumento& r);

// The start of the unit: the lock of counter "xx" (reported at
// `posizione`), then the customer found again by name (gone or no longer a
// customer: a beep with focus on `campo`) and chosen into d with its
// payment condition. 0, -1 or the status.
int bloccoECliente(Documento& d, int tipo, int posizione, CampoDocumento campo, RicercaConto& c,
                   PassoNumerato& t);
// The rules of the totals with the customer's cash discount and exemption,
// the goods total cut per line in Lire.
RegoleTotali regoleCliente(RegoleTotali r, const RecPianoConti& cliente);
// The stamp duty from the scale for a customer charged with it: scale,
// totals, scale, totals (the duty replaced, never added twice).
void bolloDalCliente(Documento& d, const RegoleTotali& r, const RecPianoConti& cliente, Totali& t);
// A counter raised to `numero` with `data` ("yyyymmdd") only when above it.
int alzaContatore(const QString& nome, std::int64_t numero, const QString& data, int posLettura, int posScrittura);
// Each source rewritten from its read copy with `marca` applied (`posizione`
// the rewrite's status check).
int marcaSorgenti(const std::vector<QString>& chiavi, const std::vector<RecDocumenti>& sorgenti,
                  const std::function<void(RecDocumenti&)>& marca, int posizione);

// `scrivi` as one unit; a clash asks the question with no unit open and Yes
// runs it again looking for the next free number. The refusal (shown) in
// `rifiuto`. The unit's status, -1 when refused or not confirmed.
int unitaConNumero(const std::function<int(bool cercaLibero, PassoNumerato& t)>& scrivi,
                   RifiutoDocumento& rifiuto);

}  // namespace lumera
