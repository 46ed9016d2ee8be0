#include "writer/forms/editor.h"

#include "core/forms/rtfdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>

namespace lumera {

namespace {

constexpr const char* kMimeRtf = "text/rtf";
constexpr const char* kMimeRtfAlt = "application/rtf";

double px(int twips) { return twips / double(kTwipsPerPixel); }

int campoIn(const QTextDocument* doc, int pos)
{
    if (pos < 0 || pos >= doc->characterCount())
        return 0;
    const QTextBlock b = doc->findBlock(pos);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (pos >= f.position() && pos < f.position() + f.length())
            return campodi(f.charFormat());
    }
    return 0;
}

// Renumbers the fields of a pasted or inserted model from `primo` on.
void rinumera(std::vector<rtf::Paragraph>& ps, int& prossimo, std::map<int, int>& nuovi)
{
    for (rtf::Paragraph& p : ps) {
        for (rtf::Run& r : p.runs)
            if (r.field > 0) {
                auto it = nuovi.find(r.field);
                if (it == nuovi.end())
                    it = nuovi.emplace(r.field, prossimo++).first;
                r.field = it->second;
            }
        for (rtf::Row& row : p.rows)
            for (rtf::Cell& c : row.cells)
                rinumera(c.paragraphs, prossimo, nuovi);
    }
}

void initImageReader()
{
    // Pictures claiming huge sizes are refused before any allocation.
    static const bool fatto = [] {
        QImageReader::setAllocationLimit(256);
        return true;
    }();
    (void)fatto;
}

}  // namespace

// The text on its pages: draws the sheets under the text and passes keys
// and clicks through the editor's rules.
class TestoPaginato : public QGraphicsTextItem {
public:
    explicit TestoPaginato(EditorTesto* editor) : editor_(editor) {}

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        const QSizeF pagina = document()->pageSize();
        if (pagina.height() > 0) {
            const int n = std::max(1, document()->pageCount());
            for (int i = 0; i < n; ++i) {
                const QRectF r(0, i * pagina.height(), pagina.width(), pagina.height());
                painter->fillRect(r, Qt::white);
                painter->setPen(QPen(QColor(160, 160, 160), 0));
                painter->drawRect(r);
            }
        }
        // No focus frame round the page: the caret shows the focus.
        QStyleOptionGraphicsItem senzaCornice(*option);
        senzaCornice.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
        QGraphicsTextItem::paint(painter, &senzaCornice, widget);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // The editor's own clipboard and history: fields keep their numbers.
        const std::pair<QKeySequence::StandardKey, void (EditorTesto::*)()> comandi[] = {
            {QKeySequence::Copy, &EditorTesto::copia},   {QKeySequence::Cut, &EditorTesto::taglia},
            {QKeySequence::Paste, &EditorTesto::incolla}, {QKeySequence::Undo, &EditorTesto::annulla},
            {QKeySequence::Redo, &EditorTesto::ripristina},
        };
        for (const auto& [tasto, comando] : comandi)
            if (e->matches(tasto)) {
                (editor_->*comando)();
                return;
            }
        const QString t = e->text();
        if (!t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QTextCursor c = textCursor();
            if (editor_->sovrascrittura_ && !c.hasSelection() && !c.atBlockEnd())
                c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            // Typing at either end of a field does not extend it.
            if (!c.hasSelection()) {
                const int prima = campoIn(document(), c.position() - 1);
                const int dopo = campoIn(document(), c.position());
                const bool inizioBlocco = c.atBlockStart();
                if ((prima && prima != dopo) || (dopo && (prima != dopo || inizioBlocco))) {
                    QTextCharFormat f = inizioBlocco ? c.blockCharFormat() : c.charFormat();
                    if (prima && !inizioBlocco) {
                        QTextCursor p(document());
                        p.setPosition(c.position());
                        f = p.charFormat();
                    }
                    f.clearProperty(kProprietaCampo);
                    c.setCharFormat(f);
                }
            }
            setTextCursor(c);
        }
        QGraphicsTextItem::keyPressEvent(e);
    }

    void mousePressEvent(QGraphicsSceneMouseEvent* e) override
    {
        emit editor_->mouse(e->button());
        if (e->button() == Qt::RightButton) {
            e->accept();
            return;  // the window's popup menu
        }
        QGraphicsTextItem::mousePressEvent(e);
        emit editor_->cursoreCambiato();
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override
    {
        QGraphicsTextItem::mouseReleaseEvent(e);
        emit editor_->cursoreCambiato();
    }

    void contextMenuEvent(QGraphicsSceneContextMenuEvent* e) override { e->accept(); }

private:
    EditorTesto* editor_;
};

