#include "documents/fatturariepilogativa.h"

#include "documents/fattura_riepilogativa_fixture.h"
#include "documents/riepilogo.h"
#include "documents/scritturedocumento.h"
#include "support/ogni_scrittura.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

using libritest::q;
using FatturaRiep = documentstest::FatturaRiep;

TEST_F(FatturaRiep, OpenDeliveryNote)
{
    const struct {
        const char *bolla, *fattura;
        int valuta;
        bool aperta, daFatturare;
    } casi[] = {
        {"00005", "", 0, true, true},       {"00005", "", 1, true, false},   {"riep.", "", 0, false, false},
        {"", "", 0, false, false},          {"00005", "riep.", 0, false, false}, {"00005", "100001", 0, false, false},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(bollaAperta(q(c.bolla), q(c.fattura)), c.aperta) << c.bolla << c.fattura;
        EXPECT_EQ(bollaDaFatturare(q(c.bolla), q(c.fattura), c.valuta), c.daFatturare) << c.bolla << c.fattura;
    }
}

TEST_F(FatturaRiep, CustomersWithOpenNotesOnceInKeyOrder)
{
    // Neri Luca (00103): one foreign, one invoiced, a confirmation marked
    // "riep." as its delivery note; supplier-free key 00099 not in the chart.
    RecDocumenti a = bolla(20, "20020310", "00103");
    a.valutaestera = 1;
    put(q("xx"), q("00000120"), a);
    RecDocumenti b = bolla(21, "20020310", "00103");
    b.numerofattura = q("riep.");
    put(q("xx"), q("00000121"), b);
    RecDocumenti c = bolla(22, "20020310", "00103");
    c.numerobollavendita = q("riep.");
    c.numeroconferma = q("00004");
    put(q("xx"), q("00000122"), c);
    put(q("xx"), q("00000123"), bolla(23, "20020310", "00099"));
    ElencoClientiBolle e = clientiConBolle();
    EXPECT_EQ(e.stato, 0);
    EXPECT_EQ(e.nomi, QStringList{q("Rossi Mario")});
    // A summary delivery note not invoiced lists its customer, after Rossi Mario by key.
    RecDocumenti s = bolla(30, "20020310", "00103");
    s.bollariepilogativa = 1;
    put(q("xx"), q("00000099"), s);
    e = clientiConBolle();
    EXPECT_EQ(e.nomi, (QStringList{q("Rossi Mario"), q("Neri Luca")}));
}

TEST_F(FatturaRiep, TheNumberProposedAndChecked)
{
    EXPECT_EQ(numeroFatturaProposto(q("1")), 23);
    EXPECT_EQ(numeroFatturaProposto(q("2")), 8);
    documento(150, 6, q("100023"));
    EXPECT_FALSE(numeroFatturaLibero(q("1"), 23));
    EXPECT_TRUE(numeroFatturaLibero(q("2"), 23));
    documento(151, 9, q("100024"));
    EXPECT_FALSE(numeroFatturaLibero(q("1"), 24));
    fattura(1, q("1"), 25);
    EXPECT_FALSE(numeroFatturaLibero(q("1"), 25));
}

TEST_F(FatturaRiep, TheCollectionTakesTheNotesUpToTheDateInKeyOrder)
{
    BolleDaFatturare r;
    ASSERT_EQ(raccogliBolle(q("00101"), q("20020331"), r), 0);
    EXPECT_EQ(r.chiavi, (std::vector<QString>{q("00000101"), q("00000102")}));
    EXPECT_EQ(r.bolle[0].codicearticolo[4], q("ART2"));
    ASSERT_EQ(raccogliBolle(q("00101"), q("20020330"), r), 0);
    EXPECT_EQ(r.chiavi, std::vector<QString>{q("00000101")});
}

