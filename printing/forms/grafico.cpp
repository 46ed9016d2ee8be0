#include "printing/forms/grafico.h"

#include "core/forms/registro.h"
#include "printing/forms/pittoregrafico.h"
#include "printing/surface.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>


namespace lumera {

namespace {

QPointer<Grafico>& ultimo()
{
    static QPointer<Grafico> g;
    return g;
}

}  // namespace

Grafico::Grafico(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(300, 200);
    setAutoFillBackground(true);
}

void Grafico::imposta(const QStringList& serie, const QStringList& categorie)
{
    modello_.imposta(serie, categorie);
    modello_.azzera();
    update();
}

void Grafico::impostaValore(int serie, int categoria, double v)
{
    modello_.impostaValore(serie, categoria, v);
    update();
}

double Grafico::valore(int serie, int categoria) const { return modello_.valore(serie, categoria).value_or(0); }

void Grafico::azzera()
{
    modello_.azzera();
    update();
}

void Grafico::setTipo(Tipo t)
{
    modello_.impostaTipo(int(t));
    update();
}

QImage Grafico::immagine(QSize dimensione) const { return immagineGrafico(modello_, dimensione); }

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
    disegnaGrafico(p, rect(), modello_);
}

void Grafico::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        ultimo() = this;
        if (OspiteFinestre* o = ospiteFinestre())
            o->apriMenu(menu_, e->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(e);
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
