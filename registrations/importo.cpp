#include "registrations/importo.h"

#include "core/edition.h"
#include "core/format.h"

namespace lumera {

ImportoDigitato importoLetto(const QString& testo, Edition edizione)
{
    return {testo, testo.isEmpty() ? 0.0 : leggiimporto(testo, profiloEdizione(edizione).decimali)};
}

}  // namespace lumera
