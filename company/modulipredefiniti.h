#pragma once
// The print layouts a data folder starts with: one per document kind and
// currency column of the layout choice (13 in the home currency, 12 in a
// foreign one), each an A4 page of 96 columns at 9 points with the
// company's and the counterpart's data, the lines, the VAT breakdown, the
// totals and the instalments, and the shipping block where the kind has one.
// The first install writes them into "modulo" and every company's choice
// ("ssmod" record "1") names them; the user changes or replaces them in the
// layout designer as any other.
//
//   for (const ModuloPredefinito& m : moduliPredefiniti(Edition::Euro)) ...;
//   RecSceltaModulo s = sceltaPredefinita();   // list i names moduliPredefiniti()[i]

#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/records.h"

#include <QString>
#include <vector>

namespace lumera {

struct ModuloPredefinito {
    QString nome;   // the record's key, at most 40 characters
    RecModulo modulo;
};

// The 25 layouts in the order of the choice's fields: the home-currency
// layouts of "of" ... "rr", then the foreign-currency ones of "of" ... "bc".
// The home amounts of the Lire edition print without decimals; foreign
// amounts always with two.
std::vector<ModuloPredefinito> moduliPredefiniti(Edition edizione);

// The choice whose 25 lists name those layouts (field 26 empty).
RecSceltaModulo sceltaPredefinita();

// Writes into the open "modulo" `h` every layout of the edition whose name
// is not there yet; a stored layout of the same name (the user's) is never
// replaced. 0 or the failing status; `scritti` counts what was written.
int scriviModuliPredefiniti(VmxHandle h, Edition edizione, int* scritti = nullptr);

// Fills the lists of `scelta` that name nothing with the layouts above; a
// list the user chose keeps its layout. True when something changed.
bool completaScelta(RecSceltaModulo& scelta);

}  // namespace lumera
