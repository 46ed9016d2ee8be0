#include "writer/forms/editor.h"

#include "core/forms/rtfdocument.h"
#include "support/documento_prova.h"
#include "support/png_prova.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace lumera;

namespace {

void scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pixels that are not white: something was drawn.
int inchiostro(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200)
                ++n;
    return n;
}

class Editor : public ::testing::Test {
protected:
    void SetUp() override
    {
        formatopagina() = FormatoPagina();
        documentocorrente().clear();
        editor.resize(900, 700);
    }
    void fine()
    {
        QTextCursor c = editor.cursore();
        c.movePosition(QTextCursor::End);
        editor.setCursore(c);
    }
    QTemporaryDir dir;
    EditorTesto editor;
};

}  // namespace

TEST_F(Editor, ANewDocumentIsA4WithInchMarginsArial12)
{
    EXPECT_EQ(editor.pagina(), (rtf::Page{11906, 16837, 1440, 1440, 1440, 1440}));
    EXPECT_EQ(editor.zoom(), 100);
    EXPECT_EQ(editor.documento()->defaultFont().family(), "Arial");
    EXPECT_EQ(editor.documento()->defaultFont().pointSizeF(), 12.0);
    EXPECT_EQ(editor.testo(), "");
    EXPECT_EQ(editor.pagine(), 1);
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(editor.tabulazione(i), 0);
}

TEST_F(Editor, ModelInAndOutWithPage)
{
    editor.setModello(test::documentoDiProva());
    EXPECT_EQ(editor.modello(), test::documentoDiProva());
    rtf::Page legale{12240, 20160, 1000, 1100, 1200, 1300};
    editor.setPagina(legale);
    EXPECT_EQ(editor.pagina(), legale);
    EXPECT_NEAR(editor.documento()->pageSize().height(), 20160 / 15.0, 1e-9);
    // A model without a page keeps the page in force.
    rtf::Document senza;
    senza.paragraphs.push_back({rtf::Alignment::Left, {{"x", {}}}});
    editor.setModello(senza);
    EXPECT_EQ(editor.pagina(), legale);
}

TEST_F(Editor, TextSelectionZoomControlCharactersColoursTabs)
{
    QTest::keyClicks(&editor, "Buongiorno a tutti");
    EXPECT_EQ(editor.testo(), "Buongiorno a tutti");
    editor.setSelezione(0, 10);
    EXPECT_EQ(editor.inizioSelezione(), 0);
    EXPECT_EQ(editor.lunghezzaSelezione(), 10);
    editor.setColoreTesto(QColor(0xCC, 0, 0));
    editor.setSelezione(13, 5);
    editor.setColoreSfondo(QColor(0xFF, 0xFF, 0));
    const rtf::Document m = editor.modello();
    ASSERT_EQ(m.paragraphs[0].runs.size(), 3u);
    EXPECT_TRUE(m.paragraphs[0].runs[0].format.hasColour);
    EXPECT_EQ(m.paragraphs[0].runs[0].format.colour, 0xCC0000u);
    EXPECT_TRUE(m.paragraphs[0].runs[2].format.hasBackground);
    EXPECT_EQ(m.paragraphs[0].runs[2].format.background, 0xFFFF00u);

    editor.setZoom(200);
    EXPECT_EQ(editor.zoom(), 200);
    EXPECT_DOUBLE_EQ(editor.transform().m11(), 2.0);

    editor.setCaratteriControllo(true);
    EXPECT_TRUE(editor.documento()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);
    editor.setCaratteriControllo(false);
    EXPECT_FALSE(editor.documento()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);

    editor.setTabulazione(2, 1440);
    editor.setTabulazione(1, 2880);
    EXPECT_EQ(editor.tabulazione(2), 1440);
    // Where the layout reads them: the paragraph's own stops.
    const auto tabs = editor.documento()->begin().blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_DOUBLE_EQ(tabs[0].position, 96.0);
    EXPECT_DOUBLE_EQ(tabs[1].position, 192.0);
}

