#include "warehouse/forms/movimenticomponente.h"

#include "core/context.h"
#include "core/forms/abbandono.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "warehouse/componenti.h"
#include "warehouse/forms/campocomponente.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

FinestraMovimentoComponente::FinestraMovimentoComponente(TipoMovimentoComponente tipo, QWidget* parent)
    : QDialog(parent), tipo_(tipo)
{
    const bool carico = tipo == TipoMovimentoComponente::Carico;
    setObjectName(carico ? QStringLiteral("REGCARCO") : QStringLiteral("REGscacc"));
    setWindowTitle(carico ? QStringLiteral("Registrazione carico componente")
                          : QStringLiteral("Registrazione scarico componente"));
    data_ = nominato(new CampoData(this), QStringLiteral("text2"));
    data_->setPreset(CampoData::Preset::Mai);
    data_->setTesto(contesto().sessione.dataoggi);
    codice_ = nominato(new CampoComponente(CampoComponente::SubitoDopoScelta, this), QStringLiteral("text1"));
    descrizione_ = nominato(new QLabel(this), QStringLiteral("Label5"));
    descrizione_->setFrameShape(QFrame::StyledPanel);
    descrizione_->setMinimumWidth(descrizione_->fontMetrics().horizontalAdvance(QString(31, u'M')));
    // Empty until typed: an empty quantity is refused like 0.
    quantita_ = nominato(new CampoImportoRiga(FormatoImporto{9, 2, true, true, false}, this), QStringLiteral("text3"));
    quantita_->impostaImporto({});

    auto* g = new QGridLayout;
    auto riga = [&](int r, const char* nome, const char* testo, QWidget* w) {
        auto* l = nominato(new QLabel(QString::fromUtf8(testo), this), QLatin1String(nome));
        l->setBuddy(w);
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1, Qt::AlignLeft);
    };
    riga(0, "Label1", "&Data:", data_);
    riga(1, "Label2", "&Codice:", codice_);
    g->addWidget(descrizione_, 1, 2);
    riga(2, "Label3", "&Quantità:", quantita_);
    if (carico) {
        prezzo_ = nominato(new CampoImportoRiga(FormatoImporto{9, 2, true, false, false}, this), QStringLiteral("text4"));
        prezzo_->impostaImporto({});
        riga(3, "Label4", "&Prezzo:", prezzo_);
    }
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));

    // Coming back into the code clears what it showed; the price stays. A
    // refused "OK" gives the focus back with the fields as typed.
    new SuEvento(codice_, [this](QEvent* e) {
        if (e->type() == QEvent::FocusIn && entrataVera(e)) {
            descrizione_->clear();
            quantita_->impostaImporto({});
        }
        return false;
    });
    connect(codice_, &CampoComponente::daVerificare, this, [this] { controllaCodice(); });
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    data_->setFocus();
    abbandono_ = new DomandaAbbandono(this);
}

void FinestraMovimentoComponente::reject()
{
    // Esc and "Annulla" reject without a close: asked here.
    if (abbandono_->abbandonare())
        QDialog::reject();
}

void FinestraMovimentoComponente::controllaCodice()
{
    const LetturaComponente l = codice_->cerca();
    if (!l.trovato())
        return;
    descrizione_->setText(l.componente.descrizione);
    if (prezzo_)
        prezzo_->setValore(l.componente.prezzo);
}

void FinestraMovimentoComponente::conferma()
{
    for (CampoImportoRiga* c : {quantita_, prezzo_})
        if (c && c->hasFocus())
            c->prendiValore();
    MovimentoComponenteManuale m;
    m.tipo = tipo_;
    m.data = data_->testo();
    m.codice = codice_->text();
    if (!quantita_->importo().testo.isEmpty())
        m.quantita = quantita_->valore();
    m.prezzo = prezzo_ ? prezzo_->valore() : 0;
    const EsitoMovimentoComponente e = registraMovimentoComponenteManuale(m);
    if (e.esito == EsitoMovimentoComponente::DataRifiutata) {
        // The unload leaves the focus where it was.
        if (prezzo_)
            tornaA(codice_);
        return;
    }
    if (!e.fatto()) {
        tornaA(codice_);  // the fields stay as typed
        return;
    }
    codice_->clear();
    descrizione_->clear();
    quantita_->impostaImporto({});
    if (prezzo_)
        prezzo_->impostaImporto({});
    if (abbandono_)
        abbandono_->pulita();
    tornaA(codice_);
}

