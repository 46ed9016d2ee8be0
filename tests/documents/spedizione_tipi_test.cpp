// A kind without shipping data (an immediate invoice, a credit note) stores
// none, whatever the editor still holds from the document before, and its
// reprints hand the print none, as its print at issue; an accompanying
// invoice keeps and hands its own.

#include "documents/conti_fixture.h"
#include "documents/ristampa.h"
#include "documents/spedizione.h"
#include "documents/vistadocumento.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

using libritest::q;

struct Caso {
    const char* nome;
    int tipo;     // the kind registered
    int opzione;  // its reprint option; for a range, the accompanying invoices' 12
    const char* numero;
    bool spedizione;
};
const Caso kCasi[] = {
    {"immediate invoice", 8, 8, "12", false},
    {"credit note", kTipoNotaCredito, 9, "3", false},
    {"accompanying invoice", 9, 8, "12", true},
};

class SpedizioneDeiTipi : public documentstest::LibriConti, public testing::WithParamInterface<Caso> {
protected:
    // What the editor keeps after a delivery note: carrier, carriage, reason.
    static void spedizioneRimasta(Documento& d)
    {
        DatiSpedizione& s = d.spedizione;
        s.porto = 2;
        s.trasportoamezzo = kTrasportoVettore;
        s.nomevettore = q("Trasporti Rossi");
        s.indirizzovettore = q("Via Roma 1");
        s.aspettoesteriore = q("Scatole");
        s.colli = 3;
        s.pesonetto = 12.5;
        s.pesolordo = 14;
        s.causaletrasporto = q("Vendita");
        s.datatrasporto = q("15/03/2002");
        s.oratrasporto = q("08.30");
    }
    static bool vuota(const Spedizione& s)
    {
        for (const QString* t : {&s.porto, &s.spedizione, &s.aspetto, &s.colli, &s.pesonetto, &s.pesolordo,
                                 &s.causale, &s.datatrasporto, &s.oratrasporto, &s.vettore, &s.viavettore})
            if (!t->isEmpty())
                return false;
        return true;
    }
};

TEST_P(SpedizioneDeiTipi, AKindWithoutShippingStoresAndReprintsNone)
{
    const Caso& c = GetParam();
    RegistrazioneDocumento r = c.tipo == kTipoNotaCredito ? nota() : fattura();
    r.documento.tipo = c.tipo;
    spedizioneRimasta(r.documento);
    const EsitoDocumento e = registraDocumento(r);
    ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
    const RecDocumenti rec = registrato();
    EXPECT_EQ(rec.nomevettore.isEmpty(), !c.spedizione);
    EXPECT_EQ(rec.causaletrasporto.isEmpty(), !c.spedizione);
    EXPECT_EQ(rec.porto == 0 && rec.trasportoamezzo == 0 && rec.numerocolli == 0 && rec.pesolordo == 0
                  && rec.datatrasporto.isEmpty() && rec.oratrasporto.isEmpty(),
              !c.spedizione);
    EXPECT_EQ(vuota(e.spedizione), !c.spedizione);

    // A record stored before holds the values: the reprints hand none all the same.
    RecDocumenti vecchio = rec;
    vecchio.porto = 2;
    vecchio.trasportoamezzo = kTrasportoVettore;
    vecchio.nomevettore = q("Trasporti Rossi");
    vecchio.causaletrasporto = q("Vendita");
    vecchio.numerocolli = 3;
    const QString chiave = all<RecDocumenti>(q("xx")).front().first;
    put(q("xx"), chiave, vecchio);
    const RistampaTrovata t = cercaRistampa(c.opzione, q("1"), q(c.numero));
    ASSERT_TRUE(t.trovato()) << c.numero;
    EXPECT_EQ(vuota(consegnaRistampa(t, t.caselle, false).spedizione), !c.spedizione);
    const std::vector<ConsegnaStampa> gamma = documentiDaRistampare(c.tipo == 9 ? 12 : c.opzione, q("1"),
                                                                    QString::fromLatin1(c.numero).toLongLong(), 0);
    ASSERT_EQ(gamma.size(), 1u);
    EXPECT_EQ(vuota(gamma[0].spedizione), !c.spedizione);
    const QString codice = t.tipo == q("fa") ? q("fv") : t.tipo;
    EXPECT_EQ(vuota(consegnaDaRecord(chiave, vecchio, codice).spedizione), !c.spedizione);
}
INSTANTIATE_TEST_SUITE_P(Casi, SpedizioneDeiTipi, testing::ValuesIn(kCasi));

}  // namespace
