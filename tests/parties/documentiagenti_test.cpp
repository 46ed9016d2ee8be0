#include "parties/documentiagenti.h"

#include "agenti_fixture.h"
#include "core/engine/testhooks.h"

namespace {

using namespace lumera;
using namespace agentitest;

class DocumentiAgenti : public Agenti {
protected:
    void fattura(const char* chiave, const char* data, const char* cliente, double totale, const char* agente1,
                 const char* agente2 = "")
    {
        RecFatt f;
        f.datadocumento = QString::fromLatin1(data);
        f.cliente = QString::fromLatin1(cliente);
        f.totalemerce = totale;
        f.agente1 = QString::fromLatin1(agente1);
        f.agente2 = QString::fromLatin1(agente2);
        put(QStringLiteral("fa"), QString::fromLatin1(chiave), f);
    }
    struct Doc {
        const char* chiave;
        const char* offerta = "";
        const char* conferma = "";
        const char* proforma = "";
        const char* bolla = "";
        const char* fattura = "";
        int tipofattura = 0;
        const char* dataordine = "";
        const char* cliente = "00101";
        double totale = 0;
        const char* agente1 = "00200";
        const char* agente2 = "";
        int valuta = 0;
        double cambio = 0;
    };
    void documento(const Doc& d)
    {
        RecDocumenti r;
        r.numeroofferta = QString::fromLatin1(d.offerta);
        r.numeroconferma = QString::fromLatin1(d.conferma);
        r.numerobollaproforma = QString::fromLatin1(d.proforma);
        r.numerobollavendita = QString::fromLatin1(d.bolla);
        r.numerofattura = QString::fromLatin1(d.fattura);
        r.tipofattura = std::int16_t(d.tipofattura);
        r.dataordine = QString::fromLatin1(d.dataordine);
        r.cliente = QString::fromLatin1(d.cliente);
        r.totalemerce = d.totale;
        r.agente1 = QString::fromLatin1(d.agente1);
        r.agente2 = QString::fromLatin1(d.agente2);
        r.valutaestera = std::int16_t(d.valuta);
        r.cambio = d.cambio;
        put(QStringLiteral("xx"), QString::fromLatin1(d.chiave), r);
    }
    void fatturatoDiMarzo()
    {
        fattura("100003", "20040315", "00101", -50.00, "00200");
        fattura("100005", "20040320", "00100", 250.00, "", "00200");
        fattura("100012", "20040315", "00101", 600.00, "00200");
        fattura("100020", "20040310", "00102", 100.00, "00200", "00200");
        fattura("100030", "20040401", "00101", 70.00, "00200");
        fattura("100040", "20040312", "00101", 80.00, "00201");
    }
    void ordiniDiMarzo()
    {
        documento({.chiave = "00000001", .offerta = "1", .dataordine = "20040305", .totale = 10});
        documento({.chiave = "00000002", .conferma = "2", .dataordine = "20040310", .totale = 1234.50});
        documento({.chiave = "00000003", .conferma = "3", .bolla = "7", .fattura = "100007", .dataordine = "20040312",
                   .cliente = "00100", .totale = 500, .agente1 = "", .agente2 = "00200"});
        documento({.chiave = "00000004", .fattura = "100008", .tipofattura = 1, .dataordine = "20040315",
                   .cliente = "00102", .totale = 300});
        documento({.chiave = "00000005", .fattura = "100009", .dataordine = "20040316", .totale = 40});
        documento({.chiave = "00000006", .conferma = "6", .dataordine = "20040320", .totale = 100, .valuta = 1,
                   .cambio = 1.95583});
        documento({.chiave = "00000007", .conferma = "7", .cliente = "00103", .totale = 80});
        documento({.chiave = "00000008", .conferma = "8", .dataordine = "20040401", .totale = 90});
    }
    static QString ordine(const char* data, const char* cliente, const char* importo)
    {
        return QString::fromLatin1(data).leftJustified(10) + b(3) + QString::fromLatin1(cliente).leftJustified(30)
               + QString::fromUtf8(importo).rightJustified(14);
    }
};

TEST_F(DocumentiAgenti, TheReaderMergesFirstAndSecondAgentInKeyOrderEachRecordOnce)
{
    fatturatoDiMarzo();
    const VmxHandle fa = bookstest::openArchive(QStringLiteral("fa"));
    const struct {
        QStringList agenti;
        QStringList chiavi;
    } casi[] = {
        {{"00200"}, {"100003", "100005", "100012", "100020", "100030"}},
        {{"00201"}, {"100040"}},
        {{"00200", "00201"}, {"100003", "100005", "100012", "100020", "100030", "100040"}},
        {{"00299"}, {}},
        {{}, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(qPrintable(c.agenti.join(u',')));
        lumera::DocumentiAgenti letti;
        ASSERT_EQ(leggiDocumentiAgenti(fa, c.agenti, {"datadocumento"}, {"totalemerce"}, letti), VmxOk);
        QStringList chiavi;
        for (const auto& r : letti.righe)
            chiavi << letti.chiave(r);
        EXPECT_EQ(chiavi, c.chiavi);
    }
    lumera::DocumentiAgenti letti;
    leggiDocumentiAgenti(fa, {"00201", "00200"}, {"datadocumento", "cliente"}, {"totalemerce"}, letti);
    ASSERT_EQ(letti.righe.size(), 6u);
    // "100005": second agent only; "100020": both agents the same.
    const auto& r = letti.righe[1];
    EXPECT_EQ(letti.chiave(r), QStringLiteral("100005"));
    EXPECT_EQ((QStringList{letti.testo(r, 0), letti.testo(r, 1)}), (QStringList{"20040320", "00100"}));
    EXPECT_EQ(letti.numero(r, 0), 250.00);
    EXPECT_EQ(r.agente1, -1);
    EXPECT_EQ(r.agente2, 1);
    EXPECT_EQ(letti.righe[3].agente1, 1);
    EXPECT_EQ(letti.righe[3].agente2, 1);
    EXPECT_EQ(letti.righe[5].agente1, 0);
    VmxClose(fa);
}

TEST_F(DocumentiAgenti, TheTurnoverPrintFollowsTheDocumentKeys)
{
    fatturatoDiMarzo();
    const EsitoStampaAgenti e = stampaFatturatoAgenti(richiesta());
    ASSERT_FALSE(e.letturaFallita);
    const auto pagine = pagineMostrate();
    ASSERT_EQ(pagine.size(), 1u);
    EXPECT_EQ(pagine[0], (QStringList{
                             regola(90),
                             QStringLiteral("Data: 10/04/2004   FATTURATO AGENTE: Agente Uno                     "
                                            "Dalla data: 01/03/2004"),
                             QStringLiteral("Alfa S.p.A.").leftJustified(40) + b(28) + QStringLiteral(" Alla data: 31/03/2004"),
                             regola(90),
                             QStringLiteral("Data        N.    Cliente                              Importo"),
                             QStringLiteral("15/03/2004     3  Rossi S.r.l.                          -50,00"),
                             QStringLiteral("20/03/2004     5  Bianchi Mario                         250,00"),
                             QStringLiteral("15/03/2004    12  Rossi S.r.l.                          600,00"),
                             QStringLiteral("10/03/2004    20  Verdi Spa                             100,00"),
                             regola(90),
                             QStringLiteral("Totale fatturato: 900,00"),
                         }));
}

TEST_F(DocumentiAgenti, TwoAgentsEachGetTheirSectionAndOneWithoutDocumentsItsZeroTotal)
{
    fatturatoDiMarzo();
    fattura("100050", "20040318", "00103", 10.00, "00201", "00200");
    putAccount("00202", "ag", "", "", "Agente Tre");
    stampaFatturatoAgenti(richiesta({uno(), due(), {QStringLiteral("00202"), QStringLiteral("Agente Tre")}}));
    const auto pagine = pagineMostrate();
    ASSERT_EQ(pagine.size(), 3u);
    EXPECT_EQ(pagine[0].last(), QStringLiteral("Totale fatturato: 910,00"));
    EXPECT_EQ(pagine[1].mid(5), (QStringList{QStringLiteral("12/03/2004    40  Rossi S.r.l.                           80,00"),
                                             QStringLiteral("18/03/2004    50  Neri                                   10,00"),
                                             regola(90), QStringLiteral("Totale fatturato: 90,00")}));
    EXPECT_EQ(pagine[2].mid(5), (QStringList{regola(90), QStringLiteral("Totale fatturato: 0,00")}));
}

TEST_F(DocumentiAgenti, TheTurnoverOfOneDay)
{
    fatturatoDiMarzo();
    stampaFatturatoAgenti(richiesta({uno()}, "15/03/2004", "15/03/2004"));
    EXPECT_EQ(tutte().mid(5), (QStringList{QStringLiteral("15/03/2004     3  Rossi S.r.l.                          -50,00"),
                                          QStringLiteral("15/03/2004    12  Rossi S.r.l.                          600,00"),
                                          regola(90), QStringLiteral("Totale fatturato: 550,00")}));
}

TEST_F(DocumentiAgenti, TheOrdersPrintListsTheAgentsOrdersInOrderDateOrderInTheHomeCurrency)
{
    ordiniDiMarzo();
    stampaOrdiniAgenti(richiesta());
    const QStringList righe = tutte();
    EXPECT_EQ(righe[1], QStringLiteral("Data: 10/04/2004    ORDINI AGENTE: Agente Uno                       Dalla data: 01/03/2004"));
    EXPECT_EQ(righe[4], QStringLiteral("Data         Cliente                              Importo"));
    EXPECT_EQ(righe.mid(5), (QStringList{QStringLiteral("10/03/2004   Rossi S.r.l.                        1.234,50"),
                                         ordine("12/03/2004", "Bianchi Mario", "500,00"),
                                         ordine("15/03/2004", "Verdi Spa", "300,00"),
                                         QStringLiteral("20/03/2004   Rossi S.r.l.                          195,58"),
                                         regola(90), QStringLiteral("Totale: 2.230,08")}));
}

TEST_F(DocumentiAgenti, TheDatesOfTheOrdersPrintAsTextsAsTyped)
{
    ordiniDiMarzo();
    const struct {
        const char *dalla, *alla;
        QStringList righe;  // the detail lines
        const char* totale;
    } casi[] = {
        {"", "31/03/2004",
         {QStringLiteral("             Neri                                   80,00"),
          QStringLiteral("10/03/2004   Rossi S.r.l.                        1.234,50"), ordine("12/03/2004", "Bianchi Mario", "500,00"),
          ordine("15/03/2004", "Verdi Spa", "300,00"), ordine("20/03/2004", "Rossi S.r.l.", "195,58")},
         "Totale: 2.310,08"},
        {"01/01/2004", "31/03/2004",
         {QStringLiteral("10/03/2004   Rossi S.r.l.                        1.234,50"), ordine("12/03/2004", "Bianchi Mario", "500,00"),
          ordine("15/03/2004", "Verdi Spa", "300,00"), ordine("20/03/2004", "Rossi S.r.l.", "195,58")},
         "Totale: 2.230,08"},
        {"15/03/2004", "15/03/2004", {ordine("15/03/2004", "Verdi Spa", "300,00")}, "Totale: 300,00"},
        {"", "", {ordine("", "Neri", "80,00")}, "Totale: 80,00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.dalla) + " " + c.alla);
        stampaOrdiniAgenti(richiesta({uno()}, c.dalla, c.alla));
        QStringList attese = c.righe;
        attese << regola(90) << QString::fromUtf8(c.totale);
        EXPECT_EQ(tutte().mid(5), attese);
    }
}

TEST_F(DocumentiAgenti, ADocumentCarryingBothChosenAgentsPrintsInBothSections)
{
    documento({.chiave = "00000001", .conferma = "1", .dataordine = "20040310", .totale = 10, .agente2 = "00201"});
    documento({.chiave = "00000002", .conferma = "2", .dataordine = "20040311", .totale = 20, .agente1 = "00201",
               .agente2 = "00201"});
    stampaOrdiniAgenti(richiesta({uno(), due()}));
    const auto pagine = pagineMostrate();
    ASSERT_EQ(pagine.size(), 2u);
    EXPECT_EQ(pagine[0].mid(5), (QStringList{ordine("10/03/2004", "Rossi S.r.l.", "10,00"), regola(90),
                                             QStringLiteral("Totale: 10,00")}));
    EXPECT_EQ(pagine[1].mid(5), (QStringList{ordine("10/03/2004", "Rossi S.r.l.", "10,00"),
                                             ordine("11/03/2004", "Rossi S.r.l.", "20,00"), regola(90),
                                             QStringLiteral("Totale: 30,00")}));
}

TEST_F(DocumentiAgenti, AWideAmountStaysWholeAndPagesTurnPastTheLinesPerPage)
{
    documento({.chiave = "00000001", .conferma = "1", .dataordine = "20040301", .totale = 1234567890.00});
    for (int n = 2; n <= 70; ++n)
        documento({.chiave = qPrintable(QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'))), .conferma = "1",
                   .dataordine = "20040302", .totale = 1});
    stampaOrdiniAgenti(richiesta());
    const auto pagine = pagineMostrate();
    ASSERT_EQ(pagine.size(), 2u);
    EXPECT_EQ(pagine[0][5], QStringLiteral("01/03/2004   Rossi S.r.l.                  1.234.567.890,00"));
    EXPECT_EQ(pagine[0][5].size(), 59);
    EXPECT_EQ(pagine[0].size(), 5 + 61 + 1);
    EXPECT_EQ(pagine[1].size(), 5 + 9 + 2);
    EXPECT_EQ(pagine[1].last(), QStringLiteral("Totale: 1.234.567.959,00"));
}

TEST_F(DocumentiAgenti, TheLireEditionPrintsWholeLire)
{
    contesto().sessione.edizione = Edition::Lire;
    documento({.chiave = "00000001", .conferma = "1", .dataordine = "20040310", .totale = 1234567});
    fattura("100001", "20040310", "00101", 119524, "00200");
    stampaOrdiniAgenti(richiesta());
    EXPECT_EQ(tutte().mid(5), (QStringList{ordine("10/03/2004", "Rossi S.r.l.", "1.234.567"), regola(90),
                                          QStringLiteral("Totale: 1.234.567")}));
    stampaFatturatoAgenti(richiesta());
    EXPECT_EQ(tutte()[5], QStringLiteral("10/03/2004     1  Rossi S.r.l.                         119.524"));
}

TEST_F(DocumentiAgenti, AFailedReadPrintsNothing)
{
    ordiniDiMarzo();
    fatturatoDiMarzo();
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::Read ? int(VmxIoError) : 0; });
    const EsitoStampaAgenti o = stampaOrdiniAgenti(richiesta());
    const EsitoStampaAgenti f = stampaFatturatoAgenti(richiesta());
    testhooks::setHook(nullptr);
    EXPECT_TRUE(o.letturaFallita);
    EXPECT_TRUE(f.letturaFallita);
    EXPECT_EQ(uscita.anteprime, 0);
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("2219")));
    EXPECT_TRUE(bookstest::shown(*fake, QStringLiteral("2220")));
}

