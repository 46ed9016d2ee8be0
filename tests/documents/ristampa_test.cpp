#include "documents/ristampa.h"

#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"
#include "support/ogni_scrittura.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

using libritest::q;

class Ristampa : public documentstest::LibriDocumenti {
protected:
    void TearDown() override
    {
        testhooks::setHook({});
        LibriDocumenti::TearDown();
    }
    RecDocumenti scrivi(int chiave, int indice, const char* numero, const char* cliente = "00101")
    {
        RecDocumenti r;
        *campoNumeroDocumento(r, indice) = q(numero);
        *campoDataDocumento(r, indice) = q("20020315");
        r.cliente = q(cliente);
        r.registro = q("1");
        put(q("xx"), chiaveNumerata(chiave), r);
        return r;
    }
    RecDocumenti documento(int chiave)
    {
        for (const auto& [k, d] : all<RecDocumenti>(q("xx")))
            if (k == chiaveNumerata(chiave))
                return d;
        ADD_FAILURE() << chiave;
        return {};
    }
};

TEST_F(Ristampa, LookupTypesFramesAndCounterparts)
{
    RecDocumenti fa = scrivi(1, 6, "100005");
    fa.tipofattura = 1;
    fa.valutaestera = 1;
    put(q("xx"), chiaveNumerata(1), fa);
    scrivi(2, 6, "100006");
    RecDocumenti riepilogo = scrivi(3, 6, "100007");
    riepilogo.tipofattura = 2;
    put(q("xx"), chiaveNumerata(3), riepilogo);
    RecDocumenti offerta = scrivi(4, 1, "00005");
    offerta.numerofattura = q("100009");
    offerta.tipofattura = 1;
    put(q("xx"), chiaveNumerata(4), offerta);
    scrivi(5, 9, "100002");
    scrivi(6, 12, "100003", "");
    scrivi(7, 10, "00004", "00102");
    struct Caso {
        int opzione;
        const char* numero;
        const char* chiave;
        const char* tipo;
        bool spedizione;
    };
    for (const Caso& c : {Caso{8, "5", "00000001", "fa", true}, Caso{8, "6", "00000002", "fv", false},
                          Caso{8, "7", "00000003", "fv", false}, Caso{1, "5", "00000004", "of", false},
                          Caso{9, "2", "00000005", "nc", false}, Caso{12, "3", "00000006", "rr", false},
                          Caso{10, "4", "00000007", "or", false}}) {
        SCOPED_TRACE(c.chiave);
        const RistampaTrovata t = cercaRistampa(c.opzione, q("1"), q(c.numero));
        ASSERT_TRUE(t.trovato());
        EXPECT_EQ(t.chiave, q(c.chiave));
        EXPECT_EQ(t.tipo, q(c.tipo));
        EXPECT_EQ(t.spedizione, c.spedizione);
    }
    EXPECT_EQ(cercaRistampa(8, q("1"), q("5")).stampaestera, 1);
    EXPECT_EQ(cercaRistampa(10, q("1"), q("4")).didascaliaParte, q("Fornit.:"));
    const RistampaTrovata senza = cercaRistampa(12, q("1"), q("3"));
    EXPECT_EQ(senza.nome, QString());
    EXPECT_FALSE(senza.parteMancante);
    EXPECT_FALSE(cercaRistampa(8, q("2"), q("5")).trovato());
    EXPECT_EQ(chiaveOpzione(8, q("1"), 5), q("100005"));
    EXPECT_EQ(opzioneDocumento(9).indice, 9);
    EXPECT_EQ(opzioneDocumento(12).indice, 12);
    EXPECT_EQ(chiaveOpzione(1, q("1"), 5), q("00005"));
}

TEST_F(Ristampa, EveryBoxFromTheRecord)
{
    RecDocumenti b = scrivi(1, 4, "00057");
    b.datatrasporto = q("20040315");
    put(q("xx"), chiaveNumerata(1), b);
    const RistampaTrovata t = cercaRistampa(4, q("1"), q("57"));
    EXPECT_EQ(t.caselle.datatrasporto, q("15/03/2004"));
    EXPECT_EQ(t.caselle.nomevettore, QString());
    EXPECT_EQ(t.caselle.aspettoesteriore, QString());
    EXPECT_EQ(t.caselle.causaletrasporto, q("Vendita"));
    EXPECT_TRUE(t.spedizione);
}

