// The turnover analyses' tally: months, agents, earlier years and the
// failures that give no figures.

#include "spreadsheet/fatturato.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "core/keys.h"
#include "company/workarchive.h"
#include "core/records.h"
#include "support/books_fixture.h"

#include <QFile>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

namespace {

using namespace lumera;

QString q(const char* s) { return QString::fromUtf8(s); }
Money euro(double v) { return Money::fromDouble(v); }

TEST(FatturatoMese, MonthOfADateAndChartValues)
{
    struct Mese {
        const char* data;
        int mese;
    } mesi[] = {{"20050315", 3}, {"20051201", 12}, {"", 0}, {"2005", 0}, {"20050001", 0}, {"20051301", -1}, {"2005ab01", -1}};
    for (const Mese& m : mesi)
        EXPECT_EQ(meseFatturato(q(m.data)), m.mese) << m.data;
    struct Valore {
        double importo;
        bool lire;
        double grafico;
    } valori[] = {{1300, false, 1}, {999.99, false, 0}, {-1, false, -1}, {1899.99, false, 1}, {-0.01, false, -1},
                  {0, false, 0}, {1500000, true, 1}, {999999, true, 0}};
    for (const Valore& v : valori)
        EXPECT_EQ(valoreGrafico(euro(v.importo), v.lire), v.grafico) << v.importo;
    EXPECT_EQ(annoPrecedente(q("2002"), 1), q("2001"));
    EXPECT_EQ(annoPrecedente(q("2002"), 2), q("2000"));
}

class Fatturato : public bookstest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        createArchives({"fa"});
    }
    void TearDown() override
    {
        testhooks::setHook(nullptr);
        Books::TearDown();
    }
    void fattura(const char* data, double importo, const char* cliente = "00051", const char* agente1 = "",
                 const char* agente2 = "", const QString& anno = {})
    {
        RecFatt f;
        f.datadocumento = q(data);
        f.totalemerce = importo;
        f.cliente = q(cliente);
        f.agente1 = q(agente1);
        f.agente2 = q(agente2);
        const QString chiave = chiaveFatt(q("01"), QString::number(++numero));
        if (anno.isEmpty()) {
            put(q("fa"), chiave, f);
            return;
        }
        const Sessione& s = contesto().sessione;
        ArchivioAperto fa;
        ASSERT_EQ(fa.apri(nomeArchivio(s.cartelladati, q("fa"), anno, s.codiceazienda)), VmxOk);
        ASSERT_EQ(VmxPut(fa.h, chiave, f, VmxWrite), VmxOk);
    }
    void annoArchiviato(const char* anno)
    {
        const Sessione& s = contesto().sessione;
        ASSERT_EQ(creaArchivio(s.cartelladati, q("fa"), q(anno), s.codiceazienda, 0), VmxOk);
    }
    int numero = 0;
};

TEST_F(Fatturato, MonthsSummedExactly)
{
    fattura("20050301", 1500);
    fattura("20050320", -200);
    fattura("20050410", 300);
    fattura("20050411", -100);
    fattura("20050501", 0.30);
    fattura("20050502", -0.10);
    fattura("20050503", -0.20);
    fattura("", 7);
    fattura("20051301", 9);
    FatturatoAnno f;
    ASSERT_TRUE(leggiFatturato(q("2005"), false, f));
    EXPECT_EQ(f.mesi[3], euro(1300));
    EXPECT_EQ(f.mesi[4], euro(200));
    EXPECT_TRUE(f.mesi[5].isZero());
    EXPECT_EQ(f.mesi[0], euro(7));
    Money tutti;
    for (int m = 1; m <= 12; ++m)
        tutti += f.mesi[size_t(m)];
    EXPECT_EQ(tutti, euro(1500));  // month 13 counted nowhere
    EXPECT_TRUE(f.agenti.empty());
}

TEST_F(Fatturato, AgentsInTheOrderFirstMetByCustomer)
{
    fattura("20050110", 500, "00200", "00103");
    fattura("20050115", 500, "00150", "00101", "00102");
    fattura("20050120", -100, "00150", "00101");
    fattura("20050201", 40, "00300", "00104", "00104");  // named twice: counted once
    fattura("20051301", 40, "00300", "00105");           // no month, still an agent
    FatturatoAnno f;
    ASSERT_TRUE(leggiFatturato(q("2005"), true, f));
    ASSERT_EQ(f.agenti.size(), 5u);
    std::vector<QString> chiavi;
    for (const FatturatoAgente& a : f.agenti)
        chiavi.push_back(a.chiave);
    EXPECT_EQ(chiavi, (std::vector<QString>{q("00101"), q("00102"), q("00103"), q("00104"), q("00105")}));
    EXPECT_EQ(f.agenti[0].mesi[1], euro(400));
    EXPECT_EQ(f.agenti[1].mesi[1], euro(500));
    EXPECT_EQ(f.agenti[2].mesi[1], euro(500));
    EXPECT_EQ(f.agenti[3].mesi[2], euro(40));
    EXPECT_TRUE(f.agenti[4].mesi[1].isZero());
}