EditorTesto::EditorTesto(QWidget* parent) : QGraphicsView(parent)
{
    initImageReader();
    setScene(new QGraphicsScene(this));
    scene()->setBackgroundBrush(QColor(128, 128, 128));
    testo_ = new TestoPaginato(this);
    testo_->setTextInteractionFlags(Qt::TextEditorInteraction);
    scene()->addItem(testo_);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    // The text takes the keys even before the window is first activated.
    QEvent attiva(QEvent::WindowActivate);
    QApplication::sendEvent(scene(), &attiva);
    scene()->setFocusItem(testo_);
    collega(testo_->document());
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &EditorTesto::vistaCambiata);
    nuovo();
}

QTextDocument* EditorTesto::documento() const { return testo_->document(); }

void EditorTesto::collega(QTextDocument* d)
{
    connect(d, &QTextDocument::contentsChanged, this, [this] {
        if (!caricando_)
            emit cambiato();
    });
    // The scene follows the pages as the layout grows or shrinks.
    connect(d->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { aggiornaScena(); });
}
QTextCursor EditorTesto::cursore() const { return testo_->textCursor(); }
void EditorTesto::setCursore(const QTextCursor& c)
{
    testo_->setTextCursor(c);
    emit cursoreCambiato();
}

void EditorTesto::keyPressEvent(QKeyEvent* e)
{
    emit tasto(e->key());
    if (scene()->focusItem() != testo_)
        scene()->setFocusItem(testo_);
    scene()->sendEvent(testo_, e);
    emit cursoreCambiato();
}

void EditorTesto::focusInEvent(QFocusEvent* e)
{
    QGraphicsView::focusInEvent(e);
    scene()->setFocusItem(testo_);
}

void EditorTesto::resizeEvent(QResizeEvent* e)
{
    QGraphicsView::resizeEvent(e);
    aggiornaScena();
}

void EditorTesto::aggiornaScena()
{
    if (caricando_)
        return;
    const QSizeF p = documento()->pageSize();
    const int n = std::max(1, documento()->pageCount());
    scene()->setSceneRect(QRectF(-20, -20, p.width() + 40, n * std::max(1.0, p.height()) + 40));
    emit vistaCambiata();
}

double EditorTesto::xVista(int twips) const { return viewportTransform().map(QPointF(px(twips), 0)).x(); }

int EditorTesto::twipsVista(double x) const
{
    return int(std::lround(viewportTransform().inverted().map(QPointF(x, 0)).x() * kTwipsPerPixel));
}

rtf::Page EditorTesto::pagina() const { return paginadocumento(*documento()); }

void EditorTesto::setPagina(const rtf::Page& p)
{
    impostapagina(*documento(), p);
    aggiornaScena();
}

rtf::Document EditorTesto::modello() const { return modellodadocumento(*documento()); }

void EditorTesto::setModello(const rtf::Document& m)
{
    const rtf::Page prima = pagina();
    caricando_ = true;
    // Built apart and then shown: the text item would follow every insertion.
    QPointer<QTextDocument> vecchio = documento();
    auto* d = new QTextDocument(this);
    d->setDefaultFont(vecchio->defaultFont());
    d->setDefaultTextOption(vecchio->defaultTextOption());
    d->setUndoRedoEnabled(false);
    documentodamodello(m, *d);
    if (m.page.width <= 0 || m.page.height <= 0)
        impostapagina(*d, prima);
    tabulaBlocchi(*d);
    d->setUndoRedoEnabled(true);
    d->setModified(false);
    testo_->setDocument(d);
    collega(d);
    if (vecchio && vecchio->parent() == this)  // the item deletes its own first one
        vecchio->deleteLater();
    caricando_ = false;
    campo_ = 0;
    setCaratteriControllo(controllo_);
    setCursore(QTextCursor(d));
    aggiornaScena();
}

