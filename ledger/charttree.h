#pragma once
// The chart of accounts as a tree: "Piano dei conti" over "Mastri
// patrimoniali" and "Mastri economici", the mastri of each nature, their
// conti and the conti's sottoconti. Customers, suppliers and agents are left
// out; so is an entry whose parent node does not exist, with everything
// below it. The children of every node below the root are in alphabetical
// order of their texts; the root keeps the balance-sheet group first.

#include "core/engine/vmx.h"
#include "ledger/chart.h"

#include <QString>
#include <vector>

namespace lumera {

struct NodoPiano {
    QString chiave;  // "piano", "patrimoniale", "economico", "x" + mastro, "x" + code of a conto; "" for a sottoconto
    QString testo;
    int padre = -1;  // index of the parent node, -1 for the root
    std::vector<int> figli;
};

// Node 0 is the root. A failed read is reported through the status check and
// ends its scan; the tree holds what was read.
std::vector<NodoPiano> alberoPianoConti(VmxHandle pc = archivioPianoConti());

}  // namespace lumera
