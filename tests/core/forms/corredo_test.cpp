#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "support/fake_ui.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace lumera;

namespace {

void press(QWidget* w, int key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
}

void focusOut(QWidget* w, Qt::FocusReason reason)
{
    QFocusEvent e(QEvent::FocusOut, reason);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(RigaOkAnnulla, OkIsTheDefaultAndAnnullaNeverIs)
{
    QDialog d;
    QPushButton* ok = nullptr;
    QPushButton* annulla = nullptr;
    QHBoxLayout* riga = rigaOkAnnulla(&d, ok, annulla);
    auto* v = new QHBoxLayout(&d);
    v->addLayout(riga);
    ASSERT_TRUE(ok && annulla);
    EXPECT_EQ(ok->objectName(), "Command1");
    EXPECT_EQ(annulla->objectName(), "Command2");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(annulla->text(), "&Annulla");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(annulla->autoDefault());
    // The stretch first: the buttons stand at the right, in the order given.
    ASSERT_EQ(riga->count(), 3);
    EXPECT_TRUE(riga->itemAt(0)->spacerItem());
    EXPECT_EQ(riga->itemAt(1)->widget(), ok);
    EXPECT_EQ(riga->itemAt(2)->widget(), annulla);

    // Enter in the dialog presses OK, even with the focus on "&Annulla".
    QSignalSpy okPremuto(ok, &QPushButton::clicked);
    QSignalSpy annullaPremuto(annulla, &QPushButton::clicked);
    d.show();
    annulla->setFocus();
    press(&d, Qt::Key_Return, "\r");
    EXPECT_EQ(okPremuto.count(), 1);
    EXPECT_EQ(annullaPremuto.count(), 0);
}

TEST(AllUscita, RunsOnlyWhenTheUserLeavesTheBox)
{
    QLineEdit box;
    int uscite = 0;
    allUscita(&box, [&] { ++uscite; });
    const struct {
        Qt::FocusReason reason;
        int runs;
    } cases[] = {
        {Qt::TabFocusReason, 1},
        {Qt::BacktabFocusReason, 1},
        {Qt::MouseFocusReason, 1},
        {Qt::OtherFocusReason, 1},
        {Qt::ActiveWindowFocusReason, 0},  // another window came forward
        {Qt::PopupFocusReason, 0},         // a menu or a list opened over it
    };
    for (const auto& c : cases) {
        uscite = 0;
        focusOut(&box, c.reason);
        EXPECT_EQ(uscite, c.runs) << c.reason;
    }
}

TEST(AlFuoco, RunsOnEveryFocusIn)
{
    QLineEdit box;
    int entrate = 0;
    alFuoco(&box, [&] { ++entrate; });
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &in);
    focusOut(&box, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &in);
    EXPECT_EQ(entrate, 2);
}

TEST(FiltraTasti, RefusedCharactersBeepAndNeverReachTheBox)
{
    test::FakeUi fake;
    QLineEdit box;
    filtraTasti(&box, [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); },
                QStringLiteral("Solo cifre da 1 a 9"));
    press(&box, Qt::Key_1, "1");
    press(&box, Qt::Key_0, "0");
    press(&box, Qt::Key_A, "a");
    press(&box, Qt::Key_7, "7");
    EXPECT_EQ(box.text(), "17");
    EXPECT_EQ(fake.beeps(), 2);
    EXPECT_EQ(fake.motivi, (std::vector<QString>{"Solo cifre da 1 a 9", "Solo cifre da 1 a 9"}));
    // Editing keys pass.
    press(&box, Qt::Key_Backspace, "\b");
    EXPECT_EQ(box.text(), "1");
    EXPECT_EQ(fake.beeps(), 2);
}

TEST(TornaA, GivesTheFocusBackOnceTheEventIsOver)
{
    QWidget finestra;
    auto* primo = new QLineEdit(&finestra);
    auto* secondo = new QLineEdit(&finestra);
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    secondo->setFocus();
    bool poiConIlFuoco = false;
    tornaA(primo, [&] { poiConIlFuoco = primo->hasFocus(); });
    // Not at once: the box being left still finishes its own event.
    EXPECT_TRUE(secondo->hasFocus());
    QApplication::processEvents();
    EXPECT_TRUE(primo->hasFocus());
    EXPECT_TRUE(poiConIlFuoco);
}

TEST(CampoImportoRiga, AnUntouchedBoxStaysEmptyAndATypedOneKeepsItsText)
{
    CampoImportoRiga box(FormatoImporto::euro(8));
    box.impostaImporto({});  // as the windows clear their rows
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(box.importo().testo, "");
    EXPECT_EQ(box.importo().valore, 0);
    // Left empty: no "0,00" appears.
    focusOut(&box, Qt::TabFocusReason);
    EXPECT_EQ(box.text(), "");

    box.setText("1234,5");
    focusOut(&box, Qt::TabFocusReason);
    EXPECT_EQ(box.text(), "1.234,50");
    EXPECT_EQ(box.importo().testo, "1.234,50");
    EXPECT_DOUBLE_EQ(box.importo().valore, 1234.5);

    box.impostaImporto({});
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(box.valore(), 0);
    EXPECT_EQ(box.importo().valore, 0);
    box.impostaImporto({"", 12.3});  // a value with no text is shown
    EXPECT_EQ(box.text(), "12,30");
}
