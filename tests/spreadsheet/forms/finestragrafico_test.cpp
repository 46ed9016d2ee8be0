#include "spreadsheet/forms/finestragrafico.h"

#include "core/context.h"
#include "printing/forms/grafico.h"
#include "printing/print_fixture.h"
#include "shell/forms/mainwindow.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "spreadsheet/forms/registration.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace lumera {
namespace {

// The main window with the sheet and chart windows registered.
class FinestraGraficoProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.ganci().sceltaAzienda = [] { return true; };
        w.show();
    }

    Foglio* foglio()
    {
        w.esegui(QStringLiteral("m7ff"));
        return qobject_cast<Foglio*>(w.finestra(QStringLiteral("Foglio")));
    }
    FinestraGrafico* grafico() { return qobject_cast<FinestraGrafico*>(w.finestra(QStringLiteral("grafico"))); }

    // A right click on the chart: the popup it raised, its actions by caption.
    QMenu* clicDestro(FinestraGrafico* g)
    {
        QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), g->grafico()->mapToGlobal(QPointF(5, 5)),
                         Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(g->grafico(), &clic);
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu)
            menu->close();
        return menu;
    }
    static void voce(QMenu* menu, const QString& testo)
    {
        for (QAction* a : menu->actions())
            if (a->text() == testo)
                a->trigger();
    }

    // The popups' actions are bound when the main window is made.
    struct Registra {
        Registra() { registraFinestreFoglio(); }
    };

    test::ContestoProtetto contestoProtetto;
    test::FakeUi ui;
    Registra registra;
    FinestraPrincipale w{Edition::Euro};
};

// The sheet's "Grafico": bars, the sheet's name as title, the range from the
// selection's first cell, the window shown even with nothing to chart.
TEST_F(FinestraGraficoProva, TheSheetsButtonChartsTheSelection)
{
    Foglio* f = foglio();
    ASSERT_NE(f, nullptr);
    f->impostaNome(QStringLiteral("Vendite"));
    ModelloFoglio& m = f->modello();
    m.CellText(1, 2, "2023");
    m.CellText(1, 3, "2024");
    static const char* mesi[] = {"Gen", "Feb", "Mar"};
    for (int r = 0; r < 3; ++r) {
        m.CellText(r + 2, 1, mesi[r]);
        m.CellNumber(r + 2, 2, 10 * (r + 1));
        m.CellNumber(r + 2, 3, 20 * (r + 1));
    }
    m.GoToCell(1, 1);
    f->bottone("CSCmdBtn17")->click();
    EXPECT_EQ(contesto().consegne.cellainiziale, "A1:");
    FinestraGrafico* g = grafico();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->modello().tipo(), 1);
    EXPECT_EQ(g->modello().testo("titolo.testo"), "Vendite");
    EXPECT_EQ(g->modello().serie(), (QStringList{"2023", "2024"}));
    EXPECT_EQ(g->modello().categorie(), (QStringList{"Gen", "Feb", "Mar"}));
    EXPECT_EQ(g->modello().valore(1, 2), 60);

    m.SelectCells(3, 2, 4, 3);
    f->bottone("CSCmdBtn17")->click();
    EXPECT_EQ(contesto().consegne.cellainiziale, "$B$3:");
    EXPECT_EQ(g->modello().serie(), (QStringList{"Serie 1", "Serie 2"}));
    EXPECT_EQ(g->modello().numeroCategorie(), 2);

    // One used row: nothing to chart, the chart as it was, the window still shown.
    w.finestra(QStringLiteral("grafico"))->parentWidget()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(grafico(), nullptr) << "the chart goes with its window";
    f->nuovoFoglio();
    m.CellNumber(1, 1, 5);
    m.CellNumber(1, 2, 6);
    f->bottone("CSCmdBtn17")->click();
    ASSERT_NE(grafico(), nullptr);
    EXPECT_TRUE(grafico()->isVisible());
    EXPECT_EQ(grafico()->modello().numeroSerie(), 0);
}

TEST_F(FinestraGraficoProva, ThePopupListsItsItemsAndCopiesAndPrints)
{
    test::UscitaProva uscita;
    installaUscitaStampa(&uscita);
    FinestraGrafico* g = finestraGrafico();
    ASSERT_NE(g, nullptr);
    g->modello().imposta({"A"}, {"1", "2"});
    g->modello().impostaValore(0, 0, 3);
    QMenu* menu = clicDestro(g);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "pop4");
    QStringList testi;
    for (QAction* a : menu->actions())
        testi << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(testi, (QStringList{"Parametri", "-", "Copia", "Stampa", "-", "Apri", "Salva", "-",
                                  "Inserisci grafico", "-", "Rotazione"}));

    ASSERT_EQ(graficoDelMenu(), g);
    QApplication::clipboard()->clear();
    voce(menu, "Copia");
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    voce(menu, "Stampa");
    ASSERT_EQ(uscita.mostrati.size(), 1u);
    ASSERT_EQ(uscita.mostrati[0].pagine.size(), 1u);
    const auto& elementi = uscita.mostrati[0].pagine[0].elementi;
    ASSERT_EQ(elementi.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<ImmagineStampa>(elementi[0]));

    // Raised from a chart that is no chart window's: nothing.
    Grafico scheda;
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&scheda, &clic);
    if (QWidget* p = QApplication::activePopupWidget())
        p->close();
    ASSERT_EQ(graficoDelMenu(), nullptr);
    QApplication::clipboard()->clear();
    voce(menu, "Copia");
    voce(menu, "Stampa");
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());
    EXPECT_EQ(uscita.mostrati.size(), 1u);
    installaUscitaStampa(nullptr);
}

