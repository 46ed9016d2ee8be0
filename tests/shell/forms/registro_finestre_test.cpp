// Every registered window, opened as the main window opens it on a freshly
// installed company, in both editions: nothing cut, nothing overlapping, Tab
// in reading order with the buttons last, no access key twice, no empty frame
// left behind by any way of closing, and a place inside a 1024x768 screen.
// The same check also runs on small windows made wrong on purpose, so it is
// known to fail.

#include "company/choice.h"
#include "company/forms/scelta.h"
#include "company/install.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/registro.h"
#include "shell/forms/mainwindow.h"
#include "shell/forms/programma.h"
#include "shell/forms/registration.h"
#include "shell/menus.h"
#include "shell/startup.h"
#include "ledger/forms/amc.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/mcmg.h"
#include "registrations/forms/finestravendita.h"
#include "support/context_guard.h"
#include "support/fake_ui.h"
#include "support/forms/attese.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

using namespace lumera;

namespace {

// ---- What a window shows ------------------------------------------------------

// A caption as drawn: "&&" is one ampersand, "&X" an underlined X.
QString comeMostrato(const QString& t)
{
    QString s;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'&' && i + 1 < t.size())
            ++i;
        s += t[i];
    }
    return s;
}

QString descrivi(const QWidget* c)
{
    QString testo;
    if (auto* l = qobject_cast<const QLabel*>(c))
        testo = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(c))
        testo = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(c))
        testo = g->title();
    QString s = QString::fromLatin1(c->metaObject()->className());
    if (!c->objectName().isEmpty())
        s += u' ' + c->objectName();
    if (!testo.isEmpty())
        s += QStringLiteral(" \"%1\"").arg(testo.left(40));
    if (testo.isEmpty() && c->parentWidget()) {
        // A box is best known by the label before it.
        for (QLabel* l : c->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->buddy() == c)
                s += QStringLiteral(" (%1)").arg(l->text());
    }
    const QRect g(c->mapTo(c->window(), QPoint()), c->size());
    return s + QStringLiteral(" @%1,%2").arg(g.x()).arg(g.y());
}

// Widgets made of parts of their own: their parts are never checked apart.
bool composto(const QWidget* c)
{
    return qobject_cast<const QAbstractScrollArea*>(c) || qobject_cast<const QComboBox*>(c) ||
           qobject_cast<const QAbstractSpinBox*>(c) || qobject_cast<const QTabWidget*>(c) ||
           qobject_cast<const QLineEdit*>(c) || qobject_cast<const QTabBar*>(c) ||
           qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLabel*>(c) ||
           qobject_cast<const QCalendarWidget*>(c) || qobject_cast<const QToolBar*>(c) ||
           qobject_cast<const QSplitter*>(c);
}

// Inside a part of a composite widget (a combo's line, a grid's cell editor).
bool parteDi(const QWidget* c, const QWidget* form)
{
    for (const QWidget* p = c->parentWidget(); p && p != form; p = p->parentWidget())
        if (composto(p) && !qobject_cast<const QAbstractScrollArea*>(p))
            return true;
        else if (auto* s = qobject_cast<const QAbstractScrollArea*>(p); s && !qobject_cast<const QScrollArea*>(p))
            return true;
    return false;
}

std::vector<QWidget*> visibili(QWidget* form)
{
    std::vector<QWidget*> v;
    for (QWidget* c : form->findChildren<QWidget*>())
        if (c->isVisible() && !c->isWindow() && !parteDi(c, form))
            v.push_back(c);
    return v;
}

// The widest text a box stores, in its own font: an amount's largest value,
// a date, digits, or as many average characters as the box takes.
QString testoMassimo(const QLineEdit* e)
{
    if (auto* i = qobject_cast<const CampoImporto*>(e)) {
        const FormatoImporto& f = i->formato();
        QString s = CampoImporto::scrivi(std::pow(10.0, f.cifreIntere) - 1, f);
        return f.negativi ? u'-' + s : s;
    }
    if (qobject_cast<const CampoData*>(e))
        return QStringLiteral("00/00/0000");
    if (qobject_cast<const CampoNumerico*>(e) && e->maxLength() < 100)
        return QString(e->maxLength(), u'0');
    if (!e->inputMask().isEmpty())
        return QString(e->displayText().size(), u'0');
    if (e->maxLength() < 1000 && !e->isReadOnly())
        return QString(e->maxLength(), u'x');  // see larghezzaTesto: average characters
    return QString();
}

int larghezzaTesto(const QFontMetrics& fm, const QString& s, bool medio)
{
    return medio ? fm.averageCharWidth() * int(s.size()) : fm.horizontalAdvance(s);
}

int spazioRiga(const QLineEdit* e)
{
    QStyleOptionFrame o;
    o.initFrom(e);
    o.rect = e->rect();
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
    r = r.marginsRemoved(e->textMargins());
    return r.width() - 4 - 1;  // the line's own margins, the cursor
}

void colonneTagliate(QWidget* form, QAbstractItemView* v, QStringList& d);

