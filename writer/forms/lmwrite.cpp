#include "writer/forms/lmwrite.h"

#include "core/forms/convenzioni.h"

#include "core/context.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/forms/rtfdocument.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "writer/campiunione.h"
#include "writer/forms/editor.h"
#include "writer/forms/formatopagina.h"
#include "writer/forms/righello.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace lumera {

int& testomodificato()
{
    static int v = 0;
    return v;
}

int& flagInserimento()
{
    static int v = 0;
    return v;
}

namespace {

const QString kTitolo = QStringLiteral("LumeraWrite");


// "LumeraWrite (*.lmw)|*.lmw|..." as Qt's filter list: "name (patterns)".
QStringList filtri(const QStringList& coppie)
{
    QStringList out;
    for (qsizetype i = 0; i + 1 < coppie.size(); i += 2) {
        QString nome = coppie[i];
        if (!nome.contains(QLatin1Char('(')))
            nome += QStringLiteral(" (") + coppie[i + 1] + QLatin1Char(')');
        out << nome;
    }
    return out;
}

}  // namespace

DialogoTabella::DialogoTabella(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Write4"));
    setWindowTitle(QStringLiteral("Inserisci tabella"));
    righe_ = new QComboBox(this);
    righe_->setObjectName(QStringLiteral("Combo1"));
    for (int i = 2; i <= 100; ++i)
        righe_->addItem(QString::number(i));
    colonne_ = new QComboBox(this);
    colonne_->setObjectName(QStringLiteral("Combo2"));
    for (int i = 2; i <= 20; ++i)
        colonne_->addItem(QString::number(i));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Righe:"), righe_);
    form->addRow(QStringLiteral("Colonne:"), colonne_);
    auto* bottoni = new QDialogButtonBox(this);
    bottoni->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    bottoni->addButton(QStringLiteral("&Annulla"), QDialogButtonBox::RejectRole);
    connect(bottoni, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(bottoni, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(bottoni);
    adjustSize();
    if (const QScreen* s = screen()) {
        const QRect r = s->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

namespace {

// The 16 by 16 picture of command n: a page, a folder, a disk, a printer and
// so on, drawn here so the strip needs no image files.
QIcon figura(int n, const QString& lettera)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    const QColor carta(255, 255, 240), blu(40, 80, 200), giallo(240, 200, 60), grigio(150, 150, 150);
    switch (n) {
    case 1:  // a new page
        p.setBrush(carta);
        p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)}));
        p.drawLine(10, 1, 10, 4);
        p.drawLine(10, 4, 13, 4);
        break;
    case 2:  // an open folder
        p.setBrush(giallo);
        p.drawRect(1, 4, 12, 9);
        p.setBrush(giallo.lighter(120));
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
        break;
    case 3:  // a disk
        p.setBrush(blu);
        p.drawRect(1, 1, 13, 13);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(grigio);
        p.drawRect(4, 9, 7, 5);
        break;
    case 4:  // a printer
    case 5:  // a page under a lens
        if (n == 4) {
            p.setBrush(carta);
            p.drawRect(4, 1, 8, 6);
            p.setBrush(grigio);
            p.drawRect(1, 6, 14, 6);
            p.setBrush(carta);
            p.drawRect(4, 10, 8, 5);
        } else {
            p.setBrush(carta);
            p.drawRect(2, 1, 9, 13);
            p.setBrush(QColor(180, 220, 255));
            p.drawEllipse(6, 6, 6, 6);
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(12, 12, 15, 15);
        }
        break;
    case 6:  // scissors
        p.drawLine(4, 1, 10, 10);
        p.drawLine(11, 1, 5, 10);
        p.setBrush(blu);
        p.drawEllipse(1, 10, 5, 5);
        p.drawEllipse(9, 10, 5, 5);
        break;
    case 7:  // two pages
    case 8:  // a clipboard with a page
        if (n == 7) {
            p.setBrush(carta);
            p.drawRect(1, 1, 8, 10);
            p.drawRect(6, 5, 8, 10);
        } else {
            p.setBrush(QColor(170, 120, 60));
            p.drawRect(1, 2, 10, 13);
            p.setBrush(carta);
            p.drawRect(6, 6, 9, 9);
        }
        break;
    case 9:   // an arrow back
    case 10:  // an arrow forward
    {
        p.setPen(QPen(blu, 2));
        p.setBrush(Qt::NoBrush);
        const bool indietro = n == 9;
        p.drawArc(QRect(3, 4, 10, 10), indietro ? 0 : 180 * 16, indietro ? 180 * 16 : -180 * 16);
        p.setBrush(blu);
        p.setPen(Qt::NoPen);
        const int x = indietro ? 3 : 13;
        p.drawPolygon(QPolygon({QPoint(x - 3, 8), QPoint(x + 3, 8), QPoint(x, 12)}));
        break;
    }
    case 11:  // a letter over a red bar
    case 12:  // a bucket of colour
        if (n == 11) {
            QFont f = p.font();
            f.setPixelSize(11);
            f.setBold(true);
            p.setFont(f);
            p.drawText(QRect(0, 0, 16, 12), Qt::AlignCenter, QStringLiteral("A"));
            p.fillRect(1, 12, 14, 3, Qt::red);
        } else {
            p.setBrush(grigio);
            p.drawPolygon(QPolygon({QPoint(3, 5), QPoint(9, 1), QPoint(14, 7), QPoint(8, 12)}));
            p.fillRect(1, 12, 14, 3, QColor(255, 230, 0));
        }
        break;
    case 13:  // the paragraph mark
    {
        QFont f = p.font();
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(blu);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QChar(0x00B6)));
        break;
    }
    case 14:  // a page with a field in brackets
        p.setBrush(carta);
        p.drawRect(2, 1, 12, 14);
        p.fillRect(4, 6, 8, 4, QColor(255, 200, 0));
        p.drawLine(4, 12, 12, 12);
        break;
    case 15:  // a grid
    case 16:  // a grid with a heavy border
        p.setBrush(carta);
        p.setPen(QPen(n == 16 ? blu : Qt::black, n == 16 ? 2 : 1));
        p.drawRect(1, 2, 14, 12);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(1, 6, 15, 6);
        p.drawLine(1, 10, 15, 10);
        p.drawLine(6, 2, 6, 14);
        p.drawLine(10, 2, 10, 14);
        break;
    default:
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, lettera);
    }
    return QIcon(pm);
}

