#pragma once
// What the revision of a collection or payment shares with its registration:
// the writing steps inside one unit, with room for the take-out before the
// lines and the moving of the old marks after them.

#include "core/archives.h"
#include "registrations/incassi.h"

#include <functional>

namespace lumera {

struct OpzioniScrittura {
    bool soloMaschera = false;  // the document date falls back only on "__/__/____"
    bool marca = true;          // mark the instalments the rows settle
    int basePosizioni = 0;      // status-check positions from here (0: the side's)
    // Under the lock on "mc", before the names are found again: 0 or the
    // status that stops the registration (negative: refused, already said).
    std::function<int(VmxHandle mc)> primaDiScrivere;
    // After the lines and the marks, on the open schedule.
    std::function<int(VmxHandle scadenze, const EsitoIncasso& esito)> dopoScritto;
    // Between the checks and the unit (tests: another workstation's moment).
    std::function<void()> frattanto;
};

// Whether a row names the instalment's invoice: its number as the list
// shows it and its invoice date.
bool rigaNominaFattura(LatoIncasso lato, const RigaIncasso& riga, const RataAperta& rata);

// The checks (a refusal shown) and then one unit: the whole registration.
EsitoIncasso eseguiIncasso(const Incasso& incasso, const OpzioniScrittura& opzioni);

// Opens "mc", "tt" and the side's schedule, locks counter "mc" and runs
// `lavoro` (inside the caller's unit). 0 or the status that stopped it.
int conArchiviBloccati(LatoIncasso lato, int posizioneBlocco,
                       const std::function<int(VmxHandle mc, VmxHandle tt, VmxHandle sc)>& lavoro);

// The party's instalments through index 3 of an open schedule, in index
// order. 0, or the status of a failed read (reported).
int scorriRateParte(LatoIncasso lato, VmxHandle h, const QString& conto, const std::function<void(const RataAperta&)>& f);

// Rewrites one instalment under its record lock, read again: when `ancora`
// still holds for it, its mark becomes `data` and its registration number
// `numero`; otherwise it is left and `cambiata`, when given, set. 0, or the
// status that stopped it (reported, unit failed).
int marcaRata(LatoIncasso lato, VmxHandle h, const QString& chiave, const QString& data, const QString& numero,
              const std::function<bool(const RataAperta&)>& ancora, bool* cambiata = nullptr);

}  // namespace lumera
