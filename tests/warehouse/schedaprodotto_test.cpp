// The finished-product sheet and the production order: rows, titles,
// totals, paging, missing components and failed reads.

#include "warehouse/reports/schedaprodotto.h"

#include "core/context.h"
#include "core/engine/testhooks.h"
#include "reports_fixture.h"
#include "warehouse/distinte.h"

namespace {

using namespace lumera;
using namespace reporttest;

const QString kRegola(95, QChar(0x00AF));

class SchedeProdotto : public Liste {
protected:
    void SetUp() override
    {
        Liste::SetUp();
        createArchives({"cp", "pf"});
        articolo(1, q("P1"), [](RecMagazzino& a) { a.descrizione = q("Sedia"); });
        componente("C1", "Bullone M6", "PZ", 4);
        componente("C2", "Vite", "KG", 2);
    }
    void componente(const char* codice, const char* descrizione, const char* unita, double prezzo,
                    const char* categoria = "")
    {
        RecComponente c;
        c.descrizione = q(descrizione);
        c.unitamisura = q(unita);
        c.prezzo = prezzo;
        c.categoria = q(categoria);
        put(q("cp"), q(codice), c);
    }
    void distinta(std::initializer_list<std::pair<const char*, double>> righe)
    {
        std::vector<RigaDistinta> r;
        for (const auto& [c, n] : righe)
            r.push_back({q(c), n, {}, {}});
        put(q("pf"), q("P1"), recordDistinta(r));
    }
    static RichiestaSchedaProdotto scheda(bool valori = true)
    {
        RichiestaSchedaProdotto r;
        r.codice = q("P1");
        r.valori = valori;
        return r;
    }
    static RichiestaSchedaProdotto commessa(std::optional<double> quantita, const char* testo, bool valori = true)
    {
        RichiestaSchedaProdotto r = scheda(valori);
        r.tipo = RichiestaSchedaProdotto::Tipo::Commessa;
        r.quantita = quantita;
        r.testoQuantita = q(testo);
        return r;
    }
    EsitoSchedaProdotto stampa(const RichiestaSchedaProdotto& r) { return stampaSchedaProdottoInUso(r, false); }
    // The body rows of a one-page print (after the five header lines).
    QStringList corpo() const
    {
        const QStringList r = righe();
        return r.mid(5);
    }
};

TEST_F(SchedeProdotto, TheOrderPrintsTheQuantitiesItNeedsWithPriceAmountAndTotal)
{
    distinta({{"C1", 0.25}});
    const EsitoSchedaProdotto e = stampa(commessa(10, "10,00"));
    ASSERT_EQ(e.esito, EsitoSchedaProdotto::Stampato);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 9);
    EXPECT_EQ(r[0], kRegola);
    EXPECT_EQ(r[1], q("Data: ") + oggi() + q("  COMMESSA PRODUZIONE:10,00 P1 Sedia") + b(38) + q("Pag. 1"));
    EXPECT_EQ(r[1].indexOf(q("Pag.")), 90);  // characters 91 to 94
    EXPECT_EQ(r[2], q("Ditta Prova S.r.l."));
    EXPECT_EQ(r[4], colonneSchedaProdotto(true));
    EXPECT_EQ(r[5], q("  1 C1            Bullone M6                     PZ      2,50          4,00         10,00"));
    EXPECT_EQ(r[6], QString());
    EXPECT_EQ(r[7], q("Totale importo:10,00"));
    EXPECT_EQ(r[8], kRegola);
    EXPECT_EQ(e.totale, Money::fromUnits(10));
}

