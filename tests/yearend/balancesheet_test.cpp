#include "yearend/balancesheet.h"

#include "core/currency.h"
#include "core/dates.h"
#include "core/format.h"
#include "printing/pdf_stream.h"
#include "printing/report_frame.h"
#include "support/pdf_text.h"
#include "yearend/balancesheet_fixture.h"

namespace yearendtest {
namespace {

const QString kRegola95 = QString(95, QChar(0x00AF));
const QString kRegola45 = QString(45, QChar(0x00AF));

QString riga(const QString& testo, const QString& importo) { return testo + b(45 - int(testo.size()) - int(importo.size())) + importo; }

class StampaBilancio : public Bilancio {
protected:
    EsitoBilancio stampa(FonteBilancio fonte, const QString& data = QStringLiteral("31/12/2024"),
                         ValutaBilancio valuta = ValutaBilancio::Archivio)
    {
        OpzioniBilancio o;
        o.fonte = fonte;
        o.data = data;
        o.valuta = valuta;
        return stampaBilancio(o, pc(), mc);
    }

    // The pages of the last print.
    std::vector<QStringList> pagine() const { return uscita.pagineStampate(); }

    // The lines of a section after its title up to its page's end (its first
    // page only).
    QStringList corpo(const QString& titolo) const
    {
        for (const QStringList& p : pagine()) {
            const qsizetype i = p.indexOf(titolo);
            if (i >= 0)
                return p.mid(i + 1);
        }
        ADD_FAILURE() << qPrintable(titolo);
        return {};
    }

