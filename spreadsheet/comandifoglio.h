#pragma once
// The sheet window's commands that are rules of their own, kept apart from
// the window so that they are tested without one: the automatic sum, the
// sort dialog's keys, the size dialog's limits and the update of the sheet
// from the chart of accounts.

#include "core/context.h"
#include "spreadsheet/foglio.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace lumera {

// What the user typed into a cell: a text that reads as an Italian number
// (an optional sign, digits with "." between groups of three, one "," before
// the decimals, every decimal kept) becomes a number, "=" starts a formula,
// anything else is a text; "" empties the cell. False when the sheet
// refuses it (a formula it cannot read), the cell unchanged.
bool leggiNumeroItaliano(const QString& testo, double& numero);
bool immettiTesto(ModelloFoglio& foglio, int riga, int colonna, const QString& testo);

// What the automatic sum did: the formula written, a beep (one cell, or the
// target beyond the sheet), or nothing (several rows and columns).
enum class EsitoSomma { Scritta, Beep, Niente };

// "Sum(" + the selection's reference + ")" right of a one-row selection or
// below a one-column one.
EsitoSomma sommaAutomatica(ModelloFoglio& foglio);

// The sort dialog's keys: the columns of the selection (by rows) or its rows
// (by columns), each number with one leading blank.
QStringList chiaviOrdinamento(const ModelloFoglio& foglio, bool perRiga);
// The key the dialog passes for an entry: its number, negative for "Decrescente".
int chiaveScelta(const QString& voce, bool decrescente);

// The size dialog's limits: leaving the field, then "OK".
int dimensioneUscendo(long long valore);
int dimensioneConferma(long long valore);
// "OK" of the size dialog: kind 1 the heights of the selection's rows, 2 the
// widths of its columns. False when the sheet refuses it (nothing changed).
bool applicaDimensione(ModelloFoglio& foglio, int tipo, long long valore);

// The balance of the chart-of-accounts entry described by a text; none when
// it is no description or the lookup fails.
using SaldoDaDescrizione = std::function<std::optional<double>(const QString& descrizione)>;

// "Aggiorna dati dal piano conti": every shown text of the used area (its
// bounds read once, rows then columns left to right, the cells just written
// included) that describes an entry puts the entry's balance into the cell
// to its right, which becomes current, in "###.##0,00" ("###.##0" in Lire).
// Gives the number of cells written.
int aggiornaDaPianoConti(ModelloFoglio& foglio, const SaldoDaDescrizione& saldo, Edition edizione);
// The lookup on the company's chart of accounts (any kind; the description
// index compares the first 30 characters).
SaldoDaDescrizione saldoDalPianoConti();

}  // namespace lumera
