#pragma once
// The account search pickers ("ricerca1".."ricerca8", F5) and the list of the
// most-used sub-accounts ("RICERCAF", F9, archive "ff"), headless: the rows
// a picker lists around a filter and the row it selects, the text a chosen
// row hands back, the F9 list with its preselection and the count of a
// choice, and what the maintenance window of "ff" writes.
//
//   ElencoRicerca e = elencaRicerca(2, "Ros");           // N and "previous" from the parameters
//   ... user picks row i ...
//   QString scelto = testoScelto(2, e.righe[i]);          // "Rossi" padded to 30
//
//   ElencoUsati f = elencaPiuUsati();
//   contaScelta(f.righe[i]);                              // count + 1
//   // the field receives f.righe[i]: description, blanks to 40, key
//
// A picker reads "pc" only around the filter: one find, at most N entries
// each way (N + 1 in "ricerca1"), a second find; "ricerca4" reads the whole
// run of agents. The rows keep the order of the index, so the selected row is
// the first entry equal to or after the filter.

#include "core/engine/vmx.h"

#include <QString>
#include <vector>

namespace lumera {

// One member of the picker family.
struct MembroRicerca {
    int numero = 0;            // 1..8: "ricerca1".."ricerca8"
    int indice = 0;            // index of "pc" it lists: 1, 7, 58 or 59
    const char* prefisso = ""; // put before the filter: "c", "f", "s", "cf"
    bool soloRun = false;      // a direction stops at the end of the prefix's run
    unsigned tipi = 0;         // kinds listed (others passed over, not counted); 0: every entry read
    int oltre = 0;             // reads each way beyond N (1 in "ricerca1")
    bool senzaLimite = false;  // "ricerca4": every entry of the kind `prefisso`, no filter, no selection
    bool citta = false;        // row: description padded to 31, then the city
    bool dallIndice = false;   // row: the entry's value in the description index
    int larghezzaScelta = 0;   // chosen text: the first n characters; 0 the whole row
    int posizione = 0;         // status-check position of the start of the index; 0 none
};

// The member, nullptr outside 1..8.
const MembroRicerca* membroRicerca(int numero);

struct ElencoRicerca {
    std::vector<QString> righe;
    int selezionata = -1;  // -1: no row selected
};

// The rows of picker `numero` for `filtro`: up to N before the filter (when
// `precedenti`), the exact match, up to N after; the first row at or after
// the filter selected when there is one. N below 1 counts as 50.
ElencoRicerca elencaRicerca(int numero, const QString& filtro, int n, bool precedenti,
                            VmxHandle pc);
// The same with N and "previous" from the parameters and the standing "pc".
ElencoRicerca elencaRicerca(int numero, const QString& filtro);

// The text a chosen row hands back ("" for no row).
QString testoScelto(int numero, const QString& riga);

// Width of a row of the F9 list before the account key.
inline constexpr int kLarghezzaPiuUsati = 40;

// A row of the F9 list: the description, blanks to 40, the five-digit key.
QString rigaPiuUsati(const QString& descrizione, const QString& chiave);

struct ElencoUsati {
    std::vector<QString> righe;  // in alphabetical order
    int selezionata = -1;        // the highest count, the lower key on a tie; -1 when all are 0
};

// The accounts of "ff" that "pc" still holds (an account deleted from the
// chart is passed over and keeps its record). Opens and closes "ff".
ElencoUsati elencaPiuUsati(VmxHandle pc);
ElencoUsati elencaPiuUsati();

// Counts a choice from the F9 list: the use count of the account whose key
// ends the row grows by 1. Returns 0 or the status (nothing is shown: the
// count only steers the preselection, and the choice goes on).
int contaScelta(const QString& riga);

// ---- The maintenance window of "ff" ----------------------------------------

// The descriptions of the accounts on the list, in alphabetical order.
std::vector<QString> descrizioniPiuUsati(VmxHandle pc);

struct InserimentoUsato {
    enum Esito {
        NonAccettato,  // not in the chart, or a mastro or conto: nothing happens
        GiaInElenco,   // left as it is, count included: no second row
        Inserito,      // with count 0; `descrizione` as the index holds it is the new row
        Errore,        // shown by the status check
    } esito = NonAccettato;
    QString descrizione;
};

// Puts the account named by `descrizione` on the list.
InserimentoUsato inserisciPiuUsato(const QString& descrizione, VmxHandle pc);

// Takes the account named by `descrizione` off the list. True when its record
// is gone (a failed delete is shown by the status check).
bool eliminaPiuUsato(const QString& descrizione, VmxHandle pc);

}  // namespace lumera
