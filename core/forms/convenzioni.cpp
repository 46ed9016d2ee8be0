#include "core/forms/convenzioni.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTabBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QTranslator>

#include <algorithm>
#include <vector>

// Outside any namespace, as the resource system wants it.
static void inizializzaRisorse() { Q_INIT_RESOURCE(icone); }

namespace lumera {
namespace {

bool inVista(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

}  // namespace

QChar tastoAccesso(const QString& testo)
{
    for (qsizetype i = 0; i + 1 < testo.size(); ++i) {
        if (testo[i] != u'&')
            continue;
        if (testo[i + 1] == u'&') {
            ++i;  // a literal ampersand
            continue;
        }
        return testo[i + 1].toLower();
    }
    return {};
}

bool eseguiTastoAccesso(QWidget* form, QChar lettera)
{
    if (!form || lettera.isNull())
        return false;
    lettera = lettera.toLower();
    const auto figli = form->findChildren<QWidget*>();
    // A letter that several controls share only moves the focus to the next
    // of them and clicks none: the platform's rule, nothing is done by chance.
    std::vector<QWidget*> condivisi;
    for (QWidget* w : figli) {
        if (!inVista(w) || w->focusPolicy() == Qt::NoFocus)
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && tastoAccesso(b->text()) == lettera)
            condivisi.push_back(w);
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy() && tastoAccesso(l->text()) == lettera &&
                                                     inVista(l->buddy()))
            condivisi.push_back(l->buddy());
    }
    if (condivisi.size() > 1) {
        QWidget* adesso = QApplication::focusWidget();
        if (!adesso || !form->isAncestorOf(adesso))
            adesso = form->focusWidget();
        auto dove = std::find(condivisi.begin(), condivisi.end(), adesso);
        QWidget* prossimo = dove == condivisi.end() || dove + 1 == condivisi.end() ? condivisi.front() : *(dove + 1);
        prossimo->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    for (QWidget* w : figli) {
        if (!inVista(w))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && tastoAccesso(b->text()) == lettera) {
            // The focus first: a field being left checks its value as on a click.
            if (b->focusPolicy() != Qt::NoFocus)
                b->setFocus(Qt::ShortcutFocusReason);
            b->click();
            return true;
        }
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy() && tastoAccesso(l->text()) == lettera) {
            if (inVista(l->buddy())) {
                l->buddy()->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
        }
        if (auto* g = qobject_cast<QGroupBox*>(w); g && tastoAccesso(g->title()) == lettera) {
            if (g->isCheckable())
                g->setChecked(!g->isChecked());
            g->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                if (t->isTabEnabled(i) && tastoAccesso(t->tabText(i)) == lettera) {
                    t->setCurrentIndex(i);
                    return true;
                }
            }
        }
    }
    return false;
}

void catenaTab(const std::vector<QWidget*>& ordine)
{
    QWidget* prima = nullptr;
    for (QWidget* w : ordine) {
        if (!w)
            continue;
        if (prima)
            QWidget::setTabOrder(prima, w);
        prima = w;
    }
}

QSize dimensioneProgetto(const QWidget* form)
{
    return form->testAttribute(Qt::WA_Resized) ? form->size() : QSize();
}

QSize dimensioneApertura(QWidget* form, const QSize& progetto, const QSize& spazio)
{
    // With scroll arrows a tab bar asks for a fixed 200 pixels and hides the
    // tabs beyond them; without, its full width counts.
    for (QTabWidget* t : form->findChildren<QTabWidget*>())
        t->setUsesScrollButtons(false);
    form->ensurePolished();
    if (QLayout* l = form->layout())
        l->activate();
    QSize s = form->sizeHint().expandedTo(form->minimumSizeHint()).expandedTo(form->minimumSize());
    if (progetto.isValid())
        s = s.expandedTo(progetto);
    return s.boundedTo(spazio);
}

int larghezzaPerTitolo(const QWidget* cornice, const QString& titolo)
{
    QStyleOptionTitleBar o;
    o.initFrom(cornice);
    o.text = titolo;
    o.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                      Qt::WindowCloseButtonHint;
    o.subControls = QStyle::SC_All;
    o.state |= QStyle::State_Active;
    o.rect = QRect(0, 0, 1000, cornice->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, cornice));
    const int attorno =
        o.rect.width() - cornice->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, cornice).width();
    // The style draws titles bold.
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(titolo) + attorno + 2;
}

QPoint posizioneApertura(const QSize& finestra, const QSize& spazio)
{
    return {std::max(0, (spazio.width() - finestra.width()) / 2), std::max(0, (spazio.height() - finestra.height()) / 8)};
}

QIcon iconaProgramma()
{
    static const QIcon icona = [] {
        inizializzaRisorse();
        // Drawn at the usual sizes: the icon shows even where no SVG plug-in is.
        QSvgRenderer svg(QStringLiteral(":/lumera/lumera.svg"));
        QIcon i;
        for (int lato : {16, 24, 32, 48, 64, 128, 256}) {
            QPixmap pm(lato, lato);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            svg.render(&p);
            p.end();
            i.addPixmap(pm);
        }
        return i;
    }();
    return icona;
}

QIcon iconaTema(const QString& nome, const QIcon& riserva)
{
    // A desktop without a theme of its own (a bare X session, the offscreen
    // platform) still has the stock one, in the system's icon folders.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        QStringList percorsi = QIcon::themeSearchPaths();
        for (const QString& d :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory))
            if (!percorsi.contains(d))
                percorsi << d;
        QIcon::setThemeSearchPaths(percorsi);
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    for (const QString& n : {nome, nome + QStringLiteral("-symbolic")})
        if (QIcon::hasThemeIcon(n))
            return QIcon::fromTheme(n);
    return riserva;
}

QTranslator* caricaTraduzioneQt(QCoreApplication& app)
{
    auto* t = new QTranslator(&app);
    if (!t->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return nullptr;
    }
    app.installTranslator(t);
    return t;
}

}  // namespace lumera

namespace lumera {

void chiediPosizione(QWidget* form, const QPoint& posizione) { form->setProperty("posizioneChiesta", posizione); }

std::optional<QPoint> posizioneChiesta(const QWidget* form)
{
    const QVariant v = form->property("posizioneChiesta");
    if (!v.isValid())
        return std::nullopt;
    return v.toPoint();
}

}  // namespace lumera
