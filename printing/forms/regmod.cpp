#include "printing/forms/regmod.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/forms/campi.h"
#include "printing/field_codes.h"
#include "printing/layouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace lumera {

// The typing limit of a row editor. A row already longer than the limit (a
// code appended, or a layout loaded so) stays whole: only a change that makes
// the text longer than both the limit and what it was is refused.
class LimiteRiga : public QValidator {
public:
    LimiteRiga(const DisegnoModulo& modello, QObject* parent) : QValidator(parent), modello_(modello) {}
    State validate(QString& testo, int&) const override
    {
        return modello_.digitazioneAmmessa(lunghezza, int(testo.size())) ? Acceptable : Invalid;
    }
    int lunghezza = 0;  // of the text before the change

private:
    const DisegnoModulo& modello_;
};

namespace {

constexpr int kColonneRighello = 150;

QFont fontFisso()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

// "         1         2 ... 5" and "1234567890...": every column under its number.
QString righelloDecine()
{
    QString r;
    for (int c = 10; c <= kColonneRighello; c += 10)
        r += QString(9, QLatin1Char(' ')) + QString::number((c / 10) % 10);
    return r;
}

QString righelloUnita()
{
    QString r;
    for (int c = 1; c <= kColonneRighello; ++c)
        r += QString::number(c % 10);
    return r;
}

// The name list: picked from with the mouse or the arrows; Enter loads nothing.
class NomiModulo : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            e->accept();
            return;
        }
        QComboBox::keyPressEvent(e);
    }
};

template <class W>
W* nominato(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QComboBox* listaDimensioni(QWidget* parent, const char* nome)
{
    auto* c = nominato(new QComboBox(parent), nome);
    for (int d = kDimensioneMinima; d <= kDimensioneMassima; ++d)
        c->addItem(QString::number(d));
    return c;
}

// The row selector: a pair of arrows, up for the next row.
QScrollBar* selettore(QWidget* parent, const char* nome)
{
    auto* s = nominato(new QScrollBar(Qt::Vertical, parent), nome);
    s->setInvertedAppearance(true);
    s->setInvertedControls(true);
    s->setRange(1, 1);
    s->setPageStep(1);
    const int lato = s->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    s->setFixedSize(lato, 2 * lato);
    return s;
}

}  // namespace

