#pragma once
// Posting of journal amounts to the account balances in "pc".
//
// Stable interface: the engine's kill and two-process tests call
// aggiornasaldi(conto, dare, avere).

#include "core/records.h"
#include "core/money.h"

#include <QString>

#include <span>

namespace lumera {

// A key that may receive postings: sottoconto "s", customer "c", supplier
// "f", agent "ag". A mastro or conto names itself above, so posting to it
// would count an amount twice.
bool contoRegistrabile(const QString& tipo);

// saldo = saldoiniziale + progdare - progavere, added exactly. False, and
// saldo left as it was, when the result is beyond the range of amounts.
bool calcolasaldo(RecPianoConti& conto);

// Adds debit and credit (negative to take back) to progdare and progavere
// of the account, then of its mastro, then of its conto (both keys taken from
// the account as read under its lock), and recomputes each balance. Each
// record is locked (bounded, cancellable wait), read, rewritten, flushed and
// unlocked in turn, in "pc" (archivioPianoConti()); the totals are added in
// fixed point. The three levels form one unit of work (joining the caller's):
// a key that is not postable, a record that cannot be read or written, a
// total beyond the range of amounts (VmxBadValue) or a cancelled wait stops
// the posting, is reported (naming the record) and fails the unit, so no
// level stays half posted.
// Returns 0, or the status that stopped it.
int aggiornasaldi(const QString& conto, Money dare, Money avere);
int aggiornasaldi(const QString& conto, double dare, double avere);
// A typed opening balance changed by `differenza` (new less old) on `voce`,
// an entry that takes postings, moves the opening balance and the balance
// of its mastro and its conto as a posting moves their totals, in one unit
// (joining the caller's); the entry itself is the caller's to write. A
// mastro or conto sums its entries' opening balances, never one of its own.
// Returns 0, or the status that stopped it.
int aggiornasaldiiniziali(const RecPianoConti& voce, Money differenza);
// The working-context form: contomovimento, daremovimento, averemovimento.
int aggiornasaldi();

struct MovimentoSaldo {
    QString conto;
    Money dare, avere;
};
// The postings of one registration, as aggiornasaldi each, in one unit: the
// amounts summed per account, then per mastro, then per conto, so each
// record is rewritten once whatever number of lines names it. The totals are
// those of one aggiornasaldi per posting.
int aggiornasaldi(std::span<const MovimentoSaldo> movimenti);

}  // namespace lumera
