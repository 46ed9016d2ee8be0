#include "printing/forms/regmod.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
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

    nome_ = nominato(new NomiModulo(this), "Combo1");
    nome_->setEditable(true);
    nome_->setInsertPolicy(QComboBox::NoInsert);
    nome_->setCompleter(nullptr);  // names are keys: typed as they are, case and all
    nome_->setFont(fisso);
    nome_->setMinimumContentsLength(kLunghezzaNomeModulo);

    colonne_ = nominato(new CampoNumerico(3, this), "text2");
    righeTesta_ = nominato(new CampoNumerico(3, this), "text3");
    righeCentrali_ = nominato(new CampoNumerico(3, this), "text4");
    righeCoda_ = nominato(new CampoNumerico(3, this), "text5");
    auto* gruppoNumeri = nominato(new QGroupBox(this), "Frame1");
    auto* numeri = new QGridLayout(gruppoNumeri);
    const std::pair<const char*, CampoNumerico*> campiNumero[] = {
        {"Colonne:", colonne_},
        {"Righe di testa:", righeTesta_},
        {"Righe centrali:", righeCentrali_},
        {"Righe di coda:", righeCoda_}};
    // Two rows of two: the header row stays within a 1024x768 screen.
    int n = 0;
    for (const auto& [etichetta, campo] : campiNumero) {
        campo->setFixedWidth(campo->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        numeri->addWidget(new QLabel(QString::fromLatin1(etichetta), gruppoNumeri), n / 2, (n % 2) * 2);
        numeri->addWidget(campo, n / 2, (n % 2) * 2 + 1);
        ++n;
    }

    // The rulers and the row editors, 150 columns wide, scrolling sideways.
    area_ = nominato(new QScrollArea(this), "vsViewPort1");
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
    testa_ = editore("RTESTA");
    righello("LAB3", righelloDecine());
    righello("LAB4", righelloUnita());
    centro_ = editore("RCENTRO");
    righello("LAB5", righelloDecine());
    righello("LAB6", righelloUnita());
    coda_ = editore("RCODA");
    area_->setWidget(righe);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setMinimumHeight(righe->sizeHint().height() + area_->horizontalScrollBar()->sizeHint().height() +
                                  2 * area_->frameWidth());
    area_->setFocusPolicy(Qt::ClickFocus);
    limiteTesta_ = new LimiteRiga(modello_, testa_);
    limiteCentro_ = new LimiteRiga(modello_, centro_);
    limiteCoda_ = new LimiteRiga(modello_, coda_);
    testa_->setValidator(limiteTesta_);
    centro_->setValidator(limiteCentro_);
    coda_->setValidator(limiteCoda_);

    // Row groups.
    rigaTesta_ = nominato(new QLabel(this), "Label1");
    selettoreTesta_ = selettore(this, "Spin1");
    dimensioneTesta_ = listaDimensioni(this, "Combo2");
    grassettoTesta_ = nominato(new QCheckBox(QStringLiteral("G"), this), "Check1");
    dimensioneCentro_ = listaDimensioni(this, "Combo3");
    grassettoCentro_ = nominato(new QCheckBox(QStringLiteral("G"), this), "Check2");
    rigaCoda_ = nominato(new QLabel(this), "Label3");
    selettoreCoda_ = selettore(this, "Spin3");
    dimensioneCoda_ = listaDimensioni(this, "Combo4");
    grassettoCoda_ = nominato(new QCheckBox(QStringLiteral("G"), this), "Check3");
    for (QLabel* l : {rigaTesta_, rigaCoda_}) {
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
    gruppi->addWidget(
        gruppo(QStringLiteral("Testa"), {rigaTesta_, selettoreTesta_, dimensioneTesta_, grassettoTesta_}));
    gruppi->addWidget(gruppo(QStringLiteral("Centro"), {dimensioneCentro_, grassettoCentro_}));
    gruppi->addWidget(gruppo(QStringLiteral("Coda"), {rigaCoda_, selettoreCoda_, dimensioneCoda_, grassettoCoda_}));

    // Code lists: by description, by code.
    const QStringList codici = caricalistacodici(contesto().sessione.edizione);
    perDescrizione_ = nominato(new QListWidget(this), "List1");
    perCodice_ = nominato(new QListWidget(this), "List2");
    perDescrizione_->addItems(ordinaperdescrizione(codici));
    perCodice_->addItems(codici);
    for (QListWidget* l : {perDescrizione_, perCodice_}) {
        l->setFont(fisso);
        l->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(QString(58, QLatin1Char('0'))));
    }
    perCodice_->hide();
    cambiaElenco_ = nominato(new QToolButton(this), "CSCmdBtn1");
    cambiaElenco_->setToolTip(QStringLiteral("Ordina per codice o descrizione"));
    cambiaElenco_->setArrowType(Qt::DownArrow);
    auto* testataCodici = new QHBoxLayout;
    testataCodici->addWidget(new QLabel(QStringLiteral("Elenco codici"), this));
    testataCodici->addStretch();
    testataCodici->addWidget(new QLabel(QStringLiteral("Cod. - Spazio"), this));
    testataCodici->addWidget(cambiaElenco_);

    immagine_ = nominato(new QLineEdit(this), "Text10");
    sfoglia_ = nominato(new QPushButton(QStringLiteral("&Sfoglia"), this), "Command5");
    auto* immagine = new QHBoxLayout;
    immagine->addWidget(new QLabel(QStringLiteral("Percorso file immagine"), this));
    immagine->addWidget(immagine_, 1);
    immagine->addWidget(sfoglia_);

    registra_ = nominato(new QPushButton(QStringLiteral("&Registra"), this), "Command1");
    elimina_ = nominato(new QPushButton(QStringLiteral("&Elimina"), this), "Command4");
    predefiniti_ = nominato(new QPushButton(QStringLiteral("Moduli &predefiniti"), this), "Command3");
    annulla_ = nominato(new QPushButton(QStringLiteral("&Annulla"), this), "Command2");
    // No default button: Enter in a row editor saves nothing.
    for (QPushButton* b : {sfoglia_, registra_, elimina_, predefiniti_, annulla_})
        b->setAutoDefault(false);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(predefiniti_);
    bottoni->addStretch();
    bottoni->addWidget(registra_);
    bottoni->addWidget(elimina_);
    bottoni->addWidget(annulla_);

    auto* testata = new QHBoxLayout;
    testata->addWidget(new QLabel(QStringLiteral("Nome del modulo"), this));
    testata->addWidget(nome_, 1);
    testata->addWidget(gruppoNumeri);

    auto* v = new QVBoxLayout(this);
    v->addLayout(testata);
    v->addWidget(area_);
    v->addLayout(gruppi);
    v->addLayout(testataCodici);
    v->addWidget(perDescrizione_, 1);
    v->addWidget(perCodice_, 1);
    v->addLayout(immagine);
    v->addLayout(bottoni);
    // The list's order switch is a button: Tab reaches it after the last box.
    catenaTab({sfoglia_, cambiaElenco_, predefiniti_, registra_, elimina_, annulla_});

    // Controls to the model.
    connect(nome_, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!aggiornando_)
            modello_.nome = t;
    });
    connect(nome_, &QComboBox::activated, this, [this](int i) {
        if (modello_.scegli(nome_->itemText(i)))
            mostra();
    });
    const std::pair<CampoNumerico*, QString DisegnoModulo::*> testiNumero[] = {
        {colonne_, &DisegnoModulo::colonne},
        {righeTesta_, &DisegnoModulo::righetesta},
        {righeCentrali_, &DisegnoModulo::righecentrali},
        {righeCoda_, &DisegnoModulo::righecoda}};
    for (const auto& [campo, membro] : testiNumero) {
        connect(campo, &QLineEdit::textChanged, this, [this, m = membro](const QString& t) {
            if (!aggiornando_)
                modello_.*m = t;
        });
        campo->installEventFilter(this);
    }
    connect(testa_, &QLineEdit::textChanged, this, [this](const QString& t) {
        limiteTesta_->lunghezza = int(t.size());
        if (!aggiornando_)
            modello_.cambiaTesta(t);
    });
    connect(centro_, &QLineEdit::textChanged, this, [this](const QString& t) {
        limiteCentro_->lunghezza = int(t.size());
        if (!aggiornando_)
            modello_.rigacentro = t;
    });
    connect(coda_, &QLineEdit::textChanged, this, [this](const QString& t) {
        limiteCoda_->lunghezza = int(t.size());
        if (!aggiornando_)
            modello_.cambiaCoda(t);
    });
    for (QLineEdit* e : {testa_, centro_, coda_}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::cursorPositionChanged, this, [this, e] { segui(e); });
    }
    connect(selettoreTesta_, &QAbstractSlider::valueChanged, this, [this](int n) {
        if (aggiornando_)
            return;
        modello_.mostraTesta(n);
        mostraGruppo(false);
    });
    connect(selettoreCoda_, &QAbstractSlider::valueChanged, this, [this](int n) {
        if (aggiornando_)
            return;
        modello_.mostraCoda(n);
        mostraGruppo(true);
    });
    connect(dimensioneTesta_, &QComboBox::activated, this,
            [this](int i) { modello_.cambiaDimensioneTesta(kDimensioneMinima + i); });
    connect(dimensioneCentro_, &QComboBox::activated, this,
            [this](int i) { modello_.dimensionecentro = kDimensioneMinima + i; });
    connect(dimensioneCoda_, &QComboBox::activated, this,
            [this](int i) { modello_.cambiaDimensioneCoda(kDimensioneMinima + i); });
    connect(grassettoTesta_, &QCheckBox::clicked, this, [this](bool g) { modello_.cambiaGrassettoTesta(g); });
    connect(grassettoCentro_, &QCheckBox::clicked, this, [this](bool g) { modello_.grassettocentro = g; });
    connect(grassettoCoda_, &QCheckBox::clicked, this, [this](bool g) { modello_.cambiaGrassettoCoda(g); });
    connect(immagine_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!aggiornando_)
            modello_.immagine = t;
    });
    connect(perDescrizione_, &QListWidget::itemDoubleClicked, this, &Regmod::inserisci);
    connect(perCodice_, &QListWidget::itemDoubleClicked, this, &Regmod::inserisci);
    connect(cambiaElenco_, &QToolButton::clicked, this, [this] {
        const bool descrizione = !perDescrizione_->isHidden();
        perDescrizione_->setVisible(!descrizione);
        perCodice_->setVisible(descrizione);
    });
    // A scroll of the rows takes the focus: the editor that had it is left.
    connect(area_->horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { area_->setFocus(Qt::OtherFocusReason); });
    connect(sfoglia_, &QPushButton::clicked, this, &Regmod::scegliImmagine);
    connect(registra_, &QPushButton::clicked, this, &Regmod::conferma);
    connect(elimina_, &QPushButton::clicked, this, &Regmod::cancella);
    connect(predefiniti_, &QPushButton::clicked, this, [this] {
        modello_.predefiniti();
        mostraNomi();
    });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);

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
    if (o == testa_ || o == centro_ || o == coda_) {
        modello_.lasciaEditor(o == testa_ ? 1 : o == centro_ ? 2 : 3);
        return QDialog::eventFilter(o, e);
    }
    const std::pair<QObject*, DisegnoModulo::Campo> campi[] = {{colonne_, DisegnoModulo::Campo::Colonne},
                                                                {righeTesta_, DisegnoModulo::Campo::RigheTesta},
                                                                {righeCentrali_, DisegnoModulo::Campo::RigheCentrali},
                                                                {righeCoda_, DisegnoModulo::Campo::RigheCoda}};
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
            tornaA(w, [this] { rifiutoInCorso_ = false; });
        }
    }
    return QDialog::eventFilter(o, e);
}

