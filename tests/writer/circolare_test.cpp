#include "writer/circolare.h"

#include "parties/selettiva_fixture.h"
#include "support/fake_ui.h"

namespace circolaretest {
namespace {

using namespace selettivatest;

rtf::Run testo(const QString& t) { return rtf::Run{t, {}, 0}; }
rtf::Run campo(int n, const QString& t) { return rtf::Run{t, {}, n}; }

rtf::Document documento(std::vector<rtf::Run> runs)
{
    rtf::Document d;
    d.paragraphs.push_back(rtf::Paragraph{rtf::Alignment::Left, std::move(runs)});
    return d;
}

class Circolare : public Selettive {
protected:
    void SetUp() override
    {
        Selettive::SetUp();
        RecPianoConti bianchi = entry(QStringLiteral("ag"), QStringLiteral("Bianchi"), QStringLiteral("Roma"));
        put(QStringLiteral("00201"), bianchi);
        put(QStringLiteral("00202"), entry(QStringLiteral("ag"), QStringLiteral("Verdi"), QStringLiteral("Milano")));
        put(QStringLiteral("00301"), entry(QStringLiteral("f"), QStringLiteral("Fornitore Uno"), QStringLiteral("Milano")));
        put(QStringLiteral("00302"), entry(QStringLiteral("f"), QStringLiteral("Fornitore Due"), QStringLiteral("Roma")));

        RecPianoConti alfa = entry(QStringLiteral("c"), QStringLiteral("Alfa"), QStringLiteral("MILANO"));
        alfa.indirizzo = QStringLiteral("Via Roma 1");
        alfa.saldo = 1000.01;
        alfa.fatturato = 20000;
        alfa.fatturatoannoprec = 100;
        alfa.dataultimafattura = QStringLiteral("20010101");
        alfa.agente1 = QStringLiteral("00201");
        put(QStringLiteral("00101"), alfa);
        RecPianoConti beta = entry(QStringLiteral("c"), QStringLiteral("Beta"), QStringLiteral("Milano"));
        beta.indirizzo = QStringLiteral("Corso Italia 2");
        beta.dataultimafattura = QStringLiteral("20001231");
        beta.agente2 = QStringLiteral("00201");
        put(QStringLiteral("00102"), beta);
        RecPianoConti gamma = entry(QStringLiteral("c"), QStringLiteral("Gamma"), QStringLiteral("MILANO 2"));
        gamma.saldo = -5;
        gamma.fatturato = 20000;
        gamma.fatturatoannoprec = 600;
        put(QStringLiteral("00103"), gamma);
        RecPianoConti delta = entry(QStringLiteral("c"), QStringLiteral("Delta"), QStringLiteral("MILANESE"));
        delta.saldo = 1000;
        delta.fatturato = 10000;
        put(QStringLiteral("00104"), delta);
        RecPianoConti epsilon = entry(QStringLiteral("c"), QStringLiteral("Epsilon"), QStringLiteral("Milano "));
        epsilon.saldo = 1000;
        epsilon.fatturato = 10000.01;
        epsilon.fatturatoannoprec = 499.99;
        put(QStringLiteral("00105"), epsilon);
        RecPianoConti zeta = entry(QStringLiteral("c"), QStringLiteral("Zeta"), QStringLiteral("Torino"));
        zeta.agente1 = QStringLiteral("00202");
        zeta.saldo = -0.01;
        put(QStringLiteral("00106"), zeta);
    }

