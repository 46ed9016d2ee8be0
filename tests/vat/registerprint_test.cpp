#include "core/engine/testhooks.h"
#include "printing/report_frame.h"
#include "registerprint_fixture.h"

namespace vattest {
namespace {

using bookstest::shown;

QString b(int n) { return QString(std::max(0, n), QLatin1Char(' ')); }
QString dx(const QString& t, int n) { return b(n - int(t.size())) + t; }
QString sx(const QString& t, int n) { return t + b(n - int(t.size())); }

// A sales month whole: header, an invoice of three codes (date line,
// customer line, two continuations), the totals per slot and the grand
// total.
TEST_F(StampaRegistri, SalesMonthAsPrinted)
{
    vendita(1, "1", "03", 12, "20", 100, 20);
    vendita(2, "1", "03", 12, "10", 50, 5, "00051", " 10");
    vendita(3, "1", "03", 12, "E", 30, 0, "00051", " 0");
    vendita(4, "1", "02", 11, "20", 999, 199.8);
    const EsitoRegistroIva e = stampa(richiesta(RegistroIva::Vendite));
    EXPECT_EQ(e.esito, EsitoStampa::Stampato);
    EXPECT_EQ(e.righe, 3);
    const QStringList attese{
        rule(97),
        b(23) + QStringLiteral("REGISTRO IVA VENDITE 1   Mese: Marzo  Anno: 2005"),
        QStringLiteral("Ditta Rossi S.r.l."),
        QStringLiteral("Via Roma 1"),
        QStringLiteral("20100 Milano"),
        QStringLiteral("P.IVA 01234567890"),
        rule(97),
        QStringLiteral("Data reg.   Fatt. Data   "),
        QStringLiteral("                Ragione sociale                Imponibile Aliq.   Imposta      Totale Note      "),
        QStringLiteral("10/03/2005     12 10/03/2005"),
        b(16) + sx(QStringLiteral("Rossi"), 30) + b(1) + dx("100,00", 10) + b(1) + dx("20", 4) + b(1) + dx("20,00", 10)
            + b(1) + dx("120,00", 11) + QStringLiteral(" Iva 20%"),
        b(47) + dx("50,00", 10) + b(1) + dx("10", 4) + b(1) + dx("5,00", 10) + b(1) + dx("55,00", 11)
            + QStringLiteral(" Iva 10%"),
        b(47) + dx("30,00", 10) + b(1) + dx("0", 4) + b(1) + b(10) + b(1) + dx("30,00", 11)
            + QStringLiteral(" Esente art.10"),
        rule(97),
        QStringLiteral("T O T A L I"),
        QStringLiteral("Aliquota              Imponibile        Imposta"),
        sx("20", 17) + b(1) + dx("100,00", 14) + b(1) + dx("20,00", 14),
        sx("10", 17) + b(1) + dx("50,00", 14) + b(1) + dx("5,00", 14),
        sx("Esente art.10", 17) + b(1) + dx("30,00", 14) + b(1) + dx("0,00", 14),
        rule(50),
        b(18) + dx("180,00", 14) + b(1) + dx("25,00", 14),
        rule(50),
    };
    EXPECT_EQ(tutte(), attese);
    EXPECT_TRUE(fake->messages().empty());
    EXPECT_EQ(e.totale.imponibile, Money::fromCents(18000));
}

// Each register's lines with every column at its widest value: a name of
// 30, a rate of 4, amounts filling their columns. A blank parts every two
// neighbours; the headings stand over their columns.
TEST_F(StampaRegistri, LineColumnsAtTheirWidestStayApart)
{
    const QString nome = QString::fromUtf8("Cooperativa Agricola di Nicolò");  // 30
    putAccount(QStringLiteral("00051"), QStringLiteral("c"), QStringLiteral("00001"), QStringLiteral("00005"), nome);
    putAccount(QStringLiteral("00052"), QStringLiteral("f"), QStringLiteral("00002"), QStringLiteral("00006"), nome);
    vendita(1, "1", "03", 12, "20", 9500000, 2137500, "00051", "22.5");
    vendita(2, "1", "03", 12, "10", 1889042.11, 9999999.99, "00051", "10.5");
    acquisto(1, "1", "03", 7, 12345678, "20", 10000000, 2250000, "22.5");
    corrispettivo(1, "1", "03", "20050320", 1, "20", 50000000, 11250000, "22.5");
    struct Caso {
        RegistroIva tipo;
        int larghezza, testa;
        QStringList righe;
        QString colonne;     // the heading over the amounts
        QString imponibile;  // as the line prints it
    };
    const Caso casi[] = {
        {RegistroIva::Vendite, 97, 9,
         {QStringLiteral("10/03/2005     12 10/03/2005"),
          b(16) + nome + QStringLiteral(" 9500000,00 22.5 2137500,00 11637500,00 Iva 20%"),
          b(47) + QStringLiteral("1889042,11 10.5 9999999,99 11889042,10 Iva 10%")},
         QStringLiteral("                Ragione sociale                Imponibile Aliq.   Imposta      Totale Note      "),
         QStringLiteral("9500000,00")},
        {RegistroIva::Acquisti, 91, 9,
         {QStringLiteral("     7 10/03/2005 12345678 05/03/2005"),
          b(7) + nome + QStringLiteral(" 10000000,00 22.5 2250000,00 12250000,00 Iva 20%")},
         QStringLiteral("       Ragione sociale                 Imponibile Aliq.   Imposta      Totale Note"),
         QStringLiteral("10000000,00")},
        {RegistroIva::Corrispettivi, 95, 8,
         {QStringLiteral("20/03/2005 50000000,00   22.5  11250000,00 61250000,00 Iva 20%")},
         QStringLiteral("Data        Imponibile  Aliq.      Imposta      Totale Note"),
         QStringLiteral("50000000,00")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(int(c.tipo));
        uscita.stampati.clear();
        stampa(richiesta(c.tipo));
        EXPECT_EQ(corpo(c.larghezza, c.testa), c.righe);
        EXPECT_EQ(pagine().at(0).at(c.testa - 1), c.colonne);
        // The taxable heading ends where the taxable does, the note's begins with it.
        const QString importi = c.righe.at(c.righe.size() == 1 ? 0 : 1);
        const qsizetype fine = importi.indexOf(c.imponibile) + c.imponibile.size();
        EXPECT_EQ(c.colonne.indexOf(QStringLiteral("Imponibile")) + 10, fine);
        EXPECT_EQ(c.colonne.indexOf(QStringLiteral("Note")), importi.indexOf(QStringLiteral("Iva 20%")));
    }
}

// The totals at their widest: a description of 17 (purchases' exempt block:
// 15), totals of 14 characters; a grand total wider than its column keeps
// its blank.
TEST_F(StampaRegistri, TotalColumnsAtTheirWidestStayApart)
{
    slot(5, QStringLiteral("X"), 0, QStringLiteral("Non imponibile 8c"));
    slot(6, QStringLiteral("F"), 0, QStringLiteral("Fuori campo IVA"));
    vendita(1, "1", "03", 1, "20", 999999999.99, 199999999.99);
    vendita(2, "1", "03", 2, "X", 999999999.99, 0, "00051", " 0");
    stampa(richiesta(RegistroIva::Vendite));
    QStringList t = tutte();
    EXPECT_EQ(t.mid(t.size() - 5),
              (QStringList{QStringLiteral("20                999.999.999,99 199.999.999,99"),
                           QStringLiteral("Non imponibile 8c 999.999.999,99           0,00"), rule(50),
                           b(18) + QStringLiteral("1.999.999.999,98 199.999.999,99"), rule(50)}));

    uscita.stampati.clear();
    corrispettivo(1, "1", "03", "20050320", 1, "20", 999999999.99, 199999999.99);
    corrispettivo(2, "1", "03", "20050321", 2, "X", 99999999.99, 0, " 0");
    stampa(richiesta(RegistroIva::Corrispettivi));
    t = tutte();
    EXPECT_EQ(t.mid(t.size() - 6),
              (QStringList{QStringLiteral("Aliquota              Imponibile        Imposta         Totale"),
                           QStringLiteral("20                999.999.999,99 199.999.999,99 1.199.999.999,98"),
                           QStringLiteral("Non imponibile 8c  99.999.999,99           0,00  99.999.999,99"), rule(65),
                           b(18) + QStringLiteral("1.099.999.999,98 199.999.999,99 1.299.999.999,97"), rule(65)}));

    uscita.stampati.clear();
    acquisto(1, "1", "03", 1, 1, "20", 999999999.99, 199999999.99);
    acquisto(2, "1", "03", 2, 2, "F", 999999999.99, 0, " 0");
    stampa(richiesta(RegistroIva::Acquisti));
    t = tutte();
    EXPECT_TRUE(t.contains(QStringLiteral("20               999.999.999,99 199.999.999,99"))) << qPrintable(t.join('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("Fuori campo IVA 999.999.999,99"))) << qPrintable(t.join('\n'));
    EXPECT_TRUE(t.contains(b(16) + QStringLiteral("999.999.999,99")));
}

// Invoice numbers in order, whatever the key order; a gap gives one notice
// naming both numbers; the first invoice of the month none; a line of
// another register between an invoice's lines does not split it.
TEST_F(StampaRegistri, SalesGapsAndInvoiceGrouping)
{
    vendita(1, "1", "02", 10, "20", 1, 0.2);
    vendita(2, "1", "03", 15, "20", 1, 0.2);
    vendita(3, "1", "03", 12, "20", 1, 0.2);
    vendita(4, "2", "03", 12, "20", 1, 0.2);
    vendita(5, "1", "03", 12, "10", 1, 0.1, "00051", " 10");
    vendita(6, "1", "03", 13, "20", 1, 0.2);
    stampa(richiesta(RegistroIva::Vendite));
    ASSERT_EQ(fake->messages(), (std::vector<QString>{QStringLiteral("Salto fattura dal numero: 13- 15")}));
    EXPECT_EQ(fake->events.back().title, QStringLiteral("Lumera"));
    EXPECT_EQ(fake->events.back().icon, Icon::Information);
    const QStringList c = corpo(97);
    ASSERT_EQ(c.size(), 7);
    EXPECT_TRUE(c[0].startsWith(QStringLiteral("10/03/2005     12")));
    EXPECT_TRUE(c[2].startsWith(b(47)));
    EXPECT_TRUE(c[3].startsWith(QStringLiteral("10/03/2005     13")));
    EXPECT_TRUE(c[5].startsWith(QStringLiteral("10/03/2005     15")));
}

// A code no longer in the table: its warning for each such line, its
// amounts in no total, its note empty.
TEST_F(StampaRegistri, ACodeGoneFromTheTableWarnsForEveryLine)
{
    vendita(1, "1", "03", 1, "99", 100, 20);
    vendita(2, "1", "03", 2, "99", 10, 2);
    vendita(3, "1", "03", 3, "20", 5, 1);
    const EsitoRegistroIva e = stampa(richiesta(RegistroIva::Vendite));
    const QString avviso = QStringLiteral(
        "Il codice iva 99 non risulta più registrato nella tabella iva. Il registro non sarà stampato correttamente.");
    int avvisi = 0;
    for (const QString& m : fake->messages())
        avvisi += m == avviso;
    EXPECT_EQ(avvisi, 2);
    EXPECT_EQ(e.totale.imponibile, Money::fromUnits(5));
    EXPECT_EQ(e.totale.iva, Money::fromUnits(1));
    EXPECT_TRUE(corpo(97).at(1).endsWith(QStringLiteral("120,00 ")));
}

// An empty month: the totals with no slot line and two zero totals.
TEST_F(StampaRegistri, AnEmptySalesMonthPrintsItsTotals)
{
    vendita(1, "1", "04", 1, "20", 100, 20);
    stampa(richiesta(RegistroIva::Vendite));
    const QStringList r = tutte();
    ASSERT_EQ(r.size(), 15);
    EXPECT_EQ(r.mid(9), (QStringList{rule(97), QStringLiteral("T O T A L I"),
                                     QStringLiteral("Aliquota              Imponibile        Imposta"), rule(50),
                                     b(18) + dx("0,00", 14) + b(1) + dx("0,00", 14), rule(50)}));
}

// A line total of 11 characters prints whole; codes match the slots
// ignoring case; credit notes print with their sign and lower the totals.
TEST_F(StampaRegistri, SalesAmountsPrintWhole)
{
    vendita(1, "1", "03", 1, "20", 10288065.75, 2057613.15);
    vendita(2, "1", "03", 2, "20", -100, -20);
    const EsitoRegistroIva e = stampa(richiesta(RegistroIva::Vendite));
    const QStringList c = corpo(97);
    EXPECT_EQ(c[1].mid(46), QStringLiteral(" 10288065,75   20 2057613,15 12345678,90 Iva 20%"));
    EXPECT_EQ(c[3].mid(46), b(1) + dx("-100,00", 10) + b(1) + dx("20", 4) + b(1) + dx("-20,00", 10) + b(1)
                                + dx("-120,00", 11) + QStringLiteral(" Iva 20%"));
    EXPECT_EQ(e.totali[0].imponibile, Money::fromCents(1028796575));
}

// The Lire edition: whole Lire, a zero prints empty also as a line total
// and as a total.
TEST_F(StampaRegistri, LireAmountsAreWholeAndAZeroIsEmpty)
{
    vendita(1, "1", "03", 1, "20", 1234567, 246913);
    vendita(2, "1", "03", 2, "E", 0, 0, "00051", " 0");
    RichiestaRegistroIva r = richiesta(RegistroIva::Vendite);
    r.lire = true;
    stampa(r);
    const QStringList c = corpo(97);
    EXPECT_EQ(c[1].mid(46), b(1) + dx("1234567", 10) + b(1) + dx("20", 4) + b(1) + dx("246913", 10) + b(1)
                                + dx("1481480", 11) + QStringLiteral(" Iva 20%"));
    EXPECT_EQ(c[3].mid(46), b(1) + b(10) + b(1) + dx("0", 4) + b(1) + b(10) + b(1) + b(11)
                                + QStringLiteral(" Esente art.10"));
    const QStringList t = tutte();
    EXPECT_EQ(t.mid(t.size() - 3),
              (QStringList{rule(50), b(18) + dx("1.234.567", 14) + b(1) + dx("246.913", 14), rule(50)}));
    EXPECT_FALSE(t.contains(sx("Esente art.10", 17) + b(30)));
}

// With 65 lines a page: the page turns after the invoice that takes the
// counter past 65; the totals go to a page of their own past 50.
TEST_F(StampaRegistri, SalesPagesAndTheTotalsPage)
{
    struct Caso {
        int fatture;  // one code each: 2 lines
        int pagine;
        bool totaliDaSoli;
    } casi[] = {{20, 1, false}, {21, 2, true}, {28, 2, true}, {29, 2, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.fatture);
        ASSERT_EQ(VmxKill(nomeArchivio(contesto().sessione.cartelladati, QStringLiteral("iv"), QStringLiteral("2005"),
                                       QStringLiteral("AB"))),
                  VmxOk);
        createArchives({"iv"});
        for (int i = 1; i <= c.fatture; ++i)
            vendita(i, "1", "03", i, "20", 1, 0.2);
        stampa(richiesta(RegistroIva::Vendite));
        const auto p = pagine();
        ASSERT_EQ(int(p.size()), c.pagine);
        // 9 header lines, counter 9 + 2 per invoice.
        const int contatore = 9 + 2 * c.fatture;
        if (contatore > 65) {
            EXPECT_EQ(p[0].size(), 9 + 58 + 1);
            EXPECT_EQ(p[0].back(), rule(97));
            EXPECT_EQ(p[1][1], p[0][1]);
        }
        if (c.totaliDaSoli) {
            EXPECT_EQ(p.back().mid(0, 9), (QStringList{rule(97), p[0][1], p[0][2], p[0][3], p[0][4], p[0][5], rule(97),
                                                       QString(), QStringLiteral("T O T A L I")}));
        } else {
            EXPECT_EQ(p.back().count(QStringLiteral("T O T A L I")), 1);
            EXPECT_NE(p.back().at(0), QStringLiteral("T O T A L I"));
        }
    }
}

// Purchases by protocol: gaps named by protocol, the three blocks on a page
// of their own, a non-deductible code only under its block, an exempt one
// with its description.
TEST_F(StampaRegistri, PurchaseMonthAsPrinted)
{
    acquisto(1, "1", "03", 9, 301, "20", 200, 40);
    acquisto(2, "1", "03", 7, 4567, "20", 100, 20);
    acquisto(3, "1", "03", 7, 4567, "N", 50, 10);
    acquisto(4, "1", "03", 7, 4567, "E", 30, 0, " 0");
    acquisto(5, "2", "03", 8, 1, "20", 1, 0.2);
    const EsitoRegistroIva e = stampa(richiesta(RegistroIva::Acquisti));
    EXPECT_EQ(fake->messages(), (std::vector<QString>{QStringLiteral("Salto protocollo dal numero: 7- 9")}));
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0][1], b(23) + QStringLiteral("REGISTRO IVA ACQUISTI 1   Mese: Marzo  Anno: 2005"));
    const QStringList c = corpo(91);
    const QStringList attese{
        dx("7", 6) + b(1) + QStringLiteral("10/03/2005") + b(1) + dx("4567", 8) + b(1) + QStringLiteral("05/03/2005"),
        b(7) + sx(QStringLiteral("Bianchi"), 30) + b(1) + dx("100,00", 11) + b(1) + sx("20", 4) + b(1) + dx("20,00", 10)
            + b(1) + dx("120,00", 11) + QStringLiteral(" Iva 20%"),
        b(38) + dx("50,00", 11) + b(1) + sx("20", 4) + b(1) + dx("10,00", 10) + b(1) + dx("60,00", 11)
            + QStringLiteral(" Indetraibile"),
        b(38) + dx("30,00", 11) + b(1) + sx("0", 4) + b(1) + b(10) + b(1) + dx("30,00", 11)
            + QStringLiteral(" Esente art.10"),
        dx("9", 6) + b(1) + QStringLiteral("10/03/2005") + b(1) + dx("301", 8) + b(1) + QStringLiteral("05/03/2005"),
        b(7) + sx(QStringLiteral("Bianchi"), 30) + b(1) + dx("200,00", 11) + b(1) + sx("20", 4) + b(1) + dx("40,00", 10)
            + b(1) + dx("240,00", 11) + QStringLiteral(" Iva 20%"),
    };
    EXPECT_EQ(c, attese);
    const QStringList totali{
        rule(91), p[0][1], p[0][2], p[0][3], p[0][4], p[0][5], rule(91), b(2),
        QStringLiteral("IVA NORMALE"), QStringLiteral("Aliquota             Imponibile        Imposta"),
        sx("20", 17) + dx("300,00", 14) + b(1) + dx("60,00", 14), rule(50), b(17) + dx("300,00", 14) + b(1) + dx("60,00", 14),
        rule(50), b(2), b(2),
        QStringLiteral("IVA INDETRAIBILE"), QStringLiteral("Aliquota             Imponibile        Imposta"),
        sx("20", 17) + dx("50,00", 14) + b(1) + dx("10,00", 14), rule(50), b(17) + dx("50,00", 14) + b(1) + dx("10,00", 14),
        rule(50), b(2), b(2),
        QStringLiteral("ESENTE - NON SOGGETTO"), QStringLiteral("Articolo            Imponibile  "),
        sx("Esente art.10", 15) + b(1) + dx("30,00", 14), rule(50), b(16) + dx("30,00", 14), rule(50),
    };
    EXPECT_EQ(p[1], totali);
    EXPECT_EQ(e.totale.imponibile, Money::fromUnits(380));
}

// Receipts: one line a stored line in date order, the stored month
// deciding; a code with VAT and no taxable keeps its totals line and its VAT
// reaches the grand total.
TEST_F(StampaRegistri, ReceiptsMonthAsPrinted)
{
    corrispettivo(1, "1", "03", "20050320", 1, "20", 100, 20);
    corrispettivo(2, "1", "03", "20040315", 2, "10", 0, 3, " 10");
    corrispettivo(3, "1", "02", "20050310", 3, "20", 7, 1.4);
    corrispettivo(4, "1", "03", "20050201", 4, "E", 0, 0, " 0");
    corrispettivo(5, "2", "03", "20050305", 5, "20", 9, 1.8);
    const EsitoRegistroIva e = stampa(richiesta(RegistroIva::Corrispettivi));
    const QStringList r = tutte();
    EXPECT_EQ(r[1], b(17) + QStringLiteral("REGISTRO IVA CORRISPETTIVI  1 Mese: Marzo  Anno: 2005"));
    EXPECT_EQ(r[7], QStringLiteral("Data        Imponibile  Aliq.      Imposta      Totale Note"));
    const QStringList attese{
        QStringLiteral("15/03/2004") + b(1) + b(11) + b(3) + sx("10", 4) + b(2) + dx("3,00", 11) + b(1) + dx("3,00", 11)
            + QStringLiteral(" Iva 10%"),
        QStringLiteral("01/02/2005") + b(1) + b(11) + b(3) + sx("0", 4) + b(2) + b(11) + b(1) + dx("0,00", 11)
            + QStringLiteral(" Esente art.10"),
        QStringLiteral("20/03/2005") + b(1) + dx("100,00", 11) + b(3) + sx("20", 4) + b(2) + dx("20,00", 11) + b(1)
            + dx("120,00", 11) + QStringLiteral(" Iva 20%"),
    };
    EXPECT_EQ(corpo(95, 8), attese);
    EXPECT_EQ(r.mid(11), (QStringList{
                             rule(95),
                             QStringLiteral("T O T A L I"),
                             QStringLiteral("Aliquota              Imponibile        Imposta         Totale"),
                             sx("20", 17) + b(1) + dx("100,00", 14) + b(1) + dx("20,00", 14) + b(1) + dx("120,00", 14),
                             sx("10", 17) + b(1) + dx("0,00", 14) + b(1) + dx("3,00", 14) + b(1) + dx("3,00", 14),
                             rule(65),
                             b(18) + dx("100,00", 14) + b(1) + dx("23,00", 14) + b(1) + dx("123,00", 14),
                             rule(65),
                         }));
    EXPECT_EQ(e.totale.iva, Money::fromUnits(23));
}

// Receipts pages: 8 header lines and 58 detail lines on a page of 65; the
// totals go to a new page with a counter of 51 after the last line, not 50.
TEST_F(StampaRegistri, ReceiptsPagesAndTheTotalsPage)
{
    struct Caso {
        int righe;
        int pagine;
        bool totaliDaSoli;
    } casi[] = {{42, 1, false}, {43, 2, true}, {58, 2, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.righe);
        ASSERT_EQ(VmxKill(nomeArchivio(contesto().sessione.cartelladati, QStringLiteral("ic"), QStringLiteral("2005"),
                                       QStringLiteral("AB"))),
                  VmxOk);
        createArchives({"ic"});
        for (int i = 1; i <= c.righe; ++i)
            corrispettivo(i, "1", "03", QStringLiteral("200503") + QString::number(1 + i % 28).rightJustified(2, '0'), i,
                          "20", 1, 0.2);
        stampa(richiesta(RegistroIva::Corrispettivi));
        const auto p = pagine();
        ASSERT_EQ(int(p.size()), c.pagine);
        if (c.righe == 58) {
            EXPECT_EQ(p[0].size(), 8 + 58 + 1);
            EXPECT_EQ(p[1].size(), 8 + 1 + 2 + 1 + 3);  // header, rule, totals heading, a slot, grand total
        }
        if (c.totaliDaSoli)
            EXPECT_EQ(p.back().at(7), QStringLiteral("T O T A L I"));
        else
            EXPECT_GT(p.back().indexOf(QStringLiteral("T O T A L I")), 8);
    }
}

// A final print records its month only once its pages came out, and never
// moves it back.
TEST_F(StampaRegistri, TheFinalPrintRecordsItsMonthOnceItCameOut)
{
    putCounter(QStringLiteral("regiv1"), 0, QString());
    vendita(1, "1", "03", 1, "20", 100, 20);
    RichiestaRegistroIva r = richiesta(RegistroIva::Vendite);
    r.definitiva = true;
    r.anteprima = true;  // the preview is cancelled
    EXPECT_EQ(stampa(r).definitivo, EsitoDefinitivo::NonStampato);
    EXPECT_EQ(counter(QStringLiteral("regiv1")).data, QString());
    r.anteprima = false;
    EXPECT_EQ(stampa(r).definitivo, EsitoDefinitivo::Registrato);
    EXPECT_EQ(counter(QStringLiteral("regiv1")).data, QStringLiteral("03"));
    EXPECT_EQ(ultimoMeseStampato(RegistroIva::Vendite, QStringLiteral("1"), 805), QStringLiteral("Marzo"));
    EXPECT_EQ(stampa(richiesta(RegistroIva::Vendite, 2)).definitivo, EsitoDefinitivo::NonRichiesto);
    RichiestaRegistroIva febbraio = richiesta(RegistroIva::Vendite, 2);
    febbraio.definitiva = true;
    EXPECT_EQ(stampa(febbraio).definitivo, EsitoDefinitivo::Invariato);
    EXPECT_EQ(counter(QStringLiteral("regiv1")).data, QStringLiteral("03"));
    uscita.esitoStampa = EsitoStampa::Annullato;
    RichiestaRegistroIva aprile = richiesta(RegistroIva::Acquisti, 4);
    aprile.definitiva = true;
    EXPECT_EQ(stampa(aprile).definitivo, EsitoDefinitivo::NonStampato);
    EXPECT_FALSE(hasCounter(QStringLiteral("regia1")));
}

// A read of the register failing midway gives the print up, reported;
// nothing is recorded.
TEST_F(StampaRegistri, AFailedReadGivesThePrintUp)
{
    putCounter(QStringLiteral("regia1"), 0, QString());
    for (int i = 1; i <= 5; ++i)
        acquisto(i, "1", "03", i, i, "20", 1, 0.2);
    RichiestaRegistroIva r = richiesta(RegistroIva::Acquisti);
    r.definitiva = true;
    // 25 slots, the walk's start, then its third line.
    int letture = 0;
    const VmxHandle h = bookstest::openArchive(QStringLiteral("ia"));
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 29 ? int(VmxIoError) : 0;
    });
    const EsitoRegistroIva e = stampaRegistroIva(r, h, contesto().archivi.archivio[kArchivioPc], civa, s);
    testhooks::setHook(nullptr);
    VmxClose(h);
    EXPECT_TRUE(e.letturaFallita);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_EQ(counter(QStringLiteral("regia1")).data, QString());
    EXPECT_TRUE(shown(*fake, QStringLiteral("iva acquisti")));
}

}  // namespace
}  // namespace vattest
