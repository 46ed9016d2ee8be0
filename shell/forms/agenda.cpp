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