    // Names the run's letters carry in their first field.
    QStringList destinatari(int tipoinvio, const std::vector<std::tuple<const char*, const char*, const char*, double>>& filtri)
    {
        const ElencoSelettivo e = elencoCircolare(tipoinvio, QStringLiteral("2004"));
        std::vector<ValoreFiltro> valori(e.filtri.size());
        for (const auto& [etichetta, operatore, t, importo] : filtri) {
            const auto it = std::find_if(e.filtri.begin(), e.filtri.end(),
                                         [&](const FiltroSelettivo& f) { return f.etichetta == QString::fromUtf8(etichetta); });
            EXPECT_NE(it, e.filtri.end()) << etichetta;
            if (it == e.filtri.end())
                return {};
            valori[std::size_t(it - e.filtri.begin())] = {QString::fromUtf8(t), QString::fromLatin1(operatore), importo};
        }
        const auto nomi = selezioneCircolare(e, valori);
        EXPECT_TRUE(nomi.has_value());
        UscitaLettereRegistrate uscita;
        circolare(documento({campo(1, QStringLiteral("[Ragione sociale 1°]"))}), nomi.value_or(QStringList()), uscita);
        QStringList out;
        for (const rtf::Document& l : uscita.lettere)
            out << l.plainText();
        return out;
    }
};

TEST_F(Circolare, TheCriteriaSelectTheirAccountsInNameOrder)
{
    using F = std::vector<std::tuple<const char*, const char*, const char*, double>>;
    const struct {
        const char* nome;
        int tipoinvio;
        F filtri;
        QStringList attesi;
    } casi[] = {
        {"nothing set: every customer", 0, {}, {"Alfa", "Beta", "Delta", "Epsilon", "Gamma", "Zeta"}},
        {"nothing set: every supplier", 1, {}, {"Fornitore Due", "Fornitore Uno"}},
        {"nothing set: every agent", 2, {}, {"Bianchi", "Verdi"}},
        {"city whole and upper-cased, not trimmed", 0, {{"Città:", "", "milano", 0}}, {"Alfa", "Beta"}},
        {"debit balances", 0, {{"Saldo contabile:", ">", "0,00", 0}}, {"Alfa", "Delta", "Epsilon"}},
        {"zero balances", 0, {{"Saldo contabile:", "=", "0,00", 0}}, {"Beta"}},
        {"credit balances", 0, {{"Saldo contabile:", "<", "0,00", 0}}, {"Gamma", "Zeta"}},
        {"a cent above", 0, {{"Saldo contabile:", ">", "1.000,00", 1000}}, {"Alfa"}},
        {"both turnovers", 0, {{"Fatturato 2004:", ">", "10.000,00", 10000}, {"Fatturato 2003:", "<", "500,00", 500}},
         {"Alfa", "Epsilon"}},
        {"invoiced after", 0, {{"Data ultima fatt.:", ">", "31/12/2000", 0}}, {"Alfa"}},
        {"invoiced on, never without invoices", 0, {{"Data ultima fatt.:", "=", "31/12/2000", 0}}, {"Beta"}},
        {"first or second agent", 0, {{"Agente:", "", "Bianchi", 0}}, {"Alfa", "Beta"}},
        {"suppliers only by city", 1, {{"Città:", "", "milano", 0}}, {"Fornitore Uno"}},
        {"agents only by city", 2, {{"Città:", "", "milano", 0}}, {"Verdi"}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(destinatari(c.tipoinvio, c.filtri), c.attesi) << c.nome;
}

TEST_F(Circolare, LettersAreNotSentByPriceList)
{
    const ElencoSelettivo e = elencoCircolare(0, QStringLiteral("2004"));
    EXPECT_EQ(e.tipo, QStringLiteral("c"));
    EXPECT_EQ(e.filtri.size(), elencoClienti(QStringLiteral("2004")).filtri.size() - 1);
    for (const FiltroSelettivo& f : e.filtri)
        EXPECT_NE(f.test, TestSelettivo::Listino) << qPrintable(f.etichetta);
    EXPECT_EQ(elencoCircolare(1, QStringLiteral("2004")).tipo, QStringLiteral("f"));
    EXPECT_EQ(elencoCircolare(2, QStringLiteral("2004")).tipo, QStringLiteral("ag"));
}

TEST_F(Circolare, EachLetterCarriesItsAccountAndTheDocumentStaysAsItWas)
{
    // Fields numbered 1, 2 and 4, one of them split over two formats.
    rtf::Run grassetto = campo(4, QStringLiteral("[Saldo "));
    grassetto.format.bold = true;
    const rtf::Document d = documento({testo(QStringLiteral("Spett. ")), campo(1, QStringLiteral("[Ragione sociale 1°]")),
                                       testo(QStringLiteral(", ")), campo(2, QStringLiteral("[Indirizzo]")),
                                       testo(QStringLiteral(": ")), grassetto, campo(4, QStringLiteral("contabile]")),
                                       testo(QStringLiteral(" [Città]"))});
    const rtf::Document prima = d;
    UscitaLettereRegistrate uscita;
    const EsitoCircolare e = circolare(d, {QStringLiteral("Alfa"), QStringLiteral("Beta")}, uscita);
    EXPECT_EQ(e.stampate, 2);
    ASSERT_EQ(uscita.lettere.size(), 2u);
    // Text outside a field is never a placeholder to fill.
    EXPECT_EQ(uscita.lettere[0].plainText(), QStringLiteral("Spett. Alfa, Via Roma 1: 1.000,01 [Città]"));
    EXPECT_EQ(uscita.lettere[1].plainText(), QStringLiteral("Spett. Beta, Corso Italia 2: 0,00 [Città]"));
    EXPECT_EQ(d, prima);
}

TEST_F(Circolare, EveryFieldOfALongLetterIsFilled)
{
    std::vector<rtf::Run> runs;
    for (int n = 1; n <= 120; ++n)
        runs.push_back(campo(n, QStringLiteral("[Città]")));
    UscitaLettereRegistrate uscita;
    circolare(documento(runs), {QStringLiteral("Delta")}, uscita);
    ASSERT_EQ(uscita.lettere.size(), 1u);
    EXPECT_EQ(uscita.lettere[0].plainText(), QStringLiteral("MILANESE").repeated(120));
}

TEST_F(Circolare, PlainDocumentsAndUnknownNamesPrintAsTheyAre)
{
    const rtf::Document semplice = documento({testo(QStringLiteral("Auguri a tutti"))});
    UscitaLettereRegistrate uscita;
    circolare(semplice, {QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma")}, uscita);
    ASSERT_EQ(uscita.lettere.size(), 3u);
    for (const rtf::Document& l : uscita.lettere)
        EXPECT_EQ(l, semplice);

    // No account of that name: nothing is filled, not even from the last one read.
    const rtf::Document lettera = documento({campo(1, QStringLiteral("[Ragione sociale 1°]"))});
    EXPECT_EQ(letteraCompilata(lettera, QStringLiteral("Alfa"), Edition::Euro).plainText(), QStringLiteral("Alfa"));
    EXPECT_EQ(letteraCompilata(lettera, QStringLiteral("Nessuno"), Edition::Euro), lettera);
}

TEST_F(Circolare, LireLettersCarryWholeAmounts)
{
    RecPianoConti lire = entry(QStringLiteral("c"), QStringLiteral("Lire Uno"), QStringLiteral("Roma"));
    lire.saldo = 1234567;
    put(QStringLiteral("00107"), lire);
    const rtf::Document d = documento({campo(1, QStringLiteral("[Saldo contabile]"))});
    EXPECT_EQ(letteraCompilata(d, QStringLiteral("Lire Uno"), Edition::Lire).plainText(), QStringLiteral("1.234.567"));
    EXPECT_EQ(letteraCompilata(d, QStringLiteral("Beta"), Edition::Lire).plainText(), QString());
}

TEST_F(Circolare, CancelKeepsTheLettersMade)
{
    QStringList dieci;
    for (int i = 0; i < 10; ++i)
        dieci << QStringLiteral("Alfa");
    UscitaLettereRegistrate uscita;
    QList<int> passi;
    const EsitoCircolare e = circolare(documento({testo(QStringLiteral("x"))}), dieci, uscita,
                                       [&](const QString&, int fatte) {
                                           passi << fatte;
                                           return fatte < 3;  // cancelled while the third was printing
                                       });
    EXPECT_TRUE(e.annullata);
    EXPECT_EQ(e.stampate, 3);
    EXPECT_EQ(uscita.lettere.size(), 3u);
    EXPECT_EQ(passi, (QList<int>{0, 1, 2, 3}));
}

TEST_F(Circolare, AFailedLetterStopsTheRunAndSaysWhose)
{
    test::FakeUi& ui = *fake;
    ui.clear();
    UscitaLettereRegistrate uscita;
    uscita.rifiutaDa = 5;
    const QStringList nomi = {QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Delta"),
                              QStringLiteral("Epsilon"), QStringLiteral("Gamma"), QStringLiteral("Zeta")};
    const EsitoCircolare e = circolare(documento({campo(1, QStringLiteral("[Ragione sociale 1°]"))}), nomi, uscita);
    EXPECT_EQ(e.stampate, 4);
    EXPECT_EQ(e.fallito, QStringLiteral("Gamma"));
    ASSERT_EQ(uscita.lettere.size(), 4u);
    EXPECT_EQ(uscita.lettere[3].plainText(), QStringLiteral("Epsilon"));
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].text, QStringLiteral("Stampa interrotta: Gamma"));
    EXPECT_EQ(ui.events[0].title, QStringLiteral("LumeraWrite"));
    EXPECT_EQ(ui.events[0].icon, Icon::Exclamation);
}

}  // namespace
}  // namespace circolaretest
