#pragma once
// What an issued document did, taken back inside the caller's unit: the
// stock of its article lines and, for an invoice, a credit note or a
// receipt, its accounts. Shared by the revision ("&Registra" takes the
// stored document back before posting it again) and the cancellation.
//
//   ContiDocumento c = contiDelRecord(tipo, rec);        // from the record only
//   leggiGiornaleDocumento(rec, c.giornale);              // at the lookup
//   if (trovaContiDocumento(c) != 0) return;              // before the unit
//   if (c.saldati()) ... refuse or keep ...
//   inUnita([&] { return stornaDocumento(tipo, rec, {}, c, ma, tenuti, posizioni); });
//
// Everything is found from the stored record (customer, reference, stored
// date of the kind, agents, registration number, register), never from
// what the journal lines say, so a registration whose lines are gone still
// takes its register lines, due dates, turnover and commissions with it.
// A collected due date keeps every due date of the document; a paid
// commission keeps all its commissions.

#include "core/records.h"
#include "documents/registrazione.h"
#include "duedates/duedates.h"
#include "ledger/revision.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumera {

// ---- Stock ---------------------------------------------------------------------

// The stored movement of one line as read.
struct MovimentoLetto {
    bool trovato = false;
    double quantita = 0, valore = 0;
};

// One stored line of an article: its quantity and its movement as read.
struct RigaStornata {
    double quantita = 0;
    MovimentoLetto movimento;
};

// What article `a` looks like once the document of kind `tipo` stored in
// `rec` no longer counts: committed, ordered, loaded, unloaded and returned
// quantities and values given back as the document's kind took them, the
// stock recomputed. A line whose movement is missing moves no counter. A
// summary delivery note commits its lines again: its registration released
// what the confirmations it gathered had committed.
RecMagazzino articoloStornato(RecMagazzino a, int tipo, const std::vector<RigaStornata>& righe,
                              const RecDocumenti& rec, bool resonotacredito);

// Whether the kind's registration wrote a movement per article line.
bool conMovimento(int tipo, bool resonotacredito);

// ---- Commissions ---------------------------------------------------------------

// The commissions of a document: the customer's "ag" records (index 4)
// whose agent is one of the document's and whose numerodocumento is its
// reference.
struct ProvvigioniDocumento {
    QString cliente, riferimento, agente1, agente2;
};
struct ProvvigioniTrovate {
    std::vector<QString> chiavi;
    bool pagata = false;  // one of them paid ("p")
};
// Before the unit. 0 or the status of a failed read (reported).
int trovaProvvigioniDocumento(const ProvvigioniDocumento& p, ProvvigioniTrovate& trovate);
// Inside the caller's unit: each one found read again by its key, and all
// deleted unless one is now paid (`pagata`, nothing deleted). 0 or the
// status that stopped it.
int togliProvvigioniTrovate(const ProvvigioniDocumento& p, const ProvvigioniTrovate& trovate, bool& pagata);

// ---- Accounts ------------------------------------------------------------------

// The accounts of a stored invoice, credit note or receipt.
struct ContiDocumento {
    int tipo = 0;
    QString cliente;
    QString riferimento;  // "100012": due dates, turnover record, commissions
    QString data;         // the stored document date of the kind, "yyyymmdd"
    QString registro;
    std::int64_t numero = 0;
    QString agente1, agente2;
    Registrazione giornale;          // as loaded; no line when gone or none
    ScadenzeTrovate scadenze;        // found before the unit
    ProvvigioniTrovate provvigioni;  // likewise
    bool saldati() const { return scadenze.saldata || provvigioni.pagata; }
};

// Whether the kind posts to the accounts ("fv", "fa", "nc", "rr").
bool postaConti(int tipo);
// Whether it has a journal registration ("fv", "fa", "nc").
bool conGiornale(int tipo);

ContiDocumento contiDelRecord(int tipo, const RecDocumenti& rec);
// The registration the record names, as leggiRegistrazione reads it: none
// when it names none or its lines are gone. 0 or the status of a failed
// read (reported at `posizione`).
int leggiGiornaleDocumento(const RecDocumenti& rec, Registrazione& giornale, int posizione);

// The notices after the unit, when the due dates or the commissions stayed.
void avvisaProvvigioniTenute();
void avvisaTenuti(const ContiTenuti& tenuti);

// Where the take-back reports.
struct PosizioniStorno {
    int articolo[2] = {2600, 2601};  // article read, rewrite
    int movimento = 2603;            // movement read and delete
    int mc = 2589;                   // the lock on "mc" and the journal take-out
    int lettura = 2588;              // the journal's first read
    int scadenze[2] = {21601, 21602};
    int fatt = 2596;                 // the turnover record's read and delete
    int cliente[2] = {2596, 2597};   // the customer's read, rewrite
    int ic = 2603;                   // the receipt register
};

// Inside the caller's unit: the document of kind `tipo` stored as `rec`
// taken back in the kind's order: the stock (a credit note's, a receipt's
// first), the accounts under the lock on counter "mc" (journal, register
// lines, due dates, turnover record, customer's turnover, commissions), an
// accompanying invoice's stock after them; a receipt's "ic" lines after its
// stock. `movimentiLetti`, when given, the movements read at the opening: a
// movement missing then is not told again (nullptr: every missing one told,
// a credit note's return never). `rilascio`, when given, changes each article after its
// take-back (a revision keeps a release the registration does again).
// `tenuti` receives what stayed. 0 or the status that stops the unit.
struct StornoDocumento {
    int tipo = 0;
    const RecDocumenti* record = nullptr;
    const ContiDocumento* conti = nullptr;  // postaConti kinds
    const std::array<MovimentoLetto, kRigheDocumento + 1>* movimentiLetti = nullptr;
    std::function<void(RecMagazzino&, double quantita)> rilascio;
    PosizioniStorno posizioni;
};
int stornaDocumento(const StornoDocumento& s, VmxHandle ma, ContiTenuti& tenuti);

// The due dates and the commissions, before the unit ("fv", "fa", "nc").
// 0 or the status of a failed read (reported).
int trovaContiDocumento(ContiDocumento& c, const PosizioniStorno& posizioni = {});

}  // namespace lumera
