#include "printing/forms/page_painter.h"

#include "core/filelimitato.h"

#include <QColor>
#include <QFile>
#include <algorithm>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace lumera {
namespace {

QFont fontPer(const TestoStampa& t, const QPaintDevice* device)
{
    QFont f(t.carattere);
    f.setStyleHint(QFont::TypeWriter);
    f.setKerning(false);
    f.setBold(t.grassetto);
    f.setItalic(t.corsivo);
    f.setUnderline(t.sottolineato);
    // The painter works in points: the font must be corpo points after the
    // transform, whatever the device's resolution.
    const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 72.0;
    f.setPointSizeF(std::max(0.1, t.corpo * 72.0 / dpi));
    return f;
}

QColor coloreDa(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A text in its box: placed by the real font's measures and clipped to the box.
void disegnaInBox(QPainter& painter, const TestoStampa& t, const QFontMetricsF& fm)
{
    const double h = t.altezzaBox > 0 ? t.altezzaBox : fm.height();
    const QRectF box(t.x, t.y, t.larghezzaBox, h);
    const double w = fm.horizontalAdvance(t.testo);
    double x = t.x;
    if (t.allineamentoBox == 1)
        x += (t.larghezzaBox - w) / 2;
    else if (t.allineamentoBox == 2)
        x += t.larghezzaBox - w;
    double y = t.y;
    if (t.verticaleBox == 1)
        y += (h - fm.height()) / 2;
    else if (t.verticaleBox == 2)
        y += h - fm.height();
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawText(QPointF(x, y + fm.ascent()), t.testo);
    painter.restore();
}

}  // namespace

void disegnaPagina(QPainter& painter, const DocumentoStampa& documento, int indice,
                   double unitaPerPunto)
{
    if (indice < 0 || indice >= int(documento.pagine.size()))
        return;
    disegnaPagina(painter, documento.geometria, documento.pagine[size_t(indice)], documento.scala(), unitaPerPunto);
}

void disegnaPagina(QPainter& painter, const GeometriaPagina& g, const PaginaStampa& pagina, double s,
                   double unitaPerPunto)
{
    painter.save();
    painter.scale(unitaPerPunto, unitaPerPunto);
    painter.setClipRect(QRectF(0, 0, g.larghezza, g.altezza));
    painter.translate(g.margineSinistro, g.margineSuperiore);
    painter.scale(s, s);
    painter.translate(-g.margineSinistro, -g.margineSuperiore);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    for (const auto& e : pagina.elementi) {
        if (const auto* t = std::get_if<TestoStampa>(&e)) {
            if (t->testo.isEmpty())
                continue;
            const QFont f = fontPer(*t, painter.device());
            painter.setFont(f);
            painter.setPen(coloreDa(t->colore));
            const QFontMetricsF fm(f, painter.device());
            if (t->larghezzaBox > 0)
                disegnaInBox(painter, *t, fm);
            else
                painter.drawText(QPointF(t->x, t->y + fm.ascent()), t->testo);
        } else if (const auto* l = std::get_if<LineaStampa>(&e)) {
            QPen pen(Qt::black);
            pen.setWidthF(l->spessore);
            painter.setPen(pen);
            painter.drawLine(QPointF(l->x1, l->y1), QPointF(l->x2, l->y2));
        } else if (const auto* r = std::get_if<RettangoloStampa>(&e)) {
            painter.fillRect(QRectF(r->x, r->y, r->larghezza, r->altezza), coloreDa(r->colore));
        } else if (const auto* i = std::get_if<ImmagineStampa>(&e)) {
            QImage img;
            if (i->dati.isEmpty())
                img.load(i->percorso);
            else
                img.loadFromData(i->dati);
            if (img.isNull())
                continue;  // a missing picture is skipped, the page goes on
            const double dpiX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() * 0.0254 : 96.0;
            const double dpiY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() * 0.0254 : 96.0;
            double w = i->larghezza > 0 ? i->larghezza : img.width() * 72.0 / dpiX;
            if (i->larghezza <= 0 && i->larghezzaMassima > 0)
                w = std::min(w, i->larghezzaMassima);
            const double h = i->altezza > 0 ? i->altezza : img.height() * 72.0 / dpiY;
            painter.drawImage(QRectF(i->x, i->y, w, h), img);
        }
    }
    painter.restore();
}

bool disegnaSuStampante(const DocumentoStampa& documento, QPrinter& stampante)
{
    const GeometriaPagina& g = documento.geometria;
    stampante.setFullPage(true);
    stampante.setPageLayout(QPageLayout(QPageSize(QSizeF(g.larghezza, g.altezza), QPageSize::Point),
                                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    if (!documento.titolo.isEmpty())
        stampante.setDocName(documento.titolo);
    QPainter p;
    if (!p.begin(&stampante))
        return false;
    const double u = stampante.resolution() / 72.0;
    // One scale for the document, computed once.
    const double s = documento.scala();
    for (int i = 0; i < int(documento.pagine.size()); ++i) {
        if (i > 0 && !stampante.newPage()) {
            p.end();
            return false;
        }
        disegnaPagina(p, g, documento.pagine[size_t(i)], s, u);
    }
    return p.end();
}

bool pdfConQt(const DocumentoStampa& documento, const PaginaStampa& pagina)
{
    return !documento.adattaLarghezza || contieneImmagini(pagina) || contieneStiliGrafici(pagina) ||
           !caratteriDisponibili(pagina);
}

bool scriviPdfDocumento(const DocumentoStampa& documento, const QString& percorso)
{
    bool conQt = !documento.adattaLarghezza;
    for (const auto& pagina : documento.pagine)
        conQt = conQt || pdfConQt(documento, pagina);
    if (!conQt)
        return scriviPdfTesto(documento, percorso);

    const GeometriaPagina& g = documento.geometria;
    {
        QFile prova(percorso);
        if (!prova.open(QIODevice::WriteOnly))
            return false;
    }
    QPdfWriter w(percorso);
    w.setResolution(1200);
    w.setPageLayout(QPageLayout(QPageSize(QSizeF(g.larghezza, g.altezza), QPageSize::Point),
                                QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    w.setTitle(documento.titolo);
    w.setCreator(QStringLiteral("Lumera IV Euro"));
    QPainter p;
    if (!p.begin(&w))
        return false;
    const double u = w.resolution() / 72.0;
    const double s = documento.scala();
    for (int i = 0; i < int(documento.pagine.size()); ++i) {
        if (i > 0 && !w.newPage()) {
            p.end();
            return false;
        }
        disegnaPagina(p, g, documento.pagine[size_t(i)], s, u);
    }
    return p.end() && QFileInfo(percorso).size() > 0;
}

bool caricaImmagineRaster(const QString& percorso, ImmagineRaster& immagine)
{
    // Read as the chart's backdrop is: never a FIFO, never an SVG naming outside files.
    QByteArray dati;
    if (!leggiImmagine(percorso, dati))
        return false;
    const QImage img = QImage::fromData(dati);
    if (img.isNull())
        return false;
    const double dpiX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() * 0.0254 : 96.0;
    // Transparent parts on white paper.
    QImage su(img.size(), QImage::Format_RGB888);
    su.fill(Qt::white);
    {
        QPainter p(&su);
        p.drawImage(0, 0, img);
    }
    immagine.larghezza = su.width();
    immagine.altezza = su.height();
    immagine.dpiX = dpiX;
    immagine.dpiY = dpiY;
    immagine.rgb.clear();
    immagine.rgb.reserve(qsizetype(su.width()) * su.height() * 3);
    for (int y = 0; y < su.height(); ++y)
        immagine.rgb.append(reinterpret_cast<const char*>(su.constScanLine(y)), qsizetype(su.width()) * 3);
    return true;
}

}  // namespace lumera