// ---- ANNMOVCO -------------------------------------------------------------------------

FinestraAnnullaMovimentiComponenti::FinestraAnnullaMovimentiComponenti(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ANNMOVCO"));
    setWindowTitle(QStringLiteral("Annullamento movimenti componente"));
    setModal(true);
    data_ = nominato(new CampoData(this), QStringLiteral("text1"));
    auto* etichetta = nominato(new QLabel(QStringLiteral("&Data registrazione:"), this), QStringLiteral("Label1"));
    etichetta->setBuddy(data_);
    auto* intestazione = nominato(
        new QLabel(QStringLiteral("Data       Codice        Descrizione                          Carico       Scarico"),
                   this),
        QStringLiteral("Label2"));
    elenco_ = nominato(new QListWidget(this), QStringLiteral("List1"));
    elenco_->setSelectionMode(QAbstractItemView::MultiSelection);
    for (QWidget* w : {static_cast<QWidget*>(intestazione), static_cast<QWidget*>(elenco_)})
        w->setFont(fontFisso());
    const QFontMetrics fm(fontFisso());
    elenco_->setMinimumWidth(fm.horizontalAdvance(QString(96, u'M')));
    elenco_->setMinimumHeight(fm.height() * 14);
    elimina_ = nominato(new QPushButton(QStringLiteral("&Elimina"), this), QStringLiteral("Command1"));
    annulla_ = nominato(new QPushButton(QStringLiteral("&Annulla"), this), QStringLiteral("Command2"));
    elimina_->setAutoDefault(false);
    annulla_->setAutoDefault(false);

    auto* g = new QGridLayout;
    g->addWidget(etichetta, 0, 0);
    g->addWidget(data_, 0, 1, Qt::AlignLeft);
    g->setColumnStretch(2, 1);  // the date beside its label, not in the middle
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(intestazione);
    v->addWidget(elenco_);
    v->addLayout(rigaPulsanti({elimina_, annulla_}));

    alFuoco(data_, [this] {
        elenco_->clear();
        chiavi_.clear();
    });
    allUscita(data_, [this] { elenca(); });
    connect(elimina_, &QPushButton::clicked, this, [this] { elimina(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    data_->setFocus();
}

void FinestraAnnullaMovimentiComponenti::elenca()
{
    // No date check: a mask left alone means today.
    if (data_->vuoto())
        data_->setTesto(contesto().sessione.dataoggi);
    elenco_->clear();
    chiavi_.clear();
    const ElencoMovimentiComponenti e = elencaMovimentiComponenti(data_->testo());
    for (const RigaMovimentoComponente& r : e.righe) {
        elenco_->addItem(r.testo);
        chiavi_.push_back(r.chiave);
    }
}

void FinestraAnnullaMovimentiComponenti::elimina()
{
    if (ui().question(QStringLiteral("Annullare i movimenti selezionati  ?"), QStringLiteral("Lumera"), Buttons::YesNo,
                      Answer::No, Icon::Question)
        != Answer::Yes)
        return;
    std::vector<int> righe;
    std::vector<QString> chiavi;
    for (int i = 0; i < elenco_->count(); ++i)
        if (elenco_->item(i)->isSelected()) {
            righe.push_back(i);
            chiavi.push_back(chiavi_[std::size_t(i)]);
        }
    if (chiavi.empty())
        return;
    if (annullaMovimentiComponenti(chiavi) != VmxOk)
        return;  // shown; the list as it was
    for (auto it = righe.rbegin(); it != righe.rend(); ++it) {
        delete elenco_->takeItem(*it);
        chiavi_.erase(chiavi_.begin() + *it);
    }
}

}  // namespace lumera
