// The revision of an invoice, a credit note and a receipt: what the stored
// document posted taken back in "&Registra"'s unit and posted again.

#include "documents/revisione.h"

#include "documents/conti_fixture.h"
#include "support/ogni_scrittura.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace lumera;

namespace {

using libritest::q;
using documentstest::quantita;
using documentstest::riga;
using RevisioneConti = documentstest::LibriConti;

// A table of cases, each on books of its own.
template <class C>
class Tabella : public RevisioneConti, public testing::WithParamInterface<C> {};

const std::vector<std::string> kGiornaleFattura = {
    "00100 D 744.40", "00040 C 500.00", "00041 C 100.00", "00016 C 20.00", "00012 C 124.40",
    "00100 C 372.20 Ric. bancaria 30/04/2002", "00100 C 372.20 Ric. bancaria 31/05/2002",
    "00022 D 744.40 Ric. bancaria"};

TEST_F(RevisioneConti, TheInvoiceAsIssued)
{
    registra(fattura());
    EXPECT_EQ(giornale(), kGiornaleFattura);
    EXPECT_EQ(lineeDi(q("42")).size(), 8u);
    EXPECT_EQ(iva(), (std::vector<std::string>{"100012 22 520.00 114.40", "100012 10 100.00 10.00"}));
    EXPECT_EQ(scadenze(), (std::vector<std::string>{"st 100012 20020315 372.20 20020430",
                                                    "st 100012 20020315 372.20 20020531"}));
    EXPECT_EQ(fatt(), (std::vector<std::string>{"100012 20020315 600.00"}));
    EXPECT_EQ(fatturato(), 600);
    EXPECT_EQ(provvigioni(), (std::vector<std::string>{"00200 100012 30.00 rb 20020531 ", "00201 100012 12.00 rb 20020531 "}));
    EXPECT_EQ(registrato().numeroregistrazione, q("42"));
}

TEST_F(RevisioneConti, RegisteredUnchangedPostsTheSameUnderANewNumber)
{
    registra(fattura());
    const Quadro prima = quadro(false);
    RevisioneDocumento r = apri(8, "12");
    EXPECT_EQ(r.giornale.linee.size(), 8u);
    const EsitoDocumento e = registraRevisione(r, r.registrazione);
    ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
    EXPECT_TRUE(lineeDi(q("42")).empty());
    const auto nuove = lineeDi(q("50"));
    ASSERT_EQ(nuove.size(), 8u);
    EXPECT_EQ(all<RecMovContabili>(q("mc")).front().first, q("00000050"));
    EXPECT_EQ(quadro(false), prima);
    EXPECT_EQ(registrato().numeroregistrazione, q("50"));
    EXPECT_EQ(registrato().provvigioneagente1, 30);
    EXPECT_EQ(registrato().provvigioneagente2, 12);
    EXPECT_FALSE(e.tenuti.scadenze || e.tenuti.provvigioni);
    EXPECT_TRUE(fake->messages().empty());
}

// What a changed revision posts, against the invoice as issued.
struct CasoCambiato {
        const char* nome;
        std::function<void(RegistrazioneDocumento&)> cambia;
        std::vector<std::string> giornale, iva, scadenze, fatt, provvigioni;
        double fatturato;
};
const std::vector<CasoCambiato> kCambiate = {
        {"B twice",
         [](RegistrazioneDocumento& g) { quantita(g, 2, 2); },
         {"00100 D 854.40", "00040 C 500.00", "00041 C 200.00", "00016 C 20.00", "00012 C 134.40",
          "00100 C 427.20 Ric. bancaria 30/04/2002", "00100 C 427.20 Ric. bancaria 31/05/2002",
          "00022 D 854.40 Ric. bancaria"},
         {"100012 22 520.00 114.40", "100012 10 200.00 20.00"},
         {"st 100012 20020315 427.20 20020430", "st 100012 20020315 427.20 20020531"},
         {"100012 20020315 700.00"},
         {"00200 100012 35.00 rb 20020531 ", "00201 100012 14.00 rb 20020531 "},
         700},
        {"dated 16/03",
         [](RegistrazioneDocumento& g) { g.documento.data = q("16/03/2002"); },
         kGiornaleFattura,
         {"100012 22 520.00 114.40", "100012 10 100.00 10.00"},
         {"st 100012 20020316 372.20 20020430", "st 100012 20020316 372.20 20020531"},
         {"100012 20020316 600.00"},
         {"00200 100012 30.00 rb 20020531 ", "00201 100012 12.00 rb 20020531 "},
         600},
};
using RevisioniCambiate = Tabella<CasoCambiato>;

TEST_P(RevisioniCambiate, PostTheDifference)
{
    const CasoCambiato& c = GetParam();
    {
        registra(fattura());
        // Another year's invoice 12 of the customer: its item stays.
        RecScadClientiRd vecchia;
        vecchia.numerodocumento = q("100012");
        vecchia.datadocumento = q("20010310");
        vecchia.cliente = q("00100");
        vecchia.importo = 99;
        vecchia.datascadenza = q("20010430");
        put(q("sd"), q("00000077"), vecchia);
        const auto saldiPrima = saldi();
        RevisioneDocumento r = apri(8, "12");
        RegistrazioneDocumento g = r.registrazione;
        c.cambia(g);
        const EsitoDocumento e = registraRevisione(r, g);
        ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
        EXPECT_EQ(giornale(), c.giornale);
        EXPECT_EQ(lineeDi(q("50")).size(), c.giornale.size());
        EXPECT_EQ(iva(), c.iva);
        std::vector<std::string> attese = c.scadenze;
        attese.push_back("sd 100012 20010310 99.00 20010430 ");
        EXPECT_EQ(scadenze(), attese);
        EXPECT_EQ(fatt(), c.fatt);
        EXPECT_EQ(provvigioni(), c.provvigioni);
        EXPECT_EQ(fatturato(), c.fatturato);
        // The balances move by the difference only.
        const auto dopo = saldi();
        const double diff = c.fatturato - 600;
        const double conIva = diff == 0 ? 0 : 110;
        EXPECT_DOUBLE_EQ(dopo.at("00100").first - saldiPrima.at("00100").first, conIva);
        EXPECT_DOUBLE_EQ(dopo.at("00100").second - saldiPrima.at("00100").second, conIva);
        EXPECT_DOUBLE_EQ(dopo.at("00041").second - saldiPrima.at("00041").second, diff);
        EXPECT_DOUBLE_EQ(dopo.at("00012").second - saldiPrima.at("00012").second, diff / 10);
        EXPECT_DOUBLE_EQ(dopo.at("00022").first - saldiPrima.at("00022").first, conIva);
        EXPECT_DOUBLE_EQ(dopo.at("00040").second, saldiPrima.at("00040").second);
        EXPECT_EQ(registrato().numeroregistrazione, q("50"));
    }
}
INSTANTIATE_TEST_SUITE_P(Casi, RevisioniCambiate, testing::ValuesIn(kCambiate));

// A collected due date or a paid commission: kept, told, never written twice.
struct CasoTenuto {
        const char* nome;
        const char* pagamento;
        bool incassata, pagata;
        const char* avviso;
};
const std::vector<CasoTenuto> kTenuti = {
        {"collected", "Rimessa diretta 30 gg. f.m.", true, false,
         "Una rata della fattura risulta già saldata: le scadenze della fattura non sono state modificate"},
        {"paid", "Ricevuta bancaria 30/60 gg. f.m.", false, true,
         "Una provvigione del documento risulta già pagata: le provvigioni non sono state modificate"},
};
using ScadenzeEProvvigioniTenute = Tabella<CasoTenuto>;

TEST_P(ScadenzeEProvvigioniTenute, StayAndAreTold)
{
    const CasoTenuto& c = GetParam();
    {
        registra(fattura(c.pagamento));
        if (c.incassata)
            salda(false);
        // A commission of "00200" for another invoice is never touched.
        RecAgente altra;
        altra.agente = q("00200");
        altra.cliente = q("00100");
        altra.numerodocumento = q("100013");
        altra.provvigione = 7;
        put(q("ag"), q("00000099"), altra);
        if (c.pagata)
            salda(true);
        const auto scadenzePrima = scadenze(true);
        const auto provvigioniPrima = provvigioni(true);
        RevisioneDocumento r = apri(8, "12");
        RegistrazioneDocumento g = r.registrazione;
        g.documento.descrizioni[1] = q("Riga cambiata");
        const EsitoDocumento e = registraRevisione(r, g);
        ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
        EXPECT_EQ(e.tenuti.scadenze, c.incassata);
        EXPECT_EQ(e.tenuti.provvigioni, c.pagata);
        if (c.incassata) {
            EXPECT_EQ(scadenze(true), scadenzePrima);
        }
        if (c.pagata) {
            EXPECT_EQ(provvigioni(true), provvigioniPrima);
        } else {
            EXPECT_EQ(provvigioni().size(), 3u);
            EXPECT_EQ(provvigioni(true).back(), provvigioniPrima.back());  // "00000099", untouched
        }
        EXPECT_EQ(registrato().provvigioneagente1, 30);
        EXPECT_EQ(registrato().provvigioneagente2, 12);
        EXPECT_EQ(registrato().descrizione[1], q("Riga cambiata"));
        EXPECT_TRUE(lineeDi(q("42")).empty());
        EXPECT_FALSE(lineeDi(registrato().numeroregistrazione).empty());
        EXPECT_EQ(fatt(), (std::vector<std::string>{"100012 20020315 600.00"}));
        EXPECT_EQ(fatturato(), 600);
        EXPECT_EQ(iva().size(), 2u);
        avvisaTenuti(e.tenuti);
        EXPECT_EQ(fake->lastMessage().toStdString(), c.avviso);
    }
}
INSTANTIATE_TEST_SUITE_P(Casi, ScadenzeEProvvigioniTenute, testing::ValuesIn(kTenuti));

struct CasoRifiutato {
        const char* nome;
        bool pagata;
        std::function<void(RegistrazioneDocumento&)> cambia;
};
const std::vector<CasoRifiutato> kRifiutati = {
        {"total", false, [](RegistrazioneDocumento& g) { quantita(g, 2, 2); }},
        {"date", false, [](RegistrazioneDocumento& g) { g.documento.data = q("16/03/2002"); }},
        {"payment", false, [](RegistrazioneDocumento& g) { g.documento.condizionepagamento = q("Ricevuta bancaria 30/60 gg. f.m."); }},
        {"paid, total", true, [](RegistrazioneDocumento& g) { quantita(g, 2, 2); }},
};
using CambiSuUnIncasso = Tabella<CasoRifiutato>;

TEST_P(CambiSuUnIncasso, AreRefusedWithNothingWritten)
{
    const CasoRifiutato& c = GetParam();
    {
        registra(fattura("Rimessa diretta 30 gg. f.m."));
        salda(c.pagata);
        const Quadro prima = quadro(true);
        const RecDocumenti rec = registrato();
        RevisioneDocumento r = apri(8, "12");
        RegistrazioneDocumento g = r.registrazione;
        c.cambia(g);
        const EsitoDocumento e = registraRevisione(r, g);
        EXPECT_FALSE(e.registrato());
        EXPECT_EQ(e.rifiuto.titolo, q("Attenzione"));
        EXPECT_EQ(e.rifiuto.testo, c.pagata ? q("Una provvigione del documento risulta già pagata: annullare prima il pagamento")
                                            : q("Una rata del documento risulta già incassata: annullare prima l'incasso"));
        EXPECT_EQ(quadro(true), prima);
        EXPECT_TRUE(RecDocumenti::type().equal(registrato(), rec));
    }
}
INSTANTIATE_TEST_SUITE_P(Casi, CambiSuUnIncasso, testing::ValuesIn(kRifiutati));

// The check against a collected instalment compares the document's own
// total with the window's: with a cash discount both take it.
TEST_F(RevisioneConti, ACashDiscountedInvoiceWithACollectedInstalmentTakesADescriptionChange)
{
    RegistrazioneDocumento f = fattura("Rimessa diretta 30 gg. f.m.");
    f.scontocassa = 2;
    f.totali.scontocassa = Money::fromUnits(2);
    registra(f);
    salda(false);
    const Quadro prima = quadro(false);
    // The caller's boxes before the load held no discount.
    RevisioneDocumento r = apri(8, "12");
    EXPECT_EQ(r.registrazione.totali.scontocassa, Money::fromUnits(2));
    EXPECT_EQ(r.registrazione.scontocassa, 2);
    {
        // A changed total is still refused, nothing written.
        RegistrazioneDocumento g = r.registrazione;
        quantita(g, 2, 2);
        const EsitoDocumento e = registraRevisione(r, g);
        EXPECT_FALSE(e.registrato());
        EXPECT_EQ(e.rifiuto.testo, q("Una rata del documento risulta già incassata: annullare prima l'incasso"));
        EXPECT_EQ(quadro(false), prima);
    }
    // The window's totals after the load: its discount box shows the record's.
    RegistrazioneDocumento g = r.registrazione;
    g.totali = regoleTotali(parametri(), Edition::Euro);
    g.totali.scontocassa = Money::fromDouble(g.scontocassa);
    g.documento.descrizioni[1] = q("Riga cambiata");
    const EsitoDocumento e = registraRevisione(r, g);
    ASSERT_TRUE(e.registrato()) << e.rifiuto.testo.toStdString();
    EXPECT_TRUE(e.tenuti.scadenze);
    EXPECT_EQ(registrato().descrizione[1], q("Riga cambiata"));
    EXPECT_EQ(registrato().scontocassa, 2);
    // Posted again as before, the discount included.
    EXPECT_EQ(quadro(false), prima);
}

TEST_F(RevisioneConti, ARegistrationGoneSinceTheOpeningIsRefused)
{
    registra(fattura());
    RevisioneDocumento r = apri(8, "12");
    // The single cancellation of "42" on another workstation.
    togliGiornale();
    const Quadro prima = quadro(true);
    const RecDocumenti rec = registrato();
    EXPECT_FALSE(registraRevisione(r, r.registrazione).registrato());
    EXPECT_FALSE(fake->messages().empty());
    EXPECT_EQ(quadro(true), prima);
    EXPECT_TRUE(RecDocumenti::type().equal(registrato(), rec));
}

TEST_F(RevisioneConti, LinesGoneBeforeTheOpeningStillTakeTheRest)
{
    registra(fattura());
    togliGiornale();
    RevisioneDocumento r = apri(8, "12");
    EXPECT_TRUE(r.giornale.linee.empty());
    ASSERT_TRUE(registraRevisione(r, r.registrazione).registrato());
    EXPECT_EQ(giornale(), kGiornaleFattura);
    EXPECT_EQ(iva().size(), 2u);
    EXPECT_EQ(scadenze().size(), 2u);
    EXPECT_EQ(fatt(), (std::vector<std::string>{"100012 20020315 600.00"}));
    EXPECT_EQ(provvigioni().size(), 2u);
    EXPECT_EQ(fatturato(), 600);
}

using NotaCreditoRivista = Tabella<int>;

// With and without the credit note's due date (notacreditoscadenzario).
TEST_P(NotaCreditoRivista, PostsAgainUnderANewNumber)
{
    const int scadenzario = GetParam();
    {
        parametri().notacreditoscadenzario = scadenzario;
        registra(nota());
        const auto linee = lineeDi(q("42"));
        ASSERT_EQ(linee.size(), 3u);
        EXPECT_EQ(linee[0].partita, q("0010020020315000012"));
        EXPECT_EQ(giornale(), (std::vector<std::string>{"00100 C 305.00", "00040 D 250.00", "00012 D 55.00"}));
        EXPECT_EQ(iva(), (std::vector<std::string>{"100003 22 -250.00 -55.00"}));
        EXPECT_EQ(fatt(), (std::vector<std::string>{"100003 20020320 -250.00"}));
        EXPECT_EQ(fatturato(), -250);
        EXPECT_EQ(provvigioni(), (std::vector<std::string>{"00200 100003 -12.50 rd  ", "00201 100003 -5.00 rd  "}));
        const auto saldiPrima = saldi();
        const auto sd = all<RecScadClientiRd>(q("sd"));
        ASSERT_EQ(sd.size(), std::size_t(scadenzario));
        const QString scadenza = sd.empty() ? QString() : sd[0].second.datascadenza;
        if (scadenzario == 1) {
            EXPECT_EQ(sd[0].second.importo, -305);
        }
        RevisioneDocumento r = apri(kTipoNotaCredito, "3");
        RegistrazioneDocumento g = r.registrazione;
        g.documento.prezzi[1] = 200;
        g.documento.importi[1] = 200;
        ASSERT_TRUE(registraRevisione(r, g).registrato());
        EXPECT_TRUE(lineeDi(q("42")).empty());
        EXPECT_EQ(lineeDi(q("45")).size(), 3u);
        EXPECT_EQ(lineeDi(q("45"))[0].partita, q("0010020020315000012"));
        EXPECT_EQ(giornale(), (std::vector<std::string>{"00100 C 244.00", "00040 D 200.00", "00012 D 44.00"}));
        EXPECT_EQ(iva(), (std::vector<std::string>{"100003 22 -200.00 -44.00"}));
        EXPECT_EQ(fatt(), (std::vector<std::string>{"100003 20020320 -200.00"}));
        EXPECT_EQ(fatturato(), -200);
        EXPECT_DOUBLE_EQ(saldi().at("00100").second - saldiPrima.at("00100").second, -61);
        EXPECT_EQ(provvigioni(), (std::vector<std::string>{"00200 100003 -10.00 rd  ", "00201 100003 -4.00 rd  "}));
        EXPECT_EQ(registrato().numeroregistrazione, q("45"));
        const std::vector<std::string> attese = {"sd 100003 20020320 -244.00 " + scadenza.toStdString() + ' '};
        EXPECT_EQ(scadenze(), scadenzario == 1 ? attese : std::vector<std::string>{});
    }
}
INSTANTIATE_TEST_SUITE_P(Casi, NotaCreditoRivista, testing::Values(0, 1));

// A credit note that returns goods: a failed article rewrite of its
// take-back (after its movement's delete) is told at the credit note's own
// position and nothing changes.
TEST_F(RevisioneConti, ACreditNotesFailedStockTakeBackIsToldAtItsPosition)
{
    parametri().resonotacredito = 1;
    registra(nota());
    ASSERT_EQ(all<RecMovimMagazzino>(q("mm")).size(), 1u);
    RevisioneDocumento r = apri(kTipoNotaCredito, "3");
    const Quadro prima = quadro(true);
    const RecMagazzino a = articolo("A");
    int scritture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::UnitWrite && ++scritture == 2 ? int(VmxIoError) : 0;
    });
    const EsitoDocumento e = registraRevisione(r, r.registrazione);
    testhooks::setHook({});
    EXPECT_FALSE(e.registrato());
    const auto m = messaggi();
    EXPECT_TRUE(std::any_of(m.begin(), m.end(), [](const std::string& t) { return t.find("Posizione:  2587") != t.npos; }))
        << testing::PrintToString(m);
    EXPECT_EQ(quadro(true), prima);
    EXPECT_TRUE(RecMagazzino::type().equal(articolo("A"), a));
    EXPECT_EQ(all<RecMovimMagazzino>(q("mm")).size(), 1u);
}

