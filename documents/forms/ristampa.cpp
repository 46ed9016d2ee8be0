#include "documents/forms/ristampa.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/ui.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace lumera {
namespace {

// The kind frame of both windows; `didascalia` gives each option's caption.
QGroupBox* frameTipi(QWidget* w, std::array<QRadioButton*, kOpzioniDocumento + 1>& tipi,
                     const OpzioneDocumento& (*opzione)(int), const std::function<void(int)>& scelto)
{
    auto* frame = nominato(new QGroupBox(QStringLiteral("Documento")), QStringLiteral("Frame1"));
    auto* g = new QGridLayout(frame);
    auto* gruppo = new QButtonGroup(w);
    for (int k = 1; k <= kOpzioniDocumento; ++k) {
        auto* b = nominato(new QRadioButton(QString::fromLatin1(opzione(k).didascalia)),
                           QStringLiteral("Option%1").arg(k == kOpzioniDocumento ? 17 : k));
        tipi[std::size_t(k)] = b;
        gruppo->addButton(b, k);
        g->addWidget(b, (k - 1) % 6, (k - 1) / 6);
        QObject::connect(b, &QRadioButton::clicked, w, [scelto, k] { scelto(k); });
    }
    return frame;
}

// The kinds beside the numbers, "OK" and "&Annulla" below.
QVBoxLayout* corpo(QWidget* w, QGroupBox* tipi, QLayout* testa, QPushButton*& ok, QPushButton*& annulla,
                   const std::function<void()>& conferma)
{
    auto* basso = rigaOkAnnulla(w, ok, annulla);
    QObject::connect(ok, &QPushButton::clicked, w, conferma);
    QObject::connect(annulla, &QPushButton::clicked, w, [w] { w->close(); });
    auto* alto = new QHBoxLayout;
    alto->addWidget(tipi);
    alto->addLayout(testa, 1);
    auto* v = new QVBoxLayout(w);
    v->addLayout(alto);
    v->addLayout(basso);
    return v;
}

// Enter is "OK", Esc "&Annulla" (closes). True when the key was one of them.
bool okAnnulla(QWidget* w, QKeyEvent* e, const std::function<void()>& ok)
{
    if (e->key() == Qt::Key_Escape) {
        w->close();
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ok();
        return true;
    }
    return false;
}

QHBoxLayout* numeri(QLineEdit* registro, QLineEdit* conRegistro, QLineEdit* senza)
{
    registro->setMaxLength(1);
    registro->setText(QStringLiteral("1"));
    registro->setFixedWidth(misuraCasella(registro, QStringLiteral("00")).width());
    auto* h = new QHBoxLayout;
    h->addWidget(registro);
    h->addWidget(conRegistro);
    h->addWidget(senza);
    registro->hide();
    conRegistro->hide();
    return h;
}

}  // namespace

// ---- One document ---------------------------------------------------------------------