// A generated year against a plain tally: the records sorted as the customer
// index holds them (the code's first 5 characters without trailing blanks,
// then the key; no code, no entry), each agent taken when first met.
TEST_F(Fatturato, AGeneratedYearMatchesAPlainTallyByCustomer)
{
    struct Voce {
        QString chiave, data, cliente, agente1, agente2;
        Money importo;
    };
    const char* clienti[] = {"00051", "00007", "00300", "0030", "00300 ", "a0001", "A0001", "", "000510", "10000"};
    const char* agenti[] = {"", "00101", "00102", "00103", "00104", "00105", "00106", "00107", "00108"};
    const char* date[] = {"20050115", "20050228", "20050310", "20050601", "20051231", "20051301", "", "2005"};
    std::mt19937 caso(126);
    auto uno = [&](int n) { return int(caso() % unsigned(n)); };
    std::vector<int> numeri(400);
    std::iota(numeri.begin(), numeri.end(), 1);
    std::shuffle(numeri.begin(), numeri.end(), caso);
    std::vector<Voce> voci;
    for (int n : numeri) {
        Voce v;
        v.chiave = QStringLiteral("%1").arg(n * 37 % 1000, 5, 10, QLatin1Char('0'));
        v.data = q(date[uno(8)]);
        v.cliente = q(clienti[uno(10)]);
        v.agente1 = q(agenti[uno(9)]);
        v.agente2 = uno(4) == 0 ? v.agente1 : q(agenti[uno(9)]);
        v.importo = Money::fromCents(uno(200001) - 50000);
        RecFatt f;
        f.datadocumento = v.data;
        f.totalemerce = v.importo.toDouble();
        f.cliente = v.cliente;
        f.agente1 = v.agente1;
        f.agente2 = v.agente2;
        put(q("fa"), v.chiave, f);
        voci.push_back(v);
    }
    auto indice = [](const QString& cliente) {
        QString k = cliente.left(5);
        while (k.endsWith(u' '))
            k.chop(1);
        return k;
    };
    std::vector<Voce> ordinate;
    for (const Voce& v : voci)
        if (!indice(v.cliente).isEmpty())
            ordinate.push_back(v);
    std::sort(ordinate.begin(), ordinate.end(), [&](const Voce& a, const Voce& b) {
        return indice(a.cliente) != indice(b.cliente) ? indice(a.cliente) < indice(b.cliente) : a.chiave < b.chiave;
    });
    std::vector<QString> ordine;
    std::map<QString, MesiFatturato> perAgente;
    MesiFatturato mesi{};
    for (const Voce& v : ordinate) {
        const int m = meseFatturato(v.data);
        if (m >= 0)
            mesi[size_t(m)] += v.importo;
        for (const QString& a : {v.agente1, v.agente2 == v.agente1 ? QString() : v.agente2}) {
            if (a.isEmpty())
                continue;
            if (!perAgente.count(a))
                ordine.push_back(a);
            if (m >= 0)
                perAgente[a][size_t(m)] += v.importo;
            else
                perAgente[a];
        }
    }
    FatturatoAnno f;
    ASSERT_TRUE(leggiFatturato(q("2005"), true, f));
    std::vector<QString> chiavi;
    for (const FatturatoAgente& a : f.agenti)
        chiavi.push_back(a.chiave);
    EXPECT_EQ(chiavi, ordine);
    for (const FatturatoAgente& a : f.agenti)
        for (size_t m = 0; m < 13; ++m)
            EXPECT_EQ(a.mesi[m], perAgente[a.chiave][m]) << a.chiave.toStdString() << " " << m;
    EXPECT_EQ(f.mesi, mesi);
    // Without agents every record counts, whatever its customer.
    MesiFatturato tutti{};
    for (const Voce& v : voci)
        if (const int m = meseFatturato(v.data); m >= 0)
            tutti[size_t(m)] += v.importo;
    ASSERT_TRUE(leggiFatturato(q("2005"), false, f));
    EXPECT_EQ(f.mesi, tutti);
}

TEST_F(Fatturato, EarlierYears)
{
    // Missing: 0 silently.
    FatturatoAnno f;
    EXPECT_TRUE(leggiFatturato(q("2003"), false, f));
    EXPECT_TRUE(f.mesi[1].isZero());
    EXPECT_TRUE(fake->events.empty());
    // Present: its figures.
    annoArchiviato("2004");
    fattura("20040105", 250, "00051", "", "", q("2004"));
    ASSERT_TRUE(leggiFatturato(q("2004"), false, f));
    EXPECT_EQ(f.mesi[1], euro(250));
    // A file that is there and will not open: told, no figures.
    const Sessione& s = contesto().sessione;
    QFile rotto(vmxFileName(nomeArchivio(s.cartelladati, q("fa"), q("2003"), s.codiceazienda)));
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
    rotto.write("non un archivio");
    rotto.close();
    EXPECT_FALSE(leggiFatturato(q("2003"), false, f));
    EXPECT_TRUE(bookstest::shown(*fake, q("2621")));
}

TEST_F(Fatturato, AReadFailingMidwayGivesNoFigures)
{
    annoArchiviato("2004");
    for (int i = 0; i < 3; ++i) {
        fattura("20050105", 10);
        fattura("20040105", 10, "00051", "", "", q("2004"));
    }
    struct Caso {
        const char* anno;
        const char* posizione;
    } casi[] = {{"2005", "2620"}, {"2004", "2622"}};
    for (const Caso& c : casi) {
        fake->clear();
        int letture = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letture == 3 ? int(VmxIoError) : 0;
        });
        FatturatoAnno f;
        EXPECT_FALSE(leggiFatturato(q(c.anno), true, f)) << c.anno;
        testhooks::setHook(nullptr);
        EXPECT_TRUE(f.mesi[1].isZero());
        EXPECT_TRUE(bookstest::shown(*fake, q(c.posizione))) << c.anno;
    }
}

