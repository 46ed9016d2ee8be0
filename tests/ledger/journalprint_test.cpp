#include "company/workarchive.h"
#include "core/dates.h"
#include "core/engine/testhooks.h"
#include "core/format.h"
#include "core/keys.h"
#include "ledger/journalprint.h"
#include "printing/pdf_stream.h"
#include "printing/print_fixture.h"
#include "support/books_fixture.h"
#include "support/pdf_text.h"

#include <QTemporaryDir>

namespace bookstest {
namespace {

const QString kMacron = QString(97, QChar(0x00AF));
const QString kTrattini = QString(97, QLatin1Char('-'));
const QString kColonne2 =
    QStringLiteral("  Descrizione movimento                Conto                                   Dare         Avere");

QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString pad(const QString& t, int n) { return t + b(n - int(t.size())); }
QString dx(const QString& t, int n) { return b(n - int(t.size())) + t; }

// The printer, the PDF file and the preview of these tests.
class Uscita : public test::UscitaProva {
public:
    bool flusso = false;  // PDF through our own writer, page by page
    EsitoStampa esitoAnteprima = EsitoStampa::Annullato;
    std::unique_ptr<FlussoStampa> flussoPdf(const QString& p) override
    {
        if (!flusso)
            return nullptr;
        return std::make_unique<FlussoPdf>(p);
    }
    EsitoStampa anteprima(SuperficieStampa&) override
    {
        ++anteprime;
        return esitoAnteprima;
    }
};

class JournalPrint : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        const Contesto& c = contesto();
        ASSERT_EQ(creaArchivio(c.sessione.cartelladati, QStringLiteral("mc"), c.sessione.annolavoro,
                               c.sessione.codiceazienda, 0),
                  VmxOk);
        mc = openArchive(QStringLiteral("mc"));
        installaUscitaStampa(&uscita);
        contesto().stampa.caratterestampa = QStringLiteral("Courier New");
        contesto().stampa.dimensionecarattere = 10;
        contesto().stampa.righepagina = 65;
        putAccount(QStringLiteral("00051"), QStringLiteral("c"), QString(), QString(), QStringLiteral("Rossi"));
        putAccount(QStringLiteral("00052"), QStringLiteral("f"), QString(), QString(), QStringLiteral("Bianchi"));
        putAccount(QStringLiteral("00053"), QStringLiteral("s"), QString(), QString(), QStringLiteral("Spese"));
        putCounter(QStringLiteral("giornale"), 0, QString());
    }
    void TearDown() override
    {
        VmxClose(mc);
        installaUscitaStampa(nullptr);
        Books::TearDown();
    }

    void linea(int n, const QString& data, const QString& reg, const QString& conto, double dare, double avere,
               const QString& descrizione = QStringLiteral("Fattura"), const QString& numdoc = QStringLiteral("000012"),
               const QString& protocollo = QString())
    {
        RecMovContabili m;
        m.dataregistrazione = data;
        m.numerodocumento = numdoc;
        m.datadocumento = data;
        m.protocollo = protocollo;
        m.sottoconto = conto;
        m.dare = dare;
        m.avere = avere;
        m.numeroregistrazione = reg;
        m.descrizione = descrizione;
        m.datanumero = data + numdoc;
        m.sottocontodata = conto + data;
        ASSERT_EQ(VmxPut(mc, chiaveNumerata(n), m, VmxWrite), VmxOk);
    }

    RichiestaGiornale richiesta(const VarianteGiornale& v, const QString& dalla = {}, const QString& alla = {})
    {
        RichiestaGiornale r;
        r.variante = &v;
        r.anno = QStringLiteral("2005");
        r.dallaData = dalla;
        r.allaData = alla;
        r.dataStampa = QStringLiteral("15/03/2005");
        r.azienda = DatiAzienda{QStringLiteral("Ditta Rossi S.r.l."), QStringLiteral("Via Roma 1"),
                                QStringLiteral("20100 Milano"), QStringLiteral("01234567890")};
        r.pr = contesto().archivi.archivio[kArchivioPr];
        return r;
    }

    EsitoGiornale stampa(const RichiestaGiornale& r) { return stampaGiornale(r, mc, contesto().archivi.archivio[kArchivioPc], s); }

    std::vector<QStringList> pagine() const { return uscita.pagineStampate(); }
    QStringList tutte() const { return uscita.righeStampate(); }

    VmxHandle mc = 0;
    Uscita uscita;
    SuperficieStampa s;
};