RistampaDocumento::RistampaDocumento(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RISTDOC"));
    setWindowTitle(QStringLiteral("Ristampa documento"));
    QGroupBox* tipi = frameTipi(this, tipi_, &opzioneDocumento, [this](int k) { scegliTipo(k); });
    numero_ = nominato(new CampoNumerico(5), QStringLiteral("text3"));
    numeroR_ = nominato(new CampoNumerico(5), QStringLiteral("text1"));
    registro_ = nominato(new QLineEdit, QStringLiteral("text2"));
    didascaliaParte_ = nominato(new QLabel(QStringLiteral("Cliente:")), QStringLiteral("Label4"));
    nome_ = nominato(new QLabel, QStringLiteral("Label5"));
    anteprima_ = nominato(new QCheckBox(QStringLiteral("Anteprima di stampa")), QStringLiteral("Check1"));
    auto* testa = new QGridLayout;
    testa->addWidget(new QLabel(QStringLiteral("Numero:")), 0, 0);
    testa->addLayout(numeri(registro_, numeroR_, numero_), 0, 1);
    testa->addWidget(didascaliaParte_, 1, 0);
    testa->addWidget(nome_, 1, 1);
    testa->addWidget(anteprima_, 2, 1);

    spedizione_ = nominato(new QGroupBox(QStringLiteral("Dati spedizione")), QStringLiteral("Frame2"));
    const char* mezzi[] = {"Mittente", "Vettore", "Destinat."};
    auto* gm = new QButtonGroup(this);
    auto* hm = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        mezzi_[std::size_t(i)] = nominato(new QRadioButton(QString::fromLatin1(mezzi[i])), QStringLiteral("Option%1").arg(12 + i));
        gm->addButton(mezzi_[std::size_t(i)]);
        hm->addWidget(mezzi_[std::size_t(i)]);
        connect(mezzi_[std::size_t(i)], &QRadioButton::toggled, this,
                [this] { frameVettore_->setEnabled(mezzi_[1]->isChecked()); });
    }
    auto* gp = new QButtonGroup(this);
    porti_[0] = nominato(new QRadioButton(QStringLiteral("Porto franco")), QStringLiteral("Option15"));
    porti_[1] = nominato(new QRadioButton(QStringLiteral("Porto ass.")), QStringLiteral("Option16"));
    for (QRadioButton* p : porti_) {
        gp->addButton(p);
        hm->addWidget(p);
    }
    frameVettore_ = new QGroupBox(QStringLiteral("Vettore"));
    vettori_ = nominato(new QListWidget, QStringLiteral("List1"));
    nomeVettore_ = nominato(new QLineEdit, QStringLiteral("text11"));
    viaVettore_ = nominato(new QLineEdit, QStringLiteral("text12"));
    nomeVettore_->setMaxLength(30);
    viaVettore_->setMaxLength(30);
    allargaPerTesto(nomeVettore_);
    allargaPerTesto(viaVettore_);
    auto* fv = new QFormLayout(frameVettore_);
    fv->addRow(vettori_);
    fv->addRow(QStringLiteral("Nominativo"), nomeVettore_);
    fv->addRow(QStringLiteral("Indirizzo"), viaVettore_);
    causale_ = nominato(new QLineEdit, QStringLiteral("Text10"));
    causale_->setMaxLength(20);
    allargaPerTesto(causale_);
    aspetto_ = nominato(new QComboBox, QStringLiteral("Combo1"));
    aspetto_->setEditable(true);
    aspetto_->setInsertPolicy(QComboBox::NoInsert);
    colli_ = nominato(new CampoImporto({kCifreColli, kDecimaliColli, false, false, false}), QStringLiteral("text13"));
    const FormatoImporto peso{kCifrePeso, kDecimaliPeso, false, false, false};
    pesoNetto_ = nominato(new CampoImporto(peso), QStringLiteral("text14"));
    pesoLordo_ = nominato(new CampoImporto(peso), QStringLiteral("text15"));
    data_ = nominato(new CampoData, QStringLiteral("text16"));
    data_->setPreset(CampoData::Preset::Mai);  // a stored date stays; today's fills an empty box (eventFilter)
    ora_ = nominato(new QLineEdit, QStringLiteral("text17"));
    ora_->setInputMask(QStringLiteral("00.00;_"));
    riganote_ = nominato(new QLineEdit, QStringLiteral("Riganote"));
    riganote_->setMaxLength(50);
    allargaPerTesto(riganote_);
    auto* fs = new QFormLayout;
    fs->addRow(QStringLiteral("Causale trasporto"), causale_);
    fs->addRow(QStringLiteral("Aspetto esteriore"), aspetto_);
    fs->addRow(QStringLiteral("N.colli"), colli_);
    fs->addRow(QStringLiteral("Peso netto"), pesoNetto_);
    fs->addRow(QStringLiteral("Peso lordo"), pesoLordo_);
    fs->addRow(QStringLiteral("Data"), data_);
    fs->addRow(QStringLiteral("Ora"), ora_);
    fs->addRow(QStringLiteral("Riga di note"), riganote_);
    auto* vs = new QVBoxLayout(spedizione_);
    vs->addLayout(hm);
    auto* hs = new QHBoxLayout;
    hs->addWidget(frameVettore_);
    hs->addLayout(fs);
    vs->addLayout(hs);
    const RecParametri& p = parametri();
    for (std::size_t i = 0; i < p.vettore.size(); ++i)
        if (!p.vettore[i].isEmpty()) {
            auto* v = new QListWidgetItem(p.vettore[i], vettori_);
            v->setData(Qt::UserRole, int(i));
        }
    for (const QString& c : p.colli)
        if (!c.isEmpty())
            aspetto_->addItem(c);
    aspetto_->setCurrentIndex(-1);
    connect(vettori_, &QListWidget::itemClicked, this, [this](QListWidgetItem* v) {
        DatiSpedizione s;
        s.nomevettore = nomeVettore_->text();
        s.indirizzovettore = viaVettore_->text();
        scegliVettore(s, parametri(), v->data(Qt::UserRole).toInt());
        nomeVettore_->setText(s.nomevettore);
        viaVettore_->setText(s.indirizzovettore);
    });
    mezzi_[0]->setChecked(true);
    porti_[0]->setChecked(true);

    QVBoxLayout* v = corpo(this, tipi, testa, ok_, annulla_, [this] { conferma(); });
    v->insertWidget(1, spedizione_);
    for (QWidget* w : {static_cast<QWidget*>(numero_), static_cast<QWidget*>(numeroR_), static_cast<QWidget*>(ora_),
                       static_cast<QWidget*>(data_)})
        w->installEventFilter(this);
    for (QLineEdit* c : {static_cast<QLineEdit*>(numero_), static_cast<QLineEdit*>(numeroR_), nomeVettore_, viaVettore_,
                         causale_, static_cast<QLineEdit*>(colli_), static_cast<QLineEdit*>(pesoNetto_),
                         static_cast<QLineEdit*>(pesoLordo_), static_cast<QLineEdit*>(data_), ora_, riganote_})
        conMenuModifica(c);
    std::vector<QWidget*> ordine(tipi_.begin() + 1, tipi_.end());
    for (QWidget* c : std::initializer_list<QWidget*>{registro_, numeroR_, numero_, anteprima_, mezzi_[0], mezzi_[1],
                                                      mezzi_[2], porti_[0], porti_[1], vettori_, nomeVettore_,
                                                      viaVettore_, causale_, aspetto_, colli_, pesoNetto_, pesoLordo_,
                                                      data_, ora_, riganote_, ok_, annulla_})
        ordine.push_back(c);
    catenaTab(ordine);
    tipi_[1]->setChecked(true);
    tipi_[1]->setFocus();
    abilitaSpedizione(false);
}

