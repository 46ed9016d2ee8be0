// "Verifica versione" in a window: the check run while it loads under the
// hourglass, a line's description on the keyboard, the message line's empty
// box, the tab stops kept at every resize, Esc.

#include "utilities/forms/versioni.h"

#include "support/fake_ui.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace lumera::test {
namespace {

// Qt newer on this workstation than in the list; nothing else differs.
class SondaQtNuovo : public SondaVersioni {
public:
    bool qtNuovo = true;
    ElencoRiferimento elencoProprio() override
    {
        ElencoRiferimento e;
        e.formato = 1;
        e.voci = {{"LumeraEuro", "4.00.0021", "", 0, 0}, {"libQt6Core.so.6", "6.4.2", "", 0, 0}};
        return e;
    }
    StatoComponente esamina(const VoceRiferimento& v, bool programma) override
    {
        StatoComponente s;
        s.trovato = true;
        s.caricata = {"/usr/lib/" + v.file, v.versione, "", 0, 0};
        if (programma)
            s.formato = 1;
        if (qtNuovo && v.file == "libQt6Core.so.6")
            s.caricata.versione = "6.5.0";
        return s;
    }
};

TEST(VerificaVersioneWindow, KeyboardShowsTheConflictsDescriptionAndEscCloses)
{
    FakeUi ui;
    SondaQtNuovo sonda;
    FinestraVerificaVersione w(nullptr, &sonda, QString());
    EXPECT_EQ(w.objectName(), "VerVrfy2");
    EXPECT_EQ(w.windowTitle(), "Verifica versione");
    EXPECT_FALSE(ui.busy) << "the hourglass comes off once the check has run";
    auto* lista = w.findChild<QListWidget*>("ConflictListBox");
    auto* dettaglio = w.findChild<QPlainTextEdit*>("DetailText");
    ASSERT_TRUE(lista && dettaglio);
    EXPECT_TRUE(dettaglio->isReadOnly());
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), "libQt6Core.so.6");

    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(QApplication::focusWidget(), lista);
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_TRUE(dettaglio->toPlainText().startsWith("Data di riferimento : \t")) << dettaglio->toPlainText().toStdString();
    EXPECT_TRUE(dettaglio->toPlainText().contains("E' stata trovata una nuova versione"));

    // The tab stops at 88, 176 and 264 dialog units, after a resize too.
    w.resize(w.width() + 120, w.height() + 40);
    QApplication::processEvents();
    const QList<QTextOption::Tab> tab = dettaglio->document()->defaultTextOption().tabs();
    ASSERT_EQ(tab.size(), 3);
    const qreal unita = dettaglio->fontMetrics().averageCharWidth() / 4.0;
    EXPECT_DOUBLE_EQ(tab[0].position, 88 * unita);
    EXPECT_DOUBLE_EQ(tab[2].position, 264 * unita);

    QTest::keyClick(lista, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST(VerificaVersioneWindow, ClickingTheMessageLineEmptiesTheBox)
{
    FakeUi ui;
    SondaQtNuovo sonda;
    sonda.qtNuovo = false;
    FinestraVerificaVersione w(nullptr, &sonda, QString());
    auto* lista = w.findChild<QListWidget*>("ConflictListBox");
    auto* dettaglio = w.findChild<QPlainTextEdit*>("DetailText");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), "Non è stato trovato nessun conflitto");
    dettaglio->setPlainText("prima");
    w.show();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    EXPECT_EQ(dettaglio->toPlainText(), "");
}

}  // namespace
}  // namespace lumera::test