// ---- By attribute ----------------------------------------------------------------

class FatturatoAttributo : public Fatturato {
protected:
    // A record of the year (`anno` "" the working one) in key order.
    void voce(const QString& zona, double importo, const QString& anno = {}, const QString& tipologia = {},
              const QString& provincia = {})
    {
        RecFatt f;
        f.zona = zona;
        f.tipologia = tipologia;
        f.provincia = provincia;
        f.totalemerce = importo;
        f.cliente = q("00051");
        const QString chiave = QStringLiteral("1%1").arg(++numero, 5, 10, QLatin1Char('0'));
        if (anno.isEmpty()) {
            put(q("fa"), chiave, f);
            return;
        }
        if (!archiviati.contains(anno)) {
            annoArchiviato(anno.toLatin1().constData());
            archiviati << anno;
        }
        const Sessione& s = contesto().sessione;
        ArchivioAperto fa;
        ASSERT_EQ(fa.apri(nomeArchivio(s.cartelladati, q("fa"), anno, s.codiceazienda)), VmxOk);
        ASSERT_EQ(VmxPut(fa.h, chiave, f, VmxWrite), VmxOk);
    }
    QString anno(int indietro) const { return annoPrecedente(contesto().sessione.annolavoro, indietro); }
    QStringList archiviati;
};

TEST_F(FatturatoAttributo, ValuesMatchUpperCasedAndKeepTheirFirstSpelling)
{
    struct Voce {
        const char* zona;
        double importo;
    } voci[] = {{"nord", 100}, {"Sud", 250}, {"NORD", 300}, {"Nord ", 5}, {"", 7}, {"città", 1}, {"CITTÀ", 2}, {"", -0.5}};
    for (const Voce& v : voci)
        voce(q(v.zona), v.importo);
    FatturatoValori f;
    ASSERT_TRUE(leggiFatturatoAttributo(AttributoFatturato::Zona, contesto().sessione.annolavoro, false, f));
    EXPECT_EQ(f.valori, (QStringList{q("nord"), q("Sud"), q("Nord "), q(""), q("città")}));
    const double attesi[] = {400, 250, 5, 6.5, 3};
    ASSERT_EQ(f.importi.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(f.importi[i][2], euro(attesi[i])) << i;
        EXPECT_TRUE(f.importi[i][0].isZero() && f.importi[i][1].isZero());
    }
}

TEST_F(FatturatoAttributo, EachAttributeGroupsItsOwnField)
{
    voce(q("Nord"), 10, {}, q("Grossista"), q("MI"));
    voce(q("Nord"), 20, {}, q("Dettaglio"), q("MI"));
    voce(q("Sud"), 40, {}, q("Grossista"), q("NA"));
    struct Caso {
        AttributoFatturato attributo;
        const char* campo;
        const char* prefisso;
        QStringList valori;
        std::vector<double> importi;
    } casi[] = {
        {AttributoFatturato::Zona, "zona", "Fatturato per zona - anno ", {q("Nord"), q("Sud")}, {30, 40}},
        {AttributoFatturato::TipoCliente, "tipologia", "Fatturato per tipo cliente - anno ",
         {q("Grossista"), q("Dettaglio")}, {50, 20}},
        {AttributoFatturato::Provincia, "provincia", "Fatturato per provincia - anno ", {q("MI"), q("NA")}, {30, 40}},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(campoAttributo(c.attributo), q(c.campo));
        EXPECT_EQ(prefissoAttributo(c.attributo), q(c.prefisso));
        FatturatoValori f;
        ASSERT_TRUE(leggiFatturatoAttributo(c.attributo, contesto().sessione.annolavoro, false, f));
        EXPECT_EQ(f.valori, c.valori) << c.campo;
        for (size_t i = 0; i < c.importi.size(); ++i)
            EXPECT_EQ(f.importi[i][2], euro(c.importi[i])) << c.campo;
    }
}

TEST_F(FatturatoAttributo, ThreeYearsShareOneValueList)
{
    voce(q("NORD"), 100);
    voce(q("Sud"), 50);
    voce(q("nord"), 70, anno(1));
    voce(q("Est"), 30, anno(1));
    voce(q("Ovest"), 9, anno(2));
    voce(q("est"), 1, anno(2));
    FatturatoValori f;
    ASSERT_TRUE(leggiFatturatoAttributo(AttributoFatturato::Zona, anno(0), true, f));
    // The working year's values first, then those new a year before, then two.
    EXPECT_EQ(f.valori, (QStringList{q("NORD"), q("Sud"), q("Est"), q("Ovest")}));
    const double attesi[4][3] = {{0, 70, 100}, {0, 0, 50}, {1, 30, 0}, {9, 0, 0}};
    for (size_t i = 0; i < 4; ++i)
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(f.importi[i][k], euro(attesi[i][k])) << i << " " << k;
    EXPECT_TRUE(fake->events.empty());
}

