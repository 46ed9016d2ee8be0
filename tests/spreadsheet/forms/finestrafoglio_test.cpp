#include "spreadsheet/forms/finestrafoglio.h"

#include "core/context.h"
#include "core/forms/caratteri.h"
#include "shell/forms/mainwindow.h"
#include "spreadsheet/forms/griglia.h"
#include "spreadsheet/forms/registration.h"
#include "spreadsheet/xlsx.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lumera {
namespace {

void digita(const QString& testo)
{
    for (QChar c : testo)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

void invio() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

TEST(FinestraFoglio, LoadDefaults)
{
    test::FakeUi ui;
    Foglio f;
    EXPECT_EQ(f.objectName(), "Foglio");
    EXPECT_EQ(f.windowTitle(), "Foglio elettronico");
    EXPECT_EQ(f.nome()->text(), "Foglio1");
    EXPECT_EQ(f.modello().WorkbookTitle(), "Foglio1");
    EXPECT_EQ(f.modello().SheetLabel(1), "Foglio1");
    EXPECT_EQ(f.zoom()->currentText(), "100");
    EXPECT_EQ(f.zoom()->count(), 11);
    EXPECT_EQ(f.modello().ZoomPercent(), 100);
    EXPECT_TRUE(f.modello().GridOnScreen());
    EXPECT_EQ(f.grigliavisibile(), 1);
    EXPECT_EQ(f.bordivisibili(), 0);
    EXPECT_EQ(f.fogliomodificato(), 0);
    EXPECT_TRUE(f.pannelloBordi()->isHidden());
    EXPECT_EQ(f.bottone("CSCmdBtn9")->toolTip(), "Ordina descrescente");
    EXPECT_EQ(f.bottone("CSCmdBtn26")->toolTip(), "Bordi");
    for (int i = 0; i < 12; ++i)
        EXPECT_NE(f.bottone(QStringLiteral("bordo(%1)").arg(i)), nullptr);
}

// Each toolbar button shows a picture: the theme's, or one of our own in
// colour where the theme has none, never a letter.
TEST(FinestraFoglio, TheToolbarShowsPicturesNotLetters)
{
    test::FakeUi ui;
    Foglio f;
    auto aColori = [](const QIcon& i) {
        const QImage im = i.pixmap(20, 20).toImage();
        int n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) {
                const QColor c = im.pixelColor(x, y);
                n += c.alpha() > 128 && c.hsvSaturation() > 100 ? 1 : 0;
            }
        return n;
    };
    for (int n : {18, 1, 2, 4, 5, 6, 7, 8, 9, 3, 16, 13, 14, 15, 11, 10, 12, 17}) {
        const QString nome = QStringLiteral("CSCmdBtn%1").arg(n);
        QToolButton* b = f.bottone(nome);
        ASSERT_NE(b, nullptr) << qPrintable(nome);
        EXPECT_TRUE(!b->icon().name().isEmpty() || aColori(b->icon()) > 20) << qPrintable(nome);
    }
    // "Carica dati" and "Grafico" have no picture in the theme: ours.
    for (const char* nome : {"CSCmdBtn12", "CSCmdBtn17"})
        EXPECT_GT(aColori(f.bottone(QString::fromLatin1(nome))->icon()), 20) << nome;
}

// The main task with the keyboard alone: figures typed, F5 on a name,
// the name field, the sheet edited and its close question.
TEST(FinestraFoglio, TheSheetIsFilledWithTheKeyboardAlone)
{
    test::FakeUi ui;
    Foglio f;
    QStringList cercati;
    QString risposta;
    f.chiediConto = [&](const QString& testo, QWidget*) {
        cercati << testo;
        return risposta;
    };
    test::attiva(f);
    ASSERT_EQ(QApplication::focusWidget(), f.griglia());
    digita("1.234,5");
    invio();
    EXPECT_EQ(f.modello().CellNumber(1, 1), 1234.5);
    EXPECT_EQ(f.fogliomodificato(), 1);

    // F5 in B4 on "Banca", the picker left with Esc: B4 empty, B5 current.
    f.modello().GoToCell(4, 2);
    digita("Banca");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(cercati, QStringList{"Banca"});
    EXPECT_EQ(f.modello().CellText(4, 2), "");
    EXPECT_EQ(f.modello().CurrentRow(), 5);
    EXPECT_EQ(f.modello().CurrentColumn(), 2);
    // With a choice the cell holds it, also with the focus in the name field.
    f.modello().CellText(5, 2, "Cassa");
    risposta = "Cassa contanti";
    f.nome()->setFocus();
    QTest::keyClick(f.nome(), Qt::Key_F5);
    EXPECT_EQ(cercati.last(), "Cassa");
    EXPECT_EQ(f.modello().CellText(5, 2), "Cassa contanti");
    EXPECT_EQ(f.modello().CurrentRow(), 6);

    // The name typed reaches title and label when the field is left.
    f.nome()->selectAll();
    digita("Conti");
    test::esci(f.nome(), f.griglia());
    EXPECT_EQ(f.modello().WorkbookTitle(), "Conti");
    EXPECT_EQ(f.modello().SheetLabel(1), "Conti");

    ui.answers = {Answer::Yes};
    EXPECT_TRUE(f.close());
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].text, "Uscire senza registrare il foglio Conti");
    EXPECT_EQ(ui.events[0].defaultAnswer, Answer::No);
}

