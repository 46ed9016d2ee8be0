#include "vat/annuallists.h"

#include "core/engine/testhooks.h"
#include "core/engine/unit.h"
#include "vat/registers_fixture.h"

namespace vattest {
namespace {

using bookstest::shown;

const QString kRegola1 = QString(95, QChar(0x00AF));
const QString kRegola2 = b(5) + QString(90, QLatin1Char('-'));

// Amounts of the supplier lines, each right-aligned in 15.
QString f15(std::initializer_list<const char*> importi)
{
    QString t;
    for (const char* i : importi)
        t += dx(QString::fromUtf8(i), 15);
    return t;
}

// Customer lines: A in 15, then B, C and the total in 20.
QString c20(const char* a, const char* bb, const char* c, const char* tot)
{
    return dx(QString::fromUtf8(a), 15) + dx(QString::fromUtf8(bb), 20) + dx(QString::fromUtf8(c), 20)
           + dx(QString::fromUtf8(tot), 20);
}

const QString kZeriFornitori = f15({"0,00", "0,00", "0,00", "0,00", "0,00"});

class Elenchi : public Registri {
protected:
    EsitoElenco stampa(const DescrizioneElenco& elenco, std::array<QString, 3> c = {}, const QString& d = {},
                       bool lire = false)
    {
        RichiestaElenco r;
        r.elenco = &elenco;
        r.anno = QStringLiteral("2002");
        r.codiciC = c;
        r.codiceD = d;
        r.azienda.ragionesociale = QStringLiteral("Dichiarante S.p.A.");
        r.azienda.partitaiva = QStringLiteral("09876543210");
        r.lire = lire;
        const VmxHandle h = bookstest::openArchive(elenco.registro);
        const EsitoElenco e = stampaElenco(r, h, contesto().archivi.archivio[kArchivioPc], superficie);
        VmxClose(h);
        return e;
    }
    EsitoElenco fornitori(std::array<QString, 3> c = {"E1", "X2", "X3"}, const QString& d = QStringLiteral("N8"),
                          bool lire = false)
    {
        return stampa(kElencoFornitori, c, d, lire);
    }

    // A supplier with a VAT number.
    void fornitore(const QString& chiave, const QString& nome, const QString& piva = QStringLiteral("01234567890"))
    {
        anagrafica(chiave, QStringLiteral("f"), nome, QStringLiteral("Via ") + nome, QStringLiteral("Citta ") + nome,
                   piva);
    }