TEST_F(FinestraGraficoProva, SaveWritesByTheEndingAndOpenReadsChartFilesOnly)
{
    QTemporaryDir dir;
    FinestraGrafico* g = finestraGrafico();
    ASSERT_NE(g, nullptr);
    g->modello().imposta({"A", "B"}, {"1", "2"});
    g->modello().impostaValore(1, 1, 4.5);
    g->modello().impostaStile("titolo.testo", QStringLiteral("Prova"));
    struct Caso {
        const char* nome;
        const char* inizio;  // the file's first bytes; null: no file
    };
    const Caso casi[] = {{"a.vtc", "{"}, {"b.VTC", "{"}, {"c.bmp", "BM"}, {"d.svg", "<?xml"},
                         {"e.wmf", nullptr}, {"f", nullptr}};
    for (const Caso& c : casi) {
        const QString file = dir.filePath(c.nome);
        g->chiediSalva = [&](QWidget*) { return file; };
        ui.clear();
        g->salva();
        if (c.inizio) {
            QFile letto(file);
            ASSERT_TRUE(letto.open(QIODevice::ReadOnly)) << c.nome;
            EXPECT_TRUE(letto.readAll().startsWith(c.inizio)) << c.nome;
            EXPECT_EQ(ui.beeps(), 0) << c.nome;
            EXPECT_TRUE(ui.events.empty()) << c.nome;
        } else {
            EXPECT_FALSE(QFileInfo::exists(file)) << c.nome;
            EXPECT_EQ(ui.beeps(), 1) << c.nome;
            EXPECT_EQ(ui.lastMessage(), "Il file non è stato salvato") << c.nome;
        }
    }
    ui.clear();
    g->chiediSalva = [](QWidget*) { return QString(); };
    g->salva();
    EXPECT_TRUE(ui.events.empty()) << "a cancel is silent";
    g->chiediSalva = [&](QWidget*) { return dir.filePath("manca/x.vtc"); };
    g->salva();
    EXPECT_EQ(ui.lastMessage(), "Il file non è stato salvato");

    // Read back; then a picture and a cancel leave it as it was.
    const ModelloGrafico scritto = g->modello();
    g->modello().imposta({"Z"}, {"9"});
    for (const QString& nome : {dir.filePath("a.vtc"), dir.filePath("c.bmp"), QString()}) {
        g->chiediApri = [&](QWidget*) { return nome; };
        g->apri();
        EXPECT_TRUE(g->modello() == scritto) << nome.toStdString();
    }
}

// A chart file naming a backdrop that cannot be read (a FIFO, a folder, a
// huge file, none) opens and draws at once without it, saying so once; a
// real bitmap is drawn over the backdrop as ever.
TEST_F(FinestraGraficoProva, ABackdropThatCannotBeReadDrawsWithoutItAndSaysSoOnce)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.bmp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString grande = dir.filePath("grande.bmp");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(200) << 20));
    }
    const QString rossa = dir.filePath("rossa.bmp");
    {
        QImage im(40, 30, QImage::Format_RGB32);
        im.fill(Qt::red);
        ASSERT_TRUE(im.save(rossa, "BMP"));
    }
    FinestraGrafico* g = finestraGrafico();
    ASSERT_NE(g, nullptr);
    const struct {
        const char* nome;
        QString file;
    } casi[] = {{"a FIFO", fifo},       {"a folder", dir.path()}, {"200 MB", grande},
                {"missing", dir.filePath("manca.bmp")}, {"a bitmap", rossa}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ModelloGrafico scritto;
        scritto.imposta({"A"}, {"1", "2"});
        scritto.impostaValore(0, 0, 3);
        scritto.impostaStile("sfondo.tipoImmagine", 1);
        scritto.impostaStile("sfondo.mappa", 3);
        scritto.impostaStile("sfondo.fileImmagine", c.file);
        const QString vtc = dir.filePath("g.vtc");
        ASSERT_TRUE(scritto.scriviFile(vtc));
        ui.clear();
        QElapsedTimer t;
        t.start();
        g->chiediApri = [&](QWidget*) { return vtc; };
        g->apri();
        QImage disegno;
        for (int i = 0; i < 3; ++i)
            disegno = g->grafico()->grab().toImage();
        EXPECT_LT(t.elapsed(), 1000);
        EXPECT_EQ(g->modello().testo("sfondo.fileImmagine"), c.file);
        const bool bitmap = c.file == rossa;
        if (bitmap) {
            EXPECT_TRUE(ui.events.empty());
            EXPECT_EQ(disegno.pixelColor(4, 4), QColor(Qt::red));
        } else {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.lastMessage(), "Immagine di sfondo non trovata: " + c.file);
            EXPECT_EQ(disegno.pixelColor(4, 4), QColor(Qt::white));
        }
    }
}

