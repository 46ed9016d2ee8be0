#include "parties/forms/provvigioni.h"

#include "core/context.h"
#include "core/forms/abbandono.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/formeconto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace lumera {

namespace {

const QString kIntestazione =
    QStringLiteral(" N. e data doc.   Cliente                              Importo Pag. Scadenza");

FormatoImporto formatoProvvigione()
{
    FormatoImporto f = edizioneLire() ? FormatoImporto::lireSemplice(11) : FormatoImporto::euro(8);
    f.negativi = true;
    return f;
}

void rifiuta(const RifiutoProvvigione& r, QWidget* dove)
{
    if (r.messaggio.isEmpty())
        rifiuto(r.campo == CampoProvvigione::Numero ? QStringLiteral("Il numero della fattura non può superare 99999")
                                                    : QStringLiteral("Dato non accettato"));
    else
        avvisaErrore(r.messaggio);
    if (dove)
        tornaA(dove);
}

// The two payment options in their frame, "Rimessa dir." first.
QGroupBox* tipoPagamento(QWidget* finestra, QRadioButton*& rimessa, QRadioButton*& ricevuta)
{
    auto* frame = nominato(new QGroupBox(QStringLiteral("Tipo pagamento"), finestra), QStringLiteral("Frame1"));
    auto* l = new QHBoxLayout(frame);
    rimessa = nominato(new QRadioButton(QStringLiteral("Rimessa dir."), frame), QStringLiteral("Option1"));
    ricevuta = nominato(new QRadioButton(QStringLiteral("Ric. banc."), frame), QStringLiteral("Option2"));
    l->addWidget(rimessa);
    l->addWidget(ricevuta);
    return frame;
}

}  // namespace

RegistrazioneProvvigione::RegistrazioneProvvigione(QWidget* parent)
    : QWidget(parent), agente_(nominato(new QListWidget(this), QStringLiteral("List1"))),
      numero_(nominato(new CampoNumerico(5, this), QStringLiteral("TEXT1"))),
      data_(nominato(new CampoData(this), QStringLiteral("text2"))),
      cliente_(nominato(new CampoConto(2, kCliente, this), QStringLiteral("text3"))),
      importo_(nominato(new CampoImporto(formatoProvvigione(), this), QStringLiteral("text4"))),
      etichettaScadenza_(nominato(new QLabel(QStringLiteral("Scadenza"), this), QStringLiteral("Label6"))),
      scadenza_(nominato(new CampoData(this), QStringLiteral("text5"))),
      registra_(nominato(new QPushButton(QStringLiteral("&Registra"), this), QStringLiteral("Command1"))),
      annulla_(nominato(new QPushButton(QStringLiteral("&Annulla"), this), QStringLiteral("Command2")))
{
    setObjectName(QStringLiteral("REGPROVV"));
    setWindowTitle(QStringLiteral("Registrazione provvigione agente"));
    setAttribute(Qt::WA_DeleteOnClose);
    agente_->setFont(fontFisso());
    cliente_->setPiuUsati(true);
    auto* g = new QGridLayout(this);
    int riga = 0;
    g->addWidget(new QLabel(QStringLiteral("Agente"), this), riga, 0, Qt::AlignTop);
    g->addWidget(agente_, riga++, 1, 1, 3);
    const struct {
        const char* etichetta;
        QWidget* campo;
    } campi[] = {{"N. fattura", numero_}, {"Data fattura", data_}, {"Cliente", cliente_}, {"Importo", importo_}};
    for (const auto& c : campi) {
        g->addWidget(new QLabel(QString::fromUtf8(c.etichetta), this), riga, 0);
        if (c.campo == cliente_)  // a whole name shows
            g->addWidget(c.campo, riga++, 1, 1, 3);
        else
            g->addWidget(c.campo, riga++, 1, Qt::AlignLeft);
    }
    g->addWidget(tipoPagamento(this, rimessa_, ricevuta_), riga++, 0, 1, 4);
    g->addWidget(etichettaScadenza_, riga, 0);
    g->addWidget(scadenza_, riga++, 1, Qt::AlignLeft);
    g->addLayout(rigaPulsanti({registra_, annulla_}), riga, 0, 1, 4);
    catenaTab({agente_, numero_, data_, cliente_, importo_, rimessa_, ricevuta_, scadenza_, registra_, annulla_});

    rimessa_->setChecked(true);
    aggiornaScadenza();
    connect(rimessa_, &QRadioButton::toggled, this, [this] { aggiornaScadenza(); });
    allUscita(data_, [this] {
        if (data_->testo() == contesto().sessione.mascheradata)
            data_->setTesto(contesto().sessione.dataoggi);
        QString d = data_->testo();
        if (!controlladata(d))
            tornaA(data_);
    });
    // A box never filled is told at "&Registra", not on the way out.
    allUscita(scadenza_, [this] {
        QString d = scadenza_->testo();
        if (!dataNonInserita(d, contesto().sessione.mascheradata) && !controlladata(d))
            tornaA(scadenza_);
    });
    connect(registra_, &QPushButton::clicked, this, [this] { registra(); });
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
    riempiAgenti();
    agente_->setFocus(Qt::OtherFocusReason);
    abbandono_ = new DomandaAbbandono(this);
}

