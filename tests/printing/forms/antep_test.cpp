#include "core/context.h"
#include "printing/forms/antep.h"
#include "printing/forms/page_painter.h"
#include "printing/forms/qt_output.h"
#include "printing/forms/tracmod.h"
#include "printing/grid_printout.h"
#include "printing/report_frame.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"
#include "support/pdf_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace lumera {
namespace {

// The Qt output with a scripted printer list and file choice; a "printer"
// writes a PDF so that a direct print can run without one.
class UscitaQtProva : public UscitaStampaQt {
public:
    bool stampante = false;
    QString percorso;
    QString filePerStampante;
    int stampe = 0;
    bool stampanteDisponibile() override { return stampante; }
    QString percorsoPdf(const QString&) override { return percorso; }

protected:
    bool preparaStampante(QPrinter& p, bool) override
    {
        ++stampe;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(filePerStampante);
        return true;
    }
};

class AntepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        uscita.percorso = dir.filePath(QStringLiteral("uscita.pdf"));
        uscita.filePerStampante = dir.filePath(QStringLiteral("stampante.pdf"));
        installaUscitaStampa(&uscita);
        Antep::scarica();
        auto& c = contesto();
        c.stampa.caratterestampa = QStringLiteral("Courier New");
        c.stampa.dimensionecarattere = 10;
        c.stampa.righepagina = 65;
        c.sessione.dataoggi = QStringLiteral("16/12/2026");
        c.sessione.ragionesocialeInUso = QStringLiteral("Società Però S.n.c.");
        c.stampa.zoomanteprima = QStringLiteral("80");
    }
    void TearDown() override
    {
        Antep::scarica();
        installaUscitaStampa(nullptr);
    }

    // Composes a framed report of `corpi` body lines on the program's surface.
    void componi(int corpi, bool anteprima = true)
    {
        CorniceStampa f;
        f.larghezza = 85;
        f.titoloReport = QStringLiteral("PRIMA NOTA");
        f.intestazioniColonne = {QStringLiteral("Data       Descrizione                     Dare          Avere")};
        f.inizia(anteprima);
        for (int i = 1; i <= corpi; ++i)
            f.riga(QStringLiteral("%1/12/2026 Fattura n. %2 perché città €%3,00")
                       .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                       .arg(i)
                       .arg(i * 7));
        f.rigaNonContata(QString());
        f.rigaNonContata(QStringLiteral("Totale generale        € 1.234,56"));
        superficiestampa().finedocumento();
    }

    // Runs `azione` inside the modal preview, then shows it.
    EsitoStampa mostraCon(std::function<void(Antep*)> azione)
    {
        QTimer::singleShot(0, [azione] {
            Antep* w = Antep::caricata();
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(w->isVisible());
            azione(w);
        });
        return superficiestampa().mostraanteprima();
    }

    test::ContestoProtetto contestoProtetto;
    QTemporaryDir dir;
    test::FakeUi fakeUi;
    UscitaQtProva uscita;
};

TEST_F(AntepTest, ZoomSpinStepsByFiveWithinBounds)
{
    struct Caso { QString parametro; int iniziale; int passi; int finale; };
    const Caso casi[] = {
        {QStringLiteral("80"), 80, -1, 75},
        {QStringLiteral("80"), 80, 0, 80},
        {QStringLiteral("40"), 40, -1, 35},
        {QStringLiteral("40"), 40, -100, 10},
        {QStringLiteral("150"), 150, 100, 200},
        {QString(), 75, 1, 80},
        {QStringLiteral("zoom"), 75, 0, 75},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.parametro.toStdString());
        Antep::scarica();
        contesto().stampa.zoomanteprima = c.parametro;
        Antep* w = Antep::istanza();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->zoom(), c.iniziale);
        EXPECT_EQ(w->spinZoom()->text(), QString::number(c.iniziale));
        w->spinZoom()->stepBy(c.passi);
        EXPECT_EQ(w->zoom(), c.finale);
        EXPECT_GT(w->zoom(), 0);
    }
    // 80 → down 75 → up 80.
    Antep::scarica();
    contesto().stampa.zoomanteprima = QStringLiteral("80");
    Antep* w = Antep::istanza();
    w->spinZoom()->stepDown();
    EXPECT_EQ(w->spinZoom()->text(), QStringLiteral("75"));
    w->spinZoom()->stepUp();
    EXPECT_EQ(w->spinZoom()->text(), QStringLiteral("80"));
}

