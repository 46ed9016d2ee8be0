#include "shell/forms/mainwindow.h"

#include "core/forms/convenzioni.h"
#include "core/forms/keypadcomma.h"
#include "core/ui.h"
#include "company/parameters.h"
#include "shell/forms/about.h"
#include "shell/forms/help.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace lumera {
namespace {

FinestraPrincipale* principale = nullptr;

QString senzaAcceleratori(QString s)
{
    s.remove(QLatin1Char('&'));
    return s.trimmed();
}

// Toolbar pictures: a few letters on a coloured tile, as large as the tile
// lets them be, so three letters still read at 24 pixels.
QIcon iconaTasto(const QString& testo, const QColor& colore)
{
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colore);
    p.setPen(colore.darker(140));
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 7, 7);
    QFont f = p.font();
    f.setWeight(QFont::Black);
    for (int px = 30; px >= 12; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).horizontalAdvance(testo) <= 42)
            break;
    }
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, testo);
    return QIcon(pm);
}

// "Disponi finestre": three windows stacked down and across.
QIcon iconaCascata()
{
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        const QRectF r(2 + i * 10, 2 + i * 10, 26, 24);
        p.setPen(QPen(QColor(40, 40, 60), 2));
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.setBrush(QColor(50, 90, 160));
        p.drawRect(QRectF(r.left(), r.top(), r.width(), 6));
    }
    return QIcon(pm);
}

// A theme picture drawn at the toolbar's full size even where the theme
// holds only smaller ones.
QIcon pienaDimensione(const QIcon& icona)
{
    const QPixmap pm = icona.pixmap(QSize(48, 48));
    if (pm.isNull() || pm.width() >= 48)
        return icona;
    return QIcon(pm.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

struct Figura {
    const char* key;
    const char* testo;
    QColor colore;
    const char* tema = nullptr;  // the freedesktop name, where one fits
};

const Figura figure[] = {
    {"p4", "Esc", QColor(160, 40, 40), "application-exit"},
    {"p5", "Par", QColor(70, 90, 120), "preferences-system"},
    {"p6", "Fgl", QColor(40, 120, 60), "x-office-spreadsheet"},
    {"p7", "W", QColor(40, 70, 150), "x-office-document"},
    {"p8", "Cer", QColor(110, 80, 30), "edit-find"},
    {"p9", "Ag", QColor(150, 90, 20), "x-office-calendar"},
    {"p10", "Calc", QColor(90, 90, 90), "accessories-calculator"},
    {"p20", "PdC", QColor(30, 110, 110), "view-list-tree"},
    {"p11", "Fin", QColor(90, 60, 120)},
    {"pn", "PN", QColor(20, 100, 140)},  {"pn1", "MG", QColor(20, 100, 140)}, {"pn2", "FV", QColor(20, 100, 140)},
    {"pn3", "FA", QColor(20, 100, 140)}, {"pn4", "NCC", QColor(20, 100, 140)}, {"pn5", "NCF", QColor(20, 100, 140)},
    {"pn6", "Inc", QColor(20, 100, 140)}, {"pn7", "Pag", QColor(20, 100, 140)}, {"pn8", "Cor", QColor(20, 100, 140)},
    {"pn9", "Cau", QColor(20, 100, 140)},
};

// Panel widths in hundredths of a millimetre.
constexpr int larghezze[9] = {0, 353, 8183, 353, 1235, 353, 1235, 353, 8183};

bool campoDiTesto(QObject* o)
{
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QTextEdit*>(o) || qobject_cast<QPlainTextEdit*>(o);
}

// Selection of the focused control, as the edit menu sees it.
struct Selezione {
    QWidget* w = nullptr;
    bool haLunghezza = false;  // the control has a selection at all
    QString selezionato;
};

Selezione selezione(QWidget* w)
{
    Selezione s;
    s.w = w;
    if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit())
        w = s.w = cb->lineEdit();
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        s.haLunghezza = true;
        s.selezionato = le->selectedText();
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        s.haLunghezza = true;
        s.selezionato = te->textCursor().selectedText();
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        s.haLunghezza = true;
        s.selezionato = pe->textCursor().selectedText();
    }
    return s;
}