struct CasoRicevuta {
        const char* nome;
        std::function<void(RegistrazioneDocumento&)> cambia;
        std::vector<std::string> ic;
        double scarico, valore;
};
const std::vector<CasoRicevuta> kRicevute = {
        {"unchanged", [](RegistrazioneDocumento&) {}, {"200042 22 10.00 2.20"}, 1, 10},
        {"two", [](RegistrazioneDocumento& g) { quantita(g, 1, 2); }, {"200042 22 20.00 4.40"}, 2, 20},
        {"another line on 10",
         [](RegistrazioneDocumento& g) {
             riga(g.documento, 2, "B", 1, 11, "10", "");
         },
         {"200042 22 10.00 2.20", "200042 10 10.00 1.00"}, 1, 10},
};
using RicevutaRivista = Tabella<CasoRicevuta>;

TEST_P(RicevutaRivista, RegisterLinesAndStockOnly)
{
    const CasoRicevuta& c = GetParam();
    {
        registra(ricevuta());
        EXPECT_EQ(corrispettivi(), (std::vector<std::string>{"200042 22 10.00 2.20"}));
        ASSERT_EQ(all<RecMovimMagazzino>(q("mm")).size(), 1u);
        EXPECT_EQ(all<RecMovimMagazzino>(q("mm"))[0].second.valore, 10);
        RevisioneDocumento r = apri(kTipoCorrispettivo, "42", "2");
        RegistrazioneDocumento g = r.registrazione;
        c.cambia(g);
        ASSERT_TRUE(registraRevisione(r, g).registrato());
        EXPECT_EQ(corrispettivi(), c.ic);
        const auto ic = all<RecIvaCorrispettivi>(q("ic"));
        for (std::size_t i = 1; i < ic.size(); ++i)
            EXPECT_EQ(ic[i].first.trimmed().toInt(), ic[i - 1].first.trimmed().toInt() + 1);
        const RecMagazzino a = articolo("A");
        EXPECT_EQ(a.scarico, c.scarico);
        EXPECT_EQ(a.valorescarico, c.valore);  // net of VAT, never the gross amount
        const auto mm = all<RecMovimMagazzino>(q("mm"));
        EXPECT_EQ(mm[0].second.quantita, c.scarico);
        EXPECT_EQ(mm[0].second.valore, c.valore);
        EXPECT_TRUE(giornale().empty());
        EXPECT_TRUE(scadenze().empty());
        EXPECT_EQ(counter(q("co2")).numero, 42);
    }
}
INSTANTIATE_TEST_SUITE_P(Casi, RicevutaRivista, testing::ValuesIn(kRicevute));

