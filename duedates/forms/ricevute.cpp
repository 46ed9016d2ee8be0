#include "duedates/forms/ricevute.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/format.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/ui.h"

#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lumera {
CampoSerie::CampoSerie(QWidget* parent) : QLineEdit(QStringLiteral("1"), parent)
{
    setObjectName(QStringLiteral("Text1"));
    setMaxLength(1);
    setToolTip(QStringLiteral("Registro"));
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 12);
}

void CampoSerie::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    const bool carattere = !t.isEmpty() && t.at(0).isPrint() &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (carattere && !(t.size() == 1 && t.at(0) >= QLatin1Char('1') && t.at(0) <= QLatin1Char('9'))) {
        ui().beep();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

namespace {

// The two rulers above the line box: the units of every column, the tens
// digit above every tenth.
QString righello(bool decine)
{
    QString t;
    for (int c = 1; c <= kColonneModulo; ++c)
        t += decine ? (c % 10 == 0 ? QChar(u'0' + (c / 10) % 10) : QLatin1Char(' ')) : QChar(u'0' + c % 10);
    return t;
}

// A labelled box on a row of the form's grid.
void riga(QGridLayout* g, int r, const QString& etichetta, QWidget* casella)
{
    g->addWidget(new QLabel(etichetta), r, 0);
    g->addWidget(casella, r, 1);
}

// The rows of the invoice range, shared by the paper receipts and the bank file.
QGridLayout* grigliaIntervallo(QWidget* form, CampoSerie*& serie, CampoNumerico*& dal, CampoNumerico*& al)
{
    serie = new CampoSerie;
    dal = new CampoNumerico(5);
    al = new CampoNumerico(5);
    dal->setObjectName(QStringLiteral("text2"));
    al->setObjectName(QStringLiteral("text3"));
    auto* g = new QGridLayout(form);
    g->addWidget(new QLabel(QStringLiteral("Dalla fattura n.:")), 0, 0);
    auto* numero = new QHBoxLayout;
    numero->addWidget(serie);
    numero->addWidget(dal);
    g->addLayout(numero, 0, 1);
    riga(g, 1, QStringLiteral("Alla fattura n.:"), al);
    return g;
}

// "OK" and "&Annulla" on the last row; "&Annulla" closes the form.
QPushButton* pulsanti(QGridLayout* g, int r, QWidget* form)
{
    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"));
    ok->setObjectName(QStringLiteral("Command1"));
    annulla->setObjectName(QStringLiteral("Command2"));
    g->addWidget(ok, r, 0);
    g->addWidget(annulla, r, 1);
    QObject::connect(annulla, &QPushButton::clicked, form, &QWidget::close);
    return ok;
}

}  // namespace

// ---- REGRB ------------------------------------------------------------------------------

QWidget* FinestraModuloRicevuta::crea(QWidget* parent)
{
    ModuloRicevuta m;
    const int s = leggimodulo(m, 2414);
    if (s != 0 && s != VmxNotFound)
        return nullptr;
    return new FinestraModuloRicevuta(m, parent);
}

FinestraModuloRicevuta::FinestraModuloRicevuta(const ModuloRicevuta& m, QWidget* parent) : QWidget(parent), m_(m)
{
    setWindowTitle(QStringLiteral("Registrazione modulo ricevuta bancaria"));
    lunghezza_ = new CampoNumerico(4);
    numeroRighe_ = new CampoNumerico(2);
    lunghezza_->setObjectName(QStringLiteral("text1"));
    numeroRighe_->setObjectName(QStringLiteral("text2"));
    lunghezza_->setNumero(m_.lunghezzacm);
    numeroRighe_->setNumero(m_.numerorighe);
    scelta_ = new QSpinBox;
    scelta_->setObjectName(QStringLiteral("CSSpin1"));
    scelta_->setRange(1, ultimaRigaScelta(m_.numerorighe));
    numeroRiga_ = new QLabel(QStringLiteral("1"));
    riga_ = new QLineEdit;
    riga_->setObjectName(QStringLiteral("text3"));
    riga_->setMaxLength(kColonneModulo);
    riga_->setFont(fontFisso());
    allargaPerTesto(riga_);
    riga_->setText(m_.righe[1]);
    auto* righello1 = new QLabel(righello(true));
    auto* righello2 = new QLabel(righello(false));
    righello1->setFont(fontFisso());
    righello2->setFont(fontFisso());
    codici_ = new QListWidget;
    codici_->setObjectName(QStringLiteral("List1"));
    codici_->setFont(fontFisso());
    for (const CodiceModulo& c : codiciModulo())
        codici_->addItem(rigaElencoCodici(c));
    auto* registra = new QPushButton(QStringLiteral("&Registra"));
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"));
    registra->setObjectName(QStringLiteral("Command1"));
    annulla->setObjectName(QStringLiteral("Command2"));

    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Lunghezza cm.:")), 0, 0);
    g->addWidget(lunghezza_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Numero righe:")), 1, 0);
    g->addWidget(numeroRighe_, 1, 1);
    auto* rigaScelta = new QHBoxLayout;
    rigaScelta->addWidget(scelta_);
    rigaScelta->addWidget(numeroRiga_);
    g->addLayout(rigaScelta, 2, 0);
    auto* colonne = new QVBoxLayout;
    colonne->setSpacing(0);
    colonne->addWidget(righello1);
    colonne->addWidget(righello2);
    colonne->addWidget(riga_);
    g->addLayout(colonne, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Elenco codici")), 3, 0);
    g->addWidget(codici_, 4, 0, 1, 4);
    g->addWidget(registra, 5, 2);
    g->addWidget(annulla, 5, 3);

    connect(scelta_, &QSpinBox::valueChanged, this, &FinestraModuloRicevuta::scegli);
    connect(riga_, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_.righe[std::size_t(scelta_->value())] = t; });
    connect(codici_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { riga_->setText(accodacodice(riga_->text(), item->text())); });
    connect(numeroRighe_, &QLineEdit::editingFinished, this, &FinestraModuloRicevuta::lasciaNumeroRighe);
    connect(registra, &QPushButton::clicked, this, &FinestraModuloRicevuta::registra);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
}

void FinestraModuloRicevuta::scegli(int riga)
{
    numeroRiga_->setText(QString::number(riga));
    riga_->setText(m_.righe[std::size_t(riga)]);
}

void FinestraModuloRicevuta::lasciaNumeroRighe()
{
    if (numeroRighe_->numero() > kRigheModulo) {
        ui().beep();
        numeroRighe_->setFocus();
    }
    scelta_->setMaximum(ultimaRigaScelta(int(numeroRighe_->numero())));
}

void FinestraModuloRicevuta::registra()
{
    const int lunghezza = int(lunghezza_->numero());
    const int righe = int(numeroRighe_->numero());
    switch (controllamodulo(lunghezza, righe)) {
    case CasellaModulo::Lunghezza: lunghezza_->setFocus(); return;
    case CasellaModulo::NumeroRighe: numeroRighe_->setFocus(); return;
    case CasellaModulo::Nessuna: break;
    }
    m_.lunghezzacm = lunghezza;
    m_.numerorighe = righe;
    // A failed write has been reported: the edits stay for another try.
    if (registramodulo(m_) == 0)
        close();
}

// ---- STRB -------------------------------------------------------------------------------

FinestraStampaRicevute::FinestraStampaRicevute(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Stampa ricevute bancarie"));
    auto* g = grigliaIntervallo(this, serie_, dal_, al_);
    emissione_ = new QLineEdit(contesto().sessione.dataoggi);
    emissione_->setObjectName(QStringLiteral("text4"));
    emissione_->setMaxLength(10);  // a whole "dd/mm/yyyy"
    banca_ = new QLineEdit;
    banca_->setObjectName(QStringLiteral("text5"));
    banca_->setMaxLength(30);
    allargaPerTesto(banca_);
    riga(g, 2, QStringLiteral("Data emissione:"), emissione_);
    riga(g, 3, QStringLiteral("Banca di versamento:"), banca_);
    auto* ok = pulsanti(g, 4, this);

    connect(emissione_, &QLineEdit::editingFinished, this, [this] {
        // An empty box prints blanks for the issue date.
        QString d = emissione_->text();
        if (Val(d) != 0 && !controlladata(d))
            emissione_->setFocus();
    });
    connect(ok, &QPushButton::clicked, this, &FinestraStampaRicevute::stampa);
}

void FinestraStampaRicevute::stampa()
{
    int stato = 0;
    RichiestaRicevute r = richiestaRicevuteInUso(&stato);
    if (stato != 0)
        return;
    r.serie = serie_->text().isEmpty() ? QStringLiteral("1") : serie_->text();
    r.dal = dal_->numero();
    r.al = al_->numero();
    r.dataEmissione = emissione_->text();
    r.bancaVersamento = banca_->text();
    switch (stamparicevute(r).casella) {
    case CasellaRicevute::Dal: dal_->setFocus(); break;
    case CasellaRicevute::Al: al_->setFocus(); break;
    case CasellaRicevute::DataEmissione: emissione_->setFocus(); break;
    case CasellaRicevute::Nessuna: break;
    }
}

// ---- RIBA -------------------------------------------------------------------------------

FinestraRiba::FinestraRiba(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Ricevute bancarie elettroniche"));
    auto* g = grigliaIntervallo(this, serie_, dal_, al_);
    auto casella = [](const char* nome, int lunghezza) {
        auto* c = new QLineEdit;
        c->setObjectName(QString::fromLatin1(nome));
        c->setMaxLength(lunghezza);
        return c;
    };
    sia_ = casella("text4", 5);
    abi_ = casella("text5", 5);
    cab_ = casella("text6", 5);
    chiave_ = casella("text7", 4);
    riga(g, 2, QStringLiteral("Cod. azienda SIA:"), sia_);
    riga(g, 3, QStringLiteral("Codice ABI:"), abi_);
    riga(g, 4, QStringLiteral("Codice CAB:"), cab_);
    riga(g, 5, QStringLiteral("Chiave azienda:"), chiave_);
    continuo_ = new QRadioButton(QStringLiteral("Record continuo"));
    aCapo_ = new QRadioButton(QStringLiteral("Record con ritorno a capo"));
    continuo_->setObjectName(QStringLiteral("Option1"));
    aCapo_->setObjectName(QStringLiteral("Option2"));
    continuo_->setChecked(true);
    g->addWidget(continuo_, 6, 0, 1, 2);
    g->addWidget(aCapo_, 7, 0, 1, 2);
    auto* ok = pulsanti(g, 8, this);

    sceltaPercorso_ = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Ricevute bancarie elettroniche"),
                                            QDir::home().filePath(QStringLiteral("riba")));
    };
    connect(ok, &QPushButton::clicked, this, &FinestraRiba::scrivi);
}

void FinestraRiba::scrivi()
{
    int stato = 0;
    RichiestaRiba r = richiestaRibaInUso(&stato);
    if (stato != 0)
        return;
    r.serie = serie_->text().isEmpty() ? QStringLiteral("1") : serie_->text();
    r.dal = dal_->numero();
    r.al = al_->numero();
    r.codici.sia = sia_->text();
    r.codici.abi = abi_->text();
    r.codici.cab = cab_->text();
    r.codici.chiave = chiave_->text();
    r.codici.continuo = continuo_->isChecked();
    const EsitoRiba e = eseguiriba(r, sceltaPercorso_);
    switch (e.casellaIntervallo) {
    case CasellaRicevute::Dal: dal_->setFocus(); return;
    case CasellaRicevute::Al: al_->setFocus(); return;
    default: break;
    }
    switch (e.casella) {
    case CasellaRiba::Sia: sia_->setFocus(); return;
    case CasellaRiba::Abi: abi_->setFocus(); return;
    case CasellaRiba::Cab: cab_->setFocus(); return;
    case CasellaRiba::Chiave: chiave_->setFocus(); return;
    case CasellaRiba::Nessuna: break;
    }
    if (e.distintaStampata)
        close();
}

}  // namespace lumera
