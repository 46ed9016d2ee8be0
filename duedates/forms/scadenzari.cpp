#include "duedates/forms/scadenzari.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/format.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "duedates/duedates.h"
#include "duedates/reminders.h"
#include "ledger/controparti.h"
#include "ledger/forms/campoconto.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>
#include <utility>

namespace lumera {
namespace {

// The boxes' names, by which the window tests find them.
void nomina(std::initializer_list<std::pair<QWidget*, const char*>> caselle)
{
    for (const auto& [w, nome] : caselle)
        w->setObjectName(QString::fromLatin1(nome));
}

// The check of a date box on leaving: its own message, the focus back.
void controllaAllUscita(CampoData* c)
{
    allUscita(c, [c] {
        QString t = c->testo();
        if (!controlladatalibera(t))
            tornaA(c);
    });
}

void errore(const QString& testo)
{
    ui().beep();
    ui().message(testo, QStringLiteral("Errore"), Icon::Exclamation);
}

Edition edizione() { return contesto().sessione.edizione; }

FormatoImporto formatoImporto()
{
    FormatoImporto f = edizioneLire() ? FormatoImporto::lireSemplice(11) : FormatoImporto::euro(8);
    f.negativi = true;
    return f;
}

Money importoDi(const CampoImporto* c) { return Money::fromDouble(c->valore()); }

// A date box left empty gives `vuota`; a valid one its text; an invalid one
// says so and keeps the focus.
bool prendiData(CampoData* c, const QString& vuota)
{
    if (c->vuoto())
        c->setTesto(vuota);
    QString t = c->testo();
    if (!controlladatalibera(t)) {
        tornaA(c);
        return false;
    }
    c->setTesto(t);
    return true;
}

QGroupBox* gruppo(const QString& titolo, const std::vector<QRadioButton*>& opzioni)
{
    auto* g = new QGroupBox(titolo);
    auto* l = new QHBoxLayout(g);
    auto* bg = new QButtonGroup(g);
    for (QRadioButton* o : opzioni) {
        l->addWidget(o);
        bg->addButton(o);
    }
    return g;
}

const QString kNomiSchedari[3] = {QStringLiteral("Clienti rimesse dirette"), QStringLiteral("Clienti ricevute bancarie"),
                                  QStringLiteral("Fornitori")};
const Scadenzario kSchedari[3] = {Scadenzario::RimesseDirette, Scadenzario::RicevuteBancarie, Scadenzario::Fornitori};

}  // namespace

// ---- REGPAG ------------------------------------------------------------------------

FinestraCondizioni::FinestraCondizioni(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Registrazione condizioni pagamento"));
    descrizione_ = new QLineEdit;
    descrizione_->setFont(fontFisso());
    descrizione_->setMaxLength(kLunghezzaDescrizioneCondizione);
    allargaPerTesto(descrizione_);
    lista_ = new QListWidget;
    lista_->setFont(fontFisso());
    lista_->setSortingEnabled(true);
    rd_ = new QRadioButton(QStringLiteral("Rimessa diretta"));
    rb_ = new QRadioButton(QStringLiteral("Ricevuta bancaria"));
    const char* rate[] = {"a vista", "1", "2", "3", "4"};
    const char* prima[] = {"30 gg.", "60 gg.", "90 gg.", "120 gg.", "150 gg."};
    const char* giorni[] = {"data fattura", "al 10", "al 15", "al 20", "fine mese"};
    for (int i = 0; i < 5; ++i) {
        rate_[i] = new QRadioButton(QString::fromLatin1(rate[i]));
        prima_[i] = new QRadioButton(QString::fromLatin1(prima[i]));
        giorno_[i] = new QRadioButton(QString::fromLatin1(giorni[i]));
    }
    fineMese_ = new QCheckBox(QStringLiteral("Agosto a fine mese"));
    salta_ = new QCheckBox(QStringLiteral("Salta mese Agosto"));
    dicembre_ = new QCheckBox(QStringLiteral("Agosto e Dicembre al 15 successivo"));
    solo_ = new QCheckBox(QStringLiteral("Solo descrizione senza registrazione nello scadenzario"));
    auto* aggiungi = new QPushButton(QStringLiteral("&Aggiungi"));
    auto* elimina = new QPushButton(QStringLiteral("&Elimina"));
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Descrizione")));
    l->addWidget(descrizione_);
    l->addWidget(lista_);
    l->addWidget(gruppo(QStringLiteral("Tipo"), {rd_, rb_}));
    l->addWidget(gruppo(QStringLiteral("Numero rate"), {rate_, rate_ + 5}));
    l->addWidget(gruppo(QStringLiteral("Prima rata"), {prima_, prima_ + 5}));
    l->addWidget(gruppo(QStringLiteral("Giorno scadenza"), {giorno_, giorno_ + 5}));
    for (QWidget* w : {static_cast<QWidget*>(fineMese_), static_cast<QWidget*>(salta_),
                       static_cast<QWidget*>(dicembre_), static_cast<QWidget*>(solo_)})
        l->addWidget(w);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(aggiungi);
    bottoni->addWidget(elimina);
    bottoni->addWidget(annulla);
    l->addLayout(bottoni);

    connect(rd_, &QRadioButton::clicked, this, [this] { k_.tipopagamento = QStringLiteral("rd"); });
    connect(rb_, &QRadioButton::clicked, this, [this] { k_.tipopagamento = QStringLiteral("rb"); });
    const int giorniValori[] = {0, 10, 15, 20, 30};
    for (int i = 0; i < 5; ++i) {
        connect(rate_[i], &QRadioButton::clicked, this, [this, i] { applica(scegliRate(k_, i)); });
        connect(prima_[i], &QRadioButton::clicked, this, [this, i] { k_.primarata = i + 1; });
        const int g = giorniValori[i];
        connect(giorno_[i], &QRadioButton::clicked, this, [this, g] { k_.giornoscadenza = g; });
    }
    auto casella = [this](QCheckBox* b, CasellaCondizione c) {
        connect(b, &QCheckBox::clicked, this, [this, c](bool v) {
            applica(spunta(k_, c, v));
            if (c == CasellaCondizione::SoloDescrizione && v)
                descrizione_->setFocus();
        });
    };
    casella(fineMese_, CasellaCondizione::AgostoFineMese);
    casella(salta_, CasellaCondizione::SaltaAgosto);
    casella(dicembre_, CasellaCondizione::AgostoDicembre);
    casella(solo_, CasellaCondizione::SoloDescrizione);
    connect(aggiungi, &QPushButton::clicked, this, &FinestraCondizioni::aggiungi);
    connect(elimina, &QPushButton::clicked, this, &FinestraCondizioni::elimina);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
    connect(lista_, &QListWidget::itemClicked, this, &FinestraCondizioni::mostra);
    // Reading order, the buttons last; the window opens on the description.
    std::vector<QWidget*> ordine{descrizione_, lista_, rd_, rb_};
    for (QRadioButton** gruppo : {rate_, prima_, giorno_})
        ordine.insert(ordine.end(), gruppo, gruppo + 5);
    ordine.insert(ordine.end(), {fineMese_, salta_, dicembre_, solo_, aggiungi, elimina, annulla});
    catenaTab(ordine);
    // The whole window stands on a 1024x768 screen.
    lista_->setMaximumHeight(160);
    applica(k_);
    riempiLista();
    descrizione_->setFocus(Qt::OtherFocusReason);
}

void FinestraCondizioni::applica(const ControlliCondizione& k)
{
    k_ = k;
    (k.tipopagamento == QLatin1String("rb") ? rb_ : rd_)->setChecked(true);
    rate_[k.numerorate]->setChecked(true);
    prima_[k.primarata - 1]->setChecked(true);
    const int giorniValori[] = {0, 10, 15, 20, 30};
    for (int i = 0; i < 5; ++i)
        if (giorniValori[i] == k.giornoscadenza)
            giorno_[i]->setChecked(true);
    fineMese_->setChecked(k.agostoFineMese);
    salta_->setChecked(k.saltaAgosto);
    dicembre_->setChecked(k.agostoDicembre);
    solo_->setChecked(k.soloDescrizione);
    for (QWidget* w : {static_cast<QWidget*>(rd_), static_cast<QWidget*>(rb_), static_cast<QWidget*>(fineMese_),
                       static_cast<QWidget*>(salta_), static_cast<QWidget*>(dicembre_)})
        w->setEnabled(k.altriAbilitati());
    for (int i = 0; i < 5; ++i) {
        rate_[i]->setEnabled(k.altriAbilitati());
        prima_[i]->setEnabled(k.primaRataAbilitata());
        giorno_[i]->setEnabled(i == 0 ? k.altriAbilitati() : k.primaRataAbilitata());
    }
}

void FinestraCondizioni::riempiLista()
{
    lista_->clear();
    for (const QString& d : elencocondizioni())
        lista_->addItem(d);
}

void FinestraCondizioni::aggiungi()
{
    const EsitoCondizione e = aggiungicondizione(descrizione_->text(), k_);
    if (!e.registrata) {
        descrizione_->setFocus();
        return;  // the typed text stays
    }
    lista_->addItem(descrizione_->text());
    descrizione_->clear();
    descrizione_->setFocus();
}

void FinestraCondizioni::elimina()
{
    QListWidgetItem* riga = lista_->currentItem();
    const QString d = riga && riga->isSelected() ? riga->text() : QString();
    if (eliminacondizione(d) == 0 || !d.isEmpty()) {
        riempiLista();
        descrizione_->clear();
    }
}

void FinestraCondizioni::mostra()
{
    QListWidgetItem* riga = lista_->currentItem();
    if (!riga)
        return;
    const CondizioneRegistrata c = leggicondizioneregistrata(riga->text());
    if (c.stato != 0)
        return;
    descrizione_->setText(c.rec.descrizione);
    applica(mostraCondizione(k_, c.rec));
}

// ---- REGSCA ------------------------------------------------------------------------

FinestraRegistraScadenza::FinestraRegistraScadenza(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Registrazione scadenzario"));
    clienti_ = new QRadioButton(QStringLiteral("Clienti"));
    fornitori_ = new QRadioButton(QStringLiteral("Fornitori"));
    rimesse_ = new QRadioButton(QStringLiteral("Rimesse dirette"));
    ricevute_ = new QRadioButton(QStringLiteral("Ricevute bancarie"));
    clienti_->setChecked(true);
    rimesse_->setChecked(true);
    etichettaNome_ = new QLabel(QStringLiteral("Cliente:"));
    nome_ = new CampoConto(2, kTipiCliente);
    nome_->setFont(fontFisso());
    serie_ = new QLineEdit(QStringLiteral("1"));
    serie_->setMaxLength(1);
    filtraTasti(serie_, [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); },
                QStringLiteral("Serie: una cifra da 1 a 9"));
    alFuoco(serie_, [this] { QTimer::singleShot(0, serie_, [this] { serie_->selectAll(); }); });
    allUscita(serie_, [this] {
        if (Val(serie_->text()) == 0)
            serie_->setText(QStringLiteral("1"));
    });
    numero_ = new CampoNumerico(6);  // six digits, so that "&Registra" can refuse one over 99999
    dataFattura_ = new CampoData;
    dataFattura_->setPreset(CampoData::Preset::SeVuoto);
    scadenza_ = new CampoData;
    scadenza_->setPreset(CampoData::Preset::SeVuoto);
    filtraTasti(scadenza_, [](QChar c) { return c.isDigit(); }, QStringLiteral("Solo cifre in questo campo"));
    controllaAllUscita(dataFattura_);
    controllaAllUscita(scadenza_);
    importo_ = new CampoImporto(formatoImporto());
    nomina({{clienti_, "Option1"}, {fornitori_, "Option2"}, {rimesse_, "Option3"}, {ricevute_, "Option4"},
            {nome_, "text1"}, {serie_, "Text10"}, {numero_, "text2"}, {dataFattura_, "text3"}, {importo_, "text4"},
            {scadenza_, "text5"}});
    for (QLineEdit* e : {serie_, static_cast<QLineEdit*>(numero_), static_cast<QLineEdit*>(dataFattura_),
                         static_cast<QLineEdit*>(scadenza_), static_cast<QLineEdit*>(importo_)})
        e->setFont(fontFisso());
    auto* registra = new QPushButton(QStringLiteral("&Registra"));
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"));