void testiTagliati(QWidget* form, QStringList& d)
{
    for (QWidget* c : visibili(form)) {
        const QFontMetrics fm = c->fontMetrics();
        if (auto* l = qobject_cast<QLabel*>(c)) {
            if (!l->pixmap().isNull() || l->wordWrap() || l->textFormat() == Qt::RichText ||
                (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
                continue;
            const QString testo = l->buddy() ? comeMostrato(l->text()) : l->text();
            int serve = 0;
            for (const QString& riga : testo.split(u'\n'))
                serve = std::max(serve, fm.horizontalAdvance(riga));
            int rientro = l->indent() >= 0 ? l->indent() : (l->frameWidth() > 0 ? fm.horizontalAdvance(u'x') / 2 : 0);
            const int spazio = l->contentsRect().width() - 2 * l->margin() - rientro;
            if (serve > spazio)
                d << QStringLiteral("testo tagliato: %1 (%2 su %3 px)").arg(descrivi(l)).arg(serve).arg(spazio);
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            if (b->text().isEmpty())
                continue;
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            o.icon = b->icon();
            o.iconSize = b->iconSize();
            QStyle::SubElement parte = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox*>(b))
                parte = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton*>(b))
                parte = QStyle::SE_RadioButtonContents;
            else if (auto* t = qobject_cast<QToolButton*>(b); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            int spazio = qobject_cast<QToolButton*>(b) ? b->width() - 6 : b->style()->subElementRect(parte, &o, b).width();
            if (!b->icon().isNull() && parte == QStyle::SE_PushButtonContents)
                spazio -= b->iconSize().width() + 4;
            const int serve = fm.horizontalAdvance(comeMostrato(b->text()));
            if (serve > spazio)
                d << QStringLiteral("testo tagliato: %1 (%2 su %3 px)").arg(descrivi(b)).arg(serve).arg(spazio);
        } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
            const int serve = fm.horizontalAdvance(comeMostrato(g->title())) + (g->isCheckable() ? 20 : 0);
            if (!g->title().isEmpty() && serve > g->width() - 12)
                d << QStringLiteral("titolo tagliato: %1").arg(descrivi(g));
        } else if (auto* t = qobject_cast<QTabBar*>(c)) {
            const int margine = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
            for (int i = 0; i < t->count(); ++i) {
                const int serve = fm.size(Qt::TextShowMnemonic, t->tabText(i)).width() + margine;
                if (t->tabRect(i).width() < serve || !t->rect().contains(t->tabRect(i)))
                    d << QStringLiteral("linguetta tagliata: \"%1\"").arg(t->tabText(i));
            }
        } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
            const int spazio = spazioRiga(e);
            const QString massimo = testoMassimo(e);
            const bool medio = !massimo.isEmpty() && massimo.count(u'x') == massimo.size();
            if (!massimo.isEmpty() && larghezzaTesto(fm, massimo, medio) > spazio)
                d << QStringLiteral("casella stretta: %1 mostra %2 dei suoi %3 caratteri")
                         .arg(descrivi(e))
                         .arg(medio ? spazio / std::max(1, fm.averageCharWidth()) : spazio * massimo.size() / std::max(1, fm.horizontalAdvance(massimo)))
                         .arg(massimo.size());
            else if (fm.horizontalAdvance(e->text()) > spazio)
                d << QStringLiteral("testo tagliato: %1 \"%2\"").arg(descrivi(e), e->text());
        } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
            QStyleOptionComboBox o;
            o.initFrom(cb);
            o.editable = cb->isEditable();
            o.frame = cb->hasFrame();
            const int spazio =
                cb->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, cb).width() - 2;
            for (int i = 0; i < cb->count(); ++i)
                if (fm.horizontalAdvance(cb->itemText(i)) > spazio) {
                    d << QStringLiteral("testo tagliato: %1 voce \"%2\"").arg(descrivi(cb), cb->itemText(i));
                    break;
                }
        } else if (auto* v = qobject_cast<QAbstractItemView*>(c)) {
            colonneTagliate(form, v, d);
        }
    }
}

// A list may be wider than its window only when it scrolls across and the
// window already fills the workspace.
bool scorreInPienoSpazio(QWidget* form, QAbstractItemView* v)
{
    if (v->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return false;
    QWidget* cornice = form->parentWidget() ? form->parentWidget() : form;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(cornice); sub && sub->mdiArea())
        return sub->width() >= sub->mdiArea()->viewport()->width() - 2;
    return false;
}

void colonneTagliate(QWidget* form, QAbstractItemView* v, QStringList& d)
{
    QAbstractItemModel* m = v->model();
    if (!m)
        return;
    const int margine = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    const bool scorre = scorreInPienoSpazio(form, v);
    const int righe = std::min(m->rowCount(), 300);
    QHeaderView* h = nullptr;
    if (auto* t = qobject_cast<QTableView*>(v))
        h = t->horizontalHeader();
    if (h && h->isVisible()) {
        const int bordo = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) +
                          (h->isSortIndicatorShown() ? h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) : 0);
        QFont fh = h->font();
        for (int i = 0; i < m->columnCount(); ++i) {
            if (h->isSectionHidden(i))
                continue;
            const QString titolo = m->headerData(i, Qt::Horizontal).toString();
            int serve = 0;
            for (const QString& riga : titolo.split(u'\n'))
                serve = std::max(serve, QFontMetrics(fh).horizontalAdvance(riga));
            if (serve + bordo > h->sectionSize(i))
                d << QStringLiteral("intestazione tagliata: \"%1\" (%2 su %3 px)").arg(titolo).arg(serve + bordo).arg(h->sectionSize(i));
            if (scorre)
                continue;
            for (int r = 0; r < righe; ++r) {
                const QString val = m->index(r, i).data().toString();
                QFont f = v->font();
                if (const QVariant vf = m->index(r, i).data(Qt::FontRole); vf.isValid())
                    f = vf.value<QFont>();
                if (!val.isEmpty() && QFontMetrics(f).horizontalAdvance(val) + margine > h->sectionSize(i)) {
                    d << QStringLiteral("colonna tagliata: \"%1\" non mostra \"%2\"").arg(titolo, val);
                    break;
                }
            }
        }
    } else if (qobject_cast<QListView*>(v) && !scorre) {
        for (int r = 0; r < righe; ++r) {
            const QString val = m->index(r, 0).data().toString();
            if (QFontMetrics(v->font()).horizontalAdvance(val) + margine > v->viewport()->width()) {
                d << QStringLiteral("riga tagliata: %1 \"%2\"").arg(descrivi(v), val.left(40));
                break;
            }
        }
    }
}

// The title in the frame's title-bar font, beside the frame's buttons.
void titoloTagliato(QWidget* cornice, QStringList& d)
{
    QStyleOptionTitleBar o;
    o.initFrom(cornice);
    o.text = cornice->windowTitle();
    o.icon = cornice->windowIcon();
    o.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                      Qt::WindowCloseButtonHint;
    o.titleBarState = Qt::WindowNoState;
    o.subControls = QStyle::SC_All;
    o.state |= QStyle::State_Active;
    const int alto = cornice->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, cornice);
    o.rect = QRect(0, 0, cornice->width(), alto);
    const int spazio = cornice->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, cornice).width();
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);  // as the style draws it
    const int serve = QFontMetrics(f).horizontalAdvance(cornice->windowTitle());
    if (serve > spazio)
        d << QStringLiteral("titolo tagliato: \"%1\" (%2 su %3 px)").arg(cornice->windowTitle()).arg(serve).arg(spazio);
}