CampoNumerico* RistampaDocumento::numeroVisibile() const
{
    return opzioneDocumento(opzione_).conRegistro ? numeroR_ : numero_;
}

void RistampaDocumento::abilitaSpedizione(bool si)
{
    spedizione_->setEnabled(si);
    frameVettore_->setEnabled(si && mezzi_[1]->isChecked());
}

void RistampaDocumento::scegliTipo(int opzione)
{
    opzione_ = opzione;
    const bool registro = opzioneDocumento(opzione).conRegistro;
    registro_->setVisible(registro);
    numeroR_->setVisible(registro);
    numero_->setVisible(!registro);
    azzeranumero();
    abilitaSpedizione(spedizioneDelTipo(opzione));
    if (opzione == 4)
        causale_->setText(QStringLiteral("Vendita"));
    else if (opzione == 5)
        causale_->setText(QStringLiteral("reso"));
}

void RistampaDocumento::azzeranumero()
{
    numero_->clear();
    numeroR_->clear();
    nome_->clear();
}

void RistampaDocumento::mostraCaselle(const DatiSpedizione& s, const QString& riganote)
{
    mezzi_[std::size_t(std::clamp(s.trasportoamezzo, 1, 3) - 1)]->setChecked(true);
    porti_[s.porto == 2 ? 1 : 0]->setChecked(true);
    nomeVettore_->setText(s.nomevettore);
    viaVettore_->setText(s.indirizzovettore);
    aspetto_->setEditText(s.aspettoesteriore);
    causale_->setText(s.causaletrasporto);
    colli_->setValore(s.colli);
    pesoNetto_->setValore(s.pesonetto);
    pesoLordo_->setValore(s.pesolordo);
    data_->setTesto(s.datatrasporto);
    ora_->setText(s.oratrasporto);
    riganote_->setText(riganote);
}

void RistampaDocumento::cercadocumento()
{
    CampoNumerico* campo = numeroVisibile();
    numeroCercato_ = campo->text();
    trovata_ = cercaRistampa(opzione_, registro_->text(), campo->text());
    if (!trovata_.trovato()) {
        ui().beep();
        tornaA(campo);
        return;
    }
    registro_->setText(trovata_.registro);
    if (trovata_.parteMancante)
        segnalaParteMancante();
    nome_->setText(trovata_.nome);
    didascaliaParte_->setText(trovata_.didascaliaParte);
    mostraCaselle(trovata_.caselle, trovata_.riganote);
    abilitaSpedizione(trovata_.spedizione);
}

DatiSpedizione RistampaDocumento::caselle() const
{
    DatiSpedizione s;
    for (int n = 1; n <= 3; ++n)
        if (mezzi_[std::size_t(n - 1)]->isChecked())
            s.trasportoamezzo = n;
    s.porto = porti_[1]->isChecked() ? 2 : 1;
    s.nomevettore = nomeVettore_->text();
    s.indirizzovettore = viaVettore_->text();
    s.aspettoesteriore = aspetto_->currentText();
    s.causaletrasporto = causale_->text();
    for (auto [campo, valore] : {std::pair{colli_, &s.colli}, std::pair{pesoNetto_, &s.pesonetto},
                                 std::pair{pesoLordo_, &s.pesolordo}}) {
        campo->prendiValore();
        *valore = campo->valore();
    }
    s.datatrasporto = data_->vuoto() ? QString() : data_->testo();
    s.oratrasporto = ora_->displayText();
    return s;
}