void EditorTesto::nuovo()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    documento()->setDefaultFont(f);
    QTextOption o = documento()->defaultTextOption();
    o.setFlags(o.flags() & ~(QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators
                             | QTextOption::ShowDocumentTerminator));
    documento()->setDefaultTextOption(o);
    rtf::Document vuoto;
    vuoto.paragraphs.emplace_back();
    vuoto.page = paginaDaFormato(paginaNuova());
    setModello(vuoto);
    setZoom(100);
}

QString EditorTesto::testo() const
{
    QString t = documento()->toPlainText();
    t.remove(QChar(kCampoVuoto));
    return t;
}

void EditorTesto::setSelezione(int inizio, int lunghezza)
{
    QTextCursor c(documento());
    const int fine = documento()->characterCount() - 1;
    c.setPosition(std::clamp(inizio, 0, fine));
    c.setPosition(std::clamp(inizio + lunghezza, 0, fine), QTextCursor::KeepAnchor);
    setCursore(c);
}

int EditorTesto::inizioSelezione() const { return cursore().selectionStart(); }
int EditorTesto::lunghezzaSelezione() const { return cursore().selectionEnd() - cursore().selectionStart(); }

void EditorTesto::setZoom(int percento)
{
    zoom_ = std::clamp(percento, 10, 400);
    setTransform(QTransform::fromScale(zoom_ / 100.0, zoom_ / 100.0));
    emit vistaCambiata();
}

void EditorTesto::setCaratteriControllo(bool mostra)
{
    controllo_ = mostra;
    QTextOption o = documento()->defaultTextOption();
    const QTextOption::Flags segni = QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators
        | QTextOption::ShowDocumentTerminator;
    o.setFlags(mostra ? (o.flags() | segni) : (o.flags() & ~segni));
    documento()->setDefaultTextOption(o);
}

void EditorTesto::setColoreTesto(const QColor& colore)
{
    QTextCharFormat f;
    f.setForeground(colore);
    unisciFormato(f);
}

void EditorTesto::setColoreSfondo(const QColor& colore)
{
    QTextCharFormat f;
    f.setBackground(colore);
    unisciFormato(f);
}

// Onto the selection, or the text typed next.
void EditorTesto::unisciFormato(const QTextCharFormat& f)
{
    QTextCursor c = cursore();
    c.mergeCharFormat(f);
    testo_->setTextCursor(c);
}

void EditorTesto::setTabulazione(int posto, int twips)
{
    if (posto < 1 || posto > 14)
        return;
    tabulazioni_[std::size_t(posto)] = std::max(0, twips);
    applicaTabulazioni();
}

int EditorTesto::tabulazione(int posto) const
{
    return posto >= 1 && posto <= 14 ? tabulazioni_[std::size_t(posto)] : 0;
}

QList<QTextOption::Tab> EditorTesto::tabulazioniQt() const
{
    QList<QTextOption::Tab> tabs;
    for (int i = 1; i <= 14; ++i)
        if (tabulazioni_[std::size_t(i)] > 0)
            tabs << QTextOption::Tab(px(tabulazioni_[std::size_t(i)]), QTextOption::LeftTab);
    std::sort(tabs.begin(), tabs.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    return tabs;
}

// The layout reads each paragraph's own stops, never the document's: every
// paragraph takes the editor's (a new one inherits them from the one split).
void EditorTesto::tabulaBlocchi(QTextDocument& d) const
{
    const QList<QTextOption::Tab> tabs = tabulazioniQt();
    QTextCursor c(&d);
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().tabPositions() != tabs) {
            c.setPosition(b.position());
            QTextBlockFormat f;
            f.setTabPositions(tabs);
            c.mergeBlockFormat(f);
        }
}

void EditorTesto::applicaTabulazioni()
{
    // Tab stops are the editor's, not the text's: no change is raised.
    const bool prima = caricando_;
    caricando_ = true;
    QTextCursor c(documento());
    c.beginEditBlock();
    tabulaBlocchi(*documento());
    c.endEditBlock();
    caricando_ = prima;
    aggiornaScena();
}

