#include "parties/documentiagenti.h"

#include "agenti_fixture.h"
#include "company/workarchive.h"
#include "core/catalogue.h"
#include "core/engine/testhooks.h"
#include "parties/vista.h"

namespace {

using namespace lumera;
using namespace agentitest;

const FormatiVista kEuro = FormatiVista::per(Edition::Euro);
const FormatiVista kLire = FormatiVista::per(Edition::Lire);

class SchedaAgente : public Agenti {
protected:
    struct Doc {
        const char* conferma = "";
        const char* proforma = "";
        const char* bolla = "";
        const char* fattura = "";
        int tipofattura = 0;
        const char* offerta = "";
        const char* agente1 = "00200";
        const char* agente2 = "";
    };
    void documento(const QString& chiave, const Doc& d, double totale = 10)
    {
        RecDocumenti r;
        r.numeroofferta = QString::fromLatin1(d.offerta);
        r.numeroconferma = QString::fromLatin1(d.conferma);
        r.numerobollaproforma = QString::fromLatin1(d.proforma);
        r.numerobollavendita = QString::fromLatin1(d.bolla);
        r.databollavendita = QStringLiteral("20040320");
        r.numerofattura = QString::fromLatin1(d.fattura);
        r.datafattura = QStringLiteral("20040325");
        r.tipofattura = std::int16_t(d.tipofattura);
        r.dataordine = QStringLiteral("20040310");
        r.cliente = QStringLiteral("00101");
        r.totalemerce = totale;
        r.agente1 = QString::fromLatin1(d.agente1);
        r.agente2 = QString::fromLatin1(d.agente2);
        put(QStringLiteral("xx"), chiave, r);
    }
    OrdiniAgente ordini(bool evasi, const QString& agente = QStringLiteral("00200"), const FormatiVista& f = kEuro)
    {
        const VmxHandle xx = bookstest::openArchive(QStringLiteral("xx"));
        OrdiniAgente o = ordiniAgente(xx, agente, evasi, f);
        VmxClose(xx);
        return o;
    }
    void fattura(const QString& anno, const char* chiave, const char* data, double totale, const char* agente1,
                 const char* agente2 = "")
    {
        RecFatt f;
        f.datadocumento = QString::fromLatin1(data);
        f.cliente = QStringLiteral("00101");
        f.totalemerce = totale;
        f.agente1 = QString::fromLatin1(agente1);
        f.agente2 = QString::fromLatin1(agente2);
        const Contesto& c = contesto();
        VmxHandle h = 0;
        ASSERT_EQ(VmxOpen(nomeArchivio(c.sessione.cartelladati, QStringLiteral("fa"), anno, c.sessione.codiceazienda), 0,
                          3, h, passwordArchivi()),
                  VmxOk);
        ASSERT_EQ(VmxPut(h, QString::fromLatin1(chiave), f, VmxWrite), VmxOk);
        VmxClose(h);
    }
    std::array<AnnoFatturato, 3> treAnni(const QString& agente, const FormatiVista& f = kEuro)
    {
        const Sessione& s = contesto().sessione;
        return fatturatoTreAnni(s.cartelladati, s.codiceazienda, s.annolavoro,
                                [&](VmxHandle fa) { return fatturatoMensileAgente(fa, agente); }, f);
    }
};

TEST_F(SchedaAgente, EachKindOfDocumentShowsUnderItsList)
{
    const struct {
        const char* caso;
        Doc d;
        bool inevasi, evasi;
    } casi[] = {
        {"confirmation only", {.conferma = "5"}, true, false},
        {"pro-forma note only", {.proforma = "6"}, true, false},
        {"confirmation then sale delivery note", {.conferma = "5", .bolla = "7"}, false, true},
        {"confirmation then deferred invoice", {.conferma = "5", .fattura = "100009"}, false, false},
        {"delivery note without order", {.bolla = "7"}, false, true},
        {"accompanying invoice", {.fattura = "100009", .tipofattura = 1}, false, true},
        {"offer only", {.offerta = "3"}, false, false},
        {"confirmation, second agent", {.conferma = "5", .agente1 = "00201", .agente2 = "00200"}, true, false},
        {"delivery note, second agent", {.bolla = "7", .agente1 = "", .agente2 = "00200"}, false, true},
        {"another agent's confirmation", {.conferma = "5", .agente1 = "00201"}, false, false},
    };
    int n = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const QString chiave = QStringLiteral("%1").arg(++n, 8, 10, QLatin1Char('0'));
        for (const QString& k : keysOf(QStringLiteral("xx")))
            ASSERT_EQ(k < chiave, true);
        documento(chiave, c.d);
        const auto contiene = [&](const OrdiniAgente& o) {
            return std::any_of(o.righe.begin(), o.righe.end(), [&](const QString& r) { return r.endsWith(chiave); });
        };
        EXPECT_EQ(contiene(ordini(false)), c.inevasi);
        EXPECT_EQ(contiene(ordini(true)), c.evasi);
    }
}

