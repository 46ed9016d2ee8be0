// The warehouse lists: the shared selection and scan, the inventory and the
// articles below their minimum stock.

#include "warehouse/reports/fuoriscorta.h"
#include "warehouse/reports/inventario.h"

#include "core/archives.h"
#include "reports_fixture.h"

#include <QFile>

namespace reporttest {
namespace {

const QString kRegola95 = QString(95, QChar(0x00AF));
const QString kRegola65 = QString(65, QChar(0x00AF));

TEST(ArticoloSelezionato, ComparesWholeTextsWithoutCase)
{
    struct Caso {
        const char* what;
        const char *testoCategoria, *testoLibero1, *testoLibero2;
        bool escludi;
        const char *categoria, *libero1, *libero2;
        bool selezionato;
    };
    const Caso casi[] = {
        {"lower case typed, upper stored", "abc", "", "", true, "ABC", "", "", true},
        {"a trailing blank stored is another text", "abc", "", "", true, "ABC ", "", "", false},
        {"no prefix match", "abc", "", "", true, "ABCD", "", "", false},
        {"no trimming of the text typed", "abc ", "", "", true, "ABC", "", "", false},
        {"two blanks select two blanks", "", "  ", "", true, "X", "  ", "", true},
        {"two blanks do not select an empty field", "", "  ", "", true, "X", "", "", false},
        {"two blanks do not select one", "", "  ", "", true, "X", " ", "", false},
        {"free field 2 compared too", "", "", "rosso", true, "X", "", "ROSSO", true},
        {"free field 2 differs", "", "", "rosso", true, "X", "", "ROSSA", false},
        {"all empty selects", "", "", "", true, "QUALSIASI", "a", "b", true},
        {"all empty: the excluded category never", "", "", "", true, "**********", "", "", false},
        {"the out-of-stock list keeps it", "", "", "", false, "**********", "", "", true},
        {"the excluded category typed selects nothing", "**********", "", "", true, "**********", "", "", false},
        {"nine asterisks are an ordinary category", "", "", "", true, "*********", "", "", true},
        {"accented letters compare without case", "perù", "", "", true, "PERÙ", "", "", true},
    };
    for (const Caso& c : casi) {
        SelezioneMagazzino s;
        s.categoria = q(c.testoCategoria);
        s.campolibero1 = q(c.testoLibero1);
        s.campolibero2 = q(c.testoLibero2);
        s.escludi = c.escludi;
        RecMagazzino r;
        r.categoria = q(c.categoria);
        r.campolibero1 = q(c.libero1);
        r.campolibero2 = q(c.libero2);
        EXPECT_EQ(articoloselezionato(r, s), c.selezionato) << c.what;
    }
}

class Inventario : public Liste {
protected:
    EsitoInventario stampa(bool generale, Valorizzazione v = Valorizzazione::UltimoPrezzoAcquisto,
                           bool solo = true, const char* categoria = "", bool anteprima = false)
    {
        RichiestaInventario r;
        r.selezione.generale = generale;
        r.selezione.categoria = q(categoria);
        r.valorizzazione = v;
        r.soloConEsistenza = solo;
        return stampaInventarioInUso(r, anteprima);
    }
    // The body lines: between the header and the closing rule.
    QStringList corpo() const
    {
        const QStringList r = righe();
        return r.mid(5, r.size() - 7);
    }
    QString totali() const { return righe().last(); }

