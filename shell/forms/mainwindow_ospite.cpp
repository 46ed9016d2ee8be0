// The main window as the host of the program's windows: created by their
// registered factory, loaded into a frame of the workspace, shown (modally
// in a dialog of their own), placed once, unloaded.

#include "shell/forms/mainwindow.h"

#include "core/forms/convenzioni.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace lumera {

// The modal frame of a window that is not a dialog: it ends with the window
// (closed or hidden by the window itself), and its own close (close box, Esc)
// asks the window first, so the window's closing rules hold.
CorniceModale::CorniceModale(QWidget* form, QWidget* parent) : QDialog(parent), form_(form)
{
    // The field the window chose for its first focus, lost when it changes window.
    primoFuoco_ = form->focusWidget();
    setWindowTitle(form->windowTitle());
    setWindowIcon(iconaProgramma());
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    form->setParent(this);
    lay->addWidget(form);
    form->installEventFilter(this);
    connect(form, &QObject::destroyed, this, [this] { done(QDialog::Rejected); });
}

CorniceModale::~CorniceModale()
{
    // The window dies with the frame: nothing of its end may reach the frame then.
    if (form_) {
        form_->removeEventFilter(this);
        disconnect(form_, nullptr, this, nullptr);
    }
}

void CorniceModale::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (primoFuoco_ && form_ && form_->isAncestorOf(primoFuoco_))
        primoFuoco_->setFocus(Qt::OtherFocusReason);
}

void CorniceModale::reject()
{
    if (form_ && form_->isVisible() && !form_->close())
        return;
    QDialog::reject();
}

void CorniceModale::closeEvent(QCloseEvent* e)
{
    if (form_ && form_->isVisible() && !form_->close()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool CorniceModale::eventFilter(QObject* o, QEvent* e)
{
    // Hidden while the frame shows: the window closed or hid itself.
    if (o == form_ && e->type() == QEvent::Hide && isVisible() && !form_->isVisibleTo(this))
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && (!form_ || !form_->isVisibleTo(this)))
                done(QDialog::Rejected);
        });
    return QDialog::eventFilter(o, e);
}

const shell::MenuItem* FinestraPrincipale::descrizione(const QString& form) const
{
    for (const shell::MenuItem* m : shell::commandItems(edizione_))
        if (m->form == form)
            return m;
    return nullptr;
}

QWidget* FinestraPrincipale::crea(const QString& form, bool* fallita)
{
    *fallita = false;
    QWidget* w = nullptr;
    if (FabbricaFinestra fabbrica = fabbricaFinestra(form)) {
        try {
            w = fabbrica(this);
        } catch (...) {
            w = nullptr;
        }
        if (!w) {
            *fallita = true;
            return nullptr;
        }
    } else {
        QString titolo = form;
        if (const shell::MenuItem* m = descrizione(form); m && !m->formCaption.isEmpty())
            titolo = m->formCaption;
        else if (form.startsWith(QLatin1Char('#')))
            titolo = form.mid(1);
        w = new NonDisponibile(titolo, this);
    }
    if (w->objectName().isEmpty())
        w->setObjectName(form);
    return w;
}

QWidget* FinestraPrincipale::finestra(const QString& form) const
{
    auto it = caricate_.find(form);
    return it == caricate_.end() ? nullptr : it->second.data();
}

QMdiSubWindow* FinestraPrincipale::sottofinestra(const QString& form) const
{
    QWidget* w = finestra(form);
    return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}

QWidget* FinestraPrincipale::carica(const QString& form)
{
    if (QWidget* w = finestra(form))
        return w;
    bool fallita = false;
    QWidget* w = crea(form, &fallita);
    if (!w)
        return nullptr;
    const QSize progetto = dimensioneProgetto(w);  // the frame fits the form to itself
    // Out of the main window first: moved straight into its frame, the form
    // would keep its place in the main window's focus chain and the frame
    // would give the focus to another window's field, or take it itself.
    // The move forgets the field the form chose to start on: it is set again.
    QPointer<QWidget> primo = w->focusWidget();
    if (!w->isWindow())
        w->setParent(nullptr);
    QMdiSubWindow* sub = area_->addSubWindow(w);
    if (primo && primo != w && w->isAncestorOf(primo))
        primo->setFocus(Qt::OtherFocusReason);
    sub->setProperty("progetto", progetto);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(iconaProgramma());
    sub->hide();
    caricate_[form] = w;
    w->installEventFilter(this);
    if (form == QLatin1String("EMDOC")) {
        // The issue items come back whenever the editor is gone or hidden,
        // whoever closed it.
        connect(w, &QObject::destroyed, this, [this] { shell::vociEditore(*this); });
    }
    if (auto* d = qobject_cast<QDialog*>(w)) {
        // A dialog that ends itself takes its frame with it.
        connect(d, &QDialog::finished, sub, [sub] { sub->close(); });
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        connect(w, &QObject::destroyed, sub, [sub] { sub->deleteLater(); });
    }
    return w;
}

