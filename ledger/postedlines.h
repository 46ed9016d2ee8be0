#pragma once
// Which lines of a journal registration reached the balances when they were
// written. Whoever takes a registration back out, or rebuilds the balances
// from the journal, must post and unpost exactly those.

#include <QString>

namespace lumera {

// Line `posizione` (1 for the first, in registration order) of a
// registration of type `tiporegistrazione`. Every type posts every line,
// year-end closings ("ce", "cp") included, except the opening registration
// "ap": it comes in pairs, the account's own line first (its amount already
// stands in the opening balance, so it is never posted) and the transit line
// next (posted). A position below 1 names no line.
bool rigaContabilizzata(const QString& tiporegistrazione, int posizione);

}  // namespace lumera
