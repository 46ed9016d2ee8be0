#include "shell/forms/agenda.h"

#include "core/context.h"
#include "core/forms/convenzioni.h"
#include "core/forms/rtfdocument.h"
#include "core/ui.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumera {

// ---------------------------------------------------------------- calendar

CalendarioAgenda::CalendarioAgenda(QWidget* parent) : QWidget(parent)
{
    cal_ = new QCalendarWidget(this);
    cal_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));  // "D L M M G V S"
    cal_->setFirstDayOfWeek(Qt::Sunday);
    cal_->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    cal_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cal_->setGridVisible(true);
    // Our own navigation bar: the locale writes its month names in lower case.
    cal_->setNavigationBarVisible(false);

    auto* prev = new QToolButton(this);
    prev->setArrowType(Qt::LeftArrow);
    prev->setToolTip(QStringLiteral("Mese precedente"));
    auto* next = new QToolButton(this);
    next->setArrowType(Qt::RightArrow);
    next->setToolTip(QStringLiteral("Mese successivo"));
    titolo_ = new QLabel(this);
    titolo_->setAlignment(Qt::AlignCenter);
    QFont f = titolo_->font();
    f.setBold(true);
    titolo_->setFont(f);

    auto* bar = new QHBoxLayout;
    bar->addWidget(prev);
    bar->addWidget(titolo_, 1);
    bar->addWidget(next);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(bar);
    v->addWidget(cal_);

    connect(prev, &QToolButton::clicked, cal_, &QCalendarWidget::showPreviousMonth);
    connect(next, &QToolButton::clicked, cal_, &QCalendarWidget::showNextMonth);
    connect(cal_, &QCalendarWidget::currentPageChanged, this, [this] { aggiornaTitolo(); });
    connect(cal_, &QCalendarWidget::selectionChanged, this, [this] {
        aggiornaTitolo();
        emit giornoScelto(cal_->selectedDate());
    });
    aggiornaTitolo();
}

QDate CalendarioAgenda::data() const { return cal_->selectedDate(); }

void CalendarioAgenda::setData(const QDate& d)
{
    if (d == cal_->selectedDate()) {
        cal_->setCurrentPage(d.year(), d.month());
        emit giornoScelto(d);  // the day is shown again, as a click on it would
        return;
    }
    cal_->setSelectedDate(d);
    cal_->setCurrentPage(d.year(), d.month());
}

QString CalendarioAgenda::titoloMese() const { return titolo_->text(); }

QStringList CalendarioAgenda::inizialiGiorni() const
{
    QStringList out;
    auto* view = cal_->findChild<QTableView*>();
    if (!view)
        return out;
    const QAbstractItemModel* m = view->model();
    for (int col = 0; col < m->columnCount(); ++col) {
        const QString s = m->data(m->index(0, col)).toString();
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

void CalendarioAgenda::aggiornaTitolo()
{
    titolo_->setText(nomeMese(cal_->monthShown()) + u' ' + QString::number(cal_->yearShown()));
}

// ---------------------------------------------------------------- fonts

namespace {

struct Valori {
    QString carattere;
    double dimensione;
    bool grassetto, corsivo, sottolineato, barrato;
    QColor colore;
};

Valori valoriDi(const QTextCharFormat& f)
{
    const QFont font = f.font();
    return {f.hasProperty(QTextFormat::FontFamilies) ? f.fontFamilies().toStringList().value(0) : font.family(),
            f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : font.pointSizeF(),
            f.fontWeight() >= QFont::DemiBold,
            f.fontItalic(),
            f.fontUnderline(),
            f.fontStrikeOut(),
            f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(Qt::black)};
}

template <class T>
void unisci(std::optional<T>& acc, bool& primo, bool& misto, const T& v)
{
    if (misto)
        return;
    if (primo) {
        acc = v;
        return;
    }
    if (!(acc && *acc == v)) {
        acc.reset();
        misto = true;
    }
}

}  // namespace

SceltaCaratteri caratteriselezione(const QTextCursor& c)
{
    SceltaCaratteri s;
    if (!c.hasSelection()) {
        const Valori v = valoriDi(c.charFormat());
        return {v.carattere, v.dimensione, v.grassetto, v.corsivo, v.sottolineato, v.barrato, v.colore};
    }
    const int start = c.selectionStart(), end = c.selectionEnd();
    bool primo = true;
    bool m[7] = {};
    const QTextDocument* doc = c.document();
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (fr.position() >= end || fr.position() + fr.length() <= start)
                continue;
            const Valori v = valoriDi(fr.charFormat());
            unisci(s.carattere, primo, m[0], v.carattere);
            unisci(s.dimensione, primo, m[1], v.dimensione);
            unisci(s.grassetto, primo, m[2], v.grassetto);
            unisci(s.corsivo, primo, m[3], v.corsivo);
            unisci(s.sottolineato, primo, m[4], v.sottolineato);
            unisci(s.barrato, primo, m[5], v.barrato);
            unisci(s.colore, primo, m[6], v.colore);
            primo = false;
        }
    }
    return s;
}