int FinestraPrincipale::contaFinestre()
{
    int n = 1;  // the main window
    for (const auto& [form, w] : caricate_)
        if (w && visibile(form))
            ++n;
    return n;
}

bool FinestraPrincipale::minimizzata(const QString& form)
{
    // Reading the state loads the window.
    carica(form);
    QMdiSubWindow* sub = sottofinestra(form);
    return sub && sub->isMinimized();
}

void FinestraPrincipale::ripristina(const QString& form)
{
    if (QMdiSubWindow* sub = sottofinestra(form))
        sub->showNormal();
}

int FinestraPrincipale::mostra(const QString& form, bool modal)
{
    if (modal) {
        QPointer<QWidget> w = finestra(form);
        if (!w) {
            bool fallita = false;
            w = crea(form, &fallita);
            if (!w)
                return kErroreCaricamento;
        } else if (QMdiSubWindow* sub = sottofinestra(form)) {
            // A loaded child window asked for modally leaves its frame.
            w->setParent(this, Qt::Dialog);
            delete sub;
        }
        QPointer<QDialog> d = qobject_cast<QDialog*>(w.data());
        if (!d) {
            d = new CorniceModale(w, this);
            w->show();
        }
        caricate_[form] = w;
        d->setWindowModality(Qt::ApplicationModal);
        // Wide enough for its whole title.
        const QSize adesso = d->testAttribute(Qt::WA_Resized) ? d->size() : d->sizeHint();
        if (const int titolo = larghezzaPerTitolo(d, d->windowTitle()); adesso.width() < titolo)
            d->resize(titolo, adesso.height());
        d->exec();
        // A modal window is unloaded when it closes.
        caricate_.erase(form);
        if (d) {
            d->hide();
            d->deleteLater();
        }
        ridaiFuoco();
        return 0;
    }

    QWidget* w = carica(form);
    if (!w)
        return kErroreCaricamento;
    QEvent mostrata(eventoMostrataDalMenu());
    QCoreApplication::sendEvent(w, &mostrata);
    QMdiSubWindow* sub = sottofinestra(form);
    if (!sub) {
        w->show();
        w->raise();
        w->activateWindow();
        return 0;
    }
    // Showing the form shows its frame too: the first time is read before.
    const bool prima = !sub->property("posta").toBool();
    w->show();
    if (sub->isHidden())
        sub->show();
    if (prima) {
        sub->setProperty("posta", true);
        colloca(sub);
    }
    area_->setActiveSubWindow(sub);
    sub->raise();
    return 0;
}

void FinestraPrincipale::ridaiFuoco()
{
    // The modal window still open below, else the main window and the field
    // its active child window had; the window manager may give it to none.
    QWidget* sotto = QApplication::activeModalWidget();
    if (!sotto)
        sotto = this;
    sotto->activateWindow();
    QWidget* campo = sotto->focusWidget();
    if (sotto == this) {
        QMdiSubWindow* sub = area_->activeSubWindow();
        if (sub && sub->widget())
            campo = sub->widget()->focusWidget() ? sub->widget()->focusWidget() : sub->widget();
        else if (!campo || !campo->isVisible())
            campo = this;
    }
    if (campo && campo != QApplication::focusWidget())
        campo->setFocus(Qt::ActiveWindowFocusReason);
}

void FinestraPrincipale::colloca(QMdiSubWindow* sub)
{
    // Each window places itself once: its designed size or what it needs,
    // inside the workspace, centred across and an eighth of the free height down.
    QWidget* w = sub->widget();
    const QSize spazio = area_->viewport()->size();
    const QMargins m = sub->contentsMargins();
    const QSize marco(m.left() + m.right(), m.top() + m.bottom());
    const QSize dentro = dimensioneApertura(w, sub->property("progetto").toSize(), spazio - marco);
    QSize fuori = (dentro + marco).expandedTo(sub->minimumSizeHint());
    fuori.setWidth(std::max(fuori.width(), larghezzaPerTitolo(sub, sub->windowTitle())));  // the whole title shows
    fuori = fuori.boundedTo(spazio);
    sub->resize(fuori);
    const std::optional<QPoint> chiesta = posizioneChiesta(w);
    sub->move(chiesta ? *chiesta : posizioneApertura(sub->size(), spazio));
}

int FinestraPrincipale::scarica(const QString& form)
{
    QWidget* w = finestra(form);
    if (!w)
        return 0;
    if (QMdiSubWindow* sub = sottofinestra(form)) {
        // Its own closing runs (the editor gives its items back).
        w->close();
        if (finestra(form))
            delete sub;
    } else {
        w->close();
        delete finestra(form);
    }
    caricate_.erase(form);
    return 0;
}

bool FinestraPrincipale::caricata(const QString& form) { return finestra(form) != nullptr; }

bool FinestraPrincipale::visibile(const QString& form)
{
    QWidget* w = finestra(form);
    if (!w)
        return false;
    if (QMdiSubWindow* sub = sottofinestra(form))
        return sub->isVisible();
    return w->isVisible();
}

}  // namespace lumera
