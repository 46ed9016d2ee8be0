#pragma once
// The amount of a bank receipt in Italian words, as the receipt prints it:
// the words joined without blanks, then "," and the two cents digits (Euro),
// or "/" and the last three digits in figures (Lire).

#include "core/context.h"
#include "core/money.h"

#include <QString>

namespace lumera {

// Amounts from 0 to 99.999.999.999 (eleven whole digits). The amount is first
// taken to the cent (whole Lire in the Lire edition), so the words and the
// figures of one receipt always agree. Outside the range: "".
QString trasformanumero1(Money importo, Edition edizione = Edition::Euro);

// The words of 1 to 99 as the groups use them ("un" for one, "ventuno").
QString paroleUnita(int n);

}  // namespace lumera
