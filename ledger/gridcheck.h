#pragma once
// Check of a journal entry typed on a grid of rows, before it is registered.

#include "core/context.h"
#include "core/money.h"

#include <QString>
#include <span>

namespace lumera {

struct EsitoGriglia {
    int esito = 0;         // 0 the entry may be registered, -1 a fault was shown
    int riga = -1;         // row of a row fault (0-based), -1 when none
    int colonna = 0;       // 1 account, 2 amounts; 0 when no row fault
    QString sbilancio;     // the imbalance text shown, "" when none
};

// The balance test of every registration: the difference of two totals as
// shown under "SBILANCIO", or "" when they balance. Euro: brought to the cent
// (halves up), "0.00"; Lire: exact, its plain text (" 1").
QString testoSbilancio(Money differenza, Edition edizione);
// The box's text for two totals the caller found unbalanced: "Dare
// 1.770,00 – Avere 1.422,00: differenza 348,00", so the user sees which side
// is short. Euro: the difference to the cent, or its fraction when under a cent.
QString testoSbilancioTotali(Money dare, Money avere, Edition edizione);

// Checks the rows of the grid (as many as the spans hold; the three spans
// have the same length). Three passes over all rows, the first fault wins:
// an amount without account (column 1), an account without amount
// (column 2), both debit and credit (column 2); each shown with a beep under
// "Errore". Then the balance: debits and credits summed exactly; the Euro
// edition brings the difference to the cent (halves up) and shows it with
// "0.00" under "SBILANCIO"; the Lire edition refuses any difference and
// shows its plain text. Totals that would go beyond the range of amounts
// are refused with "IMPORTO TROPPO GRANDE: IL TOTALE SUPERA IL MASSIMO
// GESTIBILE" under "Errore", at the row (column 2) where the debit or credit
// total left the range, or at no row when only their difference does.
EsitoGriglia controllagriglia(std::span<const QString> conti, std::span<const double> dare,
                              std::span<const double> avere, Edition edizione = Edition::Euro);

// The working-context form: the 20 rows of contiregistrazione,
// dareregistrazione and avereregistrazione. Sets esitocontrollo, and
// rigaerrore/colonnaerrore on a row fault or chiave on an imbalance.
void controllaregistrazione();

}  // namespace lumera