    SuperficieStampa superficie;
};

TEST_F(Elenchi, HeadingLinesOfTheTwoLists)
{
    const DatiAzienda azienda{QStringLiteral("Dichiarante S.p.A."), {}, {}, QStringLiteral("09876543210")};
    const QStringList comune{
        QStringLiteral("Dichiarante: Dichiarante S.p.A.                                     Partita iva: 09876543210"),
        kRegola1,
        QStringLiteral("     Denominazione o Rag.Sociale o Cognome e Nome   Sede, Domicilio, Via e n.civico,  Comune"),
        kRegola2,
    };
    const QStringList coda{
        QStringLiteral("N.   ") + QString(90, QLatin1Char('-')),
        QStringLiteral("Prog.  Partita iva                         Da fatture emesse nell'anno"),
        kRegola2,
        QStringLiteral("     PF - da barrare se persona fisica     Da fatture emesse nell'anno precedente "),
        kRegola1,
    };
    QStringList fornitori{b(40) + QStringLiteral("ELENCO FORNITORI") + b(32) + QStringLiteral("Pag. 3")};
    fornitori << comune
              << QStringLiteral("                  N.  (A)Operazioni  (B)Imposte     (C)Acq.senza   (D)Acquisti non       Totale")
              << QStringLiteral("                Fatt.    imponibili     addebitate     imposta        imp.art.8/2c    (A+B+C+D)")
              << coda;
    EXPECT_EQ(intestazioneElenco(kElencoFornitori, azienda, 3), fornitori);
    QStringList clienti{b(40) + QStringLiteral("ELENCO CLIENTI  ") + b(32) + QStringLiteral("Pag. 1")};
    clienti << comune
            << QStringLiteral("                      (A)Operazioni       (B)Imposte          (C)Non imponibili          Totale")
            << QStringLiteral("                         imponibili          addebitate          ed esenti              (A+B+C)")
            << coda;
    EXPECT_EQ(intestazioneElenco(kElencoClienti, azienda, 1), clienti);
    // A name longer than its column is cut to it.
    const DatiAzienda lunga{QString(45, QLatin1Char('x')), {}, {}, QStringLiteral("1")};
    EXPECT_EQ(intestazioneElenco(kElencoFornitori, lunga, 1)[1],
              QStringLiteral("Dichiarante: ") + QString(40, QLatin1Char('x')) + b(15) + QStringLiteral("Partita iva: 1"));
}

// The supplier of the declaration example, alone in the register.
TEST_F(Elenchi, OneSupplierOverBothPeriods)
{
    anagrafica(QStringLiteral("00060"), QStringLiteral("f"), QStringLiteral("Alfa Srl"), QStringLiteral("Via Roma 1"),
               QStringLiteral("Milano"), QStringLiteral("01234567890"));
    acquisto("00060", "000101", "10/01/2002", "20", " 20", 1000, 200);
    acquisto("00060", "000101", "10/01/2002", "E1", " 0", 50, 0);
    acquisto("00060", "000102", "31/12/2001", "20", " 20", 300, 60);
    acquisto("00060", "000103", "05/02/2002", "N8", " 0", 200, 0);
    acquisto("00060", "000104", "20/03/2002", "20", " 20", -100, -20);
    acquisto("00060", "000105", "25/03/2002", "F0", " 0", 70, 0);

    const EsitoElenco e = fornitori({"E1", "", ""});
    EXPECT_EQ(e.esito, EsitoStampa::Stampato);
    EXPECT_FALSE(e.letturaFallita);
    EXPECT_EQ(e.conti, 1);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 1u);
    const QStringList& r = p[0];
    ASSERT_EQ(r.size(), 12 + 4 + 4);
    EXPECT_EQ(r[0], b(40) + QStringLiteral("ELENCO FORNITORI") + b(32) + QStringLiteral("Pag. 1"));
    const QStringList blocco{
        QStringLiteral("     Alfa Srl                       Via Roma 1                     Milano                        "),
        QStringLiteral("   1 01234567890   4") + f15({"900,00", "180,00", "50,00", "200,00", "1.330,00"}),
        b(5) + QStringLiteral("PF") + b(10) + QStringLiteral("  1") + f15({"300,00", "60,00", "0,00", "0,00", "360,00"}),
        kRegola1,
    };
    EXPECT_EQ(r.mid(12, 4), blocco);
    EXPECT_EQ(blocco[0].size(), 97);
    EXPECT_EQ(blocco[1].size(), 95);
    const QStringList chiusura{
        QStringLiteral("Dati relativi import."),
        QStringLiteral("Riporti prec.      0") + kZeriFornitori,
        QStringLiteral("Totali             5") + f15({"1.200,00", "240,00", "50,00", "200,00", "1.690,00"}),
        kRegola1,
    };
    EXPECT_EQ(r.mid(16), chiusura);
    EXPECT_EQ(e.totali.fatture, 5);
    EXPECT_EQ(e.totali.totale(), Money::fromUnits(1690));
    EXPECT_TRUE(fake->messages().empty());
}

// Where a line goes: one supplier's lines, the codes of the boxes, its year
// line and its other-years line.
TEST_F(Elenchi, ColumnsOfTheLines)
{
    struct Linea {
        const char* numero;
        const char* data;
        const char* codice;
        const char* aliquota;
        double imponibile, iva;
    };
    struct Caso {
        const char* nome;
        std::array<QString, 3> c;
        const char* d;
        std::vector<Linea> linee;
        QString anno, altri;  // after the VAT number
    };
    const QString zeri = kZeriFornitori;
    const Caso casi[] = {
        {"a C code goes to C whatever its rate, its VAT nowhere",
         {"X1", "E1", "X3"}, "N8", {{"000001", "10/01/2002", "E1", " 20", 100, 20}},
         QStringLiteral("   1") + f15({"0,00", "0,00", "100,00", "0,00", "100,00"}), QStringLiteral("  0") + zeri},
        {"a code in a C box and in the D box counts twice",
         {"N8", "", ""}, "N8", {{"000001", "10/01/2002", "N8", " 0", 200, 0}},
         QStringLiteral("   1") + f15({"0,00", "0,00", "200,00", "200,00", "400,00"}), QStringLiteral("  0") + zeri},
        {"a rate-0 code in no box counts only as an invoice",
         {"X1", "X2", "X3"}, "N8", {{"000001", "10/01/2002", "F0", " 0", 70, 0}},
         QStringLiteral("   1") + zeri, QStringLiteral("  0") + zeri},
        {"an empty C box takes the lines without code",
         {"", "X2", "X3"}, "N8",
         {{"000001", "10/01/2002", "", " 20", 100, 20}, {"000002", "11/01/2002", "20", " 20", 50, 10}},
         QStringLiteral("   2") + f15({"50,00", "10,00", "100,00", "0,00", "160,00"}), QStringLiteral("  0") + zeri},
        {"codes are compared with their case",
         {"E1", "X2", "X3"}, "N8", {{"000001", "10/01/2002", "e1", " 20", 100, 20}},
         QStringLiteral("   1") + f15({"100,00", "20,00", "0,00", "0,00", "120,00"}), QStringLiteral("  0") + zeri},
        {"a later year's date goes to the other years",
         {"X1", "X2", "X3"}, "N8",
         {{"000001", "05/01/2003", "20", " 20", 100, 20}, {"000002", "31/12/2001", "20", " 20", 10, 2}},
         QStringLiteral("   0") + zeri, QStringLiteral("  2") + f15({"110,00", "22,00", "0,00", "0,00", "132,00"})},
        {"two lines of one invoice are one invoice, a credit note one more",
         {"X1", "X2", "X3"}, "N8",
         {{"000001", "10/01/2002", "20", " 20", 100, 20},
          {"000001", "10/01/2002", "10", " 10", 50, 5},
          {"000002", "12/01/2002", "20", " 20", -30, -6}},
         QStringLiteral("   2") + f15({"120,00", "19,00", "0,00", "0,00", "139,00"}), QStringLiteral("  0") + zeri},
        {"only the last two digits of the year count",
         {"X1", "X2", "X3"}, "N8", {{"000001", "10/01/1902", "20", " 20", 100, 20}},
         QStringLiteral("   1") + f15({"100,00", "20,00", "0,00", "0,00", "120,00"}), QStringLiteral("  0") + zeri},
    };
    fornitore(QStringLiteral("00060"), QStringLiteral("Alfa"));
    for (const Caso& c : casi) {
        svuota(QStringLiteral("ia"));
        for (const Linea& l : c.linee)
            acquisto("00060", l.numero, l.data, l.codice, l.aliquota, l.imponibile, l.iva);
        fornitori(c.c, QString::fromUtf8(c.d));
        const QStringList r = righe();
        ASSERT_GE(r.size(), 15) << c.nome;
        EXPECT_EQ(r[13], QStringLiteral("   1 01234567890") + c.anno) << c.nome;
        EXPECT_EQ(r[14], b(5) + QStringLiteral("PF") + b(10) + c.altri) << c.nome;
    }
}

TEST_F(Elenchi, CustomerListHasThreeColumnsAndNoCounts)
{
    anagrafica(QStringLiteral("00070"), QStringLiteral("c"), QStringLiteral("Beta Spa"), QStringLiteral("Corso Italia 2"),
               QStringLiteral("Torino"), QStringLiteral("11111111111"));
    vendita("00070", "00001", "15/01/2002", "20", " 20", 2000, 400);
    vendita("00070", "00002", "16/01/2002", "NI", " 0", 500, 0);
    vendita("00070", "00003", "20/12/2001", "20", " 20", 100, 20);
    const EsitoElenco e = stampa(kElencoClienti, {"NI", "", "X3"});
    EXPECT_EQ(e.conti, 1);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 12 + 4 + 3);
    EXPECT_EQ(r[0], b(40) + QStringLiteral("ELENCO CLIENTI  ") + b(32) + QStringLiteral("Pag. 1"));
    EXPECT_EQ(r[13], QStringLiteral("   1 11111111111    ") + c20("2.000,00", "400,00", "500,00", "2.900,00"));
    EXPECT_EQ(r[14], b(5) + QStringLiteral("PF") + b(13) + c20("100,00", "20,00", "0,00", "120,00"));
    EXPECT_EQ(r[13].size(), 95);
    // No closing line before the summary.
    EXPECT_EQ(r[16], QStringLiteral("Riporti prec.       ") + c20("0,00", "0,00", "0,00", "0,00"));
    EXPECT_EQ(r[17], QStringLiteral("Totali              ") + c20("2.100,00", "420,00", "500,00", "3.020,00"));
    EXPECT_EQ(r[18], kRegola1);
}