TEST_F(FatturatoAttributo, MissingEarlierYearsCountNothingSilently)
{
    voce(q("Nord"), 100);
    FatturatoValori f;
    ASSERT_TRUE(leggiFatturatoAttributo(AttributoFatturato::Zona, anno(0), true, f));
    ASSERT_EQ(f.importi.size(), 1u);
    EXPECT_TRUE(f.importi[0][0].isZero() && f.importi[0][1].isZero());
    // The year before missing, the one before that present: still read.
    voce(q("Nord"), 7, anno(2));
    ASSERT_TRUE(leggiFatturatoAttributo(AttributoFatturato::Zona, anno(0), true, f));
    EXPECT_TRUE(f.importi[0][1].isZero());
    EXPECT_EQ(f.importi[0][0], euro(7));
    EXPECT_TRUE(fake->events.empty());
    // There but unreadable: told, no figures.
    const Sessione& s = contesto().sessione;
    QFile rotto(vmxFileName(nomeArchivio(s.cartelladati, q("fa"), anno(1), s.codiceazienda)));
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
    rotto.write("non un archivio");
    rotto.close();
    EXPECT_FALSE(leggiFatturatoAttributo(AttributoFatturato::Zona, anno(0), true, f));
    EXPECT_TRUE(f.valori.isEmpty());
    EXPECT_TRUE(bookstest::shown(*fake, q("2621")));
}

TEST_F(FatturatoAttributo, AReadFailingMidwayInAnyYearGivesNoFigures)
{
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            voce(q("Nord"), 10, k == 0 ? QString() : anno(k));
    struct Caso {
        int lettura;  // the failing read: four a year (the start, then a row each), the working year first
        const char* posizione;
    } casi[] = {{3, "2620"}, {7, "2622"}, {11, "2622"}};
    for (const Caso& c : casi) {
        fake->clear();
        int letture = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letture == c.lettura ? int(VmxIoError) : 0;
        });
        FatturatoValori f;
        EXPECT_FALSE(leggiFatturatoAttributo(AttributoFatturato::Provincia, anno(0), true, f)) << c.lettura;
        testhooks::setHook(nullptr);
        EXPECT_TRUE(f.valori.isEmpty());
        EXPECT_TRUE(bookstest::shown(*fake, q(c.posizione))) << c.lettura;
    }
}

TEST_F(FatturatoAttributo, A2001stValueRefusesTheAnalysis)
{
    struct Caso {
        int corrente, precedente;  // distinct values in the working year, new ones a year before
        bool tre, accettata;
    } casi[] = {{1500, 500, true, true},   {1500, 501, true, false}, {1500, 501, false, true},
                {2000, 501, false, true}, {2001, 501, false, false}};
    int fatti = 0, fattiPrima = 0;
    for (const Caso& c : casi) {
        {
            Unit u;
            for (; fatti < c.corrente; ++fatti)
                voce(QStringLiteral("Z%1").arg(fatti), 1);
            for (; fattiPrima < c.precedente; ++fattiPrima)
                voce(QStringLiteral("P%1").arg(fattiPrima), 1, anno(1));
            u.commit();
        }
        fake->clear();
        FatturatoValori f;
        EXPECT_EQ(leggiFatturatoAttributo(AttributoFatturato::Zona, anno(0), c.tre, f), c.accettata) << c.corrente;
        if (c.accettata) {
            EXPECT_EQ(f.valori.size(), c.corrente + (c.tre ? c.precedente : 0));
            EXPECT_TRUE(fake->events.empty());
        } else {
            EXPECT_TRUE(f.valori.isEmpty());
            ASSERT_EQ(fake->events.size(), 1u);
            EXPECT_EQ(fake->events[0].text, q("Troppi valori diversi per l'analisi (più di 2000)"));
            EXPECT_EQ(fake->events[0].title, q("Errore"));
            EXPECT_EQ(fake->events[0].icon, Icon::Exclamation);
        }
    }
}

// ---- The writing ----------------------------------------------------------------

AmbienteFatturato ambiente(bool lire = false)
{
    AmbienteFatturato a;
    a.anno = q("2002");
    const char* nomi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                          "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    for (int m = 1; m <= 12; ++m)
        a.mesi[size_t(m)] = q(nomi[m - 1]);
    a.lire = lire;
    return a;
}