TEST_F(FatturaRiep, OneInvoiceOverTheOpenNotes)
{
    const RecDocumenti b5 = record<RecDocumenti>(q("xx"), q("00000101"));
    const RecDocumenti b7 = record<RecDocumenti>(q("xx"), q("00000102"));
    const EsitoFattura e = registraFatturaRiepilogativa(fattura());
    ASSERT_TRUE(e.registrato()) << e.stato << fake->lastMessage().toStdString();
    EXPECT_EQ(e.numero, 23);
    EXPECT_EQ(e.numeroregistrazione, q("42"));
    EXPECT_EQ(e.stampa.stampatipo, q("fv"));
    EXPECT_EQ(e.stampa.chiavedocumento, e.chiave);
    EXPECT_EQ(e.stampa.stampaestera, 0);
    EXPECT_EQ(e.stampa.stampaanteprima, 0);
    EXPECT_TRUE(e.stampa.spedizione.causale.isEmpty());

    // The journal.
    struct Linea {
        const char* conto;
        double dare, avere;
        const char* descrizione;
    };
    const Linea attese[] = {
        {"00101", 154.94, 0, "Fattura vendita"},
        {"00060", 0, 96.99, "Fattura vendita"},
        {"00061", 0, 19.49, "Fattura vendita"},
        {"00016", 0, 10, "Fattura vendita"},
        {"00019", 0, 1.81, "Fattura vendita"},
        {"00012", 0, 26.65, "Fattura vendita"},
        {"00101", 0, 77.47, "Ric. bancaria 30/04/2002"},
        {"00101", 0, 77.47, "Ric. bancaria 31/05/2002"},
        {"00022", 154.94, 0, "Ric. bancaria "},
    };
    const auto mc = all<RecMovContabili>(q("mc"));
    ASSERT_EQ(mc.size(), std::size(attese));
    Money dare, avere;
    for (std::size_t i = 0; i < mc.size(); ++i) {
        const RecMovContabili& l = mc[i].second;
        EXPECT_EQ(l.sottoconto, q(attese[i].conto)) << i;
        EXPECT_DOUBLE_EQ(l.dare, attese[i].dare) << i;
        EXPECT_DOUBLE_EQ(l.avere, attese[i].avere) << i;
        EXPECT_EQ(l.descrizione, q(attese[i].descrizione)) << i;
        EXPECT_EQ(l.numeroregistrazione, q("42"));
        EXPECT_EQ(l.tiporegistrazione, q("fv"));
        dare += Money::fromDouble(l.dare);
        avere += Money::fromDouble(l.avere);
    }
    EXPECT_EQ(dare, avere);
    const auto st = all<RecScadClientiRb>(q("st"));
    ASSERT_EQ(st.size(), 2u);
    for (const auto& [k, r] : st) {
        EXPECT_DOUBLE_EQ(r.importo, 77.47);
        EXPECT_EQ(r.numerodocumento, q("100023"));
    }

    // The register, the turnover, the commission.
    const auto iv = all<RecIvaVendite>(q("iv"));
    ASSERT_EQ(iv.size(), 3u);
    const char* codici[] = {"22", "10", "ES"};
    const double imponibili[] = {116.74, 9.74, 1.81}, imposte[] = {25.68, 0.97, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(iv[i].second.codiva, q(codici[i]));
        EXPECT_DOUBLE_EQ(iv[i].second.imponibile, imponibili[i]);
        EXPECT_DOUBLE_EQ(iv[i].second.importoiva, imposte[i]);
        EXPECT_EQ(iv[i].second.numero, q("00023"));
        EXPECT_EQ(iv[i].second.registronumero, q("100023"));
        EXPECT_EQ(iv[i].second.mese, q("03"));
    }
    EXPECT_EQ(iv[0].second.aliquota, q(" 22"));
    EXPECT_EQ(iv[2].second.aliquota, q(" 0"));
    const RecFatt fa = record<RecFatt>(q("fa"), q("100023"));
    EXPECT_DOUBLE_EQ(fa.totalemerce, 120.10);
    const RecPianoConti c = account(q("00101"));
    EXPECT_DOUBLE_EQ(c.fatturato, 120.10);
    EXPECT_EQ(c.dataultimafattura, q("20020331"));
    const auto ag = all<RecAgente>(q("ag"));
    ASSERT_EQ(ag.size(), 1u);
    EXPECT_DOUBLE_EQ(ag[0].second.provvigione, 6.01);
    EXPECT_EQ(ag[0].second.tipopagamento, q("rb"));
    EXPECT_EQ(ag[0].second.datascadenza, q("20020531"));
    EXPECT_EQ(ag[0].second.numerodocumento, q("100023"));
    EXPECT_EQ(ag[0].second.numerofattura, q("000023"));

    // The invoice's record.
    const RecDocumenti r = record<RecDocumenti>(q("xx"), e.chiave);
    EXPECT_EQ(r.tipofattura, 2);
    EXPECT_EQ(r.numerofattura, q("100023"));
    EXPECT_EQ(r.datafattura, q("20020331"));
    EXPECT_TRUE(r.numerobollavendita.isEmpty());
    EXPECT_EQ(r.numeroregistrazione, q("42"));
    const char* righe[] = {"", "**", "ART1", "**", "ART2", "**", "ART3", ""};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(r.codicearticolo[std::size_t(i)], q(righe[i])) << i;
        EXPECT_TRUE(r.movimentomagazzino[std::size_t(i)].isEmpty());
    }
    EXPECT_EQ(r.descrizione[1], q("Documento 5 del 10/03/2002"));
    EXPECT_EQ(r.descrizione[3], q("colore blu"));
    EXPECT_EQ(r.descrizione[5], q("Documento 7 del 31/03/2002"));
    EXPECT_DOUBLE_EQ(r.spesetrasporto, 10);
    EXPECT_DOUBLE_EQ(r.spesebollo, 1.81);
    EXPECT_DOUBLE_EQ(r.scontocassa, 3);
    EXPECT_DOUBLE_EQ(r.totalemerce, 120.10);
    EXPECT_DOUBLE_EQ(r.provvigioneagente1, 6.01);
    EXPECT_TRUE(r.riganote.isEmpty());
    EXPECT_EQ(r.porto, 0);
    EXPECT_EQ(r.trasportoamezzo, 0);
    EXPECT_EQ(r.bollariepilogativa, 0);
    EXPECT_EQ(counter(q("fv1")).numero, 23);
    EXPECT_EQ(counter(q("fv1")).data, q("20020331"));

    // The notes: three fields changed, nothing else; 9 and the foreign one untouched.
    for (const auto& [chiave, prima] : {std::pair{q("00000101"), b5}, std::pair{q("00000102"), b7}}) {
        RecDocumenti dopo = record<RecDocumenti>(q("xx"), chiave);
        EXPECT_EQ(dopo.numerofattura, q("riep."));
        EXPECT_EQ(dopo.datafattura, q("20020331"));
        EXPECT_EQ(dopo.riffatturariepilogativa, q("100023"));
        dopo.numerofattura = prima.numerofattura;
        dopo.datafattura = prima.datafattura;
        dopo.riffatturariepilogativa = prima.riffatturariepilogativa;
        EXPECT_TRUE(RecDocumenti::type().equal(dopo, prima)) << chiave.toStdString();
    }
    EXPECT_TRUE(record<RecDocumenti>(q("xx"), q("00000103")).numerofattura.isEmpty());
    EXPECT_TRUE(record<RecDocumenti>(q("xx"), q("00000104")).numerofattura.isEmpty());

    // A second run finds nothing.
    fake->clear();
    FatturaRiepilogativa ancora = fattura();
    ancora.documento.numero = q("24");
    EXPECT_FALSE(registraFatturaRiepilogativa(ancora).registrato());
    EXPECT_EQ(fake->lastMessage(), q("Il totale fattura è uguale a zero"));
}

