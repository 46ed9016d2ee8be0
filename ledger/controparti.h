#pragma once
// Customers, suppliers and agents found by name: the lookups that every
// registration, document and schedule uses for its counterpart. They sit on
// the chart lookup (cercaConto: index 1 of "pc", the name exactly as given)
// and only fix the kinds each accepts.
//
//   RicercaConto c = cercaCliente(text1->text());
//   if (!c.accettata()) { ui().beep(); /* back to the field */ }
//   else usa(c.chiave, c.voce);
//
// trovata() tells that some entry has the name (a ledger account too),
// accettata() that it is of the kind asked for. Nothing is shown.

#include "ledger/chart.h"

namespace lumera {

// The kinds of each lookup.
inline constexpr TipiConto kTipiCliente = kCliente;                       // "c"
inline constexpr TipiConto kTipiFornitoreOAgente = kFornitore | kAgente;  // "f", "ag"
inline constexpr TipiConto kTipiSoloFornitore = kFornitore;               // "f"

RicercaConto cercaCliente(const QString& nome, VmxHandle pc = archivioPianoConti());
// A supplier or an agent (agents are paid as suppliers).
RicercaConto cercaFornitore(const QString& nome, VmxHandle pc = archivioPianoConti());
// A supplier, agents left out.
RicercaConto cercaSoloFornitore(const QString& nome, VmxHandle pc = archivioPianoConti());

}  // namespace lumera
