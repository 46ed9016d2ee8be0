// The stock movements of a date range: the selection, the printed lines,
// pages and totals, the sheet's table and the read failures.

#include "warehouse/reports/movimenti.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/keys.h"
#include "reports_fixture.h"

namespace reporttest {
namespace {

const QString kRegola95 = QString(95, QChar(0x00AF));

MovimentoLetto letto(const char* tipo, const char* documento, const char* nome, double quantita, double valore)
{
    MovimentoLetto m;
    m.tipo = q(tipo);
    m.data = q("20240315");
    m.numerodocumento = q(documento);
    m.nomeConto = q(nome);
    m.codicearticolo = q("A1");
    m.magazzino = q("01");
    m.quantita = quantita;
    m.valore = valore;
    return m;
}

TEST(RigaStampaMovimento, ColumnsAsPrinted)
{
    EXPECT_EQ(rigaStampaMovimento(letto("sc", "000123", "Rossi Mario", 2, 1234.5), false),
              q("sc 15/03     123 Rossi Mario                    A1            01          2,00      1.234,50"));
    struct Caso {
        const char* what;
        const char *tipo, *documento, *nome;
        double valore;
        bool lire;
        int da, n;
        const char* atteso;
    } casi[] = {
        {"a transfer: no document, no name", "ts", "", "", 1, false, 10, 38, "                                      "},
        {"a production load's 0", "cp", "0", "", 1, false, 10, 6, "      "},
        {"a document that is no number", "sc", "12/A", "", 1, false, 10, 6, "  12/A"},
        {"Lire value", "sc", "", "", 1500, true, 78, 14, "         1.500"},
    };
    for (const Caso& c : casi) {
        const QString r = rigaStampaMovimento(letto(c.tipo, c.documento, c.nome, 2, c.valore), c.lire);
        EXPECT_EQ(r.size(), 92) << c.what;
        EXPECT_EQ(r.mid(c.da, c.n), q(c.atteso)) << c.what;
    }
    // A value or a document number wider than its column stays whole and
    // pushes the rest, a blank before it.
    EXPECT_TRUE(rigaStampaMovimento(letto("sc", "", "", 2, 12345678901.0), false).endsWith(q(" 12.345.678.901,00")));
    const QString lungo = rigaStampaMovimento(letto("sc", "B-1234567", "", 2, 1), false);
    EXPECT_EQ(lungo.mid(8, 12), q("  B-1234567 "));
    EXPECT_EQ(lungo.size(), 92 + 3);
    EXPECT_EQ(colonneMovimenti().size(), 92);
}

TEST(RigaStampaMovimento, TotalsKeepTheirDecimals)
{
    struct Caso {
        double quantita, valore;
        bool lire;
        QStringList righe;
    } casi[] = {
        {2.5, 1244.5, false, {q("Totale quantità:") + dx(q("2,50"), 18), q("Totale valore:  ") + dx(q("1.244,50"), 18)}},
        {0.4, 0.4, false, {q("Totale quantità:") + dx(q("0,40"), 18), q("Totale valore:  ") + dx(q("0,40"), 18)}},
        {2.5, 1510, true, {q("Totale quantità:") + dx(q("2,50"), 18), q("Totale valore:  ") + dx(q("1.510"), 18)}},
        {0, 0, true, {q("Totale quantità:") + dx(q("0,00"), 18), q("Totale valore:  ") + b(18)}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(righeTotaliMovimenti(Money::fromDouble(c.quantita), Money::fromDouble(c.valore), c.lire), c.righe)
            << c.quantita << " " << c.lire;
}

class MovimentiDelPeriodo : public Liste {
protected:
    void SetUp() override
    {
        Liste::SetUp();
        standardChart();
        putAccount(q("00061"), q("c"), q("00001"), q("00005"), q("Rossi Mario"));
    }
    void movimento(const char* tipo, const char* data, const char* articolo = "A1", const char* magazzino = "01",
                   double quantita = 1, double valore = 10, const char* conto = "", const char* documento = "")
    {
        RecMovimMagazzino m;
        m.tipo = q(tipo);
        m.datamovimento = q(data);
        m.codicearticolo = q(articolo);
        m.magazzino = q(magazzino);
        m.quantita = quantita;
        m.valore = valore;
        m.codicecliente = q(conto);
        m.numerodocumento = q(documento);
        put(q("mm"), chiaveNumerata(++numero), m);
    }
    static SelezioneMovimenti selezione(const char* dalla = "20050101", const char* alla = "20051231")
    {
        SelezioneMovimenti s;
        s.dalla = q(dalla);
        s.alla = q(alla);
        s.codicemagazzino = q("01");
        return s;
    }
    // The keys (type, date, article, warehouse) the scan gives.
    std::vector<QString> scelti(const SelezioneMovimenti& s, bool filtri = false)
    {
        std::vector<QString> out;
        ArchivioAperto mm, ma;
        EXPECT_EQ(apriAnnoCorrente(mm, q("mm"), kArchivioMm, 28), VmxOk);
        EXPECT_TRUE(apriMagazzinoPerLista(ma));
        EXPECT_EQ(scorriMovimenti(mm.h, ma.h, s, filtri, [&](const MovimentoLetto& m) {
            out.push_back(m.tipo + u' ' + m.data + u' ' + m.codicearticolo + u' ' + m.magazzino);
        }), VmxNotFound);
        return out;
    }
    int numero = 0;
};

TEST_F(MovimentiDelPeriodo, Selection)
{
    articolo(1, q("A1"));
    articolo(1, q("A2"));
    articolo(1, q("X9"), [](RecMagazzino& r) { r.categoria = kCategoriaEsclusa; });
    movimento("ca", "20050110", "A1", "01", 1, 1, "00052");
    movimento("sc", "20050201", "a2", "02", 1, 1, "00061");
    movimento("zz", "20050201", "A2", "01");
    movimento("tc", "20050301", "A1", "02");
    movimento("tc", "20050301", "A1", "01");
    movimento("sc", "20050301", "X9", "02", 1, 1, "00061");
    movimento("ts", "20050430", "A2", "03");
    auto sel = [](auto cambia) {
        SelezioneMovimenti s = selezione();
        cambia(s);
        return s;
    };
    struct Caso {
        const char* what;
        SelezioneMovimenti s;
        std::vector<QString> attesi;
    } casi[] = {
        {"Tutti lets every type through, those outside the eight too", selezione(),
         {"ca 20050110 A1 01", "sc 20050201 a2 02", "zz 20050201 A2 01", "tc 20050301 A1 02", "tc 20050301 A1 01",
          "ts 20050430 A2 03"}},
        {"both dates inclusive", selezione("20050201", "20050301"),
         {"sc 20050201 a2 02", "zz 20050201 A2 01", "tc 20050301 A1 02", "tc 20050301 A1 01"}},
        {"an article without case", sel([](SelezioneMovimenti& s) { s.articolo = q("A2"); }),
         {"sc 20050201 a2 02", "zz 20050201 A2 01", "ts 20050430 A2 03"}},
        {"the account key", sel([](SelezioneMovimenti& s) { s.conto = q("00061"); }), {"sc 20050201 a2 02"}},
        {"the current warehouse", sel([](SelezioneMovimenti& s) { s.generale = false; }),
         {"ca 20050110 A1 01", "zz 20050201 A2 01", "tc 20050301 A1 01"}},
        {"Generale with a transfer type", sel([](SelezioneMovimenti& s) { s.tipo = q("tc"); }),
         {"tc 20050301 A1 02", "tc 20050301 A1 01"}},
        {"a type and the current warehouse", sel([](SelezioneMovimenti& s) { s.tipo = q("tc"), s.generale = false; }),
         {"tc 20050301 A1 01"}},
        {"a to-date before the from-date", selezione("20050301", "20050201"), {}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(scelti(c.s), c.attesi) << c.what;
}

TEST_F(MovimentiDelPeriodo, PrintedPagesAndTotals)
{
    articolo(1, q("A1"));
    for (int i = 0; i < 70; ++i)
        movimento("sc", "20050315", "A1", "01", 1, 0.5, "00061", "000123");
    movimento("sc", "20050316", "A1", "01", 1, 0.5);  // after the range
    const EsitoStampaMovimenti e = stampaMovimentiInUso(selezione("20050101", "20050315"), false);
    EXPECT_EQ(e.righe, 70);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    const QStringList testa{kRegola95,
                            q("Data: 15/03/2005                  MOVIMENTI DI MAGAZZINO                               Pag.  1"),
                            q("Ditta Prova S.r.l."), kRegola95, colonneMovimenti()};
    EXPECT_EQ(p[0].mid(0, 5), testa);
    ASSERT_EQ(p[0].size(), 5 + 61 + 1);
    EXPECT_EQ(p[0][5], q("sc 15/03     123 Rossi Mario                    A1            01          1,00          0,50"));
    EXPECT_EQ(p[0][66], kRegola95);
    EXPECT_TRUE(p[1][1].endsWith(q("Pag.  2")));
    ASSERT_EQ(p[1].size(), 5 + 9 + 4);
    EXPECT_EQ(p[1].mid(14), (QStringList{kRegola95, q("Totale quantità:") + dx(q("70,00"), 18),
                                         q("Totale valore:  ") + dx(q("35,00"), 18), kRegola95}));
}

TEST_F(MovimentiDelPeriodo, NothingSelectedGivesTheHeaderAndZeroTotals)
{
    movimento("sc", "20050315");
    stampaMovimentiInUso(selezione("20050301", "20050201"), false);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 9);
    EXPECT_EQ(r.mid(5), (QStringList{kRegola95, q("Totale quantità:") + dx(q("0,00"), 18),
                                     q("Totale valore:  ") + dx(q("0,00"), 18), kRegola95}));
}

TEST_F(MovimentiDelPeriodo, TheSheetTable)
{
    articolo(1, q("A1"), [](RecMagazzino& r) {
        r.descrizione = q("Vite"), r.categoria = q("ABC"), r.campolibero1 = q("L1"), r.campolibero2 = q("L2");
    });
    articolo(2, q("A1"), [](RecMagazzino& r) { r.descrizione = q("Vite di 02"), r.categoria = q("XYZ"); });
    articolo(1, q("B2"), [](RecMagazzino& r) { r.categoria = q("ABCD"); });
    articolo(1, q("X9"), [](RecMagazzino& r) { r.categoria = kCategoriaEsclusa; });
    movimento("sc", "20050315", "A1", "01", 2, 1234.5, "00061", "000123");
    movimento("ca", "20050316", "A1", "02", 1, 0.25, "00052", "123/A");
    movimento("ca", "20050316", "B2", "02", 1, 1, "", "");
    movimento("sc", "20050316", "X9", "01", 1, 1);
    movimento("sc", "20050317", "NOART", "01", 1, 1, "", "x");
    using C = CellaTabella;
    TabellaFoglio t;
    ASSERT_TRUE(tabellaMovimenti(selezione(), false, t));
    EXPECT_EQ(t.intestazioni, (QStringList{q("Tipo mov."), q("Data"), q("N. doc."), q("Cliente/Fornitore"), q("Codice"),
                                           q("Descrizione"), q("Magazz."), q("Quantità"), q("Valore"), q("Categoria"),
                                           q("Campo 1"), q("Campo 2")}));
    EXPECT_EQ(t.formatoNumero, q("#.##0,00"));
    EXPECT_EQ(t.ultimaColonnaFormato, 12);
    ASSERT_EQ(t.righe.size(), 4u);
    EXPECT_EQ(t.righe[0], (std::vector<CellaTabella>{C::di(q("sc")), C::di(q("15/03/2005")), C::di(123.0),
                                                     C::di(q("Rossi Mario")), C::di(q("A1")), C::di(q("Vite")),
                                                     C::di(q("01")), C::di(2.0), C::di(1234.5), C::di(q("ABC")),
                                                     C::di(q("L1")), C::di(q("L2"))}));
    EXPECT_EQ(t.righe[1][2], C::di(123.0));
    EXPECT_EQ(t.righe[1][5], C::di(q("Vite")));  // the description of warehouse 01
    EXPECT_EQ(t.righe[2][2], C::di(0.0));
    // An article without a record in 01: empty texts, still loaded.
    EXPECT_EQ(t.righe[3][4], C::di(q("NOART")));
    EXPECT_EQ(t.righe[3][5], C::di(QString()));
    EXPECT_EQ(t.righe[3][9], C::di(QString()));

    // The category filter compares whole texts without case.
    SelezioneMovimenti s = selezione();
    s.categoria = q("abc");
    ASSERT_TRUE(tabellaMovimenti(s, true, t));
    EXPECT_EQ(t.formatoNumero, q("#.##0"));
    ASSERT_EQ(t.righe.size(), 2u);
    EXPECT_EQ(t.righe[1][4], C::di(q("A1")));
    // The current warehouse.
    s = selezione();
    s.generale = false;
    ASSERT_TRUE(tabellaMovimenti(s, false, t));
    ASSERT_EQ(t.righe.size(), 2u);

    // No movement: the headings alone, the format over A1:L3.
    ASSERT_TRUE(tabellaMovimenti(selezione("20050101", "20050102"), false, t));
    EXPECT_TRUE(t.righe.empty());
    ModelloFoglio f;
    caricaTabella(f, t);
    EXPECT_TRUE(f.formato(2, 12).grassetto);
    EXPECT_EQ(f.formato(3, 12).formatoNumero, q("#.##0,00"));
    EXPECT_EQ(f.formato(4, 12).formatoNumero, q("general"));
}

TEST_F(MovimentiDelPeriodo, AFailedReadGivesNothing)
{
    articolo(1, q("A1"));
    for (int i = 0; i < 5; ++i)
        movimento("sc", "20050315");
    for (bool foglio : {false, true}) {
        SCOPED_TRACE(foglio);
        fake->clear();
        int letture = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letture == 3 ? int(VmxIoError) : 0;
        });
        TabellaFoglio t;
        bool riuscito = foglio ? tabellaMovimenti(selezione(), false, t)
                               : !stampaMovimentiInUso(selezione(), false).letturaFallita;
        testhooks::setHook(nullptr);
        EXPECT_FALSE(riuscito);
        EXPECT_TRUE(t.righe.empty());
        EXPECT_TRUE(uscita.stampati.empty());
        EXPECT_TRUE(bookstest::shown(*fake, foglio ? q("2374") : q("2373")));
    }
}

}  // namespace
}  // namespace reporttest
