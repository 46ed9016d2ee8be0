#include "writer/forms/anteprima.h"

#include "writer/anteprima.h"
#include "writer/forms/editor.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace lumera {

PaginaAnteprima::PaginaAnteprima(const EditorTesto* editor, QWidget* parent) : QFrame(parent), editor_(editor)
{
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(120, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(p);
    setAutoFillBackground(true);
}

void PaginaAnteprima::setPagina(int n)
{
    pagina_ = n;
    update();
}

int PaginaAnteprima::zoom() const
{
    if (!editor_)
        return 0;
    const rtf::Page pg = editor_->pagina();
    const double twipsPx = 1440.0 / logicalDpiX();
    return zoomAnteprima(contentsRect().width() * twipsPx, contentsRect().height() * twipsPx, pg.width, pg.height);
}

void PaginaAnteprima::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (!editor_ || pagina_ <= 0)
        return;
    const rtf::Page pg = editor_->pagina();
    const int z = zoom();
    const double pxTwip = logicalDpiX() / 1440.0 * z / 100.0;
    const QSizeF foglio(pg.width * pxTwip, pg.height * pxTwip);
    const QRect c = contentsRect();
    QPainter p(this);
    p.translate(c.x() + (c.width() - foglio.width()) / 2, c.y() + (c.height() - foglio.height()) / 2);
    p.fillRect(QRectF(QPointF(0, 0), foglio), Qt::white);
    editor_->disegnaPagina(p, pagina_, z);
}

namespace {

// The pair of pages by the number of its first page ("1", "3", ...): the box
// never shows the pair's own index (0 for pages 1-2); a page typed brings
// its pair.
class SpinCoppie : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int coppia) const override { return QString::number(2 * coppia + 1); }
    int valueFromText(const QString& testo) const override { return std::max(0, (testo.toInt() - 1) / 2); }
    QValidator::State validate(QString& testo, int&) const override
    {
        if (testo.isEmpty())
            return QValidator::Intermediate;
        bool ok = false;
        const int pagina = testo.toInt(&ok);
        if (!ok || pagina < 1)
            return QValidator::Invalid;
        return (pagina - 1) / 2 <= maximum() ? QValidator::Acceptable : QValidator::Invalid;
    }
};

}  // namespace

FinestraAnteprima::FinestraAnteprima(const EditorTesto* editor, QWidget* parent) : QDialog(parent), editor_(editor)
{
    setObjectName(QStringLiteral("WRITE1"));
    setWindowTitle(QStringLiteral("Anteprima"));
    sinistra_ = new PaginaAnteprima(editor, this);
    sinistra_->setObjectName(QStringLiteral("Picture1"));
    destra_ = new PaginaAnteprima(editor, this);
    destra_->setObjectName(QStringLiteral("Picture2"));
    spin_ = new SpinCoppie(this);
    spin_->setObjectName(QStringLiteral("Spin"));
    spin_->setRange(0, coppiaMassima(editor ? editor->pagine() : 0));
    didascalia_ = new QLabel(this);
    didascalia_->setObjectName(QStringLiteral("Label1"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("Cancel"));
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(spin_, &QSpinBox::valueChanged, this, &FinestraAnteprima::mostraCoppia);

    auto* pagine = new QHBoxLayout;
    pagine->addWidget(sinistra_);
    pagine->addWidget(destra_);
    auto* sotto = new QHBoxLayout;
    sotto->addWidget(didascalia_);
    sotto->addWidget(spin_);
    sotto->addStretch(1);
    sotto->addWidget(chiudi);
    auto* v = new QVBoxLayout(this);
    v->addLayout(pagine, 1);
    v->addLayout(sotto);
    // As large as the screen allows: the pages are scaled to their boxes.
    const QScreen* schermo = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = schermo ? schermo->availableGeometry() : QRect(0, 0, 1024, 768);
    // Room for the frame the window manager draws around it.
    const QSize misura(area.width() - 16, area.height() - 40);
    resize(misura);
    move(area.x() + (area.width() - misura.width()) / 2, area.y() + (area.height() - misura.height()) / 2);
    mostraCoppia(0);
    spin_->setFocus();
}

void FinestraAnteprima::mostraCoppia(int v)
{
    const int n = editor_ ? editor_->pagine() : 0;
    didascalia_->setText(didascaliaAnteprima(v));
    sinistra_->setPagina(paginaAnteprima(v, 0, n));
    destra_->setPagina(paginaAnteprima(v, 1, n));
}

}  // namespace lumera
