#include "documents/totali.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

Money m(const char* testo) { return Money::fromDouble(QString::fromLatin1(testo).toDouble()); }
QString q(const char* s) { return QString::fromUtf8(s); }

// ---- Line amounts -------------------------------------------------------------

struct CasoRiga {
    double quantita, prezzo;
    std::int16_t s1, s2, s3;
    double digitato;
    const char* atteso;
};

TEST(ImportoRiga, QuantityPriceAndPercentages)
{
    const CasoRiga casi[] = {
        {100, 1, -10, -5, 2, 0, "87.21"},    {2, 10.50, -10, 0, 0, 0, "18.90"}, {10, 12.10, -10, 0, 0, 0, "108.90"},
        {1, 20.00, -5, 2, 0, 0, "19.38"},    {3, 0.335, 0, 0, 0, 0, "1.01"},    // an exact half cent goes up
        {0, 0, 0, 0, 0, 12.34, "12.34"},     {0, 0, 0, 0, 0, 12.345, "12.35"},  // typed
        {0, 0, 0, 0, 0, 0.285, "0.29"},      {2, 0, 0, 0, 0, 12.34, "0"},       // a quantity typed afterwards
        {-2, 10, -10, 0, 0, 0, "-18"},
    };
    const RegoleTotali r;
    for (const CasoRiga& c : casi) {
        Documento d;
        d.quantitarighe[7] = c.quantita;
        d.prezzi[7] = c.prezzo;
        d.sconti1[7] = c.s1;
        d.sconti2[7] = c.s2;
        d.sconti3[7] = c.s3;
        d.importi[7] = c.digitato;
        EXPECT_EQ(importoRiga(d, 7, r), m(c.atteso)) << c.quantita << " x " << c.prezzo << " " << c.digitato;
        EXPECT_EQ(importoRiga(d, 7, r, true), m(c.atteso));
    }
}

TEST(ImportoRiga, LireEdition)
{
    Documento d;
    d.quantitarighe[1] = 3;
    d.prezzi[1] = 1234;
    d.sconti1[1] = -10;
    RegoleTotali r;
    r.edizione = Edition::Lire;
    EXPECT_EQ(importoRiga(d, 1, r), Money::fromUnits(3332));       // 3.331,8
    EXPECT_EQ(importoRiga(d, 1, r, true), Money::fromUnits(3332));
    r.estera = true;
    d.prezzi[1] = 1.2345;
    // 3,7035 less 0,37035 (0,3704, halves to even): 3,3331, to the cent 3,33.
    EXPECT_EQ(importoRiga(d, 1, r), m("3.33"));
    EXPECT_EQ(importoRiga(d, 1, r, true), m("3.3331"));  // receipts in a foreign currency: unrounded
    // A typed amount stays as typed.
    Documento t;
    t.importi[2] = 1234.4;
    r.estera = false;
    EXPECT_EQ(importoRiga(t, 2, r), m("1234.4"));
}

TEST(ImportoRiga, PercentageTexts)
{
    const std::pair<const char*, int> casi[] = {{"10.5", 10}, {"11.5", 12}, {"abc", 0}, {"-3", -3},
                                                {"", 0},      {"7abc", 7},  {"-2.5", -2}};
    for (const auto& [testo, atteso] : casi)
        EXPECT_EQ(percentuale(q(testo)), std::optional<std::int16_t>(std::int16_t(atteso))) << testo;
    EXPECT_EQ(percentuale(q("40000")), std::nullopt);
    EXPECT_EQ(percentuale(q("-32768")), std::optional<std::int16_t>(std::int16_t(-32768)));
}

// ---- The forward breakdown ---------------------------------------------------------

// Slot 1 "20" at 20 %, slot 2 "10" at 10 %, slot 5 "4" at 4 %, slot 6 "45" at 4,5 %.
Documento tabella()
{
    Documento d;
    d.codiciivaslot[1] = q("20");
    d.aliquoteslot[1] = Money::fromUnits(20);
    d.codiciivaslot[2] = q("10");
    d.aliquoteslot[2] = Money::fromUnits(10);
    d.codiciivaslot[5] = q("4");
    d.aliquoteslot[5] = Money::fromUnits(4);
    d.codiciivaslot[6] = q("45");
    d.aliquoteslot[6] = m("4.5");
    return d;
}

