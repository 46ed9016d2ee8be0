#include "writer/forms/lmwrite.h"

#include "core/forms/registro.h"
#include "ledger/chart_fixture.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/registration.h"
#include "support/forms/attese.h"
#include "support/pdf_text.h"
#include "writer/forms/editor.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QSet>
#include <QPrinter>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

using namespace lumera;

namespace {

void tasto(QWidget* w, int key)
{
    QKeyEvent giu(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &su);
}

// Presses a key on the list of the picker or F9 window that opens next.
void tastoNellaLista(int key, QStringList* righe = nullptr)
{
    test::sulModale([=](QWidget* m) {
        auto* lista = m->findChild<QListWidget*>();
        ASSERT_NE(lista, nullptr);
        if (righe)
            for (int i = 0; i < lista->count(); ++i)
                *righe << lista->item(i)->text();
        tasto(lista, key);
    });
}

class LumeraWrite : public charttest::NuovoPiano {
protected:
    void SetUp() override
    {
        NuovoPiano::SetUp();
        testomodificato() = 0;
        flagInserimento() = 0;
        documentocorrente().clear();
    }
    void TearDown() override
    {
        testomodificato() = 0;
        NuovoPiano::TearDown();
    }
    void cliente(const QString& chiave, const QString& nome)
    {
        RecPianoConti r = scriviVoce(chiave, QStringLiteral("c"), nome, QStringLiteral("02"), QStringLiteral("01"));
        r.saldo = -1234.5;
        r.provincia = QStringLiteral("MI");
        ASSERT_EQ(VmxPut(pc(), chiave, r, VmxWrite), VmxOk);
    }
    void fine(EditorTesto* e)
    {
        QTextCursor c = e->cursore();
        c.movePosition(QTextCursor::End);
        e->setCursore(c);
    }
};

}  // namespace

TEST_F(LumeraWrite, OpensWithZoom100AnEmptyA4DocumentAndItsCommands)
{
    FinestraLumeraWrite w;
    EXPECT_EQ(w.objectName(), "LMWRITE");
    EXPECT_EQ(w.windowTitle(), "LumeraWrite");
    EXPECT_EQ(w.zoom()->currentText(), "100");
    EXPECT_EQ(w.zoom()->count(), 12);
    EXPECT_EQ(w.editor()->zoom(), 100);
    EXPECT_EQ(w.editor()->pagina(), (rtf::Page{11906, 16837, 1440, 1440, 1440, 1440}));
    EXPECT_EQ(w.editor()->testo(), "");
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(w.editor()->tabulazione(i), 0);
    const char* suggerimenti[] = {"Nuovo testo", "Apri", "Salva", "Stampa", "Anteprima", "Taglia", "Copia", "Incolla",
                                  "Annulla", "Ripristina", "Colore testo", "Colore sfondo",
                                  "&Mostra/Nasconde caratteri di controllo", "Inserisce dati nei campi", "Tabella",
                                  "Bordi tabella"};
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(w.pulsante(i)->toolTip(), QString::fromUtf8(suggerimenti[i - 1])) << i;
    EXPECT_EQ(w.conto()->toolTip(), "Cliente/Fornitore/Agente");
    // Each command shows a 16 by 16 picture of its own, not a letter.
    QSet<qint64> figure;
    for (int i = 1; i <= 16; ++i) {
        const QImage im = w.pulsante(i)->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(im.isNull()) << i;
        EXPECT_EQ(w.pulsante(i)->toolButtonStyle(), Qt::ToolButtonIconOnly) << i;
        figure.insert(qint64(qHashBits(im.constBits(), size_t(im.sizeInBytes()))));
    }
    EXPECT_EQ(figure.size(), 16);
    w.zoom()->setCurrentText("50");
    EXPECT_EQ(w.editor()->zoom(), 50);
}

TEST_F(LumeraWrite, ControlCharactersFirstClickShowsSecondHides)
{
    FinestraLumeraWrite w;
    w.pulsante(13)->click();
    EXPECT_TRUE(w.editor()->caratteriControllo());
    EXPECT_TRUE(w.pulsante(13)->isChecked());
    w.pulsante(13)->click();
    EXPECT_FALSE(w.editor()->caratteriControllo());
    EXPECT_FALSE(w.pulsante(13)->isChecked());
}

