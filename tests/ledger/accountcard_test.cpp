#include "core/engine/testhooks.h"
#include "ledger/accountcard.h"
#include "ledger/cards_fixture.h"

#include <QDate>
#include <algorithm>
#include <random>

namespace bookstest {
namespace {

const QString kRegola = QString(95, QChar(0x00AF));

class AccountCard : public Cards {
protected:
    RichiestaSchede richiesta(const QString& conto, const QString& dalla = QStringLiteral("01/01/2005"),
                              const QString& alla = QStringLiteral("31/12/2005"))
    {
        RichiestaSchede r;
        r.conto = conto;
        r.dallaData = dalla;
        r.allaData = alla;
        r.anno = QStringLiteral("2005");
        r.ragionesociale = QStringLiteral("Ditta Rossi S.r.l.");
        r.dataStampa = QStringLiteral("15/03/2005");
        r.valuta.fattore = 1936.27;
        RecCt c;
        QString iv, pk;
        VmxGet(ct, 0, VmxFind, QStringLiteral("1"), iv, pk, c);
        r.bilancioapertura = c.bilancioapertura;
        r.dataapertura = c.dataapertura;
        return r;
    }
    EsitoSchede stampa(const RichiestaSchede& r) { return stampaSchede(r, mc, contesto().archivi.archivio[kArchivioPc], s); }
};

// A view row: an empty document number shows 0, no protocol shows blank, a
// credit line only its credit; a long description is cut to its column.
TEST_F(AccountCard, ViewRowColumns)
{
    RecMovContabili m;
    m.dataregistrazione = QStringLiteral("20050310");
    m.datadocumento = QStringLiteral("20050308");
    m.descrizione = QStringLiteral("Incasso");
    m.avere = 250.5;
    EXPECT_EQ(rigaVistaScheda(m, Edition::Euro),
              QStringLiteral("10/03      0 08/03/2005") + b(6) + QLatin1Char(' ') + pad("Incasso", 36) + b(14)
                  + dx("250,50", 14));
    m.numerodocumento = QStringLiteral("000045");
    m.protocollo = QStringLiteral("00007");
    m.descrizione = QString(50, QLatin1Char('x'));
    m.dare = 1234567.89;
    m.avere = 0;
    const QString r = rigaVistaScheda(m, Edition::Euro);
    EXPECT_EQ(r, QStringLiteral("10/03     45 08/03/2005 7    ") + QLatin1Char(' ') + QString(36, QLatin1Char('x'))
                     + dx("1.234.567,89", 14) + b(14));
    EXPECT_EQ(r.size(), 94);
    // Lire edition: whole Lire.
    m.dare = 1500000;
    EXPECT_EQ(rigaVistaScheda(m, Edition::Lire).mid(66, 14), dx("1.500.000", 14));
}

// 500 rows from the date, 501 when a line is dated exactly on it; lines
// before the date and of the next account never show.
TEST_F(AccountCard, ViewListsFiveHundredRowsPlusTheOneOnTheDate)
{
    linea({QStringLiteral("00053"), QStringLiteral("20050201"), 5, 0});
    for (int i = 0; i < 600; ++i)
        linea({QStringLiteral("00053"), QDate(2005, 3, 1).addDays(i / 3).toString(QStringLiteral("yyyyMMdd")), 1, 0});
    linea({QStringLiteral("00054"), QStringLiteral("20050301"), 7, 0});
    struct Caso { QString dalla; qsizetype righe; QString prima; };
    const Caso casi[] = {
        {QStringLiteral("20050301"), 501, QStringLiteral("01/03")},
        {QStringLiteral("20050228"), 500, QStringLiteral("01/03")},
        {QStringLiteral("20050101"), 500, QStringLiteral("01/02")},
        {QStringLiteral("20051231"), 0, QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.dalla.toStdString());
        const ElencoScheda e = righeScheda(mc, QStringLiteral("00053"), c.dalla, Edition::Euro);
        EXPECT_FALSE(e.letturaFallita);
        ASSERT_EQ(e.righe.size(), c.righe);
        if (c.righe) {
            EXPECT_EQ(e.righe.front().left(5), c.prima);
        }
    }
}

// The four figures as the views show them, in both editions.
TEST_F(AccountCard, StoredFiguresAsShown)
{
    RecPianoConti v;
    v.saldoiniziale = 1000;
    v.progdare = 1234.5;
    v.progavere = 0;
    v.saldo = -0.01;
    const FigureConto e = figureConto(v, Edition::Euro);
    EXPECT_EQ(e.saldoiniziale, QStringLiteral("1.000,00"));
    EXPECT_EQ(e.progdare, QStringLiteral("1.234,50"));
    EXPECT_EQ(e.progavere, QStringLiteral("0,00"));
    EXPECT_EQ(e.saldo, QStringLiteral("-0,01"));
    v.progdare = 1936270;
    EXPECT_EQ(figureConto(v, Edition::Lire).progdare, QStringLiteral("1.936.270"));
}

// A view list stopped by a failed read says so, after the status check.
TEST_F(AccountCard, ViewReportsAFailedRead)
{
    for (int i = 0; i < 20; ++i)
        linea({QStringLiteral("00053"), QStringLiteral("20050301"), 1, 0});
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 8 ? int(VmxIoError) : 0;
    });
    const ElencoScheda e = righeScheda(mc, QStringLiteral("00053"), QStringLiteral("20050101"), Edition::Euro);
    testhooks::setHook({});
    EXPECT_TRUE(e.letturaFallita);
    EXPECT_TRUE(shown(*fake, QStringLiteral("Errore:  14")));
}