// Empty space below the last control: the window is taller than what it shows.
void strisciaInFondo(QWidget* form, QStringList& d)
{
    int fondo = 0;
    for (QWidget* c : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && !c->isWindow())
            fondo = std::max(fondo, c->geometry().bottom() + 1);
    if (fondo == 0)
        return;
    const int margine = form->layout() ? form->layout()->contentsMargins().bottom() : 0;
    if (const int vuoto = form->height() - fondo - margine; vuoto > 24)
        d << QStringLiteral("striscia vuota in fondo: %1 px").arg(vuoto);
}

void sovrapposti(QWidget* form, QStringList& d)
{
    std::vector<QWidget*> contenitori{form};
    for (QWidget* c : visibili(form))
        if (!composto(c))
            contenitori.push_back(c);
    for (QWidget* p : contenitori) {
        std::vector<QWidget*> figli;
        for (QWidget* c : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisible() && !c->isWindow() && c->width() > 0 && c->height() > 0)
                figli.push_back(c);
        for (size_t i = 0; i < figli.size(); ++i)
            for (size_t j = i + 1; j < figli.size(); ++j)
                if (figli[i]->geometry().intersects(figli[j]->geometry()))
                    d << QStringLiteral("sovrapposti: %1 e %2").arg(descrivi(figli[i]), descrivi(figli[j]));
    }
}

// ---- Keys ---------------------------------------------------------------------

// The controls of each access key, as Alt+letter would find them.
std::map<QChar, std::vector<QWidget*>> tastiDiAccesso(QWidget* form)
{
    std::map<QChar, std::vector<QWidget*>> m;
    for (QWidget* c : visibili(form)) {
        if (!c->isEnabled())
            continue;
        QString testo;
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            testo = b->text();
        else if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy())
            testo = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(c))
            testo = g->title();
        else if (auto* t = qobject_cast<QTabBar*>(c)) {
            for (int i = 0; i < t->count(); ++i)
                if (const QChar k = tastoAccesso(t->tabText(i)); !k.isNull())
                    m[k].push_back(t);
            continue;
        }
        if (const QChar k = tastoAccesso(testo); !k.isNull())
            m[k].push_back(c);
    }
    return m;
}

bool pulsante(const QWidget* c)
{
    return qobject_cast<const QAbstractButton*>(c) && !qobject_cast<const QCheckBox*>(c) &&
           !qobject_cast<const QRadioButton*>(c);
}

// Where Tab stops: the composite widget a focused part belongs to.
QWidget* fermata(QWidget* c, QWidget* form)
{
    QWidget* r = c;
    for (QWidget* p = c ? c->parentWidget() : nullptr; p && p != form; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QAbstractItemView*>(p))
            r = p;
    return r;
}

// Reading order between two widgets of a window: compared where their
// paths part, rows top to bottom (a row: overlapping heights), left to right.
bool primaInLettura(QWidget* a, QWidget* b, QWidget* form)
{
    std::vector<QWidget*> pa, pb;
    for (QWidget* p = a; p && p != form; p = p->parentWidget())
        pa.insert(pa.begin(), p);
    for (QWidget* p = b; p && p != form; p = p->parentWidget())
        pb.insert(pb.begin(), p);
    size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i])
        ++i;
    if (i == pa.size() || i == pb.size())
        return pa.size() < pb.size();
    const QRect ga = pa[i]->geometry(), gb = pb[i]->geometry();
    const int comune = std::min(ga.bottom(), gb.bottom()) - std::max(ga.top(), gb.top());
    if (comune * 2 >= std::min(ga.height(), gb.height()))
        return ga.left() < gb.left() || (ga.left() == gb.left() && ga.top() < gb.top());
    return ga.top() < gb.top();
}

bool radioInGruppo(const QWidget* c)
{
    auto* r = qobject_cast<const QRadioButton*>(c);
    return r && r->autoExclusive();
}

// A box that only shows a value: Tab may pass it, it is no input.
bool soloLettura(const QWidget* c)
{
    auto* e = qobject_cast<const QLineEdit*>(c);
    return e && e->isReadOnly();
}

// The inputs Tab must reach: shown, enabled, taking the focus by Tab.
std::vector<QWidget*> ingressi(QWidget* form)
{
    std::vector<QWidget*> v;
    for (QWidget* c : visibili(form)) {
        if (!c->isEnabled() || !(c->focusPolicy() & Qt::TabFocus) || pulsante(c) || c->focusProxy() || soloLettura(c))
            continue;
        if (qobject_cast<QLabel*>(c) || qobject_cast<QTabBar*>(c) || qobject_cast<QScrollBar*>(c))
            continue;
        v.push_back(c);
    }
    return v;
}

struct Giro {
    std::vector<QWidget*> fermate;  // distinct stops, in order
    QString fermo;                  // where Tab kept the focus, if it did
    bool rifiuto = false;           // stopped by a box refusing its value
};

Giro giroTab(QWidget* form, QWidget* primo)
{
    Giro g;
    g.fermate.push_back(primo);
    auto dove = [form] {
        QWidget* f = QApplication::focusWidget();
        QPersistentModelIndex i;
        if (auto* v = qobject_cast<QAbstractItemView*>(fermata(f, form)))
            i = v->currentIndex();
        return std::make_pair(f, i);
    };
    for (int n = 0; n < 400; ++n) {
        const auto prima = dove();
        if (!prima.first || !form->isAncestorOf(prima.first))
            break;
        auto* fake = dynamic_cast<test::FakeUi*>(&ui());
        const size_t detti = fake ? fake->events.size() : 0;
        QTest::keyClick(prima.first, Qt::Key_Tab);
        QApplication::processEvents();
        const auto dopo = dove();
        if (dopo == prima) {
            // A box that refuses its value keeps the focus and says so (beep,
            // message): the user is told, nothing is trapped. A text editor
            // takes Tab as a character.
            const bool rifiuto = fake && fake->events.size() > detti;
            if (!rifiuto && !qobject_cast<QTextEdit*>(prima.first) && !qobject_cast<QPlainTextEdit*>(prima.first))
                g.fermo = descrivi(fermata(prima.first, form));
            g.rifiuto = rifiuto;
            break;
        }
        QWidget* s = fermata(dopo.first, form);
        if (!s || !form->isAncestorOf(s) || s == primo)
            break;
        if (s != g.fermate.back())
            g.fermate.push_back(s);
    }
    return g;
}

