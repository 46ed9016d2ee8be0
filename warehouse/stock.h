#pragma once
// Stock rules of articles and components, and the article totals each kind
// of stock movement changes. Every writer of "ma" and "cp" totals goes
// through these.

#include "core/records/warehouse.h"

#include <QString>

namespace lumera {

// esistenza = esistenzainiziale + carico + resoclienti - scarico - resofornitori;
// disponibilita = esistenza - impegnato + ordinato.
void ricalcolagiacenza(RecMagazzino& articolo);

// esistenzafinale = esistenzainiziale + carico - scarico.
void ricalcolacomponente(RecComponente& componente);

// Adds a movement's quantity and value to the totals its type changes
// ("ca", "tc", "cp" loads; "sc", "sg" unloads; "rc" customer returns; "rf"
// returns to suppliers; "ts" lowers the loads of the warehouse it leaves),
// then recomputes the stock. segno -1 takes the movement away again (its
// cancellation). False, and nothing changed, for a type that is none of these.
bool applicamovimento(RecMagazzino& articolo, const QString& tipo, double quantita, double valore, int segno = 1);

}  // namespace lumera