TEST(FinestraFoglio, NewSheetAsksOnlyWhenEdited)
{
    test::FakeUi ui;
    Foglio f;
    f.modello().CellText(2, 2, "scritto da un programma");
    f.mostraGrafico(false);
    f.nuovoFoglio();
    EXPECT_TRUE(ui.events.empty());
    EXPECT_EQ(f.modello().CellText(2, 2), "");
    EXPECT_EQ(f.nome()->text(), "");
    EXPECT_EQ(f.modello().WorkbookTitle(), "Foglio1");
    EXPECT_FALSE(f.bottone("CSCmdBtn17")->isHidden());

    f.impostaNome("Prova");
    f.modello().iniziaModifica(1, 1);
    f.modello().CellText(1, 1, "x");
    ui.answers = {Answer::No};
    f.nuovoFoglio();
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].text, "Cancellare il foglio Prova");
    EXPECT_EQ(f.modello().CellText(1, 1), "x");
    EXPECT_EQ(f.nome()->text(), "Prova");
    EXPECT_EQ(f.fogliomodificato(), 1);
    ui.answers = {Answer::Yes};
    f.nuovoFoglio();
    EXPECT_EQ(f.modello().CellText(1, 1), "");
    EXPECT_EQ(f.fogliomodificato(), 0);
}

TEST(FinestraFoglio, FillColourAndBorders)
{
    test::FakeUi ui;
    Foglio f;
    QColor scelta;  // invalid: the dialog cancelled
    f.chiediColore = [&](const QColor&, QWidget*) { return scelta; };
    f.coloreSfondo();
    EXPECT_EQ(f.modello().formato(1, 1).motivo, 1);
    EXPECT_EQ(f.modello().formato(1, 1).primoPiano, 0);
    scelta = QColor(255, 255, 192);
    f.coloreSfondo();
    scelta = QColor();
    f.modello().GoToCell(2, 1);
    f.coloreSfondo();
    EXPECT_EQ(f.modello().formato(2, 1).primoPiano, 255 | (255 << 8) | (192 << 16));

    struct Caso {
        int bottone;
        int sinistro, destro, sopra, sotto;
    } casi[] = {{2, 0, 0, 1, 0}, {10, 0, 0, 0, 6}, {5, 2, 0, 0, 0}, {11, 0, 0, 0, 4}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.bottone);
        f.modello().GoToCell(5, 5);
        f.bordo(0);
        f.bordo(c.bottone);
        const FormatoCella fc = f.modello().formato(5, 5);
        EXPECT_EQ(fc.sinistro.stile, c.sinistro);
        EXPECT_EQ(fc.destro.stile, c.destro);
        EXPECT_EQ(fc.sopra.stile, c.sopra);
        EXPECT_EQ(fc.sotto.stile, c.sotto);
    }
    f.bordo(0);
    const FormatoCella vuoto = f.modello().formato(5, 5);
    EXPECT_EQ(vuoto.sotto.stile + vuoto.sopra.stile + vuoto.sinistro.stile + vuoto.destro.stile, 0);

    f.cambiaBordi();
    EXPECT_FALSE(f.pannelloBordi()->isHidden());
    EXPECT_EQ(f.bordivisibili(), 1);
    f.cambiaGriglia();
    EXPECT_FALSE(f.modello().GridOnScreen());
    EXPECT_EQ(f.grigliavisibile(), 0);
}

