#pragma once
// Waits of the window tests: for a condition while events run, and for a
// window shown to become the active one.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace lumera::test {

// Runs events until `fatto` holds or `ms` have passed.
inline void attendi(const std::function<bool()>& fatto, int ms = 2000)
{
    QElapsedTimer t;
    t.start();
    while (!fatto() && t.elapsed() < ms)
        QApplication::processEvents();
}

// Shows the window and waits until it is active (the focus tests need it).
inline void attiva(QWidget& w)
{
    w.show();
    w.activateWindow();
    attendi([&w] { return w.isActiveWindow(); });
    ASSERT_TRUE(w.isActiveWindow());
}

// Runs `azione` on the next modal window as soon as it is up (a picker or a
// list a key of the test is about to open).
inline void sulModale(std::function<void(QWidget*)> azione)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, azione] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            azione(m);
        }
    });
    timer->start(5);
}

// Takes the focus away from `campo` as the Tab key would, so its leaving
// check runs.
inline void esci(QWidget* campo, QWidget* prossimo)
{
    QWidget* w = campo->window();
    w->activateWindow();
    attendi([w] { return w->isActiveWindow(); });
    campo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    prossimo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

}  // namespace lumera::test