    std::vector<RigaBilancio> righePiano(bool patrimoniale)
    {
        RigheBilancio r;
        EXPECT_EQ(righeDaPiano(pc(), r), VmxOk);
        return patrimoniale ? r.patrimoniale : r.economico;
    }
};

QStringList attivitaPiano()
{
    return {riga("Clienti", "500,00"), "Cassa e valori", riga("Cassa contanti", "100,00"), "Banche",
            riga("Banca Alfa", "1.000,00"), kRegola45, riga("Totale a pareggio", "1.600,00")};
}

// The example from the chart: whole pages, in order, the page numbers running on.
TEST_F(StampaBilancio, ChartSourcePrintsTheFourSections)
{
    pianoEsempio();
    const EsitoBilancio e = stampa(FonteBilancio::PianoConti);
    ASSERT_EQ(e.esito, EsitoStampa::Stampato);
    EXPECT_EQ(e.patrimoniale.positivi, Money::fromUnits(1600));
    EXPECT_EQ(e.patrimoniale.negativi, Money::fromUnits(1400));
    EXPECT_EQ(e.patrimoniale.differenza, Money::fromUnits(200));
    EXPECT_EQ(e.economico.differenza, Money::fromUnits(-200));

    const auto p = pagine();
    ASSERT_EQ(p.size(), 4u);
    auto testa = [](int pagina, int spazi, const QString& titolo) {
        return QStringList{kRegola95,
                           "Data: 31/12/2024" + b(spazi) + titolo + b(29) + "Pag.  " + QString::number(pagina),
                           "Rossi Mario S.r.l.", kRegola95, QStringLiteral(" ")};
    };
    EXPECT_EQ(p[0], (testa(1, 20, "SITUAZIONE PATRIMONIALE") + QStringList{"A T T I V I T A'"} + attivitaPiano()));
    EXPECT_EQ(p[1], (testa(2, 20, "SITUAZIONE PATRIMONIALE")
                        + QStringList{"P A S S I V I T A'", riga("Fornitori", "300,00"), "Capitale",
                                      riga("Capitale sociale", "1.100,00"), kRegola45, riga("Utile d'esercizio", "200,00"),
                                      kRegola45, riga("Totale a pareggio", "1.600,00")}));
    EXPECT_EQ(p[2], (testa(3, 24, "PROFITTI E PERDITE")
                        + QStringList{"C O S T I", "Acquisti", riga("Merci c/acquisti", "700,00"), kRegola45,
                                      riga("Utile d'esercizio", "200,00"), kRegola45, riga("Totale a pareggio", "900,00")}));
    EXPECT_EQ(p[3], (testa(4, 25, "PROFITTI E PERDITE")
                        + QStringList{"R I C A V I", "Vendite", riga("Merci c/vendite", "900,00"), kRegola45,
                                      riga("Totale a pareggio", "900,00")}));
    EXPECT_EQ(p[0][1].size(), 95);
    EXPECT_EQ(p[2][1].size(), 94);
    EXPECT_EQ(p[0][10], "Banca Alfa" + b(27) + "1.000,00");
    EXPECT_TRUE(fake.messages().empty());
}

TEST_F(StampaBilancio, ChartSourceRowsHoldSummariesFirstAndZeroBalances)
{
    pianoEsempio();
    voce("00102", "s", "Banca Beta", "00001", "00010", "p", 0);
    const auto r = righePiano(true);
    QStringList chiavi;
    for (const RigaBilancio& x : r)
        chiavi << x.conto;
    // Summaries, then by code: 000010000300101, 000010001000100, 000010001000102, 000020002000300.
    EXPECT_EQ(chiavi, (QStringList{"00005", "00006", "00007", "00101", "00100", "00102", "00300"}));
    EXPECT_EQ(r[0].importo, Money::fromUnits(500));
    EXPECT_EQ(r[1].importo, Money::fromUnits(-300));
    EXPECT_TRUE(r[5].importo.isZero());
    const auto e = righePiano(false);
    ASSERT_EQ(e.size(), 2u);  // no summary rows
    EXPECT_EQ(e[0].conto, "00310");
}

// Same balances as journal lines of 2024; lines of 2023 and 2025 left out;
// the summary rows at their place in code order.
TEST_F(StampaBilancio, JournalSourceCountsTheYearUpToTheDate)
{
    conSaldi = false;
    pianoEsempio();
    movimentiEsempio();
    // Lines cancelling on a sub-account: a zero row, not printed.
    voce("00102", "s", "Banca Beta", "00001", "00010", "p");
    linea("20240201", "00102", 50, 0);
    linea("20240202", "00102", 0, 50);

    const EsitoBilancio e = stampa(FonteBilancio::Movimenti);
    ASSERT_EQ(e.esito, EsitoStampa::Stampato);
    EXPECT_EQ(e.patrimoniale.positivi, Money::fromUnits(1600));
    EXPECT_EQ(e.patrimoniale.negativi, Money::fromUnits(1400));
    EXPECT_EQ(e.patrimoniale.differenza, Money::fromUnits(200));
    EXPECT_EQ(e.economico.positivi, Money::fromUnits(700));
    EXPECT_EQ(e.economico.negativi, Money::fromUnits(900));
    EXPECT_EQ(corpo("A T T I V I T A'"),
              (QStringList{"Cassa e valori", riga("Cassa contanti", "100,00"), "Clienti", riga("Clienti", "500,00"),
                           "Banche", riga("Banca Alfa", "1.000,00"), kRegola45, riga("Totale a pareggio", "1.600,00")}));
    EXPECT_EQ(corpo("P A S S I V I T A'"),
              (QStringList{riga("Fornitori", "300,00"), "Capitale", riga("Capitale sociale", "1.100,00"), kRegola45,
                           riga("Utile d'esercizio", "200,00"), kRegola45, riga("Totale a pareggio", "1.600,00")}));

    stampa(FonteBilancio::Movimenti, QStringLiteral("30/06/2024"));
    EXPECT_EQ(corpo("A T T I V I T A'").mid(0, 6),
              (QStringList{"Cassa e valori", riga("Cassa contanti", "100,00"), "Clienti", riga("Clienti", "500,00"),
                           "Banche", riga("Banca Alfa", "600,00")}));
    EXPECT_EQ(pagine()[0][1].left(16), "Data: 30/06/2024");
    EXPECT_TRUE(fake.messages().empty());
}

TEST_F(StampaBilancio, JournalSourceRowsAndTheirOrder)
{
    conSaldi = false;
    pianoEsempio();
    movimentiEsempio();
    // A sub-account of nature "p" under the customers' conto keeps a row of its own.
    voce("00060", "s", "Anticipi clienti", "00001", "00005", "p");
    linea("20240105", "00060", 0, 20);
    // An agent adds to the agents' summary; a cost line never to the statement of assets.
    voce("00054", "ag", "Neri", "", "", "p");
    linea("20240106", "00054", 0, 15);

    RigheBilancio r;
    ASSERT_EQ(righeDaMovimenti(mc, pc(), "2024", "20241231", r), VmxOk);
    QStringList chiavi;
    for (const RigaBilancio& x : r.patrimoniale)
        chiavi << x.conto + "=" + formatta(x.importo, "0.00");
    EXPECT_EQ(chiavi, (QStringList{"00101=100,00", "00005=500,00", "00060=-20,00", "00100=1000,00", "00006=-300,00",
                                   "00007=-15,00", "00300=-1100,00"}));
    ASSERT_EQ(r.economico.size(), 3u);
    EXPECT_EQ(r.economico[0].conto, "0");  // first, never printed
    EXPECT_EQ(r.economico[1].conto, "00310");
    EXPECT_EQ(r.economico[2].conto, "00410");
}

TEST_F(StampaBilancio, OrdinacontiSortsByCodeStableWithEmptyCodesLast)
{
    std::vector<RigaBilancio> r{{"a", Money(), ""},     {"b", Money(), "0002"}, {"c", Money(), "0001"},
                                {"d", Money(), ""},     {"e", Money(), "0002"}, {"f", Money(), "0"}};
    ordinaconti(r);
    QString ordine;
    for (const auto& x : r)
        ordine += x.conto;
    EXPECT_EQ(ordine, "fcbead");
}

// A journal line on an account missing from the chart adds nothing, told
// once per key through the status check.
TEST_F(StampaBilancio, JournalLineOfAMissingAccountIsReportedOnce)
{
    conSaldi = false;
    pianoEsempio();
    movimentiEsempio();
    linea("20240701", "00999", 10, 0);
    linea("20240702", "00999", 20, 0);
    const EsitoBilancio e = stampa(FonteBilancio::Movimenti);
    EXPECT_EQ(e.esito, EsitoStampa::Stampato);
    EXPECT_EQ(e.patrimoniale.positivi, Money::fromUnits(1600));
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_TRUE(fake.messages()[0].contains("1034"));
}

// A row whose account cannot be read prints its key after the status check;
// a conto that cannot be read heads its rows with its key.
TEST_F(StampaBilancio, UnreadableAccountsPrintTheirKeys)
{
    conSaldi = false;
    voce("00001", "m", "Attivita'", "", "", "p");
    voce("00100", "s", "Banca Alfa", "00001", "00009", "p");  // its conto is missing
    voce("00051", "c", "Rossi S.r.l.", "", "", "p");          // its conto "00005" is missing
    linea("20240105", "00100", 10, 0);
    linea("20240106", "00051", 20, 0);
    stampa(FonteBilancio::Movimenti);
    EXPECT_EQ(corpo("A T T I V I T A'").mid(0, 3), (QStringList{riga("00005", "20,00"), "00009", riga("Banca Alfa", "10,00")}));
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_TRUE(fake.messages()[0].contains("1036"));
}

// The page break: 125 sub-accounts of "Banche", the summaries 0.
TEST_F(StampaBilancio, PageBreakFollowsRowsAndPageNumbersRunOn)
{
    struttura();
    for (int i = 0; i < 125; ++i)
        voce(chiaveConto(200 + i), "s", QString("Banca %1").arg(i + 1, 3, 10, QLatin1Char('0')), "00001", "00010", "p",
             i + 1);
    stampa(FonteBilancio::PianoConti);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 6u);
    // Page 1: 6 header lines, "Banche", 59 rows, the page rule.
    ASSERT_EQ(p[0].size(), 6 + 1 + 59 + 1);
    EXPECT_EQ(p[0][6], "Banche");
    EXPECT_EQ(p[0][7], riga("Banca 001", "1,00"));
    EXPECT_EQ(p[0][65], riga("Banca 059", "59,00"));
    EXPECT_EQ(p[0].back(), kRegola95);
    // Page 2: 5 header lines (no section title), 61 rows, the rule.
    ASSERT_EQ(p[1].size(), 5 + 61 + 1);
    EXPECT_EQ(p[1][1].right(7), "Pag.  2");
    EXPECT_EQ(p[1][4], " ");
    EXPECT_EQ(p[1][5], riga("Banca 060", "60,00"));
    EXPECT_EQ(p[1].back(), kRegola95);
    // Page 3: 5 header lines, 5 rows and the tail. No liabilities and no
    // result: the balances do not balance, and the liabilities say so.
    EXPECT_EQ(p[2].mid(5, 5).last(), riga("Banca 125", "125,00"));
    EXPECT_EQ(p[2].mid(10), (QStringList{kRegola45, riga("Totale a pareggio", "7.875,00")}));
    EXPECT_EQ(p[3][5], "P A S S I V I T A'");
    EXPECT_EQ(p[3][1].right(7), "Pag.  4");
    EXPECT_EQ(p[3].mid(6), (QStringList{kRegola45, riga("Saldi iniziali non quadrati", "7.875,00"), kRegola45,
                                        riga("Totale a pareggio", "7.875,00")}));
    EXPECT_EQ(p[5][1].right(7), "Pag.  6");
}

// The first page of "C O S T I" has 24 blanks before its title, its next pages 25.
TEST_F(StampaBilancio, CostsTitleBlanksOnLaterPages)
{
    struttura();
    for (int i = 0; i < 70; ++i)
        voce(chiaveConto(200 + i), "s", QString("Costo %1").arg(i + 1, 3, 10, QLatin1Char('0')), "00030", "00031", "e",
             1);
    stampa(FonteBilancio::PianoConti);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[2][1], "Data: 31/12/2024" + b(24) + "PROFITTI E PERDITE" + b(29) + "Pag.  3");
    EXPECT_EQ(p[3][1], "Data: 31/12/2024" + b(25) + "PROFITTI E PERDITE" + b(29) + "Pag.  4");
    EXPECT_EQ(p[3][1].size(), 95);
    EXPECT_EQ(p[4][1], "Data: 31/12/2024" + b(25) + "PROFITTI E PERDITE" + b(29) + "Pag.  5");
}