Regmod::Regmod(QWidget* parent)
    : QDialog(parent), modello_(parametri().dimensionecarattere)
{
    setObjectName(QStringLiteral("REGMOD"));
    setWindowTitle(QStringLiteral("Registrazione modulo"));
    const QFont fisso = fontFisso();

    Combo1 = nominato(new NomiModulo(this), "Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);  // names are keys: typed as they are, case and all
    Combo1->setFont(fisso);
    Combo1->setMinimumContentsLength(kLunghezzaNomeModulo);

    text2 = nominato(new CampoNumerico(3, this), "text2");
    text3 = nominato(new CampoNumerico(3, this), "text3");
    text4 = nominato(new CampoNumerico(3, this), "text4");
    text5 = nominato(new CampoNumerico(3, this), "text5");
    auto* frame1 = nominato(new QGroupBox(this), "Frame1");
    auto* numeri = new QGridLayout(frame1);
    const std::pair<const char*, CampoNumerico*> campiNumero[] = {
        {"Colonne:", text2}, {"Righe di testa:", text3}, {"Righe centrali:", text4}, {"Righe di coda:", text5}};
    int colonna = 0;
    for (const auto& [etichetta, campo] : campiNumero) {
        campo->setFixedWidth(campo->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        numeri->addWidget(new QLabel(QString::fromLatin1(etichetta), frame1), 0, colonna++);
        numeri->addWidget(campo, 0, colonna++);
    }

    // The rulers and the row editors, 150 columns wide, scrolling sideways.
    vsViewPort1 = nominato(new QScrollArea(this), "vsViewPort1");
    auto* righe = new QWidget;
    auto* vr = new QVBoxLayout(righe);
    vr->setSpacing(0);
    const int larghezza = QFontMetrics(fisso).horizontalAdvance(QString(kColonneRighello + 2, QLatin1Char('0'))) + 4;
    auto righello = [&](const char* nome, const QString& testo) {
        auto* l = nominato(new QLabel(testo, righe), nome);
        l->setFont(fisso);
        l->setIndent(2);  // the editors' own margin: each character under its column
        l->setFixedWidth(larghezza);
        vr->addWidget(l);
    };
    auto editore = [&](const char* nome) {
        auto* e = nominato(new QLineEdit(righe), nome);
        e->setFont(fisso);
        e->setFrame(false);
        e->setFixedWidth(larghezza);
        vr->addWidget(e);
        vr->addSpacing(6);
        return e;
    };
    righello("Lab1", righelloDecine());
    righello("LAB2", righelloUnita());
    RTESTA = editore("RTESTA");
    righello("LAB3", righelloDecine());
    righello("LAB4", righelloUnita());
    RCENTRO = editore("RCENTRO");
    righello("LAB5", righelloDecine());
    righello("LAB6", righelloUnita());
    RCODA = editore("RCODA");
    vsViewPort1->setWidget(righe);
    vsViewPort1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    vsViewPort1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vsViewPort1->setMinimumHeight(righe->sizeHint().height() + vsViewPort1->horizontalScrollBar()->sizeHint().height() +
                                  2 * vsViewPort1->frameWidth());
    vsViewPort1->setFocusPolicy(Qt::ClickFocus);
    limiteTesta_ = new LimiteRiga(modello_, RTESTA);
    limiteCentro_ = new LimiteRiga(modello_, RCENTRO);
    limiteCoda_ = new LimiteRiga(modello_, RCODA);
    RTESTA->setValidator(limiteTesta_);
    RCENTRO->setValidator(limiteCentro_);
    RCODA->setValidator(limiteCoda_);

    // Row groups.
    Label1 = nominato(new QLabel(this), "Label1");
    Spin1 = selettore(this, "Spin1");
    Combo2 = listaDimensioni(this, "Combo2");
    Check1 = nominato(new QCheckBox(QStringLiteral("G"), this), "Check1");
    Combo3 = listaDimensioni(this, "Combo3");
    Check2 = nominato(new QCheckBox(QStringLiteral("G"), this), "Check2");
    Label3 = nominato(new QLabel(this), "Label3");
    Spin3 = selettore(this, "Spin3");
    Combo4 = listaDimensioni(this, "Combo4");
    Check3 = nominato(new QCheckBox(QStringLiteral("G"), this), "Check3");
    for (QLabel* l : {Label1, Label3}) {
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("000")));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    auto gruppo = [this](const QString& titolo, std::initializer_list<QWidget*> controlli) {
        auto* g = new QGroupBox(titolo, this);
        auto* h = new QHBoxLayout(g);
        for (QWidget* w : controlli)
            h->addWidget(w);
        h->addStretch();
        return g;
    };
    auto* gruppi = new QHBoxLayout;
    gruppi->addWidget(gruppo(QStringLiteral("Testa"), {Label1, Spin1, Combo2, Check1}));
    gruppi->addWidget(gruppo(QStringLiteral("Centro"), {Combo3, Check2}));
    gruppi->addWidget(gruppo(QStringLiteral("Coda"), {Label3, Spin3, Combo4, Check3}));

    // Code lists: by description, by code.
    const QStringList codici = caricalistacodici(contesto().sessione.edizione);
    List1 = nominato(new QListWidget(this), "List1");
    List2 = nominato(new QListWidget(this), "List2");
    List1->addItems(ordinaperdescrizione(codici));
    List2->addItems(codici);
    for (QListWidget* l : {List1, List2}) {
        l->setFont(fisso);
        l->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(QString(58, QLatin1Char('0'))));
    }
    List2->hide();
    CSCmdBtn1 = nominato(new QToolButton(this), "CSCmdBtn1");
    CSCmdBtn1->setToolTip(QStringLiteral("Ordina per codice o descrizione"));
    CSCmdBtn1->setArrowType(Qt::DownArrow);
    auto* testataCodici = new QHBoxLayout;
    testataCodici->addWidget(new QLabel(QStringLiteral("Elenco codici"), this));
    testataCodici->addStretch();
    testataCodici->addWidget(new QLabel(QStringLiteral("Cod. - Spazio"), this));
    testataCodici->addWidget(CSCmdBtn1);

    Text10 = nominato(new QLineEdit(this), "Text10");
    Command5 = nominato(new QPushButton(QStringLiteral("&Sfoglia"), this), "Command5");
    auto* immagine = new QHBoxLayout;
    immagine->addWidget(new QLabel(QStringLiteral("Percorso file immagine"), this));
    immagine->addWidget(Text10, 1);
    immagine->addWidget(Command5);

    Command1 = nominato(new QPushButton(QStringLiteral("&Registra"), this), "Command1");
    Command4 = nominato(new QPushButton(QStringLiteral("&Elimina"), this), "Command4");
    Command2 = nominato(new QPushButton(QStringLiteral("&Annulla"), this), "Command2");
    // No default button: Enter in a row editor saves nothing.
    for (QPushButton* b : {Command5, Command1, Command4, Command2})
        b->setAutoDefault(false);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(Command1);
    bottoni->addWidget(Command4);
    bottoni->addWidget(Command2);

    auto* testata = new QHBoxLayout;
    testata->addWidget(new QLabel(QStringLiteral("Nome del modulo"), this));
    testata->addWidget(Combo1, 1);
    testata->addWidget(frame1);

    auto* v = new QVBoxLayout(this);
    v->addLayout(testata);
    v->addWidget(vsViewPort1);
    v->addLayout(gruppi);
    v->addLayout(testataCodici);
    v->addWidget(List1, 1);
    v->addWidget(List2, 1);
    v->addLayout(immagine);
    v->addLayout(bottoni);
    setTabOrder(Command5, Command1);

    // Controls to the model.
    connect(Combo1, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!aggiornando_)
            modello_.nome = t;
    });
    connect(Combo1, &QComboBox::activated, this, [this](int i) {
        if (modello_.scegli(Combo1->itemText(i)))
            mostra();
    });
    const std::pair<CampoNumerico*, QString DisegnoModulo::*> testiNumero[] = {
        {text2, &DisegnoModulo::colonne},
        {text3, &DisegnoModulo::righetesta},
        {text4, &DisegnoModulo::righecentrali},
        {text5, &DisegnoModulo::righecoda}};
    for (const auto& [campo, membro] : testiNumero) {
        connect(campo, &QLineEdit::textChanged, this, [this, m = membro](const QString& t) {
            if (!aggiornando_)
                modello_.*m = t;
        });
        campo->installEventFilter(this);
    }
    connect(RTESTA, &QLineEdit::textChanged, this, [this](const QString& t) {
        limiteTesta_->lunghezza = int(t.size());
        if (!aggiornando_)
            modello_.cambiaTesta(t);
    });
    connect(RCENTRO, &QLineEdit::textChanged, this, [this](const QString& t) {
        limiteCentro_->lunghezza = int(t.size());
        if (!aggiornando_)
            modello_.rigacentro = t;
    });
    connect(RCODA, &QLineEdit::textChanged, this, [this](const QString& t) {
        limiteCoda_->lunghezza = int(t.size());
        if (!aggiornando_)
            modello_.cambiaCoda(t);
    });
    for (QLineEdit* e : {RTESTA, RCENTRO, RCODA}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::cursorPositionChanged, this, [this, e] { segui(e); });
    }
    connect(Spin1, &QAbstractSlider::valueChanged, this, [this](int n) {
        if (aggiornando_)
            return;
        modello_.mostraTesta(n);
        mostraGruppo(false);
    });
    connect(Spin3, &QAbstractSlider::valueChanged, this, [this](int n) {
        if (aggiornando_)
            return;
        modello_.mostraCoda(n);
        mostraGruppo(true);
    });
    connect(Combo2, &QComboBox::activated, this,
            [this](int i) { modello_.cambiaDimensioneTesta(kDimensioneMinima + i); });
    connect(Combo3, &QComboBox::activated, this, [this](int i) { modello_.dimensionecentro = kDimensioneMinima + i; });
    connect(Combo4, &QComboBox::activated, this, [this](int i) { modello_.cambiaDimensioneCoda(kDimensioneMinima + i); });
    connect(Check1, &QCheckBox::clicked, this, [this](bool g) { modello_.cambiaGrassettoTesta(g); });
    connect(Check2, &QCheckBox::clicked, this, [this](bool g) { modello_.grassettocentro = g; });
    connect(Check3, &QCheckBox::clicked, this, [this](bool g) { modello_.cambiaGrassettoCoda(g); });
    connect(Text10, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!aggiornando_)
            modello_.immagine = t;
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, &Regmod::inserisci);
    connect(List2, &QListWidget::itemDoubleClicked, this, &Regmod::inserisci);
    connect(CSCmdBtn1, &QToolButton::clicked, this, [this] {
        const bool descrizione = !List1->isHidden();
        List1->setVisible(!descrizione);
        List2->setVisible(descrizione);
    });
    // A scroll of the rows takes the focus: the editor that had it is left.
    connect(vsViewPort1->horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { vsViewPort1->setFocus(Qt::OtherFocusReason); });
    connect(Command5, &QPushButton::clicked, this, &Regmod::scegliImmagine);
    connect(Command1, &QPushButton::clicked, this, &Regmod::conferma);
    connect(Command4, &QPushButton::clicked, this, &Regmod::cancella);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    chiediImmagine = [](QWidget* p, const QString& cartella) {
        return QFileDialog::getOpenFileName(p, QString(), cartella,
                                            QStringLiteral("Figure (*.png *.jpg *.jpeg *.bmp *.svg)"));
    };

    modello_.elenca();
    mostraNomi();
    mostra();
    resize(820, 640);
}

