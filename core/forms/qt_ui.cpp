#include "core/forms/qt_ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace lumera {
namespace {

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toQt(Answer a)
{
    switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// Lines joined by a bare carriage return (the status check's box) show as lines.
QString righe(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A box must show the normal pointer even when the hourglass is up.
class NormalPointer {
public:
    NormalPointer() : on_(QApplication::overrideCursor() != nullptr)
    {
        if (on_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer()
    {
        if (on_)
            QApplication::restoreOverrideCursor();
    }

private:
    bool on_;
};

// Shows itself only when the wait lasts, so short waits do not flash a box.
class QtWait final : public WaitNotice {
public:
    explicit QtWait(const QString& text)
    {
        dlg_.setLabelText(text);
        dlg_.setCancelButtonText(QStringLiteral("&Annulla"));
        dlg_.setRange(0, 0);
        dlg_.setMinimumDuration(0);
        dlg_.setWindowModality(Qt::ApplicationModal);
        dlg_.setAutoClose(false);
        dlg_.setAutoReset(false);
        dlg_.show();
    }
    bool cancelled() override
    {
        QApplication::processEvents();
        return dlg_.wasCanceled();
    }

private:
    NormalPointer pointer_;
    QProgressDialog dlg_;
};

// A box as wide as its title needs beside the frame's buttons: a short text
// ("348,00") must not cut a title such as "SBILANCIO".
void spazioPerIlTitolo(QMessageBox& box)
{
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    const int larghezza = QFontMetrics(f).horizontalAdvance(box.windowTitle()) + 160;
    if (auto* g = qobject_cast<QGridLayout*>(box.layout()))
        g->addItem(new QSpacerItem(larghezza, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), g->rowCount(), 0, 1,
                   g->columnCount());
}

}  // namespace

void QtUi::beep() { QApplication::beep(); }

void QtUi::message(const QString& text, const QString& title, Icon icon)
{
    NormalPointer p;
    QMessageBox box(toQt(icon), title.isEmpty() ? titolo_ : title, righe(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    spazioPerIlTitolo(box);
    box.exec();
}

Answer QtUi::question(const QString& text, const QString& title, Buttons buttons, Answer defaultAnswer, Icon icon)
{
    NormalPointer p;
    QMessageBox::StandardButtons set;
    switch (buttons) {
    case Buttons::Ok: set = QMessageBox::Ok; break;
    case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QMessageBox box(toQt(icon), title.isEmpty() ? titolo_ : title, righe(text), set, QApplication::activeWindow());
    box.setDefaultButton(toQt(defaultAnswer));
    if (set.testFlag(QMessageBox::Yes)) {
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sì"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    }
    if (set.testFlag(QMessageBox::Cancel))
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Annulla"));
    spazioPerIlTitolo(box);
    const int r = box.exec();
    switch (r) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    default: return Answer::Cancel;
    }
}

void QtUi::setBusy(bool busy)
{
    // Like the screen's pointer: on or off, not counted.
    if (busy && !busy_)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (!busy && busy_)
        QApplication::restoreOverrideCursor();
    busy_ = busy;
}

std::unique_ptr<WaitNotice> QtUi::beginWait(const QString& text) { return std::make_unique<QtWait>(text); }

void QtUi::ridisegna()
{
    // Paint events only, a few times a second: the step is not interrupted
    // by clicks or keys.
    if (orologio_.isValid() && orologio_.elapsed() < 100)
        return;
    orologio_.restart();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace lumera