// Lines before "Dalla data" count in the progressive totals only, lines after
// "Alla data" nowhere; a zero amount prints blank; page 1 reads "Pag.  1".
TEST_F(JournalPrint, JournalBetweenTwoDatesWithRangeAndProgressiveTotals)
{
    linea(1, "20050105", "1", "00051", 100, 0);
    linea(2, "20050105", "1", "00053", 0, 100);
    linea(3, "20050210", "3", "00051", 1234.5, 0, "Fattura", "000045", "00007");
    linea(4, "20050210", "3", "00053", 0, 1234.5, "Fattura", "000045", "00007");
    linea(5, "20050212", "5", "00052", 0.25, 0, "Arrotondamento", "000000");
    linea(6, "20050401", "6", "00051", 999, 0);
    const EsitoGiornale e = stampa(richiesta(kStampaPrimaNota, "20050201", "20050228"));
    EXPECT_EQ(e.esito, EsitoStampa::Stampato);
    EXPECT_EQ(e.righe, 3);
    const QStringList attese{
        kMacron,
        QStringLiteral("Data: 15/03/2005") + b(27) + QStringLiteral("PRIMA NOTA") + b(33) + QStringLiteral("Pag.  1"),
        QStringLiteral("Ditta Rossi S.r.l."),
        kMacron,
        QStringLiteral("Data reg.    N. e data doc.   Prot."),
        kColonne2,
        kTrattini,
        QStringLiteral("10/02/2005     45 10/02/2005     7"),
        QStringLiteral("  ") + pad("Fattura", 37) + pad("Rossi", 30) + dx("1.234,50", 14) + b(14),
        QStringLiteral("10/02/2005     45 10/02/2005     7"),
        QStringLiteral("  ") + pad("Fattura", 37) + pad("Spese", 30) + b(14) + dx("1.234,50", 14),
        kTrattini,
        QStringLiteral("12/02/2005      0 12/02/2005") + b(6),
        QStringLiteral("  ") + pad("Arrotondamento", 37) + pad("Bianchi", 30) + dx("0,25", 14) + b(14),
        kMacron,
        QStringLiteral("Totali periodo     ") + b(8) + QStringLiteral("Totali progressivi "),
        QStringLiteral("Dare : 1.234,75            Dare : 1.334,75"),
        QStringLiteral("Avere: 1.234,50            Avere: 1.334,50"),
        kMacron,
    };
    EXPECT_EQ(tutte(), attese);
    EXPECT_EQ(e.progressivoDare, Money::fromCents(133475));
}

// A range without lines prints the heading and the totals block: range 0,00,
// progressive totals up to "Alla data".
TEST_F(JournalPrint, EmptyRangePrintsHeadingAndTotals)
{
    linea(1, "20050105", "1", "00051", 100, 0);
    linea(2, "20050105", "1", "00053", 0, 100);
    linea(3, "20050320", "3", "00051", 7, 0);
    stampa(richiesta(kStampaPrimaNota, "20050201", "20050228"));
    const QStringList r = tutte();
    ASSERT_EQ(r.size(), 11);
    EXPECT_EQ(r[5], kColonne2);
    EXPECT_EQ(r.mid(6), (QStringList{kMacron, QStringLiteral("Totali periodo     ") + b(4) + QStringLiteral("Totali progressivi "),
                                     QStringLiteral("Dare : 0,00            Dare : 100,00"),
                                     QStringLiteral("Avere: 0,00            Avere: 100,00"), kMacron}));
}

