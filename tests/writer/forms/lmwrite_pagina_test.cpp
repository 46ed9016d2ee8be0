// LumeraWrite's ruler and formatting bar, the page format dialog and the
// two-page preview.
#include "core/forms/registro.h"
#include "core/forms/rtfdocument.h"
#include "support/forms/attese.h"
#include "support/pdf_text.h"
#include "writer/forms/anteprima.h"
#include "writer/forms/editor.h"
#include "writer/forms/formatopagina.h"
#include "writer/forms/lmwrite.h"
#include "writer/forms/righello.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTest>
#include <QToolButton>

using namespace lumera;

namespace {

// A document of `pagine` pages, each starting with "PaginaN".
rtf::Document pagine(int quante)
{
    rtf::Document m;
    m.page = {11906, 16837, 1440, 1440, 1440, 1440};
    for (int p = 1; p <= quante; ++p) {
        m.paragraphs.push_back({rtf::Alignment::Left, {{QStringLiteral("Pagina%1").arg(p), {}}}});
        for (int i = 0; i < 45; ++i)
            m.paragraphs.push_back({rtf::Alignment::Left, {{QStringLiteral("riga%1").arg(p * 100 + i), {}}}});
    }
    m.paragraphs.pop_back();
    return m;
}

struct Pulito {
    Pulito() { formatopagina() = paginaNuova(); }
    ~Pulito() { testomodificato() = 0; }
};

// Sets a box's text with the keyboard: everything selected, then typed.
void scrivi(QLineEdit* e, const QString& testo)
{
    e->setFocus(Qt::TabFocusReason);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, testo);
}

// Darker than the grey round the page: text.
bool haInchiostro(const QImage& im)
{
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qGray(im.pixel(x, y)) < 100)
                return true;
    return false;
}

}  // namespace

TEST(LumeraWriteBarre, FormattingBarShowsPicturesNotLetters)
{
    Pulito p;
    FinestraLumeraWrite w;
    QSet<qint64> figure;
    for (int i = 1; i <= 8; ++i) {
        auto* b = w.findChild<QToolButton*>(QStringLiteral("CSInvis%1").arg(i));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly) << i;
        const QImage im = b->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(im.isNull()) << i;
        figure.insert(qint64(qHashBits(im.constBits(), size_t(im.sizeInBytes()))));
    }
    EXPECT_EQ(figure.size(), 8);
}

TEST(LumeraWriteBarre, RulerFollowsTheZoomAndSetsTabStopsByClick)
{
    Pulito p;
    FinestraLumeraWrite w;
    w.resize(900, 600);
    test::attiva(w);
    RighelloTesto* r = w.righello();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->objectName(), "VWRuler1");
    EXPECT_GT(r->height(), 8);
    EXPECT_LT(r->y(), w.editor()->y()) << "the ruler stands over the text";
    // The left margin on the ruler is where the editor shows it.
    const QPoint margine = w.editor()->viewport()->mapTo(&w, QPoint(int(std::lround(w.editor()->xVista(1440))), 0));
    EXPECT_NEAR(r->mapTo(&w, QPoint(int(std::lround(r->x(1440))), 0)).x(), margine.x(), 1);
    const double cm100 = r->x(567) - r->x(0);
    EXPECT_NEAR(cm100, 567.0 / 15, 0.5);
    w.zoom()->setCurrentText("50");
    EXPECT_NEAR(r->x(567) - r->x(0), cm100 / 2, 0.5);
    w.zoom()->setCurrentText("100");

    // 4 cm from the margin (plus a little): a tab stop at 4 cm exactly.
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(int(std::lround(r->x(1440 + 4 * 567 + 20))), r->height() / 2));
    EXPECT_EQ(w.editor()->tabulazione(1), 4 * 567);
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(int(std::lround(r->x(1440 + 2 * 567))), r->height() / 2));
    EXPECT_EQ(w.editor()->tabulazione(2), 2 * 567);
    // On the mark: taken away; in the margin: nothing.
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(int(std::lround(r->x(1440 + 4 * 567))), r->height() / 2));
    EXPECT_EQ(w.editor()->tabulazione(1), 0);
    EXPECT_EQ(w.editor()->tabulazione(2), 2 * 567);
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(int(std::lround(r->x(700))), r->height() / 2));
    EXPECT_EQ(w.editor()->tabulazione(1), 0);
    EXPECT_EQ(w.editor()->tabulazione(3), 0);
}