// The formatting bar's pictures: the three styled letters of the Italian
// bar (G, C, S), four paragraphs of lines aligned as their command, and the
// tab stop's "L" over a line.
QIcon figuraFormato(int n)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (n <= 3) {
        QFont f(QStringLiteral("Times New Roman"));
        f.setPixelSize(14);
        f.setBold(n == 1);
        f.setItalic(n == 2);
        f.setUnderline(n == 3);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("GCS").mid(n - 1, 1));
        return QIcon(pm);
    }
    p.setPen(QPen(Qt::black, 1));
    if (n == 8) {
        p.drawLine(1, 12, 15, 12);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(6, 3, 6, 9);
        p.drawLine(6, 9, 12, 9);
        return QIcon(pm);
    }
    // Lines 14, 9, 14, 9 pixels long (all 14 when justified), set left,
    // centred or right.
    for (int r = 0; r < 4; ++r) {
        const int lunga = n == 7 || r % 2 == 0 ? 14 : 9;
        const int x = n == 4 || n == 7 ? 1 : n == 5 ? 1 + (14 - lunga) / 2 : 15 - lunga;
        p.drawLine(x, 3 + r * 3, x + lunga - 1, 3 + r * 3);
    }
    return QIcon(pm);
}

}  // namespace

namespace {

// "Tabulazioni": a tab stop where the caret stands, in the first of the 14
// free places; one already there, or the line's start, adds nothing.
void tabulazioneAlCursore(EditorTesto& e)
{
    const QTextCursor c = e.cursore();
    const QTextLayout* layout = c.block().layout();
    const int dentro = c.positionInBlock();
    const QTextLine riga = layout ? layout->lineForTextPosition(dentro) : QTextLine();
    if (!riga.isValid())
        return;
    const int twips = int(std::lround(riga.cursorToX(dentro) * kTwipsPerPixel));
    if (twips <= 0)
        return;
    for (int i = 1; i <= 14; ++i)
        if (e.tabulazione(i) == twips)
            return;
    for (int i = 1; i <= 14; ++i)
        if (e.tabulazione(i) == 0) {
            e.setTabulazione(i, twips);
            return;
        }
}

}  // namespace

