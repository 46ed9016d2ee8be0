#include "core/forms/keypadcomma.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace lumera {

bool VirgolaTastierino::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Period || !(key->modifiers() & Qt::KeypadModifier))
        return false;
    QKeyEvent comma(t, Qt::Key_Comma, key->modifiers() & ~Qt::KeypadModifier, QStringLiteral(","),
                    key->isAutoRepeat(), ushort(key->count()));
    QCoreApplication::sendEvent(watched, &comma);
    return true;
}

void installaVirgolaTastierino()
{
    static QPointer<VirgolaTastierino> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new VirgolaTastierino(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace lumera