TEST_F(SchedeProdotto, TheSheetTitleKeepsPagInItsPlaceForAnyCodeAndDescription)
{
    distinta({{"C1", 0.25}});
    ASSERT_EQ(stampa(scheda()).esito, EsitoSchedaProdotto::Stampato);
    const QString titolo = righe()[1];
    EXPECT_TRUE(titolo.startsWith(q("Data: ") + oggi() + q("   SCHEDA PRODOTTO FINITO: P1 Sedia ")));
    EXPECT_TRUE(titolo.endsWith(q("Pag. 1")));
    EXPECT_EQ(titolo.indexOf(q("Pag.")), 87);  // characters 88 to 91
    RichiestaSchedaProdotto lungo = scheda();
    lungo.codice = q("ABCDEFGHIJKLM");
    const QString pieno = titoloSchedaProdotto(lungo, oggi(), QString(30, u'x'), 10);
    EXPECT_EQ(pieno.indexOf(q("Pag.")), 87);
    EXPECT_TRUE(pieno.endsWith(q("xPag. 10")));
}

TEST_F(SchedeProdotto, TheSheetCostsOneUnit)
{
    distinta({{"C1", 0.25}});
    const EsitoSchedaProdotto e = stampa(scheda());
    EXPECT_EQ(corpo()[0], q("  1 C1            Bullone M6                     PZ      0,25          4,00          1,00"));
    EXPECT_EQ(e.totale, Money::fromUnits(1));
}

TEST_F(SchedeProdotto, AsteriskComponentsOnlyWhenAsked)
{
    componente("C3", "Imballo", "PZ", 5, "**********");
    distinta({{"C1", 1}, {"C3", 1}, {"C2", 1}});
    EsitoSchedaProdotto e = stampa(scheda());
    QStringList c = corpo();
    EXPECT_TRUE(c[0].startsWith(q("  1 C1")));
    EXPECT_TRUE(c[1].startsWith(q("  3 C2")));  // element 2 missing
    EXPECT_EQ(e.totale, Money::fromUnits(6));
    EXPECT_EQ(e.righe, 2);

    uscita.stampati.clear();
    RichiestaSchedaProdotto r = scheda();
    r.asterischi = true;
    e = stampa(r);
    c = corpo();
    EXPECT_TRUE(c[1].startsWith(q("  2 C3            Imballo")));
    EXPECT_EQ(e.totale, Money::fromUnits(11));
}

TEST_F(SchedeProdotto, WithoutThePriceColumnsTheAmountStillCounts)
{
    distinta({{"C1", 0.25}});
    const EsitoSchedaProdotto e = stampa(commessa(10, "10,00", false));
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r[4], colonneSchedaProdotto(false));
    EXPECT_EQ(r[4].size(), 62);
    EXPECT_EQ(r[5], q("  1 C1            Bullone M6                     PZ      2,50"));
    EXPECT_EQ(r[6], kRegola);  // no total line
    EXPECT_EQ(e.totale, Money::fromUnits(10));
}

TEST_F(SchedeProdotto, TotalsOfRepeatedAndFreeComponents)
{
    componente("C4", "Omaggio", "PZ", 0);
    distinta({{"C1", 1}, {"C4", 3}, {"C1", 2}});
    const EsitoSchedaProdotto e = stampa(scheda());
    const QStringList c = corpo();
    EXPECT_TRUE(c[0].endsWith(q("4,00")));
    EXPECT_TRUE(c[1].endsWith(q("0,00          0,00")));
    EXPECT_TRUE(c[2].startsWith(q("  3 C1")));
    EXPECT_TRUE(c[2].endsWith(q("8,00")));
    EXPECT_EQ(c[4], q("Totale importo:12,00"));
    EXPECT_EQ(e.totale, Money::fromUnits(12));
}

TEST_F(SchedeProdotto, AZeroTotalShowsInEuroAndNotInLire)
{
    componente("C4", "Omaggio", "PZ", 0);
    distinta({{"C4", 1}});
    stampa(scheda());
    EXPECT_TRUE(righe().contains(q("Totale importo:0,00")));
    contesto().sessione.edizione = Edition::Lire;
    uscita.stampati.clear();
    stampa(scheda());
    EXPECT_TRUE(righe().contains(q("Totale importo:")));
    EXPECT_EQ(totaleSchedaProdotto(Money::fromUnits(1234567), true), q("Totale importo:1.234.567"));
}