    // The worked example: A1 in warehouses 01 and 02.
    void esempio()
    {
        articolo(1, q("A1"), [](RecMagazzino& r) {
            r.esistenza = 5, r.carico = 10, r.valorecarico = 100, r.scarico = 5, r.valorescarico = 75;
            r.ultimoprezzoacquisto = 9.5;
            r.descrizione = q("Vite del magazzino 1");
        });
        articolo(2, q("A1"), [](RecMagazzino& r) {
            r.esistenza = 3, r.carico = 4, r.valorecarico = 60, r.scarico = 1, r.valorescarico = 20;
            r.ultimoprezzoacquisto = 16;
            r.descrizione = q("Vite");
        });
    }
};

TEST_F(Inventario, TheWorkedExampleByEachValuation)
{
    esempio();
    struct Caso {
        bool generale;
        Valorizzazione v;
        const char *quantita, *valore;
    };
    const Caso casi[] = {
        {true, Valorizzazione::UltimoPrezzoAcquisto, "8,00", "128,00"},
        {true, Valorizzazione::PrezzoMedioAcquisto, "8,00", "91,43"},
        {true, Valorizzazione::PrezzoMedioVendita, "8,00", "126,67"},
        {false, Valorizzazione::UltimoPrezzoAcquisto, "5,00", "47,50"},
        {false, Valorizzazione::PrezzoMedioAcquisto, "5,00", "50,00"},
        {false, Valorizzazione::PrezzoMedioVendita, "5,00", "75,00"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.valore));
        uscita.stampati.clear();
        const EsitoInventario e = stampa(c.generale, c.v);
        EXPECT_EQ(e.esito, EsitoStampa::Stampato);
        const QString descrizione = c.generale ? q("Vite") : q("Vite del magazzino 1");
        const QString riga = sx(q("A1"), 14) + sx(descrizione, 31) + dx(q(c.quantita), 15) + dx(q(c.valore), 15);
        EXPECT_EQ(corpo(), QStringList{riga});
        EXPECT_EQ(riga.size(), 75);
        EXPECT_EQ(totali(), b(45) + dx(q(c.quantita), 15) + dx(q(c.valore), 15));
    }
    EXPECT_EQ(fake->messages().size(), 0u);
}

TEST_F(Inventario, AGroupGathersOnlyItsSelectedRecords)
{
    for (int m = 1; m <= 3; ++m)
        articolo(m, q("A"), [m](RecMagazzino& r) {
            r.esistenza = m * 10;
            r.ultimoprezzoacquisto = 1;
            r.categoria = m == 2 ? q("ALTRA") : q("VITI");
            r.descrizione = q("Descrizione ") + QString::number(m);
        });
    // Records of other articles around it, one of them failing the filter.
    articolo(1, q("0"), [](RecMagazzino& r) { r.esistenza = 1, r.categoria = q("VITI"); });
    articolo(2, q("B"), [](RecMagazzino& r) { r.esistenza = 1, r.categoria = q("ALTRA"); });

    stampa(true, Valorizzazione::UltimoPrezzoAcquisto, true, "viti");
    ASSERT_EQ(corpo().size(), 2);
    EXPECT_EQ(corpo()[1], sx(q("A"), 14) + sx(q("Descrizione 3"), 31) + dx(q("40,00"), 15) + dx(q("40,00"), 15));

    uscita.stampati.clear();
    stampa(true);
    ASSERT_EQ(corpo().size(), 3);
    EXPECT_EQ(corpo()[1], sx(q("A"), 14) + sx(q("Descrizione 3"), 31) + dx(q("60,00"), 15) + dx(q("60,00"), 15));
}

TEST_F(Inventario, ScanGroupsRunsOfOneExactCode)
{
    // "a" and "A" are two articles; the group action comes once per run.
    for (int m = 1; m <= 2; ++m) {
        articolo(m, q("A"));
        articolo(m, q("a"));
    }
    articolo(3, q("a"), [](RecMagazzino& r) { r.categoria = q("**********"); });
    const VmxHandle ma = bookstest::openArchive(q("ma"));
    SelezioneMagazzino s;
    QStringList visti;
    std::vector<bool> ultimi;
    const int st = scorrimagazzino(ma, s, q("01"), {}, [&](const VmxCampiLetti& r) {
        visti << r.primaryKey();
    }, [&](bool ultimo) { ultimi.push_back(ultimo); });
    EXPECT_EQ(st, VmxNotFound);
    EXPECT_EQ(visti, (QStringList{q("01A"), q("02A"), q("01a"), q("02a")}));
    EXPECT_EQ(ultimi, (std::vector<bool>{false, true}));

    // The current warehouse: its own records only, no group.
    visti.clear();
    ultimi.clear();
    s.generale = false;
    EXPECT_EQ(scorrimagazzino(ma, s, q("02"), {}, [&](const VmxCampiLetti& r) { visti << r.primaryKey(); },
                              [&](bool u) { ultimi.push_back(u); }),
              VmxNotFound);
    EXPECT_EQ(visti, (QStringList{q("02A"), q("02a")}));
    EXPECT_TRUE(ultimi.empty());
    VmxClose(ma);
}

TEST_F(Inventario, StockTestAndAveragesWithoutLoads)
{
    articolo(1, q("N0"), [](RecMagazzino& r) { r.esistenza = 0, r.ultimoprezzoacquisto = 5; });
    articolo(1, q("N1"), [](RecMagazzino& r) { r.esistenza = -2, r.ultimoprezzoacquisto = 5; });
    articolo(1, q("P1"), [](RecMagazzino& r) { r.esistenza = 4, r.ultimoprezzoacquisto = 5; });

    // No loads this year: the average purchase price values at 0.
    stampa(false, Valorizzazione::PrezzoMedioAcquisto);
    EXPECT_EQ(corpo(), QStringList{sx(q("P1"), 14) + sx(q("Articolo P1"), 31) + dx(q("4,00"), 15) + dx(q("0,00"), 15)});
    EXPECT_EQ(totali(), b(45) + dx(q("4,00"), 15) + dx(q("0,00"), 15));

    uscita.stampati.clear();
    const EsitoInventario e = stampa(false, Valorizzazione::UltimoPrezzoAcquisto, false);
    ASSERT_EQ(corpo().size(), 3);
    EXPECT_EQ(corpo()[0].right(30), dx(q("0,00"), 15) + dx(q("0,00"), 15));
    EXPECT_EQ(corpo()[1].right(30), dx(q("-2,00"), 15) + dx(q("-10,00"), 15));
    EXPECT_EQ(totali(), b(45) + dx(q("2,00"), 15) + dx(q("10,00"), 15));
    EXPECT_EQ(e.totali.valore, Money::fromUnits(10));
}

TEST_F(Inventario, TotalsAddTheUnroundedValues)
{
    for (const char* c : {"A", "B", "C"})
        articolo(1, q(c), [](RecMagazzino& r) { r.esistenza = 1, r.carico = 3, r.valorecarico = 10; });
    const EsitoInventario e = stampa(false, Valorizzazione::PrezzoMedioAcquisto);
    ASSERT_EQ(corpo().size(), 3);
    for (const QString& r : corpo())
        EXPECT_EQ(r.right(15), dx(q("3,33"), 15));
    EXPECT_EQ(totali().right(15), dx(q("10,00"), 15));
    // The exact values' sum, rounded once (never 3 x 3,3333).
    EXPECT_EQ(e.totali.valore, Money::fromUnits(10));
}

// At an average price a line shows its exact value rounded once to the
// cent: C027's 32.286,49498... prints 32.286,49, never 32.286,4950 and then
// 32.286,50; the total still adds it unrounded.
TEST_F(Inventario, AnAverageValueIsRoundedOnce)
{
    struct Caso {
        Valorizzazione v;
        double esistenza, carico, valore;
        const char* riga;
    };
    const Caso casi[] = {
        {Valorizzazione::PrezzoMedioAcquisto, 1, 3, 96859.4849, "32.286,49"},
        {Valorizzazione::PrezzoMedioVendita, 1, 3, 96859.4849, "32.286,49"},
        {Valorizzazione::PrezzoMedioAcquisto, 1, 3, 96859.485, "32.286,50"},  // exactly half a cent: up
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        articolo(1, q("C027"), [&](RecMagazzino& r) {
            r.esistenza = c.esistenza;
            r.carico = r.scarico = c.carico;
            r.valorecarico = r.valorescarico = c.valore;
        });
        uscita.stampati.clear();
        stampa(false, c.v);
        ASSERT_EQ(corpo().size(), 1);
        EXPECT_EQ(corpo()[0].right(15), dx(q(c.riga), 15));
        // One line: the total is its value, rounded once alike.
        EXPECT_EQ(totali().right(15), dx(q(c.riga), 15));
    }
}

TEST_F(Inventario, HeaderLines)
{
    struct Caso {
        bool generale;
        Valorizzazione v;
        const char *titolo, *testa;
    };
    const Caso casi[] = {
        {false, Valorizzazione::UltimoPrezzoAcquisto, "INVENTARIO DI MAGAZZINO 01",
         "Codice        Descrizione                          Esistenza         Valore (ult. prezzo acq.)"},
        {true, Valorizzazione::PrezzoMedioAcquisto, "INVENTARIO DI MAGAZZINO ",
         "Codice        Descrizione                          Esistenza         Valore (prezzo medio acq.)"},
        {true, Valorizzazione::PrezzoMedioVendita, "INVENTARIO DI MAGAZZINO ",
         "Codice        Descrizione                          Esistenza         Valore (prezzo medio vend.)"},
    };
    for (const Caso& c : casi) {
        uscita.stampati.clear();
        stampa(c.generale, c.v);
        const QStringList r = righe();
        ASSERT_EQ(r.size(), 7);
        EXPECT_EQ(r[0], kRegola95);
        EXPECT_EQ(r[1], q("Data: ") + oggi() + b(8) + q(c.titolo));
        EXPECT_EQ(r[2], q("Ditta Prova S.r.l."));
        EXPECT_EQ(r[3], kRegola95);
        EXPECT_EQ(r[4], q(c.testa));
        EXPECT_EQ(r[4].indexOf(q("Descrizione")), 14);
        EXPECT_EQ(r[4].indexOf(q("Esistenza")), 51);
        EXPECT_EQ(r[4].indexOf(q("Valore (")), 69);
        // No article: the rule and totals of zero.
        EXPECT_EQ(r[5], kRegola95);
        EXPECT_EQ(r[6], b(45) + dx(q("0,00"), 15) + dx(q("0,00"), 15));
    }
}

TEST_F(Inventario, PagesOfSixtyOneLines)
{
    for (int i = 0; i < 70; ++i)
        articolo(1, QString::asprintf("C%02d", i), [](RecMagazzino& r) { r.esistenza = 1; });
    articolo(2, q("C00"), [](RecMagazzino& r) { r.esistenza = 1; });  // another warehouse
    stampa(false);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(p[0].size(), 5 + 61 + 1);
    EXPECT_EQ(p[0][1], q("Data: ") + oggi() + b(8) + q("INVENTARIO DI MAGAZZINO 01"));
    EXPECT_TRUE(p[0][5].startsWith(q("C00 ")));
    EXPECT_TRUE(p[0][65].startsWith(q("C60 ")));
    EXPECT_EQ(p[0][66], kRegola95);
    ASSERT_EQ(p[1].size(), 5 + 9 + 2);
    EXPECT_EQ(p[1].mid(0, 5), p[0].mid(0, 5));
    EXPECT_TRUE(p[1][13].startsWith(q("C69 ")));
    EXPECT_EQ(p[1][14], kRegola95);
    EXPECT_EQ(p[1][15], b(45) + dx(q("70,00"), 15) + dx(q("0,00"), 15));
}

TEST_F(Inventario, GeneraleLastLineGoesOutWithoutThePageTest)
{
    // 61 articles fill page 1; the last article of "Generale" is printed
    // without the test, so the page holds 61 lines, the rule and the totals.
    for (int i = 0; i < 61; ++i)
        articolo(1 + i % 2, QString::asprintf("C%02d", i), [](RecMagazzino& r) { r.esistenza = 1; });
    stampa(true);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].size(), 5 + 61 + 2);
}

