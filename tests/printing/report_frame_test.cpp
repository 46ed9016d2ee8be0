#include "printing/report_frame.h"
#include "print_fixture.h"

#include "core/format.h"

namespace lumera {
namespace {

class FrameTest : public test::ProvaStampa {
protected:
    void SetUp() override
    {
        ProvaStampa::SetUp();
        contesto().sessione.dataoggi = QStringLiteral("16/12/2026");
        contesto().sessione.ragionesocialeInUso = QStringLiteral("Rossi Mario S.r.l.");
    }

    CorniceStampa cornice(int larghezza = 95)
    {
        CorniceStampa c(s);
        c.larghezza = larghezza;
        c.titoloReport = QStringLiteral("PIANO DEI CONTI");
        c.spaziPrimaTitolo = 24;
        c.spaziDopoTitolo = 31;
        c.intestazioniColonne = {QStringLiteral("Descrizione                         Saldo iniz.")};
        return c;
    }
};

QString corpo(int i) { return QStringLiteral("voce %1 àèéìòù €").arg(i, 4, 10, QLatin1Char('0')); }

// With lines per page 65 and a 5-line header, a page holds 61 body lines
// and the closing rule, 67 lines, and the surface adds no break of its own.
TEST_F(FrameTest, BodyLinesPerPageAndBreaks)
{
    struct Caso { int righePagina; int intestazioni; int corpi; std::vector<int> corpiPerPagina; };
    const Caso casi[] = {
        {65, 1, 200, {61, 61, 61, 17}},
        {65, 1, 60, {60}},
        {65, 1, 61, {61, 0}},  // the 61st line passes the count: rule, page 2 with the header
        {65, 2, 130, {60, 60, 10}},
        {0, 1, 62, {61, 1}},   // lines per page 0 reads as 65
        {20, 1, 40, {16, 16, 8}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.righePagina << "/" << c.intestazioni << "/" << c.corpi);
        contesto().stampa.righepagina = c.righePagina;
        CorniceStampa f = cornice();
        if (c.intestazioni == 2)
            f.intestazioniColonne << QStringLiteral("seconda riga di intestazione");
        f.inizia(true);
        for (int i = 1; i <= c.corpi; ++i)
            f.riga(corpo(i));
        EXPECT_EQ(f.chiudi(), EsitoStampa::Annullato);  // the preview was shown and closed
        EXPECT_EQ(uscita.anteprime, 1);
        uscita.anteprime = 0;

        const auto& pagine = s.documento().pagine;
        ASSERT_EQ(pagine.size(), c.corpiPerPagina.size());
        int numero = 1;
        const int testa = 4 + c.intestazioni;
        for (size_t p = 0; p < pagine.size(); ++p) {
            const QStringList righe = pagine[p].righe();
            const bool ultima = p + 1 == pagine.size();
            ASSERT_EQ(righe.size(), testa + c.corpiPerPagina[p] + 1);
            EXPECT_EQ(righe[0], QString(95, QChar(0x00AF)));
            EXPECT_EQ(righe[1], QStringLiteral("Data: 16/12/2026") + QString(24, QLatin1Char(' '))
                                    + QStringLiteral("PIANO DEI CONTI") + QString(31, QLatin1Char(' '))
                                    + QStringLiteral("Pag. ") + QStringLiteral(" %1").arg(p + 1));
            EXPECT_EQ(righe[2], QStringLiteral("Rossi Mario S.r.l."));
            EXPECT_EQ(righe[3], QString(95, QChar(0x00AF)));
            for (int i = 0; i < c.corpiPerPagina[p]; ++i)
                EXPECT_EQ(righe[testa + i], corpo(numero++));
            EXPECT_EQ(righe.last(), QString(95, QChar(0x00AF))) << (ultima ? "closing" : "page rule");
            if (c.righePagina == 65) {
                EXPECT_LE(righe.size(), 67);
            }
        }
        EXPECT_EQ(numero, c.corpi + 1);
    }
    EXPECT_TRUE(s.documento().pagine[0].righe()[1].endsWith(QStringLiteral("Pag.  1")));
}

// Carried totals: at the foot of a full page after the rule, and at the top
// of the next page under the header, counted there.
TEST_F(FrameTest, CarriedTotals)
{
    contesto().stampa.righepagina = 10;
    CorniceStampa f = cornice(40);
    long long totale = 0;
    f.totaliAPiede = [&](int) { return QStringList{QStringLiteral("A riportare %1").arg(totale)}; };
    f.totaliRiportati = [&](int) { return QStringList{QStringLiteral("Riporto %1").arg(totale)}; };
    f.inizia(false);
    for (int i = 1; i <= 12; ++i) {
        totale += i;
        f.riga(QStringLiteral("%1").arg(i));
    }
    EXPECT_EQ(f.chiudi({f.regola(), QStringLiteral("Totale %1").arg(totale)}), EsitoStampa::Stampato);
    EXPECT_EQ(uscita.stampati.size(), 1u);
    const auto& pagine = s.documento().pagine;
    ASSERT_EQ(pagine.size(), 3u);
    const QStringList p1 = pagine[0].righe(), p2 = pagine[1].righe(), p3 = pagine[2].righe();
    // Page 1: header 5, lines 1..6 (counter 11 > 10), rule, totals.
    EXPECT_EQ(p1.mid(5, 6), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(p1.mid(11), (QStringList{QString(40, QChar(0x00AF)), "A riportare 21"}));
    // Page 2: header, carried total (counted), lines 7..11.
    EXPECT_EQ(p2.mid(5, 1), QStringList{"Riporto 21"});
    EXPECT_EQ(p2.mid(6, 5), (QStringList{"7", "8", "9", "10", "11"}));
    EXPECT_EQ(p2.mid(11), (QStringList{QString(40, QChar(0x00AF)), "A riportare 66"}));
    EXPECT_EQ(p3.mid(5), (QStringList{"Riporto 66", "12", QString(40, QChar(0x00AF)), "Totale 78"}));
    EXPECT_TRUE(p3[1].endsWith(QStringLiteral("Pag.  3")));
}

// A report with a header of its own and a counter reset of its own; the check
// made per entry, not per line.
TEST_F(FrameTest, OwnHeaderAndPerEntryCheck)
{
    contesto().stampa.righepagina = 12;
    CorniceStampa f(s);
    f.larghezza = 30;
    f.intestazione = [&](int pagina) {
        return QStringList{f.regola(), QStringLiteral("REGISTRO") + Str(pagina), f.regola(), ""};
    };
    f.contatoreDopoIntestazione = 8;
    f.inizia(false);
    for (int voce = 1; voce <= 5; ++voce) {
        f.scrivi(QStringLiteral("voce %1 a").arg(voce));
        f.scrivi(QStringLiteral("voce %1 b").arg(voce));
        f.controllaPagina();
    }
    f.chiudi();
    const auto& pagine = s.documento().pagine;
    ASSERT_EQ(pagine.size(), 2u);
    // Counter 8 → 10 → 12 → 14 > 12: the third entry stays whole on page 1.
    const QStringList p1 = pagine[0].righe();
    EXPECT_EQ(p1.size(), 4 + 6 + 1);
    EXPECT_EQ(p1[9], QStringLiteral("voce 3 b"));
    EXPECT_EQ(pagine[1].righe()[1], QStringLiteral("REGISTRO 2"));
    EXPECT_EQ(pagine[1].righe().mid(4), (QStringList{"voce 4 a", "voce 4 b", "voce 5 a", "voce 5 b",
                                                     QString(30, QChar(0x00AF))}));
    EXPECT_EQ(f.pagina(), 2);
}

// A print font larger than the sheet holds for a counted page: the pages are
// composed taller and drawn smaller, so the surface never splits a page and
// the report keeps one sheet per counted page. At size 10 nothing changes.
TEST_F(FrameTest, LargeFontShrinksPagesInsteadOfSplittingThem)
{
    struct Caso { int corpo; int righePagina; bool rimpicciolito; };
    const Caso casi[] = {{10, 65, false}, {12, 65, true}, {14, 65, true}, {12, 50, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.corpo << "/" << c.righePagina);
        contesto().stampa.dimensionecarattere = c.corpo;
        contesto().stampa.righepagina = c.righePagina;
        CorniceStampa f = cornice();
        f.inizia(false);
        for (int i = 1; i <= 130; ++i)
            f.riga(corpo(i));
        f.chiudi();
        const int corpiPerPagina = c.righePagina - 4;
        const size_t attese = size_t(130 / corpiPerPagina + 1);
        ASSERT_EQ(s.documento().pagine.size(), attese);
        for (const auto& p : s.documento().pagine)
            EXPECT_EQ(p.righe()[0], QString(95, QChar(0x00AF)));
        const double scala = s.documento().scala();
        EXPECT_EQ(s.documento().altezzaComposizione > s.documento().altezzaUtile(), c.rimpicciolito);
        // Drawn at that scale, the fullest page ends above the bottom margin.
        const auto& g = s.documento().geometria;
        const auto& prima = s.documento().pagine[0].elementi;
        const auto& ultima = std::get<TestoStampa>(prima.back());
        EXPECT_LE(g.margineSuperiore + (ultima.y + ultima.altezza - g.margineSuperiore) * scala, g.fondo() + 1e-6);
    }
}

// A row laid out from widths: every two neighbours a blank apart when both
// fill their widths; the page decides between widening and cutting the text.
TEST(FrameHelpers, ColumnsAtTheirWidestNeverRunTogether)
{
    const ColonnaRiga nome{0, 10, true, false};
    const ColonnaRiga importo{0, 8, false, false};
    const ColonnaRiga aliquota{0, 4, false, true};
    const ColonnaRiga nota{1, 0, true, false};
    struct Caso {
        const char* nome;
        std::vector<ColonnaRiga> colonne;
        int pagina;
        QStringList valori;
        QString riga;
    };
    const Caso casi[] = {
        {"room: widened", {nome, importo, importo, nota}, 40,
         {QStringLiteral("Nicolò Abc"), QStringLiteral("12345,67"), QStringLiteral("99999,99"), QStringLiteral("x")},
         QStringLiteral("Nicolò Abc 12345,67 99999,99 x")},
        {"no room: the text before gives a character", {nome, importo}, 18,
         {QStringLiteral("Nicolò Abc"), QStringLiteral("12345,67")}, QStringLiteral("Nicolò Ab 12345,67")},
        {"no room: the text after gives it", {importo, nome}, 18,
         {QStringLiteral("12345,67"), QStringLiteral("Nicolò Abc")}, QStringLiteral("12345,67 Nicolò Ab")},
        {"no room, no text: widened all the same", {importo, importo}, 16,
         {QStringLiteral("12345,67"), QStringLiteral("99999,99")}, QStringLiteral("12345,67 99999,99")},
        {"a left-aligned figure is never cut", {aliquota, importo}, 12,
         {QStringLiteral("22.5"), QStringLiteral("12345,67")}, QStringLiteral("22.5 12345,67")},
        {"already apart: as it was", {nome, {2, 8, false, false}}, 20,
         {QStringLiteral("Rossi"), QStringLiteral("1,00")}, QStringLiteral("Rossi       ") + QStringLiteral("    1,00")},
        {"a figure wider than its column pushes the rest, its blank kept", {nome, importo, importo}, 40,
         {QString(), QStringLiteral("1.999.999,98"), QStringLiteral("5,00")},
         QString(11, QLatin1Char(' ')) + QStringLiteral("1.999.999,98     5,00")},
        {"missing values are blank", {nome, importo, nota}, 40, {QStringLiteral("Rossi")},
         QStringLiteral("Rossi") + QString(15, QLatin1Char(' '))},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(rigaColonne(colonneSeparate(c.colonne, c.pagina), c.valori), c.riga) << c.nome;
}

TEST(FrameHelpers, NumbersAndPadding)
{
    EXPECT_EQ(Str(1), QStringLiteral(" 1"));
    EXPECT_EQ(Str(12), QStringLiteral(" 12"));
    EXPECT_EQ(Str(-3), QStringLiteral("-3"));
    EXPECT_EQ(regola(3), QStringLiteral("¯¯¯"));
    EXPECT_EQ(regola(-1), QString());
    EXPECT_EQ(regola(2, QLatin1Char('-')), QStringLiteral("--"));
    EXPECT_EQ(aSinistra(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(aSinistra(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(aDestra(QStringLiteral("12"), 5), QStringLiteral("   12"));
    EXPECT_EQ(aDestra(QStringLiteral("123456"), 3), QStringLiteral("123456"));
}

TEST(ReportFrame, ColumnsAppendedToALineAsTheirOwnTexts)
{
    struct Caso { const char* testo; int n; const char* sinistra; const char* destra; };
    const Caso casi[] = {
        {"abc", 5, "|abc  ", "|  abc"}, {"abcdef", 3, "|abc", "|abcdef"}, {"", 2, "|  ", "|  "},
        {"ab", 0, "|", "|ab"},          {"ab", 2, "|ab", "|ab"},
    };
    for (const Caso& c : casi) {
        QString sinistra = QStringLiteral("|"), destra = QStringLiteral("|");
        accodaASinistra(sinistra, QString::fromUtf8(c.testo), c.n);
        accodaADestra(destra, QString::fromUtf8(c.testo), c.n);
        EXPECT_EQ(sinistra, QString::fromUtf8(c.sinistra)) << c.testo << " " << c.n;
        EXPECT_EQ(destra, QString::fromUtf8(c.destra)) << c.testo << " " << c.n;
    }
}

}  // namespace
}  // namespace lumera
