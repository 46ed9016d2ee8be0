#include "printing/forms/antep.h"

#include "printing/forms/page_painter.h"
#include "printing/zoom.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QWheelEvent>

namespace lumera {

namespace {
QPointer<Antep> finestra;
constexpr int twip = 15;  // twips per pixel at the design resolution
}

VistaPagina::VistaPagina(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void VistaPagina::imposta(const DocumentoStampa* documento, int pagina, int zoom)
{
    documento_ = documento;
    pagina_ = pagina;
    zoom_ = zoom;
    resize(sizeHint());
    updateGeometry();
    update();
}

QSize VistaPagina::sizeHint() const
{
    const GeometriaPagina g = documento_ ? documento_->geometria : GeometriaPagina{};
    const double u = zoom_ / 100.0 * logicalDpiX() / 72.0;
    return QSize(int(g.larghezza * u) + 1, int(g.altezza * u) + 1);
}

void VistaPagina::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!documento_)
        return;
    disegnaPagina(p, *documento_, pagina_, zoom_ / 100.0 * logicalDpiX() / 72.0);
}

void VistaPagina::wheelEvent(QWheelEvent* e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        emit zoomRichiesto(e->angleDelta().y() > 0 ? passoZoom : -passoZoom);
        e->accept();
        return;
    }
    QWidget::wheelEvent(e);
}

Antep::Antep(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ANTEP"));
    setWindowTitle(QStringLiteral("Anteprima di stampa"));
    setModal(true);
    resize(11655 / twip, 6690 / twip);

    auto* label2 = new QLabel(QStringLiteral("Zoom"), this);
    label2->setGeometry(240 / twip, 240 / twip, 1215 / twip, 225 / twip);
    spinZoom_ = new QSpinBox(this);
    spinZoom_->setObjectName(QStringLiteral("Spin2"));
    spinZoom_->setGeometry(240 / twip, 510 / twip, 1215 / twip, 300 / twip);
    spinZoom_->setRange(zoomMinimo, zoomMassimo);
    spinZoom_->setSingleStep(passoZoom);
    spinZoom_->setValue(zoomDaParametro(zoomParametri()));

    intera_ = new QPushButton(QStringLiteral("Pagina &intera"), this);
    intera_->setObjectName(QStringLiteral("CommandPagina"));
    intera_->setGeometry(120 / twip, 840 / twip, 1455 / twip, 330 / twip);
    intera_->setAutoDefault(false);

    auto* label4 = new QLabel(QStringLiteral("Pagina"), this);
    label4->setGeometry(240 / twip, 1200 / twip, 1215 / twip, 255 / twip);
    spinPagina_ = new QSpinBox(this);
    spinPagina_->setObjectName(QStringLiteral("Spin"));
    spinPagina_->setGeometry(240 / twip, 1470 / twip, 1215 / twip, 300 / twip);
    spinPagina_->setRange(1, 1);
    spinPagina_->setValue(1);

    stampa_ = new QPushButton(QStringLiteral("&Stampa"), this);
    stampa_->setObjectName(QStringLiteral("Command1"));
    stampa_->setGeometry(120 / twip, 2520 / twip, 1455 / twip, 375 / twip);
    stampa_->setDefault(true);
    stampa_->setAutoDefault(true);
    stampante_ = new QPushButton(QStringLiteral("S&tampante"), this);
    stampante_->setObjectName(QStringLiteral("Command2"));
    stampante_->setGeometry(120 / twip, 3120 / twip, 1455 / twip, 375 / twip);
    stampante_->setAutoDefault(false);
    annulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla_->setObjectName(QStringLiteral("Command3"));
    annulla_->setGeometry(120 / twip, 3720 / twip, 1455 / twip, 375 / twip);
    annulla_->setAutoDefault(false);
    pdf_ = new QPushButton(QStringLiteral("Salva in P&DF"), this);
    pdf_->setObjectName(QStringLiteral("CommandPdf"));
    pdf_->setGeometry(120 / twip, 4320 / twip, 1455 / twip, 375 / twip);
    pdf_->setAutoDefault(false);

    scorrimento_ = new QScrollArea(this);
    scorrimento_->setObjectName(QStringLiteral("vsPrinter"));
    scorrimento_->setBackgroundRole(QPalette::Dark);
    scorrimento_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    vista_ = new VistaPagina;
    scorrimento_->setWidget(vista_);
    scorrimento_->setWidgetResizable(false);
    scorrimento_->move(1770 / twip, 120 / twip);

    setTabOrder(spinPagina_, scorrimento_);
    setTabOrder(scorrimento_, spinZoom_);
    setTabOrder(spinZoom_, stampa_);
    setTabOrder(stampa_, stampante_);
    setTabOrder(stampante_, annulla_);
    setTabOrder(annulla_, pdf_);

    // The spin holds the zoom within its bounds: a step past them shows the
    // bound, never 0 or less.
    connect(spinZoom_, &QSpinBox::valueChanged, this, [this] { aggiornaVista(); });
    connect(spinPagina_, &QSpinBox::valueChanged, this, [this] {
        spinPagina_->setMaximum(std::max(1, superficie_ ? superficie_->numeropagine() : 1));
        aggiornaVista();
    });
    connect(vista_, &VistaPagina::zoomRichiesto, this,
            [this](int delta) { spinZoom_->setValue(spinZoom_->value() + delta); });
    connect(stampa_, &QPushButton::clicked, this, [this] { esegui(false); });
    connect(stampante_, &QPushButton::clicked, this, [this] { esegui(true); });
    connect(annulla_, &QPushButton::clicked, this, [this] {
        esito_ = EsitoStampa::Annullato;
        reject();
    });
    connect(pdf_, &QPushButton::clicked, this, [this] { salvaPdf(); });
    connect(intera_, &QPushButton::clicked, this, &Antep::paginaIntera);

    // Most of the screen, never less than designed, centred.
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect r = schermo->availableGeometry();
        resize(QSize(r.width() * 9 / 10, r.height() * 9 / 10).expandedTo(size()).boundedTo(r.size()));
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

void Antep::paginaIntera()
{
    if (!superficie_)
        return;
    const GeometriaPagina& g = superficie_->documento().geometria;
    // The view's room as resizeEvent gives it, also before the window shows.
    const int t = 120 / twip;
    const QSize spazio(width() - 1770 / twip - t - 6, height() - 2 * t - 6);
    spinZoom_->setValue(zoomPaginaIntera(g.larghezza, g.altezza, spazio.width(), spazio.height(), vista_->logicalDpiX()));
}

Antep* Antep::istanza()
{
    if (!finestra)
        finestra = new Antep;
    return finestra;
}

Antep* Antep::caricata() { return finestra; }

void Antep::scarica()
{
    if (finestra)
        delete finestra.data();
}

void Antep::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The page view keeps equal margins above, below and on the right.
    const int t = 120 / twip;
    const int l = 1770 / twip;
    const int h = height() - 2 * t;
    const int w = width() - l - t;
    scorrimento_->resize(w > 0 ? w : scorrimento_->width(), h > 0 ? h : scorrimento_->height());
}

