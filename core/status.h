#pragma once
// Status check after an engine call and the error and operations log.
//
//   s = controlla(VmxPut(mc, chiave, linea, VmxRewrite), Operazione::scrittura, kArchivioMc, posizione);
//   if (s != VmxOk) return s;        // told, logged, and the open unit fails

#include <QString>

namespace lumera {

// What the program was doing when a status came back: the "Operazione:" line
// of the message. The numbers are the ones the log has always shown.
enum class Operazione : int {
    creazione = 1,      // "creazione archivi"
    apertura = 2,       // "apertura file"
    chiusura = 3,       // "chiusura file"
    scrittura = 4,      // "registrazione dati": every write, rewrite and flush
    lettura = 5,        // "lettura dati": finds, scans, locks taken to read
    cancellazione = 6,  // "cancellazione dati": a record deleted
    eliminazione = 7,   // "cancellazione archivi": a whole archive deleted
};

// Reads contesto().archivi.statoarchivio; 0 does nothing. Otherwise beeps, shows the
// resource box (11, 12, 13, 14, 18) and the four-line message, and logs it.
// Inside a unit of work a reported failure fails the unit.
void controllaerrore(int operazione, int archivio, int posizione);
void controllaerrore(Operazione operazione, int archivio, int posizione);

// Appends contesto().archivi.messaggioerrore to the company-year log ("--.isx").
void scrivilogerrori();

// The message text the status check builds (also what goes in the log).
QString testoErrore(int stato, int operazione, int archivio, int posizione);

}  // namespace lumera
