// The parametric warehouse list: widths, heads, lines, totals, pages, the
// Lire patterns and the table loaded into a sheet.

#include "warehouse/reports/parametrica.h"

#include "core/archives.h"
#include "reports_fixture.h"

namespace reporttest {
namespace {

const QString kRegola70 = QString(70, QChar(0x00AF));

CaselleParametriche caselle(std::initializer_list<int> numeri)
{
    CaselleParametriche c{};
    for (int n : numeri)
        c[size_t(n - 1)] = true;
    return c;
}

TEST(CatalogoParametrico, WidthOfTheTickedBoxes)
{
    CaselleParametriche tutte;
    tutte.fill(true);
    struct Caso {
        CaselleParametriche caselle;
        int larghezza;
    } casi[] = {
        {caselle({1, 4, 22}), 59},
        {caselle({1, 22}), 28},
        {tutte, 429},
        {caselle({}), 0},
        {caselle({10, 11, 12, 26, 27}), 3 + 3 + 9 + 11 + 11},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(calcolalarghezza(c.caselle), c.larghezza);
}

TEST(CatalogoParametrico, PriceListNumbers)
{
    struct Caso {
        const char* testo;
        int numero;
    } casi[] = {{"1", 1}, {"50", 50}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"60", -1}, {"-1", -1}, {" 7", 7}, {"4.6", 5}};
    for (const Caso& c : casi)
        EXPECT_EQ(numeroListino(q(c.testo)), c.numero) << c.testo;
}

TEST(CatalogoParametrico, TitleWithTheSelectionText)
{
    struct Caso {
        const char *categoria, *libero1, *libero2;
        bool generale;
        QString titolo;
    } casi[] = {
        {"", "X", "", false, b(8) + q("STAMPA MAGAZZINO 01  ( X)")},
        {"A", "", "Z", false, b(8) + q("STAMPA MAGAZZINO 01  (A Z)")},
        {"", "", "", false, b(8) + q("STAMPA MAGAZZINO 01  ")},
        {"A", "B", "C", true, b(6) + q("STAMPA MAGAZZINO generale")},
    };
    for (const Caso& c : casi) {
        SelezioneMagazzino s{q(c.categoria), q(c.libero1), q(c.libero2), c.generale, true};
        EXPECT_EQ(titoloParametrica(s, q("01")), c.titolo);
    }
}

class Parametrica : public Liste {
protected:
    EsitoParametrica stampa(const CaselleParametriche& c, bool generale, const char* listino1 = "1",
                            const char* listino2 = "1")
    {
        return stampaParametricaInUso(richiesta(c, generale, listino1, listino2), false);
    }
    static RichiestaParametrica richiesta(const CaselleParametriche& c, bool generale, const char* listino1 = "1",
                                          const char* listino2 = "1")
    {
        RichiestaParametrica r;
        r.caselle = c;
        r.selezione.generale = generale;
        r.listino1 = q(listino1);
        r.listino2 = q(listino2);
        return r;
    }
    QStringList corpo() const
    {
        const QStringList r = righe();
        return r.mid(5, r.size() - 7);
    }
    // A1 in 01 and 02, as the worked example.
    void vite()
    {
        articolo(1, q("A1"), [](RecMagazzino& r) {
            r.descrizione = q("Vite"), r.carico = 10, r.valorecarico = 100, r.scarico = 4, r.valorescarico = 60,
            r.esistenza = 6;
        });
        articolo(2, q("A1"), [](RecMagazzino& r) {
            r.descrizione = q("Vite lunga"), r.carico = 5, r.valorecarico = 80, r.esistenza = 5;
        });
    }
};

TEST_F(Parametrica, HeadsAndLineOfTextWeightAndPriceLists)
{
    articolo(1, q("A1"), [](RecMagazzino& r) { r.peso = 1.5, r.listino[5] = 12.5, r.listino[12] = 1234.5; });
    stampa(caselle({1, 12, 29, 30}), false, "5", "12");
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[4], q("Codice") + b(8) + q("     Peso") + q("     Listino5") + q("     Listino12"));
    EXPECT_EQ(r[4].size(), 50);
    EXPECT_EQ(r[5], sx(q("A1"), 14) + q("     1,50") + q("         12,50") + q("      1.234,50"));
    EXPECT_EQ(r[5].size(), 51);
    EXPECT_EQ(r[0], kRegola70);
    EXPECT_EQ(r[6], kRegola70);
    EXPECT_EQ(r[7], b(51));
}

TEST_F(Parametrica, GeneraleSumsTheRecordsAndAveragesFromTheSums)
{
    vite();
    const auto c = caselle({4, 14, 15, 22, 26, 27});
    const EsitoParametrica e = stampa(c, true);
    EXPECT_EQ(e.righe, 1);
    EXPECT_EQ(corpo(), QStringList{sx(q("Vite lunga"), 31) + dx(q("15,00"), 14) + dx(q("180,00"), 14)
                                   + dx(q("11,00"), 14) + dx(q("12,00"), 11) + dx(q("15,00"), 11)});
    EXPECT_EQ(righe().last(), b(31) + dx(q("15,00"), 14) + dx(q("180,00"), 14) + dx(q("11,00"), 14) + b(22));

    // The current warehouse 02 alone: its record.
    uscita.stampati.clear();
    contesto().sessione.codicemagazzino = q("02");
    stampa(c, false);
    EXPECT_EQ(corpo(), QStringList{sx(q("Vite lunga"), 31) + dx(q("5,00"), 14) + dx(q("80,00"), 14)
                                   + dx(q("5,00"), 14) + dx(q("16,00"), 11) + dx(q("0,00"), 11)});
    EXPECT_EQ(righe()[1], q("Data: ") + oggi() + b(8) + q("STAMPA MAGAZZINO 02  "));

    // Loads 0 with a value: no division.
    uscita.stampati.clear();
    articolo(2, q("A1"), [](RecMagazzino& r) { r.descrizione = q("Zero"), r.valorecarico = 10; });
    stampa(caselle({26}), false);
    EXPECT_EQ(corpo(), QStringList{dx(q("0,00"), 11)});
}

TEST_F(Parametrica, AGroupTakesTheLastSelectedRecordsTextsAndPrices)
{
    articolo(1, q("A1"), [](RecMagazzino& r) { r.categoria = q("X"), r.listino[2] = 5, r.peso = 1, r.carico = 1; });
    articolo(2, q("A1"), [](RecMagazzino& r) { r.categoria = q("X"), r.listino[2] = 7, r.peso = 2, r.carico = 2; });
    articolo(3, q("A1"), [](RecMagazzino& r) { r.categoria = q("Y"), r.listino[2] = 9, r.peso = 3, r.carico = 4; });
    RichiestaParametrica r = richiesta(caselle({1, 7, 12, 14, 29}), true, "2");
    r.selezione.categoria = q("x");
    stampaParametricaInUso(r, false);
    EXPECT_EQ(corpo(), QStringList{sx(q("A1"), 14) + sx(q("X"), 11) + dx(q("2,00"), 9) + dx(q("3,00"), 14)
                                   + dx(q("7,00"), 14)});
}

TEST_F(Parametrica, TotalLineCarriesNoLabel)
{
    articolo(1, q("A1"), [](RecMagazzino& r) { r.carico = 2.5; });
    articolo(1, q("A2"), [](RecMagazzino& r) { r.carico = 1000; });
    const EsitoParametrica e = stampa(caselle({1, 14, 26}), false);
    EXPECT_EQ(e.totali[1], Money::fromCents(100250));
    EXPECT_EQ(righe().last(), b(14) + dx(q("1.002,50"), 14) + b(11));
}

TEST_F(Parametrica, NoBoxGivesEmptyLinesAndRulesOfSeventy)
{
    articolo(1, q("A1"));
    articolo(1, q("A2"));
    stampa(caselle({}), false);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 9);
    EXPECT_EQ(r[0], kRegola70);
    EXPECT_EQ(r[4], QString());
    EXPECT_EQ(r.mid(5, 2), (QStringList{QString(), QString()}));
    EXPECT_EQ(r[7], kRegola70);
    EXPECT_EQ(r[8], QString());
}

