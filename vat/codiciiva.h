#pragma once
// The VAT code table "civa" (global, open while the program runs in
// contesto().archivi.archivio[kArchivioCiva]): the lookup of one code and the list of
// every code, which the cards, registrations and documents read.
//
//   CodiceIva c = codiceiva(combo3->currentText());
//   if (c.trovato()) aliquota = c.voce.aliquota;
//
//   for (const CodiceIva& c : codiciiva())
//       if (c.voce.aliquota == 0) combo3->addItem(c.voce.codice);
//
// Codes are compared exactly, case and trailing blanks included: "4" and
// "4 " are two codes, although the code index does not tell them apart.

#include "core/engine/vmx.h"
#include "core/records.h"

#include <QString>
#include <vector>

namespace lumera {

struct CodiceIva {
    int stato = VmxNotFound;  // 0 found; 1 no such code; else the failed read's status
    QString chiave;           // the entry's primary key (its slot "0".."24")
    RecCodiciIva voce;

    bool trovato() const { return stato == VmxOk; }
};

// The standing "civa" of this run.
VmxHandle archivioCodiciIva();

// The entry whose code is exactly `codice` (index 1); an empty text finds
// nothing. Shows nothing.
CodiceIva codiceiva(const QString& codice, VmxHandle civa = archivioCodiciIva());

// Every entry along index 1 from its start, in its order. A failed read ends
// the list.
std::vector<CodiceIva> codiciiva(VmxHandle civa = archivioCodiciIva());

}  // namespace lumera