void RegistrazioneProvvigione::riempiAgenti()
{
    agente_->clear();
    agenti_ = elencoAgenti();
    for (const VoceAgente& a : agenti_)
        agente_->addItem(a.nome);
}

void RegistrazioneProvvigione::aggiornaScadenza()
{
    const bool rb = ricevuta_->isChecked();
    etichettaScadenza_->setEnabled(rb);
    scadenza_->setEnabled(rb);
}

QWidget* RegistrazioneProvvigione::campo(CampoProvvigione c) const
{
    switch (c) {
    case CampoProvvigione::Agente: return agente_;
    case CampoProvvigione::Numero: return numero_;
    case CampoProvvigione::Data: return data_;
    case CampoProvvigione::Cliente: return cliente_;
    case CampoProvvigione::Importo: return importo_;
    case CampoProvvigione::Scadenza: return scadenza_;
    case CampoProvvigione::Nessuno: break;
    }
    return nullptr;
}

void RegistrazioneProvvigione::registra()
{
    importo_->prendiValore();
    ProvvigioneManuale p;
    const int scelto = agente_->currentRow();
    if (scelto >= 0 && size_t(scelto) < agenti_.size())
        p.agente = agenti_[size_t(scelto)].chiave;
    p.numero = numero_->text();
    p.data = data_->testo();
    p.cliente = cliente_->text();
    p.importo = Money::fromDouble(importo_->valore());
    p.ricevutaBancaria = ricevuta_->isChecked();
    p.scadenza = scadenza_->testo();
    if (const RifiutoProvvigione r = controllaProvvigione(p); r.campo != CampoProvvigione::Nessuno) {
        rifiuta(r, campo(r.campo));
        return;
    }
    int s = 0;
    {
        BusyScope clessidra;
        s = registraProvvigioneManuale(p);
    }
    if (s == -1) {  // the agent is gone: the list as the chart has it now
        riempiAgenti();
        tornaA(agente_);
        return;
    }
    if (s != 0)
        return;  // told; what was typed stays
    for (QLineEdit* e : {static_cast<QLineEdit*>(numero_), static_cast<QLineEdit*>(data_),
                         static_cast<QLineEdit*>(cliente_), static_cast<QLineEdit*>(scadenza_)})
        e->clear();
    importo_->setValore(0);
    if (abbandono_)
        abbandono_->pulita();
    numero_->setFocus(Qt::OtherFocusReason);
}

