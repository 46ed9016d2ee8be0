#pragma once
// Open-item references of a customer's, supplier's or agent's journal lines:
// the list grouped by reference, and the two changes of "Variazione
// riferimento partita" (regroup under one reference, clear the reference).
// Only `partita` is ever rewritten; amounts and balances stay as they are.

#include "core/context.h"
#include "core/engine/vmx.h"

#include <QString>
#include <span>
#include <vector>

namespace lumera {

struct RecMovContabili;

// One row of the list: 83 characters; `chiave` is the line's primary key,
// "" for the separator " " before each reference.
struct RigaPartita {
    QString testo;
    QString chiave;
};

QString rigaPartita(const RecMovContabili& linea, Edition edizione);

// The account's referenced lines along index 10 (reference order), at most
// 1000 lines read. A failed read ends the list (reported).
std::vector<RigaPartita> righePartite(VmxHandle mc, const QString& conto, Edition edizione);

// Whether the kind may have open items: customer, supplier, agent.
bool tipoConPartite(const QString& tipo);

// Gives every selected line the reference of the topmost selected line that
// can be read (keys in list order; "" and lines no longer there are passed
// over). One unit: a failed rewrite is reported and changes nothing.
// 0 or the status that stopped it.
int raggruppapartite(VmxHandle mc, std::span<const QString> chiavi);
// Clears the reference of the selected lines, in one unit likewise.
int eliminapartite(VmxHandle mc, std::span<const QString> chiavi);

}  // namespace lumera