// The whole card of one account: heading, two output lines per journal line
// with the running balance, totals block with the stored year figures. The
// opening balance posted ("n") is offset once against its "ap" line.
TEST_F(AccountCard, OneAccountWithTheOpeningOffset)
{
    conto(QStringLiteral("00053"), QStringLiteral("s"), QStringLiteral("Spese"), 1000, 1050, 0);
    Linea ap{QStringLiteral("00053"), QStringLiteral("20050101"), 1000, 0};
    ap.tipo = QStringLiteral("ap");
    ap.descrizione = QStringLiteral("Apertura");
    linea(ap);
    linea({QStringLiteral("00053"), QStringLiteral("20050110"), 50, 0});
    struct Caso { QString bilancio; QString dopoApertura, dopoSeconda; };
    const Caso casi[] = {
        {QStringLiteral("n"), QStringLiteral("1.000,00"), QStringLiteral("1.050,00")},
        {QString(), QStringLiteral("2.000,00"), QStringLiteral("2.050,00")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.bilancio.toStdString());
        anno(c.bilancio, QStringLiteral("20050101"));
        const EsitoSchede e = stampa(richiesta(QStringLiteral("00053")));
        EXPECT_EQ(e.esito, EsitoStampa::Stampato);
        const QStringList attese{
            kRegola,
            QStringLiteral("Data: 15/03/2005") + b(22) + QStringLiteral("SCHEDA CONTABILE") + b(6)
                + QStringLiteral("Dalla data: 01/01/2005") + b(6) + QStringLiteral("Pag. 1"),
            pad(QStringLiteral("Ditta Rossi S.r.l."), 40) + b(20) + QStringLiteral("Alla  data: 31/12/2005"),
            QStringLiteral("Conto: Spese"),
            kRegola,
            QStringLiteral("Data reg.    N. e data doc.   Prot."),
            QStringLiteral("           Descrizione movimento                         Dare         Avere          Saldo"),
            QStringLiteral(" "),
            QStringLiteral("01/01/2005     12 01/01/2005 ") + b(6),
            b(11) + pad("Apertura", 36) + dx("1.000,00", 14) + b(14) + dx(c.dopoApertura, 15),
            QStringLiteral("10/01/2005     12 10/01/2005 ") + b(6),
            b(11) + pad("Fattura", 36) + dx("50,00", 14) + b(14) + dx(c.dopoSeconda, 15),
            kRegola,
            QStringLiteral("Totali periodo     ") + b(8) + QStringLiteral("Saldo iniz. : ") + dx("1.000,00", 15),
            QStringLiteral("Dare : 1.050,00            Prog. dare  : ") + dx("1.050,00", 15),
            QStringLiteral("Avere:     0,00            Prog. Avere : ") + dx("0,00", 15),
            QStringLiteral("Saldo: 1.050,00            Saldo Finale: ") + dx("2.050,00", 15),
            kRegola,
        };
        EXPECT_EQ(tutte(), attese);
        EXPECT_EQ(e.ultima.saldo, Money::fromUnits(c.bilancio.isEmpty() ? 2050 : 1050));
    }
}