void riga(Documento& d, int k, const char* importo, const char* codice)
{
    d.importi[std::size_t(k)] = QString::fromLatin1(importo).toDouble();
    d.codiciiva[std::size_t(k)] = q(codice);
}

TEST(Calcola1, ThePartsCases)
{
    RegoleTotali r;
    {
        Documento d = tabella();
        riga(d, 1, "100", "20");
        Totali t = calcola1(d, r);
        EXPECT_EQ(d.imponibilislot[1], m("100"));
        EXPECT_EQ(d.impostaslot[1], m("20"));
        EXPECT_EQ(t.totaledocumento, m("120"));
        r.scontocassa = Money::fromUnits(2);
        t = calcola1(d, r);
        EXPECT_EQ(d.imponibilislot[1], m("98"));
        EXPECT_EQ(d.impostaslot[1], m("19.60"));
        EXPECT_EQ(t.totaledocumento, m("117.60"));
        EXPECT_EQ(t.totalescontato, m("98"));
        r.scontocassa = Money();
    }
    {
        Documento d = tabella();
        riga(d, 1, "100", "20");
        riga(d, 400, "50", "10");
        d.trasporto = Money::fromUnits(15);
        r.ponderato = true;
        Totali t = calcola1(d, r);
        EXPECT_EQ(d.imponibilislot[1], m("110"));
        EXPECT_EQ(d.imponibilislot[2], m("55"));
        EXPECT_EQ(d.impostaslot[1], m("22"));
        EXPECT_EQ(d.impostaslot[2], m("5.50"));
        EXPECT_EQ(t.totaledocumento, m("192.50"));
        r.ponderato = false;
        r.codivatrasporto = q("20");
        t = calcola1(d, r);
        EXPECT_EQ(d.imponibilislot[1], m("115"));
        EXPECT_EQ(d.impostaslot[1], m("23"));
        EXPECT_EQ(d.imponibilislot[2], m("50"));
        EXPECT_EQ(d.impostaslot[2], m("5"));
        r.codivatrasporto.clear();
        t = calcola1(d, r);
        EXPECT_EQ(t.totaledocumento, m("175"));
        EXPECT_EQ(t.totalespese, m("15"));
    }
    struct Iva {
        const char *imponibile, *codice, *iva;
    };
    for (const Iva& c : {Iva{"0.10", "4", "0"}, Iva{"0.13", "4", "0.01"}, Iva{"0.11", "45", "0"}}) {
        Documento d = tabella();
        riga(d, 3, c.imponibile, c.codice);
        const Totali t = calcola1(d, RegoleTotali{});
        EXPECT_EQ(t.totaleiva, m(c.iva)) << c.imponibile << " " << c.codice;
    }
}

TEST(Calcola1, LinesWithoutCodeAndChargesWithoutSlot)
{
    Documento d = tabella();
    riga(d, 1, "100", "20");
    riga(d, 2, "30", "");     // in the goods total only
    riga(d, 3, "40", "99");   // a code of no slot
    RegoleTotali r;
    r.ponderato = true;
    d.varie = Money::fromUnits(10);
    // Nothing left to spread over: no share.
    r.scontocassa = Money::fromUnits(100);
    Totali t = calcola1(d, r);
    EXPECT_EQ(t.totalemerce, m("170"));
    EXPECT_EQ(t.totalescontato, Money());
    EXPECT_EQ(t.totaleimponibile, Money());
    r.scontocassa = Money();
    t = calcola1(d, r);
    // 100 and its share of the 10 over 170 of goods; the other lines in no slot.
    EXPECT_EQ(d.imponibilislot[1], m("105.88"));
    EXPECT_EQ(t.totaleimponibile, m("105.88"));
}