bool Regmod::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::FocusOut)
        return QDialog::eventFilter(o, e);
    // Switching to another program or opening a menu leaves nothing.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
        return QDialog::eventFilter(o, e);
    if (o == RTESTA || o == RCENTRO || o == RCODA) {
        modello_.lasciaEditor(o == RTESTA ? 1 : o == RCENTRO ? 2 : 3);
        return QDialog::eventFilter(o, e);
    }
    const std::pair<QObject*, DisegnoModulo::Campo> campi[] = {{text2, DisegnoModulo::Campo::Colonne},
                                                                {text3, DisegnoModulo::Campo::RigheTesta},
                                                                {text4, DisegnoModulo::Campo::RigheCentrali},
                                                                {text5, DisegnoModulo::Campo::RigheCoda}};
    for (const auto& [campo, quale] : campi) {
        // While a refused field takes the focus back, the field it passes
        // through is not checked: two refusals would chase each other.
        if (campo != o || rifiutoInCorso_)
            continue;
        auto* w = static_cast<QWidget*>(campo);
        if (modello_.lascia(quale)) {
            // The limit is read as typed; the selectors take their new range.
            mostraGruppo(false);
            mostraGruppo(true);
        } else {
            rifiutoInCorso_ = true;
            QTimer::singleShot(0, w, [this, w] {
                w->setFocus(Qt::OtherFocusReason);
                rifiutoInCorso_ = false;
            });
        }
    }
    return QDialog::eventFilter(o, e);
}