QToolButton* FinestraLumeraWrite::nuovoPulsante(int n, const QString& suggerimento, const QString& testo)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("CSCmdBtn%1").arg(n));
    b->setToolTip(suggerimento);
    b->setText(testo);
    b->setIcon(figura(n, testo));
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAccessibleName(suggerimento);
    b->setFixedSize(25, 25);
    pulsanti_[n] = b;
    return b;
}

QToolButton* FinestraLumeraWrite::pulsante(int n) const { return n >= 1 && n <= 16 ? pulsanti_[n] : nullptr; }

FinestraLumeraWrite::FinestraLumeraWrite(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LMWRITE"));
    setWindowTitle(kTitolo);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* striscia = new QHBoxLayout;
    striscia->setSpacing(1);
    const struct {
        const char* suggerimento;
        const char* testo;
        std::function<void(FinestraLumeraWrite*)> comando;
    } comandi[16] = {
        {"Nuovo testo", "N", [](FinestraLumeraWrite* w) { w->nuovoTesto(); }},
        {"Apri", "A", [](FinestraLumeraWrite* w) { w->apri(); }},
        {"Salva", "S", [](FinestraLumeraWrite* w) { w->salva(); }},
        {"Stampa", "P", [](FinestraLumeraWrite* w) { w->stampa(); }},
        {"Anteprima", "V",
         [](FinestraLumeraWrite*) {
             if (OspiteFinestre* o = ospiteFinestre())
                 o->mostraFinestra(QStringLiteral("WRITE1"), true);
         }},
        {"Taglia", "X", [](FinestraLumeraWrite* w) { w->editor_->setFocus(); w->editor_->taglia(); }},
        {"Copia", "C", [](FinestraLumeraWrite* w) { w->editor_->setFocus(); w->editor_->copia(); }},
        {"Incolla", "I", [](FinestraLumeraWrite* w) { w->editor_->setFocus(); w->editor_->incolla(); }},
        {"Annulla", "U", [](FinestraLumeraWrite* w) { w->editor_->setFocus(); w->editor_->annulla(); }},
        {"Ripristina", "R", [](FinestraLumeraWrite* w) { w->editor_->setFocus(); w->editor_->ripristina(); }},
        {"Colore testo", "T",
         [](FinestraLumeraWrite* w) {
             const QColor c = QColorDialog::getColor(Qt::black, w);
             if (c.isValid())
                 w->editor_->setColoreTesto(c);
             w->editor_->setFocus();
         }},
        {"Colore sfondo", "B",
         [](FinestraLumeraWrite* w) {
             const QColor c = QColorDialog::getColor(Qt::white, w);
             if (c.isValid())
                 w->editor_->setColoreSfondo(c);
             w->editor_->setFocus();
         }},
        {"&Mostra/Nasconde caratteri di controllo", "¶", [](FinestraLumeraWrite* w) { w->caratteriControllo(); }},
        {"Inserisce dati nei campi", "D", [](FinestraLumeraWrite* w) { w->riempiCampi(); }},
        {"Tabella", "#", [](FinestraLumeraWrite* w) { w->inserisciTabella(); }},
        {"Bordi tabella", "L",
         [](FinestraLumeraWrite* w) {
             w->editor_->apriBordiTabella();
             w->editor_->setFocus();
         }},
    };
    for (int i = 0; i < 16; ++i) {
        QToolButton* b = nuovoPulsante(i + 1, QString::fromUtf8(comandi[i].suggerimento), QString::fromUtf8(comandi[i].testo));
        const auto comando = comandi[i].comando;
        connect(b, &QToolButton::clicked, this, [this, comando] { comando(this); });
        striscia->addWidget(b);
    }
    pulsanti_[13]->setCheckable(true);

    zoom_ = new QComboBox(this);
    zoom_->setObjectName(QStringLiteral("Combo1"));
    zoom_->setToolTip(QStringLiteral("Zoom"));
    for (const char* z : {"20", "30", "40", "50", "60", "70", "80", "90", "100", "125", "150", "200"})
        zoom_->addItem(QString::fromLatin1(z));
    striscia->addWidget(zoom_);

    conto_ = new CampoConto(7, kCliente | kFornitore | kAgente, this);
    conto_->setObjectName(QStringLiteral("Text1"));
    conto_->setFont(fontFisso());
    conto_->setToolTip(QStringLiteral("Cliente/Fornitore/Agente"));
    conto_->setPiuUsati(true);
    striscia->addWidget(conto_, 1);

    // The formatting bar.
    auto* barra = new QHBoxLayout;
    barra->setSpacing(1);
    editor_ = new EditorTesto(this);
    editor_->setObjectName(QStringLiteral("VisualWriter1"));
    const struct {
        const char* suggerimento;
        const char* testo;
        std::function<void(EditorTesto*)> comando;
    } formati[] = {
        {"Grassetto", "G",
         [](EditorTesto* e) {
             QTextCharFormat f;
             f.setFontWeight(e->cursore().charFormat().fontWeight() >= QFont::DemiBold ? QFont::Normal : QFont::Bold);
             QTextCursor c = e->cursore();
             c.mergeCharFormat(f);
             e->setCursore(c);
         }},
        {"Corsivo", "C",
         [](EditorTesto* e) {
             QTextCharFormat f;
             f.setFontItalic(!e->cursore().charFormat().fontItalic());
             QTextCursor c = e->cursore();
             c.mergeCharFormat(f);
             e->setCursore(c);
         }},
        {"Sottolineato", "S",
         [](EditorTesto* e) {
             QTextCharFormat f;
             f.setFontUnderline(!e->cursore().charFormat().fontUnderline());
             QTextCursor c = e->cursore();
             c.mergeCharFormat(f);
             e->setCursore(c);
         }},
        {"Allinea a sinistra", "<", [](EditorTesto* e) { QTextBlockFormat b; b.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); e->cursore().mergeBlockFormat(b); }},
        {"Centra", "=", [](EditorTesto* e) { QTextBlockFormat b; b.setAlignment(Qt::AlignHCenter); e->cursore().mergeBlockFormat(b); }},
        {"Allinea a destra", ">", [](EditorTesto* e) { QTextBlockFormat b; b.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); e->cursore().mergeBlockFormat(b); }},
        {"Giustifica", "|", [](EditorTesto* e) { QTextBlockFormat b; b.setAlignment(Qt::AlignJustify); e->cursore().mergeBlockFormat(b); }},
        {"Tabulazioni", "T", [](EditorTesto* e) { tabulazioneAlCursore(*e); }},
    };
    int n = 1;
    for (const auto& f : formati) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("CSInvis%1").arg(n++));
        b->setToolTip(QString::fromUtf8(f.suggerimento));
        b->setText(QString::fromUtf8(f.testo));
        b->setIcon(figuraFormato(n - 1));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAccessibleName(b->toolTip());
        b->setFocusPolicy(Qt::NoFocus);
        b->setCheckable(n - 1 <= 7);  // all but "Tabulazioni" show a state
        formato_[n - 1] = b;
        const auto comando = f.comando;
        connect(b, &QToolButton::clicked, this, [this, comando] {
            comando(editor_);
            aggiornaBarra();
            editor_->setFocus();
        });
        barra->addWidget(b);
    }
    barra->addStretch(1);
    connect(editor_, &EditorTesto::cursoreCambiato, this, &FinestraLumeraWrite::aggiornaBarra);

    righello_ = new RighelloTesto(editor_, this);
    stato_ = new QLabel(this);
    stato_->setObjectName(QStringLiteral("VWStatusBar1"));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    v->addLayout(striscia);
    v->addLayout(barra);
    v->addWidget(righello_);
    v->addWidget(editor_, 1);
    v->addWidget(stato_);

    connect(zoom_, &QComboBox::currentTextChanged, this, [this](const QString& t) { editor_->setZoom(t.toInt()); });
    zoom_->setCurrentIndex(8);
    for (int i = 1; i <= 14; ++i)
        editor_->setTabulazione(i, 0);
    editor_->setSovrascrittura(flagInserimento() == 1);

    connect(editor_, &EditorTesto::cambiato, this, [this] {
        testomodificato() = 1;
        stato_->setText(QStringLiteral("Pagine: %1").arg(editor_->pagine()));
    });
    connect(editor_, &EditorTesto::errore, this, [](int, const QString& descrizione) {
        ui().message(descrizione, kTitolo, Icon::Information);
    });
    connect(editor_, &EditorTesto::tasto, this, [this](int k) {
        if (k != Qt::Key_Insert)
            return;
        flagInserimento() = flagInserimento() == 0 ? 1 : 0;
        editor_->setSovrascrittura(flagInserimento() == 1);
    });
    connect(editor_, &EditorTesto::mouse, this, [](Qt::MouseButton b) {
        if (b == Qt::RightButton)
            if (OspiteFinestre* o = ospiteFinestre())
                o->apriMenu(QStringLiteral("pop6"), QCursor::pos());
    });
    resize(11000 / 15, 560);
    chiediPosizione(this, QPoint(5, 5));  // the workspace's top left, not centred
    aggiornaBarra();
    editor_->setFocus();
}