TEST_F(RevisioneConti, AForeignInvoiceKeepsItsTurnover)
{
    registra(estera());
    EXPECT_EQ(giornale(), (std::vector<std::string>{"00100 D 1.07", "00040 C 0.88", "00012 C 0.19"}));
    EXPECT_DOUBLE_EQ(fatturato(), 0.88);
    for (int volta = 0; volta < 2; ++volta) {
        RevisioneDocumento r = apri(8, "13");
        ASSERT_TRUE(registraRevisione(r, r.registrazione).registrato());
        EXPECT_DOUBLE_EQ(fatturato(), 0.88);
        EXPECT_EQ(giornale(), (std::vector<std::string>{"00100 D 1.07", "00040 C 0.88", "00012 C 0.19"}));
        const RecDocumenti rec = registrato();
        EXPECT_EQ(rec.importo[1], 0.29);
        EXPECT_EQ(rec.importo[2], 0.29);
        EXPECT_EQ(rec.cambio, 1.5);
    }
}

TEST_F(RevisioneConti, AnAccompanyingInvoiceTakesBackItsStockToo)
{
    RegistrazioneDocumento f = fattura();
    f.documento.tipo = 9;
    registra(f);
    const Quadro prima = quadro(false);
    const RecMagazzino a = articolo("A"), b = articolo("B");
    EXPECT_EQ(a.scarico, 2);
    RevisioneDocumento r = apri(9, "12");
    RegistrazioneDocumento g = r.registrazione;
    quantita(g, 1, 3);
    ASSERT_TRUE(registraRevisione(r, g).registrato());
    EXPECT_EQ(articolo("A").scarico, 3);
    EXPECT_EQ(articolo("A").valorescarico, 750);
    EXPECT_TRUE(RecMagazzino::type().equal(articolo("B"), b));
    const auto mm = all<RecMovimMagazzino>(q("mm"));
    ASSERT_EQ(mm.size(), 2u);
    EXPECT_EQ(mm[0].first, q("00000003"));
    EXPECT_EQ(registrato().movimentomagazzino[1], q("00000003"));
    EXPECT_EQ(registrato().tipofattura, 1);
    EXPECT_EQ(fatturato(), prima.fatturato + 250);
    // Back to as issued: everything as before.
    r = apri(9, "12");
    ASSERT_TRUE(registraRevisione(r, f).registrato());
    EXPECT_EQ(quadro(false), prima);
    EXPECT_TRUE(RecMagazzino::type().equal(articolo("A"), a));
}