// Lines before "Dalla data" move the balance but are neither printed nor
// totalled; lines after "Alla data" do neither; lines of an earlier year
// are printed in their range but never move the balance.
TEST_F(AccountCard, RangeAndRunningBalance)
{
    conto(QStringLiteral("00053"), QStringLiteral("s"), QStringLiteral("Spese"), 100, 0, 0);
    linea({QStringLiteral("00053"), QStringLiteral("20041231"), 7, 0});
    linea({QStringLiteral("00053"), QStringLiteral("20050110"), 10, 0});
    linea({QStringLiteral("00053"), QStringLiteral("20050210"), 0, 30});
    linea({QStringLiteral("00053"), QStringLiteral("20050310"), 5, 0});
    const EsitoSchede e = stampa(richiesta(QStringLiteral("00053"), QStringLiteral("01/02/2005"),
                                           QStringLiteral("28/02/2005")));
    const QStringList r = tutte();
    ASSERT_EQ(r.size(), 8 + 2 + 6);
    EXPECT_EQ(r[8].left(10), QStringLiteral("10/02/2005"));
    EXPECT_EQ(r[9].right(15), dx("80,00", 15));
    EXPECT_EQ(r[11], QStringLiteral("Totali periodo     ") + b(6) + QStringLiteral("Saldo iniz. : ") + dx("100,00", 15));
    EXPECT_EQ(r[12].left(13), QStringLiteral("Dare :   0,00"));
    EXPECT_EQ(r[13].left(13), QStringLiteral("Avere:  30,00"));
    EXPECT_EQ(r[14].left(13), QStringLiteral("Saldo: -30,00"));
    EXPECT_EQ(e.ultima.saldo, Money::fromUnits(85));
}

