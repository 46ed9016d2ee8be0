#include "writer/forms/lmwrite.h"

#include "core/context.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "writer/campiunione.h"
#include "writer/forms/editor.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumera {

int& testomodificato()
{
    static int v = 0;
    return v;
}

int& flaginserimento()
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

QToolButton* FinestraLumeraWrite::nuovoPulsante(int n, const QString& suggerimento, const QString& testo)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("CSCmdBtn%1").arg(n));
    b->setToolTip(suggerimento);
    b->setText(testo);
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
    conto_->setFont(QFont(QStringLiteral("Courier New")));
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
    };
    int n = 1;
    for (const auto& f : formati) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("CSInvis%1").arg(n++));
        b->setToolTip(QString::fromUtf8(f.suggerimento));
        b->setText(QString::fromUtf8(f.testo));
        b->setFocusPolicy(Qt::NoFocus);
        const auto comando = f.comando;
        connect(b, &QToolButton::clicked, this, [this, comando] {
            comando(editor_);
            editor_->setFocus();
        });
        barra->addWidget(b);
    }
    barra->addStretch(1);

    stato_ = new QLabel(this);
    stato_->setObjectName(QStringLiteral("VWStatusBar1"));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    v->addLayout(striscia);
    v->addLayout(barra);
    v->addWidget(editor_, 1);
    v->addWidget(stato_);

    connect(zoom_, &QComboBox::currentTextChanged, this, [this](const QString& t) { editor_->setZoom(t.toInt()); });
    zoom_->setCurrentIndex(8);
    for (int i = 1; i <= 14; ++i)
        editor_->setTabulazione(i, 0);
    editor_->setSovrascrittura(flaginserimento() == 1);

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
        flaginserimento() = flaginserimento() == 0 ? 1 : 0;
        editor_->setSovrascrittura(flaginserimento() == 1);
    });
    connect(editor_, &EditorTesto::mouse, this, [](Qt::MouseButton b) {
        if (b == Qt::RightButton)
            if (OspiteFinestre* o = ospiteFinestre())
                o->apriMenu(QStringLiteral("pop6"), QCursor::pos());
    });
    resize(11000 / 15, 560);
    editor_->setFocus();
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
    percorso = senzavirgolette(percorso);
    QString messaggio;
    BusyScope attesa;
    if (!caricadocumento(*editor_, percorso, formatodafile(percorso), &messaggio)) {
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
        percorso = conestensione(d.selectedFiles().first());
    }
    BusyScope attesa;
    const QString errore = editor_->salva(percorso, formatosalvataggio(percorso));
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
    const std::optional<RecPianoConti> c = contoperunione(conto_->text());
    if (!c)
        return;  // no account of an accepted kind: nothing is filled
    for (int n : editor_->campi()) {
        if (!editor_->setCampoCorrente(n))
            continue;
        if (const auto v = valorecampo(editor_->testoCampo(), *c, contesto().sessione.edizione))
            editor_->setTestoCampo(*v);
    }
}

void FinestraLumeraWrite::stampaSu(QPrinter& printer, int copie, int da, int a) const
{
    // A copy of the document takes the account's data; the screen keeps its own.
    EditorTesto copia;
    copia.setModello(editor_->modello());
    if (!conto_->text().isEmpty())
        if (const auto c = contoperunione(conto_->text()))
            for (int n : copia.campi())
                if (copia.setCampoCorrente(n))
                    if (const auto v = valorecampo(copia.testoCampo(), *c, contesto().sessione.edizione))
                        copia.setTestoCampo(*v);
    const rtf::Page p = copia.pagina();
    printer.setPageSize(QPageSize(QSizeF(p.width / 1440.0, p.height / 1440.0), QPageSize::Inch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setFullPage(true);
    printer.setCopyCount(1);
    const std::vector<int> piano = pianostampa(copia.pagine(), copie, da, a);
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
    if (!editor_->inserisciImmagine(percorso))
        ui().message(QStringLiteral("Formato immagine non supportato: ") + percorso, kTitolo, Icon::Exclamation);
    else
        testomodificato() = 1;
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

}  // namespace lumera