void controllaTab(QWidget* form, QStringList& d)
{
    const std::vector<QWidget*> tutti = ingressi(form);
    if (tutti.empty())
        return;
    std::vector<QWidget*> ordinati = tutti;
    std::stable_sort(ordinati.begin(), ordinati.end(),
                     [form](QWidget* a, QWidget* b) { return primaInLettura(a, b, form); });
    QWidget* fuoco = fermata(QApplication::focusWidget(), form);
    if (!fuoco || !form->isAncestorOf(fuoco)) {
        d << QStringLiteral("fuoco iniziale fuori dalla finestra");
        return;
    }
    if (fuoco != ordinati.front() && !(radioInGruppo(fuoco) && radioInGruppo(ordinati.front()) &&
                                       fuoco->parentWidget() == ordinati.front()->parentWidget()))
        d << QStringLiteral("fuoco iniziale su %1 e non sul primo campo %2").arg(descrivi(fuoco), descrivi(ordinati.front()));
    const Giro g = giroTab(form, fuoco);
    int fermate = 0;  // what Tab could stop at
    for (QWidget* c : visibili(form))
        fermate += c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && !qobject_cast<QLabel*>(c) ? 1 : 0;
    if (!g.fermo.isEmpty() && fermate > 1)
        d << QStringLiteral("Tab fermo su %1").arg(g.fermo);
    if (g.rifiuto || !g.fermo.isEmpty())
        return;  // the walk ended early: what follows cannot be judged
    std::set<QWidget*> visti(g.fermate.begin(), g.fermate.end());
    for (QWidget* c : tutti) {
        if (visti.count(c))
            continue;
        if (radioInGruppo(c)) {  // Tab enters a group of options once
            bool gruppo = false;
            for (QWidget* v : visti)
                gruppo = gruppo || (radioInGruppo(v) && v->parentWidget() == c->parentWidget());
            if (gruppo)
                continue;
        }
        d << QStringLiteral("Tab salta %1").arg(descrivi(c));
    }
    // After the last input Tab reaches every button before it leaves the window.
    for (QWidget* b : visibili(form))
        if (pulsante(b) && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus) && !visti.count(b))
            d << QStringLiteral("Tab non arriva al pulsante %1 dopo l'ultimo campo").arg(descrivi(b));
    QWidget* precedente = nullptr;
    QWidget* primoPulsante = nullptr;
    for (QWidget* s : g.fermate) {
        if (soloLettura(s))
            continue;
        if (pulsante(s)) {
            if (!primoPulsante)
                primoPulsante = s;
            continue;
        }
        if (primoPulsante) {
            d << QStringLiteral("Tab va al pulsante %1 prima del campo %2").arg(descrivi(primoPulsante), descrivi(s));
            primoPulsante = nullptr;
        }
        if (precedente && primaInLettura(s, precedente, form) &&
            !(radioInGruppo(s) && radioInGruppo(precedente) && s->parentWidget() == precedente->parentWidget()))
            d << QStringLiteral("Tab fuori ordine: da %1 a %2").arg(descrivi(precedente), descrivi(s));
        precedente = s;
    }
}

// Controls sharing an access key; where a window's captions must share one,
// Alt+letter moves the focus among them and clicks none.
void controllaTasti(QWidget* form, const std::set<QChar>& condivisi, QStringList& d)
{
    for (const auto& [k, controlli] : tastiDiAccesso(form)) {
        if (controlli.size() < 2)
            continue;
        if (!condivisi.count(k)) {
            QStringList nomi;
            for (QWidget* c : controlli)
                nomi << descrivi(c);
            d << QStringLiteral("Alt+%1 per %2").arg(k.toUpper(), nomi.join(QStringLiteral(", ")));
            continue;
        }
        if (k < u'a' || k > u'z')
            continue;  // only letters are pressed here
        int clic = 0;
        std::vector<QMetaObject::Connection> conta;
        for (QWidget* c : controlli)
            if (auto* b = qobject_cast<QAbstractButton*>(c))
                conta.push_back(QObject::connect(b, &QAbstractButton::clicked, [&clic] { ++clic; }));
        QWidget* prima = QApplication::focusWidget();
        QTest::keyClick(prima ? prima : form, Qt::Key(Qt::Key_A + (k.unicode() - u'a')), Qt::AltModifier);
        QApplication::processEvents();
        for (const auto& c : conta)
            QObject::disconnect(c);
        QWidget* dopo = QApplication::focusWidget();
        if (clic != 0 || !form->isVisible())
            d << QStringLiteral("Alt+%1 preme un pulsante").arg(k.toUpper());
        else if (dopo == prima || std::find(controlli.begin(), controlli.end(), dopo) == controlli.end())
            d << QStringLiteral("Alt+%1 non sposta il fuoco").arg(k.toUpper());
    }
}

// ---- The check of one window ------------------------------------------------------

struct Eccezione {
    const char* form;
    const char* difetto;  // the start of the defect's text
    const char* motivo;
};

