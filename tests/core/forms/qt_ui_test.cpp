#include "core/forms/qt_ui.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lumera;

namespace {

// Reads the box that is up, then presses its default button (or the one named).
struct Box {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;
};

void whenShown(Box& seen, QMessageBox::StandardButton press = QMessageBox::NoButton)
{
    QTimer::singleShot(0, [&seen, press] {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible())
                box = m;
        if (!box) {
            whenShown(seen, press);  // not up yet
            return;
        }
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QAbstractButton* b = press != QMessageBox::NoButton ? box->button(press) : box->defaultButton();
        ASSERT_NE(b, nullptr);
        b->click();
    });
}

TEST(QtUi, BoxesCarryTheirTitleIconAndDefault)
{
    QtUi ui(QStringLiteral("Lumera IV Euro"));
    {
        Box b;
        whenShown(b);
        ui.message("Errore: 21\rOperazione: 2", "", Icon::Critical);
        EXPECT_EQ(b.title, "Lumera IV Euro");  // no title of its own
        EXPECT_EQ(b.text, "Errore: 21\nOperazione: 2");
        EXPECT_EQ(b.icon, QMessageBox::Critical);
    }
    {
        Box b;
        whenShown(b);
        EXPECT_EQ(ui.question("Terminare?", "Lumera", Buttons::YesNo, Answer::No, Icon::Question), Answer::No);
        EXPECT_EQ(b.title, "Lumera");
        EXPECT_EQ(b.icon, QMessageBox::Question);
        EXPECT_EQ(b.defaultButton, "&No");
    }
    {
        Box b;
        whenShown(b, QMessageBox::Yes);
        EXPECT_EQ(ui.question("Terminare?", "Lumera", Buttons::YesNo, Answer::No, Icon::Question), Answer::Yes);
    }
    // The hourglass is on or off, whatever the number of calls.
    ui.setBusy(true);
    ui.setBusy(true);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    ui.setBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ui.setBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
