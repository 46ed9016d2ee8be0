// LumeraWrite inside the real main window: its menu item and toolbar key,
// its place in the workspace and its popup.
#include "shell/forms/mainwindow.h"

#include "core/forms/registro.h"
#include "ledger/forms/campoconto.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"
#include "support/forms/attese.h"
#include "writer/forms/editor.h"
#include "writer/forms/lmwrite.h"
#include "writer/forms/registration.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace lumera;

namespace {

struct Principale {
    test::ContestoProtetto contestoProtetto;
    test::FakeUi ui;
    FinestraPrincipale w{Edition::Euro};
    Principale()
    {
        registraFinestreWriter();
        w.show();
    }
    ~Principale() { testomodificato() = 0; }
    FinestraLumeraWrite* lumeraWrite() const { return qobject_cast<FinestraLumeraWrite*>(w.finestra("LMWRITE")); }
};

QStringList didascalie(const QMenu* m)
{
    QStringList out;
    for (QAction* a : m->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

}  // namespace

TEST(LumeraWritePrincipale, MenuItemAndToolbarKeyShowTheSameSingleWindow)
{
    Principale f;
    f.w.esegui("mf20");
    FinestraLumeraWrite* prima = f.lumeraWrite();
    ASSERT_NE(prima, nullptr);
    EXPECT_TRUE(f.w.sottofinestra("LMWRITE")->isVisible());
    EXPECT_EQ(f.w.sottofinestra("LMWRITE")->pos(), QPoint(5, 5)) << "the workspace's top left, not centred";
    f.w.esegui("p7");
    EXPECT_EQ(f.lumeraWrite(), prima);
    f.w.esegui("mf20");
    EXPECT_EQ(f.lumeraWrite(), prima);
    EXPECT_EQ(f.w.contaFinestre(), 2);
}

TEST(LumeraWritePrincipale, PopupItemsInOrderAndTheProvinceField)
{
    Principale f;
    f.w.esegui("mf20");
    FinestraLumeraWrite* lw = f.lumeraWrite();
    ASSERT_NE(lw, nullptr);
    QMenu* pop6 = f.w.popup("pop6");
    ASSERT_NE(pop6, nullptr);
    EXPECT_EQ(didascalie(pop6),
              QStringList({"Inserisci campo", "Inserisci immagine", "Inserisci testo", "-", "Taglia", "Copia", "Incolla",
                           "Seleziona tutto", "-", "Trova", "Sostituisci", "-", "Formato foglio", "-", "Invia a"}));
    QMenu* campi = pop6->actions().at(0)->menu();
    ASSERT_NE(campi, nullptr);
    EXPECT_EQ(didascalie(campi),
              QStringList({"Ragione sociale 1°", "Ragione sociale 2°", "Indirizzo", "Cap", "Città", "Provincia",
                           "Telefono", "Fax", "Saldo contabile", "Fatturato", "Fatturato anno prec.", "Fido",
                           "Campo libero"}));
    QMenu* invia = pop6->actions().last()->menu();
    ASSERT_NE(invia, nullptr);
    EXPECT_EQ(didascalie(invia), QStringList({"Clienti", "Fornitori", "Agenti"}));

    // "Seleziona tutto" on an empty document selects nothing and shows nothing.
    f.ui.clear();
    f.w.voce("pop6g")->trigger();
    EXPECT_FALSE(lw->editor()->cursore().hasSelection());
    EXPECT_TRUE(f.ui.events.empty());

    // "Provincia": a field reading "[Prov.]", the focus back in the editor.
    test::attiva(*f.w.window());
    lw->conto()->setFocus();
    f.w.voce("pop66f")->trigger();
    EXPECT_EQ(lw->editor()->testo(), "[Prov.]");
    EXPECT_EQ(lw->editor()->campi(), (std::vector<int>{1}));
    test::attendi([lw] { return lw->editor()->hasFocus(); });
    EXPECT_TRUE(lw->editor()->hasFocus());
}

TEST(LumeraWritePrincipale, PreviewAndPageFormatOpenFromTheWindow)
{
    Principale f;
    f.w.esegui("mf20");
    FinestraLumeraWrite* lw = f.lumeraWrite();
    ASSERT_NE(lw, nullptr);
    QString aperta;
    test::sulModale([&aperta](QWidget* m) {
        aperta = m->objectName() + QLatin1Char(' ') + m->windowTitle();
        QTest::keyClick(m, Qt::Key_Escape);
    });
    lw->pulsante(5)->click();
    EXPECT_EQ(aperta, "WRITE1 Anteprima");
    test::sulModale([&aperta](QWidget* m) {
        aperta = m->objectName() + QLatin1Char(' ') + m->windowTitle();
        QTest::keyClick(m, Qt::Key_Escape);
    });
    f.w.voce("pop6h")->trigger();
    EXPECT_EQ(aperta, "frmPageDlg Formato pagina");
    EXPECT_EQ(lw->editor()->pagina(), (rtf::Page{11906, 16837, 1440, 1440, 1440, 1440}));
}
