#pragma once
// Pieces the chart windows share.

#include "core/forms/campi.h"

namespace lumera {

// The opening balance of an entry: Euro cents with thousands points; in the
// Lire edition whole Lire shown as typed. Credit balances are negative.
FormatoImporto formatoSaldoIniziale();

// True in the Lire edition.
bool edizioneLire();

}  // namespace lumera
