#include "spreadsheet/forms/griglia.h"

#include "support/fake_ui.h"
#include "support/forms/attese.h"
#include "support/forms/ospite_prova.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

namespace lumera {
namespace {

// Keys go where the focus is, as they do for a user.
void digita(const QString& testo)
{
    for (QChar c : testo)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

// The sheet typed with the keyboard alone: numbers, formulas, texts, the
// selection with Shift, Delete, Esc, and an edit the sheet refuses.
TEST(GrigliaFoglio, TheSheetIsTypedWithTheKeyboardAlone)
{
    test::FakeUi fakeUi;
    ModelloFoglio f;
    GrigliaFoglio g(&f);
    g.resize(600, 400);
    test::attiva(g);
    int modifiche = 0;
    QObject::connect(&g, &GrigliaFoglio::modificato, [&] { ++modifiche; });

    digita("1234,5");
    ASSERT_TRUE(g.inModifica());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.tipoCella(1, 1), TipoCella::Numero);
    EXPECT_EQ(f.CellNumber(1, 1), 1234.5);
    EXPECT_EQ(f.CurrentRow(), 2);
    digita("=a1*2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.CellFormula(2, 1), "a1*2");
    EXPECT_EQ(f.CellNumber(2, 1), 2469);
    EXPECT_EQ(f.CurrentColumn(), 2);
    digita("Totale");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.CellText(2, 2), "Totale");
    EXPECT_EQ(modifiche, 3);

    // Esc leaves the cell as it was.
    QTest::keyClick(&g, Qt::Key_Up);
    digita("altro");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(g.inModifica());
    EXPECT_EQ(f.CellText(2, 2), "Totale");

    // A formula the sheet refuses: a beep, the editor stays open, nothing written.
    QTest::keyClick(&g, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Totale");
    editor->setText("=b1+");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(g.inModifica());
    EXPECT_EQ(fakeUi.beeps(), 1);
    EXPECT_EQ(f.CellText(2, 2), "Totale");
    QTest::keyClick(editor, Qt::Key_Escape);

    // Shift extends the selection from the current cell; Delete empties it.
    QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&g, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(f.selezione(), (AreaCelle{1, 1, 2, 2}));
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(f.LastUsedRow(), 0);
}

// A formula the sheet refuses is told in the status bar, naming what is
// wrong; the editor keeps the text with that name selected, so what is typed
// next corrects it instead of being appended.
TEST(GrigliaFoglio, ARefusedFormulaSaysWhyAndKeepsTheTextForCorrection)
{
    test::FakeUi fakeUi;
    test::OspiteProva ospite;
    ModelloFoglio f;
    f.CellNumber(1, 1, 1);
    f.CellNumber(2, 1, 2);
    f.CellNumber(3, 1, 3);
    GrigliaFoglio g(&f);
    g.resize(600, 400);
    test::attiva(g);
    const struct {
        const char* scritta;
        const char* stato;       // panel 2 after Enter
        const char* selezione;   // selected in the editor
        const char* correzione;  // typed next
        const char* valore;      // the cell then
    } casi[] = {
        {"=SOMMA(A1:A3)", "Funzione sconosciuta: SOMMA", "SOMMA", "SUM", "6"},
        {"=media(a1:a3)", "Funzione sconosciuta: media", "media", "sum", "6"},
        {"=a1+", "Formula incompleta", "", "a2", "3"},
        {"=a1&a2", "Carattere non valido nella formula: &", "&", "*", "2"},
    };
    int beep = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.scritta);
        QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(&g, Qt::Key_Right);
        digita(QString::fromLatin1(c.scritta));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(g.inModifica());
        EXPECT_EQ(fakeUi.beeps(), ++beep);
        EXPECT_EQ(ospite.pannelli[2], QString::fromLatin1(c.stato));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.scritta));
        EXPECT_EQ(editor->selectedText(), QString::fromLatin1(c.selezione));
        EXPECT_EQ(f.tipoCella(1, 2), TipoCella::Vuota);
        digita(QString::fromLatin1(c.correzione));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(g.inModifica());
        EXPECT_EQ(f.CellText(1, 2), QString::fromLatin1(c.valore));
        f.CellText(1, 2, QString());
    }
}

TEST(GrigliaFoglio, AnEditRefusedByStartEditDoesNotOpen)
{
    test::FakeUi fakeUi;
    ModelloFoglio f;
    f.StartEdit = [](int r, int, bool& annulla) { annulla = r == 1; };
    GrigliaFoglio g(&f);
    g.resize(400, 300);
    test::attiva(g);
    digita("x");
    EXPECT_FALSE(g.inModifica());
    QTest::keyClick(&g, Qt::Key_Down);
    digita("y");
    EXPECT_TRUE(g.inModifica());
}

TEST(GrigliaFoglio, KeysScrollTheCurrentCellIntoView)
{
    ModelloFoglio f;
    GrigliaFoglio g(&f);
    g.resize(400, 300);
    test::attiva(g);
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(f.CurrentRow(), 61);
    EXPECT_GT(g.primaRigaVisibile(), 40);
    int r = 0, c = 0;
    ASSERT_TRUE(g.cellaIn(QPoint(60, g.viewport()->height() - 5), r, c));
    EXPECT_GE(r, 61);
    QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(g.primaRigaVisibile(), 1);
}

// The EEC grid's options: no headings, and grey cells that refuse the
// keyboard while the white ones take it.
TEST(GrigliaFoglio, HiddenHeadingsAndGreyCellsRefuseTyping)
{
    test::FakeUi fakeUi;
    ModelloFoglio f;
    GrigliaFoglio g(&f);
    g.resize(600, 400);
    test::attiva(g);

    int r = 0, c = 0;
    EXPECT_FALSE(g.cellaIn(QPoint(5, 5), r, c)) << "the corner is the headings'";
    g.mostraIntestazioni(false);
    EXPECT_FALSE(g.intestazioniVisibili());
    ASSERT_TRUE(g.cellaIn(QPoint(5, 5), r, c));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, 1);

    f.CellText(1, 1, "Attivo");
    f.GoToCell(1, 1);
    f.ApplyFill(1, 0xC0C0C0, 0);
    g.protezione = [&f](int riga, int colonna) { return GrigliaFoglio::cellaGrigia(f, riga, colonna); };
    g.setFocus();
    struct Caso {
        const char* nome;
        std::function<void()> azione;
    };
    const Caso casi[] = {
        {"a character", [&] { QTest::keyClicks(&g, "x"); }},
        {"F2", [&] { QTest::keyClick(&g, Qt::Key_F2); }},
        {"Delete", [&] { QTest::keyClick(&g, Qt::Key_Delete); }},
        {"a double click", [&] { QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, QPoint(10, 5)); }},
    };
    for (const Caso& caso : casi) {
        const int prima = fakeUi.beeps();
        caso.azione();
        EXPECT_EQ(fakeUi.beeps(), prima + 1) << caso.nome;
        EXPECT_FALSE(g.inModifica()) << caso.nome;
        EXPECT_EQ(f.CellText(1, 1), "Attivo") << caso.nome;
    }

    QTest::keyClick(&g, Qt::Key_Right);
    digita("Crediti");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.CellText(1, 2), "Crediti");
}

}  // namespace
}  // namespace lumera