void sostituisciSelezione(QWidget* w, const QString& testo)
{
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        le->insert(testo);
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        te->textCursor().insertText(testo);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        pe->textCursor().insertText(testo);
    }
}

// The entry of `key` in one of the window's name maps; null when there is none.
template <class T>
T* trovaIn(const std::map<QString, T*>& m, const QString& key)
{
    auto it = m.find(key);
    return it == m.end() ? nullptr : it->second;
}

}  // namespace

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

FinestraPrincipale* finestraPrincipale() { return principale; }

NonDisponibile::NonDisponibile(const QString& titolo, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(titolo);
    setObjectName(QStringLiteral("NonDisponibile"));
    auto* lay = new QVBoxLayout(this);
    auto* l = new QLabel(QStringLiteral("Questa funzione non è ancora disponibile in questa versione del programma."),
                         this);
    l->setWordWrap(true);
    lay->addWidget(l);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Inside a modal wrapper the dialog closes, else the window itself.
        if (auto* d = qobject_cast<QDialog*>(window()))
            d->accept();
        else
            close();
    });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    lay->addLayout(row);
    setMinimumWidth(360);
}

FinestraPrincipale::FinestraPrincipale(Edition edizione, QWidget* parent)
    : QMainWindow(parent), edizione_(edizione)
{
    principale = this;
    impostaOspiteFinestre(this);
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(shell::didascaliaPrincipale(edizione));
    setWindowIcon(iconaProgramma());
    area_ = new QMdiArea(this);
    area_->setBackground(QColor(0, 128, 128));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
    costruisciMenu();
    costruisciBarra();
    costruisciStato();
    costruisciPopup();
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::ApplicationShortcut);
    connect(f1, &QShortcut::activated, this, [this] { guida(); });
    ganci_.fine = [] { QCoreApplication::exit(0); };
    qApp->installEventFilter(this);
    installaVirgolaTastierino();  // the keypad's decimal key types a comma everywhere
    resize(1000, 700);

    // The window the main window builds itself.
    if (!finestraRegistrata(QStringLiteral("primo")))
        registraFinestra(QStringLiteral("primo"), [](QWidget* p) -> QWidget* { return new Primo(contesto().sessione.edizione, p); });
}

FinestraPrincipale::~FinestraPrincipale()
{
    qApp->removeEventFilter(this);
    // The child windows die with the base class, after the members: nothing
    // of theirs may call back into this window then.
    for (const auto& [form, w] : caricate_)
        if (w)
            disconnect(w, nullptr, this, nullptr);
    if (principale == this)
        principale = nullptr;
    if (ospiteFinestre() == this)
        impostaOspiteFinestre(nullptr);
}

void FinestraPrincipale::costruisciMenu()
{
    for (const auto& top : shell::menuBar(edizione_)) {
        if (!top.visibleInBar)
            continue;
        QMenu* m = menuBar()->addMenu(top.caption);
        m->setObjectName(top.name);
        sottomenu_[top.name] = m;
        aggiungiVoci(m, top.children);
    }
}

void FinestraPrincipale::aggiungiVoci(QMenu* menu, const std::vector<shell::MenuItem>& items)
{
    for (const auto& it : items) {
        if (it.family == shell::Family::Separator) {
            QAction* s = menu->addSeparator();
            if (!it.name.isEmpty())
                s->setObjectName(it.name);
            continue;
        }
        if (it.family == shell::Family::Submenu) {
            QMenu* sm = menu->addMenu(it.caption);
            sm->setObjectName(it.name);
            sottomenu_[it.name] = sm;
            aggiungiVoci(sm, it.children);
            continue;
        }
        QAction* a = menu->addAction(it.caption);
        const QString key = it.key();
        a->setObjectName(key);
        voci_[key] = a;
        connect(a, &QAction::triggered, this, [this, key] { esegui(key); });
    }
}

