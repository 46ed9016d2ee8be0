#pragma once

namespace lumera {

// Registers the ledger windows: the chart of accounts (registration, change,
// view, deletion, tree, print), the most-used list, the pickers, the journal
// prints, the general journal and the counters.
void registraFinestreContabilita();

}  // namespace lumera