// The result lines over the signs of D and E, and D = E = 0.
TEST_F(StampaBilancio, ResultLinesByTheSignOfTheDifference)
{
    struct Caso {
        double attivo, passivo, costo, ricavo;
        QStringList attivita, passivita, costi, ricavi;
    };
    const QString u = "Utile d'esercizio", pe = "Perdita d'esercizio", t = "Totale a pareggio";
    const QString sq = "Saldi iniziali non quadrati";
    const Caso casi[] = {
        {300, -100, 50, -250,
         {riga("A", "300,00"), kRegola45, riga(t, "300,00")},
         {riga("P", "100,00"), kRegola45, riga(u, "200,00"), kRegola45, riga(t, "300,00")},
         {riga("C", "50,00"), kRegola45, riga(u, "200,00"), kRegola45, riga(t, "250,00")},
         {riga("R", "250,00"), kRegola45, riga(t, "250,00")}},
        {100, -300, 250, -50,
         {riga("A", "100,00"), kRegola45, riga(pe, "200,00"), kRegola45, riga(t, "300,00")},
         {riga("P", "300,00"), kRegola45, riga(t, "300,00")},
         {riga("C", "250,00"), kRegola45, riga(t, "250,00")},
         {riga("R", "50,00"), kRegola45, riga(pe, "200,00"), kRegola45, riga(t, "250,00")}},
        // Opening balances that do not balance: the balance sheet takes the
        // year's result from the profit-and-loss account and says by how much.
        {300, -100, 50, -80,
         {riga("A", "300,00"), kRegola45, riga(t, "300,00")},
         {riga("P", "100,00"), kRegola45, riga(u, "30,00"), kRegola45, riga(sq, "170,00"), kRegola45,
          riga(t, "300,00")},
         {riga("C", "50,00"), kRegola45, riga(u, "30,00"), kRegola45, riga(t, "80,00")},
         {riga("R", "80,00"), kRegola45, riga(t, "80,00")}},
        {100, -300, 80, -50,
         {riga("A", "100,00"), kRegola45, riga(pe, "30,00"), kRegola45, riga(sq, "170,00"), kRegola45,
          riga(t, "300,00")},
         {riga("P", "300,00"), kRegola45, riga(t, "300,00")},
         {riga("C", "80,00"), kRegola45, riga(t, "80,00")},
         {riga("R", "50,00"), kRegola45, riga(pe, "30,00"), kRegola45, riga(t, "80,00")}},
        {100, -100, 40, -40,
         {riga("A", "100,00"), kRegola45, riga(t, "100,00")},
         {riga("P", "100,00"), kRegola45, riga(t, "100,00")},
         {riga("C", "40,00"), kRegola45, riga(t, "40,00")},
         {riga("R", "40,00"), kRegola45, riga(t, "40,00")}},
    };
    struttura();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.attivo);
        voce("00100", "s", "A", "00001", "00010", "p", c.attivo);
        voce("00300", "s", "P", "00002", "00020", "p", c.passivo);
        voce("00310", "s", "C", "00030", "00031", "e", c.costo);
        voce("00410", "s", "R", "00040", "00041", "e", c.ricavo);
        // The conti's headings are not the point here.
        stampa(FonteBilancio::PianoConti);
        EXPECT_EQ(corpo("A T T I V I T A'").mid(1), c.attivita);
        EXPECT_EQ(corpo("P A S S I V I T A'").mid(1), c.passivita);
        EXPECT_EQ(corpo("C O S T I").mid(1), c.costi);
        EXPECT_EQ(corpo("R I C A V I").mid(1), c.ricavi);
    }
}

