#include "ledger/forms/formeconto.h"

#include "core/context.h"

namespace lumera {

bool edizioneLire() { return contesto().sessione.edizione == Edition::Lire; }

FormatoImporto formatoSaldoIniziale()
{
    FormatoImporto f = edizioneLire() ? FormatoImporto::lireSemplice(15) : FormatoImporto::euro(13);
    f.negativi = true;
    return f;
}

}  // namespace lumera
