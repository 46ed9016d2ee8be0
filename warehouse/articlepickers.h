#pragma once
// The search lists of the article and component code fields, headless:
// "ricercam" by description (F5) and "ricercam2" by code (F6) read the
// articles of warehouse 01, which stands for every warehouse; "ricercac"
// (F5 of a component field) the components by description.
//
//   ElencoRicerca e = elencaArticoli(ListaArticoli::PerDescrizione, "Dad");  // N, "previous" from the parameters
//   ... user picks row i ...
//   QString codice = codiceScelto(ListaArticoli::PerDescrizione, e.righe[i]);  // "A3", no blanks
//
// A list reads its archive only around the text: one find, at most N rows
// each way (N + 1 for the components; records of other warehouses passed
// over without counting; the list by code stops at the first key outside
// warehouse 01), a second find. The rows keep the order of the index, so the
// selected row is the first one at or after the text.

#include "core/engine/vmx.h"
#include "core/records.h"
#include "ledger/pickers.h"

#include <QString>

namespace lumera {

enum class ListaArticoli { PerDescrizione, PerCodice, Componenti };

// What makes each of the two lists.
struct MembroArticoli {
    const char* nome;          // the window's registry name: "ricercam", "ricercam2", "ricercac"
    int posApertura;           // status check of the open of "ma" or "cp"
    int indice;                // the description index (4 of "ma", 1 of "cp"), 0 the primary key
    bool magazzino01;          // only the records of warehouse 01 are listed
    bool prefissoMagazzino;    // "01" put before the text
    bool soloMagazzino;        // a read stops at the first key outside warehouse 01
    int oltre;                 // reads each way beyond N
    int colonna;               // width of the first column of a row
    int inizioCodice;          // where the code starts in a row
    int posizione;             // status check of the index's positioning; 0 none
    const char* intestazione;  // the header above the rows
};
const MembroArticoli& membroArticoli(ListaArticoli lista);

// A row: the description as its index holds it padded to 31 and the code
// (by description, and the components); the code padded to 14 and the whole
// description (by code).
QString rigaArticolo(ListaArticoli lista, const QString& valoreIndice, const RecMagazzino& articolo);
QString rigaComponente(const QString& valoreIndice, const QString& codice);

// The rows of a list for `testo`: up to N (+ oltre) before it (when
// `precedenti`), the exact match, up to N (+ oltre) after; the first row at
// or after the text selected when there is one. N below 1 counts as 50.
// `archivio` is an open handle of the member's archive.
ElencoRicerca elencaArticoli(ListaArticoli lista, const QString& testo, int n, bool precedenti, VmxHandle archivio);
// The same with N and "previous" from the parameters, the archive opened here.
ElencoRicerca elencaArticoli(ListaArticoli lista, const QString& testo);

// The code a chosen row hands back, without blanks at either end ("" for no
// row).
QString codiceScelto(ListaArticoli lista, const QString& riga);

}  // namespace lumera
