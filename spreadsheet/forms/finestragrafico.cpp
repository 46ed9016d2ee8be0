#include "spreadsheet/forms/finestragrafico.h"

#include "core/context.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "printing/forms/grafico.h"
#include "printing/forms/pittoregrafico.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "spreadsheet/graficofoglio.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QSvgGenerator>
#include <QTimer>

namespace lumera {

namespace {

constexpr int kMargine = 1;  // 20 twips

void pannello2(const QString& testo)
{
    if (OspiteFinestre* o = ospiteFinestre())
        o->impostaPannello(2, testo);
}

}  // namespace

FinestraGrafico::FinestraGrafico(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("grafico"));
    setWindowTitle(QStringLiteral("Grafico"));
    grafico_ = new Grafico(this);
    grafico_->setObjectName(QStringLiteral("VtChart1"));
    grafico_->setMinimumSize(0, 0);
    grafico_->impostaMenu(QStringLiteral("pop4"));
    grafico_->move(0, 0);
    timer_ = new QTimer(this);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, [this] { passo(); });
    resize(575, 340);  // 8625 × 5100 twips
    // The window sees every key before the chart.
    installEventFilter(this);
    grafico_->installEventFilter(this);

    chiediApri = [](QWidget* p) {
        return QFileDialog::getOpenFileName(p, QString(), QString(), QStringLiteral("Grafico (*.vtc)"));
    };
    chiediSalva = [](QWidget* p) {
        return QFileDialog::getSaveFileName(p, QString(), QString(),
                                            QStringLiteral("Metafile (*.svg);;Grafico (*.vtc)"));
    };
}

FinestraGrafico::~FinestraGrafico() = default;

ModelloGrafico& FinestraGrafico::modello() { return grafico_->modello(); }

void FinestraGrafico::aggiorna() { grafico_->update(); }

bool FinestraGrafico::caricadatifoglio(const ModelloFoglio& foglio)
{
    if (!caricaDatiFoglio(foglio, contesto().consegne.cellainiziale, modello()))
        return false;
    aggiorna();
    return true;
}

void FinestraGrafico::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // One redraw for both sizes; a window smaller than the margin keeps the chart's size.
    const QSize s = size() - QSize(kMargine, kMargine);
    if (s.width() <= 0 || s.height() <= 0)
        return;
    grafico_->setUpdatesEnabled(false);
    grafico_->resize(s);
    grafico_->setUpdatesEnabled(true);
}

bool FinestraGrafico::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        fermaRotazione();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void FinestraGrafico::closeEvent(QCloseEvent* e)
{
    // The rotation does not outlive its window.
    if (timer_->isActive())
        fermaRotazione();
    QWidget::closeEvent(e);
}

void FinestraGrafico::parametri()
{
    OspiteFinestre* o = ospiteFinestre();
    if (!o)
        return;
    if (const int errore = o->mostraFinestra(QStringLiteral("PARGRAF"), true); errore != 0)
        ui().message(QStringLiteral("Impossibile caricare il modulo. ") + (errore >= 0 ? QStringLiteral(" ") : QString()) +
                         QString::number(errore),
                     QString(), Icon::Critical);
    aggiorna();
}

void FinestraGrafico::copia() { grafico_->copia(); }

void FinestraGrafico::stampa() { grafico_->stampa(); }

void FinestraGrafico::apri()
{
    const QString percorso = chiediApri(this);
    // A cancel, an empty name or a file that is no chart: the chart as it was, quietly.
    if (percorso.isEmpty() || !modello().leggiFile(percorso))
        return;
    aggiorna();
    // A backdrop picture it names that cannot be read: drawn without, said once.
    if (const QString avviso = modello().avvisoSfondo(); !avviso.isEmpty())
        ui().message(avviso, QStringLiteral("Lumera"), Icon::Exclamation);
}

bool salvaFiguraGrafico(const ModelloGrafico& grafico, const QString& percorso, QSize dimensione)
{
    const QString fine = percorso.right(3).toLower();
    if (fine == QLatin1String("bmp"))
        return immagineGrafico(grafico, dimensione).convertToFormat(QImage::Format_RGB32).save(percorso, "BMP");
    if (fine != QLatin1String("svg"))
        return false;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(dimensione);
    svg.setViewBox(QRect(QPoint(0, 0), dimensione));
    svg.setTitle(grafico.testo("titolo.testo"));
    {
        QPainter p(&svg);
        if (!p.isActive())
            return false;
        disegnaGrafico(p, QRectF(QPointF(0, 0), dimensione), grafico);
    }
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write(buffer.data()) == buffer.data().size() && f.flush();
}

void FinestraGrafico::salva()
{
    const QString percorso = chiediSalva(this);
    if (percorso.isEmpty())
        return;
    // The ending decides, in any case: a chart file, a bitmap, an SVG picture; any other writes nothing.
    const bool scritto = percorso.right(3).compare(QLatin1String("vtc"), Qt::CaseInsensitive) == 0
                             ? modello().scriviFile(percorso)
                             : salvaFiguraGrafico(modello(), percorso, grafico_->size());
    if (!scritto) {
        ui().beep();
        ui().message(QStringLiteral("Il file non è stato salvato"), QStringLiteral("Lumera"), Icon::Exclamation);
    }
}

void FinestraGrafico::inserisci()
{
    OspiteFinestre* o = ospiteFinestre();
    auto* foglio = o ? qobject_cast<Foglio*>(o->finestraCaricata(QStringLiteral("Foglio"))) : nullptr;
    if (!foglio) {
        rifiuto(QStringLiteral("Aprire prima il foglio di lavoro"));
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    grafico_->immagine(grafico_->size().expandedTo(QSize(320, 200))).save(&buffer, "PNG");
    const int r = foglio->modello().LastUsedRow();
    foglio->modello().PlacePicture(2.0, r + 1, 7.0, r + 6, png);
    foglio->aggiorna();
}

void FinestraGrafico::rotazione()
{
    pannello2(QStringLiteral("ESC per fermare rotazione"));
    modello().impostaStile(QStringLiteral("vista.rotazioneAbilitata"), true);
    contesto().consegne.rotazioneattiva = -1;
    // A rotation under way starts over from 0.
    giro_ = 0;
    timer_->start();
}

void FinestraGrafico::passo()
{
    if (contesto().consegne.rotazioneattiva == 0) {
        timer_->stop();
        return;
    }
    modello().impostaStile(QStringLiteral("vista.rotazione"), giro_);
    modello().impostaStile(QStringLiteral("vista.inclinazione"), inclinazioneRotazione(giro_));
    grafico_->repaint();
    giro_ = giro_ + 1 >= 360 ? 0 : giro_ + 1;
}

void FinestraGrafico::fermaRotazione()
{
    contesto().consegne.rotazioneattiva = 0;
    timer_->stop();
    pannello2(QString());
}

bool FinestraGrafico::inRotazione() const { return timer_->isActive(); }

FinestraGrafico* finestraGrafico()
{
    OspiteFinestre* o = ospiteFinestre();
    if (!o)
        return nullptr;
    if (auto* g = qobject_cast<FinestraGrafico*>(o->finestraCaricata(QStringLiteral("grafico"))))
        return g;
    o->mostraFinestra(QStringLiteral("grafico"), false);
    return qobject_cast<FinestraGrafico*>(o->finestraCaricata(QStringLiteral("grafico")));
}

FinestraGrafico* graficoDelMenu()
{
    for (QWidget* w = Grafico::corrente(); w; w = w->parentWidget())
        if (auto* g = qobject_cast<FinestraGrafico*>(w))
            return g;
    return nullptr;
}

}  // namespace lumera