Documento installata()
{
    Documento d;
    d.codiciivaslot[0] = q("22");
    d.aliquoteslot[0] = Money::fromUnits(22);
    d.codiciivaslot[1] = q("10");
    d.aliquoteslot[1] = Money::fromUnits(10);
    d.codiciivaslot[2] = q("4");
    d.aliquoteslot[2] = Money::fromUnits(4);
    riga(d, 1, "108.90", "22");
    riga(d, 2, "99.99", "10");
    riga(d, 3, "16.67", "22");
    riga(d, 4, "19.38", "22");
    d.trasporto = Money::fromUnits(10);
    return d;
}

TEST(Calcola1, TheInstalledTable)
{
    RegoleTotali r;
    r.codivatrasporto = r.codivaimballo = r.codivavarie = r.codivabollo = q("22");
    r.scontocassa = Money::fromUnits(2);
    struct Caso {
        bool ponderato;
        const char* imballo;
        const char* codiceImballo;
        const char *imp22, *iva22, *imp10, *iva10, *totale;
    };
    const Caso casi[] = {
        {false, "0", "22", "152.05", "33.45", "97.99", "9.80", "293.29"},
        {true, "0", "22", "147.96", "32.55", "102.07", "10.21", "292.79"},
        {false, "5", "10", "152.05", "33.45", "102.99", "10.30", "298.79"},
        {true, "5", "10", "150.92", "33.20", "104.11", "10.41", "298.64"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.ponderato ? "ponderato " : "per codice ") + c.imballo);
        Documento d = installata();
        d.imballo = m(c.imballo);
        r.ponderato = c.ponderato;
        r.codivaimballo = q(c.codiceImballo);
        const Totali t = calcola1(d, r);
        EXPECT_EQ(t.totalemerce, m("244.94"));
        EXPECT_EQ(t.totalescontato, m("240.0412"));
        EXPECT_EQ(d.imponibilislot[0], m(c.imp22));
        EXPECT_EQ(d.impostaslot[0], m(c.iva22));
        EXPECT_EQ(d.imponibilislot[1], m(c.imp10));
        EXPECT_EQ(d.impostaslot[1], m(c.iva10));
        EXPECT_EQ(t.totaledocumento, m(c.totale));
        if (!c.ponderato && QLatin1String(c.imballo) == QLatin1String("0")) {
            EXPECT_EQ(t.totaleimponibile, m("250.04"));
            EXPECT_EQ(t.totaleiva, m("43.25"));
        }
    }
    // An exempt counterpart: the slots keep their VAT, none in the totals.
    Documento d = installata();
    r.ponderato = false;
    r.codivaimballo = q("22");
    r.esente = true;
    const Totali t = calcola1(d, r);
    EXPECT_EQ(d.impostaslot[0], m("33.45"));
    EXPECT_EQ(t.totaleiva, Money());
    EXPECT_EQ(t.totaledocumento, t.totaleimponibile);
    EXPECT_EQ(t.totaledocumento, m("250.04"));
}

TEST(Calcola1, LireEdition)
{
    Documento d = tabella();
    riga(d, 1, "3332", "20");
    RegoleTotali r;
    r.edizione = Edition::Lire;
    const Totali t = calcola1(d, r);
    EXPECT_EQ(d.impostaslot[1], Money::fromUnits(667));  // 666,4 + 0,9 cut
    EXPECT_EQ(t.totaledocumento, Money::fromUnits(3999));
}

TEST(Calcola1, LireEditionInAForeignCurrency)
{
    // Cents, not floored; the cash discount to 0,0001; the VAT +0,009 cut.
    Documento d = tabella();
    riga(d, 1, "0.11", "45");
    riga(d, 2, "10.005", "20");
    RegoleTotali r;
    r.edizione = Edition::Lire;
    r.estera = true;
    calcola1(d, r);
    EXPECT_EQ(d.impostaslot[6], m("0.01"));  // 0,00495 + 0,009; in Euro 0,00
    EXPECT_EQ(d.imponibilislot[1], m("10.005"));
    EXPECT_EQ(d.impostaslot[1], m("2.01"));  // 2,001 + 0,009
    r.scontocassa = Money::fromUnits(3);
    calcola1(d, r);
    EXPECT_EQ(d.imponibilislot[1], m("9.7048"));  // 10,005 less 0,30015 to 0,0001 (0,3002, halves to even)
}