TEST(ScritturaFatturato, OneYearByMonth)
{
    MesiFatturato mesi{};
    mesi[3] = euro(1300);
    mesi[4] = euro(-0.01);
    mesi[5] = euro(1899.99);
    ModelloFoglio f;
    ModelloGrafico g;
    const bool legenda = g.vero(q("legenda.visibile"));
    scriviFatturatoMesi(f, g, ambiente(), mesi);
    EXPECT_EQ(f.WorkbookTitle(), q("Fatturato 2002"));
    EXPECT_EQ(f.SheetLabel(1), q("Fatturato 2002"));
    EXPECT_EQ(f.CellText(1, 1), q("Fatturato 2002"));
    const FormatoCella a1 = f.formato(1, 1);
    EXPECT_EQ(a1.carattere, q("Arial"));
    EXPECT_EQ(a1.corpo, 18);
    EXPECT_TRUE(a1.grassetto);
    EXPECT_EQ(a1.coloreTesto, 16711680);
    EXPECT_EQ(f.CellText(4, 1), q("Marzo"));
    EXPECT_EQ(f.CellNumber(4, 2), 1300.0);
    // (The sheet keeps the patterns without their leading blank.)
    EXPECT_EQ(f.formato(4, 2).formatoNumero.trimmed(), q("###.###.##0,00"));
    EXPECT_EQ(f.CellText(4, 2).trimmed(), q("1.300,00"));
    EXPECT_EQ(f.CellFormula(14, 2), q("B2+B3+B4+B5+B6+B7+B8+B9+B10+B11+B12+B13"));
    EXPECT_NEAR(f.CellNumber(14, 2), 3199.98, 1e-9);
    const FormatoCella b14 = f.formato(14, 2);
    EXPECT_TRUE(b14.grassetto);
    EXPECT_EQ(b14.sopra, (LatoBordo{6, 4}));
    EXPECT_FALSE(f.formato(4, 2).grassetto);
    EXPECT_EQ(f.ColumnWidthOf(1), 2800);
    EXPECT_EQ(f.RowHeightOf(14), 350);
    ASSERT_EQ(g.serie(), QStringList{q("2002")});
    ASSERT_EQ(g.numeroCategorie(), 12);
    EXPECT_EQ(g.categorie()[2], q("Mar"));
    EXPECT_EQ(g.valore(0, 2), 1.0);
    EXPECT_EQ(g.valore(0, 3), -1.0);
    EXPECT_EQ(g.valore(0, 4), 1.0);
    EXPECT_EQ(g.valore(0, 0), 0.0);
    EXPECT_EQ(g.testo(q("titolo.testo")), q("Fatturato 2002"));
    EXPECT_EQ(g.testo(q("note.testo")), q("Valori in migliaia"));
    EXPECT_TRUE(g.vero(q("note.visibile")));
    EXPECT_EQ(g.tipo(), 1);
    EXPECT_EQ(g.vero(q("legenda.visibile")), legenda);

    // Lire: whole amounts, millions in the chart.
    MesiFatturato lire{};
    lire[3] = euro(1500000);
    lire[4] = euro(999999);
    ModelloFoglio fl;
    ModelloGrafico gl;
    scriviFatturatoMesi(fl, gl, ambiente(true), lire);
    EXPECT_EQ(fl.CellText(4, 2).trimmed(), q("1.500.000"));
    EXPECT_EQ(fl.formato(14, 2).formatoNumero.trimmed(), q("###.###"));
    EXPECT_EQ(gl.valore(0, 2), 1.0);
    EXPECT_EQ(gl.valore(0, 3), 0.0);
    EXPECT_EQ(gl.testo(q("note.testo")), q("Valori in milioni"));
}

TEST(ScritturaFatturato, ThreeYearsByMonth)
{
    std::array<MesiFatturato, 3> anni{};
    anni[1][1] = euro(2001);
    anni[2][1] = euro(2002);
    ModelloFoglio f;
    ModelloGrafico g;
    scriviFatturatoMesiTreAnni(f, g, ambiente(), anni);
    EXPECT_EQ(f.WorkbookTitle(), q("Fatturato anno 2000 2001 2002"));
    EXPECT_EQ(f.CellText(2, 2), q("2000"));
    EXPECT_EQ(f.CellText(2, 4), q("2002"));
    EXPECT_TRUE(f.formato(2, 3).grassetto);
    EXPECT_EQ(f.formato(2, 3).orizzontale, 3);
    EXPECT_EQ(f.CellNumber(3, 2), 0.0);
    EXPECT_EQ(f.CellNumber(3, 3), 2001.0);
    EXPECT_EQ(f.CellFormula(15, 2), q("B3+B4+B5+B6+B7+B8+B9+B10+B11+B12+B13+B14"));
    EXPECT_EQ(f.CellFormula(15, 3), q("C3+C4+C5+C6+C7+C8+C9+C10+C11+C12+C13+c14"));
    EXPECT_EQ(f.CellFormula(15, 4), q("d3+D4+D5+D6+D7+D8+D9+D10+D11+D12+D13+D14"));
    EXPECT_EQ(f.CellNumber(15, 4), 2002.0);
    EXPECT_EQ(g.serie(), (QStringList{q("2000"), q("2001"), q("2002")}));
    EXPECT_EQ(g.valore(2, 0), 2.0);
    EXPECT_TRUE(g.vero(q("legenda.visibile")));
    EXPECT_EQ(g.intero(q("legenda.posizione")), 4);
    EXPECT_EQ(g.testo(q("titolo.testo")), q("Fatturato anno 2000 2001 2002"));
    int r = 0, c = 0;
    f.GetCurrentCell(r, c);
    EXPECT_EQ(std::pair(r, c), std::pair(16, 1));
}