TEST_F(FinestraGraficoProva, InsertPutsThePictureBelowTheSheetsData)
{
    FinestraGrafico* g = finestraGrafico();
    ASSERT_NE(g, nullptr);
    g->inserisci();
    EXPECT_EQ(ui.beeps(), 1) << "no sheet window";

    Foglio* f = foglio();
    ASSERT_NE(f, nullptr);
    f->parentWidget()->hide();
    for (auto [ultima, alto] : {std::pair{0, 1.0}, std::pair{10, 11.0}}) {
        if (ultima)
            f->modello().CellNumber(ultima, 3, 1);
        const auto prima = f->modello().immagini().size();
        g->inserisci();
        ASSERT_EQ(f->modello().immagini().size(), prima + 1);
        const ImmagineFoglio& im = f->modello().immagini().back();
        EXPECT_EQ(im.sinistra, 2.0);
        EXPECT_EQ(im.destra, 7.0);
        EXPECT_EQ(im.alto, alto);
        EXPECT_EQ(im.basso, alto + 5);
        EXPECT_FALSE(QImage::fromData(im.png).isNull());
    }
    EXPECT_FALSE(f->isVisible()) << "the sheet window is not shown";
}

TEST_F(FinestraGraficoProva, TheViewTurnsUntilEscWhileOtherWindowsWork)
{
    FinestraGrafico* g = finestraGrafico();
    ASSERT_NE(g, nullptr);
    g->modello().imposta({"A"}, {"1", "2"});
    g->modello().impostaTipo(0);
    QPushButton altro(QStringLiteral("altro"));
    int clic = 0;
    QObject::connect(&altro, &QPushButton::clicked, [&] { ++clic; });
    altro.show();

    g->rotazione();
    EXPECT_EQ(contesto().consegne.rotazioneattiva, -1);
    EXPECT_TRUE(g->modello().vero("vista.rotazioneAbilitata"));
    test::attendi([&] { return g->modello().intero("vista.rotazione") >= 30; }, 10000);
    const int giro = g->modello().intero("vista.rotazione");
    EXPECT_GE(giro, 30);
    EXPECT_EQ(g->modello().intero("vista.inclinazione"), inclinazioneRotazione(giro));
    QTest::mouseClick(&altro, Qt::LeftButton);
    EXPECT_EQ(clic, 1);
    QApplication::processEvents();
    EXPECT_GT(g->modello().intero("vista.rotazione"), giro) << "still turning";

    // "Rotazione" again starts over from 0.
    g->rotazione();
    QApplication::processEvents();
    EXPECT_LT(g->modello().intero("vista.rotazione"), giro);

    QTest::keyClick(g->grafico(), Qt::Key_Escape);
    EXPECT_EQ(contesto().consegne.rotazioneattiva, 0);
    EXPECT_FALSE(g->inRotazione());
    const int fermo = g->modello().intero("vista.rotazione");
    QApplication::processEvents();
    EXPECT_EQ(g->modello().intero("vista.rotazione"), fermo);
    // Esc with no rotation: the same, no harm.
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_EQ(contesto().consegne.rotazioneattiva, 0);

    // Closing stops it, and nothing brings the window back.
    g->rotazione();
    QWidget* cornice = g->parentWidget();
    cornice->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_EQ(grafico(), nullptr);
    EXPECT_EQ(contesto().consegne.rotazioneattiva, 0);
}

TEST_F(FinestraGraficoProva, TheChartFillsTheWindowLessItsMargin)
{
    FinestraGrafico g;
    g.show();
    g.resize(400, 300);
    EXPECT_EQ(g.grafico()->size(), QSize(399, 299));
    g.resize(1, 1);
    EXPECT_EQ(g.grafico()->size(), QSize(399, 299)) << "too small: skipped";
}

// "Parametri" when its window cannot be loaded: the number after a blank,
// error icon, no title of its own.
TEST(FinestraGrafico, ParametersThatCannotLoadSayWithItsNumber)
{
    struct OspiteRotto : test::OspiteProva {
        int mostraFinestra(const QString& form, bool modale) override
        {
            test::OspiteProva::mostraFinestra(form, modale);
            return 7;
        }
    } ospite;
    test::FakeUi ui;
    FinestraGrafico g;
    g.parametri();
    EXPECT_EQ(ospite.mostrate, (std::vector<QString>{"PARGRAF"}));
    EXPECT_EQ(ospite.modali, (std::vector<bool>{true}));
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].text, "Impossibile caricare il modulo.  7");
    EXPECT_EQ(ui.events[0].title, "");
    EXPECT_EQ(ui.events[0].icon, Icon::Critical);
}

}  // namespace
}  // namespace lumera
