#include "registrations/vendite.h"

#include "core/engine/testhooks.h"
#include "core/format.h"
#include "core/keys.h"
#include "support/libri_fixture.h"
#include "support/ogni_scrittura.h"
#include "support/power_cut.h"

#include <algorithm>
#include <functional>
#include <map>

using namespace lumera;

namespace {

using libritest::Vendite;
using libritest::q;
using libritest::confrontaLinee;
using libritest::imp;

Money m(double d) { return Money::fromDouble(d); }


// ---- Invoice -----------------------------------------------------------------

TEST_F(Vendite, InvoiceWritesLinesRegisterImageAndPostings)
{
    const EsitoVendita e = registraVendita(fatturaEsempio());
    ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
    EXPECT_TRUE(fake->events.empty());
    EXPECT_EQ(e.numeroregistrazione, q("42"));
    confrontaLinee(linee(), {{q("00000042"), q("00101"), 2440, 0},
                             {q("00000043"), q("00060"), 0, 1500},
                             {q("00000044"), q("00061"), 0, 500},
                             {q("00000045"), q("00012"), 0, 440}});
    for (const auto& [k, r] : all<RecMovContabili>(q("mc"))) {
        SCOPED_TRACE(qPrintable(k));
        EXPECT_EQ(r.numeroregistrazione, q("42"));
        EXPECT_EQ(r.tiporegistrazione, q("fv"));
        EXPECT_EQ(r.registroiva, q("1"));
        EXPECT_EQ(r.dataregistrazione, q("20020315"));
        EXPECT_EQ(r.numerodocumento, q("000012"));
        EXPECT_EQ(r.partita, r.sottoconto + q("20020315000012"));
    }
    const auto iv = all<RecIvaVendite>(q("iv"));
    ASSERT_EQ(iv.size(), 1u);
    const RecIvaVendite& r = iv[0].second;
    EXPECT_EQ(r.imponibile, 2000.0);
    EXPECT_EQ(r.importoiva, 440.0);
    EXPECT_EQ(r.aliquota, q(" 22"));
    EXPECT_EQ(r.numero, q("00012"));
    EXPECT_EQ(r.registronumero, q("100012"));
    EXPECT_EQ(r.mese, q("03"));
    EXPECT_EQ(r.cliente, q("00101"));

    const auto tt = all<RecTt>(q("tt"));
    ASSERT_EQ(tt.size(), 3u);
    EXPECT_EQ(tt[0].second.colonna1, q("Ricavi A"));
    EXPECT_EQ(tt[0].second.colonna2, q("1.000,00"));
    EXPECT_EQ(tt[0].second.colonna3, q("22"));
    EXPECT_EQ(tt[0].second.colonna4, q("220,00"));
    EXPECT_EQ(tt[2].second.numeroregistrazione, q("42"));

    for (const char* k : {"00101", "00001", "00005"})
        EXPECT_EQ(account(q(k)).progdare, 2440.0) << k;
    EXPECT_EQ(account(q("00060")).progavere, 1500.0);
    EXPECT_TRUE(keysOf(q("st")).empty());  // no terms, no due dates
    EXPECT_EQ(e.numero, 12);
}

TEST_F(Vendite, InvoiceWithTermsWritesItsDueDates)
{
    condizione(q("00101"), q("Ricevuta bancaria 30/60 gg. f.m."));
    ASSERT_EQ(registraVendita(fatturaEsempio()).stato, 0);
    const auto st = all<RecScadClientiRb>(q("st"));
    ASSERT_EQ(st.size(), 2u);
    EXPECT_EQ(st[0].second.datascadenza, q("20020430"));
    EXPECT_EQ(st[1].second.datascadenza, q("20020531"));
    for (const auto& [k, r] : st) {
        EXPECT_EQ(r.importo, 1220.0);
        EXPECT_EQ(r.numerodocumento, q("100012"));
        EXPECT_EQ(r.cliente, q("00101"));
    }
}

TEST_F(Vendite, GroupingOfCounterAccountsAndCodes)
{
    struct Caso {
        const char* nome;
        std::vector<libritest::Riga> righe;  // the total their sum
        std::vector<Linea> attese;
        size_t righeIva;
    };
    const Caso casi[] = {
        // Texts compared exactly: "ricavi A" is no "Ricavi A" (not in the chart: refused).
        {"equal texts, one line",
         {{"Ricavi A", "100,00", "22", "22,00"}, {"Ricavi A", "50,00", "10", "5,00"}},
         {{q("00000042"), q("00101"), 177, 0}, {q("00000043"), q("00060"), 0, 150}, {q("00000044"), q("00012"), 0, 27}},
         2},
        {"a group cancelling out writes no line",
         {{"Ricavi A", "100,00", "22", "22,00"}, {"Ricavi A", "-100,00", "22", "-22,00"}, {"Ricavi B", "10,00", "E"}},
         {{q("00000042"), q("00101"), 10, 0}, {q("00000043"), q("00061"), 0, 10}},
         1},
        {"a negative group is a debit",
         {{"Ricavi A", "200,00", "22", "44,00"}, {"Ricavi B", "-50,00", "22", "-11,00"}},
         {{q("00000042"), q("00101"), 183, 0},
          {q("00000043"), q("00060"), 0, 200},
          {q("00000044"), q("00061"), 50, 0},
          {q("00000045"), q("00012"), 0, 33}},
         1},
        {"all rows exempt: no VAT line",
         {{"Ricavi A", "100,00", "E"}},
         {{q("00000042"), q("00101"), 100, 0}, {q("00000043"), q("00060"), 0, 100}},
         1},
    };
    int n = 12;
    int primo = 42;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case in a fresh journal view: its lines only.
        const Vendita v = fatturaEsempio().con(&Vendita::numerodocumento, QString::number(n++)).con(c.righe);
        const auto prima = linee().size();
        const EsitoVendita e = registraVendita(v);
        ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
        const auto tutte = linee();
        std::vector<Linea> nuove(tutte.begin() + long(prima), tutte.end());
        std::vector<Linea> attese = c.attese;
        for (Linea& l : attese)
            l.chiave = chiaveNumerata(l.chiave.toLongLong() - 42 + primo);
        confrontaLinee(nuove, attese);
        EXPECT_EQ(e.righeIva.size(), c.righeIva);
        primo += int(attese.size());
    }
}