TEST(ScritturaFatturato, ByAgent)
{
    struct Caso {
        int agenti;
    } casi[] = {{0}, {2}, {151}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.agenti);
        std::vector<FatturatoAgente> agenti;
        QStringList nomi;
        for (int i = 0; i < caso.agenti; ++i) {
            FatturatoAgente a{QString::asprintf("%05d", 101 + i), {}};
            a.mesi[1] = euro(500);
            agenti.push_back(a);
            nomi << (i == 1 ? QString() : QString::asprintf("Agente %d", i));
        }
        ModelloFoglio f;
        scriviFatturatoAgenti(f, ambiente(), agenti, nomi);
        const int l = caso.agenti + 4;
        EXPECT_EQ(f.WorkbookTitle(), q("Fatturato agenti anno 2002"));
        EXPECT_EQ(f.SheetLabel(1), q("Fatturato agenti anno  2002"));
        EXPECT_EQ(f.CellText(3, 2), q("Gennaio"));
        EXPECT_EQ(f.CellText(3, 13), q("Dicembre"));
        EXPECT_EQ(f.CellFormula(4, 14), q("b4+c4+d4+e4+f4+g4+h4+i4+j4+k4+l4+m4"));
        EXPECT_EQ(f.CellNumber(l, 2), 500.0 * caso.agenti);
        EXPECT_EQ(f.CellNumber(l, 14), 500.0 * caso.agenti);
        EXPECT_EQ(f.formato(l, 13).sopra, (LatoBordo{6, 4}));
        EXPECT_EQ(f.formato(l, 14).sopra, (LatoBordo{6, 4}));
        EXPECT_TRUE(f.formato(l, 2).grassetto);
        if (caso.agenti == 2) {
            EXPECT_EQ(f.CellFormula(6, 2), q("b4+b5"));
            EXPECT_EQ(f.CellFormula(6, 13), q("m4+m5"));
            EXPECT_EQ(f.CellText(5, 1), QString());
            EXPECT_EQ(f.CellText(4, 1), q("Agente 0"));
        }
        if (caso.agenti == 0) {
            EXPECT_EQ(f.tipoCella(4, 2), TipoCella::Numero);
            EXPECT_EQ(f.formato(4, 7).sopra, (LatoBordo{6, 4}));
        }
        int r = 0, c = 0;
        f.GetCurrentCell(r, c);
        EXPECT_EQ(std::pair(r, c), std::pair(l + 1, 14));
    }
}

FatturatoValori valori(std::vector<std::pair<const char*, std::array<double, 3>>> v)
{
    FatturatoValori f;
    for (const auto& [testo, importi] : v) {
        f.valori << q(testo);
        f.importi.push_back({euro(importi[0]), euro(importi[1]), euro(importi[2])});
    }
    return f;
}

FatturatoValori anno(std::vector<std::pair<const char*, double>> v)
{
    FatturatoValori f;
    for (const auto& [testo, importo] : v) {
        f.valori << q(testo);
        f.importi.push_back({Money(), Money(), euro(importo)});
    }
    return f;
}

std::vector<QString> colonna(const ModelloFoglio& f, int c, int da, int a)
{
    std::vector<QString> v;
    for (int r = da; r <= a; ++r)
        v.push_back(f.CellText(r, c).trimmed());
    return v;
}

TEST(ScritturaFatturatoAttributo, CurrentYearWithSharesAndAPie)
{
    ModelloFoglio f;
    ModelloGrafico g;
    scriviFatturatoAttributo(f, g, ambiente(), AttributoFatturato::Zona, anno({{"Nord", 400}, {"Sud", 250}}));
    const QString t = q("Fatturato per zona - anno 2002");
    EXPECT_EQ(f.CellText(1, 1), t);
    EXPECT_EQ(f.WorkbookTitle(), t);
    EXPECT_EQ(f.SheetLabel(1), t);
    EXPECT_EQ(f.formato(1, 1).corpo, 18);
    EXPECT_EQ(f.tipoCella(2, 2), TipoCella::Vuota);
    EXPECT_TRUE(f.formato(2, 2).grassetto);
    EXPECT_EQ(f.formato(2, 2).orizzontale, 3);
    EXPECT_EQ(colonna(f, 1, 3, 4), (std::vector<QString>{q("Nord"), q("Sud")}));
    EXPECT_EQ(colonna(f, 2, 3, 5), (std::vector<QString>{q("400,00"), q("250,00"), q("650,00")}));
    EXPECT_EQ(f.CellFormula(5, 2), q("Sum(B3:B4)"));
    const FormatoCella totale = f.formato(5, 2);
    EXPECT_FALSE(totale.grassetto);
    EXPECT_EQ(totale.sopra, (LatoBordo{6, 4}));
    EXPECT_EQ(totale.formatoNumero.trimmed(), q("###.###.##0,00"));
    EXPECT_EQ(f.CellFormula(3, 3), q("b3/b5"));
    EXPECT_EQ(f.CellFormula(4, 3), q("b4/b5"));
    EXPECT_EQ(colonna(f, 3, 3, 4), (std::vector<QString>{q("61,5%"), q("38,5%")}));
    EXPECT_EQ(f.tipoCella(5, 3), TipoCella::Vuota);
    EXPECT_EQ(f.ColumnWidthOf(1), 3900);
    EXPECT_EQ(f.ColumnWidthOf(2), 3800);
    EXPECT_EQ(f.RowHeightOf(1), 500);
    EXPECT_EQ(f.RowHeightOf(5), 350);
    int r = 0, c = 0;
    f.GetCurrentCell(r, c);
    EXPECT_EQ(std::pair(r, c), std::pair(2, 1));

    EXPECT_EQ(g.serie(), (QStringList{q("Nord"), q("Sud")}));
    EXPECT_EQ(g.categorie(), QStringList{QString()});
    EXPECT_EQ(g.valore(1, 0), 0.0);
    EXPECT_EQ(g.tipo(), 13);
    EXPECT_EQ(g.testo(q("titolo.testo")), t);
    EXPECT_TRUE(g.vero(q("legenda.visibile")));
    EXPECT_EQ(g.intero(q("legenda.posizione")), 4);
    struct Stile {
        const char* nome;
        int valore;
    } stili[] = {{"sfondo.riempimento", 1}, {"sfondo.colore", 16776960}, {"sfondo.cornice", 1}, {"sfondo.spessoreCornice", 1},
                 {"titolo.riempimento", 0}, {"legenda.cornice", 1},       {"note.riempimento", 0}};
    for (const Stile& st : stili)
        EXPECT_EQ(g.intero(q(st.nome)), st.valore) << st.nome;
    EXPECT_FALSE(g.vero(q("note.visibile")));
}

