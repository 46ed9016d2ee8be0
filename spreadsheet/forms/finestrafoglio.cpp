#include "spreadsheet/forms/finestrafoglio.h"

#include "spreadsheet/tabella.h"

#include "core/context.h"
#include "core/forms/caratteri.h"
#include "core/forms/convenzioni.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/ricerca.h"
#include "spreadsheet/forms/finestragrafico.h"
#include "spreadsheet/forms/griglia.h"
#include "spreadsheet/stampafoglio.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumera {

namespace {

constexpr int kLato = 25;  // a button, 375 twips

// A button picture of the theme, else a drawn letter.
QIcon iconaBottone(const char* tema, const QString& lettera)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, lettera);
    p.end();
    return iconaTema(QString::fromLatin1(tema), QIcon(pm));
}

// The border buttons' sides: left, right, top, bottom; −1 keeps, 0 removes.
struct LatiBordo {
    int sinistro, destro, sopra, sotto, colore;
};
constexpr LatiBordo kBordi[12] = {
    {0, 0, 0, 0, -1},     {1, -1, -1, -1, 4}, {-1, -1, 1, -1, 4}, {-1, 1, -1, -1, 4},
    {-1, -1, -1, 1, 4},   {2, -1, -1, -1, 4}, {-1, -1, 2, -1, 4}, {-1, 2, -1, -1, 4},
    {-1, -1, -1, 2, 4},   {-1, -1, 6, -1, 4}, {-1, -1, -1, 6, 4}, {-1, -1, -1, 4, 4},
};

// Our own pictures where the theme has none: drawn on 20x20, in colour.
QIcon iconaDisegnata(const std::function<void(QPainter&)>& disegna)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    disegna(p);
    p.end();
    return QIcon(pm);
}

// "Carica dati": a small sheet and the arrow of what comes into it.
QIcon iconaCaricaDati()
{
    return iconaDisegnata([](QPainter& p) {
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 7.5, 15, 10));
        for (double y : {10.8, 14.2})
            p.drawLine(QPointF(2.5, y), QPointF(17.5, y));
        for (double x : {7.5, 12.5})
            p.drawLine(QPointF(x, 7.5), QPointF(x, 17.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 110, 200));
        p.drawRect(QRectF(8.5, 0.5, 3, 4));
        p.drawPolygon(QPolygonF({QPointF(6, 4.5), QPointF(14, 4.5), QPointF(10, 8.5)}));
    });
}

// "Grafico": three bars on their axis.
QIcon iconaGrafico()
{
    return iconaDisegnata([](QPainter& p) {
        const QColor colori[] = {QColor(30, 110, 200), QColor(210, 70, 50), QColor(60, 160, 70)};
        const double alti[] = {8, 14, 11};
        for (int i = 0; i < 3; ++i)
            p.fillRect(QRectF(4 + i * 4.5, 18 - alti[i], 3.5, alti[i]), colori[i]);
        p.setPen(QPen(QColor(60, 60, 60), 1.2));
        p.drawLine(QPointF(2, 2), QPointF(2, 18.5));
        p.drawLine(QPointF(2, 18.5), QPointF(18.5, 18.5));
    });
}

// "Colore sfondo cella": a cell filled with colour.
QIcon iconaSfondo()
{
    return iconaDisegnata([](QPainter& p) {
        p.fillRect(QRectF(3, 5, 14, 10), QColor(255, 210, 60));
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.drawRect(QRectF(2.5, 4.5, 15, 11));
        p.setPen(QPen(QColor(200, 60, 40), 2));
        p.drawLine(QPointF(3, 18), QPointF(17, 18));
    });
}