TEST(DocumentoOrdine, TheStagesThatMakeAnOrder)
{
    const struct {
        const char *conferma, *proforma, *bolla, *fattura;
        int tipo;
        bool ordine;
    } casi[] = {
        {"1", "", "", "", 0, true},     {"", "1", "", "", 0, true},       {"", "", "1", "", 0, true},
        {"", "", "", "100001", 1, true}, {"", "", "", "100001", 0, false}, {"", "", "", "", 1, false},
        {"", "", "", "", 0, false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(eOrdine(*c.conferma != 0, *c.proforma != 0, *c.bolla != 0, *c.fattura != 0, c.tipo), c.ordine)
            << c.conferma << c.proforma << c.bolla << c.fattura << c.tipo;
    EXPECT_EQ(totaleInCasa(100, 1, 1.95583, Edition::Euro), Money::fromCents(19558));
    EXPECT_EQ(totaleInCasa(100, 1, 2, Edition::Euro), Money::fromCents(20000));
    EXPECT_EQ(totaleInCasa(100, 0, 2, Edition::Euro), Money::fromCents(10000));
    // Whole Lire: the product cut to the Lira, as the document's turnover.
    EXPECT_EQ(totaleInCasa(100, 1, 1936.27, Edition::Lire), Money::fromDouble(193627));
    EXPECT_EQ(totaleInCasa(1.5, 1, 1000.9, Edition::Lire), Money::fromDouble(1501));
    EXPECT_EQ(totaleInCasa(1500.5, 0, 2, Edition::Lire), Money::fromDouble(1500.5));
}

}  // namespace