TEST_F(SchedaAgente, OrderRowsInTheHomeCurrencyWithTheirKeys)
{
    RecDocumenti r;
    r.numeroconferma = QStringLiteral("00005");
    r.dataordine = QStringLiteral("20040310");
    r.cliente = QStringLiteral("00101");
    r.totalemerce = 100;
    r.valutaestera = 1;
    r.cambio = 2;
    r.agente1 = QStringLiteral("00200");
    put(QStringLiteral("xx"), QStringLiteral("00000123"), r);
    r.dataordine.clear();
    r.cambio = 1.95583;
    put(QStringLiteral("xx"), QStringLiteral("00000124"), r);
    OrdiniAgente o = ordini(false);
    ASSERT_EQ(o.righe.size(), 2u);
    EXPECT_EQ(o.righe[0],
              QStringLiteral("10/03/2004 Rossi S.r.l.                          200,00     5                    00000123"));
    EXPECT_EQ(o.righe[0].size(), 89);
    EXPECT_EQ(o.righe[1],
              b(10) + QStringLiteral(" Rossi S.r.l.                          195,58     5                    00000124"));
    EXPECT_EQ(o.testoTotale, QStringLiteral("395,58"));

    // The same record delivered.
    r.dataordine = QStringLiteral("20040310");
    r.cambio = 2;
    r.numerobollavendita = QStringLiteral("7");
    r.databollavendita = QStringLiteral("20040320");
    put(QStringLiteral("xx"), QStringLiteral("00000123"), r);
    o = ordini(true);
    ASSERT_EQ(o.righe.size(), 1u);
    EXPECT_EQ(o.righe[0], QStringLiteral("10/03/2004 Rossi S.r.l.                          200,00   20/03/2004"
                                         "                  00000123"));
    EXPECT_EQ(o.righe[0].size(), 94);
    EXPECT_EQ(o.totale, Money::fromCents(20000));
    EXPECT_TRUE(ordini(false, QStringLiteral("00201")).righe.empty());
    EXPECT_TRUE(ordini(false, QString()).righe.empty());
}

TEST_F(SchedaAgente, AnAccompanyingInvoiceShowsTheInvoiceDate)
{
    documento(QStringLiteral("00000001"), {.fattura = "100009", .tipofattura = 1});
    const OrdiniAgente o = ordini(true);
    ASSERT_EQ(o.righe.size(), 1u);
    EXPECT_EQ(o.righe[0].mid(58, 10), QStringLiteral("25/03/2004"));
}