// A cell outline, dotted, with the line the button applies.
QIcon iconaBordo(const LatiBordo& b)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::white);
    QPainter p(&pm);
    const QRect r(3, 3, 13, 13);
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawRect(r);
    auto linea = [&](int stile, QLine l, QPoint spinta) {
        if (stile <= 0)
            return;
        QPen pen(Qt::black, stile == 2 || stile == 4 ? 3 : 1, stile == 4 ? Qt::DashLine : Qt::SolidLine);
        p.setPen(pen);
        p.drawLine(l);
        if (stile == 6)
            p.drawLine(l.translated(spinta));
    };
    linea(b.sinistro, QLine(r.topLeft(), r.bottomLeft()), {2, 0});
    linea(b.destro, QLine(r.topRight(), r.bottomRight()), {-2, 0});
    linea(b.sopra, QLine(r.topLeft(), r.topRight()), {0, 2});
    linea(b.sotto, QLine(r.bottomLeft(), r.bottomRight()), {0, -2});
    p.end();
    return QIcon(pm);
}

constexpr const char* kMessaggioCancella = "Cancellare il foglio ";

}  // namespace

Foglio::Foglio(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Foglio"));
    setWindowTitle(QStringLiteral("Foglio elettronico"));
    chiediPosizione(this, QPoint(5, 5));

    griglia_ = new GrigliaFoglio(&modello_, this);
    griglia_->setObjectName(QStringLiteral("F1Book1"));
    modello_.StartEdit = [this](int, int, bool&) { fogliomodificato_ = 1; };

    auto* barra = new QHBoxLayout;
    barra->setSpacing(0);
    auto aggiungi = [&](const QString& nome, const QString& sugg, const QIcon& icona, std::function<void()> azione) {
        barra->addWidget(nuovoBottone(nome, sugg, icona, std::move(azione)));
    };
    aggiungi("CSCmdBtn18", "Nuovo foglio", iconaBottone("document-new", "N"), [this] { nuovoFoglio(); });
    aggiungi("CSCmdBtn1", "Apri nuovo foglio", iconaBottone("document-open", "A"), [this] { apriFoglio(); });
    aggiungi("CSCmdBtn2", "Salva foglio", iconaBottone("document-save", "S"), [this] { salvaFoglio(); });
    aggiungi("CSCmdBtn4", "Stampa", iconaBottone("document-print", "P"), [this] { stampa(); });
    aggiungi("CSCmdBtn5", "Taglia", iconaBottone("edit-cut", "X"), [this] { taglia(); });
    aggiungi("CSCmdBtn6", "Copia", iconaBottone("edit-copy", "C"), [this] { copia(); });
    aggiungi("CSCmdBtn7", "Incolla", iconaBottone("edit-paste", "V"), [this] { incolla(); });
    aggiungi("CSCmdBtn8", "Ordina crescente", iconaBottone("view-sort-ascending", "↑"), [this] { ordina(false); });
    aggiungi("CSCmdBtn9", "Ordina descrescente", iconaBottone("view-sort-descending", "↓"),
             [this] { ordina(true); });
    aggiungi("CSCmdBtn3", "Caratteri e colori", iconaBottone("preferences-desktop-font", "F"), [this] { caratteri(); });
    aggiungi("CSCmdBtn16", "Colore sfondo cella", iconaTema(QStringLiteral("color-fill"), iconaSfondo()), [this] { coloreSfondo(); });
    aggiungi("CSCmdBtn13", "Allinea a sinistra", iconaBottone("format-justify-left", "⇤"), [this] { allinea(2); });
    aggiungi("CSCmdBtn14", "Centra", iconaBottone("format-justify-center", "≡"), [this] { allinea(3); });
    aggiungi("CSCmdBtn15", "Allinea a destra", iconaBottone("format-justify-right", "⇥"), [this] { allinea(4); });
    aggiungi("CSCmdBtn11", "Centra fra le celle", iconaBottone("format-justify-fill", "↔"), [this] { allinea(7); });
    aggiungi("CSCmdBtn10", "Mostra/nasconde griglia", iconaBottone("view-grid", "#"), [this] { cambiaGriglia(); });
    aggiungi("CSCmdBtn26", "Bordi", iconaBordo({1, 1, 1, 1, 0}), [this] { cambiaBordi(); });
    zoom_ = new QComboBox(this);
    zoom_->setObjectName(QStringLiteral("Combo1"));
    for (const char* z : {"25", "50", "60", "70", "80", "90", "100", "150", "200", "300", "400"})
        zoom_->addItem(QString::fromLatin1(z));
    zoom_->setCurrentText(QStringLiteral("100"));
    modello_.ZoomPercent(100);
    connect(zoom_, &QComboBox::activated, this, [this] {
        modello_.ZoomPercent(zoom_->currentText().toInt());
        griglia_->aggiorna();
    });
    barra->addSpacing(4);
    barra->addWidget(zoom_);
    barra->addSpacing(4);
    aggiungi("CSCmdBtn12", "Carica dati", iconaTema(QStringLiteral("document-import"), iconaCaricaDati()), [this] { caricaDati(); });
    aggiungi("CSCmdBtn17", "Grafico", iconaTema(QStringLiteral("office-chart-bar"), iconaGrafico()), [this] { grafico(); });
    barra->addStretch();

    testo1_ = new QLineEdit(this);
    testo1_->setObjectName(QStringLiteral("TEXT1"));
    testo1_->setFixedWidth(361);
    testo1_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(testo1_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (OspiteFinestre* o = ospiteFinestre())
            o->apriMenuModifica(testo1_, testo1_->mapToGlobal(p));
    });
    connect(testo1_, &QLineEdit::editingFinished, this, [this] {
        modello_.WorkbookTitle(testo1_->text());
        modello_.SheetLabel(1, testo1_->text());
    });

    connect(griglia_, &GrigliaFoglio::menuRichiesto, this, [](const QPoint& p) {
        if (OspiteFinestre* o = ospiteFinestre())
            o->apriMenu(QStringLiteral("pop3"), p);
    });

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 8, 0, 0);
    l->setSpacing(6);
    auto* rigaBarra = new QHBoxLayout;
    rigaBarra->setContentsMargins(8, 0, 8, 0);
    rigaBarra->addLayout(barra);
    l->addLayout(rigaBarra);
    auto* rigaNome = new QHBoxLayout;
    rigaNome->setContentsMargins(8, 0, 8, 0);
    rigaNome->addWidget(testo1_);
    rigaNome->addStretch();
    l->addLayout(rigaNome);
    l->addWidget(griglia_, 1);

    // The border panel floats over the upper right of the sheet.
    frame1_ = new QFrame(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setFrameShape(QFrame::Panel);
    frame1_->setFrameShadow(QFrame::Raised);
    frame1_->setAutoFillBackground(true);
    auto* g = new QGridLayout(frame1_);
    g->setContentsMargins(6, 6, 6, 6);
    g->setSpacing(2);
    for (int i = 0; i < 12; ++i) {
        auto* b = nuovoBottone(QStringLiteral("bordo(%1)").arg(i), QString(), iconaBordo(kBordi[i]),
                               [this, i] { bordo(i); });
        b->setParent(frame1_);
        g->addWidget(b, i / 4, i % 4);
    }
    frame1_->adjustSize();
    frame1_->hide();

    impostaNome(QStringLiteral("Foglio1"));
    resize(642, 332);  // 9630 × 4980 twips

    // The sheet first (it has the focus at opening), then the bar in reading order.
    for (auto& [nome, b] : bottoni_)
        b->setFocusPolicy(Qt::NoFocus);
    catenaTab({griglia_, zoom_, testo1_});
    setFocusProxy(griglia_);
    filtraTasti();

    chiediApri = [](QWidget* p) {
        return QFileDialog::getOpenFileName(p, QString(), QString(), QStringLiteral("Foglio elettronico (*.xlsx)"));
    };
    chiediSalva = [](const QString& proposto, QWidget* p) {
        return QFileDialog::getSaveFileName(p, QStringLiteral("Lumera"), proposto,
                                            QStringLiteral("Foglio elettronico (*.xlsx)"));
    };
    chiediColore = [](const QColor& iniziale, QWidget* p) { return QColorDialog::getColor(iniziale, p); };
    chiediConto = [](const QString& testo, QWidget* p) { return apriRicerca(1, testo, p); };
}

