#include "core/titolo.h"

#include "core/edition.h"

namespace lumera {

QString titoloProgramma(Edition edizione)
{
    return profiloEdizione(edizione).titolo;
}

}  // namespace lumera