void Regmod::mostraNomi()
{
    const bool prima = aggiornando_;
    aggiornando_ = true;
    QStringList elencati;
    for (int i = 0; i < Combo1->count(); ++i)
        elencati << Combo1->itemText(i);
    if (elencati != modello_.nomi) {
        Combo1->clear();
        Combo1->addItems(modello_.nomi);
    }
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(modello_.nome);
    aggiornando_ = prima;
}

void Regmod::mostraGruppo(bool coda)
{
    const bool prima = aggiornando_;
    aggiornando_ = true;
    const RecModulo& l = modello_.lavoro;
    const int riga = coda ? modello_.rigaCoda : modello_.rigaTesta;
    const std::size_t n = std::size_t(riga);
    QAbstractSlider* selettore = coda ? Spin3 : Spin1;
    selettore->setRange(1, coda ? modello_.massimoCoda : modello_.massimoTesta);
    selettore->setValue(riga);
    (coda ? Label3 : Label1)->setText(QString::number(riga));
    scriviEditore(coda ? RCODA : RTESTA, coda ? modello_.testoCoda() : modello_.testoTesta());
    const int dimensione = coda ? l.dimensionecoda[n] : l.dimensionetesta[n];
    (coda ? Combo4 : Combo2)->setCurrentIndex(dimensionemostrata(dimensione) - kDimensioneMinima);
    (coda ? Check3 : Check1)->setChecked((coda ? l.grassettocoda[n] : l.grassettotesta[n]) == 1);
    aggiornando_ = prima;
}