TEST_F(RevisioneConti, ADeliveryNoteAfterAnInvoiceStoresNoRegistration)
{
    registra(fattura());
    RegistrazioneDocumento b = documento(4, "1", "7", "15/03/2002");
    b.documento.nomeparte = q("Bianchi Spa");
    scegliParte(b.documento, account(q("00100")));
    riga(b.documento, 1, "A", 1, 10, "22", "00040");
    registra(b);
    RevisioneDocumento r = apri(8, "12");
    ASSERT_TRUE(registraRevisione(r, r.registrazione).registrato());
    r = apri(4, "7");
    ASSERT_TRUE(registraRevisione(r, r.registrazione).registrato());
    for (const auto& [k, rec] : all<RecDocumenti>(q("xx")))
        EXPECT_EQ(rec.numeroregistrazione, rec.numerobollavendita.isEmpty() ? q("50") : QString()) << k.toStdString();
}

TEST_F(RevisioneConti, AFailureAtEachWriteLeavesEverythingAsBefore)
{
    registra(fattura("Rimessa diretta 30 gg. f.m."));
    const Quadro prima = quadro(true);
    const RecDocumenti rec = registrato();
    const auto ma = all<RecMagazzino>(q("ma"));
    RevisioneDocumento r = apri(8, "12");
    RegistrazioneDocumento g = r.registrazione;
    quantita(g, 2, 2);
    const RegistrazioneDocumento typed = g;
    const int fallite = test::ogniScrittura([&] { return registraRevisione(r, g); },
                                            [&](const EsitoDocumento& e, bool scattato) {
                                                if (!scattato) {
                                                    EXPECT_TRUE(e.registrato());
                                                    return;
                                                }
                                                EXPECT_FALSE(e.registrato());
                                                EXPECT_EQ(quadro(true), prima);
                                                EXPECT_TRUE(RecDocumenti::type().equal(registrato(), rec));
                                                EXPECT_EQ(all<RecMagazzino>(q("ma")).size(), ma.size());
                                                EXPECT_EQ(g.documento.quantitarighe[2], typed.documento.quantitarighe[2]);
                                            });
    // lines deleted and balances, register lines, due date, turnover, commissions, new postings, record
    EXPECT_GE(fallite, 30);
}