std::vector<int> EditorTesto::campi() const
{
    std::vector<int> out;
    for (QTextBlock b = documento()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const int n = campodi(it.fragment().charFormat()))
                if (std::find(out.begin(), out.end(), n) == out.end())
                    out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

bool EditorTesto::intervalloCampo(int numero, int& inizio, int& fine) const
{
    inizio = fine = -1;
    for (QTextBlock b = documento()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (campodi(f.charFormat()) != numero)
                continue;
            if (inizio < 0) {
                inizio = f.position();
                fine = f.position() + f.length();
            } else if (f.position() == fine) {
                fine += f.length();
            } else {
                return true;  // the first run of the field
            }
        }
    return inizio >= 0;
}

bool EditorTesto::setCampoCorrente(int numero)
{
    int a = 0, b = 0;
    if (numero <= 0 || !intervalloCampo(numero, a, b))
        return false;
    campo_ = numero;
    return true;
}

QString EditorTesto::testoCampo() const
{
    int a = 0, b = 0;
    if (campo_ <= 0 || !intervalloCampo(campo_, a, b))
        return QString();
    QTextCursor c(documento());
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    QString t = c.selectedText();
    t.remove(QChar(kCampoVuoto));
    return t;
}

void EditorTesto::setTestoCampo(const QString& t)
{
    int a = 0, b = 0;
    if (campo_ <= 0 || !intervalloCampo(campo_, a, b))
        return;
    QTextCursor c(documento());
    c.setPosition(a + 1);
    QTextCharFormat f = c.charFormat();
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    QString testo = t;
    testo.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    c.insertText(testo.isEmpty() ? QString(QChar(kCampoVuoto)) : testo, f);
}

int EditorTesto::inserisciCampo(const QString& t)
{
    const std::vector<int> esistenti = campi();
    const int n = esistenti.empty() ? 1 : esistenti.back() + 1;
    QTextCursor c = cursore();
    QTextCharFormat f = c.charFormat();
    f.setProperty(kProprietaCampo, n);
    c.insertText(t.isEmpty() ? QString(QChar(kCampoVuoto)) : t, f);
    f.clearProperty(kProprietaCampo);
    c.setCharFormat(f);
    testo_->setTextCursor(c);
    return n;
}

int EditorTesto::pagine() const { return std::max(1, documento()->pageCount()); }

void EditorTesto::disegnaPagina(QPainter& painter, int n, int zoomPercento) const
{
    const QSizeF pagina = documento()->pageSize();
    if (n < 1 || n > pagine() || pagina.height() <= 0)
        return;
    painter.save();
    const double dpi = painter.device() ? painter.device()->logicalDpiX() : 96.0;
    const double s = zoomPercento / 100.0 * dpi / 96.0;
    painter.scale(s, s);
    const QRectF r(0, (n - 1) * pagina.height(), pagina.width(), pagina.height());
    painter.translate(0, -r.top());
    painter.setClipRect(r);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = r;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    documento()->documentLayout()->draw(&painter, ctx);
    painter.restore();
}

void EditorTesto::annulla()
{
    QTextCursor c = cursore();
    documento()->undo(&c);
    testo_->setTextCursor(c);
    riprendiTabulazioni();
}

void EditorTesto::ripristina()
{
    QTextCursor c = cursore();
    documento()->redo(&c);
    testo_->setTextCursor(c);
    riprendiTabulazioni();
}

// A tab stop set or taken away is a step of the history: after undo or redo
// the stops are those the paragraphs carry again.
void EditorTesto::riprendiTabulazioni()
{
    const QList<QTextOption::Tab> tabs = documento()->begin().blockFormat().tabPositions();
    if (tabs == tabulazioniQt())
        return;
    tabulazioni_.fill(0);
    for (qsizetype i = 0; i < tabs.size() && i < 14; ++i)
        tabulazioni_[std::size_t(i + 1)] = int(std::lround(tabs[i].position * kTwipsPerPixel));
    emit vistaCambiata();
}

QMimeData* EditorTesto::datiSelezione() const
{
    const QTextCursor c = cursore();
    if (!c.hasSelection())
        return nullptr;
    QTextDocument parte;
    QTextCursor(&parte).insertFragment(c.selection());
    const rtf::Document m = modellodadocumento(parte);
    auto* dati = new QMimeData;
    const QByteArray rtf = rtf::write(m);
    dati->setData(QString::fromLatin1(kMimeRtf), rtf);
    dati->setData(QString::fromLatin1(kMimeRtfAlt), rtf);
    QString t = c.selection().toPlainText();
    t.remove(QChar(kCampoVuoto));
    t.remove(QChar::ObjectReplacementCharacter);
    dati->setText(t);
    return dati;
}

void EditorTesto::copia()
{
    if (QMimeData* d = datiSelezione())
        QApplication::clipboard()->setMimeData(d);
}

void EditorTesto::taglia()
{
    if (!cursore().hasSelection())
        return;
    copia();
    QTextCursor c = cursore();
    c.removeSelectedText();
    testo_->setTextCursor(c);
}

void EditorTesto::incolla() { inserisciDati(QApplication::clipboard()->mimeData()); }

void EditorTesto::inserisciModelloRinumerato(rtf::Document m)
{
    const std::vector<int> esistenti = campi();
    int prossimo = esistenti.empty() ? 1 : esistenti.back() + 1;
    std::map<int, int> nuovi;
    rinumera(m.paragraphs, prossimo, nuovi);
    QTextCursor c = cursore();
    c.beginEditBlock();
    c.removeSelectedText();
    inseriscimodello(c, m);
    tabulaBlocchi(*documento());
    c.endEditBlock();
    testo_->setTextCursor(c);
}

void EditorTesto::inserisciDati(const QMimeData* dati)
{
    if (!dati)
        return;
    for (const char* tipo : {kMimeRtf, kMimeRtfAlt})
        if (dati->hasFormat(QString::fromLatin1(tipo))) {
            const rtf::ReadResult r = rtf::read(dati->data(QString::fromLatin1(tipo)));
            if (r.ok) {
                inserisciModelloRinumerato(r.document);
                return;
            }
        }
    if (dati->hasImage()) {
        const QImage img = qvariant_cast<QImage>(dati->imageData());
        if (!img.isNull()) {
            rtf::Picture p;
            QBuffer buf(&p.data);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, "PNG");
            p.widthPx = img.width();
            p.heightPx = img.height();
            p.widthTwips = p.widthPx * kTwipsPerPixel;
            p.heightTwips = p.heightPx * kTwipsPerPixel;
            QTextCursor c = cursore();
            c.insertImage(formatoimmagine(*documento(), p));
            testo_->setTextCursor(c);
            return;
        }
    }
    if (dati->hasText()) {
        QTextCursor c = cursore();
        QTextCharFormat f = c.charFormat();
        f.clearProperty(kProprietaCampo);
        c.insertText(dati->text(), f);
        testo_->setTextCursor(c);
    }
}

