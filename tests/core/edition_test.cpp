#include "core/edition.h"

#include "core/format.h"
#include "core/titolo.h"
#include "support/context_guard.h"

#include <gtest/gtest.h>

using namespace lumera;

namespace {

Money m(const char* testo) { return Money::fromDouble(QString::fromLatin1(testo).toDouble()); }

// The captions and texts of the two programs.
TEST(ProfiloEdizione, CaptionsAndTextsOfBothPrograms)
{
    struct Caso {
        Edition e;
        const char *titolo, *didascalia, *versione, *etichetta, *riferimento, *fino, *oltre, *nota;
    };
    const Caso casi[] = {
        {Edition::Euro, "Lumera IV Euro", " Lumera IV Euro", "4.00.0021", "Versione 4.0.21", "LumeraEuro.exe",
         "Fino a Euro:", "Oltre Euro:", "Valori in migliaia"},
        {Edition::Lire, "Lumera IV ", " Lumera IV ", "4.00.0019", "Versione 4.0.19", "Lumera.exe", "Fino a Lire:",
         "Oltre Lire:", "Valori in milioni"},
    };
    for (const Caso& c : casi) {
        const ProfiloEdizione& p = profiloEdizione(c.e);
        SCOPED_TRACE(qPrintable(p.programma));
        EXPECT_EQ(titoloProgramma(c.e), QString::fromLatin1(c.titolo));
        EXPECT_EQ(p.didascalia, QString::fromLatin1(c.didascalia));
        EXPECT_EQ(p.versione, QString::fromLatin1(c.versione));
        EXPECT_EQ(p.etichettaVersione, QString::fromLatin1(c.etichetta));
        EXPECT_EQ(p.fileRiferimento, QString::fromLatin1(c.riferimento));
        EXPECT_EQ(p.sogliaFino, QString::fromLatin1(c.fino));
        EXPECT_EQ(p.sogliaOltre, QString::fromLatin1(c.oltre));
        EXPECT_EQ(p.notaGrafico, QString::fromLatin1(c.nota));
    }
    test::ContestoProtetto protetto;
    contesto().sessione.edizione = Edition::Lire;
    EXPECT_EQ(profiloEdizione().programma, "LUMERA");
    contesto().sessione.edizione = Edition::Euro;
    EXPECT_EQ(profiloEdizione().programma, "LumeraEuro");
}

// Each rounding idiom through the procedure that applies it.
TEST(ProfiloEdizione, RoundingIdioms)
{
    struct Caso {
        Edition e;
        Rounding ProfiloEdizione::*regola;
        const char *imponibile, *aliquota, *atteso;
    };
    const Caso casi[] = {
        {Edition::Lire, &ProfiloEdizione::ivaRiga, "1005", "4", "41"},  // 40,2 + 0,9
        {Edition::Lire, &ProfiloEdizione::ivaRiga, "1002", "4", "40"},
        {Edition::Lire, &ProfiloEdizione::ivaRiga, "1000", "20", "200"},
        {Edition::Euro, &ProfiloEdizione::ivaRiga, "100.10", "20", "20.02"},
        {Edition::Lire, &ProfiloEdizione::ivaSecondaValuta, "100.10", "20", "20.02"},
        {Edition::Lire, &ProfiloEdizione::ivaSecondaValuta, "10.01", "20", "2.01"},  // 2,002 + 0,009
    };
    for (const Caso& c : casi) {
        const ProfiloEdizione& p = profiloEdizione(c.e);
        EXPECT_EQ(multiplyDivideRound(m(c.imponibile), m(c.aliquota), 100, p.*c.regola), m(c.atteso))
            << c.imponibile << " at " << c.aliquota << " in " << qPrintable(p.programma);
    }
    const std::pair<const char*, const char*> liquidazioni[] = {
        {"1400", "1000"}, {"1600", "2000"}, {"2499", "2000"}, {"2600", "3000"}, {"-1400", "-1000"}, {"-1600", "-2000"},
    };
    for (const auto& [da, a] : liquidazioni)
        EXPECT_EQ(roundMoney(m(da), profiloEdizione(Edition::Lire).liquidazione), m(a)) << da;
    EXPECT_EQ(roundMoney(m("1234.567"), profiloEdizione(Edition::Euro).liquidazione), m("1234.57"));
    // The annual lists: to the thousand Lire, a remainder over 500 up; Euro as it is.
    const std::pair<const char*, const char*> elenchi[] = {{"1500", "1000"}, {"1501", "2000"}, {"999", "1000"}, {"500", "0"}};
    for (const auto& [da, a] : elenchi)
        EXPECT_EQ(profiloEdizione(Edition::Lire).elencoAnnuale(m(da)), m(a)) << da;
    EXPECT_EQ(profiloEdizione(Edition::Euro).elencoAnnuale(m("1500.55")), m("1500.55"));
    EXPECT_EQ(roundMoney(m("1234.5"), profiloEdizione(Edition::Lire).importo), m("1235"));
}

// The second currency: the Lire edition converts to Euro, the Euro one to Lire.
TEST(ProfiloEdizione, SecondCurrency)
{
    EXPECT_EQ(profiloEdizione(Edition::Lire).inSecondaValuta(m("1000000"), 1936.27), m("516.46"));
    EXPECT_EQ(profiloEdizione(Edition::Euro).inSecondaValuta(m("516.46"), 1936.27), m("1000006"));
    EXPECT_EQ(profiloEdizione(Edition::Euro).inSecondaValuta(m("5.16"), 1936.27), m("9991"));
    EXPECT_EQ(profiloEdizione(Edition::Lire).importiSecondaValuta, "Importi in Euro");
    EXPECT_EQ(profiloEdizione(Edition::Euro).importiSecondaValuta, "Importi in Lire");
}

// Masks: the Lire mask of the same width, zero blank or "0" as its end says.
TEST(ProfiloEdizione, MasksOfTheSameWidth)
{
    const ProfiloEdizione& l = profiloEdizione(Edition::Lire);
    const ProfiloEdizione& e = profiloEdizione(Edition::Euro);
    const QString euro = QStringLiteral("###,###,##0.00");
    EXPECT_EQ(l.maschera(euro), "##,###,###,###");
    EXPECT_EQ(l.maschera(euro).size(), euro.size());
    EXPECT_EQ(l.mascheraConZero(euro), "##,###,###,##0");
    EXPECT_EQ(e.maschera(euro), euro);
    EXPECT_EQ(formatta(0.0, l.maschera(euro)), "");
    EXPECT_EQ(formatta(0.0, l.mascheraConZero(euro)), "0");
    EXPECT_EQ(formatta(1234567.0, l.maschera(euro)), "1.234.567");
    EXPECT_EQ(l.maschera(QStringLiteral("####,##0.00")), "###,###,##0");
    EXPECT_EQ(l.mascheraSecondaValuta(QStringLiteral("##,###,###,###")), "###,###,##0.00");
    EXPECT_EQ(e.mascheraSecondaValuta(QStringLiteral("##,###,###,###")), "##,###,###,###");
    EXPECT_EQ(l.mascheraFoglio(QStringLiteral("#.##0,00")), "#.##0");
    EXPECT_EQ(e.mascheraFoglio(QStringLiteral("#.##0,00")), "#.##0,00");
    // A mask led by a blank (the reminders' item line), one place wider.
    EXPECT_EQ(l.mascheraConBlank(euro), " ##,###,###,###");
    EXPECT_EQ(l.mascheraConBlank(euro).size(), euro.size() + 1);
    EXPECT_EQ(formatta(1234567.0, l.mascheraConBlank(euro)), " 1.234.567");
    EXPECT_EQ(e.mascheraConBlank(euro), euro);
    // The narrow whole mask a field's own rules name (the component card's load value).
    EXPECT_EQ(l.mascheraStretta(euro), "###,###,##0");
    EXPECT_EQ(formatta(0.0, l.mascheraStretta(euro)), "0");
    EXPECT_EQ(formatta(1234567.0, l.mascheraStretta(euro)), "1.234.567");
    EXPECT_EQ(e.mascheraStretta(euro), euro);
    // The turnover analyses and the card charts: 12.345.678 Lire in millions.
    EXPECT_EQ(int(12345678 / l.scalaGrafico), 12);
}

// A document's roundings, each by a worked case in both editions: a Lire
// document in whole Lire, a foreign one and every Euro one to the cent.
TEST(ProfiloEdizione, DocumentRoundings)
{
    struct Caso {
        Edition e;
        bool estera;
        Rounding ArrotondamentiDocumento::*regola;
        const char *a, *b, *divisore, *atteso;  // a * b / divisore, brought to the rule
    };
    using A = ArrotondamentiDocumento;
    const Caso casi[] = {
        // A computed line: 3 x 333,5 and 3 x 333,335.
        {Edition::Lire, false, &A::riga, "3", "333.5", "1", "1001"},
        {Edition::Lire, true, &A::riga, "3", "333.335", "1", "1000.01"},
        {Edition::Euro, false, &A::riga, "3", "333.335", "1", "1000.01"},
        {Edition::Euro, true, &A::riga, "3", "333.335", "1", "1000.01"},
        // A typed line: Lire as typed.
        {Edition::Lire, false, &A::rigaDigitata, "1000.4", "1", "1", "1000.4"},
        {Edition::Euro, false, &A::rigaDigitata, "10.005", "1", "1", "10.01"},
        // A receipt's line: a foreign one of the Lire edition unrounded.
        {Edition::Lire, false, &A::rigaCorrispettivo, "1000.5", "1", "1", "1001"},
        {Edition::Lire, true, &A::rigaCorrispettivo, "10.005", "1", "1", "10.005"},
        {Edition::Euro, false, &A::rigaCorrispettivo, "10.005", "1", "1", "10.01"},
        // The cash discount off a slot: 3 % of 1.050 Lire is 31,5.
        {Edition::Lire, false, &A::riduzione, "1050", "3", "100", "32"},
        {Edition::Lire, true, &A::riduzione, "10.50", "3", "100", "0.315"},
        {Edition::Euro, false, &A::riduzione, "10.50", "3", "100", "0.315"},
        // A slot's share of 100 of charges over 700 of 900.
        {Edition::Lire, false, &A::quotaSpese, "100", "700", "900", "77"},
        {Edition::Lire, true, &A::quotaSpese, "100", "700", "900", "77.7778"},
        {Edition::Euro, false, &A::quotaSpese, "100", "700", "900", "77.7778"},
        // The summary documents' goods total after a line of 10,6.
        {Edition::Lire, false, &A::mercePerRiga, "10.6", "1", "1", "10"},
        {Edition::Euro, false, &A::mercePerRiga, "10.6", "1", "1", "10.6"},
        // A slot's taxable amount before its VAT.
        {Edition::Lire, false, &A::imponibile, "100.129", "1", "1", "100.129"},
        {Edition::Euro, false, &A::imponibile, "100.129", "1", "1", "100.12"},
        {Edition::Euro, true, &A::imponibile, "100.129", "1", "1", "100.12"},
        // The VAT of a slot.
        {Edition::Lire, false, &A::iva, "1005", "4", "100", "41"},  // 40,2 + 0,9
        {Edition::Lire, false, &A::iva, "1002", "4", "100", "40"},
        {Edition::Lire, true, &A::iva, "10.01", "20", "100", "2.01"},  // 2,002 + 0,009
        {Edition::Euro, false, &A::iva, "10.01", "20", "100", "2"},
        {Edition::Euro, true, &A::iva, "100.10", "20", "100", "20.02"},
    };
    for (const Caso& c : casi) {
        const ProfiloEdizione& p = profiloEdizione(c.e);
        const Rounding r = p.arrotondamentiDocumento(c.estera).*c.regola;
        EXPECT_EQ(multiplyDivideRound(m(c.a), m(c.b), m(c.divisore), r), m(c.atteso))
            << c.a << " x " << c.b << " / " << c.divisore << " in " << qPrintable(p.programma)
            << (c.estera ? " (foreign)" : "");
    }
}

// A foreign document brought home, a receipt's movement net of VAT and the
// commissions, by worked cases in both editions.
TEST(ProfiloEdizione, ForeignDocumentsAndCommissions)
{
    const ProfiloEdizione& l = profiloEdizione(Edition::Lire);
    const ProfiloEdizione& e = profiloEdizione(Edition::Euro);
    // 100 at the rate 1,23456: 123,456.
    EXPECT_EQ(multiplyDivideRound(m("100"), m("1.23456"), m("1"), l.daValutaEstera), m("123"));
    EXPECT_EQ(multiplyDivideRound(m("100"), m("1.23456"), m("1"), e.daValutaEstera), m("123.46"));
    EXPECT_EQ(roundMoney(m("1234.56"), l.imponibileConvertito), m("1234"));
    EXPECT_EQ(roundMoney(m("1234.56"), e.imponibileConvertito), m("1234.56"));
    // 3 % off the converted goods: 31,5 of 1.050 Lire; 0,315 of 10,50 Euro.
    EXPECT_EQ(multiplyDivideRound(m("1050"), m("3"), 100, l.scontoConvertito), m("31"));
    EXPECT_EQ(multiplyDivideRound(m("10.50"), m("3"), 100, e.scontoConvertito), m("0.315"));
    // 12,21 with VAT 22 % is 10,0082 net; 1.000 Lire 819,6721.
    EXPECT_EQ(multiplyDivideRound(m("12.21"), m("100"), m("122"), e.valoreNettoIva), m("10"));
    EXPECT_EQ(multiplyDivideRound(m("1000"), m("100"), m("122"), l.valoreNettoIva), m("819.6721"));

    // On the goods total: 5 % of 10,15 is 0,5075; of 10.150 Lire 507,5.
    auto totale = [](const ProfiloEdizione& p, const char* merce, const char* percentuale) {
        return roundMoney(multiplyDivideRound(m(merce), m(percentuale), 100, p.provvigioni.prodotto),
                          p.provvigioni.totale);
    };
    EXPECT_EQ(totale(e, "10.15", "5"), m("0.51"));
    EXPECT_EQ(totale(e, "10.05", "5"), m("0.5"));  // 0,5025
    EXPECT_EQ(totale(l, "10150", "5"), m("507"));
    // Article by article: two products of 0,3335 (333,5 Lire).
    auto articoli = [](const ProfiloEdizione& p, const char* c) {
        Money somma;
        for (int i = 0; i < 2; ++i)
            somma = roundMoney(somma + m(c), p.provvigioni.somma);
        return roundMoney(somma, p.provvigioni.fine);
    };
    EXPECT_EQ(articoli(e, "0.3335"), m("0.66"));  // 0,667 cut
    EXPECT_EQ(articoli(l, "333.5"), m("668"));    // 334, then 667,5 up
}

// The electronic bank receipts: whole Lire with no currency mark, cents with "E".
TEST(ProfiloEdizione, BankReceiptUnits)
{
    const ProfiloEdizione& l = profiloEdizione(Edition::Lire);
    const ProfiloEdizione& e = profiloEdizione(Edition::Euro);
    EXPECT_EQ(l.unitaMinime(m("1500000")), 1500000);
    EXPECT_EQ(l.unitaMinime(m("1500000.5")), 1500001);
    EXPECT_EQ(l.unitaMinime(m("-1500000.5")), -1500001);
    EXPECT_EQ(e.unitaMinime(m("774.69")), 77469);
    EXPECT_EQ(e.unitaMinime(m("-0.005")), -1);  // half away from zero
    EXPECT_EQ(l.valutaRicevute, "");
    EXPECT_EQ(e.valutaRicevute, "E");
}

}  // namespace