// The page spin runs over 1..page count; each way out unloads the window, so
// the next preview starts from the parameters' zoom and page 1.
TEST_F(AntepTest, PageSpinAndFreshWindowAfterPreview)
{
    componi(130);
    ASSERT_EQ(superficiestampa().numeropagine(), 3);
    int massimo = 0, dopoSalita = 0, dopoDiscesa = 0;
    const EsitoStampa e = mostraCon([&](Antep* w) {
        EXPECT_EQ(w->paginaMostrata(), 1);
        massimo = w->spinPagina()->maximum();
        w->spinPagina()->stepBy(10);
        dopoSalita = w->paginaMostrata();
        w->spinPagina()->stepBy(-10);
        dopoDiscesa = w->paginaMostrata();
        w->spinPagina()->setValue(2);
        w->spinZoom()->stepBy(3);
        EXPECT_EQ(w->zoom(), 95);
        w->bottoneAnnulla()->click();
    });
    EXPECT_EQ(e, EsitoStampa::Annullato);
    EXPECT_EQ(massimo, 3);
    EXPECT_EQ(dopoSalita, 3);
    EXPECT_EQ(dopoDiscesa, 1);
    EXPECT_EQ(Antep::caricata(), nullptr);
    EXPECT_EQ(superficiestampa().numeropagine(), 0);  // discarded with the window

    componi(10);
    int zoom = 0, pagina = 0, massimo1 = 0;
    mostraCon([&](Antep* w) {
        zoom = w->zoom();
        pagina = w->paginaMostrata();
        w->spinPagina()->stepUp();
        massimo1 = w->paginaMostrata();
        w->reject();  // the close box
    });
    EXPECT_EQ(zoom, 80);
    EXPECT_EQ(pagina, 1);
    EXPECT_EQ(massimo1, 1);
}

// A direct print loads the window hidden and leaves it loaded: a zoom saved
// afterwards waits for the next load.
TEST_F(AntepTest, DirectPrintKeepsTheLoadedZoom)
{
    uscita.stampante = true;
    componi(5, false);
    EXPECT_EQ(uscita.stampe, 1);
    ASSERT_NE(Antep::caricata(), nullptr);
    EXPECT_FALSE(Antep::caricata()->isVisible());
    contesto().stampa.zoomanteprima = QStringLiteral("120");
    componi(5, true);
    int zoom = 0;
    mostraCon([&](Antep* w) {
        zoom = w->zoom();
        w->bottoneAnnulla()->click();
    });
    EXPECT_EQ(zoom, 80);
    componi(5, true);
    mostraCon([&](Antep* w) {
        zoom = w->zoom();
        w->bottoneAnnulla()->click();
    });
    EXPECT_EQ(zoom, 120);
}

// No printer: "&Stampa" says so and offers a PDF. Declined, the window and the
// document stay; accepted, the PDF is written and the window closes. The
// outcome is never "printed".
TEST_F(AntepTest, NoPrinterStampaOffersPdf)
{
    componi(70);
    fakeUi.answers = {Answer::No, Answer::Yes};
    bool apertaDopoRifiuto = false;
    int pagineDopoRifiuto = 0;
    const EsitoStampa e = mostraCon([&](Antep* w) {
        w->bottoneStampa()->click();
        apertaDopoRifiuto = w->isVisible();
        pagineDopoRifiuto = superficiestampa().numeropagine();
        w->bottoneStampa()->click();
    });
    EXPECT_TRUE(apertaDopoRifiuto);
    EXPECT_EQ(pagineDopoRifiuto, 2);
    EXPECT_EQ(e, EsitoStampa::SalvatoPdf);
    EXPECT_EQ(uscita.stampe, 0);
    EXPECT_TRUE(QFile::exists(uscita.percorso));
    int domande = 0;
    for (const auto& ev : fakeUi.events)
        domande += ev.kind == test::UiEvent::Question && ev.text.contains(QStringLiteral("Nessuna stampante"));
    EXPECT_EQ(domande, 2);

    // Declined and then discarded: not printed.
    componi(3);
    fakeUi.answers = {Answer::No};
    const EsitoStampa e2 = mostraCon([&](Antep* w) {
        w->bottoneStampante()->click();
        w->bottoneAnnulla()->click();
    });
    EXPECT_EQ(e2, EsitoStampa::Annullato);
}

