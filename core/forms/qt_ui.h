#pragma once
// The program's way of reaching the user: Qt message boxes, the system beep,
// the wait cursor and a cancellable wait box.

#include "core/ui.h"

#include <QElapsedTimer>
#include <QString>

namespace lumera {

class QtUi final : public Ui {
public:
    // `titolo` is the application title shown by boxes without a title of their own.
    explicit QtUi(QString titolo) : titolo_(std::move(titolo)) {}

    void beep() override;
    void message(const QString& text, const QString& title, Icon icon) override;
    Answer question(const QString& text, const QString& title, Buttons buttons, Answer defaultAnswer,
                    Icon icon) override;
    void setBusy(bool busy) override;
    std::unique_ptr<WaitNotice> beginWait(const QString& text) override;
    void ridisegna() override;
    bool waitsCanBeCancelled() const override { return true; }

    const QString& titolo() const { return titolo_; }

private:
    QString titolo_;
    QElapsedTimer orologio_;
    bool busy_ = false;
};

}  // namespace lumera