void FinestraPrincipale::costruisciBarra()
{
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(24, 24));
    for (const auto& b : shell::toolbar()) {
        if (b.key.isEmpty()) {
            toolbar_->addSeparator();
            continue;
        }
        QIcon icon;
        for (const auto& f : figure) {
            if (b.key != QLatin1String(f.key))
                continue;
            icon = b.key == QLatin1String("p11") ? iconaCascata() : iconaTasto(QString::fromLatin1(f.testo), f.colore);
            if (f.tema)
                icon = pienaDimensione(iconaTema(QString::fromLatin1(f.tema), icon));
        }
        QAction* a = toolbar_->addAction(icon, b.tooltip);
        a->setObjectName(b.key);
        a->setToolTip(b.tooltip);
        a->setVisible(b.visibleAtStart);
        if (b.key == QLatin1String("pn"))
            a->setCheckable(true);
        tasti_[b.key] = a;
        const QString key = b.key;
        connect(a, &QAction::triggered, this, [this, key] { premiTasto(key); });
    }
}

void FinestraPrincipale::costruisciStato()
{
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("StatusBar1"));
    sb->setSizeGripEnabled(false);
    sb->installEventFilter(this);
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    for (int i = 1; i <= 8; ++i) {
        auto* l = new QLabel(sb);
        l->setObjectName(QStringLiteral("pannello%1").arg(i));
        const int px = static_cast<int>(larghezze[i] / 100.0 / 25.4 * dpi + 0.5);
        if (i % 2 == 0) {
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setMinimumWidth(px);
        } else {
            l->setFixedWidth(px);
        }
        l->installEventFilter(this);
        sb->addWidget(l, i == 2 || i == 8 ? 1 : 0);
        pannelli_[i] = l;
    }
}

void FinestraPrincipale::costruisciPopup()
{
    for (const auto& top : shell::menuBar(edizione_)) {
        if (top.visibleInBar)
            continue;
        auto* m = new QMenu(this);
        m->setObjectName(top.name);
        popup_[top.name] = m;
        for (const auto& it : top.children) {
            if (it.family == shell::Family::Separator) {
                m->addSeparator()->setObjectName(it.name);
                continue;
            }
            QAction* a = m->addAction(it.caption);
            a->setObjectName(it.name);
            voci_[it.name] = a;
        }
    }
    // The edit menu works on the focused control, found when an item runs.
    QMenu* p1 = popup_[QStringLiteral("pop1")];
    connect(p1, &QMenu::aboutToShow, this, [this] {
        const Selezione s = selezione(QApplication::focusWidget());
        const bool on = !s.haLunghezza || !s.selezionato.isEmpty();
        voci_[QStringLiteral("Poptaglia")]->setEnabled(on);
        voci_[QStringLiteral("popcopia")]->setEnabled(on);
    });
    connect(voci_[QStringLiteral("Poptaglia")], &QAction::triggered, this, [] {
        const Selezione s = selezione(QApplication::focusWidget());
        if (!s.haLunghezza)
            return;
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(s.selezionato);
        sostituisciSelezione(s.w, QString());
    });
    connect(voci_[QStringLiteral("popcopia")], &QAction::triggered, this, [] {
        const Selezione s = selezione(QApplication::focusWidget());
        if (!s.haLunghezza)
            return;
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(s.selezionato);
    });
    connect(voci_[QStringLiteral("popincolla")], &QAction::triggered, this, [] {
        const Selezione s = selezione(QApplication::focusWidget());
        if (s.haLunghezza)
            sostituisciSelezione(s.w, QApplication::clipboard()->text());
    });
    connect(voci_[QStringLiteral("popseleziona")], &QAction::triggered, this, [] {
        QWidget* w = selezione(QApplication::focusWidget()).w;
        if (auto* le = qobject_cast<QLineEdit*>(w))
            le->selectAll();
        else if (auto* te = qobject_cast<QTextEdit*>(w))
            te->selectAll();
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
            pe->selectAll();
        else if (auto* sp = qobject_cast<QAbstractSpinBox*>(w))
            sp->selectAll();
    });
    // The chart and open-documents items run the actions their windows register.
    for (const char* n : {"pop2a", "pop2b", "pop2c", "pop2d", "pop5a", "Pop5b", "pop5c"}) {
        const QString name = QString::fromLatin1(n);
        connect(voci_[name], &QAction::triggered, this, [name] {
            if (AzioneMenu a = azioneRegistrata(name))
                a();
        });
    }
}