// A 3-page report saved as PDF reads back, page by page, as the lines of the
// page model: rules, "Pag.  1", "€" and accented letters included.
TEST_F(AntepTest, PdfReadsBackAsThePageModel)
{
    componi(130);
    const DocumentoStampa modello = superficiestampa().documento();
    ASSERT_EQ(modello.pagine.size(), 3u);
    const EsitoStampa e = mostraCon([&](Antep* w) { w->bottonePdf()->click(); });
    ASSERT_EQ(e, EsitoStampa::SalvatoPdf);

    const auto pagine = test::paginePdf(uscita.percorso);
    ASSERT_EQ(pagine.size(), 3u);
    QStringList tutte;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        tutte << pagine[size_t(i)];
        EXPECT_EQ(pagine[size_t(i)].join(QLatin1Char('\n')).toStdString(),
                  test::righeModello(modello.pagine[size_t(i)]).join(QLatin1Char('\n')).toStdString());
    }
    EXPECT_TRUE(tutte.join(QLatin1Char('\n')).contains(QStringLiteral("Pag.  1")));
    EXPECT_TRUE(tutte.join(QLatin1Char('\n')).contains(QStringLiteral("¯¯¯¯")));
    EXPECT_TRUE(tutte.join(QLatin1Char('\n')).contains(QStringLiteral("perché città €")));
}

// Ctrl + wheel on the page view zooms by one step and the spin shows it at
// once; the page view grows with the zoom.
TEST_F(AntepTest, MouseZoomAndPageViewSize)
{
    componi(3);
    int zoomDopo = 0;
    double rapporto = 0;
    mostraCon([&](Antep* w) {
        const int larghezza80 = w->vista()->sizeHint().width();
        QWheelEvent su(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w->vista(), &su);
        zoomDopo = w->zoom();
        w->spinZoom()->setValue(160);
        rapporto = double(w->vista()->sizeHint().width()) / larghezza80;
        w->bottoneAnnulla()->click();
    });
    EXPECT_EQ(zoomDopo, 85);
    EXPECT_NEAR(rapporto, 2.0, 0.01);
}

// A report wider than the page is drawn smaller, never cut: its whole last
// column reaches the PDF. Pictures keep their place and are drawn.
TEST_F(AntepTest, WideReportIsNotCutAndPicturesAreDrawn)
{
    SuperficieStampa s;
    s.iniziadocumento(true);
    const QString larga = QString(93, QLatin1Char('x')) + QStringLiteral("FINE");
    s.scrivirigastampa(larga);
    s.finedocumento();
    ASSERT_LT(s.documento().scala(), 1.0);
    const QString pdf = dir.filePath(QStringLiteral("larga.pdf"));
    ASSERT_TRUE(scriviPdfDocumento(s.documento(), pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(larga));

    // A red picture of 100 x 50 pixels at 72 dots per inch, drawn at (100, 100).
    QImage rosso(100, 50, QImage::Format_RGB32);
    rosso.fill(Qt::red);
    rosso.setDotsPerMeterX(2835);
    rosso.setDotsPerMeterY(2835);
    const QString png = dir.filePath(QStringLiteral("sfondo.png"));
    ASSERT_TRUE(rosso.save(png));
    s.iniziadocumento(true);
    s.immagine(png, 100, 100, 0, 0, 40);
    s.finedocumento();
    QImage pagina(596, 842, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    {
        QPainter painter(&pagina);
        disegnaPagina(painter, s.documento(), 0, 1.0);
    }
    EXPECT_EQ(pagina.pixelColor(120, 120), QColor(Qt::red));
    EXPECT_EQ(pagina.pixelColor(138, 148), QColor(Qt::red));
    EXPECT_EQ(pagina.pixelColor(145, 120), QColor(Qt::white));  // cut at 40 points wide
    EXPECT_EQ(pagina.pixelColor(120, 155), QColor(Qt::white));
}

// The grid window: 0 rows does nothing and stays; 10 rows of 80 columns go
// straight out as lines 01-13 at the true pitch.
TEST_F(AntepTest, GridWindow)
{
    Tracmod w;
    w.show();
    w.campoRighe()->setText(QStringLiteral("0"));
    w.campoColonne()->setText(QStringLiteral("80"));
    w.bottoneOk()->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.superficie().numeropagine(), 0);

    fakeUi.answers = {Answer::Yes};
    w.campoRighe()->setText(QStringLiteral("10"));
    w.bottoneOk()->click();
    EXPECT_EQ(w.ultimoEsito(), EsitoStampa::SalvatoPdf);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.superficie().documento().pagine[0].righe(), righeTracciato(10, 80));
    EXPECT_EQ(w.superficie().documento().pagine[0].righe().last().left(2), QStringLiteral("13"));
    EXPECT_EQ(w.superficie().documento().scala(), 1.0);

    // A letter in a number field is refused with a beep.
    Tracmod w2;
    w2.show();
    const int beeps = fakeUi.beeps();
    QKeyEvent lettera(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(w2.campoRighe(), &lettera);
    EXPECT_TRUE(w2.campoRighe()->text().isEmpty());
    EXPECT_EQ(fakeUi.beeps(), beeps + 1);
}

}  // namespace
}  // namespace lumera
