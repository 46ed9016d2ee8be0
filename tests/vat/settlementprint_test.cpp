#include "vat/settlementprint.h"

#include "company/parameters.h"
#include "printing/print_fixture.h"
#include "vat/settlement_fixture.h"

namespace vattest {
namespace {

QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString dx(const QString& t, int n) { return b(n - int(t.size())) + t; }
QString sx(const QString& t, int n) { return t + b(n - int(t.size())); }
const QString r50 = QString(50, QChar(0x00AF));
const QString r95 = QString(95, QChar(0x00AF));
const QString col = QStringLiteral("Aliquota             Imponibile       Imposta");
const QString art = QStringLiteral("Articolo           Imponibile  ");
QString riga(const QString& a, const QString& imp, const QString& iva) { return sx(a, 4) + b(13) + dx(imp, 14) + dx(iva, 14); }
QString tot(const QString& imp, const QString& iva) { return b(17) + dx(imp, 14) + dx(iva, 14); }
QString es(const QString& d, const QString& imp) { return sx(d, 15) + dx(imp, 14); }
QString som(const QString& etichetta, const QString& imp) { return etichetta + dx(imp, 15); }

// Line by line, the whole text shown when the counts differ.
void righeUguali(const QStringList& r, const QStringList& atteso)
{
    ASSERT_EQ(r.size(), atteso.size()) << r.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < r.size(); ++i)
        EXPECT_EQ(r[i], atteso[i]) << "line " << i;
}

class Stampa : public Liquidazioni {
protected:
    void SetUp() override
    {
        Liquidazioni::SetUp();
        installaUscitaStampa(&uscita);
        contesto().stampa.caratterestampa = QStringLiteral("Courier New");
        contesto().stampa.dimensionecarattere = 10;
        contesto().stampa.righepagina = 65;
        minimo = parametri().minimoivadebito;
    }
    void TearDown() override
    {
        parametri().minimoivadebito = minimo;
        installaUscitaStampa(nullptr);
        Liquidazioni::TearDown();
    }
    TestiLiquidazione testi() const
    {
        TestiLiquidazione t;
        t.anno = QStringLiteral("2002");
        t.nomeMese = QStringLiteral("Marzo");
        t.azienda = DatiAzienda{QStringLiteral("Ditta Srl"), QStringLiteral("Via Roma 1"), QStringLiteral("Milano"),
                                QStringLiteral("01234567890")};
        t.nota1 = QStringLiteral("Nota uno");
        return t;
    }
    QStringList stampate() const
    {
        QStringList out;
        const auto& docs = uscita.stampati.empty() ? uscita.mostrati : uscita.stampati;
        if (!docs.empty())
            for (const auto& p : docs.back().pagine)
                out << p.righe();
        return out;
    }
    SceltaLiquidazione marzo(double minimoDebito, bool definitiva = true)
    {
        parametri().minimoivadebito = minimoDebito;
        SceltaLiquidazione s;
        s.richiesta = richiestaPeriodica(false, 3);
        s.definitiva = definitiva;
        return s;
    }