TEST_F(Editor, InsertAndOverwriteModes)
{
    QTest::keyClicks(&editor, "abcd");
    QTextCursor c = editor.cursore();
    c.setPosition(1);
    editor.setCursore(c);
    QTest::keyClicks(&editor, "X");
    EXPECT_EQ(editor.testo(), "aXbcd");
    editor.setSovrascrittura(true);
    QTest::keyClicks(&editor, "YZ");
    EXPECT_EQ(editor.testo(), "aXYZd");
    QTest::keyClicks(&editor, "123");
    EXPECT_EQ(editor.testo(), "aXYZ123") << "at the end of the line overwriting appends";
}

TEST_F(Editor, FieldsByNumber)
{
    QTest::keyClicks(&editor, "Caro ");
    EXPECT_EQ(editor.inserisciCampo("[Nome]"), 1);
    QTest::keyClicks(&editor, ", di ");
    EXPECT_EQ(editor.inserisciCampo("[Citta]"), 2);
    EXPECT_EQ(editor.inserisciCampo("[Cap]"), 3);
    EXPECT_EQ(editor.campi(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(editor.setCampoCorrente(4)) << "making a missing number current fails";
    EXPECT_FALSE(editor.setCampoCorrente(0));
    ASSERT_TRUE(editor.setCampoCorrente(2));
    EXPECT_EQ(editor.testoCampo(), "[Citta]");
    editor.setTestoCampo("Milano");
    EXPECT_EQ(editor.testo(), "Caro [Nome], di Milano[Cap]");
    // Written empty, the field keeps its place and can be written again.
    editor.setTestoCampo("");
    EXPECT_EQ(editor.testoCampo(), "");
    ASSERT_TRUE(editor.setCampoCorrente(2));
    editor.setTestoCampo("Roma");
    EXPECT_EQ(editor.testo(), "Caro [Nome], di Roma[Cap]");

    // A removed field leaves its number unused; a new one takes the highest + 1.
    ASSERT_TRUE(editor.setCampoCorrente(3));
    editor.setTestoCampo("x");
    editor.setSelezione(int(editor.testo().indexOf("x")), 1);
    QTextCursor c = editor.cursore();
    c.removeSelectedText();
    editor.setCursore(c);
    EXPECT_EQ(editor.campi(), (std::vector<int>{1, 2}));
    EXPECT_EQ(editor.inserisciCampo("[Nuovo]"), 3);
    editor.setCampoCorrente(1);
    editor.setTestoCampo("Anna");
    const rtf::Document m = editor.modello();
    EXPECT_EQ(m.lastField(), 3);
}

TEST_F(Editor, TypingInsideAFieldChangesItTypingAfterItDoesNot)
{
    QTest::keyClicks(&editor, "A ");
    editor.inserisciCampo("Rossi");
    QTest::keyClicks(&editor, " fine");  // right after the field
    ASSERT_TRUE(editor.setCampoCorrente(1));
    EXPECT_EQ(editor.testoCampo(), "Rossi");
    QTextCursor c = editor.cursore();
    c.setPosition(4);  // inside "Rossi"
    editor.setCursore(c);
    QTest::keyClicks(&editor, "xx");
    EXPECT_EQ(editor.testoCampo(), "Roxxssi");
    c.setPosition(2);  // right before the field
    editor.setCursore(c);
    QTest::keyClicks(&editor, "Sig. ");
    EXPECT_EQ(editor.testoCampo(), "Roxxssi");
    EXPECT_EQ(editor.testo(), "A Sig. Roxxssi fine");
    // At the end of the document after a field.
    fine();
    editor.inserisciCampo("Z");
    QTest::keyClicks(&editor, "!");
    ASSERT_TRUE(editor.setCampoCorrente(2));
    EXPECT_EQ(editor.testoCampo(), "Z");
}

TEST_F(Editor, PagesCountAndDrawTheSameOnAnyDevice)
{
    rtf::Document m;
    for (int i = 0; i < 150; ++i)
        m.paragraphs.push_back({rtf::Alignment::Left, {{QStringLiteral("Riga numero %1 del documento").arg(i), {}}}});
    m.page = {11906, 16837, 1440, 1440, 1440, 1440};
    editor.setModello(m);
    const int n = editor.pagine();
    EXPECT_GE(n, 3);
    EXPECT_LE(n, 6);
    for (int p : {1, n}) {
        SCOPED_TRACE(p);
        QImage img(794, 1123, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter painter(&img);
            editor.disegnaPagina(painter, p, 100);
        }
        EXPECT_GT(inchiostro(img), 100);
        // Half the zoom: the same page in half the room.
        QImage meta(397, 562, QImage::Format_RGB32);
        meta.fill(Qt::white);
        {
            QPainter painter(&meta);
            editor.disegnaPagina(painter, p, 50);
        }
        EXPECT_GT(inchiostro(meta), 20);
        EXPECT_LT(inchiostro(meta), inchiostro(img));
    }
    // A page beyond the last draws nothing.
    QImage vuota(200, 200, QImage::Format_RGB32);
    vuota.fill(Qt::white);
    {
        QPainter painter(&vuota);
        editor.disegnaPagina(painter, n + 1, 100);
    }
    EXPECT_EQ(inchiostro(vuota), 0);
    // Smaller paper, more pages.
    editor.setPagina({8418, 11906, 1440, 1440, 1440, 1440});
    EXPECT_GT(editor.pagine(), n);
}

TEST_F(Editor, UndoRedoCutCopyPasteAndAPastedFieldGetsANewNumber)
{
    QTest::keyClicks(&editor, "uno ");
    editor.inserisciCampo("[Campo]");
    QTest::keyClicks(&editor, " due");
    editor.annulla();
    EXPECT_FALSE(editor.testo().endsWith(" due"));
    editor.ripristina();
    EXPECT_EQ(editor.testo(), "uno [Campo] due");

    editor.setSelezione(0, 11);  // "uno [Campo]"
    editor.copia();
    const QMimeData* dati = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(dati);
    EXPECT_TRUE(dati->hasFormat("text/rtf"));
    EXPECT_EQ(dati->text(), "uno [Campo]");
    fine();
    editor.incolla();
    EXPECT_EQ(editor.testo(), "uno [Campo] dueuno [Campo]");
    EXPECT_EQ(editor.campi(), (std::vector<int>{1, 2}));
    ASSERT_TRUE(editor.setCampoCorrente(2));
    EXPECT_EQ(editor.testoCampo(), "[Campo]");

    editor.setSelezione(0, 4);
    editor.taglia();
    EXPECT_EQ(editor.testo(), "[Campo] dueuno [Campo]");
    EXPECT_EQ(QApplication::clipboard()->text(), "uno ");
    // Keys do the same.
    editor.setSelezione(0, 0);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.testo(), "uno [Campo] dueuno [Campo]");
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.testo(), "[Campo] dueuno [Campo]");
}