TEST(ScritturaFatturatoAttributo, RowsSortedByAmountSeriesInTheOrderFirstMet)
{
    ModelloFoglio f;
    ModelloGrafico g;
    scriviFatturatoAttributo(f, g, ambiente(), AttributoFatturato::Zona,
                             anno({{"Piccola", 10}, {"Grande", 1000}, {"", 500}, {"Resi", -1500}, {"Quasi", 999.99},
                                   {"Pari", 500}}));
    // Equal amounts keep the order first met; the empty value sorts by its amount.
    EXPECT_EQ(colonna(f, 1, 3, 8),
              (std::vector<QString>{q("Grande"), q("Quasi"), q(""), q("Pari"), q("Piccola"), q("Resi")}));
    EXPECT_EQ(f.CellNumber(5, 2), 500.0);
    EXPECT_EQ(f.CellFormula(9, 2), q("Sum(B3:B8)"));
    EXPECT_NEAR(f.CellNumber(9, 2), 1509.99, 1e-9);
    EXPECT_EQ(f.CellFormula(8, 3), q("b8/b9"));
    EXPECT_LT(f.CellNumber(8, 3), 0);
    EXPECT_EQ(f.formato(8, 3).formatoNumero, q("##0,0%"));
    EXPECT_EQ(g.serie(), (QStringList{q("Piccola"), q("Grande"), q(""), q("Resi"), q("Quasi"), q("Pari")}));
    const double punti[] = {0, 1, 0, -2, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g.valore(i, 0), punti[i]) << i;
}

TEST(ScritturaFatturatoAttributo, EmptyYearAndATotalOfZero)
{
    ModelloFoglio f;
    ModelloGrafico g;
    scriviFatturatoAttributo(f, g, ambiente(), AttributoFatturato::Provincia, anno({}));
    EXPECT_EQ(f.CellText(1, 1), q("Fatturato per provincia - anno 2002"));
    EXPECT_EQ(f.tipoCella(2, 2), TipoCella::Vuota);
    EXPECT_EQ(f.tipoCella(3, 2), TipoCella::Numero);
    EXPECT_EQ(f.CellText(3, 2).trimmed(), q("0,00"));
    EXPECT_EQ(f.formato(3, 2).sopra, (LatoBordo{6, 4}));
    EXPECT_EQ(f.LastUsedRow(), 3);
    EXPECT_EQ(f.LastUsedColumn(), 2);
    EXPECT_EQ(g.numeroSerie(), 0);

    // Invoices and credit notes netting to nothing: the shares cannot be worked out.
    ModelloFoglio z;
    scriviFatturatoAttributo(z, g, ambiente(), AttributoFatturato::Zona, anno({{"Nord", 300}, {"Sud", -300}}));
    EXPECT_EQ(z.CellNumber(5, 2), 0.0);
    EXPECT_EQ(z.CellText(3, 3), q("#DIV/0!"));
    EXPECT_EQ(z.CellText(4, 3), q("#DIV/0!"));
}

TEST(ScritturaFatturatoAttributo, Lire)
{
    ModelloFoglio f;
    ModelloGrafico g;
    scriviFatturatoAttributo(f, g, ambiente(true), AttributoFatturato::TipoCliente,
                             anno({{"Grossista", 12345678}, {"Dettaglio", 999999}}));
    EXPECT_EQ(f.CellText(3, 2).trimmed(), q("12.345.678"));
    EXPECT_EQ(f.formato(3, 2).formatoNumero.trimmed(), q("###.##0"));
    EXPECT_EQ(f.formato(5, 2).formatoNumero.trimmed(), q("###.##0"));
    EXPECT_EQ(f.formato(3, 3).formatoNumero, q("##0,0%"));
    EXPECT_EQ(g.valore(0, 0), 12.0);
    EXPECT_EQ(g.valore(1, 0), 0.0);

    ModelloFoglio t;
    scriviFatturatoAttributoTreAnni(t, g, ambiente(true), AttributoFatturato::Zona,
                                    valori({{"Nord", {0, 1000000, 12345678}}}));
    EXPECT_EQ(t.CellText(3, 4).trimmed(), q("12.345.678"));
    EXPECT_EQ(t.formato(3, 2).formatoNumero.trimmed(), q("###.##0"));
    EXPECT_EQ(g.valore(1, 0), 1.0);
    EXPECT_EQ(g.valore(2, 0), 12.0);
    EXPECT_EQ(g.testo(q("note.testo")), q("Valori in milioni"));
}