// The two checks of OK on the dates.
// The two lines of a journal line, column by column: dates as
// "dd/mm/yyyy" (blank when missing), numbers never cut, descriptions cut,
// amounts as the program's amount patterns print them (blank when zero),
// halves away from zero, in euro and in whole lire.
TEST(JournalLines, ColumnsAsPrinted)
{
    struct Prima { const char *data, *numero, *datadoc, *protocollo, *attesa; };
    const Prima prime[] = {
        {"20050107", "0012", "20050106", "00051", "07/01/2005     12 06/01/2005    51"},
        {"20050107", "", "", "", "07/01/2005      0" "           " "      "},
        {"20050107", "12345678", "        ", "0", "07/01/2005 12345678" "           " "      "},
        {"20050107", "A12", "20050106", "7bis", "07/01/2005      0 06/01/2005     7"},
        {"        ", "1", "2005010", "123456", "                1 10/01/2005 123456"},
    };
    for (const Prima& c : prime) {
        SCOPED_TRACE(c.attesa);
        EXPECT_EQ(primaRigaMovimento(QString::fromUtf8(c.data), QString::fromUtf8(c.numero),
                                     QString::fromUtf8(c.datadoc), QString::fromUtf8(c.protocollo)),
                  QString::fromUtf8(c.attesa));
    }
    const double importi[] = {0.004, 0.005, -0.005, 0.01, -0.01, 0.5, -0.49, 1, 999.995, 1234.5,
                              -1234567.891, 12345678.9, 999999999.994, -999999999.995, 4.4999, 1e13};
    for (double v : importi) {
        for (bool lire : {false, true}) {
            SCOPED_TRACE(testing::Message() << v << (lire ? " lire" : " euro"));
            const Money m = Money::fromDouble(v);
            const QString pattern = lire ? QStringLiteral("#,###,###,###") : QStringLiteral("##,###,##0.00");
            const QString atteso = m.isZero() ? b(14) : dx(formatta(m, pattern), 14);
            const QString r = secondaRigaMovimento(QStringLiteral("Descrizione lunga più di trentasette caratteri"),
                                                   QStringLiteral("Cassa"), v, -v, lire);
            EXPECT_EQ(r, b(2) + QStringLiteral("Descrizione lunga più di trentasette ") + pad(QStringLiteral("Cassa"), 30)
                             + atteso + (m.isZero() ? b(14) : dx(formatta(-m, pattern), 14)));
        }
    }
}

TEST_F(JournalPrint, DatesOfOk)
{
    struct Caso { QString dalla, alla; ControlloDateGiornale atteso; QString messaggio; };
    const Caso casi[] = {
        {"01/02/2005", "28/02/2005", ControlloDateGiornale::Valide, {}},
        {"01/02/2005", "01/02/2005", ControlloDateGiornale::Valide, {}},
        {"01/02/2005", "28/02/2004", ControlloDateGiornale::AllaNonValida, "La data inserita non è valida"},
        {"01/02/2005", "__/__/____", ControlloDateGiornale::AllaNonValida, "La data inserita non è valida"},
        {"01/02/2005", "31/01/2005", ControlloDateGiornale::AllaPrimaDiDalla, "La data finale è minore della data iniziale"},
        {"15/12/2004", "10/01/2005", ControlloDateGiornale::Valide, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.alla.toStdString());
        fake->clear();
        QString alla = c.alla;
        EXPECT_EQ(controllaDateGiornale(c.dalla, alla), c.atteso);
        if (c.messaggio.isEmpty())
            EXPECT_TRUE(fake->messages().empty());
        else
            EXPECT_TRUE(shown(*fake, c.messaggio));
    }
}

// The check listing: from a line number to the end, each under its number;
// lines of an earlier year are skipped wherever they lie; starting inside a
// registration prints its rest after a "-" rule.
TEST_F(JournalPrint, CheckPrintFromALineNumber)
{
    linea(1, "20050105", "1", "00051", 10, 0);
    linea(2, "20050105", "1", "00053", 0, 10);
    linea(3, "20041231", "3", "00051", 5, 0);  // a line of the year before
    linea(4, "20050106", "4", "00052", 0, 3);
    linea(1234, "20050107", "1234", "00051", 1, 0);
    linea(1235, "20050107", "1234", "00053", 0, 1);
    struct Caso { std::int64_t dal; QStringList numeri; int regole; };
    const Caso casi[] = {
        {0, {"000001", "000002", "000004", "001234", "001235"}, 3},
        {1, {"000001", "000002", "000004", "001234", "001235"}, 3},
        {2, {"000002", "000004", "001234", "001235"}, 3},
        {1235, {"001235"}, 1},
        {1236, {}, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.dal);
        RichiestaGiornale r = richiesta(kControlloPrimaNota);
        r.dalNumero = c.dal;
        stampa(r);
        const QStringList righe = tutte();
        EXPECT_EQ(righe[1], QStringLiteral("Data: 15/03/2005") + b(22) + QStringLiteral("CONTROLLO PRIMA NOTA") + b(28)
                                + QStringLiteral("Pag.  1"));
        EXPECT_EQ(righe[4], QStringLiteral("N.    Data reg.    N. e data doc.   Prot."));
        QStringList numeri;
        int regole = 0;
        for (const QString& l : righe.mid(6)) {
            if (l == kTrattini)
                ++regole;
            else if (!l.startsWith(QLatin1Char(' ')) && l != kMacron)
                numeri << l.left(6);
        }
        EXPECT_EQ(numeri, c.numeri);
        EXPECT_EQ(regole, c.regole);
        EXPECT_EQ(righe.last(), kMacron);  // the closing rule, no totals
        EXPECT_EQ(righe.size(), 6 + regole + 2 * c.numeri.size() + 1);
    }
    RichiestaGiornale r = richiesta(kControlloPrimaNota);
    r.dalNumero = 1234;
    stampa(r);
    EXPECT_EQ(tutte()[7], QStringLiteral("001234 07/01/2005     12 07/01/2005") + b(6));

    // A seven-digit line number prints whole.
    linea(1234567, "20050108", "1234567", "00051", 1, 0);
    r.dalNumero = 1234567;
    stampa(r);
    EXPECT_EQ(tutte()[7].left(8), QStringLiteral("1234567 "));
}

