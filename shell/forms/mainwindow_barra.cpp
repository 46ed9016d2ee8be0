// The main window's toolbar tiles and its edit menu, which works on the
// focused control whatever window holds it.

#include "shell/forms/mainwindow.h"

#include "core/forms/convenzioni.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>
#include <functional>

namespace lumera {
namespace {

// A 48-pixel toolbar picture drawn by `disegno` on a clear, smoothed canvas.
QIcon disegna(const std::function<void(QPainter&)>& disegno)
{
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    disegno(p);
    p.end();
    return QIcon(pm);
}

// Toolbar pictures: a few letters on a coloured tile, as tall as the tile
// lets them be and narrowed where they are wide, so three letters still
// read at 24 pixels.
QIcon iconaTasto(const QString& testo, const QColor& colore)
{
    return disegna([&](QPainter& p) {
        p.setBrush(colore);
        p.setPen(colore.darker(140));
        p.drawRoundedRect(QRectF(1, 1, 46, 46), 7, 7);
        QFont f = p.font();
        f.setWeight(QFont::Black);
        f.setPixelSize(30);
        const QFontMetricsF fm(f);
        const QRectF r = fm.tightBoundingRect(testo);
        p.setFont(f);
        p.setPen(Qt::white);
        p.translate(24, 24);
        p.scale(std::min<qreal>(1.0, 42.0 / r.width()), 1.0);
        // Centred on the capitals, so every tile's letters stand on one line.
        p.drawText(QPointF(-r.center().x(), fm.capHeight() / 2), testo);
    });
}

// The spreadsheet: a sheet of cells filling the tile, its heading row and
// column coloured.
QIcon iconaFoglio()
{
    return disegna([](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);  // crisp cell lines
        const QColor verde(40, 120, 60);
        p.setPen(QPen(verde.darker(130), 2));
        p.setBrush(Qt::white);
        p.drawRect(QRect(2, 3, 44, 42));
        p.fillRect(QRect(3, 4, 42, 9), verde);
        p.fillRect(QRect(3, 4, 10, 40), verde);
        p.setPen(QPen(verde, 1));
        for (int x = 13; x < 46; x += 11)
            p.drawLine(x, 4, x, 44);
        for (int y = 13; y < 45; y += 8)
            p.drawLine(3, y, 45, y);
    });
}

// The writer: a page as tall as the tile, folded at a corner, with lines
// of text.
QIcon iconaScrittura()
{
    return disegna([](QPainter& p) {
        const QColor blu(40, 70, 150);
        p.setPen(QPen(blu.darker(130), 2));
        p.setBrush(Qt::white);
        const QPointF pagina[] = {{4, 2}, {34, 2}, {44, 12}, {44, 46}, {4, 46}};
        p.drawPolygon(pagina, 5);
        p.drawPolyline(QPolygonF({{34, 2}, {34, 12}, {44, 12}}));
        p.setPen(QPen(blu, 3));
        for (int y = 18; y <= 40; y += 6)
            p.drawLine(10, y, y == 40 ? 28 : 38, y);
    });
}

// "Disponi finestre": three windows stacked down and across.
QIcon iconaCascata()
{
    return disegna([](QPainter& p) {
        for (int i = 0; i < 3; ++i) {
            const QRectF r(2 + i * 10, 2 + i * 10, 26, 24);
            p.setPen(QPen(QColor(40, 40, 60), 2));
            p.setBrush(Qt::white);
            p.drawRect(r);
            p.setBrush(QColor(50, 90, 160));
            p.drawRect(QRectF(r.left(), r.top(), r.width(), 6));
        }
    });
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
    {"p6", "Fgl", QColor(40, 120, 60)},
    {"p7", "W", QColor(40, 70, 150)},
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

}  // namespace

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
            // Pictures of our own where a theme's would be small or unclear.
            if (b.key == QLatin1String("p11"))
                icon = iconaCascata();
            else if (b.key == QLatin1String("p6"))
                icon = iconaFoglio();
            else if (b.key == QLatin1String("p7"))
                icon = iconaScrittura();
            else
                icon = iconaTasto(QString::fromLatin1(f.testo), f.colore);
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

void FinestraPrincipale::costruisciPopup()
{
    for (const auto& top : shell::menuBar(edizione_)) {
        if (top.visibleInBar)
            continue;
        auto* m = new QMenu(this);
        m->setObjectName(top.name);
        popup_[top.name] = m;
        if (top.name == QLatin1String("pop6")) {
            // The word-processor popup has submenus and runs its items as the
            // menu does, so the ones not built yet say so.
            aggiungiVoci(m, top.children);
            continue;
        }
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
    // The chart, sheet and open-documents items run the actions their windows register.
    for (const char* n : {"pop2a", "pop2b", "pop2c", "pop2d", "pop5a", "Pop5b", "pop5c", "pop3a", "pop3b", "pop3c",
                          "pop3d", "pop3e", "pop3f", "pop3g", "pop3h", "pop3i", "pop3m", "pop3mmm", "pop3n", "pop3t",
                          "pop3p", "pop3s", "pop3r", "pop4a", "pop4b", "pop4c", "pop4d", "pop4e", "pop4f", "pop4g"}) {
        const QString name = QString::fromLatin1(n);
        connect(voci_[name], &QAction::triggered, this, [name] {
            if (AzioneMenu a = azioneRegistrata(name))
                a();
        });
    }
}

}  // namespace lumera