// A range without lines: the heading, then the totals block with 0,00 and
// the stored year figures; the heading's columns.
// Cents as the card's masks show them: "1.234,56", "-0,50".
QString euro(long long centesimi)
{
    const long long a = centesimi < 0 ? -centesimi : centesimi;
    QString intero = QString::number(a / 100);
    for (qsizetype i = intero.size() - 3; i > 0; i -= 3)
        intero.insert(i, u'.');
    return (centesimi < 0 ? QStringLiteral("-") : QString()) + intero + u','
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString mostrata(const QString& data) { return data.mid(6, 2) + u'/' + data.mid(4, 2) + u'/' + data.left(4); }

// Generated lines in shuffled dates: each card line's two print lines as a
// plain composition gives them, in date then entry order, with the running
// balance from the opening balance.
TEST_F(AccountCard, GeneratedLinesPrintAsAPlainCompositionOfTheirColumns)
{
    conto(QStringLiteral("00053"), QStringLiteral("s"), QStringLiteral("Spese"), 12.5, 0, 0);
    struct Voce {
        QString data, numdoc, datadoc, protocollo, descrizione, numero, prot;
        long long dare = 0, avere = 0;
        int ordine = 0;
    };
    const char* numeri[][2] = {{"000123", "123"}, {"", "0"}, {"A12", "0"}, {"000", "0"}, {"  42x", "42"}, {"7", "7"}};
    std::mt19937 caso(53);
    std::vector<Voce> voci;
    for (int i = 0; i < 14; ++i) {
        Voce v;
        v.ordine = i;
        v.data = QDate(2005, 1, 1).addDays(int(caso() % 360)).toString(QStringLiteral("yyyyMMdd"));
        const auto& n = numeri[caso() % 6];
        v.numdoc = QString::fromLatin1(n[0]);
        v.numero = QString::fromLatin1(n[1]);
        v.datadoc = QDate(2004, 12, 1).addDays(int(caso() % 400)).toString(QStringLiteral("yyyyMMdd"));
        const auto& p = numeri[caso() % 6];
        v.protocollo = QString::fromLatin1(p[0]);
        v.prot = QString::fromLatin1(p[1]);
        v.descrizione = QStringLiteral("Riga %1 ").arg(i) + QString(int(caso() % 40), u'x');
        const long long importo = 1 + static_cast<long long>(caso() % 2000000000);
        (caso() % 2 ? v.dare : v.avere) = importo % (caso() % 3 ? 100000 : 1000000000);
        Linea l(QStringLiteral("00053"), v.data, double(v.dare) / 100, double(v.avere) / 100);
        l.numdoc = v.numdoc;
        l.datadoc = v.datadoc;
        l.protocollo = v.protocollo;
        l.descrizione = v.descrizione;
        linea(l);
        voci.push_back(v);
    }
    const EsitoSchede e = stampa(richiesta(QStringLiteral("00053")));
    ASSERT_EQ(e.righe, 14);

    std::stable_sort(voci.begin(), voci.end(), [](const Voce& a, const Voce& b) { return a.data < b.data; });
    QStringList attese;
    long long saldo = 1250;
    for (const Voce& v : voci) {
        saldo += v.dare - v.avere;
        const auto importo = [](long long c) { return c == 0 ? b(14) : dx(euro(c), 14); };
        attese << mostrata(v.data) + u' ' + dx(v.numero, 6) + u' ' + mostrata(v.datadoc) + u' '
                      + (v.prot == u"0" ? b(6) : pad(u' ' + v.prot, 6));
        attese << b(11) + pad(v.descrizione.left(36), 36) + importo(v.dare) + importo(v.avere) + dx(euro(saldo), 15);
    }
    EXPECT_EQ(tutte().mid(8, 28), attese);
    EXPECT_EQ(e.ultima.saldo, Money::fromCents(saldo));
}

TEST_F(AccountCard, EmptyRangeAndHeadingColumns)
{
    conto(QStringLiteral("00053"), QStringLiteral("s"), QStringLiteral("Spese"), 0, 12.5, 2);
    stampa(richiesta(QStringLiteral("00053"), QStringLiteral("01/06/2005"), QStringLiteral("30/06/2005")));
    const QStringList r = tutte();
    ASSERT_EQ(r.size(), 14);
    EXPECT_EQ(r[1].indexOf(QStringLiteral("Dalla data: ")), 60);
    EXPECT_EQ(r[1].indexOf(QStringLiteral("Pag.")), 88);
    EXPECT_EQ(r[2].indexOf(QStringLiteral("Alla  data: ")), 60);
    EXPECT_EQ(r.mid(9, 4), (QStringList{QStringLiteral("Totali periodo     ") + b(4) + QStringLiteral("Saldo iniz. : ") + dx("0,00", 15),
                                        QStringLiteral("Dare : 0,00            Prog. dare  : ") + dx("12,50", 15),
                                        QStringLiteral("Avere: 0,00            Prog. Avere : ") + dx("2,00", 15),
                                        QStringLiteral("Saldo: 0,00            Saldo Finale: ") + dx("10,50", 15)}));
}

// With 65 lines a page a page holds 29 journal lines, then the rule and the
// next heading, whose page number stands after two blanks.
TEST_F(AccountCard, PageBreakAfterTwentyNineLines)
{
    for (int i = 0; i < 30; ++i)
        linea({QStringLiteral("00053"), QStringLiteral("20050110"), 1, 0});
    stampa(richiesta(QStringLiteral("00053")));
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].size(), 8 + 58 + 1);
    EXPECT_TRUE(p[0][1].endsWith(QStringLiteral("Pag. 1")));
    EXPECT_EQ(p[0].back(), kRegola);
    EXPECT_TRUE(p[1][1].endsWith(QStringLiteral("Pag.  2")));
    EXPECT_EQ(p[1].size(), 8 + 2 + 6);
    EXPECT_EQ(p[1][9].right(15), dx("30,00", 15));
}