// A journal read that fails ends the print through the status check: nothing
// comes out and a definitive print stores nothing.
TEST_F(JournalPrint, FailedReadGivesThePrintUp)
{
    for (int i = 1; i <= 20; ++i)
        linea(i, "20050110", QString::number(i), "00051", 1, 0);
    int letture = 0;
    testhooks::setHook([&](testhooks::Point p, int) {
        return p == testhooks::Point::Read && ++letture == 12 ? int(VmxIoError) : 0;
    });
    RichiestaGiornale r = richiesta(kGiornaleContabilita, "20050101", "20050131");
    r.definitiva = true;
    const EsitoGiornale e = stampa(r);
    testhooks::setHook({});
    EXPECT_TRUE(e.letturaFallita);
    EXPECT_EQ(e.esito, EsitoStampa::Fallito);
    EXPECT_EQ(e.definitivo, EsitoDefinitivo::NonStampato);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_EQ(counter("giornale").data, QString());
    EXPECT_TRUE(shown(*fake, QStringLiteral("Errore:  14")));
}

// General journal: a running number from the number given; heading of 9
// lines without page number; progressive totals only.
TEST_F(JournalPrint, GeneralJournalNumbersAndHeading)
{
    linea(1, "20050105", "1", "00051", 100, 0);
    linea(2, "20050105", "1", "00053", 0, 100);
    linea(3, "20050110", "3", "00052", 0, 40);
    RichiestaGiornale r = richiesta(kGiornaleContabilita, "20050101", "20050131");
    const EsitoGiornale e = stampa(r);
    EXPECT_EQ(e.ultimaRiga, 3);
    const QStringList righe = tutte();
    const QStringList testa{kMacron, b(37) + QStringLiteral("GIORNALE CONTABILITA'"), QStringLiteral("Ditta Rossi S.r.l."),
                            QStringLiteral("Via Roma 1"), QStringLiteral("20100 Milano"), QStringLiteral("P.IVA 01234567890"),
                            kMacron, QStringLiteral("Numero  Data reg.    N. e data doc.   Prot."), kColonne2};
    EXPECT_EQ(righe.mid(0, 9), testa);
    EXPECT_EQ(righe[9], kTrattini);
    EXPECT_EQ(righe[10], QStringLiteral("0000001 05/01/2005     12 05/01/2005") + b(6));
    EXPECT_EQ(righe[12].left(7), QStringLiteral("0000002"));
    EXPECT_EQ(righe[14], kTrattini);
    EXPECT_EQ(righe[15].left(7), QStringLiteral("0000003"));
    EXPECT_EQ(righe.mid(17), (QStringList{kMacron, QStringLiteral("Totali progressivi "), QStringLiteral("Dare : 100,00"),
                                          QStringLiteral("Avere: 140,00"), kMacron}));

    // Unticked "Intestazione azienda": still 9 heading lines, 4 of them empty.
    r.intestazioneAzienda = false;
    r.primoNumero = 246;
    stampa(r);
    const QStringList senza = tutte();
    EXPECT_EQ(senza.mid(0, 9), (QStringList{testa[0], testa[1], "", "", "", "", kMacron, testa[7], testa[8]}));
    EXPECT_EQ(senza[10].left(7), QStringLiteral("0000246"));
}