TEST_F(Inventario, LireValuesAndWideFigures)
{
    articolo(1, q("A1"), [](RecMagazzino& r) { r.esistenza = 8, r.ultimoprezzoacquisto = 16000; });
    contesto().sessione.edizione = Edition::Lire;
    stampa(false);
    EXPECT_EQ(corpo(), QStringList{sx(q("A1"), 14) + sx(q("Articolo A1"), 31) + dx(q("8,00"), 15)
                                   + dx(q("128.000"), 15)});
    EXPECT_EQ(totali(), b(45) + dx(q("8,00"), 15) + dx(q("128.000"), 15));

    // A value of a thousand million prints whole, the line longer.
    contesto().sessione.edizione = Edition::Euro;
    uscita.stampati.clear();
    articolo(1, q("A1"), [](RecMagazzino& r) { r.esistenza = 1, r.ultimoprezzoacquisto = 1234567890; });
    stampa(false);
    ASSERT_EQ(corpo().size(), 1);
    EXPECT_EQ(corpo()[0], sx(q("A1"), 14) + sx(q("Articolo A1"), 31) + dx(q("1,00"), 15) + q(" 1.234.567.890,00"));
    EXPECT_GT(corpo()[0].size(), 75);
    // A long code and description are cut to their columns, a blank between.
    EXPECT_EQ(rigaInventario({q("CODICELUNGO12345"), QString(40, u'd'), Money(), Money()}, false).left(46),
              q("CODICELUNGO1") + q("23") + u' ' + QString(31, u'd'));
}

