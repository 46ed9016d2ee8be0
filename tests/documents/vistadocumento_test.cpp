#include "documents/vistadocumento.h"

#include "core/context.h"
#include "core/engine/testhooks.h"
#include "core/keys.h"
#include "documents/emissione_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace lumera;

namespace {

using libritest::q;

// ---- Content of a record -------------------------------------------------------------

TEST(VistaDocumento, LineRows)
{
    RecDocumenti d;
    d.codicearticolo[1] = q("ART1");
    d.descrizione[1] = q("Vite M6");
    d.quantita[1] = 3;
    d.prezzo[1] = 20;
    d.sconto1[1] = -10;
    d.sconto3[1] = 5;
    d.importo[1] = 56.70;
    const QString r = rigaVista(d, 1);
    EXPECT_EQ(r, q("ART1").leftJustified(14) + q("Vite M6").leftJustified(31) + q("     3,00") + q("       20,00") +
                     q(" ") + q("-10") + q("   ") + q(" +5") + q("         56,70"));
    EXPECT_EQ(r.size(), 90);
    const QString vuoto(45, QLatin1Char(' '));
    auto testa = [](const char* codice, const char* descrizione) {
        return q(codice).leftJustified(14) + q(descrizione).leftJustified(31);
    };
    struct Caso {
        const char* nome;
        std::function<void(RecDocumenti&)> riga;
        QString atteso;
    };
    for (const Caso& c : {
             Caso{"all zero",
                  [](RecDocumenti& x) {
                      x.codicearticolo[1] = q("Z");
                      x.descrizione[1] = q("Nulla");
                  },
                  testa("Z", "Nulla") + vuoto},
             Caso{"negative amount",
                  [](RecDocumenti& x) {
                      x.codicearticolo[1] = q("R");
                      x.importo[1] = -12.5;
                  },
                  testa("R", "") + QString(31, QLatin1Char(' ')) + q("        -12,50")},
             Caso{"a million stays whole",
                  [](RecDocumenti& x) {
                      x.codicearticolo[1] = q("M");
                      x.quantita[1] = 1234567;
                  },
                  testa("M", "") + q("1234567,00") + QString(36, QLatin1Char(' '))},
         }) {
        SCOPED_TRACE(c.nome);
        RecDocumenti x;
        c.riga(x);
        EXPECT_EQ(rigaVista(x, 1), c.atteso);
    }
    EXPECT_EQ(testoSconto(0), QString());
    EXPECT_EQ(testoSconto(-10), q("-10"));
    EXPECT_EQ(testoSconto(5), q("+5"));
}

TEST(VistaDocumento, EveryLineWithACodeIsListedAndEmptyOnesSkipped)
{
    RecDocumenti d;
    d.codicearticolo[1] = q("A");
    d.codicearticolo[2] = q("*");
    d.codicearticolo[4] = q("**");
    d.codicearticolo[400] = q("Z");
    const QStringList righe = contenutoDocumento(d).righe;
    ASSERT_EQ(righe.size(), 4);
    EXPECT_TRUE(righe[1].startsWith(q("*  ")));
    EXPECT_TRUE(righe[2].startsWith(q("** ")));
    EXPECT_TRUE(righe[3].startsWith(q("Z ")));
    EXPECT_TRUE(contenutoDocumento(RecDocumenti{}).righe.isEmpty());
}

TEST(VistaDocumento, Totals)
{
    RecDocumenti d;
    d.totalemerce = 1234567.5;
    d.spesetrasporto = 20;
    EXPECT_EQ(totaliVista(d).merce, q("1.234.567,50"));
    EXPECT_EQ(totaliVista(d).trasporto, q("20,00"));
    d.totalemerce = 100;
    d.scontocassa = 2;
    EXPECT_EQ(totaliVista(d).scontocassa, q("2,00"));
    d.riepilogoimponibile[0] = 100;
    d.riepilogoimportoiva[0] = 22;
    d.riepilogoimponibile[24] = 10;
    d.riepilogoimportoiva[24] = 1;
    struct Caso {
        int regime;
        const char *imponibile, *iva, *totale;
    };
    for (const Caso& c : {Caso{0, "110,00", "23,00", "133,00"}, Caso{1, "110,00", "0,00", "110,00"},
                          Caso{2, "110,00", "23,00", "133,00"}}) {
        SCOPED_TRACE(c.regime);
        d.regimeiva = std::int16_t(c.regime);
        const TotaliVista t = totaliVista(d);
        EXPECT_EQ(t.imponibile, q(c.imponibile));
        EXPECT_EQ(t.iva, q(c.iva));
        EXPECT_EQ(t.totale, q(c.totale));
    }
}

TEST(VistaDocumento, ShippingValues)
{
    struct Caso {
        const char* nome;
        std::function<void(RecDocumenti&)> cambia;
        SpedizioneVista attesa;
    };
    const std::vector<Caso> casi = {
        {"nothing stored", [](RecDocumenti&) {}, {}},
        {"franco by carrier",
         [](RecDocumenti& d) {
             d.porto = 1;
             d.trasportoamezzo = 2;
             d.nomevettore = q("Celere");
             d.numerocolli = 3;
             d.pesonetto = 12.5;
             d.datatrasporto = q("20040320");
             d.oratrasporto = q("08.30");
         },
         {q("Franco"), q("Vettore"), q("Celere"), q("3"), q("12,5"), QString(), q("20/03/2004"), q("08.30")}},
        {"assegnato by sender keeps no carrier",
         [](RecDocumenti& d) {
             d.porto = 2;
             d.trasportoamezzo = 1;
             d.nomevettore = q("Celere");
             d.oratrasporto = q("__.__");
         },
         {q("Assegnato"), q("Mittente"), QString(), QString(), QString(), QString(), QString(), QString()}},
        {"by the consignee", [](RecDocumenti& d) { d.trasportoamezzo = 3; },
         {QString(), q("Destinatario"), QString(), QString(), QString(), QString(), QString(), QString()}},
        {"unknown values", [](RecDocumenti& d) {
             d.porto = 7;
             d.trasportoamezzo = 9;
         },
         {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        RecDocumenti d;
        c.cambia(d);
        const SpedizioneVista s = spedizioneVista(d);
        EXPECT_EQ(s.porto, c.attesa.porto);
        EXPECT_EQ(s.mezzo, c.attesa.mezzo);
        EXPECT_EQ(s.vettore, c.attesa.vettore);
        EXPECT_EQ(s.colli, c.attesa.colli);
        EXPECT_EQ(s.pesonetto, c.attesa.pesonetto);
        EXPECT_EQ(s.pesolordo, c.attesa.pesolordo);
        EXPECT_EQ(s.data, c.attesa.data);
        EXPECT_EQ(s.ora, c.attesa.ora);
    }
}

// ---- Print hand-over and the next document ------------------------------------------------

TEST(VistaDocumento, PrintHandOverFromARecord)
{
    RecDocumenti d;
    d.tipofattura = 1;
    d.valutaestera = 1;
    d.porto = 2;
    d.trasportoamezzo = 1;
    d.nomevettore = q("Celere");
    d.indirizzovettore = q("Via Po");
    d.aspettoesteriore = q("Scatole di cartone ondulato");
    d.numerocolli = 3;
    d.pesonetto = 12.5;
    d.causaletrasporto = q("Vendita");
    d.datatrasporto = q("20040320");
    d.oratrasporto = q("08.30");
    const ConsegnaStampa c = consegnaDaRecord(q("00000007"), d, q("fv"));
    EXPECT_EQ(c.chiavedocumento, q("00000007"));
    EXPECT_EQ(c.stampatipo, q("fa"));
    EXPECT_EQ(c.stampaestera, 1);
    EXPECT_EQ(c.stampaanteprima, 0);
    EXPECT_EQ(c.spedizione.porto, q("Porto assegnato"));
    EXPECT_EQ(c.spedizione.spedizione, q("Mittente"));
    EXPECT_EQ(c.spedizione.vettore, QString());
    EXPECT_EQ(c.spedizione.viavettore, QString());
    EXPECT_EQ(c.spedizione.aspetto, q("Scatole di cartone o"));
    EXPECT_EQ(c.spedizione.colli, q("3"));
    EXPECT_EQ(c.spedizione.pesonetto, q("12.5"));
    EXPECT_EQ(c.spedizione.causale, q("Vendita"));
    EXPECT_EQ(c.spedizione.datatrasporto, q("20/03/2004"));
    EXPECT_EQ(c.spedizione.oratrasporto, q("08.30"));
    // A stage of that record prints as itself; unknown values hand "".
    d.porto = 0;
    d.trasportoamezzo = 4;
    d.datatrasporto.clear();
    const ConsegnaStampa o = consegnaDaRecord(q("00000007"), d, q("of"));
    EXPECT_EQ(o.stampatipo, q("of"));
    EXPECT_EQ(o.spedizione.porto, QString());
    EXPECT_EQ(o.spedizione.spedizione, QString());
    EXPECT_EQ(o.spedizione.datatrasporto, QString());
    d.trasportoamezzo = 2;
    EXPECT_EQ(consegnaDaRecord(q("00000007"), d, q("bv")).spedizione.viavettore, q("Via Po"));
}

TEST(VistaDocumento, NextDocumentHandOver)
{
    const QString riga = rigaSospeso(q("00040"), q("31/03/2004"), q("Rossi S.r.l."), Money::fromUnits(70),
                                     q("00000123"), Edition::Euro);
    Successivo s = documentoSuccessivo(riga, 4, true);
    EXPECT_TRUE(s.apri);
    EXPECT_EQ(s.tipoprecedente, q("bv"));
    EXPECT_EQ(s.numeroprecedente, q("   40"));
    EXPECT_EQ(s.documentoscelto, q("00000123"));
    EXPECT_FALSE(documentoSuccessivo(riga, 4, false).apri);
    const QString zero = rigaSospeso(q("00000"), q("31/03/2004"), q("Rossi"), Money(), q("00000124"), Edition::Euro);
    EXPECT_FALSE(documentoSuccessivo(zero, 4, true).apri);
    EXPECT_FALSE(documentoSuccessivo(QString(), 4, true).apri);
}

// ---- Open documents ----------------------------------------------------------------------

// A document at some stages and the kinds (1..6) it is open under.
struct CasoSospeso {
    const char* nome;
    StadiSospesi stadi;
    std::array<bool, 7> sotto;  // listed under kind 1..6
};

std::vector<CasoSospeso> casiSospesi()
{
    auto st = [](std::initializer_list<std::pair<QString StadiSospesi::*, const char*>> v) {
        StadiSospesi s;
        for (auto [campo, valore] : v)
            s.*campo = q(valore);
        return s;
    };
    using S = StadiSospesi;
    return {
        {"an offer alone", st({{&S::offerta, "00001"}}), {false, true, false, false, false, false, false}},
        {"an offer with its confirmation", st({{&S::offerta, "00001"}, {&S::conferma, "00002"}}),
         {false, false, true, false, false, false, false}},
        {"a confirmation with its pro-forma note", st({{&S::conferma, "00002"}, {&S::bollaproforma, "00003"}}),
         {false, false, false, true, false, false, false}},
        {"a confirmation delivered in a summary note", st({{&S::conferma, "00002"}, {&S::bollavendita, "riep."}}),
         {false, false, false, false, false, false, false}},
        {"a confirmation itself marked riep.", st({{&S::conferma, "riep."}}),
         {false, false, false, false, false, false, false}},
        {"a delivery note", st({{&S::bollavendita, "00040"}}), {false, false, false, false, true, false, false}},
        {"a delivery note in a summary invoice", st({{&S::bollavendita, "00040"}, {&S::fattura, "riep."}}),
         {false, false, false, false, false, false, false}},
        {"a delivery note invoiced", st({{&S::bollavendita, "00041"}, {&S::fattura, "100007"}}),
         {false, false, false, false, false, false, false}},
        {"an offer invoiced straight", st({{&S::offerta, "00008"}, {&S::fattura, "100008"}}),
         {false, false, false, false, false, false, false}},
        {"a pro-forma invoice with a pro-forma note", st({{&S::fatturaproforma, "00005"}, {&S::bollaproforma, "00006"}}),
         {false, false, false, true, false, true, false}},
        {"a pro-forma invoice invoiced", st({{&S::fatturaproforma, "00005"}, {&S::fattura, "100001"}}),
         {false, false, false, false, false, false, false}},
        {"a pro-forma invoice delivered", st({{&S::fatturaproforma, "00009"}, {&S::bollavendita, "00042"}}),
         {false, false, false, false, true, false, false}},
        {"a supplier order", st({{&S::ordinefornitore, "00004"}}), {false, false, false, false, false, false, true}},
        {"a supplier order received", st({{&S::ordinefornitore, "00004"}, {&S::bollacarico, "00009"}}),
         {false, false, false, false, false, false, false}},
    };
}

TEST(VistaSospesi, OpenByKind)
{
    for (const CasoSospeso& c : casiSospesi()) {
        SCOPED_TRACE(c.nome);
        for (int k = 1; k <= kTipiSospesi; ++k)
            EXPECT_EQ(sospeso(k, c.stadi), c.sotto[std::size_t(k)]) << tipoSospesi(k).didascalia;
    }
}

TEST(VistaSospesi, Rows)
{
    const QString r = rigaSospeso(q("00040"), q("31/03/2004"), q("Rossi S.r.l."), Money::fromUnits(70), q("00000123"),
                                  Edition::Euro);
    EXPECT_EQ(r, q("   40 31/03/2004 ") + q("Rossi S.r.l.").leftJustified(30) + q("         70,00") + q("    ") +
                     q("00000123"));
    EXPECT_EQ(r.size(), 73);
    const QString vuota = rigaSospeso(q("00041"), q("//"), q("Rossi"), Money::fromUnits(1), q("00000124"), Edition::Euro);
    EXPECT_EQ(vuota.size(), 65);
    EXPECT_TRUE(vuota.endsWith(q("00000124")));
    // Lire: a zero amount blank.
    const QString lire = rigaSospeso(q("00042"), q("31/03/2004"), q("Rossi"), Money(), q("00000125"), Edition::Lire);
    EXPECT_EQ(lire.mid(47, 14), QString(14, QLatin1Char(' ')));
    EXPECT_EQ(rigaSospeso(q("00042"), q("31/03/2004"), q("Rossi"), Money::fromUnits(1500000), q("00000125"),
                          Edition::Lire)
                  .mid(47, 14),
              q("     1.500.000"));
    // A number over five digits stays whole; the key stays last.
    EXPECT_TRUE(rigaSospeso(q("123456"), q("31/03/2004"), q("R"), Money(), q("00000126"), Edition::Euro)
                    .startsWith(q("123456 ")));
    EXPECT_EQ(intestazioneSospesi(6), q(" N. e data        Fornitore                           Importo"));
    EXPECT_EQ(intestazioneSospesi(4), q(" N. e data        Cliente                             Importo"));
}

class ListaSospesi : public documentstest::LibriDocumenti {
protected:
    void scrivi(int chiave, int indice, const char* numero, const char* cliente, double merce)
    {
        RecDocumenti r;
        *campoNumeroDocumento(r, indice) = q(numero);
        *campoDataDocumento(r, indice) = q("20040331");
        r.cliente = q(cliente);
        r.totalemerce = merce;
        put(q("xx"), chiaveNumerata(chiave), r);
    }
    void TearDown() override
    {
        testhooks::setHook({});
        LibriDocumenti::TearDown();
    }
};

TEST_F(ListaSospesi, TheKindsListInNumberOrderWithTheirTotal)
{
    EXPECT_TRUE(elencoSospesi(4, Edition::Euro).righe.isEmpty());
    EXPECT_EQ(testoTotaleSospesi(elencoSospesi(4, Edition::Euro).totale, Edition::Euro), q("0,00"));
    scrivi(123, 4, "00040", "00101", 70);
    scrivi(7, 4, "00038", "00103", 10);
    scrivi(8, 4, "00039", "09999", 5);
    RecDocumenti estera;
    estera.numerobollavendita = q("00041");
    estera.databollavendita = q("20040401");
    estera.cliente = q("00101");
    estera.totalemerce = 1000;
    estera.valutaestera = 1;
    estera.cambio = 2;
    put(q("xx"), chiaveNumerata(9), estera);
    scrivi(10, 4, "00042", "00101", 1);
    RecDocumenti fatturata;
    fatturata.numerobollavendita = q("00043");
    fatturata.numerofattura = q("riep.");
    put(q("xx"), chiaveNumerata(11), fatturata);
    scrivi(12, 10, "00004", "00102", 30);
    const ElencoSospesi e = elencoSospesi(4, Edition::Euro);
    ASSERT_EQ(e.righe.size(), 5);
    EXPECT_TRUE(e.righe[0].startsWith(q("   38 31/03/2004 Neri Luca")));
    // A counterpart not in the chart: an empty name, no message.
    EXPECT_EQ(e.righe[1].mid(17, 30), QString(30, QLatin1Char(' ')));
    EXPECT_EQ(e.righe[2], q("   40 31/03/2004 ") + q("Rossi Mario").leftJustified(30) + q("         70,00    00000123"));
    EXPECT_EQ(e.righe[3].mid(47, 14), q("      2.000,00"));
    EXPECT_EQ(e.totale, Money::fromUnits(2086));
    EXPECT_EQ(testoTotaleSospesi(e.totale, Edition::Euro), q("2.086,00"));
    EXPECT_TRUE(fake->messages().empty());
    const ElencoSospesi o = elencoSospesi(6, Edition::Euro);
    ASSERT_EQ(o.righe.size(), 1);
    EXPECT_TRUE(o.righe[0].contains(q("Alfa Srl")));
}

// Many counterparts: their names read in one walk of the chart, each row
// with its own, a key not in the chart with none.
TEST_F(ListaSospesi, ManyCounterpartsEachWithItsName)
{
    constexpr int kClienti = 80;
    for (int i = 0; i < kClienti; ++i) {
        const QString chiave = QStringLiteral("%1").arg(200 + i, 5, 10, QLatin1Char('0'));
        putAccount(chiave, q("c"), q("00001"), q("00005"), QStringLiteral("Cliente %1").arg(i));
        scrivi(100 + i, 4, QStringLiteral("%1").arg(kClienti - i, 5, 10, QLatin1Char('0')).toLatin1().constData(),
               chiave.toLatin1().constData(), 1);
    }
    scrivi(500, 4, "00100", "09999", 1);
    scrivi(501, 4, "00101", "00101", 1);
    const ElencoSospesi e = elencoSospesi(4, Edition::Euro);
    ASSERT_EQ(e.righe.size(), kClienti + 2);
    for (int i = 0; i < kClienti; ++i) {
        SCOPED_TRACE(i);
        // Number n belongs to customer kClienti - n.
        const QString& riga = e.righe[i];
        EXPECT_EQ(riga.left(5).trimmed().toInt(), i + 1);
        EXPECT_EQ(riga.mid(17, 30).trimmed(), QStringLiteral("Cliente %1").arg(kClienti - 1 - i));
    }
    EXPECT_EQ(e.righe[kClienti].mid(17, 30).trimmed(), QString());
    EXPECT_EQ(e.righe[kClienti + 1].mid(17, 30).trimmed(), q("Rossi Mario"));
    EXPECT_EQ(e.totale, Money::fromUnits(kClienti + 2));
    EXPECT_TRUE(fake->messages().empty());
}

// The stages a list wants empty are chosen inside the store, the rest of
// the criterion on each row handed: together exactly the table's documents.
TEST_F(ListaSospesi, EachKindListsExactlyItsOpenDocuments)
{
    const std::vector<CasoSospeso> casi = casiSospesi();
    for (std::size_t i = 0; i < casi.size(); ++i) {
        const StadiSospesi& s = casi[i].stadi;
        RecDocumenti r;
        r.numeroofferta = s.offerta;
        r.numeroconferma = s.conferma;
        r.numerobollaproforma = s.bollaproforma;
        r.numerobollavendita = s.bollavendita;
        r.numerofatturaproforma = s.fatturaproforma;
        r.numerofattura = s.fattura;
        r.numeroordinefornitore = s.ordinefornitore;
        r.numerobollacarico = s.bollacarico;
        r.cliente = q("00101");
        r.totalemerce = 1;
        put(q("xx"), chiaveNumerata(std::int64_t(i) + 1), r);
    }
    for (int k = 1; k <= kTipiSospesi; ++k) {
        SCOPED_TRACE(tipoSospesi(k).didascalia);
        std::set<QString> attese, elencate;
        for (std::size_t i = 0; i < casi.size(); ++i)
            if (casi[i].sotto[std::size_t(k)])
                attese.insert(QString::fromLatin1(casi[i].nome));
        const ElencoSospesi e = elencoSospesi(k, Edition::Euro);
        for (int i = 0; i < e.righe.size(); ++i)
            elencate.insert(QString::fromLatin1(casi[std::size_t(e.righe[i].right(8).toInt()) - 1].nome));
        EXPECT_EQ(elencate, attese);
        EXPECT_EQ(e.totale, Money::fromUnits(std::int64_t(attese.size())));
    }
}

TEST_F(ListaSospesi, AReadFailingInTheWalkIsToldOnceAndEndsIt)
{
    for (int c = 1; c <= 6; ++c)
        scrivi(c, 4, QString::number(c).rightJustified(5, QLatin1Char('0')).toLatin1().constData(), "00101", 1);
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        if (p == testhooks::Point::Read && ++letture >= 4)
            return int(VmxBusy);
        return 0;
    });
    const ElencoSospesi e = elencoSospesi(4, Edition::Euro);
    testhooks::setHook({});
    EXPECT_NE(e.stato, 0);
    EXPECT_LT(e.righe.size(), 6);
    ASSERT_EQ(fake->messages().size(), 1u);
    EXPECT_TRUE(fake->messages()[0].contains(q("2701")));
}

// ---- The view by kind and number ------------------------------------------------------------

class VistaPerNumero : public documentstest::LibriDocumenti {
protected:
    void SetUp() override
    {
        LibriDocumenti::SetUp();
        putAccount(q("00104"), q("ag"), q("00002"), q("00007"), q("Verdi Agente"));
    }
    RecDocumenti scrivi(int chiave, int indice, const char* numero, const char* cliente)
    {
        RecDocumenti r;
        *campoNumeroDocumento(r, indice) = q(numero);
        *campoDataDocumento(r, indice) = q("20020315");
        r.cliente = q(cliente);
        r.registro = q("1");
        put(q("xx"), chiaveNumerata(chiave), r);
        return r;
    }
};

TEST_F(VistaPerNumero, KeysCaptionsAndCounterparts)
{
    scrivi(1, 6, "100005", "00101");
    scrivi(2, 10, "00004", "00102");
    scrivi(3, 1, "00007", "00104");
    RecDocumenti nc = scrivi(4, 9, "100002", "00101");
    nc.numeroordine = q("100005");
    nc.dataordine = q("20020310");
    put(q("xx"), chiaveNumerata(4), nc);
    scrivi(5, 4, "00008", "");
    scrivi(6, 4, "00009", "09999");
    scrivi(7, 4, "00000", "00101");
    EXPECT_EQ(chiaveOpzione(8, q("1"), 5), q("100005"));
    EXPECT_EQ(chiaveOpzione(9, q("1"), 5), q("100005"));
    EXPECT_EQ(chiaveOpzione(1, q("1"), 5), q("00005"));
    EXPECT_EQ(opzioneDocumento(12).indice, 12);
    EXPECT_FALSE(cercaVista(8, q("2"), q("5")).trovato());
    const VistaTrovata f = cercaVista(8, q("1"), q("5"));
    ASSERT_TRUE(f.trovato());
    EXPECT_EQ(f.chiave, q("00000001"));
    EXPECT_EQ(f.data, q("15/03/2002"));
    EXPECT_EQ(f.nome, q("Rossi Mario"));
    EXPECT_EQ(f.didascaliaParte, q("Cliente:"));
    EXPECT_EQ(f.dataordine, QString());
    EXPECT_FALSE(cercaVista(1, q("1"), q("100007")).trovato());
    EXPECT_FALSE(cercaVista(4, q("1"), q("100000")).trovato());  // never the note "00000"
    EXPECT_EQ(cercaVista(10, q("1"), q("4")).didascaliaParte, q("Fornitore:"));
    EXPECT_EQ(cercaVista(10, q("1"), q("4")).nome, q("Alfa Srl"));
    EXPECT_EQ(cercaVista(1, q("1"), q("7")).didascaliaParte, q("Agente:"));
    const VistaTrovata n = cercaVista(9, q("1"), q("2"));
    ASSERT_TRUE(n.trovato());
    EXPECT_EQ(n.ordine, q("100005"));
    EXPECT_EQ(n.dataordine, q("10/03/2002"));
    EXPECT_EQ(didascalieOrdine(9).numero, std::string("Rif. fatt.."));
    EXPECT_EQ(didascalieOrdine(9).data, std::string("Data:"));
    EXPECT_EQ(didascalieOrdine(8).data, std::string("Data ord:"));
    const VistaTrovata senza = cercaVista(4, q("1"), q("8"));
    ASSERT_TRUE(senza.trovato());
    EXPECT_EQ(senza.nome, QString());
    EXPECT_FALSE(senza.parteMancante);
    const VistaTrovata mancante = cercaVista(4, q("1"), q("9"));
    ASSERT_TRUE(mancante.trovato());
    EXPECT_TRUE(mancante.parteMancante);
    EXPECT_TRUE(fake->messages().empty());
}

}  // namespace
