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
    // The turnover analyses and the card charts: 12.345.678 Lire in millions.
    EXPECT_EQ(int(12345678 / l.scalaGrafico), 12);
}

}  // namespace