// Where a window differs on purpose, and why.
const Eccezione eccezioni[] = {
    // The revisions of the sales and purchase kinds open only on a
    // registration the journal revision hands over; alone they refuse to.
    {"mcfv2", "non si apre", "opened only with a registration to revise"},
    {"mccv2", "non si apre", "opened only with a registration to revise"},
    {"mcco2", "non si apre", "opened only with a registration to revise"},
    {"MCFA2", "non si apre", "opened only with a registration to revise"},
    {"mcca2", "non si apre", "opened only with a registration to revise"},
    // The chart parameters work on the chart window's chart and open from
    // its popup only.
    {"PARGRAF", "non si apre", "opened only from the chart window"},
    // The agenda's day notes are a text editor: Tab types into them, so Tab
    // never goes round the window; the calendar is the day chosen first.
    {"AGENDA", "fuoco iniziale su QCalendarView", "the calendar is the agenda's first choice"},
    {"AGENDA", "Tab ", "Tab is a character in the notes editor"},
    // The word processor: the text is where typing starts, and Tab is a
    // character in it.
    {"LMWRITE", "fuoco iniziale su lumera::EditorTesto", "typing starts in the document"},
    {"LMWRITE", "Tab fermo su lumera::EditorTesto", "Tab is a character in the document"},
    // The sheet holds the first place in the tab order below its button
    // bar: it has the focus at opening, and Tab goes on from it to the bar.
    {"Foglio", "fuoco iniziale su lumera::GrigliaFoglio", "the sheet is where the user types first"},
    {"Foglio", "Tab fuori ordine: da lumera::GrigliaFoglio", "from the sheet Tab goes up to the bar"},
    // The update of opening balances is confirmed, not filled in: "OK" has
    // the focus at opening and comes first, the conversion box last.
    {"agg", "fuoco iniziale su QPushButton Command1", "the window's one act is OK"},
    {"agg", "Tab va al pulsante QPushButton Command1", "OK, Annulla, then the box"},
    // The transfer of open items starts on "&Annulla", first in its tab
    // order, so that a careless Enter or Space never runs it.
    {"TRAPA", "fuoco iniziale su QPushButton Command2", "\"&Annulla\" comes first"},
    {"TRAPA", "Tab va al pulsante QPushButton Command2", "\"&Annulla\" comes first"},
    // The selective lists: their tabs ("Selezione", "Stampa") are the first
    // choice, and Tab goes from them through the page shown to the boxes below.
    {"SPS", "fuoco iniziale su QTabBar", "the tabs choose filters or columns first"},
    {"SPSFORN", "fuoco iniziale su QTabBar", "the tabs choose filters or columns first"},
};

bool eccettuato(const QString& form, const QString& difetto)
{
    for (const Eccezione& e : eccezioni)
        if (*e.form && form == QLatin1String(e.form) && difetto.startsWith(QString::fromUtf8(e.difetto)))
            return true;
    return false;
}

// Access keys a window's captions share by design.
std::set<QChar> tastiCondivisi(const QString& form)
{
    // The payment terms: "&Aggiungi" and "&Annulla" are the captions asked for.
    if (form == QLatin1String("REGPAG"))
        return {u'a'};
    return {};
}

void controllaPosto(FinestraPrincipale& w, QWidget* form, QWidget* cornice, QStringList& d)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(cornice)) {
        const QSize spazio = w.area()->viewport()->size();
        const QMargins m = sub->contentsMargins();
        // What the window cannot do without; above it the workspace bounds
        // it, and the cut checks above judge what that leaves.
        const QSize serve = form->minimumSizeHint().expandedTo(form->minimumSize()) +
                            QSize(m.left() + m.right(), m.top() + m.bottom());
        if (serve.width() > spazio.width() || serve.height() > spazio.height())
            d << QStringLiteral("non entra: %1x%2 in %3x%4").arg(serve.width()).arg(serve.height()).arg(spazio.width()).arg(spazio.height());
        // Centred, unless the form asked for a place of its own.
        const QPoint atteso = posizioneChiesta(form).value_or(posizioneApertura(sub->size(), spazio));
        if ((sub->pos() - atteso).manhattanLength() > 2)
            d << QStringLiteral("non centrata: a %1,%2 invece di %3,%4").arg(sub->x()).arg(sub->y()).arg(atteso.x()).arg(atteso.y());
    } else if (cornice) {
        const QRect f = cornice->frameGeometry();
        if (f.width() > 1024 || f.height() > 768)
            d << QStringLiteral("non entra: %1x%2 in 1024x768").arg(f.width()).arg(f.height());
        // Centred on the main window, inside the screen.
        QRect atteso(QPoint(), f.size());
        atteso.moveCenter(w.frameGeometry().center());
        if (QScreen* schermo = w.screen()) {
            const QRect s = schermo->availableGeometry();
            atteso.moveLeft(std::max(s.left(), std::min(atteso.left(), s.right() - atteso.width() + 1)));
            atteso.moveTop(std::max(s.top(), std::min(atteso.top(), s.bottom() - atteso.height() + 1)));
        }
        const QPoint scarto = f.topLeft() - atteso.topLeft();
        if (scarto.manhattanLength() > 40)
            d << QStringLiteral("non centrata sulla finestra principale (scarto %1,%2)").arg(scarto.x()).arg(scarto.y());
    }
}

QStringList controllaAperta(FinestraPrincipale& w, const QString& nome, QWidget* form, QWidget* cornice)
{
    QStringList d;
    QWidget* win = cornice ? cornice : form;
    win->activateWindow();
    test::attendi([win] { return win->isActiveWindow(); }, 1000);
    QApplication::processEvents();
    testiTagliati(form, d);
    if (cornice)
        titoloTagliato(cornice, d);
    // An empty title shows the executable's name in the title bar.
    if (form->windowTitle().trimmed().isEmpty() && (!cornice || cornice->windowTitle().trimmed().isEmpty()))
        d << QStringLiteral("titolo vuoto");
    sovrapposti(form, d);
    strisciaInFondo(form, d);
    controllaPosto(w, form, cornice, d);
    // The first focus is read before any key is pressed.
    if (form->isVisible())
        controllaTab(form, d);
    controllaTasti(form, tastiCondivisi(nome), d);
    return d;
}

// A button captioned "Annulla" of the window, shown and enabled.
QAbstractButton* annulla(QWidget* form)
{
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && comeMostrato(b->text()) == QLatin1String("Annulla"))
            return b;
    return nullptr;
}

enum class Chiusura { Close, Esc, Annulla };
const char* nomeChiusura(Chiusura c)
{
    return c == Chiusura::Close ? "close()" : c == Chiusura::Esc ? "Esc" : "\"&Annulla\"";
}

bool chiudi(QWidget* form, Chiusura c)
{
    switch (c) {
    case Chiusura::Close:
        form->close();
        return true;
    case Chiusura::Esc: {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && form->isAncestorOf(f) ? f : form, Qt::Key_Escape);
        return true;
    }
    case Chiusura::Annulla:
        if (QAbstractButton* b = annulla(form)) {
            b->click();
            return true;
        }
        return false;
    }
    return false;
}