// With 65 lines a page the page turns after the journal line that takes the
// counter above 65: up to 68 lines and the closing rule, on one sheet; the
// next page starts with the full heading.
TEST_F(JournalPrint, PageTurnsAfterTheLineThatPassesTheLimit)
{
    int n = 0;
    // Heading 9, registration A: rule + 20 lines (counter 50), B: rule + 7
    // lines (65, not above), C: rule + its first line (68): the page turns.
    for (int i = 0; i < 20; ++i)
        linea(++n, "20050110", "1", "00051", 1, 0);
    for (int i = 0; i < 7; ++i)
        linea(++n, "20050111", "21", "00052", 1, 0);
    for (int i = 0; i < 3; ++i)
        linea(++n, "20050112", "28", "00053", 0, 27);
    stampa(richiesta(kGiornaleContabilita, "20050101", "20050131"));
    const auto p = pagine();
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(p[0].size(), 69);
    EXPECT_EQ(p[0][65], kTrattini);
    EXPECT_EQ(p[0][66].left(7), QStringLiteral("0000028"));
    EXPECT_EQ(p[0][68], kMacron);
    EXPECT_EQ(p[1].mid(0, 9), p[0].mid(0, 9));
    EXPECT_EQ(p[1][9].left(7), QStringLiteral("0000029"));  // no rule: same registration
    EXPECT_DOUBLE_EQ(uscita.stampati.back().altezzaComposizione <= uscita.stampati.back().altezzaUtile() + 1e-6, true);
}

// A line whose account is missing prints an empty account column, never the
// name of the account read before it; the missing account is reported once.
TEST_F(JournalPrint, MissingAccountPrintsEmptyColumnReportedOnce)
{
    linea(1, "20050105", "1", "00051", 10, 0);
    linea(2, "20050105", "1", "00099", 0, 5);
    linea(3, "20050105", "1", "00099", 0, 5);
    const EsitoGiornale e = stampa(richiesta(kStampaPrimaNota, "20050101", "20050131"));
    EXPECT_EQ(e.esito, EsitoStampa::Stampato);
    const QStringList r = tutte();
    EXPECT_EQ(r[8].mid(39, 30), pad("Rossi", 30));
    EXPECT_EQ(r[10].mid(39, 30), b(30));
    EXPECT_EQ(r[12].mid(39, 30), b(30));
    int avvisi = 0;
    for (const auto& ev : fake->events)
        avvisi += ev.kind == test::UiEvent::Message && ev.text.contains(QStringLiteral("653"));
    EXPECT_EQ(avvisi, 1) << fake->messages().size();
}

// The definitive general journal: counter "giornale" written only once the
// pages were printed or saved, never moved back.
TEST_F(JournalPrint, DefinitivePrintIsRecordedOnlyWhenPrintedAndNeverMovedBack)
{
    for (int i = 1; i <= 5; ++i)
        linea(i, QStringLiteral("200503%1").arg(10 + i), QString::number(i), "00051", i, 0);

    // The first print of the year.
    const UltimaStampaGiornale prima = leggiUltimaStampaGiornale(contesto().archivi.archivio[kArchivioPr]);
    EXPECT_TRUE(prima.letto);
    EXPECT_EQ(prima.numero, 0);
    EXPECT_EQ(dataUltimaStampaGiornale(prima.data), QStringLiteral("00/00/0000"));

    RichiestaGiornale r = richiesta(kGiornaleContabilita, "20050101", "20050331");
    r.definitiva = true;
    r.primoNumero = 241;

    // Cancelled in the preview: nothing stored.
    r.anteprima = true;
    uscita.esitoAnteprima = EsitoStampa::Annullato;
    EXPECT_EQ(stampa(r).definitivo, EsitoDefinitivo::NonStampato);
    EXPECT_EQ(counter("giornale").numero, 0);
    EXPECT_EQ(counter("giornale").data, QString());

    // A direct print that failed: nothing stored.
    r.anteprima = false;
    uscita.esitoStampa = EsitoStampa::Fallito;
    EXPECT_EQ(stampa(r).definitivo, EsitoDefinitivo::NonStampato);
    EXPECT_EQ(counter("giornale").numero, 0);

    // Saved as PDF from the preview: stored.
    r.anteprima = true;
    uscita.esitoAnteprima = EsitoStampa::SalvatoPdf;
    const EsitoGiornale e = stampa(r);
    EXPECT_EQ(e.ultimaRiga, 245);
    EXPECT_EQ(e.definitivo, EsitoDefinitivo::Registrato);
    EXPECT_EQ(counter("giornale").numero, 245);
    EXPECT_EQ(counter("giornale").data, QStringLiteral("20050331"));
    const UltimaStampaGiornale dopo = leggiUltimaStampaGiornale(contesto().archivi.archivio[kArchivioPr]);
    EXPECT_EQ(dataUltimaStampaGiornale(dopo.data), QStringLiteral("31/03/2005"));
    EXPECT_EQ(dopo.numero + 1, 246);

    // An earlier range leaves the counter where it is.
    r.anteprima = false;
    uscita.esitoStampa = EsitoStampa::Stampato;
    r.allaData = QStringLiteral("20050228");
    r.primoNumero = 1;
    EXPECT_EQ(stampa(r).definitivo, EsitoDefinitivo::Invariato);
    EXPECT_EQ(counter("giornale").numero, 245);
    EXPECT_EQ(counter("giornale").data, QStringLiteral("20050331"));

    // An empty range printed: start - 1 and the date.
    r.dallaData = QStringLiteral("20050401");
    r.allaData = QStringLiteral("20050430");
    r.primoNumero = 246;
    const EsitoGiornale vuoto = stampa(r);
    EXPECT_EQ(vuoto.righe, 0);
    EXPECT_EQ(vuoto.definitivo, EsitoDefinitivo::Registrato);
    EXPECT_EQ(counter("giornale").numero, 245);
    EXPECT_EQ(counter("giornale").data, QStringLiteral("20050430"));
}