// The multi-account choices: each card on pages of its own numbered from 1;
// "Tutti i fornitori" takes agents, never a mastro or conto; "Solo se con
// saldo" skips a stored balance of 0 even with lines in the range.
TEST_F(AccountCard, AllAccountsOfAKind)
{
    conto(QStringLiteral("00052"), QStringLiteral("f"), QStringLiteral("Bianchi"), 0, 0, 0);
    conto(QStringLiteral("00054"), QStringLiteral("ag"), QStringLiteral("Verdi agente"), 10, 0, 0);
    linea({QStringLiteral("00052"), QStringLiteral("20050110"), 3, 0});
    struct Caso { SceltaSchede scelta; bool soloConSaldo; QStringList conti; };
    const Caso casi[] = {
        {SceltaSchede::TuttiIFornitori, false, {QStringLiteral("Conto: Bianchi"), QStringLiteral("Conto: Verdi agente")}},
        {SceltaSchede::TuttiIFornitori, true, {QStringLiteral("Conto: Verdi agente")}},
        {SceltaSchede::TuttiIClienti, false, {QStringLiteral("Conto: Rossi")}},
        {SceltaSchede::TuttiISottoconti, false, {QStringLiteral("Conto: Spese")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(int(c.scelta));
        RichiestaSchede r = richiesta(QString());
        r.scelta = c.scelta;
        r.soloConSaldo = c.soloConSaldo;
        const EsitoSchede e = stampa(r);
        EXPECT_EQ(e.schede, c.conti.size());
        QStringList trovati;
        for (const QStringList& pagina : pagine()) {
            EXPECT_TRUE(pagina[1].endsWith(QStringLiteral("Pag. 1")));
            trovati << pagina[3];
        }
        EXPECT_EQ(trovati, c.conti);
    }
    // Nothing of the kind: nothing printed.
    RichiestaSchede r = richiesta(QString());
    r.scelta = SceltaSchede::TuttiIClienti;
    r.soloConSaldo = true;
    const size_t prima = uscita.stampati.size();
    EXPECT_TRUE(stampa(r).nessunConto);
    EXPECT_EQ(uscita.stampati.size(), prima);
}

TEST_F(AccountCard, WindowClosesOnlyAfterAMultiAccountPrintInItsOwnCurrency)
{
    struct Caso { SceltaSchede scelta; bool convertita; bool chiude; };
    const Caso casi[] = {
        {SceltaSchede::SoloUnSottoconto, false, false}, {SceltaSchede::SoloUnSottoconto, true, false},
        {SceltaSchede::TuttiISottoconti, false, true},  {SceltaSchede::TuttiIFornitori, true, false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(chiudeDopoStampa(c.scelta, c.convertita), c.chiude) << int(c.scelta) << c.convertita;
}

// "Importi in Lire" at 1936,27: amounts converted as read; "Saldo Finale"
// from the converted pieces; zero amounts, balances and totals blank.
TEST_F(AccountCard, EuroEditionInLire)
{
    conto(QStringLiteral("00053"), QStringLiteral("s"), QStringLiteral("Spese"), 0.01, 0.01, 0);
    linea({QStringLiteral("00053"), QStringLiteral("20050110"), 1000, 0});
    linea({QStringLiteral("00053"), QStringLiteral("20050111"), 0, 1000});
    RichiestaSchede r = richiesta(QStringLiteral("00053"));
    r.valuta.convertita = true;
    const EsitoSchede e = stampa(r);
    const QStringList l = tutte();
    ASSERT_EQ(l.size(), 8 + 4 + 6);
    EXPECT_EQ(l[9], b(11) + pad("Fattura", 36) + dx("1.936.270", 14) + b(14) + dx("1.936.289", 15));
    EXPECT_EQ(l[11], b(11) + pad("Fattura", 36) + b(14) + dx("1.936.270", 14) + dx("19", 15));
    const int w = 9;
    EXPECT_EQ(l[13], QStringLiteral("Totali periodo     ") + b(w) + QStringLiteral("Saldo iniz. : ") + dx("19", 15));
    EXPECT_EQ(l[14], QStringLiteral("Dare : 1.936.270            Prog. dare  : ") + dx("19", 15));
    EXPECT_EQ(l[15], QStringLiteral("Avere: 1.936.270            Prog. Avere : ") + b(15));
    EXPECT_EQ(l[16], QStringLiteral("Saldo: ") + b(w) + QStringLiteral("            Saldo Finale: ") + dx("38", 15));
    EXPECT_EQ(e.ultima.saldo, Money::fromUnits(19));

    // A zero running balance prints blank.
    conto(QStringLiteral("00053"), QStringLiteral("s"), QStringLiteral("Spese"), 0, 0, 0);
    stampa(r);
    EXPECT_EQ(tutte()[11].right(15), b(15));
}

// The Lire edition's "Importi in Euro": 1.000 Lire print 0,52; "Saldo Finale"
// from the converted pieces, 1,04 where the converted balance is 1,03.
TEST_F(AccountCard, LireEditionInEuro)
{
    conto(QStringLiteral("00053"), QStringLiteral("s"), QStringLiteral("Spese"), 1000, 1000, 0);
    linea({QStringLiteral("00053"), QStringLiteral("20050110"), 1000, 0});
    RichiestaSchede r = richiesta(QStringLiteral("00053"));
    r.valuta.edizione = Edition::Lire;
    r.valuta.convertita = true;
    stampa(r);
    const QStringList l = tutte();
    ASSERT_EQ(l.size(), 8 + 2 + 6);
    EXPECT_EQ(l[9], b(11) + pad("Fattura", 36) + dx("0,52", 14) + b(14) + dx("1,04", 15));
    EXPECT_EQ(l[14].right(15), dx("1,04", 15));
    // The plain Lire print: whole Lire, the stored balance.
    r.valuta.convertita = false;
    stampa(r);
    const QStringList p = tutte();
    EXPECT_EQ(p[9], b(11) + pad("Fattura", 36) + dx("1.000", 14) + b(14) + dx("2.000", 15));
    EXPECT_EQ(p[14].right(15), dx("2.000", 15));
}

// A failed journal read gives the print up after the status check.
TEST_F(AccountCard, FailedReadGivesThePrintUp)
{
    for (int i = 0; i < 20; ++i)
        linea({QStringLiteral("00053"), QStringLiteral("20050110"), 1, 0});
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 10 ? int(VmxIoError) : 0;
    });
    const EsitoSchede e = stampa(richiesta(QStringLiteral("00053")));
    testhooks::setHook({});
    EXPECT_TRUE(e.letturaFallita);
    EXPECT_EQ(e.esito, EsitoStampa::Fallito);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_TRUE(shown(*fake, QStringLiteral("Errore:  14")));
}

// The print of the company in use stops when the year's status cannot be read.
TEST_F(AccountCard, YearStatusUnreadableStopsThePrint)
{
    ASSERT_EQ(VmxDelete(ct, QStringLiteral("1")), VmxOk);
    RichiestaSchede r = richiesta(QStringLiteral("00053"));
    const EsitoSchede e = stampaSchedeInUso(r, s);
    EXPECT_TRUE(e.letturaFallita);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_TRUE(shown(*fake, QStringLiteral("1041")));
}

}  // namespace
}  // namespace bookstest