TEST_F(Editor, FindAndReplaceFromTheCaretWrappingOnce)
{
    QTest::keyClicks(&editor, "Alfa beta ALFA gamma alfa");
    QTextCursor c = editor.cursore();
    c.setPosition(6);
    editor.setCursore(c);
    ASSERT_TRUE(editor.trovaSuccessivo("alfa", false));
    EXPECT_EQ(editor.inizioSelezione(), 10);
    ASSERT_TRUE(editor.trovaSuccessivo("alfa", true));
    EXPECT_EQ(editor.inizioSelezione(), 21);
    ASSERT_TRUE(editor.trovaSuccessivo("alfa", true)) << "wraps to the start";
    EXPECT_EQ(editor.inizioSelezione(), 21) << "only one lower-case match";
    ASSERT_TRUE(editor.trovaSuccessivo("Alfa", true));
    EXPECT_EQ(editor.inizioSelezione(), 0);
    EXPECT_FALSE(editor.trovaSuccessivo("delta", false));

    EXPECT_TRUE(editor.sostituisci("alfa", "omega", false));  // the selection first, then the next
    EXPECT_EQ(editor.testo(), "omega beta ALFA gamma alfa");
    EXPECT_EQ(editor.inizioSelezione(), 11);
    EXPECT_EQ(editor.sostituisciTutto("alfa", "x", false), 2);
    EXPECT_EQ(editor.testo(), "omega beta x gamma x");
    editor.annulla();
    EXPECT_EQ(editor.testo(), "omega beta ALFA gamma alfa") << "replace all is one step";
}