// A 3-page general journal written to PDF page by page through our own
// writer reads back exactly as its page model.
TEST_F(JournalPrint, StreamedPdfReadsBackAsThePageModel)
{
    int n = 0;
    for (int reg = 0; reg < 25; ++reg)
        for (int i = 0; i < 2; ++i)
            linea(++n, QStringLiteral("200501%1").arg(1 + reg % 28, 2, 10, QLatin1Char('0')), QString::number(reg + 1),
                  i ? "00053" : "00051", i ? 0 : 1234.56 * (reg + 1), i ? 1234.56 * (reg + 1) : 0,
                  QStringLiteral("Fattura n. %1 perché città €").arg(reg + 1));
    RichiestaGiornale r = richiesta(kGiornaleContabilita, "20050101", "20051231");
    r.anteprima = true;
    stampa(r);
    const DocumentoStampa modello = s.documento();
    ASSERT_EQ(modello.pagine.size(), 3u);

    QTemporaryDir dir;
    uscita.stampante = false;
    uscita.flusso = true;
    uscita.percorso = dir.filePath(QStringLiteral("giornale.pdf"));
    fake->answers = {Answer::Yes};
    r.anteprima = false;
    ASSERT_EQ(stampa(r).esito, EsitoStampa::SalvatoPdf);
    EXPECT_TRUE(uscita.pdf.empty());  // nothing held for a writer at the end
    // 97 columns are drawn smaller to fit the sheet: read at their pitch.
    const auto lette = test::paginePdf(uscita.percorso, 6.0 * modello.scala());
    ASSERT_EQ(lette.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(lette[i].join(QLatin1Char('\n')).toStdString(),
                  test::righeModello(modello.pagine[i]).join(QLatin1Char('\n')).toStdString());
    }
}

// With no printer the PDF question and the file come before the journal is
// read: declined, no account is even looked up.
TEST_F(JournalPrint, NoPrinterAsksForThePdfBeforeReading)
{
    linea(1, "20050105", "1", "00099", 10, 0);  // its account is missing: reading it is reported
    uscita.stampante = false;
    uscita.percorso.clear();  // the file choice given up
    fake->answers = {Answer::Yes};
    RichiestaGiornale r = richiesta(kGiornaleContabilita, "20050101", "20050131");
    r.definitiva = true;
    const EsitoGiornale e = stampa(r);
    EXPECT_EQ(e.esito, EsitoStampa::Annullato);
    EXPECT_EQ(e.definitivo, EsitoDefinitivo::NonStampato);
    EXPECT_TRUE(fake->messages().empty());
    EXPECT_EQ(counter("giornale").data, QString());

    QTemporaryDir dir;
    uscita.percorso = dir.filePath(QStringLiteral("g.pdf"));
    fake->answers = {Answer::Yes};
    fake->clear();
    EXPECT_EQ(stampa(r).esito, EsitoStampa::SalvatoPdf);
    ASSERT_FALSE(fake->events.empty());
    size_t domanda = 0, errore = 0;
    for (size_t i = 0; i < fake->events.size(); ++i) {
        if (fake->events[i].kind == test::UiEvent::Question)
            domanda = i + 1;
        if (fake->events[i].kind == test::UiEvent::Message && errore == 0)
            errore = i + 1;
    }
    EXPECT_GT(domanda, 0u);
    EXPECT_GT(errore, domanda);
}

}  // namespace
}  // namespace bookstest