int Antep::zoom() const { return spinZoom_->value(); }
int Antep::paginaMostrata() const { return spinPagina_->value(); }

void Antep::prepara(SuperficieStampa* superficie)
{
    superficie_ = superficie;
    esito_ = EsitoStampa::Annullato;
    spinPagina_->setMaximum(std::max(1, superficie_->numeropagine()));
    spinPagina_->setValue(1);
    // A zoom parameter that is no number: the whole page.
    bool numero = false;
    zoomParametri().trimmed().toInt(&numero);
    if (!numero)
        paginaIntera();
    aggiornaVista();
}

void Antep::aggiornaVista()
{
    if (!superficie_)
        return;
    vista_->imposta(&superficie_->documento(), spinPagina_->value() - 1, spinZoom_->value());
}

void Antep::esegui(bool sceltaStampante)
{
    if (!superficie_)
        return;
    UscitaStampa* u = uscitaStampa();
    const bool stampanteCera = u && u->stampanteDisponibile();
    const EsitoStampa e = sceltaStampante ? superficie_->stampaconscelta() : superficie_->stampatutto();
    esito_ = e;
    if (anteprimaFinita(e, sceltaStampante, stampanteCera))
        accept();
}

void Antep::salvaPdf()
{
    if (!superficie_)
        return;
    const EsitoStampa e = superficie_->salvapdf();
    if (e == EsitoStampa::SalvatoPdf) {
        esito_ = e;
        accept();
    }
}

EsitoStampa Antep::mostra(SuperficieStampa& superficie)
{
    Antep* w = istanza();
    w->prepara(&superficie);
    w->exec();
    const EsitoStampa e = w->esito_;
    // Every way out unloads the window and discards the held document.
    superficie.scarta();
    scarica();
    return e;
}

}  // namespace lumera
