#include "spreadsheet/forms/dialoghifoglio.h"

#include "core/forms/corredo.h"
#include "core/context.h"
#include "core/forms/convenzioni.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "spreadsheet/comandifoglio.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "spreadsheet/forms/griglia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumera {

namespace {

// "OK" (Enter) and "Annulla" (Esc) at the bottom right.
QHBoxLayout* pulsanti(QDialog* d, const QString& annulla, const std::function<void()>& ok)
{
    auto* bOk = new QPushButton(QStringLiteral("OK"), d);
    bOk->setObjectName(QStringLiteral("Command1"));
    bOk->setDefault(true);
    auto* bAnnulla = new QPushButton(annulla, d);
    bAnnulla->setObjectName(QStringLiteral("Command2"));
    QObject::connect(bOk, &QPushButton::clicked, d, ok);
    QObject::connect(bAnnulla, &QPushButton::clicked, d, &QDialog::reject);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(bOk);
    h->addWidget(bAnnulla);
    return h;
}

}  // namespace

DialogoDimensione::DialogoDimensione(ModelloFoglio& foglio, int tipo, QWidget* parent)
    : QDialog(parent), foglio_(foglio), tipo_(tipo)
{
    setObjectName(QStringLiteral("fogliod1"));
    setWindowTitle(tipo == 1 ? QStringLiteral("Altezza riga") : QStringLiteral("Larghezza colonna"));
    label1_ = new QLabel(tipo == 1 ? QStringLiteral(" Altezza") : QStringLiteral("Larghezza"), this);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("text1"));
    text1_->setValidator(new QIntValidator(0, 9999999, text1_));
    text1_->setMaxLength(7);
    label1_->setBuddy(text1_);
    conMenuModifica(text1_);
    const AreaCelle a = foglio.selezione();
    text1_->setText(QString::number(tipo == 1 ? foglio.RowHeightOf(a.primaRiga) : foglio.ColumnWidthOf(a.primaColonna)));
    connect(text1_, &QLineEdit::editingFinished, this,
            [this] { text1_->setText(QString::number(dimensioneUscendo(text1_->text().toLongLong()))); });
    auto* l = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    riga->addWidget(label1_);
    riga->addWidget(text1_);
    l->addLayout(riga);
    l->addLayout(pulsanti(this, QStringLiteral("Annulla"), [this] { ok(); }));
}

void DialogoDimensione::ok()
{
    const long long v = dimensioneConferma(dimensioneUscendo(text1_->text().toLongLong()));
    text1_->setText(QString::number(v));
    // A size the sheet refuses leaves it as it was.
    if (!applicaDimensione(foglio_, tipo_, v))
        rifiuto(QStringLiteral("Dimensione non applicata: il foglio è rimasto com'era"));
    accept();
}

