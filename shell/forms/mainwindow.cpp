#include "shell/forms/mainwindow.h"

#include "core/forms/convenzioni.h"
#include "core/forms/keypadcomma.h"
#include "core/ui.h"
#include "company/parameters.h"
#include "shell/forms/about.h"
#include "shell/forms/help.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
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

// Panel widths in hundredths of a millimetre.
constexpr int larghezze[9] = {0, 353, 8183, 353, 1235, 353, 1235, 353, 8183};

// The entry of `key` in one of the window's name maps; null when there is none.
template <class T>
T* trovaIn(const std::map<QString, T*>& m, const QString& key)
{
    auto it = m.find(key);
    return it == m.end() ? nullptr : it->second;
}

}  // namespace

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

}  // namespace lumera