TEST_F(Editor, FindAndReplaceDialogsByKeyboard)
{
    editor.show();
    QTest::keyClicks(&editor, "rosso verde rosso");
    QTextCursor c = editor.cursore();
    c.setPosition(0);
    editor.setCursore(c);
    QDialog* d = editor.apriSostituisci();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Sostituisci");
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    ASSERT_EQ(QApplication::focusWidget(), d->findChild<QLineEdit*>("cerca"));
    QTest::keyClicks(QApplication::focusWidget(), "rosso");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "blu");
    EXPECT_EQ(d->findChild<QLineEdit*>("con")->text(), "blu");
    auto* tutti = d->findChild<QPushButton*>("sostituiscitutto");
    tutti->setFocus();
    QTest::keyClick(tutti, Qt::Key_Space);
    EXPECT_EQ(editor.testo(), "blu verde blu");
    EXPECT_EQ(d->findChild<QLabel*>("esito")->text(), "Sostituzioni: 2");
    d->close();

    QDialog* t = editor.apriTrova();
    QTest::keyClicks(t->findChild<QLineEdit*>("cerca"), "giallo");
    QTest::keyClick(t->findChild<QLineEdit*>("cerca"), Qt::Key_Return);
    EXPECT_EQ(t->findChild<QLabel*>("esito")->text(), "Testo non trovato");
    t->close();
}

TEST_F(Editor, PicturesAsCharacters)
{
    QImage img(16, 9, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString png = dir.filePath("a.png");
    scrivi(png, test::pngDiProva(16, 9));
    // Qt writes no GIF: a 16 × 9 one by hand (one colour, LZW minimum code size 2).
    {
        QByteArray gif = QByteArray::fromHex("474946383961" "1000" "0900" "80" "00" "00" "0000ff" "ffffff")
            + QByteArray::fromHex("2c" "00000000" "1000" "0900" "00");
        // 144 pixels of colour 0: clear code, then literal 0 codes, end code (built below).
        QByteArray lzw;
        {
            quint32 acc = 0;
            int bits = 0;
            const auto put = [&](int code, int width) {
                acc |= quint32(code) << bits;
                bits += width;
                while (bits >= 8) {
                    lzw += char(acc & 0xFF);
                    acc >>= 8;
                    bits -= 8;
                }
            };
            // Clear before the table grows past 3 bits: codes stay 3 bits wide.
            for (int i = 0; i < 144; ++i) {
                if (i % 2 == 0)
                    put(4, 3);
                put(0, 3);
            }
            put(5, 3);
            if (bits > 0)
                lzw += char(acc & 0xFF);
        }
        gif += char(2);
        for (qsizetype i = 0; i < lzw.size(); i += 255) {
            const QByteArray blocco = lzw.mid(i, 255);
            gif += char(blocco.size());
            gif += blocco;
        }
        gif += QByteArray::fromHex("003b");
        scrivi(dir.filePath("a.gif"), gif);
    }
    for (const char* formato : {"bmp", "tiff", "jpeg"}) {
        QByteArray dati;
        QBuffer b(&dati);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(img.save(&b, formato)) << formato;
        scrivi(dir.filePath(QStringLiteral("a.%1").arg(formato)), dati);
    }
    scrivi(dir.filePath("a.wmf"), QByteArray::fromHex("d7cdc69a0000000000000000000000000000"));
    const struct {
        const char* file;
        bool ok;
        rtf::Picture::Kind kind;
        bool stessiByte;
    } casi[] = {
        {"a.png", true, rtf::Picture::Kind::Png, true},   {"a.jpeg", true, rtf::Picture::Kind::Jpeg, true},
        {"a.bmp", true, rtf::Picture::Kind::Png, false},  {"a.gif", true, rtf::Picture::Kind::Png, false},
        {"a.tiff", true, rtf::Picture::Kind::Png, false}, {"a.wmf", false, rtf::Picture::Kind::Png, false},
        {"manca.png", false, rtf::Picture::Kind::Png, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file);
        editor.nuovo();
        QTest::keyClicks(&editor, "ab");
        QTextCursor cur = editor.cursore();
        cur.setPosition(1);
        editor.setCursore(cur);
        int errori = 0;
        const auto conn = QObject::connect(&editor, &EditorTesto::errore, [&] { ++errori; });
        EXPECT_EQ(editor.inserisciImmagine(dir.filePath(c.file)), c.ok);
        QObject::disconnect(conn);
        EXPECT_EQ(errori, c.ok ? 0 : 1);
        const rtf::Document m = editor.modello();
        if (!c.ok) {
            EXPECT_EQ(m.plainText(), "ab");
            continue;
        }
        ASSERT_EQ(m.paragraphs[0].runs.size(), 3u);
        const auto& p = m.paragraphs[0].runs[1].picture;
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->kind, c.kind);
        EXPECT_EQ(p->widthPx, 16);
        EXPECT_EQ(p->heightPx, 9);
        EXPECT_EQ(p->widthTwips, 16 * 15);
        if (c.stessiByte) {
            EXPECT_EQ(p->data, leggi(dir.filePath(c.file)));
        }
        EXPECT_EQ(editor.testo(), QString("a") + QChar::ObjectReplacementCharacter + "b");
    }
    // A picture that claims 100,000 × 100,000 pixels is refused.
    scrivi(dir.filePath("enorme.png"), test::pngDiProva(2, 2, 100000, 100000));
    editor.nuovo();
    EXPECT_FALSE(editor.inserisciImmagine(dir.filePath("enorme.png")));
}

