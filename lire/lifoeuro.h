#pragma once
// The Lire edition's conversion of the working year's LIFO layers to Euro
// ("Conversione Lifo in Euro"): every layer price of "lf" converted from Lire
// to the cent, quantities kept, the total value by the layer rule
// (warehouse/lifo/strati.h), exact. One unit: all records or none, with the
// mark that it was done (counter "lifoeuro" of "pr", dated), so a second run
// is refused instead of dividing every price by the exchange rate again.
//
//   EsitoConversioneLifo e = convertiLifoInEuro();

#include "core/records/warehouse.h"

namespace lumera {

enum class EsitoConversioneLifo {
    Convertita,
    GiaEffettuata,  // "La conversione del Lifo in Euro è già stata effettuata il ..."
    Fallita,        // reported; nothing converted
};

// One record converted with the factor (0 counts as 1): layer prices 1-10
// through euroDaLire, quantities and quantitatotale kept, valoretotale the
// exact sum of the layer values, element 0 as it was. False when a price is
// beyond what an amount holds.
bool convertiRecordLifo(RecLifo& record, double fattore);

EsitoConversioneLifo convertiLifoInEuro();

}  // namespace lumera
