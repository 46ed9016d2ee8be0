// The instalment list of the collection and payment windows in both
// editions: the amount at 20-33, "##,###,##0.00" in Euro, "#,###,###,###"
// (zero blank) in whole Lire.

#include "registrations/incassi.h"
#include "support/colonne_edizioni.h"

namespace lumera {
namespace {

using test::verificaColonna;
using test::ZeroMostrato;

TEST(ColonneEdizioni, CollectionAndPaymentInstalments)
{
    for (const LatoIncasso lato : {LatoIncasso::Incasso, LatoIncasso::Pagamento}) {
        SCOPED_TRACE(int(lato));
        verificaColonna("instalment list", [&](Money x, Edition e) {
            RataAperta r;
            r.chiave = QStringLiteral("00000007");
            r.numerodocumento = QStringLiteral("100012");
            r.datadocumento = QStringLiteral("20050110");
            r.importo = x.toDouble();
            r.datascadenza = QStringLiteral("20050310");
            return rigaRata(lato, r, e).mid(19, 14);
        }, ZeroMostrato::Vuoto);
    }
}

}  // namespace
}  // namespace lumera
