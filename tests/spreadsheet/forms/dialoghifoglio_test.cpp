#include "spreadsheet/forms/dialoghifoglio.h"

#include "core/context.h"
#include "printing/print_fixture.h"
#include "shell/forms/mainwindow.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "spreadsheet/forms/registration.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"
#include "support/forms/attese.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace lumera {
namespace {

QStringList voci(const QComboBox* c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

TEST(DialoghiFoglio, SizeDialogShowsTheFirstAndSetsTheWholeSelection)
{
    test::FakeUi ui;
    ModelloFoglio f;
    f.SetColumnWidths(3, 3, 3000);
    f.SelectCells(1, 3, 1, 5);
    struct Caso {
        const char* digitato;
        const char* uscendo;
        int applicato;
    } casi[] = {{"5000", "5000", 5000}, {"40000", "40000", 32000}, {"70000", "60000", 32000}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        DialogoDimensione d(f, 2, nullptr);
        EXPECT_EQ(d.windowTitle(), "Larghezza colonna");
        EXPECT_EQ(d.etichetta()->text(), "Larghezza");
        EXPECT_EQ(d.valore()->text(), QString::number(f.ColumnWidthOf(3)));
        d.valore()->setText(QString::fromLatin1(c.digitato));
        emit d.valore()->editingFinished();
        EXPECT_EQ(d.valore()->text(), c.uscendo);
        d.ok();
        for (int col = 3; col <= 5; ++col)
            EXPECT_EQ(f.ColumnWidthOf(col), c.applicato);
        EXPECT_EQ(f.ColumnWidthOf(6), kLarghezzaStandard);
    }
    f.SelectCells(4, 1, 6, 1);
    DialogoDimensione h(f, 1, nullptr);
    EXPECT_EQ(h.windowTitle(), "Altezza riga");
    EXPECT_EQ(h.etichetta()->text(), " Altezza");
    h.valore()->setText("500");
    h.ok();
    for (int r = 4; r <= 6; ++r)
        EXPECT_EQ(f.RowHeightOf(r), 500);
    EXPECT_EQ(f.RowHeightOf(7), kAltezzaStandard);
}

TEST(DialoghiFoglio, SortDialogKeysAndDirection)
{
    test::FakeUi ui;
    ModelloFoglio f;
    const double d[3][3] = {{1, 7, 0}, {2, 9, 0}, {3, 8, 0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            f.CellNumber(2 + r, 3 + c, d[r][c]);
    f.SelectCells(2, 3, 9, 5);
    DialogoOrdinamento s(f, nullptr);
    EXPECT_EQ(voci(s.chiave()), (QStringList{" 3", " 4", " 5"}));
    s.perColonna()->setChecked(true);
    EXPECT_EQ(voci(s.chiave()), (QStringList{" 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9"}));
    s.perRiga()->setChecked(true);
    EXPECT_EQ(voci(s.chiave()), (QStringList{" 3", " 4", " 5"}));
    s.chiave()->setCurrentText(" 4");
    s.decrescente()->setChecked(true);
    s.ok();
    EXPECT_EQ(f.CellNumber(2, 4), 9);
    EXPECT_EQ(f.CellNumber(2, 3), 2);
    EXPECT_EQ(f.CellNumber(4, 4), 7);
}

TEST(DialoghiFoglio, NumberFormatAndPrintSettings)
{
    test::FakeUi ui;
    ModelloFoglio f;
    f.CellNumber(1, 1, 1234.5);
    DialogoFormatoNumero n(f, nullptr);
    EXPECT_EQ(n.formati()->count(), 15);
    EXPECT_EQ(n.formati()->currentRow(), -1);
    EXPECT_EQ(n.formato()->text(), "general");
    n.formati()->setCurrentRow(14);
    EXPECT_EQ(n.formato()->text(), "#.##0,00");
    n.ok();
    EXPECT_EQ(f.SelectionNumberFormat(), "#.##0,00");
    EXPECT_EQ(f.CellText(1, 1), "1.234,50");

    {
        DialogoImpostazioniStampa p(f, nullptr);
        EXPECT_TRUE(p.verticale()->isChecked());
        p.intestazione()->setText("Testa");
        p.piede()->setText("Piede");
        p.orizzontale()->setChecked(true);
        p.griglia()->setChecked(true);
        p.ok();
    }
    DialogoImpostazioniStampa p(f, nullptr);
    EXPECT_EQ(p.intestazione()->text(), "Testa");
    EXPECT_EQ(p.piede()->text(), "Piede");
    EXPECT_TRUE(p.orizzontale()->isChecked());
    EXPECT_TRUE(p.griglia()->isChecked());
}

// The popup of the sheet: its items in order, each acting on the sheet window.
TEST(DialoghiFoglio, ThePopupListsItsItemsAndActsOnTheSheetWindow)
{
    test::ContestoProtetto contestoProtetto;
    test::FakeUi ui;
    registraFinestreFoglio();
    FinestraPrincipale w{Edition::Euro};
    w.ganci().sceltaAzienda = [] { return true; };
    w.show();
    w.esegui(QStringLiteral("m7ff"));
    auto* f = qobject_cast<Foglio*>(w.finestra(QStringLiteral("Foglio")));
    ASSERT_NE(f, nullptr);

    QMenu* menu = nullptr;
    for (QMenu* m : w.findChildren<QMenu*>())
        if (m->objectName() == "pop3")
            menu = m;
    ASSERT_NE(menu, nullptr);
    QStringList testi;
    for (QAction* a : menu->actions())
        testi << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(testi, (QStringList{"Inserisci cella (sposta a destra)", "Inserisci cella (sposta in basso)",
                                  "Inserisci riga", "Inserisci colonna", "-", "Elimina cella (sposta a sinistra)",
                                  "Elimina cella (sposta in alto)", "Elimina riga", "Elimina colonna", "-",
                                  "Altezza riga", "Larghezza colonna", "Larghezza colonna automatica", "-",
                                  "Formato numero", "Ordinamento", "Somma automatica ", "-", "Impostazioni stampa",
                                  "-", "Aggiorna dati dal piano conti"}));

    auto voce = [&](const QString& testo) {
        for (QAction* a : menu->actions())
            if (a->text() == testo)
                a->trigger();
    };
    ModelloFoglio& m = f->modello();
    m.CellNumber(3, 2, 1);
    m.CellNumber(3, 3, 2);
    m.SelectCells(3, 2, 3, 3);
    voce("Somma automatica ");
    EXPECT_EQ(m.CellFormula(3, 4), "Sum(B3:C3)");
    m.SelectCells(3, 2, 3, 2);
    voce("Inserisci riga");
    EXPECT_EQ(m.CellNumber(4, 2), 1);
    voce("Elimina riga");
    EXPECT_EQ(m.CellNumber(3, 2), 1);
    ui.clear();
    voce("Somma automatica ");
    EXPECT_EQ(ui.beeps(), 1);
    // Automatic width: every column of the used area, whatever the selection.
    m.CellText(1, 5, "una descrizione piuttosto lunga");
    m.SelectCells(20, 8, 20, 8);
    voce("Larghezza colonna automatica");
    EXPECT_GT(m.ColumnWidthOf(5), kLarghezzaStandard);
    EXPECT_EQ(m.ColumnWidthOf(8), kLarghezzaStandard);
    m.SelectCells(3, 2, 3, 2);
    const int prima = m.ColumnWidthOf(2);
    // A dialog from the popup, closed with Esc: the sheet as it was.
    test::sulModale([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "fogliod1");
        EXPECT_EQ(d->windowTitle(), "Larghezza colonna");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    voce("Larghezza colonna");
    EXPECT_EQ(contesto().consegne.tipodimensione, 2);
    EXPECT_EQ(m.ColumnWidthOf(2), prima);
    // Enter presses "OK".
    test::sulModale([](QWidget* d) {
        auto* campo = d->findChild<QLineEdit*>("text1");
        campo->setText("4000");
        QTest::keyClick(campo, Qt::Key_Return);
    });
    voce("Larghezza colonna");
    EXPECT_EQ(m.ColumnWidthOf(2), 4000);
}

// "Stampa" of the window after "Impostazioni stampa" filled with the
// keyboard: the preview's document is landscape, with the header on top, the
// footer below and the grid drawn; before, none of them.
TEST(DialoghiFoglio, PrintSettingsReachTheWindowsPrint)
{
    test::ContestoProtetto contestoProtetto;
    test::FakeUi ui;
    test::UscitaProva uscita;
    installaUscitaStampa(&uscita);
    registraFinestreFoglio();
    FinestraPrincipale w{Edition::Euro};
    w.ganci().sceltaAzienda = [] { return true; };
    w.show();
    w.esegui(QStringLiteral("m7ff"));
    auto* f = qobject_cast<Foglio*>(w.finestra(QStringLiteral("Foglio")));
    ASSERT_NE(f, nullptr);
    f->modello().CellText(1, 1, "Ricavi");
    f->modello().CellNumber(1, 2, 1500);

    auto linee = [](const DocumentoStampa& d) {
        int n = 0;
        for (const PaginaStampa& p : d.pagine)
            for (const ElementoStampa& e : p.elementi)
                n += std::holds_alternative<LineaStampa>(e);
        return n;
    };
    f->bottone("CSCmdBtn4")->click();
    ASSERT_EQ(uscita.mostrati.size(), 1u);
    const DocumentoStampa prima = uscita.mostrati.back();
    EXPECT_LT(prima.geometria.larghezza, prima.geometria.altezza);
    EXPECT_EQ(linee(prima), 0);
    EXPECT_EQ(prima.pagine.at(0).righe(), QStringList{"Ricavi1500"});

    test::sulModale([](QWidget* m) {
        auto* d = qobject_cast<DialogoImpostazioniStampa*>(m);
        ASSERT_NE(d, nullptr);
        // Keys sent to each control, whatever the window manager did with the focus.
        QTest::keyClicks(d->intestazione(), "Testa");
        QTest::keyClicks(d->piede(), "Piede");
        QTest::keyClick(d->orizzontale(), Qt::Key_Space);
        QTest::keyClick(d->griglia(), Qt::Key_Space);
        QTest::keyClick(d->piede(), Qt::Key_Return);
    });
    for (QMenu* m : w.findChildren<QMenu*>())
        if (m->objectName() == "pop3")
            for (QAction* a : m->actions())
                if (a->text() == "Impostazioni stampa")
                    a->trigger();
    EXPECT_EQ(f->modello().PageHeaderText(), "Testa");

    f->bottone("CSCmdBtn4")->click();
    ASSERT_EQ(uscita.mostrati.size(), 2u);
    const DocumentoStampa dopo = uscita.mostrati.back();
    EXPECT_GT(dopo.geometria.larghezza, dopo.geometria.altezza);
    EXPECT_GT(linee(dopo), 0);
    EXPECT_EQ(dopo.pagine.at(0).righe(), (QStringList{"Testa", "Ricavi1500", "Piede"}));
    installaUscitaStampa(nullptr);
}

}  // namespace
}  // namespace lumera
