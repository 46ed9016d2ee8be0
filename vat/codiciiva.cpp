#include "vat/codiciiva.h"

#include "core/archivi/archivio.h"
#include "core/keys.h"

namespace lumera {

VmxHandle archivioCodiciIva() { return Archivio<RecCodiciIva>::inUso().handle(); }

CodiceIva codiceiva(const QString& codice, VmxHandle civa)
{
    CodiceIva c;
    if (codice.isEmpty())
        return c;
    // The index ignores trailing blanks: the entries it holds under the same
    // value stand together, and the exact code is one of them.
    const Archivio<RecCodiciIva> codici(civa);
    Letto<RecCodiciIva> l = codici.trova(1, codice);
    if (!l.trovato()) {
        c.stato = l.stato;
        return c;
    }
    const QString valore = rtrim(l.valoreIndice);
    while (l.trovato() && rtrim(l.valoreIndice) == valore) {
        if (l.record.codice == codice) {
            c.stato = VmxOk;
            c.chiave = l.chiave;
            c.voce = l.record;
            return c;
        }
        l = codici.successivo(1);
    }
    c.stato = l.stato == VmxOk || l.stato == VmxNotFound ? int(VmxNotFound) : l.stato;
    return c;
}

std::vector<CodiceIva> codiciiva(VmxHandle civa)
{
    std::vector<CodiceIva> out;
    Archivio<RecCodiciIva>(civa).scorri({1}, [&](const Letto<RecCodiciIva>& l) {
        out.push_back({VmxOk, l.chiave, l.record});
        return true;
    });
    return out;
}

}  // namespace lumera