Foglio::~Foglio() = default;

QToolButton* Foglio::nuovoBottone(const QString& nome, const QString& suggerimento, const QIcon& icona,
                                  std::function<void()> azione)
{
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    b->setToolTip(suggerimento);
    b->setIcon(icona);
    b->setFixedSize(kLato, kLato);
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(false);
    connect(b, &QToolButton::clicked, this, std::move(azione));
    bottoni_[nome] = b;
    return b;
}

QToolButton* Foglio::bottone(const QString& nome) const
{
    auto it = bottoni_.find(nome);
    return it == bottoni_.end() ? nullptr : it->second;
}

void Foglio::filtraTasti()
{
    // The window sees every key before its controls (F5 wherever the focus is).
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool Foglio::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5) {
        ricercaConto();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void Foglio::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    collocaPannello();
}

void Foglio::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    collocaPannello();
}

void Foglio::collocaPannello()
{
    frame1_->move(std::max(0, width() - frame1_->width() - 16), griglia_->y() + 4);
    frame1_->raise();
}

void Foglio::allaGriglia()
{
    griglia_->aggiorna();
    griglia_->setFocus();
}

void Foglio::impostaNome(const QString& nome)
{
    modello_.WorkbookTitle(nome);
    modello_.SheetLabel(1, nome);
    testo1_->setText(nome);
}

