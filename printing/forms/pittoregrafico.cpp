#include "printing/forms/pittoregrafico.h"

#include <QFileInfo>
#include <QGraphicsScene>
#include <QPainter>
#include <QSvgRenderer>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace lumera {

QColor coloreGrafico(int valore) { return QColor(valore & 0xFF, (valore >> 8) & 0xFF, (valore >> 16) & 0xFF); }

int valoreColore(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

namespace {

const QColor kColori[] = {QColor(0, 90, 180),  QColor(200, 60, 40), QColor(60, 150, 60), QColor(200, 160, 0),
                          QColor(120, 60, 160), QColor(0, 150, 160), QColor(160, 90, 40), QColor(90, 90, 90)};

QColor coloreSerie(int i) { return kColori[i % std::size(kColori)]; }

// A colour gradient over a rectangle: 0 horizontal, 1 vertical, 2 rectangular, 3 oval.
void riempiGradiente(QPainter& p, const QRectF& r, int stile, const QColor& da, const QColor& a)
{
    if (stile == 2) {
        // Rings of rectangles from the edge (da) to the middle (a).
        constexpr int passi = 24;
        for (int i = 0; i < passi; ++i) {
            const double t = double(i) / (passi - 1);
            const QColor c = QColor::fromRgbF(da.redF() + (a.redF() - da.redF()) * t,
                                              da.greenF() + (a.greenF() - da.greenF()) * t,
                                              da.blueF() + (a.blueF() - da.blueF()) * t);
            const double dx = r.width() / 2 * i / passi, dy = r.height() / 2 * i / passi;
            p.fillRect(r.adjusted(dx, dy, -dx, -dy), c);
        }
        return;
    }
    if (stile == 3) {
        QRadialGradient g(r.center(), std::max(r.width(), r.height()) / 2);
        g.setColorAt(0, a);
        g.setColorAt(1, da);
        p.fillRect(r, g);
        return;
    }
    QLinearGradient g(r.topLeft(), stile == 1 ? r.bottomLeft() : r.topRight());
    g.setColorAt(0, da);
    g.setColorAt(1, a);
    p.fillRect(r, g);
}

// The backdrop picture: a bitmap or an SVG, from the bytes the chart read
// when it was named (never the file again); one that cannot be used draws nothing.
void disegnaImmagine(QPainter& p, const QRectF& r, const ModelloGrafico& g)
{
    if (g.intero("sfondo.tipoImmagine") == 0 || g.immagineSfondo().isEmpty())
        return;
    const QString file = g.testo("sfondo.fileImmagine");
    if (QFileInfo(file).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgRenderer svg(g.immagineSfondo());
        if (svg.isValid())
            svg.render(&p, r);
        return;
    }
    const QImage im = QImage::fromData(g.immagineSfondo());
    if (!im.isNull())
        p.drawImage(r, im);
}

QFont carattere(const ModelloGrafico& g, const QString& parte, double scala)
{
    QFont f(g.testo(parte + ".carattere"));
    f.setPixelSize(std::max(6, int(std::lround(g.intero(parte + ".corpo") * 4.0 / 3.0 * scala))));
    const int stile = g.intero(parte + ".stileCarattere");
    f.setItalic(stile & 2);
    f.setBold(stile & 1);
    f.setUnderline(stile & 4);
    f.setStrikeOut(stile & 8);
    return f;
}

// The box of an element: its fill, shadow and frame.
void disegnaRiquadro(QPainter& p, const QRectF& r, const ModelloGrafico& g, const QString& parte)
{
    if (g.intero(parte + ".ombra") == 1)
        p.fillRect(r.translated(3, 3), QColor(128, 128, 128));
    if (g.intero(parte + ".riempimento") == 2)
        riempiGradiente(p, r, g.intero(parte + ".gradiente"), coloreGrafico(g.intero(parte + ".daColore")),
                        coloreGrafico(g.intero(parte + ".aColore")));
    else if (g.intero(parte + ".ombra") == 1)
        p.fillRect(r, Qt::white);
    if (g.intero(parte + ".cornice") == 1) {
        p.setPen(QPen(Qt::black, std::max(1.0, g.reale(parte + ".spessoreCornice"))));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

struct VoceLegenda {
    QString testo;
    QColor colore;
};

// Takes the band an element needs from `resto` by its location (0 top left,
// 1 top, 2 top right, 3 left, 4 right, 5 bottom left, 6 bottom, 7 bottom
// right) and gives the element's rectangle in it.
QRectF ritaglia(QRectF& resto, int posizione, QSizeF misura, double margine)
{
    const double w = std::min(misura.width(), resto.width()), h = std::min(misura.height(), resto.height());
    QRectF r;
    switch (posizione) {
    case 3:
        r = QRectF(resto.left(), resto.center().y() - h / 2, w, h);
        resto.setLeft(resto.left() + w + margine);
        break;
    case 4:
        r = QRectF(resto.right() - w, resto.center().y() - h / 2, w, h);
        resto.setRight(resto.right() - w - margine);
        break;
    default: {
        const bool sopra = posizione <= 2;
        const int colonna = posizione == 0 || posizione == 5 ? 0 : posizione == 2 || posizione == 7 ? 2 : 1;
        const double x = colonna == 0 ? resto.left() : colonna == 2 ? resto.right() - w : resto.center().x() - w / 2;
        r = QRectF(x, sopra ? resto.top() : resto.bottom() - h, w, h);
        if (sopra)
            resto.setTop(resto.top() + h + margine);
        else
            resto.setBottom(resto.bottom() - h - margine);
    }
    }
    return r;
}

void disegnaTesto(QPainter& p, QRectF& resto, const ModelloGrafico& g, const QString& parte, double scala)
{
    const QString testo = g.testo(parte + ".testo");
    if (!g.vero(parte + ".visibile") || testo.isEmpty())
        return;
    const QFont f = carattere(g, parte, scala);
    const QFontMetricsF fm(f);
    const QSizeF misura(fm.horizontalAdvance(testo) + 8, fm.height() + 4);
    const QRectF r = ritaglia(resto, g.intero(parte + ".posizione"), misura, 4);
    disegnaRiquadro(p, r, g, parte);
    p.setFont(f);
    p.setPen(coloreGrafico(g.intero(parte + ".coloreCarattere")));
    p.drawText(r, Qt::AlignCenter, testo);
}

void disegnaLegenda(QPainter& p, QRectF& resto, const ModelloGrafico& g, const std::vector<VoceLegenda>& voci,
                    double scala)
{
    if (!g.vero("legenda.visibile") || voci.empty())
        return;
    const QFont f = carattere(g, "legenda", scala);
    const QFontMetricsF fm(f);
    const int posizione = g.intero("legenda.posizione");
    const bool verticale = posizione == 3 || posizione == 4;
    const double riga = fm.height(), quadro = riga * 0.7;
    double larga = 0, lunga = 0;
    for (const VoceLegenda& v : voci) {
        const double w = quadro + 6 + fm.horizontalAdvance(v.testo);
        larga = std::max(larga, w);
        lunga += w + 12;
    }
    const QSizeF misura = verticale ? QSizeF(larga + 12, riga * double(voci.size()) + 8) : QSizeF(lunga + 4, riga + 8);
    const QRectF r = ritaglia(resto, posizione, misura, 6);
    disegnaRiquadro(p, r, g, "legenda");
    p.setFont(f);
    p.save();
    p.setClipRect(r);
    double x = r.left() + 6, y = r.top() + 4;
    for (const VoceLegenda& v : voci) {
        p.fillRect(QRectF(x, y + (riga - quadro) / 2, quadro, quadro), v.colore);
        p.setPen(coloreGrafico(g.intero("legenda.coloreCarattere")));
        p.drawText(QPointF(x + quadro + 6, y + fm.ascent()), v.testo);
        if (verticale)
            y += riga;
        else
            x += quadro + 6 + fm.horizontalAdvance(v.testo) + 12;
    }
    p.restore();
}

bool torta(int tipo) { return tipo == 14 || tipo == 13; }

// A pie's slices: the points of the first series, or, when every series has
// one point, the series themselves (one slice a series, as the turnover
// analyses fill a pie).
std::vector<std::pair<QString, double>> fetteTorta(const ModelloGrafico& g)
{
    std::vector<std::pair<QString, double>> v;
    if (g.numeroCategorie() == 1 && g.numeroSerie() > 1) {
        for (int s = 0; s < g.numeroSerie(); ++s)
            v.emplace_back(g.serie()[s], g.valore(s, 0).value_or(0));
    } else if (g.numeroSerie() > 0) {
        for (int k = 0; k < g.numeroCategorie(); ++k)
            v.emplace_back(g.categorie()[k], g.valore(0, k).value_or(0));
    }
    return v;
}

// ---- flat kinds: Qt Charts -------------------------------------------------

void aggiungiAssi(QChart& c, const ModelloGrafico& g, double lo, double hi)
{
    auto* x = new QBarCategoryAxis;
    x->append(g.categorie());
    auto* y = new QValueAxis;
    y->setRange(lo, hi);
    y->applyNiceNumbers();
    c.addAxis(x, Qt::AlignBottom);
    c.addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : c.series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

void disegnaPiano(QPainter& p, const QRectF& r, const ModelloGrafico& g, double scala)
{
    auto* c = new QChart;
    c->setAnimationOptions(QChart::NoAnimation);
    c->setBackgroundVisible(false);
    c->setPlotAreaBackgroundVisible(false);
    c->legend()->hide();
    c->setMargins(QMargins(0, 0, 0, 0));
    c->setBackgroundRoundness(0);
    // Figures on the axes as the program writes them: "1.234,5".
    c->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    c->setLocalizeNumbers(true);
    QFont piccolo = c->font();
    piccolo.setPixelSize(std::max(6, int(11 * scala)));
    const int tipo = g.tipo();
    const int ns = g.numeroSerie(), nc = g.numeroCategorie();
    double lo = 0, hi = 0;
    const bool pila = tipo == 5;
    std::vector<double> somme(size_t(nc), 0.0);
    for (int s = 0; s < ns; ++s)
        for (int k = 0; k < nc; ++k) {
            const double v = g.valore(s, k).value_or(0);
            somme[size_t(k)] += v;
            lo = std::min({lo, v, pila ? somme[size_t(k)] : v});
            hi = std::max({hi, v, pila ? somme[size_t(k)] : v});
        }
    if (hi == lo)
        hi = lo + 1;

    if (tipo == 14) {
        auto* torta = new QPieSeries;
        const auto f = fetteTorta(g);
        for (size_t k = 0; k < f.size(); ++k)
            if (f[k].second > 0)
                torta->append(f[k].first, f[k].second)->setBrush(coloreSerie(int(k)));
        c->addSeries(torta);
    } else if (tipo == 3) {
        for (int s = 0; s < ns; ++s) {
            auto* l = new QLineSeries;
            l->setPen(QPen(coloreSerie(s), 2 * scala));
            for (int k = 0; k < nc; ++k)
                if (auto v = g.valore(s, k))
                    l->append(k, *v);
            c->addSeries(l);
        }
        aggiungiAssi(*c, g, lo, hi);
    } else if (pila) {
        std::vector<double> base(size_t(nc), 0.0);
        for (int s = 0; s < ns; ++s) {
            auto* sotto = new QLineSeries;
            auto* sopra = new QLineSeries;
            for (int k = 0; k < nc; ++k) {
                sotto->append(k, base[size_t(k)]);
                base[size_t(k)] += g.valore(s, k).value_or(0);
                sopra->append(k, base[size_t(k)]);
            }
            auto* a = new QAreaSeries(sopra, sotto);
            a->setBrush(coloreSerie(s));
            a->setPen(QPen(coloreSerie(s).darker(), 1));
            c->addSeries(a);
        }
        aggiungiAssi(*c, g, lo, hi);
    } else {
        // Bars, the combination (bars, lines and areas by series type) and any other kind.
        auto* barre = new QBarSeries;
        std::vector<QAbstractSeries*> altre;
        for (int s = 0; s < ns; ++s) {
            const int ts = tipo == 9 ? g.tipoSerie(s + 1) : 1;
            if (ts == 6 || ts == 8) {
                auto* l = new QLineSeries;
                for (int k = 0; k < nc; ++k)
                    if (auto v = g.valore(s, k))
                        l->append(k, *v);
                if (ts == 6) {
                    l->setPen(QPen(coloreSerie(s), 2 * scala));
                    altre.push_back(l);
                } else {
                    auto* a = new QAreaSeries(l);
                    QColor colore = coloreSerie(s);
                    colore.setAlpha(160);
                    a->setBrush(colore);
                    altre.push_back(a);
                }
                continue;
            }
            auto* set = new QBarSet(g.serie()[s]);
            for (int k = 0; k < nc; ++k)
                *set << g.valore(s, k).value_or(0);
            set->setBrush(coloreSerie(s));
            set->setPen(Qt::NoPen);
            barre->append(set);
        }
        c->addSeries(barre);
        for (QAbstractSeries* a : altre)
            c->addSeries(a);
        aggiungiAssi(*c, g, lo, hi);
    }
    for (QAbstractAxis* a : c->axes())
        a->setLabelsFont(piccolo);

    QGraphicsScene scena;
    scena.addItem(c);  // the scene owns the chart
    c->setGeometry(QRectF(QPointF(0, 0), r.size()));
    scena.setSceneRect(QRectF(QPointF(0, 0), r.size()));
    scena.render(&p, r, QRectF(QPointF(0, 0), r.size()));
}

// ---- 3D kinds: our own projection -------------------------------------------

struct Punto3 {
    double x, y, z;
};

struct Faccia {
    Faccia(std::vector<Punto3> p, QBrush b, std::optional<Punto3> n = std::nullopt)
        : punti(std::move(p)), pennello(std::move(b)), normale(n)
    {
    }
    std::vector<Punto3> punti;
    QBrush pennello;
    std::optional<Punto3> normale;  // outward, for a closed solid's face
    double profondita = 0;
};

class Proiezione {
public:
    Proiezione(int giro, int inclinazione, const Punto3& centro)
        : c_(centro)
    {
        const double t = giro * std::numbers::pi / 180, f = inclinazione * std::numbers::pi / 180;
        ct_ = std::cos(t);
        st_ = std::sin(t);
        cf_ = std::cos(f);
        sf_ = std::sin(f);
    }
    // Screen x, screen up, depth (larger is further from the viewer).
    std::array<double, 3> ruota(const Punto3& q) const { return direzione({q.x - c_.x, q.y - c_.y, q.z - c_.z}); }
    // A direction turned the same way, without the shift to the centre.
    std::array<double, 3> direzione(const Punto3& q) const
    {
        const double x = q.x, y = q.y, z = q.z;
        const double x1 = x * ct_ + z * st_, z1 = -x * st_ + z * ct_;
        return {x1, y * cf_ + z1 * sf_, z1 * cf_ - y * sf_};
    }

private:
    Punto3 c_;
    double ct_, st_, cf_, sf_;
};

// The six faces of a box, those facing away from the viewer dropped later.
void scatola(std::vector<Faccia>& facce, Punto3 a, Punto3 b, const QColor& colore)
{
    const Punto3 v[8] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                         {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
    const int idx[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    const QColor toni[6] = {colore, colore, colore.darker(130), colore.darker(130), colore.lighter(125),
                            colore.darker(160)};
    const Punto3 normali[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (int f = 0; f < 6; ++f)
        facce.push_back({{v[idx[f][0]], v[idx[f][1]], v[idx[f][2]], v[idx[f][3]]}, toni[f], normali[f]});
}

void disegna3d(QPainter& p, const QRectF& r, const ModelloGrafico& g)
{
    const int tipo = g.tipo();
    const int ns = std::max(1, g.numeroSerie()), nc = std::max(1, g.numeroCategorie());
    double lo = 0, hi = 0;
    for (int s = 0; s < g.numeroSerie(); ++s)
        for (int k = 0; k < g.numeroCategorie(); ++k)
            if (auto v = g.valore(s, k)) {
                lo = std::min(lo, *v);
                hi = std::max(hi, *v);
            }
    if (hi == lo)
        hi = lo + 1;
    // The world: categories along x (one unit each), series along z, values up y.
    const double larghezza = nc, profondita = ns, altezza = std::max(2.0, nc * 0.6);
    const auto y = [&](double v) { return (v - lo) / (hi - lo) * altezza; };
    const double zero = y(0);
    const Proiezione pr(g.intero("vista.rotazione"), g.intero("vista.inclinazione"),
                        {larghezza / 2, altezza / 2, profondita / 2});

    std::vector<Faccia> fondo, oggetti;
    // Wall behind, at whichever end of the depth and of the width lies further.
    const int stileMuro = g.intero("muro.stile");
    if (stileMuro != 0) {
        QBrush b(coloreGrafico(g.intero("muro.colore")));
        if (stileMuro == 2) {
            const int indice = g.intero("muro.disegno");
            b.setStyle(indice == 2 ? Qt::Dense2Pattern : indice == 3 ? Qt::Dense4Pattern : Qt::Dense6Pattern);
        }
        const double zf = pr.ruota({0, 0, 0})[2] > pr.ruota({0, 0, profondita})[2] ? 0 : profondita;
        const double xf = pr.ruota({0, 0, 0})[2] > pr.ruota({larghezza, 0, 0})[2] ? 0 : larghezza;
        fondo.push_back({{{0, 0, zf}, {larghezza, 0, zf}, {larghezza, altezza, zf}, {0, altezza, zf}}, b});
        fondo.push_back({{{xf, 0, 0}, {xf, 0, profondita}, {xf, altezza, profondita}, {xf, altezza, 0}}, b});
    }
    const double base = std::min(g.reale("base.altezza"), 100.0) / 100.0 * altezza * 0.2;
    if (base > 0)
        scatola(fondo, {0, -base, 0}, {larghezza, 0, profondita}, coloreGrafico(g.intero("base.colore")));

    if (tipo != 13) {
        for (int s = 0; s < g.numeroSerie(); ++s) {
            const QColor colore = coloreSerie(s);
            const double z0 = s + 0.15, z1 = s + 0.85;
            int ts = tipo == 2 ? 5 : tipo == 4 ? 7 : 0;
            if (tipo == 8)
                ts = g.tipoSerie(s + 1);
            if (ts == 5 || ts == 7) {
                // A ribbon along the values, or an area standing on the floor.
                for (int k = 0; k + 1 < g.numeroCategorie(); ++k) {
                    const auto a = g.valore(s, k), b = g.valore(s, k + 1);
                    if (!a || !b)
                        continue;
                    const double xa = k + 0.5, xb = k + 1.5, ya = y(*a), yb = y(*b);
                    oggetti.push_back({{{xa, ya, z0}, {xb, yb, z0}, {xb, yb, z1}, {xa, ya, z1}}, colore.lighter(115)});
                    if (ts == 7) {
                        oggetti.push_back({{{xa, zero, z0}, {xb, zero, z0}, {xb, yb, z0}, {xa, ya, z0}}, colore});
                        oggetti.push_back({{{xa, zero, z1}, {xb, zero, z1}, {xb, yb, z1}, {xa, ya, z1}}, colore});
                    }
                }
                continue;
            }
            for (int k = 0; k < g.numeroCategorie(); ++k)
                if (auto v = g.valore(s, k))
                    scatola(oggetti, {k + 0.15, std::min(zero, y(*v)), z0}, {k + 0.85, std::max(zero, y(*v)), z1},
                            colore);
        }
    }

    // Fit the projected scene into the rectangle.
    double x0 = 1e300, x1 = -1e300, u0 = 1e300, u1 = -1e300;
    for (const Punto3& q : {Punto3{0, -base, 0}, Punto3{larghezza, -base, 0}, Punto3{0, altezza, 0},
                            Punto3{larghezza, altezza, 0}, Punto3{0, -base, profondita},
                            Punto3{larghezza, -base, profondita}, Punto3{0, altezza, profondita},
                            Punto3{larghezza, altezza, profondita}}) {
        const auto v = pr.ruota(q);
        x0 = std::min(x0, v[0]);
        x1 = std::max(x1, v[0]);
        u0 = std::min(u0, v[1]);
        u1 = std::max(u1, v[1]);
    }
    const double scala = std::min(r.width() / std::max(1e-9, x1 - x0), r.height() / std::max(1e-9, u1 - u0)) * 0.95;
    const QPointF centro = r.center();
    const double mx = (x0 + x1) / 2, mu = (u0 + u1) / 2;
    const auto schermo = [&](const Punto3& q, double* prof = nullptr) {
        const auto v = pr.ruota(q);
        if (prof)
            *prof = v[2];
        return QPointF(centro.x() + (v[0] - mx) * scala, centro.y() - (v[1] - mu) * scala);
    };

    if (tipo == 13) {
        // A pie with depth: the tilt flattens it, the turn moves where it starts.
        const auto valori = fetteTorta(g);
        double totale = 0;
        for (const auto& f : valori)
            totale += std::max(0.0, f.second);
        if (totale <= 0)
            return;
        const double incl = g.intero("vista.inclinazione") * std::numbers::pi / 180;
        const double rx = std::min(r.width(), r.height() * 1.6) * 0.45;
        const double ry = rx * (0.15 + 0.85 * std::sin(incl));
        const double spessore = rx * 0.25 * std::cos(incl);
        const QRectF ellisse(r.center().x() - rx, r.center().y() - ry - spessore / 2, 2 * rx, 2 * ry);
        const double inizio = g.intero("vista.rotazione");
        std::vector<std::pair<double, double>> fette;
        double a = inizio;
        for (const auto& f : valori) {
            const double ampiezza = std::max(0.0, f.second) / totale * 360;
            fette.push_back({a, ampiezza});
            a += ampiezza;
        }
        p.setPen(QPen(Qt::black, 0.5));
        // The sides first, only their near half (angles 180-360 on screen), then the tops.
        for (size_t k = 0; k < fette.size(); ++k) {
            QPolygonF sopra;
            const int passi = 24;
            for (int i = 0; i <= passi; ++i) {
                const double ang = (fette[k].first + fette[k].second * i / passi) * std::numbers::pi / 180;
                if (std::sin(ang) <= 0.02)
                    sopra << QPointF(ellisse.center().x() + rx * std::cos(ang), ellisse.center().y() - ry * std::sin(ang));
            }
            if (sopra.size() < 2)
                continue;
            QPolygonF poli = sopra;
            for (auto it = sopra.rbegin(); it != sopra.rend(); ++it)
                poli << *it + QPointF(0, spessore);
            p.setBrush(coloreSerie(int(k)).darker(140));
            p.drawPolygon(poli, Qt::WindingFill);
        }
        for (size_t k = 0; k < fette.size(); ++k) {
            p.setBrush(coloreSerie(int(k)));
            p.drawPie(ellisse, int(fette[k].first * 16), int(fette[k].second * 16));
        }
        return;
    }

    auto disegnaFacce = [&](std::vector<Faccia>& facce, bool ordina) {
        std::vector<std::pair<QPolygonF, const Faccia*>> poli;
        poli.reserve(facce.size());
        for (Faccia& f : facce) {
            // A solid's face turned away is hidden by its near faces: not drawn at all.
            if (f.normale && pr.direzione(*f.normale)[2] >= 0)
                continue;
            QPolygonF pol;
            double somma = 0;
            for (const Punto3& q : f.punti) {
                double d = 0;
                pol << schermo(q, &d);
                somma += d;
            }
            f.profondita = somma / double(f.punti.size());
            poli.push_back({pol, &f});
        }
        if (ordina)
            std::stable_sort(poli.begin(), poli.end(),
                             [](const auto& a, const auto& b) { return a.second->profondita > b.second->profondita; });
        // Further faces first: a box's back faces are covered by its front ones.
        for (const auto& [pol, f] : poli) {
            p.setBrush(f->pennello);
            p.drawConvexPolygon(pol);
        }
    };
    // Thousands of faces: smoothing costs more than it shows on bars under a pixel.
    p.setRenderHint(QPainter::Antialiasing, oggetti.size() < 3000);
    p.setPen(oggetti.size() < 3000 ? QPen(QColor(60, 60, 60), 0.5) : QPen(Qt::NoPen));
    disegnaFacce(fondo, false);
    disegnaFacce(oggetti, true);
}

}  // namespace

std::vector<int> vociLegenda(const ModelloGrafico& g)
{
    std::vector<int> v;
    if (torta(g.tipo())) {
        const auto f = fetteTorta(g);
        for (size_t k = 0; k < f.size(); ++k)
            if (!f[k].first.trimmed().isEmpty())
                v.push_back(int(k));
    } else {
        for (int s = 0; s < g.numeroSerie(); ++s)
            if (!g.serie()[s].trimmed().isEmpty())
                v.push_back(s);
    }
    return v;
}

void disegnaGrafico(QPainter& p, const QRectF& area, const ModelloGrafico& g)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double scala = std::clamp(std::min(area.width() / 640.0, area.height() / 400.0), 0.5, 3.0);
    QRectF r = area;
    if (g.intero("sfondo.ombra") == 1) {
        const double d = 6 * scala;
        r.adjust(0, 0, -d, -d);
        p.fillRect(r.translated(d, d), QColor(128, 128, 128));
    }
    switch (g.intero("sfondo.riempimento")) {
    case 2:
        riempiGradiente(p, r, g.intero("sfondo.gradiente"), coloreGrafico(g.intero("sfondo.daColore")),
                        coloreGrafico(g.intero("sfondo.aColore")));
        break;
    case 1:
        p.fillRect(r, coloreGrafico(g.intero("sfondo.colore")));
        break;
    default:
        break;
    }
    disegnaImmagine(p, r, g);
    if (g.intero("sfondo.cornice") == 1) {
        const double w = std::max(1.0, g.reale("sfondo.spessoreCornice"));
        p.setPen(QPen(coloreGrafico(g.intero("sfondo.coloreCornice")), w));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(w / 2, w / 2, -w / 2, -w / 2));
    }

    QRectF resto = r.adjusted(10 * scala, 8 * scala, -10 * scala, -8 * scala);
    disegnaTesto(p, resto, g, "titolo", scala);
    disegnaTesto(p, resto, g, "note", scala);
    std::vector<VoceLegenda> voci;
    const auto fette = torta(g.tipo()) ? fetteTorta(g) : std::vector<std::pair<QString, double>>{};
    for (int i : vociLegenda(g))
        voci.push_back({torta(g.tipo()) ? fette[size_t(i)].first : g.serie()[i], coloreSerie(i)});
    disegnaLegenda(p, resto, g, voci, scala);

    if (resto.width() > 4 && resto.height() > 4 && g.numeroSerie() > 0 && g.numeroCategorie() > 0) {
        if (ModelloGrafico::tipo3d(g.tipo()))
            disegna3d(p, resto, g);
        else
            disegnaPiano(p, resto, g, scala);
    }
    p.restore();
}

QImage immagineGrafico(const ModelloGrafico& g, QSize dimensione)
{
    QImage im(dimensione, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::white);
    QPainter p(&im);
    disegnaGrafico(p, im.rect(), g);
    return im;
}

}  // namespace lumera