// The summary documents' goods total line by line: a Lire document cut to
// the Lira after each line, a foreign one and every Euro one exact.
TEST(Calcola1, TheGoodsTotalLineByLineInBothEditions)
{
    struct Caso {
        Edition e;
        bool estera;
        const char* merce;
    };
    const Caso casi[] = {{Edition::Lire, false, "20"}, {Edition::Lire, true, "21.2"}, {Edition::Euro, false, "21.2"}};
    for (const Caso& c : casi) {
        Documento d;
        for (int k = 1; k <= 2; ++k) {
            d.codici[std::size_t(k)] = q("X");
            d.importi[std::size_t(k)] = 10.6;
        }
        RegoleTotali r;
        r.edizione = c.e;
        r.estera = c.estera;
        r.merceInteraPerRiga = true;
        EXPECT_EQ(calcola1(d, r).totalemerce, m(c.merce)) << int(c.e) << " " << c.estera;
    }
}

// ---- Receipts ------------------------------------------------------------------------

TEST(Corrispettivo, TheVatIncludedBreakdown)
{
    struct Caso {
        const char *lordo, *codice, *imponibile, *iva;
        int aliquota;
    };
    const Caso casi[] = {{"122", "22", "100", "22", 22},
                         {"1", "22", "0.82", "0.18", 22},
                         {"1.04", "10", "0.94", "0.10", 10},
                         {"10.01", "22", "8.20", "1.81", 22}};
    for (const Caso& c : casi) {
        Documento d;
        d.codiciivaslot[3] = q(c.codice);
        d.aliquoteslot[3] = Money::fromUnits(c.aliquota);
        riga(d, 1, c.lordo, c.codice);
        d.trasporto = Money::fromUnits(5);  // a receipt carries no charges
        const Totali t = ripartizioneCorrispettivo(d, RegoleTotali{});
        EXPECT_EQ(d.imponibilislot[3], m(c.imponibile)) << c.lordo;
        EXPECT_EQ(d.impostaslot[3], m(c.iva)) << c.lordo;
        EXPECT_EQ(t.totaledocumento, m(c.lordo));
        EXPECT_EQ(t.totalespese, Money::fromUnits(5));
    }
    Documento d;
    d.codiciivaslot[3] = q("22");
    d.aliquoteslot[3] = Money::fromUnits(22);
    riga(d, 1, "1000", "22");
    RegoleTotali lire;
    lire.edizione = Edition::Lire;
    ripartizioneCorrispettivo(d, lire);
    EXPECT_EQ(d.imponibilislot[3], Money::fromUnits(820));
    EXPECT_EQ(d.impostaslot[3], Money::fromUnits(180));
}

// ---- Stamp duty ---------------------------------------------------------------------------

TEST(Bollo, TheScale)
{
    RecParametri p;
    p.sogliabollo1 = 100;
    p.importobollo1 = 1;
    p.sogliabollooltre = 100;
    p.importobollooltre = 2;
    const Money dato = Money::fromUnits(7);
    EXPECT_EQ(bolloDaScala(m("99.50"), p, dato), Money::fromUnits(1));
    EXPECT_EQ(bolloDaScala(m("100.50"), p, dato), Money::fromUnits(2));
    EXPECT_EQ(bolloDaScala(m("50"), p, dato), Money::fromUnits(1));
    p.sogliabollooltre = 200;
    EXPECT_EQ(bolloDaScala(m("150"), p, dato), dato);
    // Increasing thresholds: the smallest bracket holding the total decides.
    p.sogliabollo2 = 300;
    p.importobollo2 = 3;
    EXPECT_EQ(bolloDaScala(m("50"), p, dato), Money::fromUnits(1));
    EXPECT_EQ(bolloDaScala(m("250"), p, dato), Money::fromUnits(2));  // "Oltre" over all
    EXPECT_EQ(bolloDaScala(m("150"), p, dato), Money::fromUnits(3));
}

}  // namespace