bool EditorTesto::trovaSuccessivo(const QString& testo, bool maiuscole)
{
    if (testo.isEmpty())
        return false;
    const QTextDocument::FindFlags flags = maiuscole ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    QTextCursor trovato = documento()->find(testo, cursore(), flags);
    if (trovato.isNull())
        trovato = documento()->find(testo, 0, flags);  // once round from the start
    if (trovato.isNull())
        return false;
    testo_->setTextCursor(trovato);
    testo_->ensureVisible(trovato.block().layout()->boundingRect());
    return true;
}

bool EditorTesto::sostituisci(const QString& testo, const QString& con, bool maiuscole)
{
    QTextCursor c = cursore();
    const Qt::CaseSensitivity cs = maiuscole ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (c.hasSelection() && QString::compare(c.selectedText(), testo, cs) == 0) {
        c.insertText(con);
        testo_->setTextCursor(c);
    }
    return trovaSuccessivo(testo, maiuscole);
}

int EditorTesto::sostituisciTutto(const QString& testo, const QString& con, bool maiuscole)
{
    if (testo.isEmpty())
        return 0;
    const QTextDocument::FindFlags flags = maiuscole ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    int n = 0;
    QTextCursor edit(documento());
    edit.beginEditBlock();
    QTextCursor c = documento()->find(testo, 0, flags);
    while (!c.isNull()) {
        c.insertText(con);
        ++n;
        c = documento()->find(testo, c, flags);
    }
    edit.endEditBlock();
    return n;
}