TEST_F(Elenchi, EmptyRegisterPrintsTheHeadingAndZeroSummary)
{
    fornitori();
    QStringList r = righe();
    ASSERT_EQ(r.size(), 16);
    EXPECT_EQ(r.mid(12), (QStringList{QStringLiteral("Dati relativi import."),
                                      QStringLiteral("Riporti prec.      0") + kZeriFornitori,
                                      QStringLiteral("Totali             0") + kZeriFornitori, kRegola1}));
    stampa(kElencoClienti);
    r = righe();
    ASSERT_EQ(r.size(), 15);
    EXPECT_EQ(r[12], QStringLiteral("Riporti prec.       ") + c20("0,00", "0,00", "0,00", "0,00"));
    EXPECT_EQ(r[13], QStringLiteral("Totali              ") + c20("0,00", "0,00", "0,00", "0,00"));
}

// Fourteen printable suppliers (key order), each with one invoice of 100 + 20.
class PagineElenco : public Elenchi {
protected:
    void fornitoriNumerati(int n)
    {
        for (int i = 1; i <= n; ++i) {
            const QString k = QStringLiteral("%1").arg(100 + i, 5, 10, QLatin1Char('0'));
            fornitore(k, QStringLiteral("Fornitore %1").arg(i), QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
            acquisto(k, "000001", "10/01/2002", "20", " 20", 100, 20);
        }
    }
};

TEST_F(PagineElenco, ThirteenAccountsEndAPageAndCarryTheirTotals)
{
    fornitoriNumerati(14);
    const EsitoElenco e = fornitori();
    EXPECT_EQ(e.conti, 14);
    EXPECT_EQ(e.pagine, 2);
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(p[0].size(), 67);
    EXPECT_EQ(p[0][12 + 12 * 4 + 1], QStringLiteral("  13 00000000013   1") + f15({"100,00", "20,00", "0,00", "0,00", "120,00"}));
    EXPECT_EQ(p[0][64], QStringLiteral("Riporti prec.      0") + kZeriFornitori);
    const QString totale1 = f15({"1.300,00", "260,00", "0,00", "0,00", "1.560,00"});
    EXPECT_EQ(p[0][65], QStringLiteral("Totali            13") + totale1);
    EXPECT_EQ(p[0][66], kRegola1);
    EXPECT_EQ(p[1][0], b(40) + QStringLiteral("ELENCO FORNITORI") + b(32) + QStringLiteral("Pag. 2"));
    EXPECT_EQ(p[1][13], QStringLiteral("  14 00000000014   1") + f15({"100,00", "20,00", "0,00", "0,00", "120,00"}));
    ASSERT_EQ(p[1].size(), 12 + 4 + 4);
    EXPECT_EQ(p[1][16], QStringLiteral("Dati relativi import."));
    EXPECT_EQ(p[1][17], QStringLiteral("Riporti prec.     13") + totale1);
    EXPECT_EQ(p[1][18], QStringLiteral("Totali            14") + f15({"1.400,00", "280,00", "0,00", "0,00", "1.680,00"}));
    EXPECT_EQ(e.totali.totale(), Money::fromUnits(1680));
}

TEST_F(PagineElenco, ExactlyThirteenLeaveTheSummaryAloneOnANewPage)
{
    fornitoriNumerati(13);
    fornitori();
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].size(), 67);
    const QString totale = f15({"1.300,00", "260,00", "0,00", "0,00", "1.560,00"});
    QStringList atteso = intestazioneElenco(
        kElencoFornitori, DatiAzienda{QStringLiteral("Dichiarante S.p.A."), {}, {}, QStringLiteral("09876543210")}, 2);
    atteso << QStringLiteral("Dati relativi import.") << QStringLiteral("Riporti prec.     13") + totale
           << QStringLiteral("Totali            13") + totale << kRegola1;
    EXPECT_EQ(p[1], atteso);
}

