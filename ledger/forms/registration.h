#pragma once

namespace lumera {

// Registers the ledger windows: the chart of accounts (registration, change,
// view, deletion, tree, print), the most-used list and the pickers.
void registraFinestreContabilita();

}  // namespace lumera
