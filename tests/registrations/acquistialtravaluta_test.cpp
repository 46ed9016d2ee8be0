#include "registrations/acquistialtravaluta.h"

#include "ledger/gridcheck.h"
#include "support/fake_ui.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

Money m(double x) { return Money::fromDouble(x); }

ImportoDigitato importo(double valore, const char* testo) { return {QString::fromUtf8(testo), valore}; }

// The state after a conversion (of nothing).
ImmissioneAltraValuta convertito(Edition edizione)
{
    ImmissioneAltraValuta s(edizione);
    EXPECT_TRUE(s.converti(std::span<double* const>{}, 1936.27));
    return s;
}

Money sommaRighe(const Vendita& v)
{
    Money s;
    for (const RigaVendita& r : v.righe)
        s += m(r.imponibile.valore) + m(r.importoiva.valore);
    return s;
}

TEST(AcquistoAltraValuta, RowVatFollowsTheStateAndTheEdition)
{
    struct Caso {
        const char* nome;
        Edition edizione;
        bool convertito;
        double imponibile, aliquota, iva;
    };
    const Caso casi[] = {
        {"Lire: a tenth goes up", Edition::Euro, false, 503, 4, 21},
        {"Lire: less than a tenth is dropped", Edition::Euro, false, 502, 4, 20},
        {"Lire: a half is not a tenth more", Edition::Euro, false, 845, 10, 85},
        {"Lire: negative goes toward zero from the tenth", Edition::Euro, false, -503, 22, -110},
        {"Lire: the whole invoice", Edition::Euro, false, 1000000, 22, 220000},
        {"converted to Euro: to the cent", Edition::Euro, true, 516.46, 22, 113.62},
        {"converted to Euro: not whole Euro", Edition::Euro, true, 10.01, 22, 2.20},
        {"Euro typed: a thousandth goes up", Edition::Lire, false, 10.01, 22, 2.21},
        {"Euro typed: 4% of 12,34", Edition::Lire, false, 12.34, 4, 0.50},
        {"Euro typed: 20% of 10,03", Edition::Lire, false, 10.03, 20, 2.01},
        {"converted to Lire: whole Lire", Edition::Lire, true, 845, 10, 85},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const ImmissioneAltraValuta s = c.convertito ? convertito(c.edizione) : ImmissioneAltraValuta(c.edizione);
        EXPECT_EQ(ivaRigaAltraValuta(s, m(c.imponibile), m(c.aliquota)), m(c.iva));
    }
}

