#include "vat/forms/registration.h"

#include "vat/forms/elenchi.h"

namespace lumera {

void registraFinestreIva()
{
    registraFinestreElenchi();
}

}  // namespace lumera