    test::UscitaProva uscita;
    double minimo = 0;
};

TEST_F(Stampa, MarchAsGoldenText)
{
    esempio();
    const Liquidazione l = calcolaLiquidazioneInUso(richiestaPeriodica(false, 3));
    ASSERT_EQ(l.stato, VmxOk);
    const QStringList atteso{
        r95, b(28) + "LIQUIDAZIONE IVA  Mese: Marzo  Anno: 2002", "Ditta Srl", "Via Roma 1", "Milano",
        "P.IVA 01234567890", r95, " ",
        b(19) + "IVA ACQUISTI", r50,
        "IVA NORMALE", col, riga("20", "900,00", "180,00"), riga("10", "500,00", "50,00"), r50,
        tot("1.400,00", "230,00"), r50,
        "IVA INDETRAIBILE", col, riga("20", "300,00", "60,00"), r50, tot("300,00", "60,00"), r50,
        "ESENTE - NON SOGGETTO", art, es("Esente art.10", "80,00"), r50, b(15) + dx("80,00", 14), r50, " ", " ",
        b(19) + "IVA VENDITE ", r50,
        "IVA NORMALE", col, riga("20", "2.000,00", "400,00"), riga("4", "250,00", "10,00"), riga("20", "100,00", "20,00"),
        r50, tot("2.350,00", "430,00"), r50,
        "ESENTE - NON SOGGETTO", art, es("Esente art.10", "120,00"), r50, b(15) + dx("120,00", 14), r50, " ", " ",
        b(18) + "CORRISPETTIVI", r50, col, riga("10", "909,09", "90,91"),
        sx("Esente art.10", 17) + dx("50,00", 14) + dx("0,00", 14), r50, tot("959,09", "90,91"), r50, "  ",
        som("Credito precedente:", "150,00"), som("Iva acquisti:      ", "230,00"), som("Iva vendite:       ", "430,00"),
        som("Iva corrispettivi: ", "90,91"), r50, som("Iva a debito:      ", "140,91"), r50, " ", "Nota uno", ""};
    const QStringList r = righeLiquidazione(l, testi());
    ASSERT_NO_FATAL_FAILURE(righeUguali(r, atteso));
    EXPECT_EQ(r[12].indexOf(QStringLiteral("900,00")) + 6, 31) << "taxable ends in column 31";
}

TEST_F(Stampa, HeadingVariantsAndRoundedSummary)
{
    esempio();
    TestiLiquidazione t = testi();
    t.azienda.reset();
    RichiestaLiquidazione r = richiestaPeriodica(true, 1);
    const QStringList q = righeLiquidazione(calcolaLiquidazioneInUso(r), t);
    EXPECT_EQ(q[1], b(28) + "LIQUIDAZIONE IVA  1° Trimestre  Anno: 2002");
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(q[i], QString()) << i;
    EXPECT_EQ(q[6], r95);
    EXPECT_TRUE(q.contains(riga("20", "2.900,00", "580,00")));
    EXPECT_TRUE(q.contains(som("Iva a credito:     ", "1.109,09")));

    r = richiestaPeriodica(false, 3);
    r.arrotonda = true;
    const QStringList m = righeLiquidazione(calcolaLiquidazioneInUso(r), t);
    EXPECT_TRUE(m.contains(som("Iva corrispettivi: ", "91,00")));
    EXPECT_TRUE(m.contains(som("Iva a debito:      ", "141,00")));
    EXPECT_TRUE(m.contains(tot("959,09", "90,91"))) << "section totals are not rounded";
}

TEST_F(Stampa, VentilationReplacesTheReceiptsBlock)
{
    acquisto(1, "1", "01", 1, 1, "20", 1000, 200);
    acquisto(2, "1", "02", 2, 2, "10", 500, 50);
    corrispettivo(1, "1", "03", "20020310", 1, "10", 909.09, 90.91);
    RichiestaLiquidazione r = richiestaPeriodica(false, 3);
    r.ventilazione = true;
    r.importoCorrispettivi = Money::fromUnits(3500);
    const QStringList l = righeLiquidazione(calcolaLiquidazioneInUso(r), testi());
    const int v = int(l.indexOf(b(11) + "VENTILAZIONE IVA CORRISPETTIVI"));
    ASSERT_GE(v, 0);
    EXPECT_FALSE(l.contains(b(18) + "CORRISPETTIVI"));
    const QStringList blocco = l.mid(v, 9);
    EXPECT_EQ(blocco, (QStringList{b(11) + "VENTILAZIONE IVA CORRISPETTIVI", r50, "Aliquota                Imposta",
                                   sx("20", 4) + b(13) + dx("400,00", 14), sx("10", 4) + b(13) + dx("100,00", 14), r50,
                                   b(17) + dx("500,00", 14), " ", " "}));
}

TEST(ImportiLiquidazione, LireBlankAZeroInRowsButNotInTheSummary)
{
    struct Caso {
        double x;
        bool lire;
        const char* riga;
        const char* sommario;
    };
    for (const Caso& c : std::vector<Caso>{{0, true, "", "0"},
                                           {12345000, true, "12.345.000", "12.345.000"},
                                           {-1500, true, "-1.500", "-1.500"},
                                           {0, false, "0,00", "0,00"},
                                           {1234.5, false, "1.234,50", "1.234,50"}}) {
        EXPECT_EQ(importoRiga(Money::fromDouble(c.x), c.lire), QString::fromUtf8(c.riga)) << c.x;
        EXPECT_EQ(importoSommario(Money::fromDouble(c.x), c.lire), QString::fromUtf8(c.sommario)) << c.x;
    }
}

TEST(SaldoDaRiportare, CreditsAndDebtsBelowTheMinimumAreCarried)
{
    struct Caso {
        double saldo, minimo, atteso;
    };
    for (const Caso& c : std::vector<Caso>{{-140.91, 25.82, 0},
                                           {-140.91, 200, -140.91},
                                           {-140.91, 140.91, 0},
                                           {-140.91, 140.92, -140.91},
                                           {-10, 0, 0},
                                           {1109.09, 0, 1109.09},
                                           {0, 25.82, 0}})
        EXPECT_EQ(saldoDaRiportare(Money::fromDouble(c.saldo), Money::fromDouble(c.minimo)), Money::fromDouble(c.atteso))
            << c.saldo << " " << c.minimo;
}

TEST_F(Stampa, AFinalRunStoresItsElementOnly)
{
    esempio();
    RecSaldiIva s = saldi();
    s.saldo3 = 77;
    saldi(s);
    EXPECT_EQ(liquidaInUso(marzo(25.82)).stampa, EsitoStampa::Stampato);
    EXPECT_DOUBLE_EQ(saldi().saldo3, 0) << "a debt to pay leaves no earlier credit behind";

    EXPECT_TRUE(liquidaInUso(marzo(200)).saldoScritto);
    const RecSaldiIva d = saldi();
    EXPECT_DOUBLE_EQ(d.saldo3, -140.91);
    EXPECT_DOUBLE_EQ(d.saldo2, 150);
    EXPECT_DOUBLE_EQ(d.creditoannoprecedente, 1000);

    SceltaLiquidazione aprile = marzo(200, false);
    aprile.richiesta = richiestaPeriodica(false, 4);
    liquidaInUso(aprile);
    EXPECT_TRUE(stampate().contains(som("Debito precedente :", "140,91")));

    SceltaLiquidazione trimestre = marzo(0);
    trimestre.richiesta = richiestaPeriodica(true, 1);
    liquidaInUso(trimestre);
    EXPECT_DOUBLE_EQ(saldi().saldo1, 1109.09);
    EXPECT_DOUBLE_EQ(saldi().saldo3, -140.91);
}

TEST_F(Stampa, TheElementIsStoredBeforeThePreviewShows)
{
    esempio();
    double allaVista = -1;
    uscita.allAnteprima = [&] { allaVista = saldi().saldo3; };
    SceltaLiquidazione s = marzo(200);
    s.anteprima = true;
    const EsitoLiquidazione e = liquidaInUso(s);
    EXPECT_EQ(uscita.anteprime, 1);
    EXPECT_DOUBLE_EQ(allaVista, -140.91);
    EXPECT_EQ(e.stampa, EsitoStampa::Annullato);
    EXPECT_DOUBLE_EQ(saldi().saldo3, -140.91) << "closing the preview keeps it";
}

TEST_F(Stampa, AFailingReadPrintsAndStoresNothing)
{
    esempio();
    const int tutte = letture([] { ASSERT_EQ(calcolaLiquidazioneInUso(richiestaPeriodica(false, 3)).stato, VmxOk); });
    // A sales line, a purchase line, a slot of the table.
    for (int n : {tutte - 3, tutte - 8, 20}) {
        EsitoLiquidazione e;
        conLetturaFallita(n, [&] { e = liquidaInUso(marzo(200)); });
        EXPECT_EQ(e.stampa, EsitoStampa::Fallito) << n;
        EXPECT_TRUE(uscita.stampati.empty()) << n;
        EXPECT_DOUBLE_EQ(saldi().saldo3, 0) << n;
    }
}

// ---- The annual and single-register reports ------------------------------------------

TEST_F(Stampa, TheYearAsGoldenText)
{
    esempioRegistri();
    const Liquidazione l = calcolaLiquidazioneInUso(richiestaAnnuale());
    ASSERT_EQ(l.stato, VmxOk);
    const QStringList atteso{
        r95, b(35) + "LIQUIDAZIONE IVA Anno: 2002", "Ditta Srl", "Via Roma 1", "Milano", "P.IVA 01234567890", r95, " ",
        b(19) + "IVA ACQUISTI", r50,
        "IVA NORMALE", col, riga("20", "3.000,00", "600,00"), riga("10", "500,00", "50,00"), r50,
        tot("3.500,00", "650,00"), r50, "  ",
        "IVA INDETRAIBILE", col, riga("20", "300,00", "60,00"), r50, tot("300,00", "60,00"), r50, "  ",
        "ESENTE - NON SOGGETTO", art, es("Esente art.10", "80,00"), r50, b(15) + dx("80,00", 14), r50, " ", " ",
        b(19) + "IVA VENDITE ", r50,
        "IVA NORMALE", col, riga("20", "2.500,00", "500,00"), riga("4", "250,00", "10,00"), riga("20", "100,00", "20,00"),
        r50, tot("2.850,00", "530,00"), r50, "  ",
        "ESENTE - NON SOGGETTO", art, es("Esente art.10", "120,00"), r50, b(15) + dx("120,00", 14), r50, " ", " ",
        b(18) + "CORRISPETTIVI", r50, col, riga("10", "909,09", "90,91"),
        sx("Esente art.10", 17) + dx("50,00", 14) + dx("0,00", 14), r50, tot("959,09", "90,91"), r50, "  ",
        som("Credito precedente:", "1.000,00"), som("Iva acquisti:      ", "650,00"),
        som("Iva vendite:       ", "530,00"), som("Iva corrispettivi: ", "90,91"), r50,
        som("Iva a credito:     ", "1.029,09"), r50, " "};
    const QStringList r = righeLiquidazione(l, testi());
    righeUguali(r, atteso);

    RichiestaLiquidazione arrotondata = richiestaAnnuale();
    arrotondata.arrotonda = true;
    const QStringList a = righeLiquidazione(calcolaLiquidazioneInUso(arrotondata), testi());
    EXPECT_EQ(a.mid(a.size() - 8), (QStringList{som("Credito precedente:", "1.000,00"), som("Iva acquisti:      ", "650,00"),
                                                som("Iva vendite:       ", "530,00"), som("Iva corrispettivi: ", "91,00"),
                                                r50, som("Iva a credito:     ", "1.029,00"), r50}) +
                                       QStringList{" "});
}

TEST_F(Stampa, OneRegistersMonthAsGoldenText)
{
    esempioRegistri();
    const Liquidazione l = calcolaLiquidazioneInUso(richiestaRegistro(false, 3, QStringLiteral("1")));
    ASSERT_EQ(l.stato, VmxOk);
    const QStringList atteso{
        r95, b(22) + "LIQUIDAZIONE IVA  Mese: Marzo  Anno: 2002  Registro: 1", "Ditta Srl", "Via Roma 1", "Milano",
        "P.IVA 01234567890", r95, " ",
        b(19) + "IVA ACQUISTI", r50,
        "IVA NORMALE", col, riga("20", "900,00", "180,00"), r50, tot("900,00", "180,00"), r50, "  ",
        "IVA INDETRAIBILE", col, riga("20", "300,00", "60,00"), r50, tot("300,00", "60,00"), r50, "  ",
        "ESENTE - NON SOGGETTO", art, es("Esente art.10", "80,00"), r50, b(15) + dx("80,00", 14), r50, " ", " ",
        b(19) + "IVA VENDITE ", r50,
        "IVA NORMALE", col, riga("20", "2.000,00", "400,00"), riga("4", "250,00", "10,00"), riga("20", "100,00", "20,00"),
        r50, tot("2.350,00", "430,00"), r50, "  ",
        "ESENTE - NON SOGGETTO", art, es("Esente art.10", "120,00"), r50, b(15) + dx("120,00", 14), r50, " ", " ",
        som("Credito precedente:", "150,00"), som("Iva acquisti:      ", "180,00"), som("Iva vendite:       ", "430,00"),
        som("Iva corrispettivi: ", "95,31"), r50, som("Iva a debito:      ", "195,31"), r50, " ", "Nota uno", ""};
    const QStringList r = righeLiquidazione(l, testi());
    righeUguali(r, atteso);

    const QStringList q = righeLiquidazione(calcolaLiquidazioneInUso(richiestaRegistro(true, 1, QStringLiteral("2"))), testi());
    EXPECT_EQ(q[1], b(22) + "LIQUIDAZIONE IVA  1° Trimestre  Anno: 2002  Registro: 2");
    EXPECT_TRUE(q.contains(riga("10", "500,00", "50,00")));
    EXPECT_TRUE(q.contains(som("Iva corrispettivi: ", "0,00")));
    EXPECT_TRUE(q.contains(som("Iva a credito:     ", "950,00")));
}

TEST_F(Stampa, AnEmptyYearPrintsEverySectionWithZeroTotals)
{
    TestiLiquidazione t = testi();
    t.azienda.reset();
    const QStringList r = righeLiquidazione(calcolaLiquidazioneInUso(richiestaAnnuale()), t);
    const QString zero = b(17) + dx("0,00", 14) + dx("0,00", 14);
    const QString zeroEsenti = b(15) + dx("0,00", 14);
    const QStringList atteso{
        r95, b(35) + "LIQUIDAZIONE IVA Anno: 2002", "", "", "", "", r95, " ",
        b(19) + "IVA ACQUISTI", r50, "IVA NORMALE", col, r50, zero, r50, "  ", "IVA INDETRAIBILE", col, r50, zero, r50, "  ",
        "ESENTE - NON SOGGETTO", art, r50, zeroEsenti, r50, " ", " ",
        b(19) + "IVA VENDITE ", r50, "IVA NORMALE", col, r50, zero, r50, "  ", "ESENTE - NON SOGGETTO", art, r50,
        zeroEsenti, r50, " ", " ",
        b(18) + "CORRISPETTIVI", r50, col, r50, zero, r50, "  ",
        som("Credito precedente:", "1.000,00"), som("Iva acquisti:      ", "0,00"), som("Iva vendite:       ", "0,00"),
        som("Iva corrispettivi: ", "0,00"), r50, som("Iva a credito:     ", "1.000,00"), r50, " "};
    EXPECT_EQ(r, atteso) << r.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Stampa, VatOnlyAtRateZeroIsListedAsExemptByOneRegisterOnly)
{
    slot(5, QStringLiteral("N1"), 0, QStringLiteral("Non soggetto"));
    acquisto(1, "1", "03", 1, 1, "N1", 0, 1);
    vendita(1, "1", "03", 1, "N1", 0, 1);
    const QString riga0 = es("Non soggetto", "0,00");
    const QStringList registro =
        righeLiquidazione(calcolaLiquidazioneInUso(richiestaRegistro(false, 3, QStringLiteral("1"))), testi());
    EXPECT_EQ(registro.count(riga0), 1);
    const int acquisti = int(registro.indexOf(riga0));
    EXPECT_LT(acquisti, int(registro.indexOf(b(19) + "IVA VENDITE "))) << "on the purchases side";
    EXPECT_EQ(righeLiquidazione(calcolaLiquidazioneInUso(richiestaAnnuale()), testi()).count(riga0), 0);
}

TEST_F(Stampa, LireRowsLeaveAZeroBlank)
{
    acquisto(1, "1", "03", 1, 1, "20", 1000000, 0);
    RichiestaLiquidazione r = richiestaRegistro(false, 3, QStringLiteral("1"));
    r.lire = true;
    const QStringList l = righeLiquidazione(calcolaLiquidazioneInUso(r), testi());
    EXPECT_TRUE(l.contains(riga("20", "1.000.000", ""))) << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(l.contains(tot("1.000.000", "")));
    EXPECT_TRUE(l.contains(som("Iva acquisti:      ", "0")));
}

TEST_F(Stampa, AFailedReadPrintsNeitherVariant)
{
    esempioRegistri();
    for (const RichiestaLiquidazione& r : {richiestaAnnuale(), richiestaRegistro(false, 3, QStringLiteral("1"))}) {
        const int tutte = letture([&] { ASSERT_EQ(calcolaLiquidazioneInUso(r).stato, VmxOk); });
        // The last line read, and the balances.
        for (int n : {tutte, 26}) {
            SceltaLiquidazione s;
            s.richiesta = r;
            EsitoLiquidazione e;
            conLetturaFallita(n, [&] { e = liquidaInUso(s); });
            EXPECT_EQ(e.stampa, EsitoStampa::Fallito) << n;
            EXPECT_TRUE(uscita.stampati.empty()) << n;
        }
    }
}

}  // namespace
}  // namespace vattest