TEST_F(Editor, FilesAndTablesAtTheCaret)
{
    const QString rtf = dir.filePath("p.rtf");
    rtf::Document pezzo;
    pezzo.paragraphs.push_back({rtf::Alignment::Left, {{"da file ", {}}, test::campo(1, "[X]")}});
    scrivi(rtf, rtf::write(pezzo));
    const QString txt = dir.filePath("p.txt");
    scrivi(txt, "riga1\r\nriga2");
    QTest::keyClicks(&editor, "inizio ");
    editor.inserisciCampo("[A]");
    QTest::keyClicks(&editor, " ");
    EXPECT_TRUE(editor.inserisciFile(rtf, true));
    EXPECT_EQ(editor.campi(), (std::vector<int>{1, 2})) << "the file's field takes a new number";
    EXPECT_TRUE(editor.inserisciFile(txt, false));
    EXPECT_EQ(editor.testo(), "inizio [A] da file [X]riga1\nriga2");
    EXPECT_FALSE(editor.inserisciFile(dir.filePath("manca.rtf"), true));
    scrivi(rtf, "{\\rtf1 troncato");
    EXPECT_FALSE(editor.inserisciFile(rtf, true));

    editor.inserisciTabella(3, 4);
    ASSERT_TRUE(editor.inTabella());
    QTest::keyClicks(&editor, "primo");
    const rtf::Document m = editor.modello();
    const auto tabella = std::find_if(m.paragraphs.begin(), m.paragraphs.end(), [](const auto& p) { return p.isTable(); });
    ASSERT_NE(tabella, m.paragraphs.end());
    ASSERT_EQ(tabella->rows.size(), 3u);
    ASSERT_EQ(tabella->rows[0].cells.size(), 4u);
    EXPECT_EQ(tabella->rows[0].cells[0].paragraphs[0].plainText(), "primo");
    EXPECT_EQ(tabella->rows[0].cells[0].width, (11906 - 2880) / 4);
    EXPECT_GT(tabella->rows[0].cells[0].border, 0);

    EXPECT_TRUE(editor.impostaBordiTabella(0));
    EXPECT_EQ(editor.modello().paragraphs[std::size_t(tabella - m.paragraphs.begin())].rows[2].cells[3].border, 0);
    EXPECT_TRUE(editor.impostaBordiTabella(30));
    EXPECT_EQ(editor.modello().paragraphs[std::size_t(tabella - m.paragraphs.begin())].rows[1].cells[1].border, 30);
    // The borders dialog by keyboard: "Nessun bordo", then OK.
    editor.show();
    QDialog* d = editor.apriBordiTabella();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Bordi tabella");
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QTest::qWait(300);  // a mnemonic clicks with a short animation
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(editor.modello().paragraphs[std::size_t(tabella - m.paragraphs.begin())].rows[0].cells[0].border, 0);
    // Outside a table the dialog does not open.
    fine();
    int errori = 0;
    QObject::connect(&editor, &EditorTesto::errore, [&] { ++errori; });
    EXPECT_EQ(editor.apriBordiTabella(), nullptr);
    EXPECT_EQ(errori, 1);
    EXPECT_FALSE(editor.impostaBordiTabella(10));
}

