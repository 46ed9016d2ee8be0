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

// Ten characters "dd/mm/yyyy" naming a day that exists; `anno` when given
// must be its year, otherwise 1950 to 2050.
bool dataValida(const QString& d, const QString& anno);

// An account found again by name at registration, of one of `tipi`: its key.
// Not found, or changed in kind, is reported at `posizione` and fails the
// unit. 0 or the status.
int cercaPerNome(const QString& nome, TipiConto tipi, int posizione, QString& chiave);

// Whether a row names the instalment's invoice: its number as the list
// shows it and its invoice date.
bool rigaNominaFattura(LatoIncasso lato, const RigaIncasso& riga, const RataAperta& rata);

// The checks (a refusal shown) and then one unit: the whole registration.
EsitoIncasso eseguiIncasso(const Incasso& incasso, const OpzioniScrittura& opzioni);

// A journal line of a registration: dates, number, the amount on one side
// of the account, its open-item and account-date keys.
RecMovContabili lineaConto(const QString& conto, Money importo, bool dare, const QString& registrazione,
                           const QString& numero, const QString& documento, const QString& descrizione);

// Opens "mc", "tt" and the side's schedule, locks counter "mc" and runs
// `lavoro` (inside the caller's unit). 0 or the status that stopped it.
int conArchiviBloccati(LatoIncasso lato, int posizioneBlocco,
                       const std::function<int(VmxHandle mc, VmxHandle tt, VmxHandle sc)>& lavoro);

// What a revision's load shares: the name of an account by its key (a
// failed read reported at `posizione`, giving ""), and an amount read back
// from the text the grid showed.
QString nomeConto(const QString& chiave, int posizione);
ImportoDigitato importoLetto(const QString& testo, Edition edizione);

// Runs `lavoro` as one unit: 0 commits; a negative status (a refusal that
// said why) rolls back quietly; any other fails the unit and is told.
int inUnita(const std::function<int()>& lavoro);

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
