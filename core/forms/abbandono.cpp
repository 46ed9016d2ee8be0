#include "core/forms/abbandono.h"

#include "core/ui.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace lumera {
namespace {

bool modificabile(QObject* o)
{
    if (auto* l = qobject_cast<QLineEdit*>(o))
        return !l->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(o))
        return !t->isReadOnly();
    if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        return !p->isReadOnly();
    return qobject_cast<QAbstractSpinBox*>(o) || qobject_cast<QComboBox*>(o);
}

// A key that changes what a box holds (a character, a deletion, a paste).
bool cambiaTesto(const QKeyEvent* k)
{
    if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut))
        return true;
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
        return true;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = k->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

}  // namespace

DomandaAbbandono::DomandaAbbandono(QWidget* form) : QObject(form), form_(form)
{
    form->installEventFilter(this);
    qApp->installEventFilter(this);
}

DomandaAbbandono::~DomandaAbbandono() { qApp->removeEventFilter(this); }

void DomandaAbbandono::chiudi()
{
    inseriti_ = false;
    form_->close();
}

bool DomandaAbbandono::abbandonare()
{
    if (!inseriti_)
        return true;
    if (ui().question(QStringLiteral("Abbandonare la registrazione in corso?"), QString(), Buttons::YesNo, Answer::No,
                      Icon::Question) != Answer::Yes)
        return false;
    inseriti_ = false;
    return true;
}

bool DomandaAbbandono::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && !inseriti_ && o != form_ && modificabile(o) &&
        form_->isAncestorOf(static_cast<QWidget*>(o)) && cambiaTesto(static_cast<QKeyEvent*>(e)))
        inseriti_ = true;
    if (o == form_ && e->type() == QEvent::Close && form_->isVisible() && !abbandonare()) {
        e->ignore();
        return true;
    }
    return QObject::eventFilter(o, e);
}

}  // namespace lumera
