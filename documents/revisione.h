#pragma once
// The revision of an issued document without its window: the window's
// states, the lookup of a kind's number, the refusals, the load of the
// record into the editor's document value and the take-back of what the
// document did to one article.
//
//   RevisioneDocumento r;
//   switch (apriRevisione(tipo, registro, testo, r)) {   // only reads
//   case EsitoApertura::Aperto: ... the window shows r.registrazione.documento ...
//   }
//   RecMagazzino mostrato = giacenzaInRevisione(r, magazzino, articolo);
//
// Opening only reads: nothing is written, locked or kept open. What the
// document did to stock is taken back together with its new registration,
// in one unit, at "&Registra"; until then the stock figures of an article
// the document stored are shown as that take-back would leave them.

#include "core/records.h"
#include "documents/documento.h"
#include "documents/registrazione.h"
#include "documents/storno.h"
#include "ledger/revision.h"

#include <QString>
#include <array>
#include <functional>
#include <cstdint>
#include <vector>

namespace lumera {

// ---- States of the window ----------------------------------------------------

enum class FaseRevisione {
    Scelta,        // loaded, or a kind clicked: kinds usable
    AttesaNumero,  // the number box entered: the kind fixed, the window empty
    Aperto,        // a document loaded
    Registrato,    // "&Registra" done: "&Stampa" usable
};

enum class EventoRevisione {
    SceltaTipo,
    IngressoNumero,
    Apertura,
    Registrazione,
    Stampa,
};

// What the user can reach in the revision window.
struct DisponibilitaRevisione {
    bool tipi = true;          // the kind frame (the chosen kind in any case)
    bool numero = false;       // the number and register boxes and their labels
    bool intestazione = false; // date, counterpart, order reference, "Estera"
    bool valuta = false;       // frame "Valuta"
    bool spese = false;        // charges and "Sc. cassa"
    bool pagina1 = false, pagina2 = false;
    bool registra = true;
    bool stampa = false;
    bool annulla = true;       // usable in every state: opening takes nothing back
    bool operator==(const DisponibilitaRevisione&) const = default;
};

struct StatoRevisione {
    FaseRevisione fase = FaseRevisione::Scelta;
    int tipo = 0;
    DisponibilitaRevisione d;
};

StatoRevisione statoRevisioneCaricato();
// The state after `e`; `tipo` the kind clicked (SceltaTipo).
StatoRevisione dopo(const StatoRevisione& s, EventoRevisione e, int tipo = 0);

// ---- Lookup ------------------------------------------------------------------

// The key typed for a kind: "00012", or "100012" with the register digit
// for invoices, credit notes and receipts (chiavenumero).
QString chiaveNumeroRevisione(int tipo, const QString& registro, std::int64_t numero);

struct DocumentoTrovato {
    int stato = VmxNotFound;  // the find's status, 0 found
    QString chiave;           // chiaverevisione: the record's primary key
    RecDocumenti record;
    bool trovato() const { return stato == VmxOk; }
};
// leggirevisione: the number key on the kind's index of "xx". Shows nothing.
DocumentoTrovato leggirevisione(int tipo, const QString& chiavenumero);

enum class RifiutoRevisione {
    Nessuno,
    Beep,       // not found, number 0, wrong invoice kind, a summary document
    Messaggio,  // carried on: "Non è possibile revisionare il documento selezionato"
};
// Whether a kind's number may be opened; `trovato` nullptr when the lookup
// found nothing.
RifiutoRevisione rifiutoRevisione(int tipo, std::int64_t numero, const RecDocumenti* trovato);
// What a beep-only refusal says in the status bar ("Una fattura riepilogativa
// non si revisiona").
QString motivoRevisione(int tipo, std::int64_t numero, const RecDocumenti* trovato);

// ---- Load ----------------------------------------------------------------------

struct RevisioneDocumento {
    QString chiave;          // chiaverevisione
    RecDocumenti letto;      // the record exactly as read
    // The document as the window shows it: its lines are the record's
    // elements (line i = element i); the cash discount, currency and rate
    // beside it.
    RegistrazioneDocumento registrazione;
    std::array<MovimentoLetto, kRigheDocumento + 1> movimenti{};
    // "fv", "fa", "nc": the journal registration the record names, as read
    // at opening (no line when it names none or its lines are gone).
    Registrazione giornale;
    bool aperto() const { return !chiave.isEmpty(); }
};

enum class EsitoApertura {
    Niente,     // an empty number box: nothing looked up
    Rifiutato,  // beep, and the message for a document carried on
    Aperto,
};

// Leaving the number box: lookup, refusal (beep; the message titled
// "Errore"), then the load. Each article line's revenue account comes from
// warehouse "01" ("" when the article is gone); each stored movement is
// read, a missing one told once for its line ("nc" excepted). Nothing is
// written.
EsitoApertura apriRevisione(int tipo, const QString& registro, const QString& numeroTesto, RevisioneDocumento& r);

// The shipping data a record stored, as the window's page shows them.
DatiSpedizione spedizioneDelRecord(const RecDocumenti& rec, int tipo);

// ---- Take-back ------------------------------------------------------------------

// The stored lines of article `codice` of the open document.
std::vector<RigaStornata> righeStornate(const RevisioneDocumento& r, const QString& codice);

// The stock figures shown for article `a` of warehouse `magazzino`: the
// take-back applied when the open document stored it (same warehouse and
// code), else the article as stored.
RecMagazzino giacenzaInRevisione(const RevisioneDocumento& r, const QString& magazzino, const RecMagazzino& a);

// ---- "&Registra" -----------------------------------------------------------------------

// Inside the caller's unit: the stored record locked in "xx", read again
// and compared with the one loaded (gone or changed: told, the unit fails
// with kRegistrazioneCambiata); then the stored document taken back
// (stornaDocumento): per stored article line its article in the stored
// warehouse (its release kept: a delivery note or goods-in note keeps the
// commitment or order it released) and its movement deleted, and for an
// invoice, credit note or receipt its accounts (`conti`, found before the
// unit) under the lock on "mc". A movement gone since the opening is told;
// one already missing then is not told again. `tenuti` what stayed. 0 or
// the status that stops the unit.
// `ma` an open "ma" the registration then goes on with.
int togliDocumento(const RevisioneDocumento& r, VmxHandle ma, const ContiDocumento* conti, ContiTenuti& tenuti);

// Whether "&Registra" can register a revised document of this kind.
bool revisioneRegistrabile(int tipo);

// "&Registra": the registration's checks, then its one unit with the stored
// document taken back first (togliDocumento) and the record rewritten under
// its own key; no number drawn; an invoice or credit note posted under a
// new registration number. A document with a collected due date or a paid
// commission is refused, nothing written, when the window changes its
// total, customer, payment condition or date; otherwise its due dates
// (commissions) stay, none is written anew, and the result says so
// (EsitoDocumento::tenuti; the window then calls avvisaTenuti). `finestra`
// is the window's document (its line i is element i of the loaded record
// only until it is changed).
EsitoDocumento registraRevisione(const RevisioneDocumento& r, const RegistrazioneDocumento& finestra,
                                 const std::function<void()>& frattanto = {});

}  // namespace lumera