// "Caratteri e colori" applies only what the user changed, to every cell of the selection.
TEST(FinestraFoglio, FontsChangeOnlyWhatTheUserChanged)
{
    test::FakeUi ui;
    Foglio f;
    FormatoCella corsivo = f.modello().formato(1, 1);
    corsivo.corsivo = true;
    corsivo.carattere = "Serif";
    f.modello().impostaFormato(1, 1, corsivo);
    f.modello().SelectCells(1, 1, 2, 2);
    bool misto = false;
    test::sulModale([&](QWidget* w) {
        auto* d = qobject_cast<DialogoCaratteri*>(w);
        ASSERT_NE(d, nullptr);
        misto = d->corsivo()->checkState() == Qt::PartiallyChecked;
        d->grassetto()->setChecked(true);
        d->accept();
    });
    f.caratteri();
    EXPECT_TRUE(misto);
    EXPECT_TRUE(f.modello().formato(1, 1).grassetto);
    EXPECT_TRUE(f.modello().formato(2, 2).grassetto);
    EXPECT_TRUE(f.modello().formato(1, 1).corsivo);
    EXPECT_EQ(f.modello().formato(1, 1).carattere, "Serif");
    EXPECT_FALSE(f.modello().formato(1, 2).corsivo);
}

// "Grafico" and "Carica dati" open the registry's windows; the chart range
// starts at the block's first cell, or at A1 for a single cell.
TEST(FinestraFoglio, ChartAndLoadDataOpenTheirWindows)
{
    test::ContestoProtetto contestoProtetto;
    test::FakeUi ui;
    test::OspiteProva ospite;
    Foglio f;
    f.modello().SelectCells(3, 2, 5, 4);
    f.grafico();
    EXPECT_EQ(contesto().consegne.cellainiziale, "$B$3:");
    f.modello().GoToCell(7, 7);
    f.grafico();
    EXPECT_EQ(contesto().consegne.cellainiziale, "A1:");
    f.caricaDati();
    EXPECT_EQ(ospite.mostrate, (std::vector<QString>{"grafico", "grafico", "CARFOGL"}));
    EXPECT_EQ(ospite.modali, (std::vector<bool>{false, false, true}));
}