TEST(LumeraWriteBarre, FormattingBarShowsTheFormatAtTheCaret)
{
    Pulito p;
    FinestraLumeraWrite w;
    test::attiva(w);
    const auto b = [&w](int n) { return w.findChild<QToolButton*>(QStringLiteral("CSInvis%1").arg(n)); };
    const auto premuti = [&] {
        QString s;
        for (int n = 1; n <= 8; ++n)
            s += b(n)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    EXPECT_EQ(premuti(), "00010000") << "a new text: left aligned, nothing else";
    EXPECT_FALSE(b(8)->isCheckable());
    w.editor()->setFocus();
    QTest::keyClicks(w.editor(), "Spett. ");
    b(1)->click();
    QTest::keyClicks(w.editor(), "Ditta");
    EXPECT_EQ(premuti(), "10010000");
    b(5)->click();
    EXPECT_EQ(premuti(), "10001000");
    // Back into the plain text by the keyboard: bold goes off, centred stays.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(w.editor(), Qt::Key_Left);
    EXPECT_EQ(premuti(), "00001000");
    QTest::keyClick(w.editor(), Qt::Key_Return);
    b(7)->click();
    EXPECT_EQ(premuti(), "00000010");
    QTest::keyClick(w.editor(), Qt::Key_Up);
    EXPECT_EQ(premuti(), "00001000");
}

// Where the text after the first tab of paragraph n starts, in twips from the margin.
int dopoTab(const EditorTesto& e, int n)
{
    const QTextBlock b = e.documento()->findBlockByNumber(n);
    const int dentro = int(b.text().indexOf(QLatin1Char('\t'))) + 1;
    return int(std::lround(b.layout()->lineForTextPosition(dentro).cursorToX(dentro) * kTwipsPerPixel));
}

TEST(LumeraWriteBarre, TabStopsMoveTheTextAndRaiseNoChange)
{
    Pulito p;
    FinestraLumeraWrite w;
    test::attiva(w);
    testomodificato() = 0;
    w.editor()->setTabulazione(1, 4 * 567);
    EXPECT_EQ(testomodificato(), 0) << "a tab stop is no change of the text";
    w.editor()->setFocus();
    QTest::keyClicks(w.editor(), "Spett.\tDitta");
    QTest::keyClick(w.editor(), Qt::Key_Return);
    QTest::keyClicks(w.editor(), "Via\tRoma");
    EXPECT_NEAR(dopoTab(*w.editor(), 0), 4 * 567, 15);
    EXPECT_NEAR(dopoTab(*w.editor(), 1), 4 * 567, 15) << "a new paragraph keeps the stops";
    // A stop set by the ruler moves the text already typed.
    w.editor()->setTabulazione(2, 2 * 567);
    EXPECT_NEAR(dopoTab(*w.editor(), 0), 2 * 567, 15);
    EXPECT_NEAR(dopoTab(*w.editor(), 1), 2 * 567, 15);
    // Undo takes the last stop away from the text and the ruler; redo brings it back.
    w.editor()->annulla();
    EXPECT_EQ(w.editor()->tabulazione(1), 4 * 567);
    EXPECT_EQ(w.editor()->tabulazione(2), 0);
    EXPECT_NEAR(dopoTab(*w.editor(), 1), 4 * 567, 15);
    w.editor()->ripristina();
    EXPECT_EQ(w.editor()->tabulazione(1), 2 * 567) << "slots in order of position";
    EXPECT_EQ(w.editor()->tabulazione(2), 4 * 567);
    EXPECT_NEAR(dopoTab(*w.editor(), 1), 2 * 567, 15);
    EXPECT_EQ(w.editor()->testo(), "Spett.\tDitta\nVia\tRoma") << "the text itself untouched";
    // A loaded document takes them too, with nothing to undo.
    w.editor()->setModello(w.editor()->modello());
    EXPECT_NEAR(dopoTab(*w.editor(), 1), 2 * 567, 15);
    EXPECT_FALSE(w.editor()->documento()->isUndoAvailable());
}

TEST(LumeraWriteFormato, LegaleByKeyboardGoesIntoTheEditorAndComesBack)
{
    Pulito p;
    FinestraLumeraWrite w;
    test::attiva(w);
    bool visto = false;
    test::sulModale([&visto](QWidget* m) {
        auto* d = qobject_cast<DialogoFormatoPagina*>(m);
        ASSERT_NE(d, nullptr);
        visto = true;
        test::attendi([d] { return d->isActiveWindow(); });
        EXPECT_EQ(d->windowTitle(), "Formato pagina");
        EXPECT_EQ(d->carta()->currentText(), "A4");
        EXPECT_EQ(d->casella(CaselleFormato::kLarghezza)->text(), "21,00");
        EXPECT_EQ(d->casella(CaselleFormato::kSinistro)->text(), "2,54");
        d->carta()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(d->carta(), Qt::Key_Down);
        EXPECT_EQ(d->carta()->currentText(), "Legale");
        EXPECT_EQ(d->casella(CaselleFormato::kLarghezza)->text(), "21,59");
        EXPECT_EQ(d->casella(CaselleFormato::kAltezza)->text(), "35,56");
        QTest::keyClick(d->casella(CaselleFormato::kSinistro), Qt::Key_Return);
    });
    w.formatoFoglio();
    ASSERT_TRUE(visto);
    EXPECT_EQ(w.editor()->pagina(), (rtf::Page{12242, 20163, 1440, 1440, 1440, 1440}));
    EXPECT_EQ(formatopagina().carta, 4);

    // The next opening shows "Legale"; typing A4 roughly and leaving the box
    // selects "A4"; margins of 15 + 15 keep "Ok" disabled; Esc gives the page back.
    test::sulModale([](QWidget* m) {
        auto* d = qobject_cast<DialogoFormatoPagina*>(m);
        ASSERT_NE(d, nullptr);
        test::attendi([d] { return d->isActiveWindow(); });
        EXPECT_EQ(d->carta()->currentText(), "Legale");
        scrivi(d->casella(CaselleFormato::kLarghezza), "21");
        scrivi(d->casella(CaselleFormato::kAltezza), "29,7");
        QTest::keyClick(d->casella(CaselleFormato::kAltezza), Qt::Key_Tab);
        EXPECT_EQ(d->carta()->currentText(), "A4");
        EXPECT_EQ(d->casella(CaselleFormato::kAltezza)->text(), "29,69");
        scrivi(d->casella(CaselleFormato::kLarghezza), "20");
        QTest::keyClick(d->casella(CaselleFormato::kLarghezza), Qt::Key_Tab);
        EXPECT_EQ(d->carta()->currentText(), "Personalizzato");
        EXPECT_EQ(d->casella(CaselleFormato::kLarghezza)->text(), "20");
        EXPECT_TRUE(d->ok()->isEnabled());
        scrivi(d->casella(CaselleFormato::kSinistro), "15");
        scrivi(d->casella(CaselleFormato::kDestro), "15");
        EXPECT_FALSE(d->ok()->isEnabled());
        QTest::keyClick(d->casella(CaselleFormato::kDestro), Qt::Key_Return);
        EXPECT_TRUE(d->isVisible()) << "a disabled Ok does not close";
        scrivi(d->casella(CaselleFormato::kDestro), "abc");
        EXPECT_FALSE(d->ok()->isEnabled());
        QTest::keyClick(d->casella(CaselleFormato::kDestro), Qt::Key_Escape);
    });
    w.formatoFoglio();
    EXPECT_EQ(w.editor()->pagina(), (rtf::Page{12242, 20163, 1440, 1440, 1440, 1440}));
    EXPECT_EQ(formatopagina().carta, 4);
}

TEST(LumeraWriteFormato, UntouchedA4ComesBackAsTheDialogReadsIt)
{
    Pulito p;
    FinestraLumeraWrite w;
    formatopagina().carta = 0;
    test::sulModale([](QWidget* m) { qobject_cast<DialogoFormatoPagina*>(m)->ok()->click(); });
    w.formatoFoglio();
    EXPECT_EQ(w.editor()->pagina(), (rtf::Page{11907, 16834, 1440, 1440, 1440, 1440}));
    EXPECT_EQ(formatopagina().carta, 0);
    testomodificato() = 0;
    test::sulModale([](QWidget* m) { qobject_cast<QDialog*>(m)->reject(); });
    w.formatoFoglio();
    EXPECT_EQ(testomodificato(), 0) << "nothing changed, nothing to save";
    EXPECT_EQ(w.editor()->pagina(), (rtf::Page{11907, 16834, 1440, 1440, 1440, 1440})) << "Annulla: the values read";
}

TEST(LumeraWriteAnteprima, PagePairsByTheSpin)
{
    const struct {
        int pagine, massima;
        int sinistra1, destra1;
        const char* didascalia1;
    } casi[] = {
        {1, 0, 1, 2, "Pagina  1 - 2"},
        {3, 1, 3, 0, "Pagina  3 - 4"},
        {4, 1, 3, 4, "Pagina  3 - 4"},
    };
    for (const auto& c : casi) {
        EditorTesto e;
        e.setModello(pagine(c.pagine));
        ASSERT_EQ(e.pagine(), c.pagine);
        FinestraAnteprima a(&e);
        test::attiva(a);
        EXPECT_EQ(a.windowTitle(), "Anteprima");
        EXPECT_EQ(a.didascalia()->text(), "Pagina  1 - 2") << c.pagine;
        EXPECT_EQ(a.box(0)->pagina(), 1);
        EXPECT_EQ(a.box(1)->pagina(), c.pagine >= 2 ? 2 : 0) << c.pagine;
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(a.spin(), Qt::Key_Up);
        EXPECT_EQ(a.spin()->value(), c.massima) << c.pagine;
        if (c.massima > 0) {
            EXPECT_EQ(a.box(0)->pagina(), c.sinistra1) << c.pagine;
            EXPECT_EQ(a.box(1)->pagina(), c.destra1) << c.pagine;
            EXPECT_EQ(a.didascalia()->text(), QString::fromLatin1(c.didascalia1));
        }
    }
}

TEST(LumeraWriteAnteprima, OpensAsLargeAsTheScreenAndItsBoxNamesPages)
{
    EditorTesto e;
    e.setModello(pagine(5));
    FinestraAnteprima a(&e);
    test::attiva(a);
    const QRect area = a.screen()->availableGeometry();
    EXPECT_GE(a.width(), area.width() * 9 / 10);
    EXPECT_GE(a.height(), area.height() * 9 / 10);
    EXPECT_TRUE(area.contains(a.geometry())) << "inside the screen";
    // The box shows each pair's first page, never the pair's index 0.
    const struct {
        int su;  // Up presses from the start
        const char* mostrato;
        int sinistra;
    } casi[] = {{0, "1", 1}, {1, "3", 3}, {2, "5", 5}, {3, "5", 5}};
    for (const auto& c : casi) {
        a.spin()->setValue(0);
        for (int i = 0; i < c.su; ++i)
            QTest::keyClick(a.spin(), Qt::Key_Up);
        EXPECT_EQ(a.spin()->text(), QString::fromLatin1(c.mostrato)) << c.su;
        EXPECT_EQ(a.box(0)->pagina(), c.sinistra) << c.su;
    }
    // A page typed brings its pair: 4 is on pages 3-4.
    a.spin()->selectAll();
    QTest::keyClicks(a.spin(), QStringLiteral("4"));
    EXPECT_EQ(a.spin()->value(), 1);
    EXPECT_EQ(a.box(0)->pagina(), 3);
}

TEST(LumeraWriteAnteprima, DrawsTheWholePageScaledByTheNarrowerSide)
{
    EditorTesto e;
    e.setModello(pagine(1));
    FinestraAnteprima a(&e);
    a.resize(1400, 400);  // each box far wider than a page at its height
    test::attiva(a);
    PaginaAnteprima* b = a.box(0);
    const double twipsPx = 1440.0 / b->logicalDpiX();
    EXPECT_EQ(b->zoom(), int(std::lround(b->contentsRect().height() * twipsPx * 100 / 16837)));
    EXPECT_LT(b->zoom(), int(std::lround(b->contentsRect().width() * twipsPx * 100 / 11906)));
    EXPECT_TRUE(haInchiostro(b->grab(b->contentsRect()).toImage())) << "page 1's text is drawn";
    EXPECT_FALSE(haInchiostro(a.box(1)->grab(a.box(1)->contentsRect()).toImage())) << "no page 2: the right box stays empty";
}

TEST(LumeraWriteAnteprima, PrintingAfterThePreviewClosedByItsBoxIsUnchanged)
{
    Pulito p;
    FinestraLumeraWrite w;
    w.editor()->setModello(pagine(2));
    QTemporaryDir out;
    const auto stampa = [&](const QString& nome) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString f = out.filePath(nome);
        printer.setOutputFileName(f);
        w.stampaSu(printer, 1);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {f});
        info.waitForFinished();
        const QString i = QString::fromUtf8(info.readAllStandardOutput());
        const qsizetype da = i.indexOf(QStringLiteral("Page size:"));
        return std::make_pair(i.mid(da, i.indexOf(QLatin1Char('\n'), da) - da), test::paginePdf(f));
    };
    const auto prima = stampa(QStringLiteral("prima.pdf"));
    ASSERT_EQ(prima.second.size(), 2u);
    EXPECT_TRUE(prima.first.contains(QStringLiteral("595")));
    {
        FinestraAnteprima a(w.editor(), &w);
        test::attiva(a);
        QTest::keyClick(a.spin(), Qt::Key_Up);
        a.close();  // the close box
    }
    const auto dopo = stampa(QStringLiteral("dopo.pdf"));
    EXPECT_EQ(dopo.first, prima.first);
    EXPECT_EQ(dopo.second, prima.second);
}