void Foglio::mostraCaricaDati(bool visibile) { bottoni_["CSCmdBtn12"]->setVisible(visibile); }
void Foglio::mostraGrafico(bool visibile) { bottoni_["CSCmdBtn17"]->setVisible(visibile); }
void Foglio::aggiorna() { griglia_->aggiorna(); }

bool Foglio::chiediCancellazione()
{
    if (fogliomodificato_ != 1)
        return true;
    return ui().question(QString::fromLatin1(kMessaggioCancella) + testo1_->text(), QStringLiteral("Lumera"),
                         Buttons::YesNo, Answer::No, Icon::Exclamation) == Answer::Yes;
}

void Foglio::nuovoFoglio()
{
    if (!chiediCancellazione())
        return;
    griglia_->annullaModifica();
    modello_.ClearCells(-1, -1, -1, -1, 1);
    testo1_->clear();
    fogliomodificato_ = 0;
    mostraGrafico(true);
    allaGriglia();
}

void Foglio::apriFoglio()
{
    // An edited sheet is not replaced without a question.
    if (!chiediCancellazione())
        return;
    const QString percorso = chiediApri(this);
    if (percorso.isEmpty())
        return;
    griglia_->annullaModifica();
    if (!modello_.ReadWorkbook(percorso)) {
        ui().message(QStringLiteral("Il file non è un foglio elettronico leggibile"), QStringLiteral("Lumera"),
                     Icon::Exclamation);
        return;
    }
    // The view after a file: grid lines and headings, from A1, at the file's zoom.
    modello_.GridOnScreen(true);
    grigliavisibile_ = 1;
    modello_.GoToCell(1, 1);
    zoom_->setCurrentText(QString::number(modello_.ZoomPercent()));
    mostraGrafico(true);
    griglia_->mostraCella(1, 1);
    allaGriglia();
}

bool Foglio::salvaFoglio()
{
    QString percorso = chiediSalva(testo1_->text(), this);
    if (percorso.isEmpty())
        return false;
    if (QFileInfo(percorso).suffix().isEmpty())
        percorso += QStringLiteral(".xlsx");
    griglia_->confermaModifica();
    if (!modello_.WriteWorkbook(percorso)) {
        ui().message(QStringLiteral("Il file non è stato salvato"), QStringLiteral("Lumera"), Icon::Exclamation);
        return false;
    }
    return true;
}

void Foglio::stampa()
{
    griglia_->confermaModifica();
    stampaFoglio(modello_);
}

void Foglio::taglia()
{
    QApplication::clipboard()->setText(modello_.testoSelezione());
    modello_.CutCells();
    allaGriglia();
}

void Foglio::copia()
{
    QApplication::clipboard()->setText(modello_.testoSelezione());
    modello_.CopyCells();
    allaGriglia();
}

void Foglio::incolla()
{
    modello_.PasteCells();
    allaGriglia();
}

