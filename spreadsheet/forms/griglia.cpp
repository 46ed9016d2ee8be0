#include "spreadsheet/forms/griglia.h"

#include "core/forms/registro.h"

#include "core/ui.h"
#include "spreadsheet/comandifoglio.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace lumera {

namespace {

QColor coloreDa(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

GrigliaFoglio::GrigliaFoglio(ModelloFoglio* foglio, QWidget* parent) : QAbstractScrollArea(parent), foglio_(foglio)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setMouseTracking(false);
    editor_ = new QLineEdit(viewport());
    editor_->hide();
    editor_->installEventFilter(this);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    aggiornaBarre();
}

int GrigliaFoglio::larghezzaColonna(int colonna) const
{
    return int(std::lround(pixelColonna(foglio_->ColumnWidthOf(colonna)) * scala()));
}

int GrigliaFoglio::altezzaRiga(int riga) const
{
    return int(std::lround(puntiRiga(foglio_->RowHeightOf(riga)) * 4.0 / 3.0 * scala()));
}

void GrigliaFoglio::aggiornaBarre()
{
    // Room to go on a screen or two beyond the used area.
    const int righe = std::min(kRigheFoglio, std::max(foglio_->LastUsedRow(), foglio_->CurrentRow()) + 100);
    const int colonne = std::min(kColonneFoglio, std::max(foglio_->LastUsedColumn(), foglio_->CurrentColumn()) + 26);
    verticalScrollBar()->setRange(0, righe - 1);
    horizontalScrollBar()->setRange(0, colonne - 1);
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height() / std::max(1, altezzaRiga(1))));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width() / std::max(1, larghezzaColonna(1))));
}

void GrigliaFoglio::aggiorna()
{
    aggiornaBarre();
    viewport()->update();
}

QRect GrigliaFoglio::rettangoloCella(int riga, int colonna) const
{
    int x = intestazioneRighe_, y = intestazioneColonne_;
    for (int c = primaColonnaVisibile(); c < colonna && x < viewport()->width(); ++c)
        x += larghezzaColonna(c);
    for (int r = primaRigaVisibile(); r < riga && y < viewport()->height(); ++r)
        y += altezzaRiga(r);
    if (colonna < primaColonnaVisibile() || riga < primaRigaVisibile())
        return {};
    return QRect(x, y, larghezzaColonna(colonna), altezzaRiga(riga));
}

bool GrigliaFoglio::cellaIn(const QPoint& p, int& riga, int& colonna) const
{
    if (p.x() < intestazioneRighe_ || p.y() < intestazioneColonne_)
        return false;
    int x = intestazioneRighe_;
    colonna = primaColonnaVisibile();
    while (colonna < kColonneFoglio && x + larghezzaColonna(colonna) <= p.x()) {
        x += larghezzaColonna(colonna);
        ++colonna;
    }
    int y = intestazioneColonne_;
    riga = primaRigaVisibile();
    while (riga < kRigheFoglio && y + altezzaRiga(riga) <= p.y()) {
        y += altezzaRiga(riga);
        ++riga;
    }
    return true;
}

namespace {

// Scrolls one bar so that line `indice` (a row or a column) is whole in
// `spazio` pixels: to it when above the view, else to the first line from
// which it still fits.
template <typename Misura>
void mostraLinea(QScrollBar* barra, int indice, int spazio, Misura misura)
{
    const int primaVisibile = barra->value() + 1;
    if (indice < primaVisibile) {
        barra->setValue(indice - 1);
        return;
    }
    int prima = indice;
    while (prima > 1 && spazio - misura(prima) >= misura(prima - 1)) {
        spazio -= misura(prima);
        --prima;
    }
    if (prima > primaVisibile)
        barra->setValue(prima - 1);
}

}  // namespace

void GrigliaFoglio::mostraCella(int riga, int colonna)
{
    if (riga > verticalScrollBar()->maximum() || colonna > horizontalScrollBar()->maximum())
        aggiornaBarre();
    mostraLinea(verticalScrollBar(), riga, viewport()->height() - intestazioneColonne_,
                [this](int r) { return altezzaRiga(r); });
    mostraLinea(horizontalScrollBar(), colonna, viewport()->width() - intestazioneRighe_,
                [this](int c) { return larghezzaColonna(c); });
}

const QImage& GrigliaFoglio::immagine(const ImmagineFoglio& im)
{
    auto it = immagini_.find(im.id);
    if (it == immagini_.end())
        it = immagini_.insert(im.id, QImage::fromData(im.png));
    return *it;
}