// The commissions of a revision by the articles' percentages, with an
// article gone meanwhile: the unit stops at the edition's position (the
// Lire edition's revision has its own), nothing changes.
struct ProvvigioneSenzaArticolo {
    Edition edizione;
    bool agente1;  // agent 1 by the articles, else agent 2
    int posizione;
};
using ProvvigioniRevisione = Tabella<ProvvigioneSenzaArticolo>;

TEST_P(ProvvigioniRevisione, AFailedArticleReadIsToldAtTheEditionsPosition)
{
    const ProvvigioneSenzaArticolo c = GetParam();
    RecPianoConti cliente = account(q("00100"));
    (c.agente1 ? cliente.tipoprovvigione1 : cliente.tipoprovvigione2) = 2;
    put(q("pc"), q("00100"), cliente);
    registra(fattura());
    RevisioneDocumento r = apri(8, "12");
    r.registrazione.totali = regoleTotali(parametri(), c.edizione);
    const VmxHandle ma = bookstest::openArchive(q("ma"));
    ASSERT_EQ(VmxDelete(ma, chiaveArticolo(q("01"), q("B"))), VmxOk);
    VmxClose(ma);
    const Quadro prima = quadro(true);
    const EsitoDocumento e = registraRevisione(r, r.registrazione);
    EXPECT_FALSE(e.registrato());
    const std::string posizione = "Posizione:  " + std::to_string(c.posizione);
    const auto m = messaggi();
    EXPECT_TRUE(std::any_of(m.begin(), m.end(), [&](const std::string& t) { return t.find(posizione) != t.npos; }))
        << testing::PrintToString(m);
    EXPECT_EQ(quadro(true), prima);
}

const ProvvigioneSenzaArticolo kSenzaArticolo[] = {
    {Edition::Euro, true, 1208},
    {Edition::Euro, false, 1209},
    {Edition::Lire, true, 2641},
    {Edition::Lire, false, 2642},
};
INSTANTIATE_TEST_SUITE_P(Casi, ProvvigioniRevisione, testing::ValuesIn(kSenzaArticolo));

}  // namespace