TEST_F(LumeraWrite, TableDialogOffersTwoToHundredRowsAndTwoToTwentyColumns)
{
    DialogoTabella d;
    EXPECT_EQ(d.windowTitle(), "Inserisci tabella");
    EXPECT_EQ(d.righe()->count(), 99);
    EXPECT_EQ(d.righe()->itemText(0), "2");
    EXPECT_EQ(d.righe()->itemText(98), "100");
    EXPECT_EQ(d.colonne()->count(), 19);
    EXPECT_EQ(d.colonne()->itemText(18), "20");
    EXPECT_EQ(d.righe()->currentText(), "2");
    EXPECT_EQ(d.colonne()->currentText(), "2");
}

TEST_F(LumeraWrite, FillsFieldsFromACustomerAndNothingFromAnUnknownName)
{
    cliente(QStringLiteral("00060"), QStringLiteral("Rossi Mario"));
    FinestraLumeraWrite w;
    EditorTesto* e = w.editor();
    QTest::keyClicks(e, "Spett. ");
    w.inserisciCampo(QStringLiteral("[Ragione sociale 1°]"));
    QTest::keyClicks(e, " (");
    w.inserisciCampo(QStringLiteral("[Prov.]"));
    QTest::keyClicks(e, ") saldo ");
    w.inserisciCampo(QStringLiteral("[Saldo contabile]"));
    w.inserisciCampo(QStringLiteral("Caro cliente"));
    QTest::keyClicks(e, " [Cap]");
    EXPECT_EQ(e->campi(), (std::vector<int>{1, 2, 3, 4}));
    const QString prima = e->testo();

    w.pulsante(14)->click();  // empty box: nothing
    EXPECT_EQ(e->testo(), prima);
    w.conto()->setText(QStringLiteral("Nessuno"));
    w.pulsante(14)->click();
    EXPECT_EQ(e->testo(), prima) << "a name that finds no account fills nothing";
    w.conto()->setText(QStringLiteral("Rossi Mario"));
    w.pulsante(14)->click();
    EXPECT_EQ(e->testo(), "Spett. Rossi Mario (MI) saldo -1.234,50Caro cliente [Cap]");
}

TEST_F(LumeraWrite, PrintsCopiesAndRangesToPdfWithTheAccountOnACopy)
{
    cliente(QStringLiteral("00060"), QStringLiteral("Bianchi Anna"));
    FinestraLumeraWrite w;
    rtf::Document m;
    m.page = {11906, 16837, 1440, 1440, 1440, 1440};
    for (int p = 1; p <= 3; ++p) {
        rtf::Paragraph par;
        par.runs.push_back({QStringLiteral("Pagina%1 ").arg(p), {}});
        rtf::Run campo{QStringLiteral("[Ragione sociale 1°]"), {}};
        campo.field = p == 3 ? 4 : p;  // fields 1, 2 and 4
        par.runs.push_back(campo);
        m.paragraphs.push_back(par);
        for (int i = 0; i < 45; ++i)
            m.paragraphs.push_back({rtf::Alignment::Left, {{QStringLiteral("riga%1").arg(p * 100 + i), {}}}});
    }
    m.paragraphs.pop_back();
    w.editor()->setModello(m);
    ASSERT_EQ(w.editor()->pagine(), 3);
    QTemporaryDir out;
    const auto pdf = [&](int copie, int da, int a) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString f = out.filePath(QStringLiteral("s%1%2%3.pdf").arg(copie).arg(da).arg(a));
        printer.setOutputFileName(f);
        w.stampaSu(printer, copie, da, a);
        return test::paginePdf(f);
    };
    const auto prima = [](const std::vector<QStringList>& pagine) {
        QStringList out;
        for (const QStringList& righe : pagine)
            out << (righe.isEmpty() ? QString() : righe.first());
        return out;
    };
    // Each page alone, then the plans: every page on a sheet of its own.
    QStringList sole;
    for (int p = 1; p <= 3; ++p) {
        const QStringList una = prima(pdf(1, p, p));
        ASSERT_EQ(una.size(), 1);
        sole << una;
    }
    EXPECT_EQ(QSet<QString>(sole.begin(), sole.end()).size(), 3) << sole.join("|").toStdString();
    EXPECT_EQ(prima(pdf(2, 0, 0)), sole + sole);
    EXPECT_EQ(prima(pdf(1, 2, 3)), sole.mid(1));
    // With an empty box the placeholders print.
    const auto tutto = [](const std::vector<QStringList>& pagine) {
        QString t;
        for (const QStringList& righe : pagine)
            t += righe.join(" ") + " ";
        return t;
    };
    EXPECT_EQ(tutto(pdf(1, 0, 0)).count(QStringLiteral("[Ragione sociale 1°]")), 3);
    w.conto()->setText(QStringLiteral("Bianchi Anna"));
    testomodificato() = 0;
    const QString conConto = tutto(pdf(1, 0, 0));
    EXPECT_EQ(conConto.count("Bianchi Anna"), 3) << "fields 1, 2 and 4 all filled";
    EXPECT_FALSE(conConto.contains(QStringLiteral("[Ragione sociale 1°]")));
    EXPECT_TRUE(w.editor()->testo().contains(QStringLiteral("[Ragione sociale 1°]"))) << "the screen keeps its placeholders";
    EXPECT_EQ(testomodificato(), 0);
}