ProvvigioniAgente::ProvvigioniAgente(bool variazione, QWidget* parent)
    : QWidget(parent), variazione_(variazione), agente_(nominato(new CampoConto(4, kAgente, this), QStringLiteral("text1"))),
      data_(nominato(new CampoData(this), QStringLiteral("text2"))),
      lista_(nominato(new QListWidget(this), QStringLiteral("List1")))
{
    setObjectName(variazione ? QStringLiteral("VARPROVV") : QStringLiteral("VISPROVV"));
    setWindowTitle(variazione ? QStringLiteral("Variazione provvigioni agente") : QStringLiteral("Provvigioni agente"));
    setAttribute(Qt::WA_DeleteOnClose);
    agente_->setPiuUsati(true);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Agente:"), this), 0, 0);
    g->addWidget(agente_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Dalla data:"), this), 0, 2);
    g->addWidget(data_, 0, 3, Qt::AlignLeft);
    elencoConIntestazione(g, this, lista_, kIntestazione, variazione ? 93 : 79, 1, 4);
    std::vector<QWidget*> ordine{agente_, data_, lista_};
    if (variazione) {
        importo_ = nominato(new CampoImporto(formatoProvvigione(), this), QStringLiteral("text3"));
        tipo_ = tipoPagamento(this, rimessa_, ricevuta_);
        etichettaScadenza_ = nominato(new QLabel(QStringLiteral("Scadenza"), this), QStringLiteral("Label5"));
        scadenza_ = nominato(new CampoData(this), QStringLiteral("text4"));
        scadenza_->setPreset(CampoData::Preset::Mai);
        auto* riga = new QHBoxLayout;
        riga->addWidget(new QLabel(QStringLiteral("Importo"), this));
        riga->addWidget(importo_);
        riga->addWidget(tipo_);
        riga->addWidget(etichettaScadenza_);
        riga->addWidget(scadenza_);
        riga->addStretch();
        g->addLayout(riga, 3, 0, 1, 4);
        auto* varia = nominato(new QPushButton(QStringLiteral("&Varia"), this), QStringLiteral("Command1"));
        auto* elimina = nominato(new QPushButton(QStringLiteral("&Elimina"), this), QStringLiteral("Command2"));
        auto* annulla = nominato(new QPushButton(QStringLiteral("&Annulla"), this), QStringLiteral("Command3"));
        g->addLayout(rigaPulsanti({varia, elimina, annulla}), 4, 0, 1, 4);
        ordine.insert(ordine.end(), {importo_, rimessa_, ricevuta_, scadenza_, varia, elimina, annulla});
        connect(varia, &QPushButton::clicked, this, [this] { this->varia(); });
        connect(elimina, &QPushButton::clicked, this, [this] { this->elimina(); });
        connect(annulla, &QPushButton::clicked, this, &QWidget::close);
        connect(ricevuta_, &QRadioButton::toggled, this, [this] { aggiornaScadenza(); });
        connect(lista_, &QListWidget::itemClicked, this, [this] { scegli(); });
        connect(lista_, &QListWidget::currentRowChanged, this, [this] {
            if (!riempiendo_)
                scegli();
        });
        alFuoco(scadenza_, [this] {
            if (scadenza_->text().isEmpty())
                scadenza_->impostaMaschera();
        });
        allUscita(scadenza_, [this] {
            QString d = scadenza_->testo();
            if (ricevuta_->isChecked() && !dataNonInserita(d) && !controlladatalibera(d))
                tornaA(scadenza_);
        });
        svuotaModifica();
    }
    catenaTab(ordine);

    connect(agente_, &CampoConto::contoAccettato, this, [this](const RicercaConto& r) { chiaveAgente_ = r.chiave; });
    connect(agente_, &CampoConto::contoRifiutato, this, [this] { chiaveAgente_.clear(); });
    connect(agente_, &CampoConto::svuotato, this, [this] { chiaveAgente_.clear(); });
    alFuoco(agente_, [this] {
        lista_->clear();
        righe_.clear();
        chiaveAgente_.clear();
        svuotaModifica();
    });
    alFuoco(data_, [this] {
        lista_->clear();
        righe_.clear();
        svuotaModifica();
    });
    allUscita(data_, [this] {
        if (data_->vuoto())
            data_->setTesto(contesto().sessione.dataoggi);
        QString d = data_->testo();
        if (!controlladatalibera(d)) {
            tornaA(data_);
            return;
        }
        riempi();
    });
    agente_->setFocus(Qt::OtherFocusReason);
}

void ProvvigioniAgente::svuotaModifica()
{
    if (!variazione_)
        return;
    importo_->clear();
    scadenza_->clear();
    // Neither option until a row is chosen.
    for (QRadioButton* b : {rimessa_, ricevuta_})
        b->setAutoExclusive(false);
    rimessa_->setChecked(false);
    ricevuta_->setChecked(false);
    for (QRadioButton* b : {rimessa_, ricevuta_})
        b->setAutoExclusive(true);
    aggiornaScadenza();
}

void ProvvigioniAgente::aggiornaScadenza()
{
    const bool rb = ricevuta_->isChecked();
    etichettaScadenza_->setEnabled(rb);
    scadenza_->setEnabled(rb);
}

void ProvvigioniAgente::riempi()
{
    riempiendo_ = true;
    lista_->clear();
    BusyScope clessidra;
    elencoProvvigioni(chiaveAgente_, datainversa(data_->testo()), variazione_, righe_);
    for (const RigaProvvigione& r : righe_)
        lista_->addItem(r.testo);
    lista_->setCurrentRow(-1);
    riempiendo_ = false;
}

void ProvvigioniAgente::scegli()
{
    const int i = lista_->currentRow();
    if (!variazione_ || i < 0 || size_t(i) >= righe_.size())
        return;
    // The row's entry, not its text, fills the fields.
    const RigaProvvigione& r = righe_[size_t(i)];
    importo_->setValore(r.importo.toDouble());
    (r.tipo == u"rb" ? ricevuta_ : rimessa_)->setChecked(true);
    scadenza_->setText(r.scadenza.isEmpty() ? QString() : mostradata(r.scadenza));
    aggiornaScadenza();
}

void ProvvigioniAgente::varia()
{
    const int i = lista_->currentRow();
    if (i < 0 || size_t(i) >= righe_.size()) {
        rifiuto(QStringLiteral("Selezionare la provvigione da variare"));
        return;
    }
    importo_->prendiValore();
    const Money importo = Money::fromDouble(importo_->valore());
    const bool rb = ricevuta_->isChecked();
    const QString scadenza = scadenza_->testo();
    if (const RifiutoProvvigione r = controllaVariazione(importo, rb, scadenza); r.campo != CampoProvvigione::Nessuno) {
        rifiuta(r, r.campo == CampoProvvigione::Importo ? static_cast<QWidget*>(importo_) : scadenza_);
        return;
    }
    if (variaProvvigione(righe_[size_t(i)].chiave, importo, rb, scadenza) != 0)
        return;  // told
    svuotaModifica();
    riempi();
}

void ProvvigioniAgente::elimina()
{
    const int i = lista_->currentRow();
    if (i < 0 || size_t(i) >= righe_.size()) {
        rifiuto(QStringLiteral("Selezionare la provvigione da eliminare"));
        return;
    }
    if (eliminaProvvigione(righe_[size_t(i)].chiave) != 0)
        return;  // told; the row stays
    riempiendo_ = true;
    delete lista_->takeItem(i);
    righe_.erase(righe_.begin() + i);
    lista_->setCurrentRow(-1);
    riempiendo_ = false;
}

void ProvvigioniAgente::keyPressEvent(QKeyEvent* e)
{
    if (!variazione_ && e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace lumera