TEST_F(SchedaAgente, TheTurnoverOfThreeYearsSumsTheAgentsLinesInMoney)
{
    fattura("2004", "100001", "20040315", 600.00, "00200");
    fattura("2004", "100002", "20040320", 250.00, "00201", "00200");
    fattura("2004", "100003", "20040322", -50.00, "00200");
    fattura("2004", "100004", "20040701", 100.10, "00200");
    fattura("2004", "100005", "20040702", 200.20, "00200", "00200");  // both fields: once
    fattura("2004", "100006", "20040703", -300.30, "00200");
    fattura("2004", "100007", "20040310", 999.00, "00201");           // another agent's
    fattura("2004", "100008", "20041310", 5.00, "00200");             // no such month
    ASSERT_EQ(creaArchivio(contesto().sessione.cartelladati, QStringLiteral("fa"), QStringLiteral("2003"),
                           contesto().sessione.codiceazienda, 0),
              VmxOk);
    fattura("2003", "100001", "20030115", 1000.00, "00200");
    fake->clear();
    const auto anni = treAnni(QStringLiteral("00200"));
    EXPECT_EQ(anni[0].anno, QStringLiteral("2004"));
    EXPECT_EQ(anni[0].etichette[2], QStringLiteral("800,00"));
    EXPECT_EQ(anni[0].etichette[6], QString());
    for (size_t m : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 9u, 10u, 11u})
        EXPECT_EQ(anni[0].etichette[m], QString()) << m;
    EXPECT_EQ(anni[0].etichette[12], QStringLiteral("800,00"));
    EXPECT_TRUE(anni[1].presente);
    EXPECT_EQ(anni[1].etichette[0], QStringLiteral("1.000,00"));
    EXPECT_EQ(anni[1].etichette[12], QStringLiteral("1.000,00"));
    EXPECT_FALSE(anni[2].presente);
    EXPECT_EQ(anni[2].anno, QStringLiteral("2002"));
    EXPECT_EQ(anni[2].etichette[12], QString());
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(SchedaAgente, TheLireEditionLeavesEmptyMonthsAndZeroTotalsBlank)
{
    fattura("2004", "100001", "20040315", 1000, "00200");
    fattura("2004", "100002", "20040316", -1000, "00200");
    fattura("2004", "100003", "20040415", 1500000, "00200");
    const auto anni = treAnni(QStringLiteral("00200"), kLire);
    EXPECT_EQ(anni[0].etichette[2], QString());
    EXPECT_EQ(anni[0].etichette[3], QStringLiteral("1.500.000"));
    documento(QStringLiteral("00000001"), {.conferma = "1"}, 0);
    EXPECT_EQ(ordini(false, QStringLiteral("00200"), kLire).testoTotale, QString());
}

TEST_F(SchedaAgente, TheAgentsOpenDueDatesOnly)
{
    const auto sf = [&](const char* k, const char* forn, const char* numero, double importo, const char* scad,
                        const char* pagata) {
        RecScadFornitori r;
        r.numerodocumento = QString::fromLatin1(numero);
        r.datadocumento = QStringLiteral("20040315");
        r.fornitore = QString::fromLatin1(forn);
        r.importo = importo;
        r.datascadenza = QString::fromLatin1(scad);
        r.datapagamento = QString::fromLatin1(pagata);
        r.fornitorescadenza = r.fornitore + r.datascadenza;
        put(QStringLiteral("sf"), QString::fromLatin1(k), r);
    };
    sf("00000001", "00199", "000010", 50, "20040101", "");
    sf("00000002", "00200", "000012", 372.20, "20040430", "");
    sf("00000003", "00200", "000013", 80, "20040201", "20040201");
    sf("00000004", "00201", "000014", 60, "20040301", "");
    putAccount("00202", "ag", "", "", "Agente Tre");
    const VmxHandle h = bookstest::openArchive(QStringLiteral("sf"));
    const ElencoScadenze e = scadenzeFornitore(h, QStringLiteral("00200"), kEuro);
    const ElencoScadenze vuoto = scadenzeFornitore(h, QStringLiteral("00202"), kEuro);
    VmxClose(h);
    EXPECT_EQ(e.righe, std::vector<QString>{QStringLiteral("12     15/03/2004         372,20 30/04/2004")});
    EXPECT_EQ(e.testoTotale, QStringLiteral("372,20"));
    EXPECT_TRUE(vuoto.righe.empty());
    EXPECT_EQ(vuoto.testoTotale, QStringLiteral("0,00"));
}

TEST_F(SchedaAgente, AFailedReadEndsTheListAndIsToldOnce)
{
    documento(QStringLiteral("00000001"), {.conferma = "1"});
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::Read ? int(VmxIoError) : 0; });
    const OrdiniAgente o = ordini(false);
    testhooks::setHook(nullptr);
    EXPECT_TRUE(o.letturaFallita);
    EXPECT_TRUE(o.righe.empty());
    const auto m = fake->messages();
    EXPECT_EQ(std::count_if(m.begin(), m.end(), [](const QString& t) { return t.contains(QStringLiteral("2221")); }), 1);
}

}  // namespace