// Accounts without VAT number or missing from the chart are left out; the
// others keep consecutive numbers.
TEST_F(Elenchi, AccountsLeftOutKeepTheNumberingConsecutive)
{
    fornitore(QStringLiteral("00061"), QStringLiteral("Uno"));
    anagrafica(QStringLiteral("00062"), QStringLiteral("f"), QStringLiteral("Senza partita iva"));
    // 00063 is not in the chart.
    fornitore(QStringLiteral("00064"), QStringLiteral("Quattro"));
    // 00065, the last, is not in the chart either.
    for (const char* k : {"00061", "00062", "00063", "00064", "00065"})
        acquisto(k, "000001", "10/01/2002", "20", " 20", 100, 20);
    acquisto(QString(), "000009", "10/01/2002", "20", " 20", 999, 99);  // no account: not read

    const EsitoElenco e = fornitori();
    EXPECT_EQ(e.conti, 2);
    const QStringList r = righe();
    ASSERT_EQ(r.size(), 12 + 8 + 4);
    EXPECT_EQ(r[12], b(5) + sx("Uno", 30) + " " + sx("Via Uno", 30) + " " + sx("Citta Uno", 30));
    EXPECT_TRUE(r[13].startsWith(QStringLiteral("   1 ")));
    EXPECT_EQ(r[16].left(12), QStringLiteral("     Quattro"));
    EXPECT_TRUE(r[17].startsWith(QStringLiteral("   2 ")));
    EXPECT_EQ(r[22], QStringLiteral("Totali             2") + f15({"200,00", "40,00", "0,00", "0,00", "240,00"}));
    // The missing ones reported at their place: during the walk, and after it.
    const std::vector<QString> m = fake->messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Posizione:  1097"))) << qPrintable(m[0]);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Archivio: piano conti"))) << qPrintable(m[0]);
    EXPECT_TRUE(m[1].contains(QStringLiteral("Posizione:  1098"))) << qPrintable(m[1]);
}