TEST_F(Inventario, AFailedReadPrintsNothing)
{
    for (int i = 0; i < 5; ++i)
        articolo(1, QString::asprintf("C%02d", i), [](RecMagazzino& r) { r.esistenza = 1; });
    for (bool anteprima : {false, true})
        for (int n : {1, 3}) {
            SCOPED_TRACE(n);
            fake->clear();
            uscita = test::UscitaProva();
            int letture = 0;
            testhooks::setHook([&](testhooks::Point p, int) {
                return p == testhooks::Point::Read && ++letture == n ? int(VmxIoError) : 0;
            });
            const EsitoInventario e = stampa(false, Valorizzazione::UltimoPrezzoAcquisto, true, "", anteprima);
            testhooks::setHook(nullptr);
            EXPECT_TRUE(e.letturaFallita);
            EXPECT_EQ(e.esito, EsitoStampa::Fallito);
            EXPECT_TRUE(uscita.stampati.empty());
            EXPECT_TRUE(uscita.mostrati.empty());
            EXPECT_TRUE(uscita.pdf.empty());
            EXPECT_TRUE(bookstest::shown(*fake, q("lettura dati")));
            EXPECT_TRUE(bookstest::shown(*fake, q("magazzino")));
            EXPECT_TRUE(bookstest::shown(*fake, q("2370")));
        }
    // "ma" was closed: it can be removed.
    const Sessione& s = contesto().sessione;
    const QString nome = nomeArchivio(s.cartelladati, q("ma"), s.annolavoro, s.codiceazienda);
    EXPECT_EQ(VmxKill(nome), VmxOk);
}