namespace bookstest {
namespace {

// The one-pass totals of every card agree with each card's own walk: range
// sums, lines, and the final balance with the opening offset taken once.
TEST_F(AccountCard, TotalsOfEveryCardInOnePass)
{
    anno(QStringLiteral("n"), QStringLiteral("20050101"));
    conto(QStringLiteral("00053"), QStringLiteral("s"), QStringLiteral("Spese"), 1000, 0, 0);
    conto(QStringLiteral("00051"), QStringLiteral("c"), QStringLiteral("Rossi"), 20, 0, 0);
    for (const QString& c : {QStringLiteral("00053"), QStringLiteral("00051")}) {
        Linea ap{c, QStringLiteral("20050101"), 1000, 0};
        ap.tipo = QStringLiteral("ap");
        linea(ap);
        linea(ap);
    }
    linea({QStringLiteral("00053"), QStringLiteral("20041231"), 9, 0});
    linea({QStringLiteral("00053"), QStringLiteral("20050210"), 0, 30.5});
    linea({QStringLiteral("00051"), QStringLiteral("20050301"), 12.25, 0});
    linea({QStringLiteral("00053"), QStringLiteral("20050401"), 5, 0});
    ParametriScheda p;
    p.anno = QStringLiteral("2005");
    p.dalla = QStringLiteral("20050201");
    p.alla = QStringLiteral("20050331");
    p.bilancioapertura = QStringLiteral("n");
    p.dataapertura = QStringLiteral("20050101");
    std::map<QString, RecPianoConti> conti;
    for (const QString& c : {QStringLiteral("00051"), QStringLiteral("00052"), QStringLiteral("00053")})
        conti.emplace(c, account(c));
    const auto tutti = totaliSchede(mc, conti, p);
    ASSERT_EQ(tutti.size(), 3u);
    for (const auto& [k, t] : tutti) {
        SCOPED_TRACE(k.toStdString());
        const TotaliScheda una = scorriScheda(mc, k, conti.at(k), p);
        EXPECT_EQ(t.dare, una.dare);
        EXPECT_EQ(t.avere, una.avere);
        EXPECT_EQ(t.saldo, una.saldo);
        EXPECT_EQ(t.righe, una.righe);
        EXPECT_FALSE(t.letturaFallita);
    }
    EXPECT_EQ(tutti.at(QStringLiteral("00053")).saldo, Money::fromUnits(2000 + 5) - Money::fromCents(3050));
}

}  // namespace
}  // namespace bookstest
