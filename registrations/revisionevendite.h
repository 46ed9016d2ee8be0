#pragma once
// Revision of the VAT registrations typed by hand, opened from the journal
// revision: the load of the five kinds (purchase invoice "fa", supplier
// credit note "ca", sales invoice "fv", customer credit note "cv", retail
// receipt "co"; the kind's row says what each shows and what its take-out
// removes, a row of its own where its steps report) and, for all five
// through the registration engine, "&Registra" and "&Elimina".
//
//   RevisioneVendita r;
//   if (caricaRevisioneVendita(TipoVendita::Fattura, numero, r) != 0) return;  // only reads
//   ... the window edits r.vendita ...
//   EsitoVendita e = registraRevisioneVendita(r);      // one unit
//   bool tolta = eliminaRevisioneVendita(r);           // asks, then one unit
//
// Loading only reads. "&Registra" and a confirmed "&Elimina" each run one
// unit under the lock on counter "mc" (for a receipt or a purchase first the
// lock on its register's counter, raised but never lowered) that takes the
// registration out: refused with a message, nothing changed, when it is no
// longer as loaded; postings reversed, lines deleted, its register lines
// deleted and, for an invoice, its due dates swept (found before the unit,
// read again inside it). "&Registra" then writes
// the window's data through the sales engine under a new number. Nothing of
// "tt" is removed. While an instalment of the invoice is collected (paid),
// "&Elimina" is refused, and so is a revision that changes its total, party,
// number or document date; any other revision keeps all its due dates (none
// written anew) and the user is told after the unit. Both looks run again
// inside the unit.

#include "duedates/duedates.h"
#include "ledger/revision.h"
#include "registrations/vendite.h"
#include "vat/registers.h"

#include <QString>
#include <array>
#include <functional>

namespace lumera {

// ---- The load of the five kinds ------------------------------------------------

// What a kind's revision adds to the kind's row (regoleVendita): where its
// steps report. What it shows and removes is the row's: the total is the
// first line's credit where the party is not in debit, a protocol box and
// the register by protocol for purchases, the reference boxes where the row
// keeps a reference, the party's due dates swept where the row writes them.
struct VarianteRevisione {
    TipoVendita tipo;
    int posizioneLettura;          // status check of the first line's read
    int posizioneConto;            // ... of the party's name
    int posizioneTogli;            // ... of the take-out
    int posizioniScadenze[2];      // ... of the due-date sweep ("sd"/"sf", "st")
    // The party's due dates swept whatever the kind's row (a credit note
    // of the document editor writes them).
    bool scadenzeDocumento = false;
    const RegoleVendita& regole() const { return regoleVendita(tipo); }
    bool sweep() const { return scadenzeDocumento || regole().scadenze; }
};
// By tiporegistrazione; nullptr for a type with no revise window of these.
const VarianteRevisione* varianteRevisione(const QString& tipo);

struct RigaCaricata {
    QString contropartita;
    ImportoDigitato imponibile;
    QString codiva;
    ImportoDigitato importoiva;
};

inline constexpr int kRigheRevisioneIva = 9;

// A registration as loaded: the boxes as the window shows them, the lines
// for the still-the-same check and the keys of what the take-out removes.
struct RegistrazioneIvaCaricata {
    const VarianteRevisione* variante = nullptr;
    Registrazione registrazione;
    QString dataregistrazione;   // "dd/mm/yyyy"
    QString numerodocumento;     // no leading zeros, "" for 0
    QString datadocumento;
    QString descrizione;
    QString parte;               // the party's name
    ImportoDigitato totale;
    QString protocollo;          // purchases
    QString numeroriferimento;   // credit notes: the credited invoice
    QString datariferimento;
    QString registro;
    std::array<RigaCaricata, kRigheRevisioneIva> righe;
    DocumentoRegistro documento;   // its register lines
    QString contoParte;            // the first line's account
    QString riferimentoScadenze;   // the due dates' reference
    QString dataScadenze;          // their document date "yyyymmdd"
};

// Reads registration `numero` of the working year as `variante` shows it:
// the header from its first line (index 8 of "mc"), the party's name by key,
// the grid from "tt" index 1 (the first record always, after it only those
// with a counter-account). 0; or the status of a failed read (reported, 1
// when gone or of another kind); or -1 for an image of more than nine rows
// (said).
int caricaRegistrazioneIva(const VarianteRevisione& variante, const QString& numero, RegistrazioneIvaCaricata& c);

// The registration's due dates as the take-out finds them, read before its
// unit (trovaScadenzeFattura). 0 or the status of a failed read (reported).
int trovaScadenzeRevisione(const RegistrazioneIvaCaricata& c, ScadenzeTrovate& trovate);

// Inside the caller's unit, with "mc" locked: the registration taken out
// (refused when changed since loading; skipped when loaded with no line),
// its register lines deleted from the open `registro`, and the due dates
// found swept (`tenute` when a settled one kept them). 0 or the status that
// stopped it (the unit failed).
int togliRegistrazioneIva(VmxHandle mc, VmxHandle registro, const RegistrazioneIvaCaricata& c,
                          const ScadenzeTrovate& trovate, bool& tenute);

// ---- The sales kinds -------------------------------------------------------------

struct RevisioneVendita {
    RegistrazioneIvaCaricata caricata;
    Vendita vendita;  // the window's fields, as loaded then edited
};

const VarianteRevisione& varianteVendita(TipoVendita tipo);

// The load as caricaRegistrazioneIva, the boxes turned into a sale.
int caricaRevisioneVendita(TipoVendita tipo, const QString& numero, RevisioneVendita& revisione);

// Leaving the number box (a purchase's protocol box): whether another
// document holds the number in the register (the loaded register and number
// count as free).
bool numeroOccupatoInRevisione(const RevisioneVendita& revisione, const QString& registro, std::int64_t numero);

// "&Registra" of the revision: the engine's checks and unit with the old
// registration taken out first. On any refusal nothing changes.
EsitoVendita registraRevisioneVendita(const RevisioneVendita& revisione, const std::function<void()>& frattanto = {});

// After the unit that kept an invoice's due dates because one is collected.
void avvisaScadenzeTenute();

// "&Elimina": asks "Cancellare la registrazione?" (No the default); Yes takes
// it out in one unit. True when it was taken out.
bool eliminaRevisioneVendita(const RevisioneVendita& revisione);

}  // namespace lumera