TEST_F(Elenchi, CustomerPositionsOfTheAccountRead)
{
    for (const char* k : {"00071", "00072"})
        vendita(k, "00001", "10/01/2002", "20", " 20", 100, 20);
    EXPECT_EQ(stampa(kElencoClienti).conti, 0);
    const std::vector<QString> m = fake->messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Posizione:  1099"))) << qPrintable(m[0]);
    EXPECT_TRUE(m[1].contains(QStringLiteral("Posizione:  1100"))) << qPrintable(m[1]);
}

// Lire: each column of a printed account rounded to the thousand, a
// remainder of exactly 500 down; the totals add the rounded columns.
TEST_F(Elenchi, LireRoundEachColumnToTheThousand)
{
    struct Caso {
        double a, bb;
        QString anno;
    } casi[] = {
        {1500, 300, f15({"1.000", "0", "0", "0", "1.000"})},
        {1501, 501, f15({"2.000", "1.000", "0", "0", "3.000"})},
        {-1500, -1499, f15({"-2.000", "-1.000", "0", "0", "-3.000"})},
        {499, 500, f15({"0", "0", "0", "0", "0"})},
    };
    fornitore(QStringLiteral("00060"), QStringLiteral("Alfa"));
    for (const Caso& c : casi) {
        svuota(QStringLiteral("ia"));
        acquisto("00060", "000001", "10/01/2002", "20", " 20", c.a, c.bb);
        fornitori({"X1", "X2", "X3"}, QStringLiteral("N8"), true);
        const QStringList r = righe();
        ASSERT_GE(r.size(), 15);
        EXPECT_EQ(r[13], QStringLiteral("   1 01234567890   1") + c.anno) << c.a;
    }
    // Two accounts of 1.500 each: 1.000 + 1.000, not the rounded 3.000.
    svuota(QStringLiteral("ia"));
    fornitore(QStringLiteral("00061"), QStringLiteral("Beta"));
    acquisto("00060", "000001", "10/01/2002", "20", " 20", 1500, 0);
    acquisto("00061", "000001", "10/01/2002", "20", " 20", 1500, 0);
    const EsitoElenco e = fornitori({"X1", "X2", "X3"}, QStringLiteral("N8"), true);
    EXPECT_EQ(e.totali.a, Money::fromUnits(2000));
}

