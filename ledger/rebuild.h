#pragma once
// Rebuild of the account balances from the journal of the working year.
//
// One unit of work under the lock on counter "mc" of "pr", so registrations
// of other workstations wait and nothing posted meanwhile is overwritten.
// The year's lines are read once, summed per entry exactly, carried to the
// entry's mastro and conto, and every entry of "pc" is rewritten once with
// those totals and saldo = saldoiniziale + progdare - progavere: where the
// live postings (aggiornasaldi) would have left it. A mastro's and a conto's
// opening balance is rebuilt too, as the sum of those of the entries that
// take postings below them (aggiornasaldiiniziali). Lines that were never
// posted when written (the opening registration's own account lines) are
// left out; lines dated in another year are not read.

#include "core/engine/vmx.h"
#include "core/money.h"
#include "core/records.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace lumera {

// Called now and then with the lines read so far and the lines to read
// (never below the first): values for a progress bar.
using AvanzamentoRicostruzione = std::function<void(std::int64_t lette, std::int64_t totale)>;

struct EsitoRicostruzione {
    int stato = 0;                 // 0 rebuilt; else the status that rolled everything back (reported)
    std::int64_t righeLette = 0;   // lines of the year read
    std::int64_t righeRiportate = 0;  // of which posted to the balances
    std::vector<QString> contiSaltati;  // keys named by lines that could not be posted (reported)
};

// `pc` and `pr` are the open chart and counters; `archivioMc` the name of the
// year's journal, opened and closed here; `anno` the working year.
EsitoRicostruzione ricostruisciprogressivi(VmxHandle pc, VmxHandle pr, const QString& archivioMc, const QString& anno,
                                           const AvanzamentoRicostruzione& avanzamento = {});

// The opening balance of each mastro and conto of `voci` (the chart by key)
// as the entries that take postings below them sum it.
std::map<QString, Money> saldiInizialiDiRiepilogo(const std::map<QString, RecPianoConti>& voci);
// Inside the caller's unit: each mastro and conto of the open chart `pc`
// whose opening balance is not that sum rewritten with it, its balance
// recomputed. 0 or the status that stopped it (reported at the positions).
int allineaSaldiInizialiDiRiepilogo(VmxHandle pc, int posLettura, int posScrittura);

// The working-context form: "pc" and "pr" of the company in use, the journal
// of the working year.
EsitoRicostruzione ricostruisciprogressivi(const AvanzamentoRicostruzione& avanzamento = {});

}  // namespace lumera