void aspettaCancellazioni()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Opens a window as its menu item would (modal or not) and runs `azione` on
// it while it is open; the window is unloaded afterwards whatever happened.
// False when it did not open.
bool conFinestra(FinestraPrincipale& w, const QString& nome, bool modale,
                 const std::function<void(QWidget* form, QWidget* cornice)>& azione)
{
    bool aperta = false;
    if (!modale) {
        if (w.mostra(nome, false) != 0 || !w.finestra(nome))
            return false;
        QApplication::processEvents();
        aperta = true;
        QPointer<QWidget> form = w.finestra(nome);
        azione(form, w.sottofinestra(nome));
        aspettaCancellazioni();
        if (w.finestra(nome))
            w.scarica(nome);
        aspettaCancellazioni();
        return aperta;
    }
    QTimer::singleShot(0, &w, [&] {
        QPointer<QWidget> form = w.finestra(nome);
        QPointer<QWidget> cornice = QApplication::activeModalWidget();
        if (!form || !cornice)
            return;
        aperta = true;
        azione(form, cornice);
        aspettaCancellazioni();
        // Whatever is left ends the modal loop.
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
    w.mostra(nome, true);
    aspettaCancellazioni();
    return aperta;
}

// The defects of one registered window, every way it is checked.
QStringList difettiFinestra(FinestraPrincipale& w, const QString& nome, bool modale)
{
    QStringList d;
    if (!conFinestra(w, nome, modale, [&](QWidget* form, QWidget* cornice) { d << controllaAperta(w, nome, form, cornice); }))
        return {QStringLiteral("non si apre")};
    for (Chiusura c : {Chiusura::Close, Chiusura::Esc, Chiusura::Annulla}) {
        conFinestra(w, nome, modale, [&](QWidget* f, QWidget* cornice) {
            QPointer<QWidget> form = f;
            QPointer<QWidget> pc = cornice;
            if (!chiudi(form, c))
                return;
            aspettaCancellazioni();
            const bool formaViva = form && form->isVisible();
            if (!formaViva && pc && pc->isVisible())
                d << QStringLiteral("%1 lascia la cornice vuota").arg(QString::fromLatin1(nomeChiusura(c)));
            if (!formaViva && QApplication::activeModalWidget())
                d << QStringLiteral("%1 lascia una finestra modale").arg(QString::fromLatin1(nomeChiusura(c)));
        });
    }
    return d;
}

bool modaleDaMenu(Edition ed, const QString& nome, bool* trovato)
{
    for (const shell::MenuItem* m : shell::commandItems(ed))
        if (m->form == nome) {
            *trovato = true;
            return m->modal;
        }
    *trovato = false;
    return false;
}

// ---- A company to open the windows on ----------------------------------------------

class AvvioProva final : public shell::AvvioHost {
public:
    explicit AvvioProva(FinestraPrincipale& w) : w_(w) {}
    void mostraPrincipale() override
    {
        w_.show();
        QApplication::processEvents();
    }
    void applicaParametri(int t, int s, std::int32_t c) override { w_.applicaParametri(t, s, c); }
    void precaricaEmissione() override {}
    QStringList caratteriInstallati(bool* ok) override
    {
        *ok = true;
        return QFontDatabase::families();
    }
    bool aliasCarattere(const QString& nome) override { return aliasMetrico(nome); }
    int sceltaAzienda() override
    {
        Scelta dlg(contesto().archivi.archivio[kArchivioAzienda], &w_);
        QTimer::singleShot(0, &dlg, [&dlg] { dlg.ok()->click(); });
        return dlg.exec() == QDialog::Accepted ? 1 : 0;
    }
    int mostraAgenda() override { return 0; }

private:
    FinestraPrincipale& w_;
};

// The main window as big as a 1024x768 screen leaves it under a title bar.
constexpr QSize kSchermo(1024, 768 - 30);

struct Ambiente {
    test::ContestoProtetto contestoProtetto;
    test::FakeUi ui;
    QTemporaryDir programma, dati;
    std::unique_ptr<FinestraPrincipale> w;

    explicit Ambiente(Edition ed)
    {
        contesto().sessione.edizione = ed;
        const QString cartella = dati.path() + u'/';
        QString errore;
        EXPECT_EQ(installaCartella(cartella, QString::number(QDate::currentDate().year()), &errore), 0)
            << errore.toStdString();
        QFile rr(programma.path() + QStringLiteral("/rr"));
        EXPECT_TRUE(rr.open(QIODevice::WriteOnly));
        rr.write(cartella.toLocal8Bit() + "\r\n");
        rr.close();
        registraTutteLeFinestre(programma.path());
        w = std::make_unique<FinestraPrincipale>(ed);
        w->ganci().fine = [] {};
        w->ganci().chiudiArchivi = [] {};
        w->resize(kSchermo);
        AvvioProva host(*w);
        EXPECT_EQ(shell::avvia(shell::ambienteReale(programma.path()), host), shell::EsitoAvvio::Pronto);
        w->resize(kSchermo);
        QApplication::setActiveWindow(w.get());
        test::attendi([this] { return w->isActiveWindow(); });
        // F1's window registers itself when first asked for.
        w->guida();
        w->scarica(QStringLiteral("GUIDA"));
        ui.clear();
    }
    ~Ambiente()
    {
        w.reset();
        chiudiarchivi();
    }
};

void ogniFinestra(Edition ed)
{
    Ambiente a(ed);
    const QStringList nomi = finestreRegistrate();
    ASSERT_GT(nomi.size(), 50);
    for (const QString& nome : nomi) {
        bool nelMenu = false;
        bool modale = modaleDaMenu(ed, nome, &nelMenu);
        if (!nelMenu) {
            // Opened by other windows: a dialog modally, the others as windows.
            std::unique_ptr<QWidget> prova(fabbricaFinestra(nome)(a.w.get()));
            modale = qobject_cast<QDialog*>(prova.get()) != nullptr;
        }
        QStringList difetti = difettiFinestra(*a.w, nome, modale);
        difetti.removeDuplicates();
        for (const QString& difetto : difetti)
            if (!eccettuato(nome, difetto))
                ADD_FAILURE() << nome.toStdString() << (modale ? " (modale)" : "") << ": " << difetto.toStdString();
    }
}

}  // namespace

TEST(RegistroFinestre, EveryWindowOfTheEuroEdition) { ogniFinestra(Edition::Euro); }
TEST(RegistroFinestre, EveryWindowOfTheLireEdition) { ogniFinestra(Edition::Lire); }

// ---- The check itself, on windows made wrong on purpose --------------------------

namespace {

// A small window of two boxes and its buttons, built as `come` says.
struct Difettosa {
    bool etichettaStretta = false;
    bool pulsantiPrima = false;
    bool secondaA = false;
    bool strisciaInFondo = false;  // designed taller than its contents
};

FabbricaFinestra difettosa(Difettosa come)
{
    return [come](QWidget* p) -> QWidget* {
        auto* w = new QWidget(p);
        w->setWindowTitle(QStringLiteral("Prova"));
        std::vector<QPushButton*> pulsanti;
        auto crea = [&] {
            pulsanti.push_back(new QPushButton(QStringLiteral("&OK"), w));
            pulsanti.push_back(new QPushButton(QStringLiteral("&Annulla"), w));
            if (come.secondaA)
                pulsanti.push_back(new QPushButton(QStringLiteral("&Aggiungi"), w));
        };
        if (come.pulsantiPrima)
            crea();
        auto* etichetta = new QLabel(QStringLiteral("Descrizione movimento:"), w);
        auto* primo = new QLineEdit(w);
        auto* secondo = new QLineEdit(w);
        if (!come.pulsantiPrima)
            crea();
        if (come.etichettaStretta)
            etichetta->setFixedWidth(etichetta->sizeHint().width() / 2);
        auto* v = new QVBoxLayout(w);
        auto* riga = new QHBoxLayout;
        riga->addWidget(etichetta);
        riga->addWidget(primo);
        v->addLayout(riga);
        v->addWidget(secondo);
        auto* basso = new QHBoxLayout;
        basso->addStretch();
        for (QPushButton* b : pulsanti)
            basso->addWidget(b);
        v->addLayout(basso);
        if (come.strisciaInFondo) {
            v->addStretch(1);
            w->setMinimumHeight(w->sizeHint().height() + 120);
        }
        QObject::connect(pulsanti[1], &QPushButton::clicked, w, [w] { w->close(); });
        return w;
    };
}

struct SenzaDati {
    test::ContestoProtetto contestoProtetto;
    test::FakeUi ui;
    QTemporaryDir tmp;
    FinestraPrincipale w{Edition::Euro};
    SenzaDati()
    {
        contesto().sessione.cartelladati = tmp.path() + "/";
        w.ganci().fine = [] {};
        w.resize(kSchermo);
        w.show();
        QApplication::setActiveWindow(&w);
        test::attendi([this] { return w.isActiveWindow(); });
    }
};

bool haDifetto(const QStringList& d, const char* inizio)
{
    for (const QString& s : d)
        if (s.startsWith(QString::fromUtf8(inizio)))
            return true;
    return false;
}

}  // namespace

TEST(RegistroFinestre, TheCheckFindsEachFaultOfAWindowMadeWrong)
{
    SenzaDati f;
    const struct {
        const char* nome;
        Difettosa come;
        const char* difetto;  // nullptr: none
    } casi[] = {
        {"PROVA_GIUSTA", {}, nullptr},
        {"PROVA_STRETTA", {true, false, false}, "testo tagliato: QLabel \"Descrizione movimento:\""},
        {"PROVA_PULSANTI", {false, true, false}, "fuoco iniziale su QPushButton \"&OK\""},
        {"PROVA_DUE_A", {false, false, true}, "Alt+A per"},
        {"PROVA_STRISCIA", {false, false, false, true}, "striscia vuota in fondo"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        registraFinestra(QString::fromLatin1(c.nome), difettosa(c.come));
        for (bool modale : {false, true}) {
            const QStringList d = difettiFinestra(f.w, QString::fromLatin1(c.nome), modale);
            if (c.difetto)
                EXPECT_TRUE(haDifetto(d, c.difetto)) << modale << " " << d.join(QStringLiteral("; ")).toStdString();
            else
                EXPECT_TRUE(d.isEmpty()) << modale << " " << d.join(QStringLiteral("; ")).toStdString();
        }
    }
}

TEST(RegistroFinestre, EscOnATypedRegistrationAsksFirstAndNoKeepsIt)
{
    Ambiente a(Edition::Euro);
    for (const char* nome : {"mcfv", "MCIF", "MCMG"}) {
        SCOPED_TRACE(nome);
        const QString form = QString::fromLatin1(nome);
        ASSERT_EQ(a.w->mostra(form, false), 0);
        QWidget* finestra = a.w->finestra(form);
        ASSERT_NE(finestra, nullptr);
        QLineEdit* descrizione = nullptr;
        for (QLineEdit* e : finestra->findChildren<QLineEdit*>())
            if (e->maxLength() == 25 && !descrizione)
                descrizione = e;
        ASSERT_NE(descrizione, nullptr);
        descrizione->setFocus();
        QTest::keyClicks(descrizione, "X");
        a.ui.clear();
        a.ui.answers = {Answer::No};
        QTest::keyClick(descrizione, Qt::Key_Escape);
        aspettaCancellazioni();
        ASSERT_EQ(a.ui.events.size(), 1u);
        EXPECT_EQ(a.ui.events[0].text, QStringLiteral("Abbandonare la registrazione in corso?"));
        EXPECT_EQ(a.ui.events[0].defaultAnswer, Answer::No);
        ASSERT_NE(a.w->finestra(form), nullptr);
        EXPECT_TRUE(a.w->sottofinestra(form)->isVisible());
        EXPECT_TRUE(descrizione->text().endsWith(u'X'));
        a.ui.answers = {Answer::Yes};
        QTest::keyClick(descrizione, Qt::Key_Escape);
        aspettaCancellazioni();
        EXPECT_EQ(a.w->finestra(form), nullptr);
        // Nothing typed: it closes at once.
        a.ui.clear();
        ASSERT_EQ(a.w->mostra(form, false), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        aspettaCancellazioni();
        EXPECT_EQ(a.w->finestra(form), nullptr);
        EXPECT_TRUE(a.ui.events.empty());
    }
}

// The end of a revision begun in "Revisione prima nota": the revision window
// registers and closes, the list closes after it, and neither leaves a frame
// or a modal wrapper; the main window takes input again.
TEST(RegistroFinestre, TheEndOfARevisionLeavesNoFrameAndTheMainWindowTakesInput)
{
    Ambiente a(Edition::Euro);
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    ASSERT_EQ(a.w->mostra(QStringLiteral("MCMG"), false), 0);
    {
        auto* m = qobject_cast<FinestraMovimento*>(a.w->finestra(QStringLiteral("MCMG")));
        ASSERT_NE(m, nullptr);
        m->dataRegistrazione()->setTesto(oggi);
        m->numeroDocumento()->setText(QStringLiteral("1"));
        m->descrizione()->setText(QStringLiteral("Abbuoni"));
        const char* righe[][3] = {{"Abbuoni su acquisti", "100", ""}, {"Abbuoni su vendite", "", "100"}};
        for (int i = 0; i < 2; ++i) {
            m->conto(i)->setText(QString::fromUtf8(righe[i][0]));
            ASSERT_TRUE(m->conto(i)->verifica());
            m->dare(i)->setText(QString::fromLatin1(righe[i][1]));
            m->dare(i)->prendiValore();
            m->avere(i)->setText(QString::fromLatin1(righe[i][2]));
            m->avere(i)->prendiValore();
        }
        m->premiRegistra();
    }
    a.w->scarica(QStringLiteral("MCMG"));
    aspettaCancellazioni();

    bool nelMenu = false;
    ASSERT_TRUE(modaleDaMenu(Edition::Euro, QStringLiteral("AMC"), &nelMenu));
    ASSERT_TRUE(nelMenu);
    bool revisioneAperta = false, bloccato = false;
    // Whatever still holds a modal loop after the revision is a fault.
    QTimer guardia;
    guardia.setSingleShot(true);
    QObject::connect(&guardia, &QTimer::timeout, [&] {
        bloccato = true;
        while (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
    QTimer::singleShot(0, a.w.get(), [&] {
        auto* amc = qobject_cast<Amc*>(a.w->finestra(QStringLiteral("AMC")));
        ASSERT_NE(amc, nullptr);
        amc->dallaData()->setTesto(oggi);
        amc->allaData()->setTesto(oggi);
        amc->elenca();
        ASSERT_GE(amc->lista()->count(), 2);
        amc->lista()->setCurrentRow(1);
        // The revision window opens modally over the list: register it again.
        QTimer::singleShot(0, a.w.get(), [&] {
            auto* m = qobject_cast<FinestraMovimento*>(a.w->finestra(QStringLiteral("MCMG2")));
            ASSERT_NE(m, nullptr);
            revisioneAperta = true;
            m->premiRegistra();
        });
        guardia.start(5000);
        amc->premiVaria();
    });
    a.w->mostra(QStringLiteral("AMC"), true);
    aspettaCancellazioni();
    guardia.stop();
    EXPECT_TRUE(revisioneAperta);
    EXPECT_FALSE(bloccato) << "a modal loop outlived the revision";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(a.w->finestra(QStringLiteral("AMC")), nullptr);
    EXPECT_EQ(a.w->finestra(QStringLiteral("MCMG2")), nullptr);
    for (QWidget* t : QApplication::topLevelWidgets())
        EXPECT_FALSE(t != a.w.get() && t->isVisible() && !qobject_cast<QMenu*>(t)) << descrivi(t).toStdString();
    // The main window takes input: a menu window opens over it.
    EXPECT_EQ(a.w->mostra(QStringLiteral("VMC"), false), 0);
    EXPECT_TRUE(a.w->sottofinestra(QStringLiteral("VMC"))->isVisible());
    EXPECT_TRUE(a.ui.messages().empty()) << a.ui.messages().front().toStdString();
}

// "Scelte iniziali" at start-up stands in the middle of the screen, wherever
// the main window is (the window manager has not placed it yet); asked for
// again later, it stands over the main window.
TEST(RegistroFinestre, TheFirstCompanyChoiceIsCentredOnTheScreenThenOnTheMainWindow)
{
    Ambiente a(Edition::Euro);
    QScreen* schermo = a.w->screen();
    ASSERT_NE(schermo, nullptr);
    const QRect s = schermo->availableGeometry();
    a.w->resize(500, 400);
    a.w->move(s.topLeft());
    QApplication::processEvents();
    ASSERT_GT((a.w->frameGeometry().center() - s.center()).manhattanLength(), 100);
    const std::unique_ptr<shell::AvvioHost> host = creaAvvioQt(*a.w, false);
    for (const QPoint centro : {s.center(), a.w->frameGeometry().center()}) {
        QPoint visto;
        QTimer::singleShot(0, a.w.get(), [&visto] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                visto = d->frameGeometry().center();
                d->close();  // the choice has no cancel: its close box
            }
        });
        EXPECT_EQ(host->sceltaAzienda(), 0);
        EXPECT_LE((visto - centro).manhattanLength(), 40) << visto.x() << "," << visto.y() << " for " << centro.x() << ","
                                                          << centro.y();
    }
}

// A window opened while another is open takes the focus on its own first
// field, not on its frame nor on the other window's field, and keeps Tab.
TEST(RegistroFinestre, AWindowOpenedOverAnotherTakesTheFocusInsideItself)
{
    Ambiente a(Edition::Euro);
    const std::pair<const char*, const char*> coppie[] = {{"Foglio", "VISPC"}, {"VISPC", "Foglio"}, {"VMC", "VISPC"}};
    for (const auto& [prima, dopo] : coppie) {
        for (const char* nome : {prima, dopo}) {
            ASSERT_EQ(a.w->mostra(QString::fromLatin1(nome), false), 0) << nome;
            QApplication::processEvents();
        }
        QWidget* form = a.w->finestra(QString::fromLatin1(dopo));
        ASSERT_NE(form, nullptr);
        QWidget* f = QApplication::focusWidget();
        EXPECT_TRUE(f && form->isAncestorOf(f))
            << prima << " then " << dopo << ": " << (f ? descrivi(f).toStdString() : std::string("no focus"));
        // Tab goes round the window and never into the other one.
        for (int i = 0; i < 40 && f; ++i) {
            QTest::keyClick(f, Qt::Key_Tab);
            QApplication::processEvents();
            f = QApplication::focusWidget();
            ASSERT_TRUE(f && form->isAncestorOf(f))
                << prima << " then " << dopo << ", Tab " << i << ": " << (f ? descrivi(f).toStdString() : std::string("no focus"));
        }
        for (const char* nome : {prima, dopo})
            a.w->scarica(QString::fromLatin1(nome));
        aspettaCancellazioni();
    }
}
