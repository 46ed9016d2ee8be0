#pragma once
// Lire/Euro conversions with the factor of the parameters.

#include "core/money.h"

#include <QString>
#include <cstdint>

namespace lumera {

// Lire to Euro: the magnitude divided by the factor is cut to thousandths;
// a thousandth digit of 5 to 9 takes the cent up; the sign is put back (so
// halves go away from zero). Computed exactly on the decimal values of the
// amount (to 0,0001) and of the factor (to 9 decimals). A factor of 0 counts
// as 1. The pure forms are out of range (Money::inRange()) when the amount
// or the result does not fit, or the factor is not a number of this scale:
Money euroDaLire(Money lire, double fattore);
// Euro to whole Lire: Int(amount * factor + 0,5), exact.
Money lireDaEuro(Money euro, double fattore);

// An amount times an exchange rate taken at its full decimal value (to 9
// decimals, never cut to the 4 of Money), brought to the rule: the
// foreign-currency copy of a document.
Money perCambio(Money importo, double cambio, Rounding regola);

// The working-context forms, with contesto().fattorecambio: the result is
// stored into the argument and returned. convertieuro() first sets a factor
// of 0 to 1 in the context; convertilire() multiplies by whatever it holds.
// A result that does not fit is refused: beep, "L'importo … convertito in
// Euro/Lire supera il massimo gestibile: conversione non eseguita" (title
// "Errore"), *stato set to VmxBadValue (0 otherwise), and the argument and
// the result become NaN, which no archive accepts, so a caller that goes on
// regardless can never store the amount unconverted or wrapped.
double convertieuro(double& importo, int* stato = nullptr);
double convertilire(double& importo, int* stato = nullptr);

}  // namespace lumera