TEST_F(Vendite, VatGroupWithZeroTaxableStillWritesItsRegisterLine)
{
    // The register must carry the VAT the journal posts.
    ASSERT_EQ(registraVendita(fatturaEsempio().con(
                                  {{"Ricavi A", "100,00", "22", "22,00"}, {"Ricavi B", "-100,00", "22", "-21,00"}}))
                  .stato,
              0);
    const auto iv = all<RecIvaVendite>(q("iv"));
    ASSERT_EQ(iv.size(), 1u);
    EXPECT_EQ(iv[0].second.imponibile, 0.0);
    EXPECT_EQ(iv[0].second.importoiva, 1.0);
}

// What a code does on leaving its box, by kind: the sales kinds refuse a
// non-deductible code, the purchases announce it and compute its VAT.
TEST_F(Vendite, EachKindUsesTheCodesOfTheTable)
{
    using U = UsoCodice;
    struct Caso {
        const char* codice;
        TipoVendita tipo;
        U uso;
    };
    const Caso casi[] = {
        {"22", TipoVendita::Fattura, U::Imponibile},
        {"22", TipoVendita::Corrispettivo, U::Imponibile},
        {"RC", TipoVendita::Fattura, U::Esente},
        {"E", TipoVendita::FatturaAcquisto, U::Esente},
        {"IN", TipoVendita::Fattura, U::Rifiutato},
        {"IN", TipoVendita::NotaCredito, U::Rifiutato},
        {"IN", TipoVendita::Corrispettivo, U::Rifiutato},
        {"IN", TipoVendita::FatturaAcquisto, U::Imponibile},
        {"IN", TipoVendita::NotaCreditoFornitore, U::Imponibile},
        {"99", TipoVendita::FatturaAcquisto, U::Rifiutato},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(usoCodice(c.tipo, codiceiva(QString::fromLatin1(c.codice))), c.uso)
            << c.codice << " " << int(c.tipo);
}

// ---- Amounts -------------------------------------------------------------------

TEST(VenditeImporti, RowVat)
{
    struct Caso {
        double imponibile, aliquota, iva;
        Edition edizione;
    };
    const Caso casi[] = {
        {123.45, 22, 27.16, Edition::Euro},  {12.35, 10, 1.24, Edition::Euro}, {2.85, 10, 0.29, Edition::Euro},
        {-100.03, 22, -22.01, Edition::Euro}, {0.02, 22, 0, Edition::Euro},     {10.05, 10, 1.01, Edition::Euro},
        {1001, 10, 101, Edition::Lire},       {503, 4, 21, Edition::Lire},      {1234, 22, 272, Edition::Lire},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ivaRiga(m(c.imponibile), m(c.aliquota), c.edizione), m(c.iva)) << c.imponibile << " " << c.aliquota;
}

TEST(VenditeImporti, VatExtraction)
{
    struct Caso {
        double lordo, aliquota, imponibile, iva;
        bool lire;
    };
    const Caso casi[] = {
        {122, 22, 100, 22, false},    {100, 22, 81.97, 18.03, false}, {1.04, 10, 0.94, 0.10, false},
        {10.01, 22, 8.20, 1.81, false}, {100, 20, 83.33, 16.67, false}, {1000, 22, 820, 180, true},
    };
    for (const Caso& c : casi) {
        const Scorporo s = scorporoIva(m(c.lordo), m(c.aliquota), c.lire);
        EXPECT_EQ(s.imponibile, m(c.imponibile)) << c.lordo << " " << c.aliquota;
        EXPECT_EQ(s.iva, m(c.iva)) << c.lordo << " " << c.aliquota;
    }
}

TEST_F(Vendite, TwoRowsOfOneCodeSumInTheRegister)
{
    ASSERT_EQ(registraVendita(fatturaEsempio().con(
                                  {{"Ricavi A", "10,05", "10", "1,01"}, {"Ricavi B", "10,05", "10", "1,01"}}))
                  .stato,
              0);
    const auto iv = all<RecIvaVendite>(q("iv"));
    ASSERT_EQ(iv.size(), 1u);
    EXPECT_EQ(iv[0].second.imponibile, 20.10);
    EXPECT_EQ(iv[0].second.importoiva, 2.02);
}

// ---- Checks --------------------------------------------------------------------

TEST_F(Vendite, ChecksInTheirOrder)
{
    using F = CampoVendita;
    struct Caso {
        const char* nome;
        TipoVendita tipo;
        std::function<void(Vendita&)> cambia;
        const char* testo;  // "" beep only
        F campo;
        int riga;
        const char* titolo;  // "" for a beep only
    };
    const auto fv = TipoVendita::Fattura, cv = TipoVendita::NotaCredito, co = TipoVendita::Corrispettivo;
    const Caso casi[] = {
        {"fv no customer (before the number)", fv, [](Vendita& v) { v.parte.clear(); v.numerodocumento.clear(); },
         "NON E' STATO INSERITO IL CLIENTE", F::Parte, -1, "Errore"},
        {"fv a supplier", fv, [](Vendita& v) { v.parte = q("Alfa Srl"); v.numerodocumento.clear(); }, "", F::Parte, -1, ""},
        {"fv no number", fv, [](Vendita& v) { v.numerodocumento = q("00"); v.totale = {}; },
         "NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO", F::Numero, -1, "Errore"},
        {"fv no amount", fv, [](Vendita& v) { v.totale = {}; v.righe[0].imponibile = {}; },
         "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA", F::Totale, -1, "Errore"},
        {"fv one cent over", fv, [](Vendita& v) { v.totale = imp("2.440,01", 2440.01); v.righe[1].codiva.clear(); },
         "Dare 2.440,01 – Avere 2.440,00: differenza 0,01", F::Nessuno, -1, "SBILANCIO"},
        {"fv half a cent passes the balance", fv,
         [](Vendita& v) { v.totale = imp("2.440,004", 2440.004); v.righe[1].codiva.clear(); },
         "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA", F::CodiceIva, 1, "Errore"},
        {"row: account without taxable", fv,
         [](Vendita& v) { v.righe[3] = {q("Ricavi A"), {}, q("22"), imp("1,00", 1)}; v.totale.valore += 1; },
         "E' STATA INSERITA LA CONTROPARTITA MA NON L'IMPONIBILE", F::Imponibile, 3, "Errore"},
        {"row: taxable without account", fv,
         [](Vendita& v) { v.righe[4] = {{}, imp("1,00", 1), q("22"), {}}; v.totale.valore += 1; },
         "E' STATO INSERITO L'IMPONIBILE MA NON LA CONTROPARTITA ", F::Contropartita, 4, "Errore"},
        {"row: VAT without account", fv,
         [](Vendita& v) { v.righe[4] = {{}, {}, q("22"), imp("1,00", 1)}; v.totale.valore += 1; },
         "E' STATO INSERITO UN IMPORTO IVA MA NON LA CONTROPARTITA", F::Contropartita, 4, "Errore"},
        {"a non-deductible code", fv, [](Vendita& v) { v.righe[2].codiva = q("IN"); }, "", F::CodiceIva, 2, ""},
        {"a code gone from the table", fv, [](Vendita& v) { v.righe[1].codiva = q("99"); }, "", F::CodiceIva, 1, ""},
        {"registration date of another year", fv, [](Vendita& v) { v.dataregistrazione = q("15/03/2003"); },
         "La data inserita non è valida", F::DataRegistrazione, -1, "Errore"},
        {"invoice date before 1950", fv, [](Vendita& v) { v.datadocumento = q("31/12/1949"); },
         "La data inserita non è valida", F::DataDocumento, -1, "Errore"},
        {"invoice date of another year passes", fv, [](Vendita& v) { v.datadocumento = q("31/12/2001"); }, nullptr,
         F::Nessuno, -1, nullptr},
        {"cv reference number before the balance", cv,
         [](Vendita& v) { v.numeroriferimento.clear(); v.totale = imp("1,00", 1); },
         "NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)", F::NumeroRiferimento, -1, "Errore"},
        {"cv reference date", cv, [](Vendita& v) { v.datariferimento = q("__/__/2002"); },
         "NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (DATA FATTURA)", F::DataRiferimento, -1, "Errore"},
        {"cv reference date not a day", cv, [](Vendita& v) { v.datariferimento = q("31/04/2002"); },
         "La data inserita non è valida", F::DataRiferimento, -1, "Errore"},
        {"cv a supplier", cv, [](Vendita& v) { v.parte = q("Alfa Srl"); }, "", F::Parte, -1, ""},
        {"co register 0 ends quietly", co, [](Vendita& v) { v.registro = q("0"); v.numerodocumento.clear(); }, "",
         F::Nessuno, -1, ""},
        {"co no number before the account", co, [](Vendita& v) { v.numerodocumento.clear(); v.parte.clear(); },
         "NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO", F::Numero, -1, "Errore"},
        {"co no account", co, [](Vendita& v) { v.parte.clear(); v.totale = {}; }, "NON E' STATO INSERITO IL CONTO",
         F::Parte, -1, "Errore"},
        {"co no amount", co, [](Vendita& v) { v.totale = imp("0,00", 0); }, "NON E' STATO INSERITO L'IMPORTO ",
         F::Totale, -1, "Errore"},
        {"co document date of another year", co, [](Vendita& v) { v.datadocumento = q("18/03/2001"); },
         "La data inserita non è valida", F::DataDocumento, -1, "Errore"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Vendita v = c.tipo == fv ? fatturaEsempio() : c.tipo == cv ? notaEsempio() : ricevutaEsempio();
        c.cambia(v);
        const RifiutoVendita r = controllaVendita(v);
        if (!c.testo) {
            EXPECT_FALSE(r.rifiutato) << r.testo.toStdString();
            continue;
        }
        ASSERT_TRUE(r.rifiutato);
        EXPECT_EQ(r.testo, q(c.testo));
        EXPECT_EQ(r.campo, c.campo);
        EXPECT_EQ(r.riga, c.riga);
        EXPECT_EQ(r.titolo, q(c.titolo));
    }
}

TEST_F(Vendite, RefusalIsShownAndWritesNothing)
{
    const Tutto prima = tutto();
    Vendita v = fatturaEsempio();
    v.totale = imp("2.440,01", 2440.01);
    const EsitoVendita e = registraVendita(v);
    EXPECT_EQ(e.stato, -1);
    EXPECT_EQ(fake->beeps(), 1);
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_EQ(fake->events.back().title, q("SBILANCIO"));
    EXPECT_EQ(tutto(), prima);
}

TEST_F(Vendite, LireBalanceIsExact)
{
    Vendita v = fatturaEsempio();
    v.edizione = Edition::Lire;
    v.totale = imp("2441", 2441);
    const RifiutoVendita r = controllaVendita(v);
    EXPECT_EQ(r.testo, q("Dare 2.441 – Avere 2.440: differenza 1"));
    EXPECT_EQ(r.titolo, q("SBILANCIO"));
}

// ---- Numbers -------------------------------------------------------------------

TEST_F(Vendite, NumberAlreadyInTheRegister)
{
    fattura(1, q("1"), 12);
    Vendita v = fatturaEsempio();
    RifiutoVendita r = controllaVendita(v);
    EXPECT_EQ(r.testo, q("Fattura già registrata"));
    EXPECT_EQ(r.campo, CampoVendita::Numero);
    v.registro = q("2");
    EXPECT_FALSE(controllaVendita(v).rifiutato);
    // A credit note's number lives in the same register.
    Vendita n = notaEsempio();
    n.numerodocumento = q("12");
    EXPECT_EQ(controllaVendita(n).testo, q("Fattura già registrata"));
}

TEST_F(Vendite, NumberTakenAfterTheCheckIsRefusedInsideTheUnit)
{
    const Tutto prima = tutto();
    const EsitoVendita e = registraVendita(fatturaEsempio(), [&] { fattura(7, q("1"), 12); });
    EXPECT_NE(e.stato, 0);
    EXPECT_EQ(e.rifiuto.campo, CampoVendita::Numero);
    EXPECT_TRUE(bookstest::shown(*fake, q("Fattura già registrata")));
    Tutto dopo = tutto();
    dopo.iv = prima.iv;  // the other workstation's line
    EXPECT_EQ(dopo, prima);
}

TEST_F(Vendite, AccountChangedInKindStopsBeforeAnyWrite)
{
    const Tutto prima = tutto();
    const EsitoVendita e = registraVendita(fatturaEsempio(), [&] {
        RecPianoConti r = account(q("00061"));
        r.tipo = q("f");
        ASSERT_EQ(VmxPut(contesto().archivi.archivio[kArchivioPc], q("00061"), r, VmxWrite), VmxOk);
    });
    EXPECT_NE(e.stato, 0);
    Tutto dopo = tutto();
    EXPECT_EQ(dopo.base.mc, prima.base.mc);
    EXPECT_EQ(dopo.iv, prima.iv);
    EXPECT_EQ(dopo.base.contatoreMc, prima.base.contatoreMc);
}

// ---- Credit note ---------------------------------------------------------------

TEST_F(Vendite, CreditNoteTakesTheOtherSidesAndTheReference)
{
    condizione(q("00101"), q("Ricevuta bancaria 30/60 gg. f.m."));
    const EsitoVendita e = registraVendita(notaEsempio());
    ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
    confrontaLinee(linee(), {{q("00000042"), q("00101"), 0, 122},
                             {q("00000043"), q("00060"), 100, 0},
                             {q("00000044"), q("00012"), 22, 0}});
    EXPECT_EQ(linea(q("00000042")).partita, q("00101") + q("20020305") + q("000123"));
    EXPECT_EQ(linea(q("00000043")).partita, q("00060") + q("20020320") + q("000003"));
    EXPECT_EQ(linea(q("00000044")).tiporegistrazione, q("cv"));
    const auto iv = all<RecIvaVendite>(q("iv"));
    ASSERT_EQ(iv.size(), 1u);
    EXPECT_EQ(iv[0].second.imponibile, -100.0);
    EXPECT_EQ(iv[0].second.importoiva, -22.0);
    EXPECT_TRUE(keysOf(q("st")).empty());
    EXPECT_TRUE(keysOf(q("sd")).empty());
    EXPECT_EQ(account(q("00101")).progavere, 122.0);
}

// ---- Receipt -------------------------------------------------------------------

TEST_F(Vendite, ReceiptWritesLinesRegisterAndRaisesItsCounter)
{
    EXPECT_EQ(numeroRicevutaProposto(q("2")), 42);
    const EsitoVendita e = registraVendita(ricevutaEsempio());
    ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
    confrontaLinee(linee(), {{q("00000042"), q("00062"), 122, 0},
                             {q("00000043"), q("00060"), 0, 100},
                             {q("00000044"), q("00013"), 0, 22}});
    EXPECT_EQ(linea(q("00000042")).tiporegistrazione, q("co"));
    const auto ic = all<RecIvaCorrispettivi>(q("ic"));
    ASSERT_EQ(ic.size(), 1u);
    EXPECT_EQ(ic[0].second.registronumero, q("200042"));
    EXPECT_EQ(ic[0].second.mese, q("03"));
    EXPECT_EQ(ic[0].second.datadocumento, q("20020318"));
    EXPECT_EQ(ic[0].second.imponibile, 100.0);
    EXPECT_EQ(ic[0].second.importoiva, 22.0);
    EXPECT_EQ(counter(q("co2")).numero, 42);
    EXPECT_EQ(numeroRicevutaProposto(q("2")), 43);
}

TEST_F(Vendite, ReceiptGroupsKeepTheirSign)
{
    const Vendita v = ricevutaEsempio().con({{"Ricavi A", "100,00", "22", "22,00"},
                                             {"Ricavi A", "-100,00", "10", "-10,00"},
                                             {"Ricavi B", "-200,00", "22", "-44,00"},
                                             {"Ricavi B", "100,00", "22"}});
    ASSERT_EQ(registraVendita(v).stato, 0) << fake->lastMessage().toStdString();
    // A group of 0,00 still has its line; a negative VAT total is credited
    // with its sign, so the lines balance.
    confrontaLinee(linee(), {{q("00000042"), q("00062"), -132, 0},
                             {q("00000043"), q("00060"), 0, 0},
                             {q("00000044"), q("00061"), 0, -100},
                             {q("00000045"), q("00013"), 0, -32}});
}

TEST_F(Vendite, ReceiptClashAnsweredYesTakesTheFirstFreeNumber)
{
    putCounter(q("co2"), 5);
    ricevuta(1, q("2"), 8);
    ricevuta(2, q("1"), 9);  // another register's 9 is no clash
    Vendita v = ricevutaEsempio();
    v.numerodocumento = q("7");
    const EsitoVendita e = registraVendita(v, [&] { ricevuta(3, q("2"), 7); });
    ASSERT_EQ(e.stato, 0) << fake->lastMessage().toStdString();
    ASSERT_FALSE(fake->events.empty());
    const auto domanda = std::find_if(fake->events.begin(), fake->events.end(),
                                      [](const test::UiEvent& u) { return u.kind == test::UiEvent::Question; });
    ASSERT_NE(domanda, fake->events.end());
    EXPECT_EQ(domanda->title, q("Lumera"));
    EXPECT_EQ(domanda->defaultAnswer, Answer::Yes);
    EXPECT_EQ(e.numero, 9);
    EXPECT_EQ(counter(q("co2")).numero, 9);
    bool trovata = false;
    for (const auto& [k, r] : all<RecIvaCorrispettivi>(q("ic")))
        trovata = trovata || (r.registronumero == q("200009") && r.imponibile == 100.0);
    EXPECT_TRUE(trovata);
    EXPECT_EQ(linea(q("00000042")).numerodocumento, q("000009"));
}

TEST_F(Vendite, ReceiptClashAnsweredNoWritesNothing)
{
    Vendita v = ricevutaEsempio();
    fake->answers.push_back(Answer::No);
    Tutto prima;
    const EsitoVendita e = registraVendita(v, [&] {
        ricevuta(1, q("2"), 42);
        prima = tutto();
    });
    EXPECT_NE(e.stato, 0);
    EXPECT_EQ(e.rifiuto.campo, CampoVendita::Numero);
    EXPECT_EQ(tutto(), prima);
}

TEST_F(Vendite, ReceiptBelowTheCounterLeavesIt)
{
    Vendita v = ricevutaEsempio();
    v.numerodocumento = q("30");
    ASSERT_EQ(registraVendita(v).stato, 0);
    EXPECT_EQ(counter(q("co2")).numero, 41);
}

TEST_F(Vendite, ReceiptNumbersStopAtTheLastFiveDigitOne)
{
    putCounter(q("co2"), 99999);
    EXPECT_EQ(numeroRicevutaProposto(q("2")), 0);
    const Tutto prima = tutto();
    ricevuta(1, q("2"), 99999);
    Vendita v = ricevutaEsempio();
    v.numerodocumento = q("99998");
    const EsitoVendita e = registraVendita(v, [&] { ricevuta(2, q("2"), 99998); });
    EXPECT_NE(e.stato, 0);
    EXPECT_EQ(e.rifiuto.campo, CampoVendita::Numero);
    Tutto dopo = tutto();
    dopo.ic = prima.ic;
    EXPECT_EQ(dopo, prima);
}

// ---- Failures ------------------------------------------------------------------

TEST_F(Vendite, AFailedWriteOfAnInvoiceLeavesNothing)
{
    condizione(q("00101"), q("Ricevuta bancaria 30/60 gg. f.m."));
    const Tutto prima = tutto();
    const int fallite = test::ogniScrittura(
        [&] {
            fake->clear();
            return registraVendita(fatturaEsempio());
        },
        [&](const EsitoVendita& e, bool scattato) {
            if (!scattato) {
                EXPECT_EQ(e.stato, 0);
                EXPECT_EQ(keysOf(q("st")).size(), 2u);
                return;
            }
            EXPECT_NE(e.stato, 0);
            EXPECT_TRUE(e.righe.empty());
            EXPECT_EQ(tutto(), prima);
        });
    // Four lines and their counter (written once), their postings (one
    // rewrite per record of the chart), the register line, three images and
    // their counter, two due dates and theirs.
    EXPECT_GE(fallite, 22);
}

TEST_F(Vendite, AFailedWriteOfAReceiptLeavesNothing)
{
    const Vendita v = ricevutaEsempio().con({{"Ricavi A", "100,00", "22", "22,00"}, {"Ricavi B", "10,00", "E"}});
    const Tutto prima = tutto();
    const int fallite = test::ogniScrittura(
        [&] {
            fake->clear();
            return registraVendita(v);
        },
        [&](const EsitoVendita& e, bool scattato) {
            if (!scattato) {
                EXPECT_EQ(e.stato, 0);
                EXPECT_EQ(counter(q("co2")).numero, 42);
                return;
            }
            EXPECT_NE(e.stato, 0);
            EXPECT_EQ(tutto(), prima);
        });
    // Four lines and "mc" (written once), their postings (one rewrite per
    // record of the chart), two register lines and their counter (written
    // once), two images and theirs, the receipt counter.
    EXPECT_GE(fallite, 18);
}

// ---- A power cut ----------------------------------------------------------------

// Invoices 12, 13 and 14 of Rossi Mario, terms with two due dates.
libritest::Campione fatturaNumero(const char* numero)
{
    return libritest::campione({TipoVendita::Fattura, "15/03/2002", numero, "15/03/2002", "Fattura vendita", "Rossi Mario"},
                               {{"Ricavi A", "1.000,00", "22", "220,00"}, {"Ricavi B", "500,00", "10", "50,00"}});
}

// Child: the three invoices in a copy of the folder, each told once done.
int fattureNelFiglio(const enginetest::Args& a)
{
    lumera::test::FakeUi silenzioso;
    bookstest::annoDalGenitore(a);
    const QString cartella = QString::fromStdString(a.at(0));
    enginetest::cutStart(cartella);
    for (const char* numero : {"12", "13", "14"}) {
        if (registraVendita(fatturaNumero(numero)).stato != 0)
            return 2;
        enginetest::cutUnitDone(cartella);
    }
    return 0;
}
const enginetest::ChildRole fattureFiglio("fatturetagliate", fattureNelFiglio);

// The power goes at any write or sync: every invoice told done is there with
// its lines, postings, register line, due dates and counters; the one under
// way is there whole or not at all.
TEST_F(Vendite, InvoicesOutliveAPowerCutWholeOrNotAtAll)
{
    condizione(q("00101"), q("Ricevuta bancaria 30/60 gg. f.m."));
    const enginetest::CutReport r =
        enginetest::runCutCampaign({contesto().sessione.cartelladati, "fatturetagliate", bookstest::annoPerIlFiglio(), 60, {}});
    EXPECT_EQ(r.cutAfter.size(), 4u);
}

}  // namespace