TEST_F(FatturaRiep, ChecksBeepOnly)
{
    const Stato prima = stato();
    const struct {
        const char* nome;
        void (*cambia)(FatturaRiepilogativa&);
        CampoDocumento campo;
        bool alRegistro = false;
    } casi[] = {
        {"no customer", [](FatturaRiepilogativa& f) { f.documento.nomeparte.clear(); }, CampoDocumento::Nessuno},
        {"0", [](FatturaRiepilogativa& f) { f.documento.numero = q("0"); }, CampoDocumento::Nessuno},
        {"no date", [](FatturaRiepilogativa& f) { f.documento.data = q("__/__/____"); }, CampoDocumento::Nessuno},
        {"100000", [](FatturaRiepilogativa& f) { f.documento.numero = q("100000"); }, CampoDocumento::Numero},
        {"register 10", [](FatturaRiepilogativa& f) { f.documento.registro = q("10"); }, CampoDocumento::Nessuno, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        fake->clear();
        FatturaRiepilogativa f = fattura();
        c.cambia(f);
        const EsitoFattura e = registraFatturaRiepilogativa(f);
        EXPECT_FALSE(e.registrato());
        EXPECT_EQ(e.rifiuto.campo, c.campo);
        EXPECT_EQ(e.alRegistro, c.alRegistro);
        EXPECT_EQ(fake->beeps(), 1);
        EXPECT_TRUE(fake->messages().empty());
    }
    // Every note after the date.
    FatturaRiepilogativa f = fattura();
    f.documento.data = q("01/03/2002");
    EXPECT_FALSE(registraFatturaRiepilogativa(f).registrato());
    EXPECT_EQ(fake->lastMessage(), q("Il totale fattura è uguale a zero"));
    invariato(prima);
}

TEST_F(FatturaRiep, ANumberTakenMeanwhile)
{
    const Stato prima = stato();
    auto prendi = [&] { documento(150, 6, q("100023")); };
    fake->answers.push_back(Answer::No);
    EXPECT_FALSE(registraFatturaRiepilogativa(fattura(), prendi).registrato());
    Stato conPresa = prima;
    conPresa.xx = all<RecDocumenti>(q("xx"));
    invariato(conPresa);
    fake->answers.push_back(Answer::Yes);
    const EsitoFattura e = registraFatturaRiepilogativa(fattura());
    ASSERT_TRUE(e.registrato());
    EXPECT_EQ(e.numero, 24);
    EXPECT_EQ(record<RecDocumenti>(q("xx"), e.chiave).numerofattura, q("100024"));
    EXPECT_EQ(counter(q("fv1")).numero, 24);
}

TEST_F(FatturaRiep, TwoWorkstationsInvoiceEachNoteOnce)
{
    const EsitoFattura e = registraFatturaRiepilogativa(fattura(), [&] {
        FatturaRiepilogativa altra = fattura();
        altra.documento.numero = q("30");
        ASSERT_TRUE(registraFatturaRiepilogativa(altra).registrato());
    });
    EXPECT_FALSE(e.registrato());
    EXPECT_EQ(fake->lastMessage(), q("Il totale fattura è uguale a zero"));
    EXPECT_EQ(record<RecDocumenti>(q("xx"), q("00000101")).riffatturariepilogativa, q("100030"));
    EXPECT_EQ(all<RecFatt>(q("fa")).size(), 1u);
}

TEST_F(FatturaRiep, AFailedWriteLeavesNothing)
{
    const Stato prima = stato();
    const int fallite = test::ogniScrittura([&] { return registraFatturaRiepilogativa(fattura()); },
                                            [&](const EsitoFattura& e, bool scattato) {
                                                if (!scattato)
                                                    return;
                                                EXPECT_FALSE(e.registrato());
                                                invariato(prima);
                                            });
    EXPECT_GT(fallite, 15);
}

TEST_F(FatturaRiep, TheLineLimit)
{
    RecDocumenti grande = bolla(40, "20020305", "00103");
    for (int k = 1; k <= 398; ++k)
        riga(grande, k, "ART1", 1, 1, 1, "22");
    put(q("xx"), q("00000110"), grande);
    const Stato prima = stato();
    EXPECT_FALSE(registraFatturaRiepilogativa(fattura("Neri Luca")).registrato());
    EXPECT_EQ(fake->lastMessage(), q("La fattura riepilogativa supera il  numero massimo di righe consentito"));
    invariato(prima);
    grande.codicearticolo[398].clear();
    put(q("xx"), q("00000110"), grande);
    const EsitoFattura e = registraFatturaRiepilogativa(fattura("Neri Luca"));
    ASSERT_TRUE(e.registrato());
    EXPECT_EQ(record<RecDocumenti>(q("xx"), e.chiave).codicearticolo[398], q("ART1"));
}

TEST_F(FatturaRiep, ManyNotesOfOneLine)
{
    for (int i = 0; i < 150; ++i) {
        RecDocumenti b = bolla(100 + i, "20020305", "00103");
        riga(b, 1, "ART2", 1, 1, 1, "10");
        put(q("xx"), chiaveNumerata(300 + i), b);
    }
    const EsitoFattura e = registraFatturaRiepilogativa(fattura("Neri Luca"));
    ASSERT_TRUE(e.registrato());
    EXPECT_EQ(record<RecDocumenti>(q("xx"), e.chiave).codicearticolo[300], q("ART2"));
    EXPECT_DOUBLE_EQ(record<RecDocumenti>(q("xx"), e.chiave).totalemerce, 150);
}

TEST_F(FatturaRiep, AnArticleMissingFromWarehouse01WritesNothing)
{
    RecDocumenti b = record<RecDocumenti>(q("xx"), q("00000102"));
    b.codicearticolo[1] = q("ART9");
    put(q("xx"), q("00000102"), b);
    const Stato prima = stato();
    EXPECT_FALSE(registraFatturaRiepilogativa(fattura()).registrato());
    EXPECT_EQ(fake->lastMessage(), q("Il codice ART9 non è registrato"));
    invariato(prima);
}

// Treatments: exempt, suspended, no condition; and a negative note.
TEST_F(FatturaRiep, ExemptCustomer)
{
    RecPianoConti c = account(q("00101"));
    c.esenteiva = 1;
    c.codiva = q("E");
    put(q("pc"), q("00101"), c);
    const EsitoFattura e = registraFatturaRiepilogativa(fattura());
    ASSERT_TRUE(e.registrato());
    const auto iv = all<RecIvaVendite>(q("iv"));
    ASSERT_EQ(iv.size(), 2u);
    EXPECT_EQ(iv[0].second.codiva, q("E"));
    EXPECT_EQ(iv[1].second.codiva, q("ES"));
    EXPECT_DOUBLE_EQ(iv[1].second.imponibile, 1.81);
    EXPECT_EQ(iv[0].second.aliquota, q("0"));
    for (const auto& [k, l] : all<RecMovContabili>(q("mc")))
        EXPECT_NE(l.sottoconto, q("00012"));
}

TEST_F(FatturaRiep, SuspendedCustomerAndNoCondition)
{
    RecPianoConti c = account(q("00101"));
    c.sospensioneiva = 1;
    c.condizionepagamento.clear();
    put(q("pc"), q("00101"), c);
    ASSERT_TRUE(registraFatturaRiepilogativa(fattura()).registrato());
    EXPECT_TRUE(all<RecIvaVendite>(q("iv")).empty());
    EXPECT_TRUE(all<RecScadClientiRb>(q("st")).empty());
    bool iva = false, banca = false;
    for (const auto& [k, l] : all<RecMovContabili>(q("mc"))) {
        iva = iva || l.sottoconto == q("00012");
        banca = banca || l.sottoconto == q("00022");
    }
    EXPECT_TRUE(iva);
    EXPECT_FALSE(banca);
}

TEST_F(FatturaRiep, ANegativeVatTotalStillBalances)
{
    // Neri Luca: no cash discount, stamp duty or condition.
    RecDocumenti meno = bolla(50, "20020305", "00103");
    riga(meno, 1, "ART1", 1, -50, -50, "22");
    put(q("xx"), q("00000130"), meno);
    RecDocumenti piu = bolla(51, "20020306", "00103");
    riga(piu, 1, "ART1", 1, 20, 20, "22");
    put(q("xx"), q("00000131"), piu);
    ASSERT_TRUE(registraFatturaRiepilogativa(fattura("Neri Luca")).registrato());
    Money dare, avere;
    std::map<QString, std::pair<double, double>> conti;
    for (const auto& [k, l] : all<RecMovContabili>(q("mc"))) {
        dare += Money::fromDouble(l.dare);
        avere += Money::fromDouble(l.avere);
        conti[l.sottoconto] = {l.dare, l.avere};
    }
    EXPECT_EQ(dare, avere);
    EXPECT_DOUBLE_EQ(conti[q("00103")].first, -36.60);
    EXPECT_DOUBLE_EQ(conti[q("00060")].second, -30);
    EXPECT_DOUBLE_EQ(conti[q("00012")].second, -6.60);
    const auto iv = all<RecIvaVendite>(q("iv"));
    ASSERT_EQ(iv.size(), 1u);
    EXPECT_DOUBLE_EQ(iv[0].second.imponibile, -30);
    EXPECT_DOUBLE_EQ(iv[0].second.importoiva, -6.60);
}

TEST_F(FatturaRiep, LireEdition)
{
    RecDocumenti b = bolla(60, "20020305", "00101");
    riga(b, 1, "ART1", 1, 10005, 10005, "22");
    Documento d;
    caricaSlot(d, civa, kPosizioneSlotFattura);
    unisciRighe(d, {&b}, kUnioneFattura);
    d.contropartite[2] = q("00060");
    RegoleTotali r;
    r.edizione = Edition::Lire;
    r.scontocassa = Money::fromUnits(3);
    r.merceInteraPerRiga = true;
    const Totali t = calcola1(d, r);
    EXPECT_EQ(d.imponibilislot[0], Money::fromUnits(9705));
    EXPECT_EQ(d.impostaslot[0], Money::fromUnits(2136));
    EXPECT_EQ(t.totaledocumento, Money::fromUnits(11841));
    const auto voci = riepilogoContropartite(d, t, r.scontocassa, Edition::Lire);
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].importo, Money::fromUnits(9705));
}

}  // namespace