// A read failing anywhere (the walk or an account) is reported and nothing
// is printed.
TEST_F(Elenchi, AFailedReadPrintsNothing)
{
    for (int i = 1; i <= 4; ++i) {
        fornitore(QStringLiteral("0006%1").arg(i), QStringLiteral("F%1").arg(i));
        acquisto(QStringLiteral("0006%1").arg(i), "000001", "10/01/2002", "20", " 20", 100, 20);
        acquisto(QStringLiteral("0006%1").arg(i), "000002", "10/01/2002", "20", " 20", 100, 20);
    }
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        if (p == testhooks::Point::Read)
            ++letture;
        return 0;
    });
    ASSERT_EQ(fornitori().conti, 4);
    const int tutte = letture;
    ASSERT_GE(tutte, 8 + 4);
    for (int n = 1; n <= tutte; ++n) {
        uscita.stampati.clear();
        fake->clear();
        letture = 0;
        testhooks::setHook([&](testhooks::Point p, int) {
            return p == testhooks::Point::Read && ++letture == n ? int(VmxIoError) : 0;
        });
        const EsitoElenco e = fornitori();
        testhooks::setHook({});
        EXPECT_TRUE(e.letturaFallita) << n;
        EXPECT_EQ(e.esito, EsitoStampa::Fallito) << n;
        EXPECT_TRUE(uscita.stampati.empty()) << n;
        EXPECT_TRUE(shown(*fake, QStringLiteral("Errore:  14"))) << n;
    }
}

// An account's lines have no bound: 1.000 invoices of one supplier in one year.
TEST_F(Elenchi, AnAccountMayHaveAnyNumberOfLines)
{
    fornitore(QStringLiteral("00060"), QStringLiteral("Alfa"));
    {
        const VmxHandle ia = bookstest::openArchive(QStringLiteral("ia"));
        Unit u;
        for (int i = 1; i <= 1000; ++i) {
            RecIvaAcquisti r;
            r.fornitore = QStringLiteral("00060");
            r.numerodocumento = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
            r.datadocumento = QStringLiteral("10/01/2002");
            r.codiva = QStringLiteral("20");
            r.aliquota = QStringLiteral(" 20");
            r.imponibile = 10.01;
            r.importoiva = 2;
            ASSERT_EQ(VmxPut(ia, chiaveRegistro(i), r, VmxWrite), VmxOk);
        }
        ASSERT_EQ(u.commit(), VmxOk);
        VmxClose(ia);
    }
    fornitori();
    const QStringList r = righe();
    ASSERT_GE(r.size(), 15);
    // 1000 invoices are wider than their column: the line grows.
    EXPECT_EQ(r[13], QStringLiteral("   1 01234567890  1000") + f15({"10.010,00", "2.000,00", "0,00", "0,00", "12.010,00"}));
}

// A register that cannot be opened is reported by the open; nothing is printed.
TEST_F(Elenchi, ARegisterThatCannotBeOpenedPrintsNothing)
{
    const Contesto& c = contesto();
    ASSERT_EQ(VmxKill(nomeArchivio(c.sessione.cartelladati, QStringLiteral("iv"), c.sessione.annolavoro,
                                   c.sessione.codiceazienda)),
              VmxOk);
    RichiestaElenco r;
    r.elenco = &kElencoClienti;
    const EsitoElenco e = stampaElencoInUso(r);
    EXPECT_TRUE(e.letturaFallita);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_TRUE(shown(*fake, QStringLiteral("Archivio: iva vendite")));
}

// Cut texts, never cut numbers: a name over 30 characters is cut, an amount
// wider than its column makes the line longer.
TEST_F(Elenchi, TextsAreCutNumbersNever)
{
    anagrafica(QStringLiteral("00060"), QStringLiteral("f"), QString(35, QLatin1Char('n')), QStringLiteral("Via"),
               QStringLiteral("Citta"), QStringLiteral("0123456789012345"));
    acquisto("00060", "000001", "10/01/2002", "20", " 20", 12345678901.5, 0);
    fornitori();
    const QStringList r = righe();
    ASSERT_GE(r.size(), 15);
    EXPECT_EQ(r[12].mid(5, 31), QString(30, QLatin1Char('n')) + QLatin1Char(' '));
    EXPECT_TRUE(r[13].startsWith(QStringLiteral("   1 01234567890   1 12.345.678.901,50"))) << qPrintable(r[13]);
}

}  // namespace
}  // namespace vattest