// Balances whose double sum leaves a residue balance exactly: no "Utile
// d'esercizio 0,00".
TEST_F(StampaBilancio, ExactTotalsPrintNoResultForAResidue)
{
    struttura();
    voce("00100", "s", "A", "00001", "00010", "p", 0.1);
    voce("00101", "s", "B", "00001", "00003", "p", 0.2);
    voce("00300", "s", "P", "00002", "00020", "p", -0.3);
    ASSERT_NE(0.1 + 0.2 - 0.3, 0.0);
    const EsitoBilancio e = stampa(FonteBilancio::PianoConti);
    EXPECT_TRUE(e.patrimoniale.differenza.isZero());
    EXPECT_EQ(corpo("P A S S I V I T A'"), (QStringList{"Capitale", riga("P", "0,30"), kRegola45, riga("Totale a pareggio", "0,30")}));
}

// A section without rows: header, rule and "Totale a pareggio" with zero.
TEST_F(StampaBilancio, EmptySectionsPrintAZeroBalancingLine)
{
    struttura();
    stampa(FonteBilancio::PianoConti);
    EXPECT_EQ(corpo("R I C A V I"), (QStringList{kRegola45, riga("Totale a pareggio", "0,00")}));
    stampa(FonteBilancio::PianoConti, "31/12/2024", ValutaBilancio::LireDaEuro);
    EXPECT_EQ(corpo("R I C A V I"), (QStringList{kRegola45, "Totale a pareggio" + b(28)}));
}