DialogoFormatoNumero::DialogoFormatoNumero(ModelloFoglio& foglio, QWidget* parent)
    : QDialog(parent), foglio_(foglio)
{
    setObjectName(QStringLiteral("fogliod2"));
    setWindowTitle(QStringLiteral("Formato numero"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->addItems({"general", "#", "#,0", "#,00", "#,000", "#0", "#0,0", "#0,00", "#0,000", "#.###", "#.###,0",
                      "#.###,00", "#.##0", "#.##0,0", "#.##0,00"});
    list1_->setCurrentRow(-1);
    auto* label1 = new QLabel(QStringLiteral("Formato "), this);
    text1_ = new QLineEdit(foglio.SelectionNumberFormat(), this);
    text1_->setObjectName(QStringLiteral("Text1"));
    label1->setBuddy(text1_);
    conMenuModifica(text1_);
    connect(list1_, &QListWidget::currentTextChanged, this, [this](const QString& t) {
        if (!t.isEmpty())
            text1_->setText(t);
    });
    auto* l = new QVBoxLayout(this);
    l->addWidget(list1_);
    auto* riga = new QHBoxLayout;
    riga->addWidget(label1);
    riga->addWidget(text1_);
    l->addLayout(riga);
    l->addLayout(pulsanti(this, QStringLiteral("Annulla"), [this] { ok(); }));
}

void DialogoFormatoNumero::ok()
{
    if (!foglio_.SelectionNumberFormat(text1_->text()))
        rifiuto(QStringLiteral("Formato \"%1\" non valido").arg(text1_->text()));
    accept();
}

DialogoOrdinamento::DialogoOrdinamento(ModelloFoglio& foglio, QWidget* parent)
    : QDialog(parent), foglio_(foglio)
{
    setObjectName(QStringLiteral("fogliod3"));
    setWindowTitle(QStringLiteral("Ordinamento"));
    auto* frame1 = new QGroupBox(this);
    option1_ = new QRadioButton(QStringLiteral("Per riga"), frame1);
    option2_ = new QRadioButton(QStringLiteral("Per colonna"), frame1);
    auto* label1 = new QLabel(QStringLiteral("Chiave"), frame1);
    combo1_ = new QComboBox(frame1);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    label1->setBuddy(combo1_);
    auto* g1 = new QGridLayout(frame1);
    g1->addWidget(option1_, 0, 0);
    g1->addWidget(option2_, 1, 0);
    g1->addWidget(label1, 0, 1);
    g1->addWidget(combo1_, 1, 1);
    auto* frame2 = new QGroupBox(this);
    option3_ = new QRadioButton(QStringLiteral("Crescente"), frame2);
    option4_ = new QRadioButton(QStringLiteral("Decrescente"), frame2);
    auto* g2 = new QVBoxLayout(frame2);
    g2->addWidget(option3_);
    g2->addWidget(option4_);
    option1_->setChecked(true);
    option3_->setChecked(true);
    riempi();
    connect(option1_, &QRadioButton::toggled, this, [this] { riempi(); });
    auto* l = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    riga->addWidget(frame1);
    riga->addWidget(frame2);
    l->addLayout(riga);
    l->addLayout(pulsanti(this, QStringLiteral("Annulla"), [this] { ok(); }));
}

void DialogoOrdinamento::riempi()
{
    // Only the selection's own columns (or rows) can be keys.
    combo1_->clear();
    combo1_->addItems(chiaviOrdinamento(foglio_, option1_->isChecked()));
    combo1_->setCurrentIndex(0);
}

void DialogoOrdinamento::ok()
{
    const int chiave = chiaveScelta(combo1_->currentText(), option4_->isChecked());
    int pr, pc, ur, uc;
    foglio_.GetSelectionBounds(0, pr, pc, ur, uc);
    foglio_.SortCells(pr, pc, ur, uc, option1_->isChecked(), chiave);
    accept();
}

DialogoImpostazioniStampa::DialogoImpostazioniStampa(ModelloFoglio& foglio, QWidget* parent)
    : QDialog(parent), foglio_(foglio)
{
    setObjectName(QStringLiteral("FOGLIO2"));
    setWindowTitle(QStringLiteral("Impostazioni stampa"));
    auto* label1 = new QLabel(QStringLiteral("Intestazione"), this);
    text1_ = new QLineEdit(foglio.PageHeaderText(), this);
    text1_->setObjectName(QStringLiteral("text1"));
    label1->setBuddy(text1_);
    auto* label2 = new QLabel(QStringLiteral("Piè di pagina"), this);
    text2_ = new QLineEdit(foglio.PageFooterText(), this);
    text2_->setObjectName(QStringLiteral("text2"));
    label2->setBuddy(text2_);
    conMenuModifica(text1_);
    conMenuModifica(text2_);
    auto* frame3 = new QGroupBox(QStringLiteral("Orientamento"), this);
    option7_ = new QRadioButton(QStringLiteral("Orizzontale"), frame3);
    option8_ = new QRadioButton(QStringLiteral("Verticale"), frame3);
    (foglio.LandscapePages() ? option7_ : option8_)->setChecked(true);
    auto* o = new QHBoxLayout(frame3);
    o->addWidget(option7_);
    o->addWidget(option8_);
    check1_ = new QCheckBox(QStringLiteral("Stampa griglia"), this);
    check1_->setChecked(foglio.GridOnPaper());
    auto* l = new QVBoxLayout(this);
    l->addWidget(label1);
    l->addWidget(text1_);
    l->addWidget(label2);
    l->addWidget(text2_);
    l->addWidget(frame3);
    l->addWidget(check1_);
    l->addLayout(pulsanti(this, QStringLiteral("&Annulla"), [this] { ok(); }));
    resize(360, sizeHint().height());
}

void DialogoImpostazioniStampa::ok()
{
    foglio_.PageHeaderText(text1_->text());
    foglio_.PageFooterText(text2_->text());
    foglio_.LandscapePages(option7_->isChecked());
    foglio_.GridOnPaper(check1_->isChecked());
    accept();
}

const QStringList& vociComandiCella()
{
    static const QStringList voci = {"pop3a", "pop3b", "pop3c", "pop3d", "pop3e", "pop3f", "pop3g", "pop3h",
                                     "pop3i", "pop3m", "pop3mmm", "pop3n", "pop3t", "pop3p", "pop3s", "pop3r"};
    return voci;
}

void eseguiComandoCella(Foglio& finestra, const QString& voce)
{
    ModelloFoglio& f = finestra.modello();
    finestra.griglia()->confermaModifica();
    const int n = static_cast<int>(vociComandiCella().indexOf(voce));
    if (n >= 0 && n < 4) {
        f.InsertCells(n + 1);
    } else if (n >= 4 && n < 8) {
        f.DeleteCells(n - 3);
    } else if (voce == QLatin1String("pop3i") || voce == QLatin1String("pop3m")) {
        contesto().consegne.tipodimensione = voce == QLatin1String("pop3i") ? 1 : 2;
        DialogoDimensione d(f, contesto().consegne.tipodimensione, &finestra);
        d.exec();
    } else if (voce == QLatin1String("pop3mmm")) {
        f.FitColumnWidths(1, 1, f.LastUsedRow(), f.LastUsedColumn(), true);
    } else if (voce == QLatin1String("pop3n")) {
        DialogoFormatoNumero d(f, &finestra);
        d.exec();
    } else if (voce == QLatin1String("pop3t")) {
        DialogoOrdinamento d(f, &finestra);
        d.exec();
    } else if (voce == QLatin1String("pop3p")) {
        if (sommaAutomatica(f) == EsitoSomma::Beep)
            rifiuto(QStringLiteral("Selezionare una riga o una colonna di celle da sommare"));
    } else if (voce == QLatin1String("pop3s")) {
        DialogoImpostazioniStampa d(f, &finestra);
        d.exec();
    } else if (voce == QLatin1String("pop3r")) {
        aggiornaDaPianoConti(f, saldoDalPianoConti(), contesto().sessione.edizione);
    }
    finestra.aggiorna();
    finestra.griglia()->setFocus();
}

}  // namespace lumera