void FinestraLumeraWrite::aggiornaBarra()
{
    if (!formato_[8])
        return;  // the bar is still being built
    const QTextCursor c = editor_->cursore();
    const QTextCharFormat f = c.charFormat();
    formato_[1]->setChecked(f.fontWeight() >= QFont::DemiBold);
    formato_[2]->setChecked(f.fontItalic());
    formato_[3]->setChecked(f.fontUnderline());
    const Qt::Alignment a = c.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    formato_[5]->setChecked(a.testFlag(Qt::AlignHCenter));
    formato_[6]->setChecked(a.testFlag(Qt::AlignRight));
    formato_[7]->setChecked(a.testFlag(Qt::AlignJustify));
    formato_[4]->setChecked(!formato_[5]->isChecked() && !formato_[6]->isChecked() && !formato_[7]->isChecked());
}

void FinestraLumeraWrite::aggiornaTitolo(const QString& percorso)
{
    setWindowTitle(percorso.isEmpty() ? kTitolo : kTitolo + QStringLiteral(" (") + percorso + QLatin1Char(')'));
}

bool FinestraLumeraWrite::domandaSalvataggio()
{
    if (testomodificato() != 1)
        return true;
    const Answer a = ui().question(QStringLiteral("Il testo è stato variato.\nVuoi salvare?"), kTitolo,
                                   Buttons::YesNoCancel, Answer::Cancel, Icon::Exclamation);
    if (a == Answer::Cancel)
        return false;
    if (a == Answer::Yes)
        return salva();  // a cancelled or failed save keeps the text: nothing goes on
    return true;
}

