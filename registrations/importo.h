#pragma once
// An amount box of a registration window as the core receives it: the text
// shown and the value read from it.
//
//   ImportoDigitato totale{"1.234,50", 1234.5};
//   ImportoDigitato letto = importoLetto(immagine.colonna2, Edition::Euro);  // a revision's load

#include "core/context.h"

#include <QString>

namespace lumera {

struct ImportoDigitato {
    QString testo;
    double valore = 0;
};

// An amount read back from the text a grid showed ("" reads as 0).
ImportoDigitato importoLetto(const QString& testo, Edition edizione);

}  // namespace lumera