void Foglio::caratteri()
{
    // The selection's common values and cells; whole rows or columns stop
    // at the used area, so a column selected is not a million cells.
    const AreaCelle a = modello_.selezione();
    const int ultimaRiga = a.ultimaRiga < kRigheFoglio ? a.ultimaRiga : std::max(a.primaRiga, modello_.LastUsedRow());
    const int ultimaColonna =
        a.ultimaColonna < kColonneFoglio ? a.ultimaColonna : std::max(a.primaColonna, modello_.LastUsedColumn());
    SceltaCaratteri comuni;
    bool primo = true;
    auto comune = [&primo](auto& campo, const auto& valore) {
        if (primo)
            campo = valore;
        else if (campo && *campo != valore)
            campo.reset();
    };
    for (int r = a.primaRiga; r <= ultimaRiga; ++r)
        for (int c = a.primaColonna; c <= ultimaColonna; ++c) {
            const FormatoCella f = modello_.formato(r, c);
            comune(comuni.carattere, f.carattere.isEmpty() ? QApplication::font().family() : f.carattere);
            comune(comuni.dimensione, f.corpo > 0 ? f.corpo : 10.0);
            comune(comuni.grassetto, f.grassetto);
            comune(comuni.corsivo, f.corsivo);
            comune(comuni.sottolineato, f.sottolineato);
            comune(comuni.barrato, f.barrato);
            comune(comuni.colore, QColor(f.coloreTesto & 0xFF, (f.coloreTesto >> 8) & 0xFF, (f.coloreTesto >> 16) & 0xFF));
            primo = false;
        }
    DialogoCaratteri d(comuni, this);
    if (d.exec() != QDialog::Accepted) {
        allaGriglia();
        return;
    }
    // Only what the user changed, cell by cell.
    const SceltaCaratteri s = d.scelta();
    for (int r = a.primaRiga; r <= ultimaRiga; ++r)
        for (int c = a.primaColonna; c <= ultimaColonna; ++c) {
            FormatoCella f = modello_.formato(r, c);
            if (s.carattere)
                f.carattere = *s.carattere;
            if (s.dimensione)
                f.corpo = *s.dimensione;
            if (s.grassetto)
                f.grassetto = *s.grassetto;
            if (s.corsivo)
                f.corsivo = *s.corsivo;
            if (s.sottolineato)
                f.sottolineato = *s.sottolineato;
            if (s.barrato)
                f.barrato = *s.barrato;
            if (s.colore)
                f.coloreTesto = s.colore->red() | (s.colore->green() << 8) | (s.colore->blue() << 16);
            modello_.impostaFormato(r, c, f);
        }
    allaGriglia();
}

void Foglio::coloreSfondo()
{
    // A cancelled dialog still fills, with the last colour chosen here.
    const QColor scelto = chiediColore(coloreScelto_, this);
    if (scelto.isValid())
        coloreScelto_ = scelto;
    const int colore = coloreScelto_.red() | (coloreScelto_.green() << 8) | (coloreScelto_.blue() << 16);
    modello_.ApplyFill(1, colore, 0);
    allaGriglia();
}

void Foglio::allinea(int orizzontale)
{
    modello_.ApplyAlignment(orizzontale, false, 2, 0);
    allaGriglia();
}

void Foglio::ordina(bool decrescente)
{
    // The key is the selection's own left column: column A would lie outside
    // a selection not beginning there.
    int pr, pc, ur, uc;
    modello_.GetSelectionBounds(0, pr, pc, ur, uc);
    griglia_->confermaModifica();
    modello_.SortCells(pr, pc, ur, uc, true, decrescente ? -pc : pc);
    allaGriglia();
}

void Foglio::cambiaGriglia()
{
    grigliavisibile_ = grigliavisibile_ == 1 ? 0 : 1;
    modello_.GridOnScreen(grigliavisibile_ == 1);
    griglia_->aggiorna();
}

void Foglio::cambiaBordi()
{
    bordivisibili_ = bordivisibili_ == 1 ? 0 : 1;
    frame1_->setVisible(bordivisibili_ == 1);
    collocaPannello();
    griglia_->setFocus();
}

