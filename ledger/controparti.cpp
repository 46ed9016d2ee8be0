#include "ledger/controparti.h"

namespace lumera {

RicercaConto cercaCliente(const QString& nome, VmxHandle pc) { return cercaConto(nome, kTipiCliente, pc); }

RicercaConto cercaFornitore(const QString& nome, VmxHandle pc) { return cercaConto(nome, kTipiFornitoreOAgente, pc); }

RicercaConto cercaSoloFornitore(const QString& nome, VmxHandle pc) { return cercaConto(nome, kTipiSoloFornitore, pc); }

}  // namespace lumera