void Regmod::mostra()
{
    aggiornando_ = true;
    if (Combo1->currentText() != modello_.nome)
        Combo1->setEditText(modello_.nome);
    text2->setText(modello_.colonne);
    text3->setText(modello_.righetesta);
    text4->setText(modello_.righecentrali);
    text5->setText(modello_.righecoda);
    scriviEditore(RCENTRO, modello_.testoCentro());
    Combo3->setCurrentIndex(dimensionemostrata(modello_.dimensionecentro) - kDimensioneMinima);
    Check2->setChecked(modello_.grassettocentro);
    Text10->setText(modello_.immagine);
    mostraGruppo(false);
    mostraGruppo(true);
    aggiornando_ = false;
}

void Regmod::inserisci(QListWidgetItem* voce)
{
    if (!voce)
        return;
    aggiornando_ = true;
    switch (modello_.inserisciCodice(voce->text())) {
    case 1:
        scriviEditore(RTESTA, modello_.testoTesta());
        break;
    case 2:
        scriviEditore(RCENTRO, modello_.testoCentro());
        break;
    case 3:
        scriviEditore(RCODA, modello_.testoCoda());
        break;
    default:
        break;
    }
    aggiornando_ = false;
}

void Regmod::conferma()
{
    switch (modello_.registra()) {
    case DisegnoModulo::Esito::Registrato:
        mostraNomi();
        mostra();
        Combo1->setFocus();
        break;
    case DisegnoModulo::Esito::Rifiutato: {
        QWidget* campi[] = {nullptr, Combo1, text2, text3, text4, text5};
        if (QWidget* w = campi[int(modello_.campoRifiutato)])
            w->setFocus();
        break;
    }
    default:
        break;  // not replaced, or failed: the window keeps what it shows
    }
}

void Regmod::cancella()
{
    if (!modello_.elimina())
        return;
    mostraNomi();
    mostra();
    Combo1->setFocus();
}

void Regmod::scegliImmagine()
{
    if (chiediImmagine)
        modello_.sceltaImmagine(chiediImmagine(this, QCoreApplication::applicationDirPath()));
    aggiornando_ = true;
    Text10->setText(modello_.immagine);
    aggiornando_ = false;
    Command1->setFocus();
}

void Regmod::scriviEditore(QLineEdit* editore, const QString& testo)
{
    // The limit measures a change against the text set here, not the one before.
    LimiteRiga* l = editore == RTESTA ? limiteTesta_ : editore == RCENTRO ? limiteCentro_ : limiteCoda_;
    l->lunghezza = int(testo.size());
    editore->setText(testo);
}

void Regmod::segui(QLineEdit* editore)
{
    // Typing past the visible columns scrolls the rows along.
    const int x = editore->fontMetrics().horizontalAdvance(editore->text().left(editore->cursorPosition()));
    const QPoint p = editore->mapTo(vsViewPort1->widget(), QPoint(x, editore->height() / 2));
    vsViewPort1->ensureVisible(p.x(), p.y(), 24, 0);
}

}  // namespace lumera
