#include "printing/pdf_stream.h"
#include "printing/report_frame.h"
#include "printing/zoom.h"
#include "print_fixture.h"
#include "support/pdf_text.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace lumera {
namespace {

using SurfaceTest = test::ProvaStampa;

const TestoStampa& testoDi(const ElementoStampa& e) { return std::get<TestoStampa>(e); }

// A report that counts nothing relies on the surface to turn full pages, and
// a page holds exactly the lines that fit between the margins.
TEST_F(SurfaceTest, FullPageTurnsByItselfAtTheBottomMargin)
{
    struct Caso { int corpo; int righe; std::vector<int> perPagina; };
    const Caso casi[] = {
        {10, 150, {69, 69, 12}},
        {10, 69, {69}},
        {10, 70, {69, 1}},
        {12, 120, {57, 57, 6}},
        {8, 100, {86, 14}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.corpo);
        s.iniziadocumento(true);
        s.corpocarattere(c.corpo);
        for (int i = 0; i < c.righe; ++i)
            s.scrivirigastampa(QStringLiteral("riga %1").arg(i + 1));
        s.finedocumento();
        ASSERT_EQ(s.numeropagine(), int(c.perPagina.size()));
        int numero = 1;
        for (int p = 0; p < s.numeropagine(); ++p) {
            const auto& el = s.documento().pagine[size_t(p)].elementi;
            ASSERT_EQ(int(el.size()), c.perPagina[size_t(p)]);
            const double h = c.corpo * 17.0 / 15;
            for (size_t i = 0; i < el.size(); ++i) {
                const TestoStampa& t = testoDi(el[i]);
                EXPECT_EQ(t.testo, QStringLiteral("riga %1").arg(numero++));
                EXPECT_NEAR(t.y, 28.0 + i * h, 1e-9);
                EXPECT_DOUBLE_EQ(t.x, 36.0);
                EXPECT_LE(t.y + h, 841.89 - 28.0 + 1e-6);
            }
        }
    }
}

// A full counted report page (5 header lines, 61 body lines and the closing
// rule at size 10) fits on one sheet.
TEST_F(SurfaceTest, ReportPageOfSixtySevenLinesFits)
{
    s.iniziadocumento();
    EXPECT_GE(s.righePerPagina(), 67);
    EXPECT_LE(67 * s.altezzaRiga(), s.geometria().fondo() - s.geometria().margineSuperiore);
}

// Begin document always sets preview from its argument and font and bold
// back to the print font, whatever the previous document left.
TEST_F(SurfaceTest, BeginResetsPreviewFontAndBold)
{
    struct Caso { bool anteprimaPrima; bool grassettoPrima; QString nomePrima; double corpoPrima; };
    const Caso casi[] = {
        {true, true, QStringLiteral("Arial"), 14},
        {false, true, QStringLiteral("Courier New"), 10},
        {true, false, QStringLiteral("Times"), 7},
    };
    for (const Caso& c : casi) {
        s.iniziadocumento(c.anteprimaPrima);
        s.nomecarattere(c.nomePrima);
        s.corpocarattere(c.corpoPrima);
        s.grassetto(c.grassettoPrima);
        s.scrivirigastampa(QStringLiteral("coda in grassetto"));
        s.finedocumento();

        uscita.stampati.clear();
        s.iniziadocumento();
        EXPECT_FALSE(s.anteprimaattiva());
        EXPECT_FALSE(s.grassetto());
        EXPECT_EQ(s.nomecarattere(), QStringLiteral("Courier New"));
        EXPECT_EQ(s.corpocarattere(), 10);
        s.scrivirigastampa(QStringLiteral("report"));
        EXPECT_EQ(s.finedocumento(), EsitoStampa::Stampato);
        ASSERT_EQ(uscita.stampati.size(), 1u);
        const TestoStampa& t = testoDi(uscita.stampati[0].pagine[0].elementi[0]);
        EXPECT_FALSE(t.grassetto);
        EXPECT_EQ(t.carattere, QStringLiteral("Courier New"));
    }
}

// Without preview the end of the document prints; with preview it is held.
TEST_F(SurfaceTest, EndDocumentPrintsOrHolds)
{
    s.iniziadocumento(true);
    s.scrivirigastampa(QStringLiteral("a"));
    EXPECT_EQ(s.finedocumento(), EsitoStampa::InAttesa);
    EXPECT_TRUE(uscita.stampati.empty());
    EXPECT_EQ(s.numeropagine(), 1);
    EXPECT_EQ(s.stampatutto(), EsitoStampa::Stampato);
    EXPECT_EQ(uscita.stampati.size(), 1u);

    s.iniziadocumento(false);
    s.scrivirigastampa(QStringLiteral("b"));
    uscita.esitoStampa = EsitoStampa::Fallito;
    EXPECT_EQ(s.finedocumento(), EsitoStampa::Fallito);
    EXPECT_EQ(uscita.stampati.size(), 2u);
    // The document outlives a failed print, so it can still be saved.
    EXPECT_EQ(s.documento().pagine[0].righe(), QStringList{QStringLiteral("b")});
}

// No printer: the user is told and offered a PDF; nothing ever reports "printed".
TEST_F(SurfaceTest, NoPrinterOffersPdfAndNeverLooksPrinted)
{
    struct Caso { Answer risposta; QString percorso; bool riesce; EsitoStampa atteso; int pdfScritti; };
    const Caso casi[] = {
        {Answer::Yes, QStringLiteral("/tmp/x.pdf"), true, EsitoStampa::SalvatoPdf, 1},
        {Answer::Yes, QStringLiteral("/tmp/x.pdf"), false, EsitoStampa::Fallito, 1},
        {Answer::Yes, QString(), true, EsitoStampa::Annullato, 0},
        {Answer::No, QStringLiteral("/tmp/x.pdf"), true, EsitoStampa::Annullato, 0},
    };
    for (const Caso& c : casi) {
        uscita = test::UscitaProva{};
        uscita.stampante = false;
        uscita.percorso = c.percorso;
        uscita.pdfRiesce = c.riesce;
        fakeUi.clear();
        fakeUi.answers = {c.risposta};
        s.iniziadocumento();
        s.scrivirigastampa(QStringLiteral("riga"));
        const EsitoStampa e = s.finedocumento();
        EXPECT_EQ(e, c.atteso);
        EXPECT_NE(e, EsitoStampa::Stampato);
        EXPECT_TRUE(uscita.stampati.empty());
        EXPECT_EQ(int(uscita.pdf.size()), c.pdfScritti);
        ASSERT_FALSE(fakeUi.events.empty());
        bool chiesto = false;
        for (const auto& ev : fakeUi.events)
            chiesto |= ev.kind == test::UiEvent::Question && ev.text.contains(QStringLiteral("Nessuna stampante"));
        EXPECT_TRUE(chiesto);
        if (c.atteso == EsitoStampa::Fallito) {
            EXPECT_FALSE(fakeUi.messages().empty());
        }
    }
    // Without any output installed nothing can come out.
    installaUscitaStampa(nullptr);
    s.iniziadocumento();
    EXPECT_EQ(s.finedocumento(), EsitoStampa::Fallito);
}

TEST_F(SurfaceTest, PositionedItemsAndLineGrouping)
{
    s.iniziadocumento(true);
    s.testo(100, 200, QStringLiteral("destra"));
    s.testo(36, 200, QStringLiteral("sinistra "));
    s.linea(36, 300, 500, 300, 1);
    s.immagine(QStringLiteral("/tmp/sfondo.png"), 1, 1);
    s.scrivirigastampa(QStringLiteral("prima riga"));
    s.scrivirigastampa(QString());
    s.scrivirigastampa(QStringLiteral("a\nb"));
    EXPECT_NEAR(s.posizioneverticale(), 28.0 + 4 * 10 * 17.0 / 15, 1e-9);
    s.finedocumento();
    const PaginaStampa& p = s.documento().pagine[0];
    EXPECT_EQ(p.elementi.size(), 8u);
    EXPECT_EQ(p.righe(), (QStringList{QStringLiteral("prima riga"), QString(), QStringLiteral("a"),
                                      QStringLiteral("b"), QStringLiteral("sinistra destra")}));
    // Writes outside a document are not recorded.
    s.scrivirigastampa(QStringLiteral("dopo la fine"));
    EXPECT_EQ(s.documento().pagine[0].elementi.size(), 8u);
    EXPECT_DOUBLE_EQ(s.larghezzapagina() - s.margine(), 595.28 - 36);
}

// Wider than the printable width: the report is drawn smaller as a whole,
// never cut; layout documents and the grid keep their true size.
TEST_F(SurfaceTest, WideReportsFitLayoutsKeepTruePitch)
{
    struct Caso { int caratteri; bool adatta; double scala; };
    const Caso casi[] = {
        {80, true, 1.0},
        {87, true, 1.0},
        {97, true, (595.28 - 72) / 582.0},
        {150, true, (595.28 - 72) / 900.0},
        {150, false, 1.0},
    };
    for (const Caso& c : casi) {
        s.iniziadocumento(true);
        s.adattaLarghezza(c.adatta);
        s.scrivirigastampa(QString(c.caratteri, QLatin1Char('x')));
        s.finedocumento();
        EXPECT_NEAR(s.documento().scala(), c.scala, 1e-9) << c.caratteri;
    }
}

// A page that keeps its true pitch is drawn smaller only when it was
// composed taller than the sheet; its width never shrinks it.
TEST_F(SurfaceTest, TruePitchPagesShrinkOnlyForTheirHeight)
{
    s.iniziadocumento(true);
    s.adattaLarghezza(false);
    const double utile = s.documento().altezzaUtile();
    s.riservaAltezza(utile / 2);
    s.scrivirigastampa(QString(150, QLatin1Char('x')));
    EXPECT_EQ(s.documento().scala(), 1.0);
    s.riservaAltezza(utile * 2);
    const int righe = int(utile * 2 / s.altezzaRiga());
    for (int i = 1; i < righe; ++i)
        s.scrivirigastampa(QStringLiteral("riga"));
    s.finedocumento();
    EXPECT_EQ(s.numeropagine(), 1);  // the surface added no break
    EXPECT_NEAR(s.documento().scala(), 0.5, 1e-9);
}

// An injected metrics provider decides line heights and widths.
class MetricheLarghe : public MetricheCarattere {
public:
    double altezzaRiga(const QString&, double, bool grassetto) const override { return grassetto ? 200 : 100; }
    double larghezzaTesto(const QString& t, const QString&, double, bool) const override { return t.size() * 10.0; }
};

TEST_F(SurfaceTest, InjectedMetrics)
{
    s.impostaMetriche(std::make_shared<MetricheLarghe>());
    s.iniziadocumento(true);
    EXPECT_EQ(s.righePerPagina(), 7);
    for (int i = 0; i < 15; ++i)
        s.scrivirigastampa(QString(10, QLatin1Char('a')));
    s.grassetto(true);
    s.scrivirigastampa(QString(100, QLatin1Char('b')));  // 1000 points wide, 200 high
    s.finedocumento();
    ASSERT_EQ(s.numeropagine(), 3);
    EXPECT_EQ(s.documento().pagine[0].elementi.size(), 7u);
    EXPECT_EQ(s.documento().pagine[2].elementi.size(), 2u);
    EXPECT_NEAR(s.documento().scala(), (595.28 - 72) / 1000.0, 1e-9);
    s.impostaMetriche(nullptr);  // back to the fixed metrics
    s.iniziadocumento();
    EXPECT_EQ(s.righePerPagina(), 69);
}

TEST(PreviewTest, ClosesOncePrintedSavedOrThePrinterDialogIsCancelled)
{
    using E = EsitoStampa;
    const struct {
        E esito;
        bool scelta, stampante, finita;
    } cases[] = {
        {E::Stampato, false, true, true},
        {E::SalvatoPdf, false, false, true},
        {E::SalvatoPdf, true, false, true},
        {E::Annullato, true, true, true},    // the printer dialog cancelled
        {E::Annullato, false, true, false},  // the PDF question declined
        {E::Annullato, true, false, false},  // no printer: the PDF offer declined
        {E::Fallito, false, true, false},
        {E::Fallito, true, true, false},
        {E::InAttesa, false, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(anteprimaFinita(c.esito, c.scelta, c.stampante), c.finita)
            << descrizioneEsito(c.esito).toStdString() << " " << c.scelta << c.stampante;
}

TEST(ZoomTest, ParameterTextToZoom)
{
    struct Caso { QString testo; int zoom; };
    const Caso casi[] = {
        {QStringLiteral("80"), 80}, {QStringLiteral("150"), 150}, {QStringLiteral(" 90 "), 90},
        {QString(), zoomPredefinito}, {QStringLiteral("abc"), zoomPredefinito},
        {QStringLiteral("8O"), zoomPredefinito}, {QStringLiteral("0"), zoomMinimo},
        {QStringLiteral("-5"), zoomMinimo}, {QStringLiteral("5000"), zoomMassimo},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(zoomDaParametro(c.testo), c.zoom) << c.testo.toStdString();
    EXPECT_LE(zoomMinimo, 35);
    EXPECT_GT(zoomMinimo, 0);
}

TEST(Zoom, WholePageFitsTheRoom)
{
    // A4 portrait in points; at 72 dpi a point is a pixel at 100 %.
    struct Caso {
        int larghezza, altezza;
        double dpi;
        int zoom;
    };
    const Caso casi[] = {
        {596, 842, 72, 100},   // just the page
        {1192, 842, 72, 100},  // the height decides
        {596, 1684, 72, 100},  // the width decides
        {297, 421, 72, 49},    // rounded down: never a cut page
        {596, 843, 96, 75},    // more pixels per point
        {10, 10, 72, zoomMinimo},
        {10000, 10000, 72, zoomMassimo},
        {0, 0, 0, zoomPredefinito},  // no resolution: the usual zoom
    };
    for (const Caso& c : casi)
        EXPECT_EQ(zoomPaginaIntera(595.28, 841.89, c.larghezza, c.altezza, c.dpi), c.zoom)
            << c.larghezza << "x" << c.altezza << " at " << c.dpi;
}

// A character outside the basic plane is printed once, wherever its pair
// falls among the characters counted together; a lone half counts as the
// half it is (a second half alone adds nothing, a first half one).
TEST(CaratteriStampati, PairsCountOnceAtAnyPlace)
{
    const QString g = QString::fromUcs4(U"\U0001D11E", 1);  // a pair
    const QChar primaSola(char16_t(0xD834)), secondaSola(char16_t(0xDD1E));
    struct Caso { QString testo; int attesi; };
    const Caso casi[] = {
        {QString(), 0},
        {QStringLiteral("abc"), 3},
        {QStringLiteral("abcd"), 4},
        {g, 1},
        {g + g, 2},
        {QStringLiteral("abc") + g + QStringLiteral("defgh"), 9},  // the pair across two groups of four
        {QStringLiteral("ab") + g + QStringLiteral("cd") + g + g, 7},
        {QString(9, QLatin1Char('x')) + g, 10},  // the pair in the tail
        {QString(primaSola) + QStringLiteral("abc"), 4},
        {QStringLiteral("abc") + secondaSola + QStringLiteral("abcd"), 7},
        {QString(QChar(char16_t(0xDBFF))) + QChar(char16_t(0xE000)) + QChar(char16_t(0xDC00)) + QChar(char16_t(0xDFFF))
             + QChar(char16_t(0xFFFF)) + QChar(char16_t(0xD7FF)),
         4},
        {QStringLiteral("Società Però ¯¯¯ € 1.234,56"), 27},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(caratteriStampati(c.testo), c.attesi) << qPrintable(c.testo);
    }
}

}  // namespace
}  // namespace lumera

namespace lumera {
namespace {

// Our own PDF writer, fed page by page; it notes how many pages the surface
// held each time one went out.
class FlussoOsservato : public FlussoPdf {
public:
    FlussoOsservato(const QString& p, const SuperficieStampa& s, int& massimo)
        : FlussoPdf(p), s_(s), massimo_(massimo)
    {
    }
    bool pagina(const DocumentoStampa& d, const PaginaStampa& p, double scala) override
    {
        massimo_ = std::max(massimo_, s_.paginetenute());
        return FlussoPdf::pagina(d, p, scala);
    }

private:
    const SuperficieStampa& s_;
    int& massimo_;
};

class UscitaAFlusso : public test::UscitaProva {
public:
    const SuperficieStampa* superficie = nullptr;
    int massimo = 0;
    std::unique_ptr<FlussoStampa> flussoPdf(const QString& p) override
    {
        return std::make_unique<FlussoOsservato>(p, *superficie, massimo);
    }
};

class StreamTest : public test::ProvaStampa {
protected:
    void SetUp() override
    {
        test::ProvaStampa::SetUp();
        ASSERT_TRUE(dir.isValid());
        flusso.superficie = &s;
        flusso.stampante = false;
        flusso.percorso = dir.filePath(QStringLiteral("lungo.pdf"));
        installaUscitaStampa(&flusso);
        fakeUi.answers = {Answer::Yes};
    }
    QTemporaryDir dir;
    UscitaAFlusso flusso;
};

// While a 2,000-page report goes to PDF the surface holds one page at a time;
// the file has every page and the writer at the end gets nothing.
TEST_F(StreamTest, TwoThousandPagesGoOutHoldingOnePage)
{
    CorniceStampa f(s);
    f.larghezza = 97;
    f.titoloReport = QStringLiteral("GIORNALE");
    ASSERT_TRUE(f.inizia(false));
    // 4 header lines and 62 body lines a page (the 62nd takes the counter
    // above 65 and turns the page); the last page one short of turning.
    const int righe = 2000 * 62 - 1;
    for (int i = 0; i < righe; ++i)
        f.riga(QStringLiteral("riga %1 perché € ¯").arg(i));
    EXPECT_EQ(f.chiudi(), EsitoStampa::SalvatoPdf);
    EXPECT_EQ(flusso.massimo, 1);
    EXPECT_TRUE(flusso.pdf.empty());
    EXPECT_EQ(s.numeropagine(), 2000);
    EXPECT_EQ(s.paginetenute(), 1);  // the last page stays readable
    EXPECT_EQ(test::contaPaginePdf(flusso.percorso), 2000);
    EXPECT_GT(fakeUi.ridisegni, 0);
}

// Pages compressed on several threads still reach the file in their order,
// each with its own lines.
TEST_F(StreamTest, PagesKeepTheirOrder)
{
    ASSERT_TRUE(s.iniziadocumento(false, QStringLiteral("prova")));
    const int pagine = 60;
    for (int p = 0; p < pagine; ++p) {
        if (p > 0)
            s.nuovapagina();
        for (int r = 0; r <= p % 7; ++r)
            s.scrivirigastampa(QStringLiteral("pagina %1 riga %2 è ¯").arg(p).arg(r));
    }
    EXPECT_EQ(s.finedocumento(), EsitoStampa::SalvatoPdf);
    const auto letto = test::paginePdf(flusso.percorso);
    ASSERT_EQ(int(letto.size()), pagine);
    for (int p = 0; p < pagine; ++p) {
        QStringList attese;
        for (int r = 0; r <= p % 7; ++r)
            attese << QStringLiteral("pagina %1 riga %2 è ¯").arg(p).arg(r);
        EXPECT_EQ(letto[size_t(p)], attese) << p;
    }
}

// Texts go one byte a character when they are all in WinAnsiEncoding and
// two otherwise, side by side on one page and on one line: each reads back
// as written, brackets and backslashes too.
TEST_F(StreamTest, BothTextEncodingsReadBackAsWritten)
{
    const QStringList righe{
        QStringLiteral("Società Però ¯¯¯ € 1.234,56 (a) \\ “b” – Ÿ"),
        QStringLiteral("Ωmega → Łódź (c) \\ fine"),
        QStringLiteral("Ğ e ğ, œuvre"),
        QStringLiteral("ancora Società"),
    };
    ASSERT_TRUE(s.iniziadocumento(false, QStringLiteral("prova")));
    for (const QString& r : righe)
        s.scrivirigastampa(r);
    s.testo(s.margine(), s.posizioneverticale(), QStringLiteral("Però "));
    s.testo(s.margine() + 5 * 6, s.posizioneverticale(), QStringLiteral("Ω fine"));
    EXPECT_EQ(s.finedocumento(), EsitoStampa::SalvatoPdf);
    const auto pagine = test::paginePdf(flusso.percorso);
    ASSERT_EQ(pagine.size(), 1u);
    EXPECT_EQ(pagine[0], righe + QStringList{QStringLiteral("Però Ω fine")});
    QFile f(flusso.percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    EXPECT_TRUE(dati.contains("/Subtype /TrueType"));
    EXPECT_TRUE(dati.contains("/Subtype /Type0"));
}

// A file that cannot be created is told at the begin: nothing is composed.
TEST_F(StreamTest, UnwritableFileFailsBeforeTheReport)
{
    flusso.percorso = dir.filePath(QStringLiteral("manca/x.pdf"));
    EXPECT_FALSE(s.iniziadocumento(false, QStringLiteral("prova")));
    EXPECT_FALSE(s.documentoAperto());
    s.scrivirigastampa(QStringLiteral("mai"));
    EXPECT_EQ(s.finedocumento(), EsitoStampa::Fallito);
    bool detto = false;
    for (const QString& m : fakeUi.messages())
        detto |= m.contains(QStringLiteral("Impossibile scrivere il file PDF"));
    EXPECT_TRUE(detto);
}

// A report given up halfway leaves no partial file.
TEST_F(StreamTest, DiscardedReportRemovesItsFile)
{
    ASSERT_TRUE(s.iniziadocumento(false, QStringLiteral("prova")));
    s.scrivirigastampa(QStringLiteral("a"));
    s.nuovapagina();
    s.scrivirigastampa(QStringLiteral("b"));
    s.scarta();
    EXPECT_FALSE(QFile::exists(flusso.percorso));
}

// Pages of text read back as their model; a picture reaches the file through
// the loader the front end installs; a wider page later is drawn smaller,
// never cut.
TEST_F(StreamTest, OwnWriterTextPicturesAndScale)
{
    installaCaricatoreImmagini([](const QString&, ImmagineRaster& r) {
        r.larghezza = 2;
        r.altezza = 2;
        r.rgb = QByteArray(12, char(0xFF));
        return true;
    });
    ASSERT_TRUE(s.iniziadocumento(false, QStringLiteral("prova")));
    s.scrivirigastampa(QStringLiteral("Società Però ¯¯¯ € 1.234,56"));
    s.nuovapagina();
    s.immagine(QStringLiteral("logo.png"), 100, 100, 50, 20);
    s.scrivirigastampa(QString(120, QLatin1Char('x')) + QStringLiteral("FINE"));
    EXPECT_EQ(s.finedocumento(), EsitoStampa::SalvatoPdf);
    installaCaricatoreImmagini({});
    const auto pagine = test::paginePdf(flusso.percorso);
    ASSERT_EQ(pagine.size(), 2u);
    EXPECT_EQ(pagine[0], QStringList{QStringLiteral("Società Però ¯¯¯ € 1.234,56")});
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), flusso.percorso, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("xxxxFINE")));
    QProcess img;
    img.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), flusso.percorso});
    ASSERT_TRUE(img.waitForFinished(30000));
    const QStringList elenco = QString::fromUtf8(img.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(elenco.size(), 3);  // two heading lines, one picture
    EXPECT_TRUE(elenco[2].trimmed().startsWith(QStringLiteral("2 ")));  // on page 2
}

}  // namespace
}  // namespace lumera
