#include "writer/forms/righello.h"

#include "writer/forms/editor.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace lumera {

namespace {

constexpr int kTwipsCm = 567;
constexpr double kQuartoCm = kTwipsCm / 4.0;
constexpr int kPresa = 4;  // pixels round a mark that a click takes

}  // namespace

RighelloTesto::RighelloTesto(EditorTesto* editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("VWRuler1"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(editor_, &EditorTesto::vistaCambiata, this, qOverload<>(&QWidget::update));
}

QSize RighelloTesto::sizeHint() const { return {200, fontMetrics().height() + 10}; }

double RighelloTesto::x(int twips) const
{
    // The viewport and the ruler need not start at the same x.
    const QWidget* vista = editor_->viewport();
    return editor_->xVista(twips) + vista->mapToGlobal(QPointF(0, 0)).x() - mapToGlobal(QPointF(0, 0)).x();
}

int RighelloTesto::twips(double xr) const
{
    const QWidget* vista = editor_->viewport();
    return editor_->twipsVista(xr - vista->mapToGlobal(QPointF(0, 0)).x() + mapToGlobal(QPointF(0, 0)).x());
}

void RighelloTesto::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const rtf::Page pg = editor_->pagina();
    if (pg.width <= 0)
        return;
    const int alto = height() - 2;
    const double sx = x(0), dx = x(pg.width);
    const double ts = x(pg.left), td = x(pg.width - pg.right);
    const QRectF foglio(sx, 1, dx - sx, alto);
    p.fillRect(foglio, QColor(200, 200, 200));
    if (td > ts)
        p.fillRect(QRectF(ts, 1, td - ts, alto), Qt::white);
    p.setPen(QColor(120, 120, 120));
    p.drawRect(foglio);

    // Numbers every cm, or every 2, 5 cm when a centimetre is too narrow.
    const double pxCm = x(kTwipsCm) - x(0);
    const int larghezzaNumero = fontMetrics().horizontalAdvance(QStringLiteral("00")) + 6;
    int passo = 10;
    for (int k : {1, 2, 5})
        if (pxCm * k >= larghezzaNumero) {
            passo = k;
            break;
        }
    p.setPen(Qt::black);
    const int primo = -int(std::floor(pg.left / kQuartoCm));
    const int ultimo = int(std::floor((pg.width - pg.left) / kQuartoCm));
    for (int q = primo; q <= ultimo; ++q) {
        if (q == 0)
            continue;
        const double xq = x(pg.left + int(std::lround(q * kQuartoCm)));
        const int cm = std::abs(q) / 4;
        if (q % 4 == 0 && cm % passo == 0) {
            p.drawText(QRectF(xq - 15, 1, 30, alto), Qt::AlignCenter, QString::number(cm));
        } else if (pxCm >= 16) {
            const int lunga = q % 2 == 0 ? alto / 3 : alto / 6;
            p.drawLine(QPointF(xq, 1 + alto / 2.0 - lunga / 2.0), QPointF(xq, 1 + alto / 2.0 + lunga / 2.0));
        }
    }
    // Tab stops: an "L" standing on the bottom edge.
    p.setPen(QPen(Qt::black, 2));
    for (int i = 1; i <= 14; ++i)
        if (const int t = editor_->tabulazione(i); t > 0) {
            const double xt = x(pg.left + t);
            p.drawLine(QPointF(xt, alto - 6), QPointF(xt, alto));
            p.drawLine(QPointF(xt, alto), QPointF(xt + 5, alto));
        }
}

void RighelloTesto::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const rtf::Page pg = editor_->pagina();
    const double xc = e->position().x();
    for (int i = 1; i <= 14; ++i)
        if (const int t = editor_->tabulazione(i); t > 0 && std::abs(x(pg.left + t) - xc) <= kPresa) {
            editor_->setTabulazione(i, 0);
            return;
        }
    const int dentro = twips(xc) - pg.left;
    if (dentro <= 0 || dentro >= pg.width - pg.left - pg.right)
        return;
    const int t = int(std::lround(std::round(dentro / kQuartoCm) * kQuartoCm));
    if (t <= 0)
        return;
    for (int i = 1; i <= 14; ++i)
        if (editor_->tabulazione(i) == t)
            return;
    for (int i = 1; i <= 14; ++i)
        if (editor_->tabulazione(i) == 0) {
            editor_->setTabulazione(i, t);
            return;
        }
}

}  // namespace lumera