    auto* g = new QGridLayout(this);
    g->addWidget(gruppo(QString(), {clienti_, fornitori_}), 0, 0, 1, 3);
    g->addWidget(gruppo(QString(), {rimesse_, ricevute_}), 1, 0, 1, 3);
    g->addWidget(etichettaNome_, 2, 0);
    g->addWidget(nome_, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Numero fatt.:")), 3, 0);
    g->addWidget(serie_, 3, 1);
    g->addWidget(numero_, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Data fattura:")), 4, 0);
    g->addWidget(dataFattura_, 4, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Importo:")), 5, 0);
    g->addWidget(importo_, 5, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Scadenza:")), 6, 0);
    g->addWidget(scadenza_, 6, 1, 1, 2);
    g->addWidget(registra, 7, 1);
    g->addWidget(annulla, 7, 2);

    auto tipo = [this] {
        const bool f = fornitori_->isChecked();
        etichettaNome_->setText(f ? QStringLiteral("Fornitore:") : QStringLiteral("Cliente:"));
        nome_->setRicerca(f ? 3 : 2);
        nome_->setTipi(f ? kTipiFornitoreOAgente : kTipiCliente);
        serie_->setVisible(!f);
    };
    connect(clienti_, &QRadioButton::toggled, this, tipo);
    registra->setObjectName(QStringLiteral("Command1"));
    connect(registra, &QPushButton::clicked, this, &FinestraRegistraScadenza::registra);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
}

void FinestraRegistraScadenza::registra()
{
    ScadenzaManuale s;
    s.fornitori = fornitori_->isChecked();
    s.ricevuteBancarie = ricevute_->isChecked();
    s.nome = nome_->text();
    s.serie = serie_->text();
    s.numero = numero_->numero();
    s.datafattura = dataFattura_->testo();
    s.importo = importoDi(importo_);
    s.datascadenza = scadenza_->testo();
    s.mascheradata = contesto().sessione.mascheradata;
    QString chiave;
    RifiutoScadenza r;
    if (registrascadenza(s, chiave, &r) != 0) {
        QWidget* fuoco = r.casella == CasellaScadenza::Numero        ? static_cast<QWidget*>(numero_)
                         : r.casella == CasellaScadenza::DataFattura ? static_cast<QWidget*>(dataFattura_)
                         : r.casella == CasellaScadenza::Importo     ? static_cast<QWidget*>(importo_)
                         : r.casella == CasellaScadenza::Scadenza    ? static_cast<QWidget*>(scadenza_)
                                                             : static_cast<QWidget*>(nome_);
        fuoco->setFocus();
        return;  // the boxes keep what was typed
    }
    nome_->clear();
    numero_->clear();
    dataFattura_->clear();
    importo_->setValore(0);
    scadenza_->clear();
    nome_->setFocus();
}

// ---- VISSCA / VARSCA ---------------------------------------------------------------

FinestraScadenzario::FinestraScadenzario(bool variazione, QWidget* parent) : QWidget(parent), variazione_(variazione)
{
    setWindowTitle(variazione ? QStringLiteral("Variazione scadenzario") : QStringLiteral("Scadenzario"));
    for (int i = 0; i < 3; ++i)
        schedari_[i] = new QRadioButton(kNomiSchedari[i]);
    schedari_[0]->setChecked(true);
    dal_ = new CampoData;
    dal_->setObjectName(QStringLiteral("text1"));
    dal_->setPreset(CampoData::Preset::AlFuoco);
    intestazione_ = new QLabel;
    intestazione_->setFont(fontFisso());
    lista_ = new QListWidget;
    lista_->setObjectName(QStringLiteral("List1"));
    lista_->setFont(fontFisso());
    auto* l = new QVBoxLayout(this);
    l->addWidget(gruppo(QString(), {schedari_, schedari_ + 3}));
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Dalla scadenza:")));
    riga->addWidget(dal_);
    l->addLayout(riga);
    l->addWidget(intestazione_);
    l->addWidget(lista_);
    auto* bottoni = new QHBoxLayout;
    if (variazione) {
        importo_ = new CampoImporto(formatoImporto());
        importo_->setObjectName(QStringLiteral("text2"));
        scadenza_ = new CampoData;
        scadenza_->setObjectName(QStringLiteral("text3"));
        scadenza_->setPreset(CampoData::Preset::AlFuoco);
        bottoni->addWidget(new QLabel(QStringLiteral("Importo:")));
        bottoni->addWidget(importo_);
        bottoni->addWidget(new QLabel(QStringLiteral("Scadenza:")));
        bottoni->addWidget(scadenza_);
        auto* varia = new QPushButton(QStringLiteral("&Varia"));
        auto* elimina = new QPushButton(QStringLiteral("&Elimina"));
        varia->setObjectName(QStringLiteral("Command1"));
        elimina->setObjectName(QStringLiteral("Command2"));
        bottoni->addWidget(varia);
        bottoni->addWidget(elimina);
        connect(varia, &QPushButton::clicked, this, &FinestraScadenzario::varia);
        connect(elimina, &QPushButton::clicked, this, &FinestraScadenzario::elimina);
        connect(lista_, &QListWidget::itemClicked, this, &FinestraScadenzario::clic);
    }
    if (variazione) {
        // The view has no buttons: Esc or the close box.
        auto* annulla = new QPushButton(QStringLiteral("&Annulla"));
        annulla->setObjectName(QStringLiteral("Command3"));
        bottoni->addWidget(annulla);
        connect(annulla, &QPushButton::clicked, this, &QWidget::close);
        // Entering the start box empties the list: it fills again on leaving.
        alFuoco(dal_, [this] { pulisci(); });
        controllaAllUscita(scadenza_);
    }
    l->addLayout(bottoni);
    for (int i = 0; i < 3; ++i) {
        schedari_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        connect(schedari_[i], &QRadioButton::clicked, this, [this] {
            pulisci();
            if (!variazione_)
                dal_->clear();
        });
    }
    allUscita(dal_, [this] {
        prendiData(dal_, contesto().sessione.dataoggi);
        riempi();
    });
    pulisci();
    if (!variazione)
        dal_->impostaMaschera();
}

Scadenzario FinestraScadenzario::scelto() const
{
    for (int i = 0; i < 3; ++i)
        if (schedari_[i]->isChecked())
            return kSchedari[i];
    return Scadenzario::RimesseDirette;
}

void FinestraScadenzario::pulisci()
{
    intestazione_->setText(variazione_ ? intestazioneVariazione(scelto()) : intestazioneVista(scelto()));
    lista_->clear();
    if (importo_) {
        importo_->setValore(0);
        scadenza_->clear();
    }
}

void FinestraScadenzario::riempi()
{
    lista_->clear();
    const Scadenzario sc = scelto();
    const Scorrimento s =
        scorriscadenzario(sc, datainversa(dal_->testo()), variazione_ ? kLimiteVariazione : kLimiteVista);
    for (const VoceScadenzario& v : s.voci) {
        auto* riga = new QListWidgetItem(variazione_ ? rigaVariazione(v, sc, edizione()) : rigaVista(v, sc, edizione()));
        riga->setData(Qt::UserRole, v.chiave);
        riga->setData(Qt::UserRole + 1, QString::number(v.importo.raw()));
        riga->setData(Qt::UserRole + 2, v.datascadenza);
        lista_->addItem(riga);
    }
}

void FinestraScadenzario::clic()
{
    QListWidgetItem* riga = lista_->currentItem();
    if (!riga)
        return;
    importo_->setValore(Money::fromRaw(riga->data(Qt::UserRole + 1).toString().toLongLong()).toDouble());
    scadenza_->setTesto(mostradata(riga->data(Qt::UserRole + 2).toString()));
}

void FinestraScadenzario::varia()
{
    QListWidgetItem* riga = lista_->currentItem();
    const bool selezionata = riga && riga->isSelected();
    const RifiutoScadenza r =
        controllavariazione(selezionata, importoDi(importo_), scadenza_->testo(), contesto().sessione.mascheradata);
    if (!r.accettato()) {
        if (r.messaggio.isEmpty())
            ui().beep();
        else
            errore(r.messaggio);
        if (r.casella == CasellaScadenza::Importo)
            importo_->setFocus();
        else if (r.casella == CasellaScadenza::Scadenza)
            scadenza_->setFocus();
        return;
    }
    variascadenza(scelto(), riga->data(Qt::UserRole).toString(), importoDi(importo_), datainversa(scadenza_->testo()));
    pulisci();
    riempi();
}

void FinestraScadenzario::elimina()
{
    QListWidgetItem* riga = lista_->currentItem();
    if (!riga || !riga->isSelected()) {
        ui().beep();
        return;
    }
    if (eliminascadenza(scelto(), riga->data(Qt::UserRole).toString()) != 0)
        return;
    delete lista_->takeItem(lista_->row(riga));
    importo_->setValore(0);
    scadenza_->clear();
}

// ---- STSCAD ------------------------------------------------------------------------

FinestraStampaScadenzario::FinestraStampaScadenzario(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Stampa scadenzario"));
    for (int i = 0; i < 3; ++i)
        schedari_[i] = new QRadioButton(kNomiSchedari[i]);
    schedari_[0]->setChecked(true);
    anteprima_ = new QCheckBox(QStringLiteral("Anteprima di stampa"));
    dal_ = new CampoData;
    al_ = new CampoData;
    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"));
    auto* g = new QGridLayout(this);
    g->addWidget(gruppo(QString(), {schedari_, schedari_ + 3}), 0, 0, 1, 2);
    g->addWidget(anteprima_, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Dalla scadenza:")), 2, 0);
    g->addWidget(dal_, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Alla scadenza:")), 3, 0);
    g->addWidget(al_, 3, 1);
    g->addWidget(ok, 4, 0);
    g->addWidget(annulla, 4, 1);
    allUscita(dal_, [this] { prendiData(dal_, contesto().sessione.dataoggi); });
    // An empty last date is the first one; it is checked at "OK".
    allUscita(al_, [this] {
        if (al_->vuoto())
            al_->setTesto(dal_->testo());
    });
    nomina({{schedari_[0], "Option1"}, {schedari_[1], "Option2"}, {schedari_[2], "Option3"}, {anteprima_, "Check1"},
            {dal_, "text1"}, {al_, "text2"}, {ok, "Command1"}});
    connect(ok, &QPushButton::clicked, this, &FinestraStampaScadenzario::stampa);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
}

void FinestraStampaScadenzario::stampa()
{
    if (!prendiData(dal_, contesto().sessione.dataoggi) || !prendiData(al_, dal_->testo()))
        return;
    RichiestaStampaScadenzario r;
    for (int i = 0; i < 3; ++i)
        if (schedari_[i]->isChecked())
            r.scadenzario = kSchedari[i];
    r.dal = datainversa(dal_->testo());
    r.al = datainversa(al_->testo());
    r.anteprima = anteprima_->isChecked();
    r.edizione = edizione();
    const QString intervallo = controllaintervallo(r.dal, r.al);
    if (!intervallo.isEmpty()) {
        errore(intervallo);
        al_->setFocus();
        return;
    }
    stampascadenzario(r);
    close();
}

// ---- SOLL --------------------------------------------------------------------------

FinestraSolleciti::FinestraSolleciti(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Stampa lettera di sollecito pagamenti"));
    singolo_ = new QRadioButton(QStringLiteral("Singolo cliente:"));
    generale_ = new QRadioButton(QStringLiteral("Generale"));
    singolo_->setChecked(true);
    cliente_ = new CampoConto(2, kTipiCliente);
    limite_ = new CampoData;
    dataLettera_ = new CampoData;
    // Both open on today's date and keep what they hold on entry.
    limite_->setPreset(CampoData::Preset::Mai);
    dataLettera_->setPreset(CampoData::Preset::Mai);
    limite_->setTesto(contesto().sessione.dataoggi);
    dataLettera_->setTesto(contesto().sessione.dataoggi);
    // What the last OK stored comes back.
    salto_ = new CampoNumerico(4);
    salto_->setNumero(parametri().saltorighe);
    anteprima_ = new QCheckBox(QStringLiteral("Anteprima di stampa"));
    auto* g = new QGridLayout(this);
    auto* selezione = new QGroupBox(QStringLiteral("Selezione"));
    auto* ls = new QGridLayout(selezione);
    ls->addWidget(singolo_, 0, 0);
    ls->addWidget(cliente_, 0, 1);
    ls->addWidget(generale_, 1, 0);
    g->addWidget(selezione, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Scadenze fino al:")), 1, 0);
    g->addWidget(limite_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Data lettera:")), 2, 0);
    g->addWidget(dataLettera_, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Salto righe iniziali:")), 3, 0);
    g->addWidget(salto_, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Testo:")), 4, 0);
    for (int i = 0; i < 12; ++i) {
        testo_[i] = new QLineEdit(parametri().testosollecito[std::size_t(i + 1)]);
        // A whole printed line in view, not a name's width.
        testo_[i]->setMinimumWidth(
            misuraCasella(testo_[i], testo_[i]->fontMetrics().averageCharWidth() * kColonneTestoSollecito).width());
        g->addWidget(testo_[i], 4 + i, 1);
    }
    g->addWidget(anteprima_, 16, 0, 1, 2);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"));
    g->addWidget(ok, 17, 0);
    g->addWidget(annulla, 17, 1);
    connect(singolo_, &QRadioButton::toggled, cliente_, &QWidget::setEnabled);
    connect(ok, &QPushButton::clicked, this, &FinestraSolleciti::stampa);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
    allUscita(limite_, [this] { prendiData(limite_, contesto().sessione.dataoggi); });
    // No date line when emptied: only a date that starts with a number is checked.
    allUscita(dataLettera_, [this] {
        QString t = dataLettera_->testo();
        if (Val(t) != 0 && !controlladatalibera(t))
            tornaA(dataLettera_);
    });
    nomina({{singolo_, "Option1"}, {generale_, "Option2"}, {cliente_, "text1"}, {limite_, "text2"},
            {dataLettera_, "text3"}, {salto_, "text4"}, {anteprima_, "Check1"}, {ok, "Command1"}});
    for (int i = 0; i < 12; ++i)
        testo_[i]->setObjectName(QStringLiteral("Testo%1").arg(i + 1));
}

void FinestraSolleciti::stampa()
{
    if (singolo_->isChecked() && cliente_->text().isEmpty()) {
        ui().beep();
        return;
    }
    RichiestaSolleciti r;
    r.generale = generale_->isChecked();
    r.cliente = cliente_->text();
    r.limite = datainversa(limite_->testo());
    r.dataLettera = dataLettera_->testo();
    r.saltoRighe = int(salto_->numero());
    for (int i = 0; i < 12; ++i)
        r.testo[std::size_t(i)] = testo_[i]->text();
    r.anteprima = anteprima_->isChecked();
    r.edizione = edizione();
    const EsitoSolleciti e = stampasolleciti(r);
    if (e.rifiutato) {
        cliente_->setFocus();
        return;
    }
    salvatestosollecito(r.testo, r.saltoRighe);
}

}  // namespace lumera
