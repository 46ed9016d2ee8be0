#pragma once
// The 25 slots of the VAT code table "civa" read by key, and its editor's
// load, duplicate check and save.
//
//   TabellaSlotIva slot;
//   if (leggiSlotIva(archivioCodiciIva(), 777, slot) != VmxOk) return;  // reported
//   for (int n = 0; n < kSlotIva; ++n) if (!slot[n].vuoto()) ...        // slot n = position n
//
// Slot 0 is key "0", slots 1..24 "01".."24" (chiaveSlotIva). An empty code
// is an empty slot, whatever else its record holds.

#include "core/engine/vmx.h"
#include "core/keys.h"

#include <QString>
#include <array>
#include <cstdint>

namespace lumera {

struct SlotIva {
    QString codice;
    double aliquota = 0;
    std::int16_t indetraibile = 0;  // 100: not deductible
    QString descrizione;

    bool vuoto() const { return codice.isEmpty(); }
};
using TabellaSlotIva = std::array<SlotIva, kSlotIva>;

// Reads the 25 slots by key, in slot order; the status check of slot n uses
// position `posizione` + n. A slot that cannot be read (its record missing
// included) is reported and stops the read: its status is returned and no
// slot is filled from another read.
int leggiSlotIva(VmxHandle civa, int posizione, TabellaSlotIva& slot);
// The same with a status-check position of its own for each slot.
using PosizioniSlotIva = std::array<int, kSlotIva>;
int leggiSlotIva(VmxHandle civa, const PosizioniSlotIva& posizioni, TabellaSlotIva& slot);

// ---- The editor ---------------------------------------------------------

struct RigaTabellaIva {
    QString codice;        // as typed, never trimmed
    double aliquota = 0;
    bool indetraibile = false;
    QString descrizione;
};
using RigheTabellaIva = std::array<RigaTabellaIva, kSlotIva>;

// The rows the editor shows: a slot with an empty code shows an empty row.
RigheTabellaIva righeTabellaIva(const TabellaSlotIva& slot);

// The first row in slot order whose code (not empty) is typed more than once,
// upper case against upper case; its count includes itself. riga -1: none.
struct CodiceRipetuto {
    int riga = -1;
    int volte = 0;
};
CodiceRipetuto primoCodiceRipetuto(const RigheTabellaIva& righe);

enum class EsitoTabellaIva {
    Salvata,
    CodiceRipetuto,  // "Il codice a è stato inserito  2 volte" shown; nothing written
    Errore,          // a write failed: reported, nothing written
};
// Checks and writes the 25 slots (mode 0, then flush) in one unit of work.
EsitoTabellaIva salvaTabellaIva(VmxHandle civa, const RigheTabellaIva& righe);

// ---- The view -----------------------------------------------------------

// The rate as the view shows it: shortest form, decimal comma ("4,5", "20", "0").
QString aliquotaVista(double aliquota);

}  // namespace lumera
