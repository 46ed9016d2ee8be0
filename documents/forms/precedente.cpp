#include "documents/forms/precedente.h"

#include "core/context.h"
#include "core/forms/abbandono.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "documents/forms/riquadrospedizione.h"
#include "documents/riepilogo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumera {
namespace {

// The issue windows lock each other out: this one switches off the editor
// and the two summary documents, never its own item.
constexpr const char* kVociSpente[] = {"mt1", "mt4", "mt7"};

}  // namespace

EmissioneSuccessiva::EmissioneSuccessiva(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PREDOC"));
    setWindowTitle(QStringLiteral("Emissione documento da precedente documento"));

    auto* frame1 = nominato(new QGroupBox(QStringLiteral("Documento precedente")), QStringLiteral("Frame1"));
    // The kinds of a frame, one option a row from 1 on; a click chooses one.
    auto tipi = [this](QGridLayout* g, auto& opzioni, int gruppo, auto didascalia, void (EmissioneSuccessiva::*scegli)(int)) {
        auto* pulsanti = new QButtonGroup(this);
        for (int k = 1; k < int(opzioni.size()); ++k) {
            auto* b = nominato(new QRadioButton(QString::fromLatin1(didascalia(k))),
                               QStringLiteral("Option%1_%2").arg(gruppo).arg(k));
            opzioni[std::size_t(k)] = b;
            pulsanti->addButton(b, k);
            g->addWidget(b, k - 1, 0, 1, 2);
            connect(b, &QRadioButton::clicked, this, [this, k, scegli] { (this->*scegli)(k); });
        }
    };
    auto* g1 = new QGridLayout(frame1);
    tipi(g1, precedenti_, 1, [](int k) { return tipoPrecedente(k).didascalia; }, &EmissioneSuccessiva::scegliPrecedente);
    numeroPrecedente_ = nominato(new CampoNumerico(5), QStringLiteral("text1"));
    dataPrecedente_ = nominato(new QLabel, QStringLiteral("Label4"));
    didascaliaParte_ = nominato(new QLabel(QStringLiteral("Cliente")), QStringLiteral("Label6"));
    nomeParte_ = nominato(new QLabel, QStringLiteral("Label7"));
    nomeParte_->setMinimumWidth(nomeParte_->fontMetrics().averageCharWidth() * 24);
    g1->addWidget(nominato(new QLabel(QStringLiteral("Numero")), QStringLiteral("Label1")), 7, 0);
    g1->addWidget(numeroPrecedente_, 7, 1);
    g1->addWidget(nominato(new QLabel(QStringLiteral("Data")), QStringLiteral("Label5")), 8, 0);
    g1->addWidget(dataPrecedente_, 8, 1);
    g1->addWidget(didascaliaParte_, 9, 0);
    g1->addWidget(nomeParte_, 9, 1);

    frameSuccessivo_ = nominato(new QGroupBox(QStringLiteral("Documento da emettere")), QStringLiteral("Frame2"));
    auto* g2 = new QGridLayout(frameSuccessivo_);
    tipi(g2, successivi_, 2, [](int k) { return tipoSuccessivo(k).didascalia; }, &EmissioneSuccessiva::scegliSuccessivo);
    numero_ = nominato(new CampoNumerico(6), QStringLiteral("text2"));
    data_ = nominato(new CampoData, QStringLiteral("text3"));
    data_->setPreset(CampoData::Preset::Mai);
    etichettaNumero_ = nominato(new QLabel(QStringLiteral("Numero")), QStringLiteral("Label2"));
    etichettaData_ = nominato(new QLabel(QStringLiteral("Data")), QStringLiteral("Label3"));
    g2->addWidget(etichettaNumero_, 8, 0);
    g2->addWidget(numero_, 8, 1);
    g2->addWidget(etichettaData_, 9, 0);
    g2->addWidget(data_, 9, 1);

    spedizione_ = nominato(new RiquadroSpedizione(true), QStringLiteral("Frame3"));
    registra_ = nominato(new QPushButton(QStringLiteral("&Registra")), QStringLiteral("Command1"));
    stampa_ = nominato(new QPushButton(QStringLiteral("&Stampa")), QStringLiteral("Command2"));
    annulla_ = nominato(new QPushButton(QStringLiteral("&Annulla")), QStringLiteral("Command3"));
    connect(registra_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(stampa_, &QPushButton::clicked, this, [this] { stampadocumento(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });

    auto* alto = new QHBoxLayout;
    alto->addWidget(frame1);
    alto->addWidget(frameSuccessivo_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(alto);
    v->addWidget(spedizione_);
    v->addLayout(rigaPulsanti({registra_, stampa_, annulla_}));

    for (QWidget* w : {static_cast<QWidget*>(numeroPrecedente_), static_cast<QWidget*>(numero_),
                       static_cast<QWidget*>(data_)}) {
        w->installEventFilter(this);
        conMenuModifica(w);
    }
    std::vector<QWidget*> ordine(precedenti_.begin() + 1, precedenti_.end());
    ordine.push_back(numeroPrecedente_);
    ordine.insert(ordine.end(), successivi_.begin() + 1, successivi_.end());
    ordine.push_back(numero_);
    ordine.push_back(data_);
    for (QWidget* w : spedizione_->ordine())
        ordine.push_back(w);
    for (QWidget* w : {registra_, stampa_, annulla_})
        ordine.push_back(w);
    catenaTab(ordine);

    abbandono_ = new DomandaAbbandono(this);
    // Loading.
    abilitaVoci(false);
    frameSuccessivo_->setEnabled(false);
    data_->setTesto(contesto().sessione.dataoggi);
    spedizione_->abilita(false);
    stampa_->setEnabled(false);
    precedenti_[1]->setFocus();
    Consegne& c = contesto().consegne;
    if (c.numeroprecedente.isEmpty())
        return;
    const int opzione = opzionePrecedente(c.tipoprecedente);
    if (opzione > 0) {
        precedenti_[std::size_t(opzione)]->setChecked(true);
        scegliPrecedente(opzione);
    }
    numeroPrecedente_->setText(c.numeroprecedente.trimmed());
    c.numeroprecedente.clear();
    Vis_da_docsosp();
}

EmissioneSuccessiva::~EmissioneSuccessiva() { abilitaVoci(true); }

void EmissioneSuccessiva::abilitaVoci(bool abilita)
{
    if (vociSpente_ != abilita)
        return;
    if (OspiteFinestre* h = ospiteFinestre())
        for (const char* voce : kVociSpente)
            h->abilitaVoce(QString::fromLatin1(voce), abilita);
    vociSpente_ = !abilita;
}

void EmissioneSuccessiva::closeEvent(QCloseEvent* e)
{
    abilitaVoci(true);
    QWidget::closeEvent(e);
}

void EmissioneSuccessiva::scegliPrecedente(int opzione)
{
    opzionePrecedente_ = opzione;
    for (int k = 1; k <= kTipiSuccessivi; ++k) {
        QRadioButton* b = successivi_[std::size_t(k)];
        // Deselecting a button of an exclusive group takes the group off for a moment.
        b->group()->setExclusive(false);
        b->setChecked(false);
        b->group()->setExclusive(true);
        b->setEnabled(segue(opzione, k));
    }
    frameSuccessivo_->setEnabled(true);
    didascaliaParte_->setText(QString::fromLatin1(tipoPrecedente(opzione).parte));
    numero_->clear();
    numeroPrecedente_->clear();
    dataPrecedente_->clear();
    nomeParte_->clear();
}

void EmissioneSuccessiva::scegliSuccessivo(int opzione)
{
    const TipoSuccessivo& t = tipoSuccessivo(opzione);
    spedizione_->abilita(t.spedizione);
    numero_->clear();
    if (t.causaleVendita && spedizione_->causale()->text().isEmpty())
        spedizione_->causale()->setText(QStringLiteral("Vendita"));
}

void EmissioneSuccessiva::mostraPrecedente(const Precedente& p)
{
    if (p.esito == EsitoPrecedente::SenzaParte || p.trovato())
        registroPrecedente_ = p.registro;
    if (!p.trovato())
        return;
    letto_ = p;
    nomeParte_->setText(p.nomeParte);
    dataPrecedente_->setText(p.data);
    DatiSpedizione s = spedizione_->caselle();
    QString nota = spedizione_->riganote()->text();
    spedizioneDalPrecedente(p.record, s, nota);
    spedizione_->mostra(s, nota);
}

void EmissioneSuccessiva::cercaprecedente()
{
    if (numeroPrecedente_->numero() == 0)
        return;
    const Precedente p = cercaPrecedente(opzionePrecedente_, numeroPrecedente_->text());
    avvisaPrecedente(p);
    mostraPrecedente(p);
    if (p.esito == EsitoPrecedente::NonTrovato)
        numeroPrecedente_->setText(QStringLiteral("0"));
    if (!p.trovato())
        tornaA(numeroPrecedente_);
}

void EmissioneSuccessiva::Vis_da_docsosp()
{
    Consegne& c = contesto().consegne;
    const Precedente p = precedenteDaChiave(opzionePrecedente_, c.documentoscelto);
    avvisaPrecedente(p);
    mostraPrecedente(p);
    if (p.esito == EsitoPrecedente::NonTrovato)
        numeroPrecedente_->setText(QStringLiteral("0"));
    if (!p.trovato()) {
        numeroPrecedente_->setFocus();
        return;
    }
    c.documentoscelto.clear();
    // The previous kind and number go to the end of the tab order.
    std::vector<QWidget*> ordine(successivi_.begin() + 1, successivi_.end());
    ordine.push_back(numero_);
    ordine.push_back(data_);
    for (QWidget* w : spedizione_->ordine())
        ordine.push_back(w);
    for (QWidget* w : {registra_, stampa_, annulla_})
        ordine.push_back(w);
    ordine.insert(ordine.end(), precedenti_.begin() + 1, precedenti_.end());
    ordine.push_back(numeroPrecedente_);
    catenaTab(ordine);
    for (int k = 1; k <= kTipiSuccessivi; ++k)
        if (successivi_[std::size_t(k)]->isEnabled()) {
            successivi_[std::size_t(k)]->setFocus();
            break;
        }
}

int EmissioneSuccessiva::scelto() const
{
    for (int k = 1; k <= kTipiSuccessivi; ++k)
        if (successivi_[std::size_t(k)]->isEnabled() && successivi_[std::size_t(k)]->isChecked())
            return k;
    return 0;
}

void EmissioneSuccessiva::proponiNumero()
{
    if (numeroPrecedente_->text().isEmpty())
        return;
    if (numerorifiutato_) {
        numero_->clear();
        return;
    }
    if (const int k = scelto())
        tiposuccessivo_ = k;
    if (const std::optional<std::int64_t> n = propostaSuccessivo(tiposuccessivo_, registroPrecedente_))
        numero_->setNumero(*n);
}

void EmissioneSuccessiva::verificaNumero()
{
    numerorifiutato_ = false;
    if (numero_->numero() == 0 || tiposuccessivo_ == 0)
        return;
    if (const VerificaNumero v = verificaSuccessivo(tiposuccessivo_, registroPrecedente_, numero_->numero());
        !v.accettato()) {
        rifiuto(motivoNumero(v, numero_->numero()));
        numerorifiutato_ = true;
        numero_->clear();
        tornaA(numero_);
    }
}

EmissioneDaPrecedente EmissioneSuccessiva::richiesta() const
{
    EmissioneDaPrecedente e;
    e.precedente = opzionePrecedente_;
    e.numeroPrecedente = numeroPrecedente_->text();
    e.successivo = scelto();
    e.numero = numero_->text();
    e.data = data_->testo();
    e.spedizione = spedizione_->caselle();
    e.riganote = spedizione_->riganote()->text();
    return e;
}

void EmissioneSuccessiva::conferma()
{
    const EmissioneDaPrecedente e = richiesta();
    if (!controllaora(e.spedizione.oratrasporto)) {
        tornaA(spedizione_->oraTrasporto());
        return;
    }
    EsitoEmissione r;
    {
        BusyScope attesa;
        r = emettiDaPrecedente(e);
    }
    if (!r.registrato()) {
        const RifiutoDocumento& f = r.rifiuto;
        if (f.rifiutato)
            mostraRifiuto(f);
        else if (!f.testo.isEmpty())
            ui().message(f.testo, f.titolo, Icon::Exclamation);
        if (f.campo == CampoDocumento::Numero)
            tornaA(numero_);
        else if (f.campo == CampoDocumento::Data)
            tornaA(data_);
        return;
    }
    consegna_ = r.stampa;
    numero_->clear();
    spedizione_->azzeraColli();
    if (abbandono_)
        abbandono_->pulita();
    stampa_->setEnabled(true);
    stampa_->setFocus();
}

void EmissioneSuccessiva::stampadocumento()
{
    if (!stampa_->isEnabled())
        return;
    stampata_ = consegna_;
    stampamodulo(consegna_);
    stampa_->setEnabled(false);
    numeroPrecedente_->clear();
    numeroPrecedente_->setFocus();
}

bool EmissioneSuccessiva::eventFilter(QObject* o, QEvent* e)
{
    if (o == numeroPrecedente_) {
        if (e->type() == QEvent::FocusIn && entrataVera(e)) {
            numero_->clear();
            dataPrecedente_->clear();
            nomeParte_->clear();
        } else if (e->type() == QEvent::FocusOut && uscitaVera(e) && isVisible() &&
                   QApplication::focusWidget() != annulla_) {
            cercaprecedente();
        }
    } else if (o == numero_) {
        if (e->type() == QEvent::FocusIn && entrataVera(e))
            proponiNumero();
        else if (e->type() == QEvent::FocusOut && uscitaVera(e) && isVisible() && QApplication::focusWidget() != annulla_)
            verificaNumero();
    } else if (o == data_ && e->type() == QEvent::FocusOut && uscitaVera(e)) {
        data_->setTesto(dataLasciata(data_->testo(), contesto().sessione.dataoggi));
    }
    return QWidget::eventFilter(o, e);
}

void EmissioneSuccessiva::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace lumera