void Foglio::bordo(int indice)
{
    const LatiBordo& b = kBordi[indice];
    modello_.ApplyBorder(-1, b.sinistro, b.destro, b.sopra, b.sotto, 0, -1, b.colore, b.colore, b.colore, b.colore);
    allaGriglia();
}

void Foglio::caricaDati()
{
    if (OspiteFinestre* o = ospiteFinestre())
        o->mostraFinestra(QStringLiteral("CARFOGL"), true);
    allaGriglia();
}

void Foglio::grafico()
{
    const QString primo = ModelloFoglio::CellReferenceText(modello_.SelectionFirstRow(),
                                                           modello_.SelectionFirstColumn(), true);
    const bool unaCella = modello_.SelectionLastRow() == modello_.SelectionFirstRow()
                          && modello_.SelectionLastColumn() == modello_.SelectionFirstColumn();
    contesto().consegne.cellainiziale = unaCella ? QStringLiteral("A1:") : primo + QLatin1Char(':');
    griglia_->confermaModifica();
    FinestraGrafico* g = finestraGrafico();
    if (!g)
        return;
    // Bars, the sheet's name as title, the range; shown also when nothing loaded.
    g->modello().impostaTipo(1);
    g->modello().impostaStile(QStringLiteral("titolo.testo"), testo1_->text());
    g->caricadatifoglio(modello_);
    g->aggiorna();
    if (OspiteFinestre* o = ospiteFinestre())
        o->mostraFinestra(QStringLiteral("grafico"), false);
}

void Foglio::ricercaConto()
{
    int riga, colonna;
    modello_.GetCurrentCell(riga, colonna);
    if (griglia_->inModifica() && !griglia_->confermaModifica())
        return;
    modello_.GoToCell(std::min(riga + 1, kRigheFoglio), colonna);
    const QString scelta = chiediConto(modello_.CellText(riga, colonna), this);
    modello_.CellText(riga, colonna, scelta);
    griglia_->mostraCella(modello_.CurrentRow(), modello_.CurrentColumn());
    griglia_->aggiorna();
}

void Foglio::closeEvent(QCloseEvent* e)
{
    if (fogliomodificato_ == 1) {
        const Answer a = ui().question(QStringLiteral("Uscire senza registrare il foglio ") + testo1_->text(),
                                       QStringLiteral("Lumera"), Buttons::YesNo, Answer::No, Icon::Exclamation);
        // "Save first" keeps the window open when the sheet did not reach its file.
        if (a != Answer::Yes && !salvaFoglio()) {
            e->ignore();
            return;
        }
    }
    e->accept();
}

Foglio* finestraFoglio()
{
    OspiteFinestre* o = ospiteFinestre();
    if (!o)
        return nullptr;
    if (auto* f = qobject_cast<Foglio*>(o->finestraCaricata(QStringLiteral("Foglio"))))
        return f;
    o->mostraFinestra(QStringLiteral("Foglio"), false);
    return qobject_cast<Foglio*>(o->finestraCaricata(QStringLiteral("Foglio")));
}

Foglio* foglioNuovo()
{
    OspiteFinestre* o = ospiteFinestre();
    if (!o)
        return nullptr;
    if (QPointer<Foglio> vecchio = qobject_cast<Foglio*>(o->finestraCaricata(QStringLiteral("Foglio")))) {
        QWidget* cornice = vecchio->parentWidget() ? vecchio->parentWidget() : vecchio.data();
        if (cornice->isVisible()) {
            if (!cornice->close() || (vecchio && vecchio->isVisible()))
                return nullptr;
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    return finestraFoglio();
}

void caricaInFoglioNuovo(const std::function<bool(TabellaFoglio&)>& leggi)
{
    TabellaFoglio t;
    {
        BusyScope attesa;
        // The rows are read first: a failed read leaves any open sheet as it was.
        if (!leggi(t))
            return;
    }
    Foglio* f = foglioNuovo();
    if (!f)
        return;
    BusyScope attesa;
    caricaTabella(f->modello(), t);
    f->aggiorna();
}

}  // namespace lumera