// Each row converted to whole Lire before any total.
TEST_F(StampaBilancio, LirePrintConvertsEachRowBeforeAdding)
{
    struttura();
    voce("00100", "s", "Banca Alfa", "00001", "00010", "p", 1000);
    voce("00101", "s", "Spiccioli 1", "00001", "00003", "p", 0.01);
    voce("00102", "s", "Spiccioli 2", "00001", "00003", "p", 0.01);
    voce("00300", "s", "Debito", "00002", "00020", "p", -0.01);
    const EsitoBilancio e = stampa(FonteBilancio::PianoConti, "31/12/2024", ValutaBilancio::LireDaEuro);
    EXPECT_EQ(e.patrimoniale.positivi, Money::fromUnits(1936270 + 38));
    EXPECT_EQ(corpo("A T T I V I T A'"),
              (QStringList{"Cassa e valori", riga("Spiccioli 1", "19"), riga("Spiccioli 2", "19"), "Banche",
                           riga("Banca Alfa", "1.936.270"), kRegola45, riga("Totale a pareggio", "1.936.308")}));
    EXPECT_EQ(corpo("P A S S I V I T A'").mid(0, 2), (QStringList{"Capitale", riga("Debito", "19")}));
    // 0,02 converted whole would give 39.
    EXPECT_EQ(lireDaEuro(Money::fromCents(2), 1936.27), Money::fromUnits(39));
}

// The Lire edition: whole Lire as stored, or Euro with "Importi in Euro".
TEST_F(StampaBilancio, LireEditionPrintsLireOrConvertsToEuro)
{
    contesto().sessione.edizione = Edition::Lire;
    struttura();
    voce("00100", "s", "Banca Alfa", "00001", "00010", "p", 1936270);
    stampa(FonteBilancio::PianoConti);
    EXPECT_EQ(corpo("A T T I V I T A'").mid(1, 1), QStringList{riga("Banca Alfa", "1.936.270")});
    EXPECT_EQ(valutaBilancio(true), ValutaBilancio::EuroDaLire);
    stampa(FonteBilancio::PianoConti, "31/12/2024", valutaBilancio(true));
    EXPECT_EQ(corpo("A T T I V I T A'").mid(1, 1), QStringList{riga("Banca Alfa", "1.000,00")});
}