void Regmod::mostraNomi()
{
    const bool prima = aggiornando_;
    aggiornando_ = true;
    QStringList elencati;
    for (int i = 0; i < nome_->count(); ++i)
        elencati << nome_->itemText(i);
    if (elencati != modello_.nomi) {
        nome_->clear();
        nome_->addItems(modello_.nomi);
    }
    nome_->setCurrentIndex(-1);
    nome_->setEditText(modello_.nome);
    aggiornando_ = prima;
}

void Regmod::mostraGruppo(bool coda)
{
    const bool prima = aggiornando_;
    aggiornando_ = true;
    const RecModulo& l = modello_.lavoro;
    const int riga = coda ? modello_.rigaCoda : modello_.rigaTesta;
    const std::size_t n = std::size_t(riga);
    QAbstractSlider* selettore = coda ? selettoreCoda_ : selettoreTesta_;
    selettore->setRange(1, coda ? modello_.massimoCoda : modello_.massimoTesta);
    selettore->setValue(riga);
    (coda ? rigaCoda_ : rigaTesta_)->setText(QString::number(riga));
    scriviEditore(coda ? coda_ : testa_, coda ? modello_.testoCoda() : modello_.testoTesta());
    const int dimensione = coda ? l.dimensionecoda[n] : l.dimensionetesta[n];
    (coda ? dimensioneCoda_ : dimensioneTesta_)->setCurrentIndex(dimensionemostrata(dimensione) - kDimensioneMinima);
    (coda ? grassettoCoda_ : grassettoTesta_)->setChecked((coda ? l.grassettocoda[n] : l.grassettotesta[n]) == 1);
    aggiornando_ = prima;
}

