#include "documents/bollariepilogativa.h"

#include "company/parameters.h"
#include "core/keys.h"
#include "documents/bolla_riepilogativa_fixture.h"
#include "documents/riepilogo.h"
#include "support/ogni_scrittura.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

using libritest::q;
using BollaRiep = documentstest::BollaRiep;

TEST_F(BollaRiep, RowsKeepTheKeyLast)
{
    const QString con = rigaSorgente(q("00012"), q("20040305"), Money::fromUnits(60), q("ORD123"), q("20040301"),
                                     q("00000101"), Edition::Euro);
    EXPECT_EQ(con, q("   12 05/03/2004         60,00  ORD123   01/03/2004") + QString(10, ' ') + q("00000101"));
    EXPECT_EQ(con.size(), 69);
    const QString senza =
        rigaSorgente(q("00012"), q("20040305"), Money::fromUnits(60), q("ORD123"), q(""), q("00000101"), Edition::Euro);
    EXPECT_EQ(senza.size(), 67);
    EXPECT_TRUE(senza.endsWith(q("        ") + QString(10, ' ') + q("00000101")));
    // Wider than its column: the row grows, the key stays last.
    const QString larga = rigaSorgente(q("00012"), q("20040305"), Money::fromDouble(1234567890.5), q("ORDINE-LUNGO"),
                                       q("20040301"), q("00000101"), Edition::Euro);
    EXPECT_TRUE(larga.endsWith(q("00000101")));
    EXPECT_GT(larga.size(), 69);
    EXPECT_EQ(rigaSorgente(q("00012"), q("20040305"), Money::fromUnits(1234), q(""), q(""), q("00000101"), Edition::Lire)
                  .mid(16, 14),
              q("         1.234"));
}

TEST_F(BollaRiep, TheListShowsOnlyWhatIsStillToDeliver)
{
    // 103 both a confirmation and a pro-forma note; the others left out.
    RecDocumenti entrambi = conferma(20, "20020310", "", "");
    entrambi.numerobollaproforma = q("00007");
    entrambi.databollaproforma = q("20020311");
    put(q("xx"), q("00000103"), entrambi);
    auto fuori = [&](const char* chiave, auto cambia) {
        RecDocumenti r = conferma(30, "20020310", "", "");
        r.numerobollaproforma = q("00030");
        cambia(r);
        put(q("xx"), q(chiave), r);
    };
    fuori("00000104", [](RecDocumenti& r) { r.numerobollavendita = q("riep."); });
    fuori("00000105", [](RecDocumenti& r) { r.numerofattura = q("100001"); });
    fuori("00000106", [](RecDocumenti& r) { r.valutaestera = 1; });
    fuori("00000107", [](RecDocumenti& r) { r.codicemagazzino = q("02"); });
    fuori("00000108", [](RecDocumenti& r) { r.cliente = q("00103"); });
    auto chiavi = [](const ElencoSorgenti& e) {
        QStringList k;
        for (const QString& r : e.righe)
            k << r.right(8);
        return k;
    };
    const ElencoSorgenti conferme = elencoSorgenti(q("00101"), SorgenteBolla::Conferma, Edition::Euro);
    EXPECT_EQ(conferme.stato, 0);
    EXPECT_EQ(chiavi(conferme), (QStringList{q("00000101"), q("00000102"), q("00000103")}));
    EXPECT_EQ(conferme.righe[0].size(), 69);
    const ElencoSorgenti proforma = elencoSorgenti(q("00101"), SorgenteBolla::Proforma, Edition::Euro);
    EXPECT_EQ(chiavi(proforma), QStringList{q("00000103")});
    EXPECT_TRUE(proforma.righe[0].startsWith(q("    7 11/03/2002")));
    EXPECT_EQ(chiavi(elencoSorgenti(q("00103"), SorgenteBolla::Conferma, Edition::Euro)), QStringList{q("00000108")});
    EXPECT_TRUE(elencoSorgenti(q("00050"), SorgenteBolla::Conferma, Edition::Euro).righe.isEmpty());
}