TEST_F(Parametrica, PagesOfSixtyOneLinesAndTheExcludedCategory)
{
    for (int i = 0; i < 70; ++i)
        articolo(1, QString::asprintf("C%02d", i), [](RecMagazzino& r) { r.esistenza = 1; });
    articolo(1, q("C99"), [](RecMagazzino& r) { r.esistenza = 1000, r.categoria = kCategoriaEsclusa; });
    articolo(2, q("C00"), [](RecMagazzino& r) { r.esistenza = 1; });
    stampa(caselle({1, 22}), false);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(p[0].size(), 5 + 61 + 1);
    EXPECT_TRUE(p[0][65].startsWith(q("C60 ")));
    EXPECT_EQ(p[0][66], kRegola70);
    ASSERT_EQ(p[1].size(), 5 + 9 + 2);
    EXPECT_TRUE(p[1][13].startsWith(q("C69 ")));
    EXPECT_EQ(p[1][14], kRegola70);
    EXPECT_EQ(p[1][15], b(14) + dx(q("70,00"), 14));
}

TEST_F(Parametrica, LirePatternsOfValuesAndAverages)
{
    articolo(1, q("A1"), [](RecMagazzino& r) { r.carico = 15, r.valorecarico = 180000; });
    contesto().sessione.edizione = Edition::Lire;
    stampa(caselle({14, 15, 26}), false);
    EXPECT_EQ(corpo(), QStringList{q("         15,00") + q("       180.000") + q("     12.000")});
    EXPECT_EQ(righe().last(), q("         15,00") + q("       180.000") + b(11));
}

