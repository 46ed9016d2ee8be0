#pragma once
// Copies of a read record into the write record before a change: read it,
// copy it, change the fields concerned, rewrite it from the write copy.
// No copy touches an archive or changes the read copy, and the two copies
// share nothing afterwards.

#include "core/records.h"

namespace lumera {

// Whole-record copies. Fields that no code sets travel with the rest, so a
// rewrite keeps what the archive holds and never takes a value left in the
// write copy by another record.
void copiaconto(const RecPianoConti& lettura, RecPianoConti& scrittura);
void copiaarticolo(const RecMagazzino& lettura, RecMagazzino& scrittura);
void copiadocumento(const RecDocumenti& lettura, RecDocumenti& scrittura);
void copiascadenzacliente(const RecScadClientiRd& lettura, RecScadClientiRd& scrittura);
void copiascadenzafornitore(const RecScadFornitori& lettura, RecScadFornitori& scrittura);
void copiaagente(const RecAgente& lettura, RecAgente& scrittura);
void copiacomponente(const RecComponente& lettura, RecComponente& scrittura);

// The parameters in use: every element (0 to 50) of the package, carrier
// and carrier-address lists, fields 4 to 46, 55 and 65, and lines 1 to 20 of
// the reminder letter. The reserved fields (47-54, 56-64, 67-79) and element
// 0 of the letter come out empty, so every save writes them 0 or "".
void copiaparametri(const RecParametri& parametri, RecParametri& parametriscrittura);

// Empties the write copy of an article before a new one is filled in: every
// field "" or 0, the 50 price lists included.
void pulisciarticolo(RecMagazzino& scrittura);

}  // namespace lumera