TEST_F(BollaRiep, ReferenceLines)
{
    const struct {
        const char *ordine, *data, *attesa;
    } casi[] = {
        {"ORD123", "20040301", "Rif. ordine: ORD123 01/03/2004"},
        {"ORD1234", "20040308", "Rif. ordine: ORD1234 08/03/04"},
        {"ORD1", "", "Rif. ordine: ORD1 "},
        {"ORD1", "      ", "Rif. ordine: ORD1 "},
    };
    for (const auto& c : casi) {
        RecDocumenti r;
        r.numeroordine = q(c.ordine);
        r.dataordine = q(c.data);
        EXPECT_EQ(riferimentoOrdine(r), q(c.attesa));
    }
    RecDocumenti b;
    b.numerobollavendita = q("00005");
    b.databollavendita = q("20040310");
    EXPECT_EQ(intestazioneBolla(b), q("Documento 5 del 10/03/2004"));
}

TEST_F(BollaRiep, OneNoteDeliversBothConfirmations)
{
    const RecDocumenti c12 = record<RecDocumenti>(q("xx"), q("00000101"));
    const RecDocumenti c14 = record<RecDocumenti>(q("xx"), q("00000102"));
    EXPECT_EQ(numeroBollaProposto(), 40);
    const EsitoBolla e = registraBollaRiepilogativa(bolla());
    ASSERT_TRUE(e.registrato()) << e.stato;
    EXPECT_EQ(e.numero, 40);
    EXPECT_EQ(e.chiave, q("00000201"));
    EXPECT_EQ(e.stampa.chiavedocumento, q("00000201"));
    EXPECT_EQ(e.stampa.stampatipo, q("bv"));
    EXPECT_EQ(e.stampa.stampaanteprima, 0);
    EXPECT_EQ(e.stampa.spedizione.causale, q("Vendita"));

    const RecDocumenti n = record<RecDocumenti>(q("xx"), q("00000201"));
    EXPECT_EQ(n.numerobollavendita, q("00040"));
    EXPECT_EQ(n.databollavendita, q("20020331"));
    EXPECT_TRUE(n.numeroconferma.isEmpty());
    EXPECT_EQ(n.bollariepilogativa, 1);
    EXPECT_EQ(n.cliente, q("00101"));
    EXPECT_EQ(n.agente1, q("00054"));
    EXPECT_TRUE(n.dataordine.isEmpty());
    EXPECT_DOUBLE_EQ(n.spesetrasporto, 5);
    EXPECT_DOUBLE_EQ(n.spesebollo, 1.81);
    EXPECT_DOUBLE_EQ(n.totalemerce, 70);
    const char* codici[] = {"", "**", "ART1", "**", "**", "ART2", ""};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(n.codicearticolo[std::size_t(i)], q(codici[i])) << i;
    EXPECT_EQ(n.descrizione[1], q("Rif. ordine: ORD123 01/03/2002"));
    EXPECT_EQ(n.descrizione[3], q("colore blu"));
    EXPECT_EQ(n.descrizione[4], q("Rif. ordine: ORD1234 08/03/02"));
    EXPECT_FALSE(n.movimentomagazzino[2].isEmpty());
    EXPECT_FALSE(n.movimentomagazzino[5].isEmpty());
    for (int i : {1, 3, 4})
        EXPECT_TRUE(n.movimentomagazzino[std::size_t(i)].isEmpty());
    // "22" 65,00 / 14,30, "10" 10,00 / 1,00, "ES" 1,81 / 0.
    EXPECT_DOUBLE_EQ(n.riepilogoimponibile[0], 65);
    EXPECT_DOUBLE_EQ(n.riepilogoimportoiva[0], 14.30);
    EXPECT_DOUBLE_EQ(n.riepilogoimponibile[1], 10);
    EXPECT_DOUBLE_EQ(n.riepilogoimportoiva[1], 1);
    EXPECT_EQ(n.riepilogocodiva[6], q("ES"));
    EXPECT_DOUBLE_EQ(n.riepilogoimponibile[6], 1.81);

    const auto mm = all<RecMovimMagazzino>(q("mm"));
    ASSERT_EQ(mm.size(), 2u);
    EXPECT_EQ(mm[0].first, n.movimentomagazzino[2]);
    EXPECT_EQ(mm[0].second.tipo, q("sc"));
    EXPECT_EQ(mm[0].second.numerodocumento, q("40"));
    EXPECT_DOUBLE_EQ(mm[0].second.quantita, 3);
    EXPECT_DOUBLE_EQ(mm[0].second.valore, 60);
    EXPECT_EQ(mm[0].second.provincia, q("MI"));
    EXPECT_DOUBLE_EQ(mm[1].second.quantita, 2);
    EXPECT_DOUBLE_EQ(mm[1].second.valore, 10);
    const RecMagazzino a1 = art("ART1"), a2 = art("ART2");
    EXPECT_DOUBLE_EQ(a1.scarico, 3);
    EXPECT_DOUBLE_EQ(a1.valorescarico, 60);
    EXPECT_DOUBLE_EQ(a1.impegnato, 0);
    EXPECT_DOUBLE_EQ(a1.esistenza, 7);
    EXPECT_DOUBLE_EQ(a1.disponibilita, 7);
    EXPECT_EQ(a1.dataultimavendita, q("20020331"));
    EXPECT_DOUBLE_EQ(a2.scarico, 2);
    EXPECT_DOUBLE_EQ(a2.valorescarico, 10);
    EXPECT_DOUBLE_EQ(a2.impegnato, 0);
    EXPECT_EQ(counter(q("bv")).numero, 40);
    EXPECT_EQ(counter(q("bv")).data, q("20020331"));

    // The sources: three fields changed, nothing else.
    for (const auto& [chiave, prima] : {std::pair{q("00000101"), c12}, std::pair{q("00000102"), c14}}) {
        RecDocumenti dopo = record<RecDocumenti>(q("xx"), chiave);
        EXPECT_EQ(dopo.numerobollavendita, q("riep."));
        EXPECT_EQ(dopo.databollavendita, q("20020331"));
        EXPECT_EQ(dopo.rifbollariepilogativa, q("00040"));
        dopo.numerobollavendita = prima.numerobollavendita;
        dopo.databollavendita = prima.databollavendita;
        dopo.rifbollariepilogativa = prima.rifbollariepilogativa;
        EXPECT_TRUE(RecDocumenti::type().equal(dopo, prima)) << chiave.toStdString();
    }
    EXPECT_TRUE(elencoSorgenti(q("00101"), SorgenteBolla::Conferma, Edition::Euro).righe.isEmpty());
}