TEST_F(Ristampa, TheRewriteChangesOnlyTheShippingFieldsUnderTheLock)
{
    RecDocumenti b = scrivi(1, 4, "00057");
    b.trasportoamezzo = 2;
    b.nomevettore = q("Celere");
    b.datatrasporto = q("20040315");
    put(q("xx"), chiaveNumerata(1), b);
    const RistampaTrovata t = cercaRistampa(4, q("1"), q("57"));
    // Another workstation invoices it meanwhile.
    RecDocumenti altrove = documento(1);
    altrove.numerofattura = q("100001");
    put(q("xx"), chiaveNumerata(1), altrove);
    DatiSpedizione c = t.caselle;
    c.trasportoamezzo = 1;  // "Mittente": carrier boxes still hold text
    c.aspettoesteriore = q("Scatole di cartone ondulato");
    c.colli = 2.5;
    c.oratrasporto = q("08.30");
    ASSERT_EQ(riscriviSpedizione(t.chiave, c, q("Consegnare al mattino")), 0);
    const RecDocumenti d = documento(1);
    EXPECT_EQ(d.numerofattura, q("100001"));
    EXPECT_EQ(d.trasportoamezzo, 1);
    EXPECT_EQ(d.nomevettore, QString());
    EXPECT_EQ(d.aspettoesteriore, q("Scatole di cartone ondulato"));
    EXPECT_EQ(d.numerocolli, 2);
    EXPECT_EQ(d.datatrasporto, q("20040315"));
    EXPECT_EQ(d.riganote, q("Consegnare al mattino"));
    c.colli = 3.5;
    c.datatrasporto.clear();
    ASSERT_EQ(riscriviSpedizione(t.chiave, c, QString()), 0);
    EXPECT_EQ(documento(1).numerocolli, 4);
    EXPECT_EQ(documento(1).datatrasporto, QString());
    const ConsegnaStampa h = consegnaRistampa(t, c, true);
    EXPECT_EQ(h.spedizione.vettore, QString());
    EXPECT_EQ(h.spedizione.aspetto, q("Scatole di cartone o"));
    EXPECT_EQ(h.stampaanteprima, 1);
    EXPECT_EQ(h.stampatipo, q("bv"));
}

TEST_F(Ristampa, AFailedRewritePrintsNothingAndChangesNothing)
{
    scrivi(1, 4, "00057");
    const RistampaTrovata t = cercaRistampa(4, q("1"), q("57"));
    const RecDocumenti prima = documento(1);
    DatiSpedizione c = t.caselle;
    c.colli = 7;
    const int fallite = test::ogniScrittura([&] { return ristampaSingola(t, c, q("nota"), false); },
                                           [&](EsitoStampa e, bool scattato) {
                                               if (!scattato)
                                                   return;
                                               EXPECT_EQ(e, EsitoStampa::Fallito);
                                               EXPECT_TRUE(RecDocumenti::type().equal(documento(1), prima));
                                               EXPECT_TRUE(fake->messages().size() >= 1u);
                                               // nothing printed: no print refusal after the failure
                                               for (const QString& m : fake->messages())
                                                   EXPECT_FALSE(m.contains(q("modulo di stampa")));
                                               fake->clear();
                                           });
    EXPECT_GE(fallite, 1);
}

TEST_F(Ristampa, RangeOfNumbers)
{
    RecDocumenti ordinaria = scrivi(1, 6, "100004");
    RecDocumenti accompagnatoria = scrivi(2, 6, "100005");
    accompagnatoria.tipofattura = 1;
    accompagnatoria.trasportoamezzo = 1;
    accompagnatoria.nomevettore = q("Celere");
    accompagnatoria.numerocolli = 3;
    accompagnatoria.datatrasporto = q("20040315");
    accompagnatoria.valutaestera = 1;
    put(q("xx"), chiaveNumerata(2), accompagnatoria);
    RecDocumenti riepilogo = scrivi(3, 6, "100006");
    riepilogo.tipofattura = 2;
    put(q("xx"), chiaveNumerata(3), riepilogo);
    scrivi(4, 6, "200005");
    scrivi(5, 4, "00005");
    scrivi(6, 4, "00007");
    scrivi(7, 4, "00009");
    auto chiavi = [](const std::vector<ConsegnaStampa>& v) {
        std::vector<QString> k;
        for (const ConsegnaStampa& c : v)
            k.push_back(c.chiavedocumento);
        return k;
    };
    struct Caso {
        const char* nome;
        int opzione;
        std::int64_t dal, al;
        std::vector<QString> attese;
    };
    for (const Caso& c : {
             Caso{"5 to nothing", 4, 5, 0, {q("00000005")}},
             Caso{"5 to 3", 4, 5, 3, {q("00000005")}},
             Caso{"4 to 9, gaps passed over", 4, 4, 9, {q("00000005"), q("00000006"), q("00000007")}},
             Caso{"ordinary invoices 4-6", 8, 4, 6, {q("00000001")}},
             Caso{"accompanying invoices 4-6", 12, 4, 6, {q("00000002")}},
             Caso{"nothing there", 4, 100, 200, {}},
         }) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(chiavi(documentiDaRistampare(c.opzione, q("1"), c.dal, c.al)), c.attese);
    }
    const std::vector<ConsegnaStampa> fa = documentiDaRistampare(12, q("1"), 5, 5);
    ASSERT_EQ(fa.size(), 1u);
    EXPECT_EQ(fa[0].stampatipo, q("fa"));
    EXPECT_EQ(fa[0].stampaestera, 1);
    EXPECT_EQ(fa[0].stampaanteprima, 1);
    EXPECT_EQ(fa[0].spedizione.vettore, QString());
    EXPECT_EQ(fa[0].spedizione.spedizione, q("Mittente"));
    EXPECT_EQ(fa[0].spedizione.porto, QString());  // carriage 0 hands ""
    EXPECT_EQ(fa[0].spedizione.colli, q(" 3"));
    EXPECT_EQ(fa[0].spedizione.datatrasporto, q("15/03/2004"));
    EXPECT_EQ(documentiDaRistampare(8, q("1"), 4, 4)[0].stampatipo, q("fv"));
    EXPECT_EQ(documentiDaRistampare(8, q("1"), 4, 4)[0].spedizione.datatrasporto, QString());
    EXPECT_EQ(opzioneRistampaMultipla(12).didascalia, std::string("Fattura accomp."));
    (void)ordinaria;
}

}  // namespace