TEST_F(LumeraWrite, SaveQuestionOnCloseAndTheWindowStaysUnlessSaved)
{
    test::FakeUi& ui = *fake;
    ui.clear();
    auto* w = new FinestraLumeraWrite;
    w->show();
    QTest::keyClicks(w->editor(), "testo");
    EXPECT_EQ(testomodificato(), 1);
    ui.answers = {Answer::Cancel};
    EXPECT_FALSE(w->close());
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].text, "Il testo è stato variato.\nVuoi salvare?");
    EXPECT_EQ(ui.events[0].title, "LumeraWrite");
    EXPECT_EQ(ui.events[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(ui.events[0].icon, Icon::Exclamation);
    // "Apri" asks too; Cancel opens nothing.
    ui.answers = {Answer::Cancel};
    w->apri(QStringLiteral("/non/esiste.lmw"));
    EXPECT_EQ(ui.events.size(), 2u);
    EXPECT_EQ(w->editor()->testo(), "testo");
    // A successful save: closing asks nothing.
    QTemporaryDir d;
    ASSERT_TRUE(w->salva(d.filePath("a.lmw")));
    EXPECT_EQ(testomodificato(), 0);
    EXPECT_EQ(w->windowTitle(), "LumeraWrite (" + d.filePath("a.lmw") + ")");
    QTest::keyClicks(w->editor(), "x");
    EXPECT_EQ(testomodificato(), 1);
    ui.answers = {Answer::No};
    EXPECT_TRUE(w->close());
    EXPECT_EQ(ui.events.size(), 3u);
}

TEST_F(LumeraWrite, AccountBoxTakesCustomersSuppliersAndAgentsOnly)
{
    registraFinestreContabilita();
    scriviVoce(QStringLiteral("00070"), QStringLiteral("cc"), QStringLiteral("Banche attive"), QStringLiteral("02"));
    scriviVoce(QStringLiteral("00071"), QStringLiteral("c"), QStringLiteral("Rossi Mario"), QStringLiteral("02"), QStringLiteral("01"));
    scriviVoce(QStringLiteral("00072"), QStringLiteral("f"), QStringLiteral("Ferri Spa"), QStringLiteral("04"), QStringLiteral("01"));
    scriviVoce(QStringLiteral("00073"), QStringLiteral("ag"), QStringLiteral("Agenzia Nord"), QStringLiteral("04"), QStringLiteral("01"));
    FinestraLumeraWrite w;
    test::attiva(w);
    CampoConto* campo = w.conto();
    EditorTesto* dopo = w.editor();
    struct Caso {
        const char* testo;
        bool passa;
    } casi[] = {{"Banche attive", false}, {"Nessuno", false}, {"Rossi Mario", true},
                {"Ferri Spa", true},      {"Agenzia Nord", true}, {"", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        fake->clear();
        campo->setText(QString::fromUtf8(c.testo));
        test::esci(campo, dopo);
        test::attendi([&] { return campo->hasFocus() != c.passa; });
        EXPECT_EQ(fake->beeps(), c.passa ? 0 : 1);
        EXPECT_EQ(campo->hasFocus(), !c.passa);
    }
}

TEST_F(LumeraWrite, AccountBoxF5FiltersByTheTextAndF9FillsTheRow)
{
    registraFinestreContabilita();
    scriviVoce(QStringLiteral("00071"), QStringLiteral("c"), QStringLiteral("Rossi Mario"), QStringLiteral("02"), QStringLiteral("01"));
    scriviVoce(QStringLiteral("00072"), QStringLiteral("f"), QStringLiteral("Rossetti Spa"), QStringLiteral("04"), QStringLiteral("01"));
    scriviUsato(QStringLiteral("00072"), 3);
    FinestraLumeraWrite w;
    test::attiva(w);
    CampoConto* campo = w.conto();
    campo->setFocus();
    // F5: the picker filtered by the typed text; Esc empties the box.
    campo->setText(QStringLiteral("Ross"));
    QStringList righe;
    tastoNellaLista(Qt::Key_Escape, &righe);
    tasto(campo, Qt::Key_F5);
    EXPECT_EQ(campo->text(), "");
    EXPECT_FALSE(righe.isEmpty());
    for (const QString& r : righe)
        EXPECT_TRUE(r.startsWith(QStringLiteral("Ross"))) << r.toStdString();
    // F9: the row (name padded to 40 and the key) fills the box and passes.
    tastoNellaLista(Qt::Key_Return);
    tasto(campo, Qt::Key_F9);
    EXPECT_EQ(campo->text(), QStringLiteral("Rossetti Spa").leftJustified(40) + "00072");
    fake->clear();
    test::esci(campo, w.editor());
    EXPECT_EQ(fake->beeps(), 0);
    EXPECT_EQ(campo->chiave(), "00072");
}

TEST_F(LumeraWrite, InsertPictureNamesOnlyAWmfOrAFileThatIsNoPicture)
{
    test::FakeUi& ui = *fake;
    QTemporaryDir d;
    const auto scrivi = [&d](const char* nome, const QByteArray& dati) {
        QFile f(d.filePath(QString::fromLatin1(nome)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
        return f.fileName();
    };
    QImage im(4, 3, QImage::Format_RGB32);
    im.fill(Qt::red);
    ASSERT_TRUE(im.save(d.filePath("buona.png")));
    QFile buona(d.filePath("buona.png"));
    ASSERT_TRUE(buona.open(QIODevice::ReadOnly));
    const QByteArray png = buona.readAll();
    struct Caso {
        QString percorso;
        bool messaggio;
        bool inserita;
    } casi[] = {
        {scrivi("disegno.wmf", QByteArray::fromHex("d7cdc69a0000") + QByteArray(40, '\1')), true, false},
        {scrivi("lettera.png", "Caro cliente, non sono un'immagine"), true, false},
        {scrivi("rotta.png", png.left(30)), false, false},  // a damaged picture
        {d.filePath("manca.png"), false, false},
        {d.filePath("buona.png"), false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.percorso.toStdString());
        ui.clear();
        testomodificato() = 0;
        FinestraLumeraWrite w;
        w.inserisciImmagine(c.percorso);
        if (c.messaggio) {
            ASSERT_EQ(ui.events.size(), 1u);
            EXPECT_EQ(ui.events[0].text, "Formato immagine non supportato: " + c.percorso);
            EXPECT_EQ(ui.events[0].title, "LumeraWrite");
            EXPECT_EQ(ui.events[0].icon, Icon::Exclamation);
        } else {
            EXPECT_TRUE(ui.events.empty());
        }
        EXPECT_EQ(testomodificato(), c.inserita ? 1 : 0);
    }
}

TEST_F(LumeraWrite, TabsButtonSetsATabStopAtTheCaretOnce)
{
    FinestraLumeraWrite w;
    auto* tabulazioni = w.findChild<QToolButton*>(QStringLiteral("CSInvis8"));
    ASSERT_NE(tabulazioni, nullptr);
    EXPECT_EQ(tabulazioni->toolTip(), "Tabulazioni");
    tabulazioni->click();  // at the line's start: nothing
    EXPECT_EQ(w.editor()->tabulazione(1), 0);
    QTest::keyClicks(w.editor(), "Spett.");
    tabulazioni->click();
    const int primo = w.editor()->tabulazione(1);
    EXPECT_GT(primo, 0);
    tabulazioni->click();  // the same place again: nothing new
    EXPECT_EQ(w.editor()->tabulazione(2), 0);
    QTest::keyClicks(w.editor(), " ditta");
    tabulazioni->click();
    EXPECT_GT(w.editor()->tabulazione(2), primo);
}