TEST_F(Parametrica, APriceListOutsideTheRange)
{
    articolo(1, q("A1"), [](RecMagazzino& r) { r.listino[0] = 0, r.listino[50] = 3; });
    stampa(caselle({29, 30}), false, "60", "abc");
    EXPECT_EQ(righe()[4], q("     Listino60") + q("     Listinoabc"));
    EXPECT_EQ(corpo(), QStringList{dx(q("0,00"), 14) + dx(q("0,00"), 14)});
    uscita.stampati.clear();
    stampa(caselle({29}), false, "50");
    EXPECT_EQ(corpo(), QStringList{dx(q("3,00"), 14)});
    // The sheet: an empty cell under the current warehouse, 0 under "Generale".
    for (bool generale : {false, true}) {
        TabellaFoglio t;
        ASSERT_TRUE(tabellaParametrica(richiesta(caselle({29, 30}), generale, "60", "abc"), t));
        EXPECT_EQ(t.intestazioni, (QStringList{q("Listino60"), q("Listinoabc")}));
        ASSERT_EQ(t.righe.size(), 1u);
        EXPECT_EQ(t.righe[0][0], generale ? CellaTabella::di(0.0) : CellaTabella::di(QString())) << generale;
        EXPECT_EQ(t.righe[0][1], CellaTabella::di(0.0));
    }
}

TEST_F(Parametrica, TheSheetTable)
{
    vite();
    articolo(1, q("007"), [](RecMagazzino& r) { r.descrizione = q("Dado"), r.listino[7] = 2.5; });
    articolo(1, q("Z9"), [](RecMagazzino& r) { r.categoria = kCategoriaEsclusa; });
    for (Edition edizione : {Edition::Euro, Edition::Lire}) {
        contesto().sessione.edizione = edizione;
        TabellaFoglio t;
        ASSERT_TRUE(tabellaParametrica(richiesta(caselle({1, 4, 14, 26, 29}), true, "7"), t));
        EXPECT_EQ(t.intestazioni, (QStringList{q("Codice"), q("Descrizione"), q("Carico"), q("Prez.m.a."), q("Listino7")}));
        EXPECT_EQ(t.formatoNumero, q("#.##0,00"));
        EXPECT_EQ(t.ultimaColonnaFormato, 6);
        using C = CellaTabella;
        const std::vector<std::vector<CellaTabella>> attese{
            {C::di(q("007")), C::di(q("Dado")), C::di(0.0), C::di(0.0), C::di(2.5)},
            {C::di(q("A1")), C::di(q("Vite lunga")), C::di(15.0), C::di(12.0), C::di(0.0)},
        };
        EXPECT_EQ(t.righe, attese);

        ModelloFoglio f;
        caricaTabella(f, t);
        EXPECT_EQ(f.tipoCella(3, 1), TipoCella::Testo);
        EXPECT_EQ(f.testoImmesso(3, 1), q("007"));
        EXPECT_EQ(f.CellText(4, 4), q("12,00"));
        EXPECT_TRUE(f.formato(2, 5).grassetto);
        EXPECT_FALSE(f.formato(2, 6).grassetto);
        EXPECT_EQ(f.formato(5, 6).formatoNumero, q("#.##0,00"));
        EXPECT_EQ(f.LastUsedRow(), 4);  // no totals row
    }
    // The warehouse's own record.
    TabellaFoglio t;
    ASSERT_TRUE(tabellaParametrica(richiesta(caselle({1, 14, 27}), false), t));
    ASSERT_EQ(t.righe.size(), 2u);
    EXPECT_EQ(t.righe[1], (std::vector<CellaTabella>{CellaTabella::di(q("A1")), CellaTabella::di(10.0),
                                                     CellaTabella::di(15.0)}));
}

TEST_F(Parametrica, TheSheetWithoutArticlesOrBoxes)
{
    TabellaFoglio t;
    ASSERT_TRUE(tabellaParametrica(richiesta(caselle({1, 4, 14, 26, 29}), false), t));
    EXPECT_TRUE(t.righe.empty());
    ModelloFoglio f;
    caricaTabella(f, t);
    EXPECT_EQ(f.LastUsedRow(), 2);
    EXPECT_EQ(f.formato(3, 6).formatoNumero, q("#.##0,00"));
    EXPECT_EQ(f.formato(4, 1).formatoNumero, q("general"));

    articolo(1, q("A1"));
    ASSERT_TRUE(tabellaParametrica(richiesta(caselle({}), true), t));
    ModelloFoglio vuoto;
    caricaTabella(vuoto, t);
    EXPECT_EQ(vuoto.LastUsedRow(), 0);
}

TEST_F(Parametrica, AFailedReadGivesNothing)
{
    for (int i = 0; i < 3; ++i)
        articolo(1, QString::asprintf("C%02d", i));
    for (bool foglio : {false, true}) {
        SCOPED_TRACE(foglio);
        fake->clear();
        int letture = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letture == 2 ? int(VmxIoError) : 0;
        });
        TabellaFoglio t;
        bool riuscito = true;
        if (foglio)
            riuscito = tabellaParametrica(richiesta(caselle({1}), false), t);
        else
            riuscito = !stampa(caselle({1}), true).letturaFallita;
        testhooks::setHook(nullptr);
        EXPECT_FALSE(riuscito);
        EXPECT_TRUE(t.righe.empty());
        EXPECT_TRUE(uscita.stampati.empty());
        EXPECT_TRUE(bookstest::shown(*fake, q("2372")));
    }
}

}  // namespace
}  // namespace reporttest