// Twelve-digit Lire movements add up exactly, in Money: the totals are
// whole Lire to the last one, the balancing line prints them so.
TEST_F(StampaBilancio, TwelveDigitLireMovementsAddUpExactly)
{
    contesto().sessione.edizione = Edition::Lire;
    struttura();
    voce("00100", "s", "Banca Alfa", "00001", "00010", "p", 0);
    voce("00101", "s", "Cassa contanti", "00001", "00003", "p", 0);
    voce("00300", "s", "Capitale sociale", "00002", "00020", "p", 0);
    for (int i = 0; i < 7; ++i)
        linea("20240110", "00100", 142857142845.0 + i, 0);
    linea("20240111", "00101", 999999999999.0, 0);
    linea("20240112", "00300", 0, 999999999999.0 + 999999999936.0);
    const EsitoBilancio e = stampa(FonteBilancio::Movimenti);
    EXPECT_EQ(e.patrimoniale.positivi, Money::fromUnits(999999999936LL + 999999999999LL));
    EXPECT_EQ(e.patrimoniale.negativi, Money::fromUnits(999999999936LL + 999999999999LL));
    EXPECT_TRUE(e.patrimoniale.differenza.isZero());
    EXPECT_TRUE(corpo("A T T I V I T A'").contains(riga("Banca Alfa", "999.999.999.936")));
    // Wider than its column: whole, the line longer.
    EXPECT_TRUE(corpo("A T T I V I T A'").contains("Totale a pareggio" + b(13) + "1.999.999.999.935"));
}

// No bound on the rows: 2,500 sub-accounts of nature "p" all print.
TEST_F(StampaBilancio, AChartBeyondTwoThousandRowsPrintsWhole)
{
    struttura();
    inBlocco([&] {
        for (int i = 0; i < 2500; ++i)
            voce(chiaveConto(1000 + i), "s", QString("Conto %1").arg(i, 4, 10, QLatin1Char('0')), "00001", "00010", "p", 1);
    });
    EXPECT_EQ(righePiano(true).size(), 2503u);
    const EsitoBilancio e = stampa(FonteBilancio::PianoConti);
    EXPECT_EQ(e.patrimoniale.positivi, Money::fromUnits(2500));
    int righeConto = 0;
    for (const QStringList& p : pagine())
        for (const QString& r : p)
            righeConto += r.startsWith("Conto ") ? 1 : 0;
    EXPECT_EQ(righeConto, 2500);
}

// Texts: the magnitude, a long amount whole, a long description cut to 30.
TEST_F(StampaBilancio, AmountTextsAndLongLines)
{
    EXPECT_EQ(testoImportoBilancio(Money::fromCents(-123456), false), "1.234,56");
    EXPECT_EQ(testoImportoBilancio(Money(), true), "");
    EXPECT_EQ(testoImportoBilancio(Money::fromUnits(-1936270), true), "1.936.270");
    const QString lunga = rigaImportoBilancio("X", Money::fromUnits(1234567890123LL), false);
    EXPECT_EQ(lunga, "X" + b(29) + "1.234.567.890.123,00");
    EXPECT_EQ(rigaImportoBilancio(QString(40, 'D'), Money::fromUnits(1), false), QString(30, 'D') + b(11) + "1,00");
}

// The PDF written page by page reads back as the page model.
TEST_F(StampaBilancio, PdfReadsBackAsThePageModel)
{
    struct PdfVero : test::UscitaProva {
        std::unique_ptr<FlussoStampa> flussoPdf(const QString& p) override { return std::make_unique<FlussoPdf>(p); }
    } pdf;
    pianoEsempio();
    OpzioniBilancio o;
    o.data = "31/12/2024";
    o.anteprima = true;
    stampaBilancio(o, pc(), mc);
    const DocumentoStampa modello = superficiestampa().documento();
    ASSERT_EQ(modello.pagine.size(), 4u);

    installaUscitaStampa(&pdf);
    pdf.stampante = false;
    pdf.percorso = dir.filePath("bilancio.pdf");
    fake.answers = {Answer::Yes};
    o.anteprima = false;
    EXPECT_EQ(stampaBilancio(o, pc(), mc).esito, EsitoStampa::SalvatoPdf);
    const auto lette = test::paginePdf(pdf.percorso, 6.0 * modello.scala());
    ASSERT_EQ(lette.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(lette[i].join('\n'), test::righeModello(modello.pagine[i]).join('\n'));
    }
    installaUscitaStampa(&uscita);
}

}  // namespace
}  // namespace yearendtest
