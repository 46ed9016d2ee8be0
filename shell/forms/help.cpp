#include "shell/forms/help.h"

#include "shell/forms/mainwindow.h"
#include "core/windows.h"
#include "shell/menus.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace lumera {
namespace {

QString pulita(QString s)
{
    s.remove(QLatin1Char('&'));
    return s.simplified().toHtmlEscaped();
}

void voci(const std::vector<shell::MenuItem>& items, QString& html)
{
    html += QStringLiteral("<ul>");
    for (const auto& m : items) {
        if (m.family == shell::Family::Separator)
            continue;
        if (m.family == shell::Family::Submenu) {
            html += QStringLiteral("<li><b>%1</b>").arg(pulita(m.caption));
            voci(m.children, html);
            html += QStringLiteral("</li>");
            continue;
        }
        QString riga = QStringLiteral("<li>%1").arg(pulita(m.caption));
        if (!m.formCaption.isEmpty() && pulita(m.formCaption) != pulita(m.caption))
            riga += QStringLiteral(": <i>%1</i>").arg(pulita(m.formCaption));
        if (m.counted)
            riga += QStringLiteral(" (richiede che tutte le altre finestre siano chiuse)");
        if (!m.form.isEmpty() && !finestraCostruita(m.form))
            riga += QStringLiteral(" &mdash; non ancora disponibile");
        html += riga + QStringLiteral("</li>");
    }
    html += QStringLiteral("</ul>");
}

}  // namespace

QString indiceGuida(Edition edizione)
{
    QString html = QStringLiteral("<html><body><h2>%1 &mdash; Sommario</h2>")
                       .arg(shell::titoloApplicazione(edizione).trimmed().toHtmlEscaped());
    html += QStringLiteral("<p>Le funzioni del programma, menu per menu.</p>");
    for (const auto& top : shell::menuBar(edizione)) {
        if (!top.visibleInBar)
            continue;
        html += QStringLiteral("<h3>%1</h3>").arg(pulita(top.caption));
        voci(top.children, html);
    }
    html += QStringLiteral("<h3>Barra degli strumenti</h3><ul>");
    for (const auto& b : shell::toolbar())
        if (!b.key.isEmpty())
            html += QStringLiteral("<li>%1</li>").arg(b.tooltip.toHtmlEscaped());
    html += QStringLiteral("</ul><p>Un doppio clic sulla barra di stato mostra il codice dell'azienda in uso.</p>");
    html += QStringLiteral("</body></html>");
    return html;
}

Guida::Guida(Edition edizione, QWidget* parent) : QWidget(parent), edizione_(edizione)
{
    setWindowTitle(QStringLiteral("Guida di ") + shell::titoloApplicazione(edizione).trimmed());
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(false);
    lay->addWidget(browser_);
    resize(560, 480);
    indice();
}

void Guida::indice() { browser_->setHtml(indiceGuida(edizione_)); }

}  // namespace lumera