TEST_F(Inventario, MissingArchivePrintsNothing)
{
    const Sessione& s = contesto().sessione;
    ASSERT_EQ(VmxKill(nomeArchivio(s.cartelladati, q("ma"), s.annolavoro, s.codiceazienda)), VmxOk);
    const EsitoInventario e = stampa(true);
    EXPECT_TRUE(e.letturaFallita);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_TRUE(uscita.mostrati.empty());
    EXPECT_TRUE(bookstest::shown(*fake, q("apertura file")));
}

TEST_F(Inventario, PreviewOrPrinter)
{
    esempio();
    EsitoInventario e = stampa(true);
    EXPECT_EQ(e.esito, EsitoStampa::Stampato);
    EXPECT_EQ(uscita.stampati.size(), 1u);
    EXPECT_EQ(uscita.anteprime, 0);

    uscita.stampati.clear();
    bool chiuso = false;
    uscita.allAnteprima = [&] {
        // "ma" is closed before the preview shows: nothing holds it.
        const Sessione& s = contesto().sessione;
        chiuso = VmxKill(nomeArchivio(s.cartelladati, q("ma"), s.annolavoro, s.codiceazienda)) == VmxOk;
    };
    e = stampa(true, Valorizzazione::UltimoPrezzoAcquisto, true, "", true);
    EXPECT_EQ(uscita.anteprime, 1);
    EXPECT_TRUE(uscita.stampati.empty());
    ASSERT_EQ(uscita.mostrati.size(), 1u);
    EXPECT_EQ(uscita.mostrati[0].pagine[0].righe().size(), 8);
    EXPECT_TRUE(chiuso);
}