TEST_F(Editor, ChangeKeyAndMouseEvents)
{
    editor.show();
    int cambi = 0;
    std::vector<int> tasti;
    std::vector<Qt::MouseButton> pulsanti;
    QObject::connect(&editor, &EditorTesto::cambiato, [&] { ++cambi; });
    QObject::connect(&editor, &EditorTesto::tasto, [&](int k) { tasti.push_back(k); });
    QObject::connect(&editor, &EditorTesto::mouse, [&](Qt::MouseButton b) { pulsanti.push_back(b); });
    editor.setModello(test::documentoDiProva());
    EXPECT_EQ(cambi, 0) << "loading is no change";
    QTest::keyClick(&editor, Qt::Key_Insert);
    QTest::keyClick(&editor, Qt::Key_A);
    EXPECT_EQ(tasti, (std::vector<int>{Qt::Key_Insert, Qt::Key_A}));
    EXPECT_GT(cambi, 0);
    const QPoint centro = editor.mapFromScene(QPointF(200, 150));
    QTest::mouseClick(editor.viewport(), Qt::RightButton, {}, centro);
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, centro);
    EXPECT_EQ(pulsanti, (std::vector<Qt::MouseButton>{Qt::RightButton, Qt::LeftButton}));
}

TEST_F(Editor, HtmlReadByOthersAndBack)
{
    editor.setModello(test::documentoDiProva());
    editor.setPagina({12240, 20160, 1000, 1100, 1200, 1300});
    const QString html = dir.filePath("lettera.html");
    ASSERT_EQ(editor.salva(html, formatoSalvataggio(html)), QString());
    const QByteArray dati = leggi(html);
    EXPECT_TRUE(dati.contains("@page { size: 612.00pt 1008.00pt; margin: 55.00pt 60.00pt 65.00pt 50.00pt; }"));

    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint is installed by scripts/install-deps.sh (libxml2-utils)";
    const auto xpath = [&](const QString& espressione) {
        QProcess p;
        p.start(xmllint, {"--html", "--noout", "--xpath", espressione, html});
        EXPECT_TRUE(p.waitForFinished(20000));
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
    };
    {
        QProcess p;
        p.start(xmllint, {"--html", "--noout", html});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(p.readAllStandardError(), "") << "parsed without error";
    }
    const auto [e1, testo] = xpath("string(//body)");
    EXPECT_EQ(e1, 0);
    for (const char* parola : {"Gentile", "Rossi Mario", "grassetto", "evidenziato", "Società perché €", "Привет",
                               "Via Roma 1", "Milano", "Fine"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(parola))) << parola;
    const auto [e2, celle] = xpath("//table//td");
    EXPECT_EQ(e2, 0);
    EXPECT_TRUE(celle.contains(QRegularExpression("c11.*c12.*c21.*</td>\\s*<td[^>]*(/>|>\\s*</td>).*c31.*c32",
                                                  QRegularExpression::DotMatchesEverythingOption)))
        << celle.toStdString();
    const auto [e3, src] = xpath("string(//img/@src)");
    EXPECT_EQ(e3, 0);
    ASSERT_TRUE(src.startsWith("data:image/png;base64,")) << src.left(60).toStdString();
    const QImage decodificata = QImage::fromData(QByteArray::fromBase64(src.mid(22).toLatin1()), "PNG");
    EXPECT_EQ(decodificata.size(), QSize(test::kLarghezzaImmagine, test::kAltezzaImmagine));

    // Back: words, fields as text, the table, the picture and the page.
    EditorTesto altro;
    ASSERT_EQ(altro.carica(html, formatoApertura(html)), QString());
    EXPECT_EQ(altro.pagina(), (rtf::Page{12240, 20160, 1000, 1100, 1200, 1300}));
    const rtf::Document m = altro.modello();
    EXPECT_EQ(m.plainText(), test::documentoDiProva().plainText());
    EXPECT_EQ(m.lastField(), 0) << "fields come back as their text";
    bool immagine = false;
    for (const auto& p : m.paragraphs)
        for (const auto& r : p.runs)
            if (r.picture) {
                immagine = true;
                EXPECT_EQ(r.picture->widthPx, test::kLarghezzaImmagine);
            }
    EXPECT_TRUE(immagine);
}