bool EditorTesto::inserisciImmagine(const QString& percorso)
{
    QImageReader lettore(percorso);
    const QByteArray tipo = lettore.format().toLower();
    rtf::Picture p;
    if (tipo == "png" || tipo == "jpeg" || tipo == "jpg") {
        QFile f(percorso);
        if (!f.open(QIODevice::ReadOnly) || f.size() > rtf::MaxPictureBytes) {
            emit errore(1, QStringLiteral("Immagine non caricabile: ") + percorso);
            return false;
        }
        p.data = f.readAll();
        p.kind = tipo == "png" ? rtf::Picture::Kind::Png : rtf::Picture::Kind::Jpeg;
        if (!rtf::pictureSize(p.data, p.kind, p.widthPx, p.heightPx) || p.widthPx <= 0 || p.heightPx <= 0
            || p.widthPx > rtf::MaxPicturePixels || p.heightPx > rtf::MaxPicturePixels || lettore.read().isNull()) {
            emit errore(1, QStringLiteral("Immagine non caricabile: ") + percorso);
            return false;
        }
    } else if (tipo == "bmp" || tipo == "gif" || tipo == "tiff" || tipo == "tif") {
        const QSize dichiarata = lettore.size();
        if (dichiarata.width() > rtf::MaxPicturePixels || dichiarata.height() > rtf::MaxPicturePixels) {
            emit errore(1, QStringLiteral("Immagine non caricabile: ") + percorso);
            return false;
        }
        const QImage img = lettore.read();
        if (img.isNull()) {
            emit errore(1, QStringLiteral("Immagine non caricabile: ") + percorso);
            return false;
        }
        QBuffer buf(&p.data);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        p.kind = rtf::Picture::Kind::Png;
        p.widthPx = img.width();
        p.heightPx = img.height();
    } else {
        emit errore(1, QStringLiteral("Immagine non caricabile: ") + percorso);
        return false;
    }
    p.widthTwips = p.widthPx * kTwipsPerPixel;
    p.heightTwips = p.heightPx * kTwipsPerPixel;
    QTextCursor c = cursore();
    c.insertImage(formatoimmagine(*documento(), p));
    testo_->setTextCursor(c);
    return true;
}

bool EditorTesto::inserisciFile(const QString& percorso, bool rtf)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dati = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    if (rtf) {
        const rtf::ReadResult r = rtf::read(dati);
        if (!r.ok)
            return false;
        inserisciModelloRinumerato(r.document);
        return true;
    }
    QTextCursor c = cursore();
    QTextCharFormat fmt = c.charFormat();
    fmt.clearProperty(kProprietaCampo);
    QString t = testoDaFile(dati);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    c.insertText(t, fmt);
    testo_->setTextCursor(c);
    return true;
}

void EditorTesto::inserisciTabella(int righe, int colonne)
{
    righe = std::clamp(righe, 1, 1000);
    colonne = std::clamp(colonne, 1, rtf::MaxTableColumns);
    const rtf::Page p = pagina();
    const int larghezza = std::max(1440, p.width - p.left - p.right);
    rtf::Document m;
    rtf::Paragraph t;
    for (int r = 0; r < righe; ++r) {
        rtf::Row row;
        for (int c = 0; c < colonne; ++c) {
            rtf::Cell cell;
            cell.width = std::max(1, larghezza / colonne);
            cell.border = 10;
            cell.paragraphs.emplace_back();
            row.cells.push_back(cell);
        }
        t.rows.push_back(row);
    }
    m.paragraphs.push_back(t);
    QTextCursor c = cursore();
    c.beginEditBlock();
    if (!c.atBlockStart() || c.block().length() > 1)
        c.insertBlock();
    inseriscimodello(c, m);
    tabulaBlocchi(*documento());
    c.endEditBlock();
    if (QTextTable* tab = c.currentTable(); !tab) {
        // Into the first cell of the new table.
        c.movePosition(QTextCursor::PreviousBlock);
        if (QTextTable* prima = c.currentTable())
            c = prima->cellAt(0, 0).firstCursorPosition();
    }
    testo_->setTextCursor(c);
}

bool EditorTesto::inTabella() const { return cursore().currentTable() != nullptr; }

bool EditorTesto::impostaBordiTabella(int twips)
{
    QTextTable* t = cursore().currentTable();
    if (!t)
        return false;
    QTextCursor edit(documento());
    edit.beginEditBlock();
    for (int r = 0; r < t->rows(); ++r)
        for (int c = 0; c < t->columns(); ++c) {
            QTextTableCell cell = t->cellAt(r, c);
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.setProperty(QTextFormat::UserProperty + 5, std::max(0, twips));
            cf.setBorder(twips > 0 ? std::max(1.0, px(twips)) : 0.0);
            cf.setBorderStyle(twips > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
            cf.setBorderBrush(QBrush(Qt::black));
            cell.setFormat(cf);
        }
    edit.endEditBlock();
    return true;
}

}  // namespace lumera