void Regmod::mostra()
{
    aggiornando_ = true;
    if (nome_->currentText() != modello_.nome)
        nome_->setEditText(modello_.nome);
    colonne_->setText(modello_.colonne);
    righeTesta_->setText(modello_.righetesta);
    righeCentrali_->setText(modello_.righecentrali);
    righeCoda_->setText(modello_.righecoda);
    scriviEditore(centro_, modello_.testoCentro());
    dimensioneCentro_->setCurrentIndex(dimensionemostrata(modello_.dimensionecentro) - kDimensioneMinima);
    grassettoCentro_->setChecked(modello_.grassettocentro);
    immagine_->setText(modello_.immagine);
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
        scriviEditore(testa_, modello_.testoTesta());
        break;
    case 2:
        scriviEditore(centro_, modello_.testoCentro());
        break;
    case 3:
        scriviEditore(coda_, modello_.testoCoda());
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
        nome_->setFocus();
        break;
    case DisegnoModulo::Esito::Rifiutato: {
        QWidget* campi[] = {nullptr, nome_, colonne_, righeTesta_, righeCentrali_, righeCoda_};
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
    nome_->setFocus();
}

void Regmod::scegliImmagine()
{
    if (chiediImmagine)
        modello_.sceltaImmagine(chiediImmagine(this, QCoreApplication::applicationDirPath()));
    aggiornando_ = true;
    immagine_->setText(modello_.immagine);
    aggiornando_ = false;
    registra_->setFocus();
}

void Regmod::scriviEditore(QLineEdit* editore, const QString& testo)
{
    // The limit measures a change against the text set here, not the one before.
    LimiteRiga* l = editore == testa_ ? limiteTesta_ : editore == centro_ ? limiteCentro_ : limiteCoda_;
    l->lunghezza = int(testo.size());
    editore->setText(testo);
}

void Regmod::segui(QLineEdit* editore)
{
    // Typing past the visible columns scrolls the rows along.
    const int x = editore->fontMetrics().horizontalAdvance(editore->text().left(editore->cursorPosition()));
    const QPoint p = editore->mapTo(area_->widget(), QPoint(x, editore->height() / 2));
    area_->ensureVisible(p.x(), p.y(), 24, 0);
}

}  // namespace lumera
