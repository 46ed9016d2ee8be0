#include "vat/codiciiva.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/keys.h"

namespace lumera {

namespace {
}

VmxHandle archivioCodiciIva() { return contesto().archivi.archivio[kArchivioCiva]; }

CodiceIva codiceiva(const QString& codice, VmxHandle civa)
{
    CodiceIva c;
    if (codice.isEmpty())
        return c;
    // The index ignores trailing blanks: the entries it holds under the same
    // value stand together, and the exact code is one of them.
    QString iv, pk;
    RecCodiciIva r;
    int s = VmxGet(civa, 1, VmxFind, codice, iv, pk, r);
    if (s != VmxOk) {
        c.stato = s;
        return c;
    }
    const QString valore = rtrim(iv);
    while (s == VmxOk && rtrim(iv) == valore) {
        if (r.codice == codice) {
            c.stato = VmxOk;
            c.chiave = pk;
            c.voce = r;
            return c;
        }
        s = VmxGet(civa, 1, VmxNext, QString(), iv, pk, r);
    }
    c.stato = s == VmxOk || s == VmxNotFound ? VmxNotFound : s;
    return c;
}

std::vector<CodiceIva> codiciiva(VmxHandle civa)
{
    std::vector<CodiceIva> out;
    if (VmxBOF(civa, 1) != VmxOk)
        return out;
    RecCodiciIva r;
    scorri(civa, 1, r, [&](const QString&, const QString& chiave) {
        CodiceIva c;
        c.stato = VmxOk;
        c.chiave = chiave;
        c.voce = r;
        out.push_back(c);
        return true;
    });
    return out;
}

}  // namespace lumera