class FuoriScorta : public Liste {
protected:
    EsitoFuoriScorta stampa(bool generale, const char* categoria = "")
    {
        RichiestaFuoriScorta r;
        r.selezione.generale = generale;
        r.selezione.categoria = q(categoria);
        return stampaFuoriScortaInUso(r, false);
    }
    void articolo(int m, const char* codice, double disponibile, double minimo, const char* categoria = "")
    {
        Liste::articolo(m, q(codice), [=](RecMagazzino& r) {
            r.disponibilita = disponibile;
            r.scortaminima = minimo;
            r.categoria = q(categoria);
        });
    }
};

TEST_F(FuoriScorta, TheRuleOfTheCurrentWarehouse)
{
    struct Caso {
        const char* codice;
        double disponibile, minimo;
        const char* categoria;
        const char* mancante;  // "" not listed
    };
    const Caso casi[] = {
        {"A", 3, 10, "", "7,00"},      {"B", 10, 10, "", ""},     {"C", 11, 10, "", ""},
        {"D", -5, 0, "", ""},          {"E", 1, 4, "**********", "3,00"},
    };
    QStringList attese;
    for (const Caso& c : casi) {
        articolo(1, c.codice, c.disponibile, c.minimo, c.categoria);
        articolo(2, c.codice, 0, 100);  // another warehouse's records
        if (*c.mancante)
            attese << sx(q(c.codice), 14) + sx(q("Articolo ") + q(c.codice), 31) + dx(q(c.mancante), 14);
    }
    const EsitoFuoriScorta e = stampa(false);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 5 + 2 + 2);
    EXPECT_EQ(r[0], kRegola65);
    EXPECT_EQ(r[1], q("Data: ") + oggi() + b(8) + q("ARTICOLI FUORI SCORTA  Magazzino: 01"));
    EXPECT_EQ(r[4], q("Codice        Descrizione                          Quantità"));
    EXPECT_EQ(r[4].size(), 59);
    EXPECT_EQ(r.mid(5, 2), attese);
    EXPECT_EQ(r[5].size(), 59);
    EXPECT_EQ(r[7], kRegola65);
    EXPECT_EQ(r[8], q("Totale: 10,00"));
    EXPECT_EQ(e.totale, Money::fromUnits(10));
}

TEST_F(FuoriScorta, GeneraleAppliesTheRuleToTheSums)
{
    articolo(1, "A", 2, 5);
    articolo(2, "A", 10, 0);
    articolo(1, "B", 1, 4);
    articolo(2, "B", 1, 4);
    stampa(true);
    QStringList r = righe();
    ASSERT_EQ(r.size(), 5 + 1 + 2);
    EXPECT_EQ(r[1], q("Data: ") + oggi() + b(6) + q("ARTICOLI FUORI SCORTA  Magazzino: generale"));
    EXPECT_EQ(r[5], sx(q("B"), 14) + sx(q("Articolo B"), 31) + dx(q("6,00"), 14));

    uscita.stampati.clear();
    stampa(false);
    r = righe();
    ASSERT_EQ(r.size(), 5 + 2 + 2);
    EXPECT_EQ(r[5], sx(q("A"), 14) + sx(q("Articolo A"), 31) + dx(q("3,00"), 14));
    EXPECT_EQ(r[8], q("Totale: 6,00"));
}

TEST_F(FuoriScorta, AFailedReadPrintsNothing)
{
    articolo(1, "A", 2, 5);
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::Read ? int(VmxIoError) : 0; });
    const EsitoFuoriScorta e = stampa(true);
    testhooks::setHook(nullptr);
    EXPECT_TRUE(e.letturaFallita);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_TRUE(bookstest::shown(*fake, q("2371")));
}

}  // namespace
}  // namespace reporttest
