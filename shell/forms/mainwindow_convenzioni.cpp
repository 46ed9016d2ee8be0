// The desktop conventions the main window keeps for every window through
// one application-wide event filter: the active form's access keys before
// the menu bar's, Esc closing a child window, Enter pressing the focused
// button, the program's edit menu on entry fields, a hidden form hiding its
// frame.

#include "shell/forms/mainwindow.h"

#include "core/context.h"
#include "core/forms/convenzioni.h"
#include "core/ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>

namespace lumera {
namespace {

bool campoDiTesto(QObject* o)
{
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QTextEdit*>(o) || qobject_cast<QPlainTextEdit*>(o);
}

}  // namespace

QWidget* FinestraPrincipale::formaAttiva(QObject* o) const
{
    // Only keys of the main window's own window: a dialog has its own.
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != this)
        return nullptr;
    QMdiSubWindow* sub = area_->activeSubWindow();
    return sub && sub->isVisible() && !sub->isMinimized() ? sub->widget() : nullptr;
}

bool FinestraPrincipale::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // Alt+letter: the active form's own access keys come before the menu bar's.
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() != Qt::AltModifier || k->key() < Qt::Key_A || k->key() > Qt::Key_Z)
            break;
        QWidget* form = formaAttiva(o);
        if (form && eseguiTastoAccesso(form, QChar(u'a' + (k->key() - Qt::Key_A)))) {
            tastoAccessoFatto_ = k->key();
            e->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (tastoAccessoFatto_ && k->key() == tastoAccessoFatto_) {
            tastoAccessoFatto_ = 0;  // the press that follows an access key already done
            return true;
        }
        tastoAccessoFatto_ = 0;
        // Enter that the focused button left to its window presses it, as
        // Space does: a button of a child window is no dialog's default.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() | Qt::KeypadModifier) == Qt::KeypadModifier) {
            auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            auto* w = qobject_cast<QWidget*>(o);
            if (b && w && w != b && w->isAncestorOf(b) && !qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b) &&
                b->isEnabled() && b->isVisible()) {
                b->click();
                return true;
            }
        }
        // Esc that the form left alone reaches its frame and closes the window.
        // A form whose Esc does nothing accepts the key itself.
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            auto* sub = qobject_cast<QMdiSubWindow*>(o);
            if (sub && sub->mdiArea() == area_ && sub->widget()) {
                sub->close();
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (o == statusBar() || (o->parent() == statusBar() && qobject_cast<QLabel*>(o))) {
            ui().message(QStringLiteral("Codice azienda: ") + contesto().sessione.codiceazienda, shell::kTitoloLumera,
                         Icon::Information);
            return true;
        }
        break;
    case QEvent::ContextMenu:
        // Entry fields open the program's edit menu instead of their own.
        if (campoDiTesto(o) || (qobject_cast<QWidget*>(o) && campoDiTesto(o->parent()))) {
            QWidget* campo = qobject_cast<QWidget*>(campoDiTesto(o) ? o : o->parent());
            if (qobject_cast<QTextEdit*>(campo) || qobject_cast<QPlainTextEdit*>(campo))
                campo->setFocus(Qt::MouseFocusReason);  // rich-text boxes take the focus first
            apriMenuModifica(campo, static_cast<QContextMenuEvent*>(e)->globalPos());
            return true;
        }
        break;
    case QEvent::Hide: {
        // A child window that hides itself hides its frame too. Checked once
        // the hide is over: minimising hides the window inside its frame.
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isHidden())
            break;
        for (const auto& [form, c] : caricate_) {
            if (c != w)
                continue;
            if (QMdiSubWindow* sub = sottofinestra(form)) {
                QPointer<QMdiSubWindow> ps = sub;
                QPointer<QWidget> pw = w;
                QTimer::singleShot(0, this, [this, ps, pw] {
                    if (ps && pw && pw->isHidden() && ps->isVisible() && !ps->isMinimized())
                        ps->hide();
                    shell::vociEditore(*this);
                });
            }
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(o, e);
}

}  // namespace lumera