// The sort buttons key on the selection's left column.
TEST(FinestraFoglio, SortButtonsKeyOnTheSelectionsLeftColumn)
{
    test::FakeUi ui;
    Foglio f;
    const double valori[][3] = {{2, 9, 1}, {3, 1, 2}, {1, 5, 3}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            f.modello().CellNumber(2 + r, 3 + c, valori[r][c]);
    f.modello().SelectCells(2, 3, 4, 5);
    f.bottone("CSCmdBtn9")->click();
    EXPECT_EQ(f.modello().CellNumber(2, 3), 3);
    EXPECT_EQ(f.modello().CellNumber(3, 3), 2);
    EXPECT_EQ(f.modello().CellNumber(4, 3), 1);
    EXPECT_EQ(f.modello().CellNumber(4, 4), 5);
    f.bottone("CSCmdBtn8")->click();
    EXPECT_EQ(f.modello().CellNumber(2, 3), 1);
    EXPECT_EQ(f.modello().CellNumber(2, 5), 3);
}

TEST(FinestraFoglio, FilesSaveOpenAndRefuse)
{
    test::FakeUi ui;
    QTemporaryDir dir;
    Foglio f;
    f.modello().CellNumber(3, 2, 42);
    f.modello().CellText(1, 1, "Intestazione");
    QString proposto;
    f.chiediSalva = [&](const QString& p, QWidget*) {
        proposto = p;
        return dir.filePath("prova");
    };
    EXPECT_TRUE(f.salvaFoglio());
    EXPECT_EQ(proposto, "Foglio1");
    ASSERT_TRUE(QFile::exists(dir.filePath("prova.xlsx")));

    Foglio g;
    g.chiediApri = [&](QWidget*) { return dir.filePath("prova.xlsx"); };
    g.apriFoglio();
    EXPECT_EQ(g.modello().CellNumber(3, 2), 42);
    EXPECT_EQ(g.modello().CellText(1, 1), "Intestazione");
    EXPECT_TRUE(ui.events.empty());

    // An edited sheet asks first; No keeps it.
    g.modello().iniziaModifica(1, 1);
    g.modello().CellText(1, 1, "mio");
    ui.answers = {Answer::No};
    g.apriFoglio();
    EXPECT_EQ(g.modello().CellText(1, 1), "mio");
    EXPECT_EQ(ui.events.at(0).text, "Cancellare il foglio Foglio1");

    // A text file named .xlsx: the message, the sheet as it was.
    QFile t(dir.filePath("finto.xlsx"));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("non sono un foglio");
    t.close();
    g.chiediApri = [&](QWidget*) { return t.fileName(); };
    ui.clear();
    ui.answers = {Answer::Yes};
    g.apriFoglio();
    EXPECT_EQ(ui.lastMessage(), "Il file non è un foglio elettronico leggibile");
    EXPECT_EQ(g.modello().CellText(1, 1), "mio");
    // A cancelled dialog says nothing.
    g.chiediApri = [](QWidget*) { return QString(); };
    ui.clear();
    ui.answers = {Answer::Yes};
    g.apriFoglio();
    EXPECT_EQ(ui.lastMessage(), "");
    EXPECT_EQ(g.modello().CellText(1, 1), "mio");
}

// "Save first" at closing keeps the window when the sheet did not reach its file.
TEST(FinestraFoglio, ClosingSavesFirstAndStaysWhenTheSaveFails)
{
    test::FakeUi ui;
    QTemporaryDir dir;
    struct Caso {
        const char* nome;
        QString percorso;  // "" the dialog cancelled
        bool disco;        // the write fails
        bool chiude;
    } casi[] = {
        {"cancelled", QString(), false, false},
        {"failed write", dir.filePath("a.xlsx"), true, false},
        {"saved", dir.filePath("b.xlsx"), false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ui.clear();
        Foglio f;
        f.modello().iniziaModifica(1, 1);
        f.modello().CellText(1, 1, "digitato");
        f.chiediSalva = [&](const QString&, QWidget*) { return c.percorso; };
        simulaDiscoPieno(c.disco);
        ui.answers = {Answer::No};
        f.show();
        EXPECT_EQ(f.close(), c.chiude);
        simulaDiscoPieno(false);
        EXPECT_EQ(f.modello().CellText(1, 1), "digitato");
        EXPECT_EQ(f.fogliomodificato(), 1);
        if (c.disco) {
            EXPECT_EQ(ui.lastMessage(), "Il file non è stato salvato");
        }
        // After a save, closing still asks.
        if (c.chiude) {
            f.show();
            ui.clear();
            ui.answers = {Answer::Yes};
            EXPECT_TRUE(f.close());
            EXPECT_EQ(ui.events.size(), 1u);
        }
    }
}

struct FinestraPrincipaleFoglio {
    test::ContestoProtetto contestoProtetto;
    test::FakeUi ui;
    FinestraPrincipale w{Edition::Euro};
    FinestraPrincipaleFoglio()
    {
        registraFinestreFoglio();
        w.ganci().sceltaAzienda = [] { return true; };
        w.show();
    }
};

// One window: the menu item and the writers get the same one; placed at the
// workspace's top left; the writers' fresh window asks the old one's question.
TEST(FinestraFoglio, OneWindowForTheMenuAndTheWriters)
{
    FinestraPrincipaleFoglio p;
    p.w.esegui(QStringLiteral("m7ff"));
    auto* f = qobject_cast<Foglio*>(p.w.finestra(QStringLiteral("Foglio")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(p.w.sottofinestra(QStringLiteral("Foglio"))->pos(), QPoint(5, 5));
    p.w.esegui(QStringLiteral("m7ff"));
    EXPECT_EQ(p.w.finestra(QStringLiteral("Foglio")), f);
    EXPECT_EQ(finestraFoglio(), f);

    f->modello().iniziaModifica(1, 1);
    f->modello().CellText(1, 1, "mio");
    p.ui.answers = {Answer::No};
    f->chiediSalva = [](const QString&, QWidget*) { return QString(); };
    EXPECT_EQ(foglioNuovo(), nullptr);
    EXPECT_EQ(p.w.finestra(QStringLiteral("Foglio")), f);
    EXPECT_EQ(f->modello().CellText(1, 1), "mio");

    p.ui.answers = {Answer::Yes};
    Foglio* nuovo = foglioNuovo();
    ASSERT_NE(nuovo, nullptr);
    EXPECT_EQ(nuovo->modello().CellText(1, 1), "");
    EXPECT_EQ(nuovo->nome()->text(), "Foglio1");
    EXPECT_TRUE(p.w.sottofinestra(QStringLiteral("Foglio"))->isVisible());
}

}  // namespace
}  // namespace lumera