QTextCharFormat formatocaratteri(const SceltaCaratteri& s)
{
    QTextCharFormat f;
    if (s.carattere)
        f.setFontFamilies(QStringList{*s.carattere});
    if (s.dimensione && *s.dimensione > 0)
        f.setFontPointSize(*s.dimensione);
    if (s.grassetto)
        f.setFontWeight(*s.grassetto ? QFont::Bold : QFont::Normal);
    if (s.corsivo)
        f.setFontItalic(*s.corsivo);
    if (s.sottolineato)
        f.setFontUnderline(*s.sottolineato);
    if (s.barrato)
        f.setFontStrikeOut(*s.barrato);
    if (s.colore)
        f.setForeground(*s.colore);
    return f;
}

void applicacaratteri(QTextCursor& c, const SceltaCaratteri& s) { c.mergeCharFormat(formatocaratteri(s)); }

DialogoCaratteri::DialogoCaratteri(const SceltaCaratteri& iniziale, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Caratteri e colori"));
    carattere_ = new QFontComboBox(this);
    carattere_->setEditable(true);
    if (iniziale.carattere)
        carattere_->setCurrentFont(QFont(*iniziale.carattere));
    else
        carattere_->setCurrentIndex(-1), carattere_->setEditText(QString());
    dimensione_ = new QComboBox(this);
    dimensione_->setEditable(true);
    for (int p : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        dimensione_->addItem(QString::number(p));
    dimensione_->setEditText(iniziale.dimensione ? QString::number(*iniziale.dimensione) : QString());

    auto casella = [this](const QString& testo, const std::optional<bool>& v) {
        auto* b = new QCheckBox(testo, this);
        b->setTristate(!v.has_value());
        b->setCheckState(!v ? Qt::PartiallyChecked : *v ? Qt::Checked : Qt::Unchecked);
        // Once clicked it has a value: no way back to "mixed".
        connect(b, &QCheckBox::clicked, b, [b] { b->setTristate(false); });
        return b;
    };
    grassetto_ = casella(QStringLiteral("Grassetto"), iniziale.grassetto);
    corsivo_ = casella(QStringLiteral("Corsivo"), iniziale.corsivo);
    sottolineato_ = casella(QStringLiteral("Sottolineato"), iniziale.sottolineato);
    barrato_ = casella(QStringLiteral("Barrato"), iniziale.barrato);

    colore_ = new QPushButton(this);
    const QColor iniz = iniziale.colore.value_or(QColor());
    colore_->setText(iniziale.colore ? QString() : QStringLiteral("(vari)"));
    if (iniziale.colore)
        colore_->setStyleSheet(QStringLiteral("background:%1").arg(iniz.name()));
    connect(colore_, &QPushButton::clicked, this, [this, iniz] {
        const QColor c = QColorDialog::getColor(nuovocolore_.value_or(iniz.isValid() ? iniz : QColor(Qt::black)), this,
                                                QStringLiteral("Colore"));
        if (c.isValid())
            setColore(c);
    });

    connect(carattere_, &QFontComboBox::currentFontChanged, this, [this] { caratterecambiato_ = true; });
    connect(dimensione_, &QComboBox::currentTextChanged, this, [this] { dimensionecambiata_ = true; });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Carattere:"), carattere_);
    form->addRow(QStringLiteral("Dimensioni:"), dimensione_);
    auto* effetti = new QGroupBox(QStringLiteral("Stile ed effetti"), this);
    auto* ev = new QVBoxLayout(effetti);
    for (QCheckBox* b : {grassetto_, corsivo_, sottolineato_, barrato_})
        ev->addWidget(b);
    form->addRow(effetti);
    form->addRow(QStringLiteral("Colore:"), colore_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Annulla"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(buttons);
}

void DialogoCaratteri::setColore(const QColor& c)
{
    nuovocolore_ = c;
    colore_->setText(QString());
    colore_->setStyleSheet(QStringLiteral("background:%1").arg(c.name()));
}

SceltaCaratteri DialogoCaratteri::scelta() const
{
    SceltaCaratteri s;
    if (caratterecambiato_ && !carattere_->currentText().trimmed().isEmpty())
        s.carattere = carattere_->currentText().trimmed();
    if (dimensionecambiata_) {
        bool ok = false;
        const double d = dimensione_->currentText().trimmed().replace(u',', u'.').toDouble(&ok);
        if (ok && d > 0 && d <= 1638)
            s.dimensione = d;
    }
    auto stato = [](QCheckBox* b) -> std::optional<bool> {
        if (b->checkState() == Qt::PartiallyChecked)
            return std::nullopt;
        return b->checkState() == Qt::Checked;
    };
    // A box the user did not touch gives its value back as it was, which
    // changes nothing when applied; a mixed one stays out.
    s.grassetto = stato(grassetto_);
    s.corsivo = stato(corsivo_);
    s.sottolineato = stato(sottolineato_);
    s.barrato = stato(barrato_);
    s.colore = nuovocolore_;
    return s;
}

// ---------------------------------------------------------------- window

FinestraAgenda::FinestraAgenda(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AGENDA"));
    setWindowTitle(titoloAgenda());
    setAttribute(Qt::WA_DeleteOnClose);

    calendario_ = new CalendarioAgenda(this);
    nota_ = new QTextEdit(this);
    nota_->setObjectName(QStringLiteral("RichTextBox1"));
    nota_->setAcceptRichText(true);
    nota_->setTabChangesFocus(false);
    nota_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    nota_->setMinimumSize(320, 240);

    auto bottone = [this](const QString& name, const QString& testo, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(testo);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        return b;
    };
    QToolButton* car = bottone(QStringLiteral("CSCmdBtn1"), QStringLiteral("A"), QStringLiteral("Caratteri e colori"));
    QToolButton* sx = bottone(QStringLiteral("CSCmdBtn3"), QStringLiteral("\u2261\u2190"), QStringLiteral("Allinea a sinistra"));
    QToolButton* ce = bottone(QStringLiteral("CSCmdBtn4"), QStringLiteral("\u2261"), QStringLiteral("Centra"));
    QToolButton* dx = bottone(QStringLiteral("CSCmdBtn5"), QStringLiteral("\u2192\u2261"), QStringLiteral("Allinea a destra"));
    QToolButton* oggi = bottone(QStringLiteral("CSCmdBtn6"), QStringLiteral("Oggi"), QStringLiteral("Data odierna"));
    // The desktop's own pictures where it has them; the drawn signs otherwise.
    const std::pair<QToolButton*, const char*> figure[] = {{car, "format-text-bold"},
                                                           {sx, "format-justify-left"},
                                                           {ce, "format-justify-center"},
                                                           {dx, "format-justify-right"}};
    for (const auto& [b, nome] : figure) {
        const QIcon i = iconaTema(QString::fromLatin1(nome));
        if (!i.isNull()) {
            b->setIcon(i);
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
    }

    testoRicerca_ = new QLineEdit(this);
    testoRicerca_->setObjectName(QStringLiteral("text1"));
    testoRicerca_->setToolTip(QStringLiteral("Testo da ricercare"));
    cerca_ = bottone(QStringLiteral("CSCmdBtn2"), QStringLiteral("Cerca"), QStringLiteral("Cerca"));
    avanti_ = new QRadioButton(QStringLiteral("\u25B6"), this);
    avanti_->setObjectName(QStringLiteral("Option1"));
    avanti_->setToolTip(QStringLiteral("Cerca nei giorni successivi"));
    indietro_ = new QRadioButton(QStringLiteral("\u25C0"), this);
    indietro_->setObjectName(QStringLiteral("Option2"));
    indietro_->setToolTip(QStringLiteral("Cerca nei giorni precedenti"));
    avanti_->setChecked(true);

    auto* barra = new QHBoxLayout;
    for (QToolButton* b : {car, sx, ce, dx, oggi})
        barra->addWidget(b);
    barra->addStretch();
    auto* ricerca = new QGroupBox(QStringLiteral("Ricerca"), this);
    auto* rl = new QHBoxLayout(ricerca);
    rl->addWidget(testoRicerca_, 1);
    rl->addWidget(cerca_);
    rl->addWidget(avanti_);
    rl->addWidget(indietro_);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(calendario_);
    sinistra->addWidget(ricerca);
    sinistra->addStretch();
    auto* destra = new QVBoxLayout;
    destra->addLayout(barra);
    destra->addWidget(nota_, 1);
    auto* h = new QHBoxLayout(this);
    h->addLayout(sinistra);
    h->addLayout(destra, 1);

    connect(car, &QToolButton::clicked, this, &FinestraAgenda::caratteriEColori);
    connect(sx, &QToolButton::clicked, this, [this] { allinea(Qt::AlignLeft | Qt::AlignAbsolute); });
    connect(ce, &QToolButton::clicked, this, [this] { allinea(Qt::AlignHCenter); });
    connect(dx, &QToolButton::clicked, this, [this] { allinea(Qt::AlignRight | Qt::AlignAbsolute); });
    connect(oggi, &QToolButton::clicked, this, &FinestraAgenda::dataOdierna);
    connect(cerca_, &QToolButton::clicked, this, &FinestraAgenda::cerca);
    connect(calendario_, &CalendarioAgenda::giornoScelto, this, &FinestraAgenda::mostraGiorno);
    connect(nota_->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!caricando_)
            registra();
    });

    chiediCaratteri = [](const SceltaCaratteri& iniziale, QWidget* parent) -> std::optional<SceltaCaratteri> {
        DialogoCaratteri d(iniziale, parent);
        if (d.exec() != QDialog::Accepted)
            return std::nullopt;
        return d.scelta();
    };

    // Without its archive the agenda can show nothing and keep nothing:
    // the open has said so once, the note stays closed to typing.
    if (!agenda_.apri())
        nota_->setReadOnly(true);
    dataOdierna();
}

FinestraAgenda::~FinestraAgenda() { agenda_.chiudi(); }

void FinestraAgenda::mostraGiorno(const QDate& d)
{
    const RecAgenda n = agenda_.mostra(numerogiorno(d));
    caricando_ = true;
    QString messaggio;
    bool ok = true;
    if (!n.testortf.isEmpty())
        ok = documentodartf(n.testortf, *nota_->document(), &messaggio);
    else if (!n.testo.isEmpty())
        documentodamodello(rtf::Document::fromPlainText(n.testo), *nota_->document());
    else
        nota_->document()->clear();
    nota_->document()->setModified(false);
    nota_->moveCursor(QTextCursor::Start);
    caricando_ = false;
    if (!ok)
        ui().message(messaggio, titoloAgenda(), Icon::Exclamation);
}

void FinestraAgenda::registra()
{
    if (!agenda_.aperta())
        return;
    const rtf::Document m = modellodadocumento(*nota_->document());
    agenda_.registra(m.plainText(), rtf::writeString(m));
}

void FinestraAgenda::caratteriEColori()
{
    QTextCursor c = nota_->textCursor();
    const std::optional<SceltaCaratteri> s = chiediCaratteri(caratteriselezione(c), this);
    if (!s || s->vuota())
        return;  // Cancel changes nothing
    // Only what the user set, so a mixed selection keeps the rest of its formats.
    nota_->mergeCurrentCharFormat(formatocaratteri(*s));
    registra();
}

void FinestraAgenda::allinea(Qt::Alignment a)
{
    QTextCursor c = nota_->textCursor();
    QTextBlockFormat f;
    f.setAlignment(a);
    c.mergeBlockFormat(f);
    registra();
}

void FinestraAgenda::dataOdierna() { calendario_->setData(QDate::currentDate()); }

void FinestraAgenda::cerca()
{
    const QString testo = testoRicerca_->text();
    if (testo.isEmpty())
        return;
    const auto hit = agenda_.cerca(numerogiorno(calendario_->data()), testo, avanti_->isChecked());
    if (!hit) {
        ui().beep();
        ui().message(testoFineRicerca(), titoloAgenda(), Icon::Information);
        return;
    }
    calendario_->setData(datadagiorno(hit->giorno));
    QTextCursor c(nota_->document());
    c.setPosition(std::min(hit->posizione, nota_->document()->characterCount() - 1));
    c.setPosition(std::min(hit->posizione + int(testo.size()), nota_->document()->characterCount() - 1),
                  QTextCursor::KeepAnchor);
    nota_->setTextCursor(c);
    nota_->setFocus();
}

void FinestraAgenda::closeEvent(QCloseEvent* e)
{
    if (nota_->document()->isModified())
        registra();
    agenda_.chiudi();
    QWidget::closeEvent(e);
}

void FinestraAgenda::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace lumera