TEST_F(BollaRiep, ChecksBeepOnlyAndWriteNothing)
{
    const Stato prima = stato();
    const struct {
        const char* nome;
        void (*cambia)(BollaRiepilogativa&);
        CampoDocumento campo;
    } casi[] = {
        {"100000", [](BollaRiepilogativa& b) { b.documento.numero = q("100000"); }, CampoDocumento::Numero},
        {"no customer", [](BollaRiepilogativa& b) { b.documento.nomeparte.clear(); }, CampoDocumento::Parte},
        {"0", [](BollaRiepilogativa& b) { b.documento.numero = q("0"); }, CampoDocumento::Numero},
        {"no date", [](BollaRiepilogativa& b) { b.documento.data = q("__/__/____"); }, CampoDocumento::Data},
        {"not a customer", [](BollaRiepilogativa& b) { b.documento.nomeparte = q("Alfa Srl"); }, CampoDocumento::Parte},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        fake->clear();
        BollaRiepilogativa b = bolla();
        c.cambia(b);
        const EsitoBolla e = registraBollaRiepilogativa(b);
        EXPECT_FALSE(e.registrato());
        EXPECT_EQ(e.rifiuto.campo, c.campo);
        EXPECT_EQ(fake->beeps(), 1);
        EXPECT_TRUE(fake->messages().empty());
    }
    fake->clear();
    EXPECT_FALSE(registraBollaRiepilogativa(bolla({})).registrato());
    EXPECT_EQ(fake->lastMessage(), q("Non è stata selezionata nessuna conferma ordine o bolla proforma"));
    invariato(prima);
}