void RistampaDocumento::conferma()
{
    CampoNumerico* campo = numeroVisibile();
    if (campo->numero() == 0) {
        ui().beep();
        return;
    }
    // The number shown is the one printed: a number typed and not yet
    // looked up is looked up now.
    if (campo->text() != numeroCercato_ || !trovata_.trovato()) {
        cercadocumento();
        if (!trovata_.trovato())
            return;
    }
    const DatiSpedizione s = caselle();
    if (!controllaora(s.oratrasporto)) {
        tornaA(ora_);
        return;
    }
    consegna_ = consegnaRistampa(trovata_, s, anteprima_->isChecked());
    ristampaSingola(trovata_, s, riganote_->text(), anteprima_->isChecked());
    colli_->setValore(0);
    pesoNetto_->setValore(0);
    pesoLordo_->setValore(0);
    riganote_->clear();
    azzeranumero();  // the focus may be there already
    tornaA(campo);
}

bool RistampaDocumento::eventFilter(QObject* o, QEvent* e)
{
    if (o == numero_ || o == numeroR_) {
        if (e->type() == QEvent::FocusIn && uscitaVera(e)) {
            azzeranumero();
        } else if (e->type() == QEvent::FocusOut && uscitaVera(e) && isVisible() &&
                   !static_cast<QLineEdit*>(o)->text().isEmpty() && QApplication::focusWidget() != annulla_) {
            if (static_cast<QLineEdit*>(o)->text() != numeroCercato_ || !trovata_.trovato())
                cercadocumento();
        }
    } else if (o == data_ && e->type() == QEvent::FocusIn && data_->vuoto()) {
        data_->setTesto(contesto().sessione.dataoggi);
        data_->setCursorPosition(0);
    } else if (o == ora_ && e->type() == QEvent::FocusOut && uscitaVera(e) && isVisible()) {
        if (!controllaora(ora_->displayText()))
            tornaA(ora_);
    }
    return QWidget::eventFilter(o, e);
}

void RistampaDocumento::keyPressEvent(QKeyEvent* e)
{
    if (!okAnnulla(this, e, [this] { conferma(); }))
        QWidget::keyPressEvent(e);
}

// ---- A range ----------------------------------------------------------------------------------

RistampaMultipla::RistampaMultipla(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RISTDOC2"));
    setWindowTitle(QStringLiteral("Ristampa documenti"));
    QGroupBox* tipi = frameTipi(this, tipi_, &opzioneRistampaMultipla, [this](int k) { scegliTipo(k); });
    dal_ = nominato(new CampoNumerico(5), QStringLiteral("text3"));
    dalR_ = nominato(new CampoNumerico(5), QStringLiteral("text1"));
    registro_ = nominato(new QLineEdit, QStringLiteral("text2"));
    al_ = nominato(new CampoNumerico(5), QStringLiteral("text4"));
    for (QLineEdit* c : {static_cast<QLineEdit*>(dal_), static_cast<QLineEdit*>(dalR_), static_cast<QLineEdit*>(al_)})
        conMenuModifica(c);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Dal numero:")), 0, 0);
    g->addLayout(numeri(registro_, dalR_, dal_), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Al numero:")), 1, 0);
    g->addWidget(al_, 1, 1);
    corpo(this, tipi, g, ok_, annulla_, [this] { conferma(); });
    std::vector<QWidget*> ordine(tipi_.begin() + 1, tipi_.end());
    for (QWidget* c : std::initializer_list<QWidget*>{registro_, dalR_, dal_, al_, ok_, annulla_})
        ordine.push_back(c);
    catenaTab(ordine);
    tipi_[1]->setFocus();
}

void RistampaMultipla::scegliTipo(int opzione)
{
    opzione_ = opzione;
    const bool registro = opzioneRistampaMultipla(opzione).conRegistro;
    registro_->setVisible(registro);
    dalR_->setVisible(registro);
    dal_->setVisible(!registro);
    dal_->clear();
    dalR_->clear();
    al_->clear();
}

void RistampaMultipla::conferma()
{
    CampoNumerico* dal = opzioneRistampaMultipla(opzione_).conRegistro ? dalR_ : dal_;
    if (opzione_ == 0 || dal->numero() == 0) {
        ui().beep();
        return;
    }
    {
        BusyScope attesa;
        stampati_ = ristampaMultipla(opzione_, registro_->text(), dal->numero(), al_->numero());
    }
    dal_->clear();
    dalR_->clear();
    al_->clear();
}

void RistampaMultipla::keyPressEvent(QKeyEvent* e)
{
    if (!okAnnulla(this, e, [this] { conferma(); }))
        QWidget::keyPressEvent(e);
}

}  // namespace lumera