TEST(ScritturaFatturatoAttributo, ThreeYearsSortedByValue)
{
    ModelloFoglio f;
    ModelloGrafico g;
    AmbienteFatturato a = ambiente();
    a.cartellaDati = q("/dati/");
    scriviFatturatoAttributoTreAnni(f, g, a, AttributoFatturato::Zona,
                                    valori({{"Sud", {1, 2, 3}}, {"nord", {0, 0, 5}}, {"", {4, 0, 0}}, {"Est", {0, 1500, 0}}}));
    const QString t = q("Fatturato per zona - anno 2000 2001 2002");
    EXPECT_EQ(f.CellText(1, 1), t);
    // A sheet's name holds 31 characters in the workbook file.
    EXPECT_EQ(f.SheetLabel(1), q("Fatturato per zona - anno 2000"));
    EXPECT_EQ(colonna(f, 1, 2, 6), (std::vector<QString>{q(""), q("Est"), q("nord"), q("Sud"), q("")}));
    const char* anni[] = {"2000", "2001", "2002"};
    for (int c = 2; c <= 4; ++c) {
        EXPECT_EQ(f.CellText(2, c), q(anni[c - 2]));
        EXPECT_TRUE(f.formato(2, c).grassetto);
        EXPECT_EQ(f.formato(2, c).orizzontale, 3);
    }
    // Est: only the year before.
    EXPECT_EQ(colonna(f, 2, 3, 3)[0], q("0,00"));
    EXPECT_EQ(colonna(f, 3, 3, 3)[0], q("1.500,00"));
    EXPECT_EQ(colonna(f, 4, 3, 3)[0], q("0,00"));
    EXPECT_EQ(f.CellNumber(6, 2), 4.0);
    // No total row, no share column.
    EXPECT_EQ(f.LastUsedRow(), 6);
    EXPECT_EQ(f.LastUsedColumn(), 4);
    EXPECT_EQ(f.ColumnWidthOf(4), 3800);
    EXPECT_EQ(f.RowHeightOf(6), 350);
    int r = 0, c = 0;
    f.GetCurrentCell(r, c);
    EXPECT_EQ(std::pair(r, c), std::pair(2, 1));

    EXPECT_EQ(g.serie(), (QStringList{q("2000"), q("2001"), q("2002")}));
    EXPECT_EQ(g.categorie(), (QStringList{q("Sud"), q("nord"), q(""), q("Est")}));
    EXPECT_EQ(g.valore(1, 3), 1.0);
    EXPECT_EQ(g.valore(2, 3), 0.0);
    EXPECT_EQ(g.tipo(), 1);
    EXPECT_EQ(g.testo(q("titolo.testo")), t);
    EXPECT_EQ(g.testo(q("note.testo")), q("Valori in migliaia"));
    EXPECT_TRUE(g.vero(q("note.visibile")));
    EXPECT_TRUE(g.vero(q("legenda.visibile")));
    EXPECT_EQ(g.intero(q("legenda.posizione")), 4);
}

TEST(ScritturaFatturatoAttributo, TheBackdropPictureAndTheStylesLeftByTheYearsPie)
{
    struct Caso {
        AttributoFatturato attributo;
        bool immagine;
    } casi[] = {{AttributoFatturato::Zona, true}, {AttributoFatturato::TipoCliente, true},
                {AttributoFatturato::Provincia, false}};
    AmbienteFatturato a = ambiente();
    a.cartellaDati = q("/dati/");
    for (const Caso& c : casi) {
        ModelloFoglio f;
        ModelloGrafico g;
        scriviFatturatoAttributoTreAnni(f, g, a, c.attributo, valori({{"Nord", {1, 2, 3}}}));
        EXPECT_EQ(g.intero(q("sfondo.tipoImmagine")), c.immagine ? 1 : 0);
        EXPECT_EQ(g.intero(q("sfondo.mappa")), c.immagine ? 3 : 0);
        EXPECT_EQ(g.testo(q("sfondo.fileImmagine")), c.immagine ? q("/dati/sfondo1.bmp") : QString());
        EXPECT_EQ(g.vero(q("sfondo.incorporata")), c.immagine);
    }
    // The three-year writing sets no backdrop fill or frame: the pie's stay.
    ModelloFoglio f;
    ModelloGrafico g;
    const ModelloGrafico nuovo;
    scriviFatturatoAttributoTreAnni(f, g, a, AttributoFatturato::Zona, valori({{"Nord", {1, 2, 3}}}));
    EXPECT_EQ(g.intero(q("sfondo.colore")), nuovo.intero(q("sfondo.colore")));
    EXPECT_EQ(g.intero(q("sfondo.cornice")), nuovo.intero(q("sfondo.cornice")));
    scriviFatturatoAttributo(f, g, a, AttributoFatturato::Zona, anno({{"Nord", 3}}));
    scriviFatturatoAttributoTreAnni(f, g, a, AttributoFatturato::Zona, valori({{"Nord", {1, 2, 3}}}));
    EXPECT_EQ(g.intero(q("sfondo.riempimento")), 1);
    EXPECT_EQ(g.intero(q("sfondo.colore")), 16776960);
    EXPECT_EQ(g.intero(q("sfondo.cornice")), 1);
    EXPECT_EQ(g.intero(q("legenda.cornice")), 1);
}

}  // namespace