void GrigliaFoglio::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    p.fillRect(area, palette().base());
    const ModelloFoglio& f = *foglio_;
    const AreaCelle sel = f.selezione();
    // Edges of the visible columns and rows.
    std::vector<int> xs{intestazioneRighe_}, ys{intestazioneColonne_};
    int ultimaColonna = primaColonnaVisibile(), ultimaRiga = primaRigaVisibile();
    for (int c = primaColonnaVisibile(); xs.back() < area.width() && c <= kColonneFoglio; ++c, ultimaColonna = c)
        xs.push_back(xs.back() + larghezzaColonna(c));
    for (int r = primaRigaVisibile(); ys.back() < area.height() && r <= kRigheFoglio; ++r, ultimaRiga = r)
        ys.push_back(ys.back() + altezzaRiga(r));
    --ultimaColonna;
    --ultimaRiga;
    const int c0 = primaColonnaVisibile(), r0 = primaRigaVisibile();
    const QColor grigia(210, 210, 210);
    QFont base = font();
    base.setPointSizeF(10 * scala());

    for (int r = r0; r <= ultimaRiga; ++r)
        for (int c = c0; c <= ultimaColonna; ++c) {
            const QRect cella(xs[size_t(c - c0)], ys[size_t(r - r0)], xs[size_t(c - c0 + 1)] - xs[size_t(c - c0)],
                              ys[size_t(r - r0 + 1)] - ys[size_t(r - r0)]);
            const FormatoCella fc = f.formato(r, c);
            const bool selezionata =
                r >= sel.primaRiga && r <= sel.ultimaRiga && c >= sel.primaColonna && c <= sel.ultimaColonna;
            if (fc.motivo > 0)
                p.fillRect(cella, coloreDa(fc.motivo == 1 ? fc.primoPiano : fc.sfondo));
            if (selezionata && !(r == f.CurrentRow() && c == f.CurrentColumn()))
                p.fillRect(cella, QColor(0, 90, 200, 50));
            if (f.GridOnScreen()) {
                p.setPen(grigia);
                p.drawLine(cella.topRight(), cella.bottomRight());
                p.drawLine(cella.bottomLeft(), cella.bottomRight());
            }
            auto lato = [&](const LatoBordo& l, QPoint a, QPoint b) {
                if (l.stile == 0)
                    return;
                QPen pen(coloreDa(l.colore));
                pen.setWidth(l.stile == 2 ? 2 : 1);
                if (l.stile == 4)
                    pen.setStyle(Qt::DashLine);
                p.setPen(pen);
                p.drawLine(a, b);
                if (l.stile == 6) {
                    const QPoint d = a.y() == b.y() ? QPoint(0, -2) : QPoint(-2, 0);
                    p.drawLine(a + d, b + d);
                }
            };
            lato(fc.sotto, cella.bottomLeft(), cella.bottomRight());
            lato(fc.sopra, cella.topLeft(), cella.topRight());
            lato(fc.sinistro, cella.topLeft(), cella.bottomLeft());
            lato(fc.destro, cella.topRight(), cella.bottomRight());
            const QString testo = f.CellText(r, c);
            if (testo.isEmpty())
                continue;
            QFont ft = base;
            if (!fc.carattere.isEmpty())
                ft.setFamily(fc.carattere);
            if (fc.corpo > 0)
                ft.setPointSizeF(fc.corpo * scala());
            ft.setBold(fc.grassetto);
            ft.setItalic(fc.corsivo);
            ft.setUnderline(fc.sottolineato);
            ft.setStrikeOut(fc.barrato);
            p.setFont(ft);
            p.setPen(coloreDa(fc.coloreTesto));
            int h = fc.orizzontale;
            if (h == 1)
                h = f.tipoCella(r, c) == TipoCella::Testo ? 2 : 4;
            Qt::Alignment al = h == 2 ? Qt::AlignLeft : h == 4 ? Qt::AlignRight : Qt::AlignHCenter;
            al |= fc.verticale == 1 ? Qt::AlignTop : fc.verticale == 2 ? Qt::AlignVCenter : Qt::AlignBottom;
            p.save();
            p.setClipRect(cella);
            p.drawText(cella.adjusted(2, 0, -2, 0), int(al) | (fc.aCapo ? Qt::TextWordWrap : 0), testo);
            p.restore();
        }
    // Pictures over the cells.
    for (const ImmagineFoglio& im : f.immagini()) {
        const int c = int(std::floor(im.sinistra)), r = int(std::floor(im.alto));
        if (c > ultimaColonna || r > ultimaRiga || im.destra < c0 || im.basso < r0)
            continue;
        auto x = [&](double pos) {
            const int col = int(std::floor(pos));
            if (col < c0)
                return double(intestazioneRighe_) - (c0 - pos) * larghezzaColonna(col);
            if (col > ultimaColonna)
                return double(xs.back());
            return xs[size_t(col - c0)] + (pos - col) * larghezzaColonna(col);
        };
        auto y = [&](double pos) {
            const int riga = int(std::floor(pos));
            if (riga < r0)
                return double(intestazioneColonne_) - (r0 - pos) * altezzaRiga(riga);
            if (riga > ultimaRiga)
                return double(ys.back());
            return ys[size_t(riga - r0)] + (pos - riga) * altezzaRiga(riga);
        };
        p.save();
        p.setClipRect(QRect(intestazioneRighe_, intestazioneColonne_, area.width(), area.height()));
        p.drawImage(QRectF(QPointF(x(im.sinistra), y(im.alto)), QPointF(x(im.destra), y(im.basso))), immagine(im));
        p.restore();
    }
    // The current cell.
    const QRect corrente = rettangoloCella(f.CurrentRow(), f.CurrentColumn());
    if (corrente.isValid()) {
        p.setPen(QPen(palette().highlight().color(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(corrente.adjusted(1, 1, -1, -1));
    }
    // Headings.
    if (intestazioneRighe_ == 0)
        return;
    p.setFont(font());
    p.fillRect(QRect(0, 0, area.width(), intestazioneColonne_), palette().button());
    p.fillRect(QRect(0, 0, intestazioneRighe_, area.height()), palette().button());
    p.setPen(palette().buttonText().color());
    for (int c = c0; c <= ultimaColonna; ++c) {
        const QRect t(xs[size_t(c - c0)], 0, xs[size_t(c - c0 + 1)] - xs[size_t(c - c0)], intestazioneColonne_);
        p.drawText(t, Qt::AlignCenter, ModelloFoglio::nomeColonna(c));
        p.drawLine(t.topRight(), t.bottomRight());
    }
    for (int r = r0; r <= ultimaRiga; ++r) {
        const QRect t(0, ys[size_t(r - r0)], intestazioneRighe_, ys[size_t(r - r0 + 1)] - ys[size_t(r - r0)]);
        p.drawText(t, Qt::AlignCenter, QString::number(r));
        p.drawLine(t.bottomLeft(), t.bottomRight());
    }
}

void GrigliaFoglio::vaiA(int riga, int colonna, bool estendi)
{
    riga = std::clamp(riga, 1, kRigheFoglio);
    colonna = std::clamp(colonna, 1, kColonneFoglio);
    if (estendi) {
        // The sheet keeps the selection's top-left cell current; the grid
        // remembers the corner the keys move.
        foglio_->SelectCells(ancoraRiga_, ancoraColonna_, riga, colonna);
    } else {
        foglio_->GoToCell(riga, colonna);
        ancoraRiga_ = riga;
        ancoraColonna_ = colonna;
    }
    estremoRiga_ = riga;
    estremoColonna_ = colonna;
    mostraCella(riga, colonna);
    viewport()->update();
    emit cellaCorrenteCambiata(foglio_->CurrentRow(), foglio_->CurrentColumn());
}

bool GrigliaFoglio::inModifica() const
{
    return editor_->isVisible();
}

void GrigliaFoglio::mostraIntestazioni(bool visibili)
{
    intestazioneRighe_ = visibili ? kIntestazioneRighe : 0;
    intestazioneColonne_ = visibili ? kIntestazioneColonne : 0;
    aggiorna();
}

bool GrigliaFoglio::cellaGrigia(const ModelloFoglio& foglio, int riga, int colonna)
{
    return foglio.formato(riga, colonna).primoPiano == 0xC0C0C0;
}

bool GrigliaFoglio::protetta(int riga, int colonna) const
{
    return protezione && protezione(riga, colonna);
}

void GrigliaFoglio::iniziaModifica(const QString& testo)
{
    const int r = foglio_->CurrentRow(), c = foglio_->CurrentColumn();
    if (protetta(r, c)) {
        rifiuto(QStringLiteral("Cella protetta: non si modifica"));
        return;
    }
    if (!foglio_->iniziaModifica(r, c))
        return;
    mostraCella(r, c);
    editRiga_ = r;
    editColonna_ = c;
    editor_->setText(testo.isNull() ? foglio_->testoImmesso(r, c) : testo);
    editor_->setGeometry(rettangoloCella(r, c).adjusted(0, 0, 40, 0));
    editor_->show();
    editor_->setFocus();
}

bool GrigliaFoglio::confermaModifica()
{
    if (!inModifica())
        return true;
    if (!immettiTesto(*foglio_, editRiga_, editColonna_, editor_->text())) {
        // Said in the status bar, the text kept for correction with what it
        // names ("Funzione sconosciuta: SOMMA") selected, so typing replaces it.
        const QString errore = foglio_->ultimoErrore();
        if (errore.isEmpty()) {
            rifiuto(QStringLiteral("Testo non accettato dalla cella"));
            return false;
        }
        rifiuto(errore);
        const qsizetype dove = errore.indexOf(QStringLiteral(": "));
        const QString nominato = dove < 0 ? QString() : errore.mid(dove + 2);
        const qsizetype nelTesto = nominato.isEmpty() ? -1 : editor_->text().indexOf(nominato);
        if (nelTesto >= 0)
            editor_->setSelection(int(nelTesto), int(nominato.size()));
        return false;
    }
    editor_->hide();
    setFocus();
    aggiornaBarre();
    viewport()->update();
    emit modificato();
    return true;
}

void GrigliaFoglio::annullaModifica()
{
    editor_->hide();
    setFocus();
}

bool GrigliaFoglio::eventFilter(QObject* o, QEvent* e)
{
    if (o == editor_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Escape:
            annullaModifica();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (confermaModifica())
                keyPressEvent(k);
            return true;
        default:
            break;
        }
    }
    return QAbstractScrollArea::eventFilter(o, e);
}

void GrigliaFoglio::keyPressEvent(QKeyEvent* e)
{
    const bool estendi = e->modifiers() & Qt::ShiftModifier;
    // Keys move the selection's moving corner; without Shift that is the current cell.
    const int r = estendi ? estremoRiga_ : foglio_->CurrentRow();
    const int c = estendi ? estremoColonna_ : foglio_->CurrentColumn();
    const int pagina = std::max(1, verticalScrollBar()->pageStep() - 1);
    switch (e->key()) {
    case Qt::Key_Up:
        vaiA(r - 1, c, estendi);
        return;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        vaiA(r + 1, c, estendi && e->key() == Qt::Key_Down);
        return;
    case Qt::Key_Left:
        vaiA(r, c - 1, estendi);
        return;
    case Qt::Key_Right:
    case Qt::Key_Tab:
        vaiA(r, c + 1, estendi && e->key() == Qt::Key_Right);
        return;
    case Qt::Key_Backtab:
        vaiA(r, c - 1, false);
        return;
    case Qt::Key_PageDown:
        vaiA(r + pagina, c, estendi);
        return;
    case Qt::Key_PageUp:
        vaiA(r - pagina, c, estendi);
        return;
    case Qt::Key_Home:
        vaiA(e->modifiers() & Qt::ControlModifier ? 1 : r, 1, estendi);
        return;
    case Qt::Key_F2:
        iniziaModifica();
        return;
    case Qt::Key_Delete: {
        const AreaCelle a = foglio_->selezione();
        if (protetta(foglio_->CurrentRow(), foglio_->CurrentColumn())) {
            rifiuto(QStringLiteral("Cella protetta: non si cancella"));
            return;
        }
        foglio_->ClearCells(a.primaRiga, a.primaColonna, a.ultimaRiga, a.ultimaColonna, 3);
        viewport()->update();
        emit modificato();
        return;
    }
    default:
        break;
    }
    const QString t = e->text();
    if (!t.isEmpty() && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        iniziaModifica(t);
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void GrigliaFoglio::mousePressEvent(QMouseEvent* e)
{
    int r = 0, c = 0;
    if (!cellaIn(e->position().toPoint(), r, c))
        return;
    if (inModifica() && !confermaModifica())
        return;
    setFocus();
    const AreaCelle a = foglio_->selezione();
    const bool dentro = r >= a.primaRiga && r <= a.ultimaRiga && c >= a.primaColonna && c <= a.ultimaColonna;
    if (e->button() == Qt::RightButton) {
        if (!dentro)
            vaiA(r, c, false);
        emit menuRichiesto(e->globalPosition().toPoint());
        return;
    }
    vaiA(r, c, e->modifiers() & Qt::ShiftModifier);
}

void GrigliaFoglio::mouseMoveEvent(QMouseEvent* e)
{
    int r = 0, c = 0;
    if ((e->buttons() & Qt::LeftButton) && cellaIn(e->position().toPoint(), r, c))
        vaiA(r, c, true);
}

void GrigliaFoglio::mouseDoubleClickEvent(QMouseEvent* e)
{
    int r = 0, c = 0;
    if (cellaIn(e->position().toPoint(), r, c)) {
        vaiA(r, c, false);
        iniziaModifica();
    }
}

void GrigliaFoglio::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    aggiornaBarre();
}

void GrigliaFoglio::scrollContentsBy(int, int)
{
    if (inModifica())
        confermaModifica();
    viewport()->update();
}

}  // namespace lumera
