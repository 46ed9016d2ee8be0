#pragma once
// "PIANO DEI CONTI": every entry of the chart with its opening balance,
// running debit and credit and balance, in alphabetical order or by mastro
// (balance-sheet part, then income part), on the 95-column report frame.
// Agents always print; customers and suppliers only when asked for.

#include "core/engine/vmx.h"
#include "core/records.h"
#include "ledger/chart.h"
#include "printing/surface.h"

#include <QString>

namespace lumera {

struct OpzioniStampaPiano {
    bool alfabetico = false;  // "Alfabetico"; otherwise "Per mastro"
    bool clienti = false;
    bool fornitori = false;
    bool anteprima = false;
    bool lire = false;        // whole Lire instead of Euro cents
};

// The column heading of the report.
QString intestazioneStampaPiano();
// An amount right-aligned in its 15 characters.
QString importoStampaPiano(double valore, bool lire);
// The entry lines of the two orders.
QString rigaAlfabeticaPiano(const RecPianoConti& voce, bool lire);
QString rigaPerMastroPiano(const RecPianoConti& voce, bool lire);

// Composes the report and ends it: to the printer, or to the preview window
// when asked. A failed read is reported through the status check and stops
// the print: nothing comes out (Fallito), never a chart cut short.
EsitoStampa stampaPianoConti(const OpzioniStampaPiano& opzioni, VmxHandle pc = archivioPianoConti(),
                             SuperficieStampa& superficie = superficiestampa());

}  // namespace lumera