TEST_F(Editor, LoadsInEveryFormatAndAFailedLoadChangesNothing)
{
    const rtf::Document doc = test::documentoDiProva();
    const QString lmw = dir.filePath("a.lmw");
    const QString rtfp = dir.filePath("a.rtf");
    const QString txt = dir.filePath("a.txt");
    const QString htm = dir.filePath("a.htm");
    editor.setModello(doc);
    editor.setPagina({12240, 20160, 1440, 1440, 1440, 1440});
    for (const QString& p : {lmw, rtfp, txt, htm})
        ASSERT_EQ(editor.salva(p, formatoSalvataggio(p)), QString()) << p.toStdString();

    EditorTesto e;
    QString msg;
    ASSERT_TRUE(caricadocumento(e, senzaVirgolette("\"" + lmw + "\""), formatoDaFile(lmw), &msg));
    EXPECT_EQ(documentocorrente(), lmw);
    EXPECT_EQ(formatopagina(), (FormatoPagina{1440, 1440, 1440, 1440, 20160, 12240, 4}));
    rtf::Document atteso = doc;
    atteso.page = {12240, 20160, 1440, 1440, 1440, 1440};
    EXPECT_EQ(e.modello(), atteso);

    // RTF: the page it holds; text: the page in force.
    e.setPagina({8418, 11906, 500, 500, 500, 500});
    ASSERT_TRUE(caricadocumento(e, rtfp, FormatoFile::Rtf, &msg));
    EXPECT_EQ(e.modello(), atteso);
    EXPECT_EQ(documentocorrente(), rtfp);
    EXPECT_EQ(formatopagina().carta, 4) << "only the own file sets the record";
    e.setPagina({8418, 11906, 500, 500, 500, 500});
    ASSERT_TRUE(caricadocumento(e, txt, FormatoFile::Testo, &msg));
    EXPECT_EQ(e.pagina(), (rtf::Page{8418, 11906, 500, 500, 500, 500}));
    EXPECT_EQ(e.testo(), leggi(txt));

    // Failures: the document, its page, the current path and the record stay.
    const QString sbagliato = dir.filePath("b.lmw");
    scrivi(sbagliato, QByteArray::fromHex("18000000") + QByteArray(26, '\0') + "{\\rtf1 altro}");
    const QString troncato = dir.filePath("t.rtf");
    scrivi(troncato, rtf::write(doc).left(400));
    const QString profondo = dir.filePath("p.lmw");
    scrivi(profondo, leggi(lmw).left(30) + "{\\rtf1 " + QByteArray(10000, '{'));
    const QString enormeHtml = dir.filePath("e.html");
    scrivi(enormeHtml, "<html><body>x<img src=\"data:image/png;base64,"
                           + test::pngDiProva(2, 2, 100000, 100000).toBase64() + "\"></body></html>");
    const struct {
        QString percorso;
        QString messaggio;
    } casi[] = {
        {sbagliato, "Wrong file type: " + sbagliato},
        {troncato, "Impossibile caricare il file: " + troncato},
        {profondo, "Impossibile caricare il file: " + profondo},
        {enormeHtml, "Impossibile caricare il file: " + enormeHtml},
        {dir.filePath("manca.lmw"), "Impossibile aprire il file: " + dir.filePath("manca.lmw")},
        {dir.filePath("manca.htm"), "Impossibile caricare il file: " + dir.filePath("manca.htm")},
    };
    const rtf::Document prima = e.modello();
    const FormatoPagina record = formatopagina();
    const QString corrente = documentocorrente();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.percorso.toStdString());
        EXPECT_FALSE(caricadocumento(e, c.percorso, formatoDaFile(c.percorso), &msg));
        EXPECT_EQ(msg, c.messaggio);
        EXPECT_EQ(e.modello(), prima);
        EXPECT_EQ(formatopagina(), record);
        EXPECT_EQ(documentocorrente(), corrente);
    }
}
