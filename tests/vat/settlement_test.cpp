#include "vat/settlement.h"

#include "vat/settlement_fixture.h"

namespace vattest {
namespace {

using bookstest::shown;

// The rate sections as (slot, taxable, VAT) lists.
struct Voce {
    int slot;
    double imponibile, iva;
};
std::vector<Voce> voci(const Sezione& s, const SommeSlot& somme)
{
    std::vector<Voce> v;
    for (int n : s.slot)
        v.push_back({n, somme.imponibile[n].toDouble(), somme.iva[n].toDouble()});
    return v;
}
void eguali(const std::vector<Voce>& a, const std::vector<Voce>& b, const char* dove)
{
    ASSERT_EQ(a.size(), b.size()) << dove;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].slot, b[i].slot) << dove << " row " << i;
        EXPECT_DOUBLE_EQ(a[i].imponibile, b[i].imponibile) << dove << " row " << i;
        EXPECT_DOUBLE_EQ(a[i].iva, b[i].iva) << dove << " row " << i;
    }
}

using LiquidazioneIva = Liquidazioni;

TEST_F(LiquidazioneIva, MarchSettlesEverySectionOfTheWorkedExample)
{
    esempio();
    const Liquidazione l = calcolaLiquidazioneInUso(richiestaPeriodica(false, 3));
    ASSERT_EQ(l.stato, VmxOk);
    const auto acqN = sezione(l.slot, l.acquisti, LatoRegistro::Acquisti, TipoSezione::Normale);
    eguali(voci(acqN, l.acquisti), {{0, 900, 180}, {1, 500, 50}}, "purchases normal");
    EXPECT_EQ(acqN.imponibile, euro(1400));
    EXPECT_EQ(acqN.iva, euro(230));
    eguali(voci(sezione(l.slot, l.acquisti, LatoRegistro::Acquisti, TipoSezione::Indetraibile), l.acquisti),
           {{3, 300, 60}}, "purchases non-deductible");
    const auto acqE = sezione(l.slot, l.acquisti, LatoRegistro::Acquisti, TipoSezione::Esente);
    eguali(voci(acqE, l.acquisti), {{4, 80, 0}}, "purchases exempt");
    EXPECT_EQ(acqE.imponibile, euro(80));

    // The sale on the non-deductible code is VAT owed.
    const auto venN = sezione(l.slot, l.vendite, LatoRegistro::Vendite, TipoSezione::Normale);
    eguali(voci(venN, l.vendite), {{0, 2000, 400}, {2, 250, 10}, {3, 100, 20}}, "sales normal");
    EXPECT_EQ(venN.imponibile, euro(2350));
    EXPECT_EQ(sezione(l.slot, l.vendite, LatoRegistro::Vendite, TipoSezione::Esente).imponibile, euro(120));

    const auto cor = sezione(l.slot, l.corrispettivi, LatoRegistro::Corrispettivi, TipoSezione::Corrispettivi);
    eguali(voci(cor, l.corrispettivi), {{1, 909.09, 90.91}, {4, 50, 0}}, "receipts");
    EXPECT_EQ(cor.imponibile, euro(959.09));

    EXPECT_EQ(l.saldoprecedente, euro(150));
    EXPECT_EQ(l.ivaacquisti, euro(230));
    EXPECT_EQ(l.ivavendite, euro(430));
    EXPECT_EQ(l.ivacorrispettivi, euro(90.91));
    EXPECT_EQ(l.saldoliquidazione, euro(-140.91));
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(LiquidazioneIva, TheFirstQuarterTakesJanuaryToMarchAgainstTheYearsCredit)
{
    esempio();
    const Liquidazione l = calcolaLiquidazioneInUso(richiestaPeriodica(true, 1));
    ASSERT_EQ(l.stato, VmxOk);
    eguali(voci(sezione(l.slot, l.acquisti, LatoRegistro::Acquisti, TipoSezione::Normale), l.acquisti),
           {{0, 2900, 580}, {1, 500, 50}}, "purchases normal");
    EXPECT_EQ(l.saldoprecedente, euro(1000));
    EXPECT_EQ(l.saldoliquidazione, euro(1109.09));
}

TEST_F(LiquidazioneIva, RoundedTotalsGoToTheWholeEuro)
{
    esempio();
    RichiestaLiquidazione r = richiestaPeriodica(false, 3);
    r.arrotonda = true;
    const Liquidazione l = calcolaLiquidazioneInUso(r);
    ASSERT_EQ(l.stato, VmxOk);
    EXPECT_EQ(l.ivaacquisti, euro(230));
    EXPECT_EQ(l.ivavendite, euro(430));
    EXPECT_EQ(l.ivacorrispettivi, euro(91));
    EXPECT_EQ(l.saldoliquidazione, euro(-141));
}

TEST(ArrotondaTotale, EuroToTheUnitLireToTheThousand)
{
    struct Caso {
        double x;
        bool lire;
        double atteso;
    };
    for (const Caso& c : std::vector<Caso>{{1234.50, false, 1235},
                                           {1234.49, false, 1234},
                                           {-2.70, false, -3},
                                           {-2.50, false, -2},
                                           {12345400, true, 12345000},
                                           {12345600, true, 12346000},
                                           {12345499, true, 12345000},
                                           {0, true, 0}})
        EXPECT_EQ(arrotondaTotale(Money::fromDouble(c.x), c.lire), Money::fromDouble(c.atteso)) << c.x;
}

TEST(SaldoPrecedente, MonthsAndQuartersBringTheElementBefore)
{
    SaldiIva s{};
    for (int n = 1; n <= 13; ++n)
        s[n] = Money::fromUnits(100 * n);
    struct Caso {
        bool trimestrale;
        int periodo;
        int elemento;
    };
    for (const Caso& c : std::vector<Caso>{{false, 1, 13}, {false, 3, 2}, {false, 12, 11}, {true, 1, 13},
                                           {true, 2, 1},   {true, 3, 2},   {true, 4, 3}}) {
        const RichiestaLiquidazione r = richiestaPeriodica(c.trimestrale, c.periodo);
        EXPECT_EQ(saldoPrecedente(s, r.periodo), Money::fromUnits(100 * c.elemento)) << c.trimestrale << c.periodo;
    }
    EXPECT_EQ(saldoPrecedente(SaldiIva{}, 5), Money()) << "a period never settled brings 0";
}

TEST(Periodo, LinesBelongByTheirMonthText)
{
    struct Caso {
        bool trimestrale;
        int periodo;
        const char* mese;
        bool periodoAtteso, baseAttesa;
    };
    for (const Caso& c : std::vector<Caso>{{false, 3, "03", true, true},
                                           {false, 3, "01", false, true},
                                           {false, 3, "04", false, false},
                                           {false, 3, "3", false, false},
                                           {true, 1, "02", true, true},
                                           {true, 1, "04", false, false},
                                           {true, 3, "09", true, true},
                                           {true, 3, "01", false, true},
                                           {true, 3, "10", false, false},
                                           {true, 4, "12", true, true}}) {
        const RichiestaLiquidazione r = richiestaPeriodica(c.trimestrale, c.periodo);
        EXPECT_EQ(nelPeriodo(r, QLatin1String(c.mese)), c.periodoAtteso) << c.periodo << c.mese;
        EXPECT_EQ(nellaBaseVentilazione(r, QLatin1String(c.mese)), c.baseAttesa) << c.periodo << c.mese;
    }
}

TEST_F(LiquidazioneIva, TheSlotPositionsFollowTheTableKeys)
{
    const RichiestaLiquidazione r = richiestaPeriodica(false, 3);
    EXPECT_EQ(r.posizioni.slot[0], 971);
    EXPECT_EQ(r.posizioni.slot[6], 977);
    EXPECT_EQ(r.posizioni.slot[7], 978);
    EXPECT_EQ(r.posizioni.slot[8], 978);
    EXPECT_EQ(r.posizioni.slot[9], 979);
    EXPECT_EQ(r.posizioni.slot[10], 979);
    EXPECT_EQ(r.posizioni.slot[11], 980);
    EXPECT_EQ(r.posizioni.slot[24], 993);
    EXPECT_EQ(richiestaPeriodica(true, 2).posizioni.codiceMancante, 997);
}

TEST_F(LiquidazioneIva, ALineCountsOnceInTheFirstSlotOfItsCodeWhateverTheCase)
{
    slot(7, QStringLiteral("20"), 20, QStringLiteral("Doppione"));
    acquisto(1, "1", "03", 1, 1, "20", 100, 20);
    acquisto(2, "1", "03", 2, 2, "e1", 40, 0);
    acquisto(3, "1", "03", 3, 3, "", 999, 99);
    const Liquidazione l = calcolaLiquidazioneInUso(richiestaPeriodica(false, 3));
    ASSERT_EQ(l.stato, VmxOk);
    EXPECT_EQ(l.acquisti.imponibile[0], euro(100));
    EXPECT_EQ(l.acquisti.imponibile[7], Money());
    EXPECT_EQ(l.acquisti.imponibile[4], euro(40));
    EXPECT_EQ(l.ivaacquisti, euro(20));
}

// ---- Ventilation ------------------------------------------------------------

TEST(IvaVentilata, EachRowIsRoundedOnce)
{
    struct Caso {
        double somma, importo, base, aliquota;
        bool lire;
        double atteso;
    };
    for (const Caso& c : std::vector<Caso>{{135.79, 135.79, 135.79, 10, false, 12.34},
                                           {600, 1000, 600, 20, false, 166.67},
                                           {1200, 3500, 1750, 20, false, 400},
                                           {550, 3500, 1750, 10, false, 100},
                                           {1200, 1000000, 1200, 20, true, 166667},
                                           {550, 1000, 1750, 4.5, false, 13.53}})
        EXPECT_EQ(ivaVentilata(Money::fromDouble(c.somma), Money::fromDouble(c.importo), Money::fromDouble(c.base),
                               c.aliquota, c.lire),
                  Money::fromDouble(c.atteso))
            << c.somma << " " << c.aliquota;
}

TEST_F(LiquidazioneIva, VentilationSharesTheAmountOverThePurchasesFromJanuary)
{
    int k = 0;
    acquisto(++k, "1", "01", 1, 1, "20", 1000, 200);
    acquisto(++k, "1", "02", 3, 3, "10", 500, 50);
    acquisto(++k, "1", "03", 4, 4, "ID", 700, 140);
    acquisto(++k, "1", "03", 5, 5, "E1", 80, 0);
    acquisto(++k, "1", "04", 6, 6, "20", 5000, 1000);
    acquisto(++k, "1", "03", 7, 7, "4", 900, 36);
    corrispettivo(1, "1", "03", "20020310", 1, "10", 909.09, 90.91);
    RichiestaLiquidazione r = richiestaPeriodica(false, 3);
    r.ventilazione = true;
    r.importoCorrispettivi = euro(3500);
    r.esclusi = QStringList{QStringLiteral("4"), QString()};
    Liquidazione l = calcolaLiquidazioneInUso(r);
    ASSERT_EQ(l.stato, VmxOk);
    ASSERT_EQ(l.ventilazione.size(), 2u);
    EXPECT_EQ(l.ventilazione[0].aliquota, 20);
    EXPECT_EQ(l.ventilazione[0].iva, euro(400));
    EXPECT_EQ(l.ventilazione[1].aliquota, 10);
    EXPECT_EQ(l.ventilazione[1].iva, euro(100));
    EXPECT_EQ(l.ivacorrispettivi, euro(500)) << "the receipts register is not read";
    // The excluded code keeps its purchases in the purchases block.
    EXPECT_EQ(l.acquisti.imponibile[2], euro(900));

    // An exclusion typed in another case does not exclude.
    r.esclusi = QStringList{QStringLiteral("e1"), QStringLiteral("4")};
    r.importoCorrispettivi = euro(100);
    EXPECT_EQ(calcolaLiquidazioneInUso(r).ventilazione.size(), 2u);
}

TEST_F(LiquidazioneIva, TheVentilationBaseWithoutReceiptsRegister)
{
    acquisto(1, "1", "09", 1, 1, "20", 1000, 200);
    acquisto(2, "1", "10", 2, 2, "10", 1000, 100);
    RichiestaLiquidazione r = richiestaPeriodica(true, 3);
    r.ventilazione = true;
    r.importoCorrispettivi = euro(1200);
    ArchiviLiquidazione a;
    a.civa = civa;
    ArchivioAperto si, ia;
    ASSERT_EQ(apriAnnoCorrente(si, QStringLiteral("si"), 11, 34), VmxOk);
    ASSERT_EQ(apriAnnoCorrente(ia, QStringLiteral("ia"), 6, 23), VmxOk);
    ArchivioAperto iv;
    ASSERT_EQ(apriAnnoCorrente(iv, QStringLiteral("iv"), 5, 25), VmxOk);
    a.si = si.h;
    a.ia = ia.h;
    a.iv = iv.h;  // "ic" left closed: never read
    const Liquidazione l = calcolaLiquidazione(r, a);
    ASSERT_EQ(l.stato, VmxOk);
    ASSERT_EQ(l.ventilazione.size(), 1u) << "October is outside the third quarter's base";
    EXPECT_EQ(l.ventilazione[0].iva, euro(200));
}

TEST_F(LiquidazioneIva, AVentilationAmountNotAboveZeroIsRefused)
{
    for (double importo : {0.0, -5.0}) {
        fake->clear();
        RichiestaLiquidazione r = richiestaPeriodica(false, 3);
        r.ventilazione = true;
        r.importoCorrispettivi = euro(importo);
        const Liquidazione l = calcolaLiquidazione(r, {});
        EXPECT_NE(l.stato, VmxOk);
        EXPECT_EQ(fake->messages(), std::vector<QString>{QStringLiteral("Non è stato inserito l'importo")});
    }
}

TEST_F(LiquidazioneIva, AZeroBaseStopsTheVentilation)
{
    acquisto(1, "1", "03", 1, 1, "20", 100, 20);
    acquisto(2, "1", "03", 2, 2, "10", -150, -15);
    RichiestaLiquidazione r = richiestaPeriodica(false, 3);
    r.ventilazione = true;
    r.importoCorrispettivi = euro(100);
    const Liquidazione l = calcolaLiquidazioneInUso(r);
    EXPECT_NE(l.stato, VmxOk);
    EXPECT_TRUE(l.ventilazioneImpossibile);
    EXPECT_TRUE(shown(*fake, QStringLiteral("Ventilazione impossibile: il totale degli acquisti è zero")));
}

TEST_F(LiquidazioneIva, ACodeMissingFromTheTableIsReportedOnceAndTakesNoPart)
{
    acquisto(1, "1", "03", 1, 1, "20", 1000, 200);
    acquisto(2, "1", "03", 2, 2, "ZZ", 1000, 100);
    acquisto(3, "1", "02", 3, 3, "ZZ", 1000, 100);
    RichiestaLiquidazione r = richiestaPeriodica(false, 3);
    r.ventilazione = true;
    r.importoCorrispettivi = euro(120);
    const Liquidazione l = calcolaLiquidazioneInUso(r);
    ASSERT_EQ(l.stato, VmxOk);
    ASSERT_EQ(l.ventilazione.size(), 1u);
    EXPECT_EQ(l.ventilazione[0].iva, euro(20));
    int avvisi = 0;
    for (const QString& m : fake->messages())
        avvisi += m.contains(QStringLiteral("Posizione:  995")) ? 1 : 0;
    EXPECT_EQ(avvisi, 1);
}

// ---- Failures and the balances record ------------------------------------------

TEST_F(LiquidazioneIva, ARegisterReadFailingMidwayStopsTheRun)
{
    esempio();
    const int tutte = letture([] { ASSERT_EQ(calcolaLiquidazioneInUso(richiestaPeriodica(false, 3)).stato, VmxOk); });
    ASSERT_GT(tutte, 26);
    for (int n = 1; n <= tutte; ++n) {
        fake->clear();
        Liquidazione l;
        conLetturaFallita(n, [&] { l = calcolaLiquidazioneInUso(richiestaPeriodica(false, 3)); });
        EXPECT_NE(l.stato, VmxOk) << n;
        EXPECT_FALSE(fake->messages().empty()) << n;
    }
}

TEST_F(LiquidazioneIva, OneElementIsWrittenAndTheOthersStay)
{
    RecSaldiIva s;
    s.saldo1 = 11;
    s.saldo2 = 150;
    s.saldo12 = 12;
    s.creditoannoprecedente = 5;
    saldi(s);
    ArchivioAperto si;
    ASSERT_EQ(apriAnnoCorrente(si, QStringLiteral("si"), 11, 34), VmxOk);
    SaldiIva letti;
    ASSERT_EQ(leggiSaldiIva(si.h, 994, letti), VmxOk);
    // Another workstation stores a credit after the run read "si".
    s.creditoannoprecedente = 1000;
    saldi(s);
    ASSERT_EQ(scriviElementoSaldiIva(si.h, 3, euro(-140.91), 1000), VmxOk);
    const RecSaldiIva d = saldi();
    EXPECT_DOUBLE_EQ(d.saldo3, -140.91);
    EXPECT_DOUBLE_EQ(d.creditoannoprecedente, 1000);
    EXPECT_DOUBLE_EQ(d.saldo1, 11);
    EXPECT_DOUBLE_EQ(d.saldo2, 150);
    EXPECT_DOUBLE_EQ(d.saldo12, 12);
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(LiquidazioneIva, AFailedRewriteLeavesTheRecordAsItWas)
{
    ArchivioAperto si;
    ASSERT_EQ(apriAnnoCorrente(si, QStringLiteral("si"), 11, 34), VmxOk);
    testhooks::setHook([](testhooks::Point p, int) { return p == testhooks::Point::UnitWrite ? int(VmxIoError) : 0; });
    EXPECT_NE(scriviElementoSaldiIva(si.h, 13, euro(77), 448), VmxOk);
    testhooks::setHook({});
    EXPECT_DOUBLE_EQ(saldi().creditoannoprecedente, 1000);
    EXPECT_TRUE(shown(*fake, QStringLiteral("Posizione:  448")));
}

// ---- The VAT position --------------------------------------------------------------

TEST_F(LiquidazioneIva, ThePositionOfMarchAndOfTheSecondQuarter)
{
    esempio();
    const SituazioneIva p = calcolaSituazioneInUso(false, 3);
    ASSERT_EQ(p.stato, VmxOk);
    EXPECT_EQ(p.saldoprecedente, euro(150));
    EXPECT_EQ(p.ivaacquisti, euro(230)) << "the non-deductible purchase is out";
    EXPECT_EQ(p.ivavendite, euro(430));
    EXPECT_EQ(p.ivacorrispettivi, euro(90.91));
    EXPECT_EQ(p.risultato, euro(-140.91));

    RecSaldiIva s = saldi();
    s.saldo1 = 333;
    saldi(s);
    const SituazioneIva q = calcolaSituazioneInUso(true, 2);
    EXPECT_EQ(q.saldoprecedente, euro(333));
    EXPECT_EQ(q.ivaacquisti, euro(20));
    EXPECT_EQ(q.risultato, euro(353));
}

TEST_F(LiquidazioneIva, APositionWhoseRegisterCannotBeReadShowsNothing)
{
    esempio();
    // The last read is the receipts register's last line.
    const int ultima = letture([] { ASSERT_EQ(calcolaSituazioneInUso(false, 3).stato, VmxOk); });
    SituazioneIva p;
    conLetturaFallita(ultima, [&] { p = calcolaSituazioneInUso(false, 3); });
    EXPECT_NE(p.stato, VmxOk);
    EXPECT_EQ(p.saldoprecedente, Money());
    EXPECT_FALSE(fake->messages().empty());
}

// ---- The annual and single-register settlements -----------------------------------

TEST_F(LiquidazioneIva, TheYearTakesEveryLineOfEveryRegisterAgainstTheYearsCredit)
{
    esempioRegistri();
    const Liquidazione l = calcolaLiquidazioneInUso(richiestaAnnuale());
    ASSERT_EQ(l.stato, VmxOk);
    eguali(voci(sezione(l.slot, l.acquisti, LatoRegistro::Acquisti, TipoSezione::Normale), l.acquisti),
           {{0, 3000, 600}, {1, 500, 50}}, "purchases normal");
    eguali(voci(sezione(l.slot, l.acquisti, LatoRegistro::Acquisti, TipoSezione::Indetraibile), l.acquisti),
           {{3, 300, 60}}, "purchases non-deductible");
    eguali(voci(sezione(l.slot, l.vendite, LatoRegistro::Vendite, TipoSezione::Normale), l.vendite),
           {{0, 2500, 500}, {2, 250, 10}, {3, 100, 20}}, "sales normal");
    // The "99" receipt is in no slot.
    eguali(voci(sezione(l.slot, l.corrispettivi, LatoRegistro::Corrispettivi, TipoSezione::Corrispettivi), l.corrispettivi),
           {{1, 909.09, 90.91}, {4, 50, 0}}, "receipts");
    EXPECT_EQ(l.saldoprecedente, euro(1000));
    EXPECT_EQ(l.ivaacquisti, euro(650));
    EXPECT_EQ(l.ivavendite, euro(530));
    EXPECT_EQ(l.ivacorrispettivi, euro(90.91));
    EXPECT_EQ(l.saldoliquidazione, euro(1029.09));
    EXPECT_TRUE(fake->messages().empty());

    RichiestaLiquidazione r = richiestaAnnuale();
    r.arrotonda = true;
    const Liquidazione a = calcolaLiquidazioneInUso(r);
    EXPECT_EQ(a.ivaacquisti, euro(650));
    EXPECT_EQ(a.ivavendite, euro(530));
    EXPECT_EQ(a.ivacorrispettivi, euro(91));
    EXPECT_EQ(a.saldoliquidazione, euro(1029));
}

TEST_F(LiquidazioneIva, OneRegistersPeriodAgainstTheBalanceBroughtIn)
{
    esempioRegistri();
    RecSaldiIva s = saldi();
    s.saldo1 = 11;
    s.saldo3 = 33;
    saldi(s);
    struct Caso {
        const char* registro;
        bool trimestrale;
        int periodo;
        double precedente, acquisti, vendite, corrispettivi, risultato;
    };
    for (const Caso& c : std::vector<Caso>{
             // The "99" receipt counts: only the VAT is summed, whatever the code.
             {"1", false, 3, 150, 180, 430, 95.31, -195.31},
             {"2", false, 3, 150, 50, 100, 0, 100},
             {"2", true, 1, 1000, 50, 100, 0, 950},
             {"1", true, 1, 1000, 580, 430, 95.31, 1054.69},
             {"1", false, 1, 1000, 400, 0, 0, 1400},
             // April's line is out of March and in the second quarter.
             {"1", false, 4, 33, 20, 0, 0, 53},
             {"1", true, 2, 11, 20, 0, 0, 31},
             {"1", true, 3, 150, 0, 0, 0, 150},
             {"1", true, 4, 33, 0, 0, 0, 33},
             // Registers no line carries, and texts that only look alike.
             {"3", false, 3, 150, 0, 0, 0, 150},
             {"01", true, 1, 1000, 0, 0, 0, 1000},
             {"12", false, 3, 150, 0, 0, 0, 150}}) {
        const Liquidazione l = calcolaLiquidazioneInUso(richiestaRegistro(c.trimestrale, c.periodo, QLatin1String(c.registro)));
        ASSERT_EQ(l.stato, VmxOk) << c.registro << c.periodo;
        EXPECT_EQ(l.saldoprecedente, euro(c.precedente)) << c.registro << " " << c.trimestrale << c.periodo;
        EXPECT_EQ(l.ivaacquisti, euro(c.acquisti)) << c.registro << " " << c.trimestrale << c.periodo;
        EXPECT_EQ(l.ivavendite, euro(c.vendite)) << c.registro << " " << c.trimestrale << c.periodo;
        EXPECT_EQ(l.ivacorrispettivi, euro(c.corrispettivi)) << c.registro << " " << c.trimestrale << c.periodo;
        EXPECT_EQ(l.saldoliquidazione, euro(c.risultato)) << c.registro << " " << c.trimestrale << c.periodo;
    }
    const Liquidazione marzo = calcolaLiquidazioneInUso(richiestaRegistro(false, 3, QStringLiteral("1")));
    eguali(voci(sezione(marzo.slot, marzo.acquisti, LatoRegistro::Acquisti, TipoSezione::Normale), marzo.acquisti),
           {{0, 900, 180}}, "register 2 left out");
    eguali(voci(sezione(marzo.slot, marzo.acquisti, LatoRegistro::Acquisti, TipoSezione::Indetraibile), marzo.acquisti),
           {{3, 300, 60}}, "non-deductible");
    EXPECT_TRUE(fake->messages().empty());
}

TEST_F(LiquidazioneIva, APurchaseSlotWithVatOnlyIsExemptForOneRegisterNotForTheYear)
{
    slot(5, QStringLiteral("N1"), 0, QStringLiteral("Non soggetto"));
    acquisto(1, "1", "03", 1, 1, "N1", 0, 1);
    vendita(1, "1", "03", 1, "N1", 0, 1);
    for (const auto& [r, acquisti] : {std::pair{richiestaRegistro(false, 3, QStringLiteral("1")), true},
                                       std::pair{richiestaAnnuale(), false}}) {
        const Liquidazione l = calcolaLiquidazioneInUso(r);
        ASSERT_EQ(l.stato, VmxOk);
        const Sezione a = sezione(l.slot, l.acquisti, LatoRegistro::Acquisti, TipoSezione::Esente, r.esentiAcquistiConIva);
        EXPECT_EQ(a.slot, acquisti ? std::vector<int>{5} : std::vector<int>{});
        EXPECT_EQ(a.imponibile, Money());
        EXPECT_TRUE(sezione(l.slot, l.vendite, LatoRegistro::Vendite, TipoSezione::Esente, r.esentiAcquistiConIva)
                        .slot.empty());
        EXPECT_EQ(l.ivaacquisti, Money()) << "a rate-0 slot's VAT is not deductible VAT";
    }
}

TEST_F(LiquidazioneIva, TheYearsVentilationTakesThePurchasesOfEveryMonth)
{
    int k = 0;
    acquisto(++k, "1", "01", 1, 1, "20", 600, 120);
    acquisto(++k, "2", "12", 2, 2, "20", 400, 80);
    acquisto(++k, "1", "07", 3, 3, "10", 500, 50);
    acquisto(++k, "1", "12", 4, 4, "ID", 700, 140);
    acquisto(++k, "1", "11", 5, 5, "E1", 80, 0);
    acquisto(++k, "1", "12", 6, 6, "4", 900, 36);
    acquisto(++k, "1", "05", 7, 7, "ZZ", 100, 10);
    acquisto(++k, "1", "06", 8, 8, "ZZ", 100, 10);
    corrispettivo(1, "1", "03", "20020310", 1, "10", 909.09, 90.91);
    RichiestaLiquidazione r = richiestaAnnuale();
    r.ventilazione = true;
    r.importoCorrispettivi = euro(3500);
    r.esclusi = QStringList{QStringLiteral("4")};
    const Liquidazione l = calcolaLiquidazioneInUso(r);
    ASSERT_EQ(l.stato, VmxOk);
    ASSERT_EQ(l.ventilazione.size(), 2u);
    EXPECT_EQ(l.ventilazione[0].iva, euro(400));
    EXPECT_EQ(l.ventilazione[1].iva, euro(100));
    EXPECT_EQ(l.ivacorrispettivi, euro(500)) << "the receipts register is not read";
    EXPECT_EQ(l.acquisti.imponibile[2], euro(900)) << "the excluded code stays in the purchases block";
    int avvisi = 0;
    for (const QString& m : fake->messages())
        avvisi += m.contains(QStringLiteral("Posizione:  1026")) ? 1 : 0;
    EXPECT_EQ(avvisi, 1) << "the missing code is reported once";
}

TEST_F(LiquidazioneIva, LireTotalsGoToTheThousandInBothVariants)
{
    // One register per single-register case; the year sums them all.
    acquisto(1, "1", "03", 1, 1, "20", 2500, 500);
    vendita(1, "2", "03", 1, "20", 2510, 502);
    corrispettivo(1, "3", "03", "20020310", 1, "20", 7500, 1500);
    acquisto(2, "4", "03", 2, 2, "20", -7500, -1500);
    acquisto(3, "5", "03", 3, 3, "20", 67500, 13500);
    vendita(2, "5", "03", 2, "20", 60000, 12000);
    struct Caso {
        const char* registro;
        int lato;  // purchases, sales, receipts
        double attesa;
    };
    for (const Caso& c : std::vector<Caso>{{"1", 0, 0}, {"2", 1, 1000}, {"3", 2, 1000}, {"4", 0, -2000}}) {
        RichiestaLiquidazione r = richiestaRegistro(false, 3, QLatin1String(c.registro));
        r.lire = true;
        const Liquidazione l = calcolaLiquidazioneInUso(r);
        ASSERT_EQ(l.stato, VmxOk);
        const Money totale[] = {l.ivaacquisti, l.ivavendite, l.ivacorrispettivi};
        EXPECT_EQ(totale[c.lato], euro(c.attesa)) << c.registro;
    }
    RichiestaLiquidazione r = richiestaAnnuale();
    r.lire = true;
    const Liquidazione l = calcolaLiquidazioneInUso(r);
    ASSERT_EQ(l.stato, VmxOk);
    EXPECT_EQ(l.ivaacquisti, euro(12000)) << "12.500";
    EXPECT_EQ(l.ivavendite, euro(13000)) << "12.502";
    EXPECT_EQ(l.saldoprecedente, euro(1000)) << "the previous balance is not rounded";
    EXPECT_EQ(l.saldoliquidazione, euro(1000 + 12000 - 13000 - 1000));
}

TEST_F(LiquidazioneIva, AFailedReadStopsTheYearAndTheRegisterRuns)
{
    esempioRegistri();
    for (const RichiestaLiquidazione& r : {richiestaAnnuale(), richiestaRegistro(true, 1, QStringLiteral("1"))}) {
        const int tutte = letture([&] { ASSERT_EQ(calcolaLiquidazioneInUso(r).stato, VmxOk); });
        ASSERT_GT(tutte, 26);
        for (int n = 1; n <= tutte; ++n) {
            fake->clear();
            Liquidazione l;
            conLetturaFallita(n, [&] { l = calcolaLiquidazioneInUso(r); });
            EXPECT_NE(l.stato, VmxOk) << r.posizioni.saldi << " read " << n;
            EXPECT_FALSE(fake->messages().empty()) << r.posizioni.saldi << " read " << n;
        }
    }
    // Where each run reads the balances: the year after its registers, the
    // register before them.
    const RichiestaLiquidazione annuale = richiestaAnnuale();
    const int tutte = letture([&] { calcolaLiquidazioneInUso(annuale); });
    fake->clear();
    conLetturaFallita(tutte, [&] { calcolaLiquidazioneInUso(annuale); });
    EXPECT_TRUE(shown(*fake, QStringLiteral("Posizione:  1027")));
    fake->clear();
    conLetturaFallita(26, [&] { calcolaLiquidazioneInUso(richiestaRegistro(false, 3, QStringLiteral("1"))); });
    EXPECT_TRUE(shown(*fake, QStringLiteral("Posizione:  1136")));
    fake->clear();
    conLetturaFallita(1, [&] { calcolaLiquidazioneInUso(richiestaRegistro(false, 3, QStringLiteral("1"))); });
    EXPECT_TRUE(shown(*fake, QStringLiteral("Posizione:  1111")));
}

}  // namespace
}  // namespace vattest