TEST_F(BollaRiep, TheLineLimit)
{
    auto sorgente = [&](const char* chiave, int righe) {
        RecDocumenti r = conferma(50, "20020310", "X", "");
        for (int k = 1; k <= righe; ++k)
            riga(r, k, "ART1", 0, 0, 0.01, "22");
        put(q("xx"), q(chiave), r);
    };
    sorgente("00000110", 398);
    const Stato prima = stato();
    EXPECT_FALSE(registraBollaRiepilogativa(bolla({q("00000110")})).registrato());
    EXPECT_EQ(fake->lastMessage(), q("La bolla riepilogativa supera il  numero massimo di righe consentito"));
    invariato(prima);
    sorgente("00000111", 397);
    const EsitoBolla e = registraBollaRiepilogativa(bolla({q("00000111")}));
    ASSERT_TRUE(e.registrato());
    const RecDocumenti n = record<RecDocumenti>(q("xx"), e.chiave);
    EXPECT_EQ(n.codicearticolo[398], q("ART1"));
    EXPECT_TRUE(n.codicearticolo[399].isEmpty());
    // 150 sources of one line each.
    std::vector<QString> chiavi;
    for (int i = 0; i < 150; ++i) {
        RecDocumenti r = conferma(60 + i, "20020310", "Y", "");
        riga(r, 1, "ART2", 0, 0, 1, "10");
        chiavi.push_back(chiaveNumerata(300 + i));
        put(q("xx"), chiavi.back(), r);
    }
    BollaRiepilogativa b = bolla(chiavi);
    b.documento.numero = q("41");
    const EsitoBolla tante = registraBollaRiepilogativa(b);
    ASSERT_TRUE(tante.registrato());
    EXPECT_EQ(record<RecDocumenti>(q("xx"), tante.chiave).codicearticolo[300], q("ART2"));
}

TEST_F(BollaRiep, ANumberTakenMeanwhile)
{
    // Taken by a non-sale note: the box refuses it.
    documento(150, 8, q("00040"));
    EXPECT_FALSE(numeroBollaLibero(40));
    EXPECT_TRUE(numeroBollaLibero(41));
    const Stato prima = stato();
    fake->answers.push_back(Answer::No);
    const EsitoBolla no = registraBollaRiepilogativa(bolla());
    EXPECT_FALSE(no.registrato());
    ASSERT_EQ(fake->events.size(), 2u);
    EXPECT_EQ(fake->events[1].kind, test::UiEvent::Question);
    invariato(prima);
    fake->answers.push_back(Answer::Yes);
    const EsitoBolla si = registraBollaRiepilogativa(bolla());
    ASSERT_TRUE(si.registrato());
    EXPECT_EQ(si.numero, 41);
    EXPECT_EQ(record<RecDocumenti>(q("xx"), si.chiave).numerobollavendita, q("00041"));
    EXPECT_EQ(record<RecDocumenti>(q("xx"), q("00000101")).rifbollariepilogativa, q("00041"));
    EXPECT_EQ(counter(q("bv")).numero, 41);
}

TEST_F(BollaRiep, ANumberUnderTheCounterLeavesIt)
{
    BollaRiepilogativa b = bolla();
    b.documento.numero = q("35");
    ASSERT_TRUE(registraBollaRiepilogativa(b).registrato());
    EXPECT_EQ(counter(q("bv")).numero, 39);
}

TEST_F(BollaRiep, TwoWorkstationsDeliverAConfirmationOnce)
{
    // The other workstation delivers confirmation 12 between the list and "OK".
    const EsitoBolla e = registraBollaRiepilogativa(bolla({q("00000101")}), [&] {
        BollaRiepilogativa altra = bolla({q("00000101")});
        altra.documento.numero = q("45");
        ASSERT_TRUE(registraBollaRiepilogativa(altra).registrato());
    });
    EXPECT_FALSE(e.registrato());
    EXPECT_TRUE(e.sorgenteMancante);
    EXPECT_EQ(fake->lastMessage(), q("Non è possibile emettere il documento selezionato"));
    EXPECT_EQ(all<RecMovimMagazzino>(q("mm")).size(), 1u);
    EXPECT_DOUBLE_EQ(art("ART1").scarico, 3);
    EXPECT_EQ(record<RecDocumenti>(q("xx"), q("00000101")).rifbollariepilogativa, q("00045"));
}

TEST_F(BollaRiep, AnArticleMissingWritesNothing)
{
    RecDocumenti r = record<RecDocumenti>(q("xx"), q("00000102"));
    r.codicearticolo[1] = q("ART9");
    put(q("xx"), q("00000102"), r);
    const Stato prima = stato();
    EXPECT_FALSE(registraBollaRiepilogativa(bolla()).registrato());
    EXPECT_EQ(fake->lastMessage(), q("Il codice ART9 non è registrato"));
    invariato(prima);
}