void FinestraLumeraWrite::closeEvent(QCloseEvent* e)
{
    if (!domandaSalvataggio()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void FinestraLumeraWrite::nuovoTesto()
{
    if (!domandaSalvataggio())
        return;
    editor_->nuovo();
    editor_->setCaratteriControllo(false);
    pulsanti_[13]->setChecked(false);
    conto_->clear();
    zoom_->setCurrentIndex(8);
    editor_->setZoom(100);
    aggiornaTitolo(QString());
}

void FinestraLumeraWrite::apri(const QString& dato)
{
    if (!domandaSalvataggio())
        return;
    QString percorso = dato;
    if (percorso.isEmpty()) {
        percorso = QFileDialog::getOpenFileName(
            this, QStringLiteral("Apri"), QString(),
            filtri({QStringLiteral("LumeraWrite (*.lmw)"), QStringLiteral("*.lmw"), QStringLiteral("Rich Text Format (*.rtf)"),
                    QStringLiteral("*.rtf"), QStringLiteral("Hypertext Markup Language (*.htm)"), QStringLiteral("*.htm"),
                    QStringLiteral("Solo testo (*.txt)"), QStringLiteral("*.txt")})
                .join(QStringLiteral(";;")));
        if (percorso.isEmpty())
            return;
    }
    percorso = senzaVirgolette(percorso);
    QString messaggio;
    BusyScope attesa;
    if (!caricadocumento(*editor_, percorso, formatoDaFile(percorso), &messaggio)) {
        ui().message(messaggio, kTitolo, Icon::None);
        return;
    }
    aggiornaTitolo(percorso);
}

bool FinestraLumeraWrite::salva(const QString& dato)
{
    QString percorso = dato;
    if (percorso.isEmpty()) {
        QFileDialog d(this, QStringLiteral("Salva"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setNameFilters(filtri({QStringLiteral("LumeraWrite (*.lmw)"), QStringLiteral("*.lmw"),
                                 QStringLiteral("Rich Text Format (*.rtf)"), QStringLiteral("*.rtf"),
                                 QStringLiteral("Hypertext Markup Language(*.htm, *.html)"), QStringLiteral("*.htm *.html"),
                                 QStringLiteral("Solo testo (*.txt)"), QStringLiteral("*.txt")}));
        d.setDefaultSuffix(QStringLiteral("lmw"));
        d.selectFile(documentocorrente());
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return false;
        percorso = conEstensione(d.selectedFiles().first());
    }
    BusyScope attesa;
    const QString errore = editor_->salva(percorso, formatoSalvataggio(percorso));
    if (!errore.isEmpty()) {
        ui().message(errore, kTitolo, Icon::None);
        return false;
    }
    testomodificato() = 0;
    aggiornaTitolo(percorso);
    return true;
}

void FinestraLumeraWrite::riempiCampi()
{
    if (conto_->text().isEmpty())
        return;
    const std::optional<RecPianoConti> c = contoPerUnione(conto_->text());
    if (!c)
        return;  // no account of an accepted kind: nothing is filled
    for (int n : editor_->campi()) {
        if (!editor_->setCampoCorrente(n))
            continue;
        if (const auto v = valoreCampo(editor_->testoCampo(), *c, contesto().sessione.edizione))
            editor_->setTestoCampo(*v);
    }
}

void FinestraLumeraWrite::stampaSu(QPrinter& printer, int copie, int da, int a) const
{
    // A copy of the document takes the account's data; the screen keeps its own.
    EditorTesto copia;
    copia.setModello(editor_->modello());
    if (!conto_->text().isEmpty())
        if (const auto c = contoPerUnione(conto_->text()))
            for (int n : copia.campi())
                if (copia.setCampoCorrente(n))
                    if (const auto v = valoreCampo(copia.testoCampo(), *c, contesto().sessione.edizione))
                        copia.setTestoCampo(*v);
    const rtf::Page p = copia.pagina();
    printer.setPageSize(QPageSize(QSizeF(p.width / 1440.0, p.height / 1440.0), QPageSize::Inch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setFullPage(true);
    printer.setCopyCount(1);
    const std::vector<int> piano = pianoStampa(copia.pagine(), copie, da, a);
    QPainter painter;
    if (piano.empty() || !painter.begin(&printer))
        return;
    for (std::size_t i = 0; i < piano.size(); ++i) {
        if (i > 0)
            printer.newPage();
        const double scala = printer.resolution() / double(painter.device()->logicalDpiX());
        painter.save();
        painter.scale(scala, scala);
        copia.disegnaPagina(painter, piano[i], 100);
        painter.restore();
    }
    painter.end();
}

void FinestraLumeraWrite::stampa()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog d(&printer, this);
    d.setOption(QAbstractPrintDialog::PrintSelection, false);
    d.setOption(QAbstractPrintDialog::PrintPageRange, true);
    d.setMinMax(1, editor_->pagine());
    d.setFromTo(1, editor_->pagine());
    printer.setCopyCount(1);
    if (d.exec() != QDialog::Accepted)
        return;
    const int copie = printer.copyCount();
    const bool intervallo = printer.printRange() == QPrinter::PageRange;
    BusyScope attesa;
    stampaSu(printer, copie, intervallo ? printer.fromPage() : 0, intervallo ? printer.toPage() : 0);
}

void FinestraLumeraWrite::inserisciTabella()
{
    DialogoTabella d(this);
    if (d.exec() == QDialog::Accepted)
        editor_->inserisciTabella(d.righe()->currentText().toInt(), d.colonne()->currentText().toInt());
    editor_->setFocus();
}

void FinestraLumeraWrite::caratteriControllo()
{
    const bool mostra = !editor_->caratteriControllo();
    editor_->setCaratteriControllo(mostra);
    pulsanti_[13]->setChecked(mostra);  // pressed while they show
    editor_->setFocus();
}

void FinestraLumeraWrite::inserisciImmagine(const QString& dato)
{
    QString percorso = dato;
    if (percorso.isEmpty())
        percorso = QFileDialog::getOpenFileName(
            this, QStringLiteral("Inserisci immagine"), QString(),
            filtri({QStringLiteral("Windows Bitmap(.BMP)"), QStringLiteral("*.bmp"), QStringLiteral("Graphics Interchange Format(.GIF)"),
                    QStringLiteral("*.gif"), QStringLiteral("Tagged Image Format(.TIF)"), QStringLiteral("*.tif"),
                    QStringLiteral("Windows Metafile(.WMF)"), QStringLiteral("*.wmf"),
                    QStringLiteral("Portable Network Graphics(.PNG)"), QStringLiteral("*.png"), QStringLiteral("JPEG(.JPG)"),
                    QStringLiteral("*.jpg")})
                .join(QStringLiteral(";;")));
    if (percorso.isEmpty())
        return;
    // The editor's own error message would repeat this one.
    const QSignalBlocker zitto(editor_);
    if (editor_->inserisciImmagine(percorso)) {
        testomodificato() = 1;
        return;
    }
    // Only a file that is there but is a WMF or no picture at all is named;
    // a missing, unreadable or damaged picture stays silent.
    const QFileInfo f(percorso);
    const bool nonImmagine = f.suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0
                             || QImageReader::imageFormat(percorso).isEmpty();
    if (f.isFile() && f.isReadable() && nonImmagine)
        ui().message(QStringLiteral("Formato immagine non supportato: ") + percorso, kTitolo, Icon::Exclamation);
}

void FinestraLumeraWrite::inserisciTesto(const QString& dato)
{
    QString percorso = dato;
    if (percorso.isEmpty()) {
        percorso = QFileDialog::getOpenFileName(this, QStringLiteral("Inserisci testo"), ultimoTesto_,
                                                QStringLiteral("Text (*.txt);;RTF (*.rtf)"));
        if (percorso.isEmpty())
            return;
    }
    ultimoTesto_ = QFileInfo(percorso).fileName();
    if (!editor_->inserisciFile(percorso, percorso.toUpper().endsWith(QLatin1String("RTF"))))
        ui().message(QStringLiteral("Non è possibile inserire il file: ") + percorso, kTitolo, Icon::None);
}

void FinestraLumeraWrite::inserisciCampo(const QString& segnaposto)
{
    editor_->inserisciCampo(segnaposto);
    editor_->setFocus();
}

void FinestraLumeraWrite::formatoFoglio()
{
    FormatoPagina& r = formatopagina();
    const rtf::Page p = editor_->pagina();
    r.sinistro = p.left;
    r.superiore = p.top;
    r.destro = p.right;
    r.inferiore = p.bottom;
    r.larghezza = p.width;
    r.altezza = p.height;
    DialogoFormatoPagina d(r, this);
    d.exec();
    // The same page again (Annulla) is no change of the document.
    if (const rtf::Page nuova = paginaDaFormato(r); nuova != p)
        editor_->setPagina(nuova);
    editor_->setFocus();
}

}  // namespace lumera
