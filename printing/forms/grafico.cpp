#include "printing/forms/grafico.h"

#include "core/forms/registro.h"
#include "printing/surface.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace lumera {

namespace {

QPointer<Grafico>& ultimo()
{
    static QPointer<Grafico> g;
    return g;
}

const QColor kColori[] = {QColor(0, 90, 180), QColor(200, 60, 40), QColor(60, 150, 60), QColor(200, 160, 0)};

// A round step of about a fifth of the range.
double passo(double ampiezza)
{
    if (ampiezza <= 0)
        return 1;
    const double grezzo = ampiezza / 5;
    const double p = std::pow(10.0, std::floor(std::log10(grezzo)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (grezzo <= m * p)
            return m * p;
    return 10 * p;
}

}  // namespace

Grafico::Grafico(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(300, 200);
    setAutoFillBackground(true);
}

void Grafico::imposta(const QStringList& serie, const QStringList& categorie)
{
    serie_ = serie;
    categorie_ = categorie;
    valori_.assign(size_t(serie.size()), std::vector<double>(size_t(categorie.size()), 0.0));
    update();
}

void Grafico::impostaValore(int serie, int categoria, double v)
{
    if (serie < 0 || serie >= serie_.size() || categoria < 0 || categoria >= categorie_.size())
        return;
    valori_[size_t(serie)][size_t(categoria)] = v;
    update();
}

double Grafico::valore(int serie, int categoria) const
{
    if (serie < 0 || serie >= serie_.size() || categoria < 0 || categoria >= categorie_.size())
        return 0;
    return valori_[size_t(serie)][size_t(categoria)];
}

void Grafico::azzera()
{
    for (auto& s : valori_)
        std::fill(s.begin(), s.end(), 0.0);
    update();
}

void Grafico::setTipo(Tipo t)
{
    tipo_ = t;
    update();
}

QImage Grafico::immagine(QSize dimensione) const
{
    QImage img(dimensione, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    disegna(p, img.rect());
    return img;
}

void Grafico::copia() const { QApplication::clipboard()->setImage(immagine()); }

void Grafico::stampa() const
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return;
    const QString file = dir.filePath(QStringLiteral("grafico.png"));
    if (!immagine(QSize(1600, 1000)).save(file))
        return;
    SuperficieStampa& s = superficiestampa();
    if (!s.iniziadocumento(true, QStringLiteral("Grafico")))
        return;
    s.immagine(file, 0, 0, 480, 300);
    s.finedocumento();
    s.mostraanteprima();
}

Grafico* Grafico::corrente() { return ultimo().data(); }

void Grafico::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    disegna(p, rect());
}

void Grafico::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        ultimo() = this;
        if (OspiteFinestre* o = ospiteFinestre())
            o->apriMenu(QStringLiteral("pop2"), e->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(e);
}

void Grafico::disegna(QPainter& p, const QRect& r) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(p.font());
    const int legenda = fm.height() + 8;
    const int sinistra = fm.horizontalAdvance(QStringLiteral("-000000.0")) + 8;
    const QRect area(r.left() + sinistra, r.top() + 8, r.width() - sinistra - 12, r.height() - 16 - legenda - fm.height());
    if (area.width() <= 0 || area.height() <= 0 || categorie_.isEmpty())
        return;
    double lo = 0, hi = 0;
    for (const auto& s : valori_)
        for (double v : s) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (hi == lo)
        hi = lo + 1;
    const double st = passo(hi - lo);
    lo = std::floor(lo / st) * st;
    hi = std::ceil(hi / st) * st;
    const auto y = [&](double v) { return area.bottom() - (v - lo) / (hi - lo) * area.height(); };

    p.setPen(QColor(220, 220, 220));
    for (double v = lo; v <= hi + st / 2; v += st) {
        p.drawLine(QPointF(area.left(), y(v)), QPointF(area.right(), y(v)));
        p.setPen(Qt::black);
        p.drawText(QRectF(r.left(), y(v) - fm.height() / 2.0, sinistra - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QLocale(QLocale::Italian).toString(v, 'g', 6));
        p.setPen(QColor(220, 220, 220));
    }
    p.setPen(Qt::black);
    p.drawLine(QPointF(area.left(), y(0)), QPointF(area.right(), y(0)));

    const int nc = int(categorie_.size()), ns = std::max<int>(1, int(serie_.size()));
    const double larghezza = double(area.width()) / nc;
    for (int c = 0; c < nc; ++c)
        p.drawText(QRectF(area.left() + c * larghezza, area.bottom() + 2, larghezza, fm.height()), Qt::AlignCenter,
                   categorie_[c]);
    for (int s = 0; s < int(valori_.size()); ++s) {
        const QColor colore = kColori[s % 4];
        if (tipo_ == Tipo::Barre) {
            const double barra = larghezza * 0.8 / ns;
            for (int c = 0; c < nc; ++c) {
                const double x = area.left() + c * larghezza + larghezza * 0.1 + s * barra;
                const double v = valori_[size_t(s)][size_t(c)];
                p.fillRect(QRectF(QPointF(x, y(std::max(v, 0.0))), QPointF(x + barra, y(std::min(v, 0.0)))), colore);
            }
        } else {
            QPainterPath path;
            for (int c = 0; c < nc; ++c) {
                const QPointF pt(area.left() + (c + 0.5) * larghezza, y(valori_[size_t(s)][size_t(c)]));
                c == 0 ? path.moveTo(pt) : path.lineTo(pt);
            }
            p.setPen(QPen(colore, 2));
            p.drawPath(path);
            p.setPen(Qt::black);
        }
    }
    int x = area.left();
    const int yl = r.bottom() - legenda + 4;
    for (int s = 0; s < serie_.size(); ++s) {
        p.fillRect(QRect(x, yl + 2, 12, fm.height() - 4), kColori[s % 4]);
        p.drawText(QPoint(x + 16, yl + fm.ascent()), serie_[s]);
        x += 24 + fm.horizontalAdvance(serie_[s]);
    }
}

void registraAzioniGrafico()
{
    const auto su = [](auto fn) {
        return [fn]() -> int {
            if (Grafico* g = Grafico::corrente())
                fn(*g);
            return 0;
        };
    };
    registraAzione(QStringLiteral("pop2a"), su([](Grafico& g) { g.setTipo(Grafico::Tipo::Barre); }));
    registraAzione(QStringLiteral("pop2b"), su([](Grafico& g) { g.setTipo(Grafico::Tipo::Linee); }));
    registraAzione(QStringLiteral("pop2c"), su([](Grafico& g) { g.copia(); }));
    registraAzione(QStringLiteral("pop2d"), su([](Grafico& g) { g.stampa(); }));
}

}  // namespace lumera
