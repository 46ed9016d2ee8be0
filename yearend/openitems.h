#pragma once
// The transfer of open items ("Trasferimento partite aperte"), once per
// working year: the lines of every open item of the previous year's journal
// on customers, suppliers and agents, the open customer (direct remittance)
// and supplier due dates and, when asked, the commissions not yet paid,
// carried into the working year, their amounts converted from Lire to Euro
// when asked. One unit under the journal lock and the locks of the due-date
// and commission counters: everything and the run-once flag land together or
// nothing does, so a failed or killed run can simply be run again. Carried
// lines keep their dates and are never posted.
//
//   EsitoTrasferimento e = trasferisciPartiteAperte(provvigioni, converti);

#include "core/engine/vmx.h"
#include "yearend/runonce.h"

#include <vector>

namespace lumera {

// The keys of the previous year's journal lines the transfer carries, in
// open-item key order (`mcPrecedente` open): the lines on customers,
// suppliers and agents of the working year's chart of every item whose sum,
// by the statements' rule, is not zero. An account missing from the working
// year's chart is told once, with its first line's key. 0 or the status
// that stopped the read (reported).
int righePartiteAperte(VmxHandle mcPrecedente, std::vector<QString>& righe);

// The checks, the conversion question (with `converti`), the transfer.
EsitoTrasferimento trasferisciPartiteAperte(bool provvigioni, bool converti);

}  // namespace lumera
