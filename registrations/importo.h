#pragma once
// An amount box of a registration read back from the text a grid showed:
//
//   ImportoDigitato letto = importoLetto(immagine.colonna2, Edition::Euro);  // a revision's load

#include "core/context.h"
#include "core/importodigitato.h"

#include <QString>

namespace lumera {

// An amount read back from the text a grid showed ("" reads as 0).
ImportoDigitato importoLetto(const QString& testo, Edition edizione);

}  // namespace lumera
