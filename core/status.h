#pragma once
// Status check after an engine call and the error and operations log.
//
//   s = controlla(VmxPut(mc, chiave, linea, VmxRewrite), 4, kArchivioMc, posizione);
//   if (s != VmxOk) return s;        // told, logged, and the open unit fails

#include <QString>

namespace lumera {

// Reads contesto().archivi.statoarchivio; 0 does nothing. Otherwise beeps, shows the
// resource box (11, 12, 13, 14, 18) and the four-line message, and logs it.
// Inside a unit of work a reported failure fails the unit.
void controllaerrore(int operazione, int archivio, int posizione);

// Appends contesto().archivi.messaggioerrore to the company-year log ("--.isx").
void scrivilogerrori();

// The message text the status check builds (also what goes in the log).
QString testoErrore(int stato, int operazione, int archivio, int posizione);

}  // namespace lumera