QAction* FinestraPrincipale::voce(const QString& key) const { return trovaIn(voci_, key); }

QMenu* FinestraPrincipale::sottomenu(const QString& name) const { return trovaIn(sottomenu_, name); }

QAction* FinestraPrincipale::tasto(const QString& key) const { return trovaIn(tasti_, key); }

QMenu* FinestraPrincipale::popup(const QString& name) const { return trovaIn(popup_, name); }

void FinestraPrincipale::abilitaVoce(const QString& key, bool enabled)
{
    if (QAction* a = voce(key))
        a->setEnabled(enabled);
    if (QAction* t = tasto(key))
        t->setEnabled(enabled);
}

bool FinestraPrincipale::voceAbilitata(const QString& key) const
{
    if (QAction* a = voce(key))
        return a->isEnabled();
    if (QAction* t = tasto(key))
        return t->isEnabled();
    return true;  // menu arrays share one name and are never switched
}

void FinestraPrincipale::impostaPannello(int n, const QString& testo)
{
    if (n >= 1 && n <= 8)
        pannelli_[n]->setText(testo);
}

QString FinestraPrincipale::pannello(int n) const { return n >= 1 && n <= 8 ? pannelli_[n]->text() : QString(); }
QLabel* FinestraPrincipale::etichettaPannello(int n) const { return n >= 1 && n <= 8 ? pannelli_[n] : nullptr; }

void FinestraPrincipale::applicaParametri(int mostratoolbar, int mostrabarrastato, std::int32_t coloresfondo)
{
    toolbar_->setVisible(mostratoolbar == 1);
    statusBar()->setVisible(mostrabarrastato == 1);
    const auto v = static_cast<std::uint32_t>(coloresfondo);
    if (v & 0xFF000000u) {
        // A system colour of the old platform: the workspace colour here.
        area_->setBackground(palette().color(QPalette::Dark));
    } else {
        // Stored as 0x00BBGGRR.
        area_->setBackground(QColor::fromRgb(rgbDaColoreWindows(coloresfondo)));
    }
}

QColor FinestraPrincipale::sfondo() const { return area_->background().color(); }

void FinestraPrincipale::mostraScelta(const QString& anno, const QString& magazzino, const QString& azienda,
                                      const QString& menuMagazzino)
{
    impostaPannello(4, anno);
    impostaPannello(6, magazzino);
    impostaPannello(8, azienda);
    if (QMenu* m = sottomenu(QStringLiteral("mu1")))
        m->setTitle(menuMagazzino);
}

void FinestraPrincipale::apriMenuModifica(QWidget* campo, const QPoint& globalPos)
{
    campoPopup_ = campo;
    popup(QStringLiteral("pop1"))->popup(globalPos);
}

void FinestraPrincipale::apriMenu(const QString& nome, const QPoint& globalPos)
{
    if (QMenu* m = popup(nome))
        m->popup(globalPos);
}

shell::Outcome FinestraPrincipale::esegui(const QString& key)
{
    const shell::MenuItem* m = shell::findByKey(edizione_, key);
    if (!m)
        return shell::Outcome::Disabled;
    if (QAction* a = voce(key); a && !a->isEnabled())
        return shell::Outcome::Disabled;
    return shell::esegui(*m, *this);
}