TEST_F(SchedeProdotto, TheRowPastTheLinesPerPageTurnsIt)
{
    contesto().stampa.righepagina = 7;
    distinta({{"C1", 1}, {"C2", 1}, {"C1", 1}});
    stampa(scheda());
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    // Header 5, rows 1 and 2 (counter 7), row 3 (counter 8), the rule.
    ASSERT_EQ(p[0].size(), 9);
    EXPECT_TRUE(p[0][7].startsWith(q("  3 C1")));
    EXPECT_EQ(p[0][8], kRegola);
    EXPECT_TRUE(p[1][1].endsWith(q("Pag. 2")));
    // The last row turned the page: the empty line, the total and the rule on the new one.
    ASSERT_EQ(p[1].size(), 8);
    EXPECT_EQ(p[1][5], QString());
    EXPECT_EQ(p[1][6], q("Totale importo:10,00"));
    EXPECT_EQ(p[1][7], kRegola);
}

TEST_F(SchedeProdotto, AMissingComponentHasARowOfItsOwn)
{
    distinta({{"C1", 1}, {"C9", 2}, {"C2", 1}});
    const EsitoSchedaProdotto e = stampa(scheda());
    ASSERT_EQ(e.esito, EsitoSchedaProdotto::Stampato);
    EXPECT_TRUE(bookstest::shown(*fake, q("Il componente C9            non risulta registrato")));
    const QStringList c = corpo();
    EXPECT_EQ(c[1], q("  2 C9") + b(12) + b(31) + b(2) + q("      2,00") + q("          0,00          0,00"));
    EXPECT_EQ(c[2], q("  3 C2            Vite                           KG      1,00          2,00          2,00"));
    EXPECT_EQ(e.totale, Money::fromUnits(6));
}

TEST_F(SchedeProdotto, OkChecksTheProductItself)
{
    const int beeps = fake->beeps();
    EXPECT_EQ(stampa(scheda()).esito, EsitoSchedaProdotto::Rifiutato);  // P1 has no bill
    EXPECT_EQ(fake->beeps(), beeps + 1);
    RichiestaSchedaProdotto altro = scheda();
    altro.codice = q("X9");  // not an article of the warehouse
    EXPECT_EQ(stampa(altro).esito, EsitoSchedaProdotto::Rifiutato);
    EXPECT_TRUE(uscita.stampati.empty());
}

TEST_F(SchedeProdotto, AnEmptyQuantityToProducePrintsZeros)
{
    distinta({{"C1", 0.25}});
    const EsitoSchedaProdotto e = stampa(commessa(std::nullopt, ""));
    EXPECT_TRUE(corpo()[0].endsWith(q("PZ      0,00          4,00          0,00")));
    EXPECT_TRUE(righe()[1].contains(q("COMMESSA PRODUZIONE: P1 Sedia")));
    EXPECT_EQ(e.totale, Money());
}

TEST_F(SchedeProdotto, AFailingComponentReadPrintsNothing)
{
    distinta({{"C1", 1}, {"C2", 1}});
    for (const bool ordine : {false, true}) {
        int letture = 0;
        // The article, the bill, then the components: the second one fails.
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letture == 4 ? int(VmxIoError) : 0;
        });
        const EsitoSchedaProdotto e = stampaSchedaProdottoInUso(ordine ? commessa(1, "1,00") : scheda(), true);
        testhooks::setHook(nullptr);
        EXPECT_EQ(e.esito, EsitoSchedaProdotto::Errore);
        EXPECT_TRUE(bookstest::shown(*fake, ordine ? q("3028") : q("3026")));
    }
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_TRUE(uscita.mostrati.empty());
    EXPECT_TRUE(uscita.pdf.empty());
}

TEST_F(SchedeProdotto, AFailingBillReadIsReportedAtItsPosition)
{
    distinta({{"C1", 1}});
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 2 ? int(VmxIoError) : 0;
    });
    const EsitoSchedaProdotto e = stampa(commessa(1, "1,00"));
    testhooks::setHook(nullptr);
    EXPECT_EQ(e.esito, EsitoSchedaProdotto::Errore);
    EXPECT_TRUE(bookstest::shown(*fake, q("3027")));
    EXPECT_TRUE(uscita.stampati.empty());
}

}  // namespace