TEST_F(BollaRiep, ACodeReachingNoSlotIsRefused)
{
    RecDocumenti r = record<RecDocumenti>(q("xx"), q("00000102"));
    r.codiva[1] = q("ZZ");
    put(q("xx"), q("00000102"), r);
    const Stato prima = stato();
    EXPECT_FALSE(registraBollaRiepilogativa(bolla()).registrato());
    EXPECT_EQ(fake->lastMessage(), q("Codice iva non valido"));
    invariato(prima);
}

TEST_F(BollaRiep, AFailedWriteLeavesNothing)
{
    const Stato prima = stato();
    const int fallite = test::ogniScrittura([&] { return registraBollaRiepilogativa(bolla()); },
                                            [&](const EsitoBolla& e, bool scattato) {
                                                if (!scattato)
                                                    return;
                                                EXPECT_FALSE(e.registrato());
                                                invariato(prima);
                                            });
    EXPECT_GT(fallite, 8);
}

// The totals of the summary note are calcola1 with the customer's rules.
TEST(TotaliBollaRiep, Table)
{
    struct Caso {
        const char* nome;
        Edition edizione;
        double importo;
        double aliquota;
        double imponibile, iva;
    };
    const Caso casi[] = {
        {"10,005 cut", Edition::Euro, 10.005, 0, 10.00, 0},
        {"20% of 10,03", Edition::Euro, 10.03, 20, 10.03, 2.01},
        {"Lire 22% of 1.234", Edition::Lire, 1234, 22, 1234, 272},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Documento d;
        d.codiciivaslot[0] = q("A");
        d.aliquoteslot[0] = Money::fromDouble(c.aliquota);
        d.codici[1] = q("X");
        d.importi[1] = c.importo;
        d.codiciiva[1] = q("A");
        RegoleTotali r;
        r.edizione = c.edizione;
        r.merceInteraPerRiga = true;
        calcola1(d, r);
        EXPECT_EQ(d.imponibilislot[0], Money::fromDouble(c.imponibile));
        EXPECT_EQ(d.impostaslot[0], Money::fromDouble(c.iva));
    }
}

TEST(TotaliBollaRiep, EdgeCases)
{
    Documento d;
    d.codiciivaslot[0] = q("22");
    d.aliquoteslot[0] = Money::fromUnits(22);
    d.codici[1] = d.codici[2] = q("X");
    d.importi[1] = 100;
    d.codiciiva[1] = q("22");
    d.importi[2] = 7;
    d.codiciiva[2] = q("ZZ");  // no slot: the goods only
    RegoleTotali r;
    r.esente = true;
    Totali t = calcola1(d, r);
    EXPECT_EQ(t.totalemerce, Money::fromUnits(107));
    EXPECT_EQ(d.imponibilislot[0], Money::fromUnits(100));
    EXPECT_EQ(d.impostaslot[0], Money::fromUnits(22));  // the slot keeps its VAT
    EXPECT_EQ(t.totaleiva, Money());
    // Weighted charges with nothing to spread them on.
    Documento z;
    z.codiciivaslot[0] = q("22");
    z.codici[1] = q("X");
    z.importi[1] = -10;
    z.codiciiva[1] = q("22");
    z.trasporto = Money::fromUnits(5);
    RegoleTotali p;
    p.ponderato = true;
    calcola1(z, p);
    EXPECT_EQ(z.imponibilislot[0], Money::fromUnits(-10));
    // Lire goods cut to the Lira after each line.
    Documento l;
    for (int k = 1; k <= 2; ++k) {
        l.codici[std::size_t(k)] = q("X");
        l.importi[std::size_t(k)] = 10.6;
    }
    RegoleTotali lire;
    lire.edizione = Edition::Lire;
    lire.merceInteraPerRiga = true;
    EXPECT_EQ(calcola1(l, lire).totalemerce, Money::fromUnits(20));
}

TEST(TotaliBollaRiep, TheDutyOfTheSourcesStaysWhenNoBracketHolds)
{
    RecParametri p;
    p.sogliabollo1 = p.sogliabollo2 = p.sogliabollo3 = p.sogliabollo4 = p.sogliabollo5 = 50;
    p.sogliabollooltre = 100;
    p.importobollooltre = 2;
    EXPECT_EQ(bolloDaScala(Money::fromUnits(80), p, Money::fromDouble(3.62)), Money::fromDouble(3.62));
}

}  // namespace