void FinestraPrincipale::premiTasto(const QString& key)
{
    QAction* t = tasto(key);
    if (!t || !t->isEnabled() || !t->isVisible())
        return;
    if (key == QLatin1String("pn")) {
        primaNota();
        return;
    }
    if (key == QLatin1String("p4")) {
        shell::uscita(*this);
        return;
    }
    if (key == QLatin1String("p10")) {
        avviaCalcolatrice();
        return;
    }
    if (key == QLatin1String("p11")) {
        cascata();
        return;
    }
    for (const auto& b : shell::toolbar()) {
        if (b.key != key)
            continue;
        if (!b.item.isEmpty())
            esegui(b.item);
        else if (!b.form.isEmpty())
            mostra(b.form, false);  // no hourglass, no count, no box
    }
}

void FinestraPrincipale::primaNota()
{
    pulsantiprimanota_ = pulsantiprimanota_ ? 0 : 1;
    tasto(QStringLiteral("pn"))->setChecked(pulsantiprimanota_ == 1);
    for (int i = 1; i <= 9; ++i)
        tasto(QStringLiteral("pn%1").arg(i))->setVisible(pulsantiprimanota_ == 1);
}

void FinestraPrincipale::cascata() { area_->cascadeSubWindows(); }

void FinestraPrincipale::avviaCalcolatrice()
{
    // A configured program by absolute path, started without a shell; any
    // failure is ignored.
    QString prog = ganci_.programmaCalcolatrice;
    if (prog.isEmpty()) {
        for (const char* n : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
            prog = QStandardPaths::findExecutable(QString::fromLatin1(n));
            if (!prog.isEmpty())
                break;
        }
    }
    if (!prog.isEmpty() && QFileInfo(prog).isAbsolute())
        QProcess::startDetached(prog, {});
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
    QMdiSubWindow* sub = area_->addSubWindow(w);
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
        if (d)
            d->deleteLater();
        return 0;
    }

    QWidget* w = carica(form);
    if (!w)
        return kErroreCaricamento;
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
    sub->move(posizioneApertura(sub->size(), spazio));
}

QWidget* FinestraPrincipale::formaAttiva(QObject* o) const
{
    // Only keys of the main window's own window: a dialog has its own.
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != this)
        return nullptr;
    QMdiSubWindow* sub = area_->activeSubWindow();
    return sub && sub->isVisible() && !sub->isMinimized() ? sub->widget() : nullptr;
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

int FinestraPrincipale::azione(const shell::MenuItem& item)
{
    if (AzioneMenu a = azioneRegistrata(item.name))
        return a();
    // Not built yet: say so in a small window.
    return mostra(QLatin1Char('#') + senzaAcceleratori(item.caption), false);
}

void FinestraPrincipale::guida()
{
    if (!finestraRegistrata(QStringLiteral("GUIDA"))) {
        registraFinestra(QStringLiteral("GUIDA"), [](QWidget* p) -> QWidget* {
            auto* fp = qobject_cast<FinestraPrincipale*>(p);
            return new Guida(fp ? fp->edizione() : contesto().sessione.edizione, p);
        });
    }
    mostra(QStringLiteral("GUIDA"), false);
    if (auto* g = qobject_cast<Guida*>(finestra(QStringLiteral("GUIDA"))))
        g->indice();
}

void FinestraPrincipale::sceltaAzienda()
{
    if (ganci_.sceltaAzienda && !ganci_.sceltaAzienda()) {
        // The choice's close box ends the program, without the exit close.
        uscendo_ = true;
        if (ganci_.fine)
            ganci_.fine();
    }
}

void FinestraPrincipale::chiudiArchiviAzienda()
{
    if (ganci_.chiudiArchiviAzienda)
        ganci_.chiudiArchiviAzienda();
}

void FinestraPrincipale::esci()
{
    uscendo_ = true;
    if (ganci_.chiudiArchivi)
        ganci_.chiudiArchivi();
    if (ganci_.fine)
        ganci_.fine();
}

void FinestraPrincipale::closeEvent(QCloseEvent* e)
{
    if (uscendo_ || shell::uscita(*this)) {
        e->accept();
        return;
    }
    e->ignore();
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