TEST(AcquistoAltraValuta, EachAmountIsConvertedOnItsOwn)
{
    struct Caso {
        const char* nome;
        Edition edizione;
        double fattore;
        ImportoDigitato prima;
        double valore;
        const char* testo;
    };
    const Caso casi[] = {
        {"a million Lire", Edition::Euro, 1936.27, importo(1000000, "1.000.000"), 516.46, "516,46"},
        {"ten thousand Lire", Edition::Euro, 1936.27, importo(10000, "10.000"), 5.16, "5,16"},
        {"negative keeps its sign", Edition::Euro, 1936.27, importo(-1000, "-1.000"), -0.52, "-0,52"},
        {"a factor of 0 counts as 1", Edition::Euro, 0, importo(1000, "1.000"), 1000, "1.000,00"},
        {"a typed 0 shows as Euro", Edition::Euro, 1936.27, importo(0, "0"), 0, "0,00"},
        {"an empty box stays empty", Edition::Euro, 1936.27, importo(0, ""), 0, ""},
        {"Euro to whole Lire", Edition::Lire, 1936.27, importo(10, "10,00"), 19363, "19.363"},
        {"half a Lira goes up", Edition::Lire, 1, importo(0.5, "0,50"), 1, "1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ImmissioneAltraValuta s(c.edizione);
        Vendita v;
        v.totale = c.prima;
        v.righe[4].imponibile = c.prima;
        v.righe[8].importoiva = c.prima;
        ASSERT_TRUE(convertiAcquisto(s, v, c.fattore));
        for (const ImportoDigitato* i : {&v.totale, &v.righe[4].imponibile, &v.righe[8].importoiva}) {
            EXPECT_EQ(i->valore, c.valore);
            EXPECT_EQ(i->testo, QString::fromUtf8(c.testo));
        }
        EXPECT_EQ(v.righe[0].imponibile.testo, QString());
        EXPECT_EQ(v.righe[0].imponibile.valore, 0.0);
    }
}

TEST(AcquistoAltraValuta, TypingThenConvertedOnceThenBackAfterARegistration)
{
    struct Caso {
        Edition edizione;
        int decimaliPrima, decimaliDopo;
    };
    for (const Caso& c : {Caso{Edition::Euro, 0, 2}, Caso{Edition::Lire, 2, 0}}) {
        SCOPED_TRACE(c.edizione == Edition::Euro ? "Euro edition" : "Lire edition");
        test::FakeUi fake;
        ImmissioneAltraValuta s(c.edizione);
        EXPECT_TRUE(s.convertiAbilitato());
        EXPECT_FALSE(s.registraAbilitato());
        EXPECT_EQ(s.decimali(), c.decimaliPrima);

        Vendita v;
        v.righe[0] = {QStringLiteral("Acquisti"), importo(1000000, "1.000.000"), QStringLiteral("22"),
                      importo(220000, "220.000")};
        v.totale = importo(1220000, "1.220.000");
        ASSERT_TRUE(convertiAcquisto(s, v, 1936.27));
        EXPECT_FALSE(s.convertiAbilitato());
        EXPECT_TRUE(s.registraAbilitato());
        EXPECT_EQ(s.decimali(), c.decimaliDopo);

        // Pressed again: nothing moves.
        const Vendita convertita = v;
        EXPECT_FALSE(convertiAcquisto(s, v, 1936.27));
        EXPECT_EQ(v.totale.valore, convertita.totale.valore);
        EXPECT_EQ(v.righe[0].imponibile.valore, convertita.righe[0].imponibile.valore);
        EXPECT_TRUE(fake.messages().empty());

        s.registrato();
        EXPECT_TRUE(s.convertiAbilitato());
        EXPECT_FALSE(s.registraAbilitato());
        EXPECT_EQ(s.decimali(), c.decimaliPrima);
    }
}

TEST(AcquistoAltraValuta, TheInvoiceOfAMillionLire)
{
    ImmissioneAltraValuta s(Edition::Euro);
    Vendita v;
    v.righe[0] = {QStringLiteral("Acquisti"), importo(1000000, "1.000.000"), QStringLiteral("22"), {}};
    v.righe[0].importoiva.valore = ivaRigaAltraValuta(s, m(1000000), m(22)).toDouble();
    v.totale = importo(1220000, "1.220.000");
    ASSERT_EQ(v.righe[0].importoiva.valore, 220000.0);
    ASSERT_TRUE(convertiAcquisto(s, v, 1936.27));
    EXPECT_EQ(v.righe[0].imponibile.valore, 516.46);
    EXPECT_EQ(v.righe[0].importoiva.valore, 113.62);
    EXPECT_EQ(v.totale.valore, 630.08);
    EXPECT_EQ(v.totale.testo, QStringLiteral("630,08"));
    EXPECT_EQ(testoSbilancio(m(v.totale.valore) - sommaRighe(v), Edition::Euro), QString());
}

// Converting each box on its own can unbalance an entry that balanced.
TEST(AcquistoAltraValuta, ABalancedEntryCanBeOffAfterTheConversion)
{
    struct Caso {
        const char* nome;
        Edition edizione;
        double riga, totale;
        double rigaDopo, totaleDopo;
        const char* sbilancio;
    };
    const Caso casi[] = {
        {"two rows of 1.000 Lire", Edition::Euro, 1000, 2000, 0.52, 1.03, "0,01"},
        {"two rows of 0,01 Euro", Edition::Lire, 0.01, 0.02, 19, 39, " 1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ImmissioneAltraValuta s(c.edizione);
        Vendita v;
        v.righe[0] = {QStringLiteral("Acquisti"), {QStringLiteral("x"), c.riga}, QStringLiteral("E"), {}};
        v.righe[1] = v.righe[0];
        v.totale = {QStringLiteral("x"), c.totale};
        ASSERT_EQ(testoSbilancio(m(v.totale.valore) - sommaRighe(v), c.edizione), QString());
        ASSERT_TRUE(convertiAcquisto(s, v, 1936.27));
        EXPECT_EQ(v.righe[0].imponibile.valore, c.rigaDopo);
        EXPECT_EQ(v.righe[1].imponibile.valore, c.rigaDopo);
        EXPECT_EQ(v.totale.valore, c.totaleDopo);
        EXPECT_EQ(testoSbilancio(m(v.totale.valore) - sommaRighe(v), c.edizione), QString::fromUtf8(c.sbilancio));
    }
}

TEST(AcquistoAltraValuta, AnEmptyEntryConvertsAndWhatFollowsIsTyped)
{
    ImmissioneAltraValuta s(Edition::Euro);
    Vendita v;
    ASSERT_TRUE(convertiAcquisto(s, v, 1936.27));
    EXPECT_TRUE(s.registraAbilitato());
    EXPECT_EQ(v.totale.testo, QString());
    EXPECT_EQ(v.totale.valore, 0.0);
    // Typed afterwards: Euro as typed, VAT to the cent.
    EXPECT_EQ(ivaRigaAltraValuta(s, m(10.01), m(22)), m(2.20));
}

TEST(AcquistoAltraValuta, AnAmountThatWouldNotFitConvertsNothing)
{
    test::FakeUi fake;
    ImmissioneAltraValuta s(Edition::Lire);
    Vendita v;
    v.totale = importo(1, "1,00");
    v.righe[8].importoiva = importo(900000000000000, "900.000.000.000.000,00");
    EXPECT_FALSE(convertiAcquisto(s, v, 1936.27));
    EXPECT_FALSE(s.convertito());
    EXPECT_EQ(v.totale.valore, 1.0);
    EXPECT_EQ(v.totale.testo, QStringLiteral("1,00"));
    EXPECT_EQ(v.righe[8].importoiva.valore, 900000000000000.0);
    EXPECT_FALSE(fake.messages().empty());
}

}  // namespace
