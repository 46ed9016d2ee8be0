#include "documents/forms/ristampa.h"

#include "documents/forms/riquadrospedizione.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "documents/forms/riepilogo.h"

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

    spedizione_ = nominato(new RiquadroSpedizione(false), QStringLiteral("Frame2"));

    QVBoxLayout* v = corpo(this, tipi, testa, ok_, annulla_, [this] { conferma(); });
    v->insertWidget(1, spedizione_);
    for (QWidget* w : {static_cast<QWidget*>(numero_), static_cast<QWidget*>(numeroR_)})
        w->installEventFilter(this);
    for (QLineEdit* c : {static_cast<QLineEdit*>(numero_), static_cast<QLineEdit*>(numeroR_)})
        conMenuModifica(c);
    std::vector<QWidget*> ordine(tipi_.begin() + 1, tipi_.end());
    for (QWidget* c : std::initializer_list<QWidget*>{registro_, numeroR_, numero_, anteprima_})
        ordine.push_back(c);
    for (QWidget* c : spedizione_->ordine())
        ordine.push_back(c);
    ordine.push_back(ok_);
    ordine.push_back(annulla_);
    catenaTab(ordine);
    tipi_[1]->setChecked(true);
    tipi_[1]->setFocus();
    spedizione_->abilita(false);
}

QGroupBox* RistampaDocumento::frameSpedizione() const { return spedizione_; }
QRadioButton* RistampaDocumento::mezzo(int n) const { return spedizione_->mezzo(n); }
QRadioButton* RistampaDocumento::porto(int n) const { return spedizione_->porto(n); }
QListWidget* RistampaDocumento::vettori() const { return spedizione_->vettori(); }
QLineEdit* RistampaDocumento::nomeVettore() const { return spedizione_->nomeVettore(); }
QLineEdit* RistampaDocumento::viaVettore() const { return spedizione_->viaVettore(); }
QLineEdit* RistampaDocumento::causale() const { return spedizione_->causale(); }
QComboBox* RistampaDocumento::aspetto() const { return spedizione_->aspetto(); }
CampoImporto* RistampaDocumento::colli() const { return spedizione_->colli(); }
CampoImporto* RistampaDocumento::pesoNetto() const { return spedizione_->pesoNetto(); }
CampoImporto* RistampaDocumento::pesoLordo() const { return spedizione_->pesoLordo(); }
CampoData* RistampaDocumento::dataTrasporto() const { return spedizione_->dataTrasporto(); }
QLineEdit* RistampaDocumento::oraTrasporto() const { return spedizione_->oraTrasporto(); }
QLineEdit* RistampaDocumento::riganote() const { return spedizione_->riganote(); }

CampoNumerico* RistampaDocumento::numeroVisibile() const
{
    return opzioneDocumento(opzione_).conRegistro ? numeroR_ : numero_;
}

void RistampaDocumento::scegliTipo(int opzione)
{
    opzione_ = opzione;
    const bool registro = opzioneDocumento(opzione).conRegistro;
    registro_->setVisible(registro);
    numeroR_->setVisible(registro);
    numero_->setVisible(!registro);
    azzeranumero();
    spedizione_->abilita(spedizioneDelTipo(opzione));
    if (opzione == 4)
        spedizione_->causale()->setText(QStringLiteral("Vendita"));
    else if (opzione == 5)
        spedizione_->causale()->setText(QStringLiteral("reso"));
}

void RistampaDocumento::azzeranumero()
{
    numero_->clear();
    numeroR_->clear();
    nome_->clear();
}

void RistampaDocumento::cercadocumento()
{
    CampoNumerico* campo = numeroVisibile();
    numeroCercato_ = campo->text();
    trovata_ = cercaRistampa(opzione_, registro_->text(), campo->text());
    if (!trovata_.trovato()) {
        rifiuto(QStringLiteral("Documento non trovato"));
        tornaA(campo);
        return;
    }
    registro_->setText(trovata_.registro);
    if (trovata_.parteMancante)
        segnalaParteMancante();
    nome_->setText(trovata_.nome);
    didascaliaParte_->setText(trovata_.didascaliaParte);
    spedizione_->mostra(trovata_.caselle, trovata_.riganote);
    spedizione_->abilita(trovata_.spedizione);
}

DatiSpedizione RistampaDocumento::caselle() const { return spedizione_->caselle(); }

void RistampaDocumento::conferma()
{
    CampoNumerico* campo = numeroVisibile();
    if (campo->numero() == 0) {
        rifiuto(QStringLiteral("Inserire il numero del documento"));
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
        tornaA(spedizione_->oraTrasporto());
        return;
    }
    consegna_ = consegnaRistampa(trovata_, s, anteprima_->isChecked());
    ristampaSingola(trovata_, s, spedizione_->riganote()->text(), anteprima_->isChecked());
    spedizione_->azzeraColli();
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
    }
    return QWidget::eventFilter(o, e);
}

void RistampaDocumento::keyPressEvent(QKeyEvent* e)
{
    if (!okAnnullaDaTastiera(this, e, [this] { conferma(); }))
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
        rifiuto(opzione_ == 0 ? QStringLiteral("Scegliere il tipo di documento")
                              : QStringLiteral("Inserire il numero del primo documento"));
        return;
    }
    {
        BusyScope attesa;
        stampati_ = documentiDaRistampare(opzione_, registro_->text(), dal->numero(), al_->numero());
        for (const ConsegnaStampa& c : stampati_)
            stampamodulo(c);  // the preview; the next one after it closes
    }
    dal_->clear();
    dalR_->clear();
    al_->clear();
}

void RistampaMultipla::keyPressEvent(QKeyEvent* e)
{
    if (!okAnnullaDaTastiera(this, e, [this] { conferma(); }))
        QWidget::keyPressEvent(e);
}

}  // namespace lumera
