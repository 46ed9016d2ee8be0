#include "documents/forms/editore.h"
#include "documents/print.h"
#include "documents/registrazione.h"
#include "documents/riepilogo.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/forms/abbandono.h"
#include "core/format.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "duedates/duedates.h"
#include "ledger/forms/campoconto.h"
#include "parties/forms/aprischeda.h"
#include "warehouse/articles.h"
#include "warehouse/forms/campoarticolo.h"
#include "vat/codiciiva.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace lumera {
namespace {

QLabel* etichetta(const QString& testo, const QString& nome, QWidget* campo = nullptr)
{
    auto* l = nominato(new QLabel(testo), nome);
    if (campo)
        l->setBuddy(campo);
    return l;
}

// A panel line: sunken, as wide as a name.
QLabel* riga(const QString& nome)
{
    auto* l = nominato(new QLabel, nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(l->fontMetrics().averageCharWidth() * 32);
    return l;
}

constexpr int kRighePagina = 10;

const AspettoEditore kModi[] = {
    {"EMDOC", "Emissione documenti", false, true, true, false},
    {"REVDOC", "Revisione documenti", true, false, false, true},
};

}  // namespace

const AspettoEditore& aspettoEditore(ModoEditore modo) { return kModi[modo == ModoEditore::Revisione ? 1 : 0]; }

EditoreDocumenti::EditoreDocumenti(QWidget* parent, ModoEditore modo) : QWidget(parent), modo_(aspettoEditore(modo))
{
    setObjectName(QString::fromLatin1(modo_.codice));
    setWindowTitle(QString::fromLatin1(modo_.titolo));

    pagine_ = nominato(new QTabWidget(this), QStringLiteral("SSTab1"));
    pagine_->addTab(paginaDocumento(), QStringLiteral("Documento"));
    pagine_->addTab(paginaArticoli(), QStringLiteral(" Articoli   "));
    pagine_->addTab(paginaSpedizione(), QStringLiteral("Dati spedizione"));

    registra_ = nominato(new QPushButton(QStringLiteral("&Registra"), this), QStringLiteral("Command1"));
    stampa_ = nominato(new QPushButton(QStringLiteral("&Stampa"), this), QStringLiteral("Command2"));
    nuovoDocumento_ = nominato(new QPushButton(QStringLiteral("&Nuovo docum."), this), QStringLiteral("Command3"));
    annulla_ = nominato(new QPushButton(QStringLiteral("&Annulla"), this), QStringLiteral("Command4"));
    connect(nuovoDocumento_, &QPushButton::clicked, this, [this] { nuovoDoc(); });
    connect(registra_, &QPushButton::clicked, this, [this] { registraDoc(); });
    connect(stampa_, &QPushButton::clicked, this, [this] { stampaDoc(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { annullaDoc(); });

    auto* v = new QVBoxLayout(this);
    v->addWidget(pagine_);
    v->addLayout(rigaPulsanti({registra_, stampa_, nuovoDocumento_, annulla_}));

    for (QPushButton* b : {nuovoDocumento_, ordina_, schema_, nuovoArticolo_})
        b->setVisible(modo_.strumenti);
    if (modo_.menuRegistro)
        registro_->setContextMenuPolicy(Qt::DefaultContextMenu);

    catena();
    carica();
    // A revision starts from a stored document: only a new one is asked about.
    if (!modo_.revisione)
        abbandono_ = new DomandaAbbandono(this);
}

// ---- Page 0 -----------------------------------------------------------------------

QWidget* EditoreDocumenti::paginaDocumento()
{
    auto* p = new QWidget;

    frameTipi_ = nominato(new QGroupBox(QStringLiteral("Documento")), QStringLiteral("Frame1"));
    gruppoTipi_ = new QButtonGroup(this);
    auto* gt = new QGridLayout(frameTipi_);
    for (int k = 1; k <= kTipiDocumento; ++k) {
        auto* b = nominato(new QRadioButton(QString::fromUtf8(regoleDocumento(k).didascalia)),
                           QStringLiteral("Option1_%1").arg(k));
        tipi_[std::size_t(k)] = b;
        gruppoTipi_->addButton(b, k);
        gt->addWidget(b, (k - 1) % 7, (k - 1) / 7);
        // A click, or the arrows moving through the kinds.
        connect(b, &QRadioButton::toggled, this, [this, k](bool acceso) {
            if (acceso)
                scegliTipo(k);
        });
    }

    frameEstremi_ = nominato(new QGroupBox(QStringLiteral("Estremi")), QStringLiteral("Frame3"));
    registro_ = nominato(new QLineEdit, QStringLiteral("text3"));
    registro_->setMaxLength(1);
    registro_->setMaximumWidth(registro_->fontMetrics().averageCharWidth() * 4 + 12);
    registro_->setContextMenuPolicy(Qt::NoContextMenu);  // the one field without the edit menu
    filtraTasti(registro_, [](QChar c) { return c >= u'1' && c <= u'9'; }, QStringLiteral("Registro: una cifra da 1 a 9"));
    numero_ = nominato(new CampoNumerico(5), QStringLiteral("Text1"));
    data_ = nominato(new CampoData, QStringLiteral("Text2"));
    data_->setPreset(CampoData::Preset::SeVuoto);
    etichettaRegistro_ = etichetta(QStringLiteral("Registro:"), QStringLiteral("Label8"), registro_);
    etichettaNumero_ = etichetta(QStringLiteral("Numero:"), QStringLiteral("Label6"), numero_);
    etichettaData_ = etichetta(QStringLiteral("Data:"), QStringLiteral("Label7"), data_);
    auto* fe = new QFormLayout(frameEstremi_);
    fe->addRow(etichettaRegistro_, registro_);
    fe->addRow(etichettaNumero_, numero_);
    fe->addRow(etichettaData_, data_);

    frameValuta_ = nominato(new QGroupBox(QStringLiteral("Valuta")), QStringLiteral("Frame2"));
    estera_ = nominato(new QCheckBox(QStringLiteral("Estera")), QStringLiteral("Check1"));
    sigla_ = nominato(new QLineEdit, QStringLiteral("Text4"));
    sigla_->setMaxLength(3);
    // A rate: up to 6 decimals, never negative.
    cambio_ = nominato(new CampoImporto(FormatoImporto{6, 6, true, false, false}), QStringLiteral("Text5"));
    cambio_->clear();
    etichettaSigla_ = etichetta(QStringLiteral("Sigla"), QStringLiteral("Label1"), sigla_);
    etichettaCambio_ = etichetta(QStringLiteral("Cambio"), QStringLiteral("Label2"), cambio_);
    auto* fv = new QFormLayout(frameValuta_);
    fv->addRow(estera_);
    // The Lire edition keeps whole Lire, cents only in a foreign currency.
    connect(estera_, &QCheckBox::toggled, this, [this](bool estera) {
        // The code and rate follow the tick, keeping what was typed.
        abilitaValuta(estera);
        if (!edizioneLire())
            return;
        const FormatoImporto f{9, estera ? 2 : 0, true, true, false};
        for (int r = 1; r <= kRigheGriglia; ++r) {
            righe_[std::size_t(r)].prezzo->setFormato(f);
            righe_[std::size_t(r)].importo->setFormato(f);
        }
        for (CampoImporto* spesa : spese_)
            spesa->setFormato(f);
    });
    fv->addRow(etichettaSigla_, sigla_);
    fv->addRow(etichettaCambio_, cambio_);

    parte_ = nominato(new CampoConto(2, kCliente), QStringLiteral("Text7"));
    parte_->setMaxLength(kLunghezzaDescrizioneConto);
    allargaPerTesto(parte_);
    etichettaParte_ = etichetta(QStringLiteral("Cliente"), QStringLiteral("Label3"), parte_);
    connect(parte_, &CampoConto::contoAccettato, this, [this](const RicercaConto& r) { parteAccettata(r); });
    connect(parte_, &CampoConto::svuotato, this, [this] { doc_.nomeparte.clear(); });
    descrizione2_ = riga(QStringLiteral("Label34"));
    indirizzo_ = riga(QStringLiteral("Label35"));
    capCitta_ = riga(QStringLiteral("Label36"));
    mostraScheda_ = nominato(new QPushButton(QStringLiteral("&Mostra scheda")), QStringLiteral("Command5"));
    variaDati_ = nominato(new QPushButton(QStringLiteral("&Varia dati")), QStringLiteral("Command6"));
    nuovaParte_ = nominato(new QPushButton(QStringLiteral("N&uovo cliente")), QStringLiteral("Command7"));
    // Wide enough for "N&uovo fornitore" too.
    nuovaParte_->setMinimumWidth(nuovaParte_->fontMetrics().horizontalAdvance(QStringLiteral("Nuovo fornitore")) + 24);
    connect(mostraScheda_, &QPushButton::clicked, this, [this] { mostraLaScheda(); });
    connect(variaDati_, &QPushButton::clicked, this, [this] { variaIDati(); });
    connect(nuovaParte_, &QPushButton::clicked, this, [this] { nuovoConto(); });

    auto* frameDestinazione = new QGroupBox(QStringLiteral("Destinazione merce"));
    frameDestinazione->setObjectName(QStringLiteral("Label33"));
    const char* nomi[] = {"Label30", "Label31", "Label32"};
    for (std::size_t i = 0; i < 3; ++i)
        destinazioni_[i] = riga(QString::fromLatin1(nomi[i]));
    numeroDestinazione_ = nominato(new QLabel, QStringLiteral("LabelSPIN"));
    numeroDestinazione_->setMinimumWidth(numeroDestinazione_->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 6);
    destinazione_ = nominato(new QSpinBox, QStringLiteral("Spin1"));
    destinazione_->setRange(0, kDestinazioni);
    connect(destinazione_, &QSpinBox::valueChanged, this, [this](int n) { cambiaDestinazione(n); });
    auto* gd = new QGridLayout(frameDestinazione);
    for (int i = 0; i < 3; ++i)
        gd->addWidget(destinazioni_[std::size_t(i)], i, 0);
    auto* spin = new QHBoxLayout;
    spin->addWidget(numeroDestinazione_);
    spin->addWidget(destinazione_);
    spin->addStretch();
    gd->addLayout(spin, 3, 0);

    pagamento_ = nominato(new QComboBox, QStringLiteral("Combo2"));
    pagamento_->setMinimumContentsLength(30);
    pagamento_->installEventFilter(this);
    auto* etichettaPagamento = etichetta(QStringLiteral("Pagamento"), QStringLiteral("Label40"), pagamento_);

    frameRiferimenti_ = nominato(new QGroupBox(QStringLiteral("Riferimenti ordine")), QStringLiteral("Frame4"));
    riferimentoNumero_ = nominato(new QLineEdit, QStringLiteral("text8"));
    riferimentoNumero_->setMaxLength(10);
    // A credit note names the invoice by its number: digits only.
    filtraTasti(
        riferimentoNumero_, [this](QChar c) { return doc_.tipo != kTipoNotaCredito || (c >= u'0' && c <= u'9'); },
        QStringLiteral("Solo cifre nel numero della fattura"));
    riferimentoData_ = nominato(new CampoData, QStringLiteral("Text9"));
    riferimentoData_->setPreset(CampoData::Preset::AlFuoco);
    riferimentoData_->setInputMask(QString());
    etichettaRifNumero_ = etichetta(QStringLiteral("Numero:"), QStringLiteral("Label4"), riferimentoNumero_);
    etichettaRifData_ = etichetta(QStringLiteral("Data:"), QStringLiteral("Label5"), riferimentoData_);
    auto* fr = new QFormLayout(frameRiferimenti_);
    fr->addRow(etichettaRifNumero_, riferimentoNumero_);
    fr->addRow(etichettaRifData_, riferimentoData_);

    // The handlers of entering and leaving.
    for (QWidget* w : {static_cast<QWidget*>(numero_), static_cast<QWidget*>(data_), static_cast<QWidget*>(registro_),
                       static_cast<QWidget*>(parte_), static_cast<QWidget*>(riferimentoData_)})
        w->installEventFilter(this);

    auto* g = new QGridLayout(p);
    g->addWidget(frameTipi_, 0, 0, 1, 2);
    g->addWidget(frameEstremi_, 0, 2);
    g->addWidget(frameValuta_, 0, 3);
    auto* parte = new QHBoxLayout;
    parte->addWidget(etichettaParte_);
    parte->addWidget(parte_);
    parte->addStretch();
    g->addLayout(parte, 1, 0, 1, 2);
    auto* pag = new QHBoxLayout;
    pag->addWidget(etichettaPagamento);
    pag->addWidget(pagamento_, 1);
    g->addLayout(pag, 1, 2, 1, 2);
    auto* pannello = new QVBoxLayout;
    pannello->addWidget(descrizione2_);
    pannello->addWidget(indirizzo_);
    pannello->addWidget(capCitta_);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(mostraScheda_);
    bottoni->addWidget(variaDati_);
    bottoni->addWidget(nuovaParte_);
    bottoni->addStretch();
    pannello->addLayout(bottoni);
    pannello->addStretch();
    g->addLayout(pannello, 2, 0, 1, 2);
    g->addWidget(frameDestinazione, 2, 2);
    g->addWidget(frameRiferimenti_, 2, 3);
    g->setRowStretch(3, 1);
    return p;
}

// ---- Page 1 -----------------------------------------------------------------------

QWidget* EditoreDocumenti::paginaArticoli()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    const bool lire = edizioneLire();
    const FormatoImporto quantita{9, 3, false, true, false};
    const FormatoImporto importo{9, lire ? 0 : 2, true, true, false};
    // The column captions; together they read as the one heading of the grid.
    auto* testata = nominato(new QWidget, QStringLiteral("Label9"));
    testata->setAccessibleName(
        QStringLiteral("    Codice              Descrizione           Quantità    Prezzo   Sconto/Magg.  Importo"));
    const char* intestazioni[] = {"Codice", "Descrizione", "Quantità", "Prezzo", "Sconto/Magg.", "", "", "Importo"};
    for (int c = 0; c < 8; ++c)
        if (*intestazioni[c])
            g->addWidget(new QLabel(QString::fromUtf8(intestazioni[c])), 0, c + 1, 1, c == 4 ? 3 : 1);
    g->addWidget(testata, 0, 0);
    for (int r = 1; r <= kRigheGriglia; ++r) {
        RigaGriglia& riga = righe_[std::size_t(r)];
        riga.prog = nominato(new QLabel(QStringLiteral(" %1").arg(r)), QStringLiteral("prog_%1").arg(r));
        g->addWidget(riga.prog, r, 0);
        riga.codice = nominato(new CampoArticolo(CampoArticolo::AllUscita), QStringLiteral("codice_%1").arg(r));
        allargaPerTesto(riga.codice);
        riga.des = nominato(new QLineEdit, QStringLiteral("des_%1").arg(r));
        riga.des->setMaxLength(30);
        allargaPerTesto(riga.des);
        riga.quantita = nominato(new CampoImporto(quantita), QStringLiteral("quantita_%1").arg(r));
        riga.prezzo = nominato(new CampoImporto(importo), QStringLiteral("prezzo_%1").arg(r));
        for (int n = 0; n < 3; ++n) {
            auto* sconto = nominato(new QLineEdit, QStringLiteral("sconto%1_%2").arg(n + 1).arg(r));
            sconto->setMaxLength(6);
            sconto->setFixedWidth(misuraCasella(sconto, QStringLiteral("-100")).width());
            riga.sconti[std::size_t(n)] = sconto;
        }
        riga.importo = nominato(new CampoImporto(importo), QStringLiteral("importo_%1").arg(r));
        QWidget* campi[8] = {riga.codice,     riga.des,        riga.quantita,   riga.prezzo,
                             riga.sconti[0], riga.sconti[1], riga.sconti[2], riga.importo};
        for (int c = 0; c < 8; ++c) {
            g->addWidget(campi[c], r, c + 1);
            campiRighe_.push_back(campi[c]);
            campi[c]->installEventFilter(this);
        }
        connect(riga.codice, &CampoArticolo::daVerificare, this, [this, r] { lasciaCodice(r); });
    }
    paginaRighe_ = nominato(new QSpinBox, QStringLiteral("Spin"));
    paginaRighe_->setRange(0, kUltimaPagina);
    paginaRighe_->setToolTip(QStringLiteral("Pagina precedente/seguente"));
    connect(paginaRighe_, &QSpinBox::valueChanged, this, [this](int n) { cambiaPagina(n); });
    campiRighe_.push_back(paginaRighe_);

    auto* codiceMagazzino = nominato(new QGroupBox(QStringLiteral("Codice magazzino")), QStringLiteral("Frame5"));
    auto* hc = new QHBoxLayout(codiceMagazzino);
    const char* opzioni[] = {"Articolo", "Barre", "Fornitore"};
    for (int i = 0; i < 3; ++i) {
        auto* o = nominato(new QRadioButton(QString::fromLatin1(opzioni[i])), QStringLiteral("Option%1").arg(13 + i));
        o->setChecked(i == 0);
        hc->addWidget(o);
        codiceMagazzino_[std::size_t(i)] = o;
        campiRighe_.push_back(o);
    }
    ordina_ = nominato(new QPushButton(QStringLiteral("Ordina")), QStringLiteral("CSCmdBtn1"));
    ordina_->setToolTip(QStringLiteral("Ordina per codice"));
    connect(ordina_, &QPushButton::clicked, this, [this] { ordinaPerCodice(); });
    schema_ = nominato(new QPushButton(QStringLiteral("Schema")), QStringLiteral("CSCmdBtn2"));
    schema_->setToolTip(QStringLiteral("Carica uno schema documento"));
    connect(schema_, &QPushButton::clicked, this, [this] { caricaSchemaDoc(); });
    nuovoArticolo_ = nominato(new QPushButton(QStringLiteral("Nuovo articolo")), QStringLiteral("CSCmdBtn3"));
    nuovoArticolo_->setToolTip(QStringLiteral("Registrazione articolo di magazzino"));
    connect(nuovoArticolo_, &QPushButton::clicked, this, [this] { nuovoArticoloMagazzino(); });

    auto* sotto = new QGridLayout;
    sotto->addWidget(paginaRighe_, 0, 0);
    sotto->addWidget(codiceMagazzino, 0, 1, 2, 1);
    sotto->addWidget(ordina_, 0, 2);
    sotto->addWidget(schema_, 0, 3);
    sotto->addWidget(nuovoArticolo_, 0, 4);

    auto* totali = new QFormLayout;
    totaleMerce_ = riga(QStringLiteral("Label10"));
    totaleFattura_ = riga(QStringLiteral("Label12"));
    for (QLabel* l : {totaleMerce_, totaleFattura_})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totali->addRow(new QLabel(QStringLiteral("Totale merce:")), totaleMerce_);
    totali->addRow(new QLabel(QStringLiteral("Totale fattura:")), totaleFattura_);
    esistenza_ = riga(QStringLiteral("Label17"));
    disponibile_ = riga(QStringLiteral("Label18"));
    for (QLabel* l : {esistenza_, disponibile_}) {
        l->setMinimumWidth(l->fontMetrics().averageCharWidth() * 16);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    totali->addRow(new QLabel(QStringLiteral("Esist.:")), esistenza_);
    totali->addRow(new QLabel(QStringLiteral("Disp.:")), disponibile_);

    auto* spese = new QFormLayout;
    const char* nomiSpese[] = {"trasporto", "imballo", "varie", "bollo"};
    const char* didascalie[] = {"Trasporto:", "Imballo:", "Varie:", "Bollo:"};
    for (std::size_t i = 0; i < 4; ++i) {
        spese_[i] = nominato(new CampoImporto(importo), QString::fromLatin1(nomiSpese[i]));
        spese_[i]->installEventFilter(this);
        etichetteSpese_[i] = etichetta(QString::fromLatin1(didascalie[i]), QStringLiteral("Label%1").arg(13 + i), spese_[i]);
        spese->addRow(etichetteSpese_[i], spese_[i]);
    }
    scontoCassa_ = nominato(new QComboBox, QStringLiteral("Combo1"));
    connect(scontoCassa_, &QComboBox::activated, this, [this] { calcola(); });
    etichettaSconto_ = etichetta(QStringLiteral("Sc. cassa"), QStringLiteral("Label38"), scontoCassa_);
    spese->addRow(etichettaSconto_, scontoCassa_);

    auto* piede = new QHBoxLayout;
    piede->addLayout(sotto);
    piede->addStretch();
    g->addLayout(piede, kRigheGriglia + 1, 0, 1, 9);
    auto* conti = new QHBoxLayout;
    conti->addLayout(totali);
    conti->addStretch();
    conti->addLayout(spese);
    g->addLayout(conti, kRigheGriglia + 2, 0, 1, 9);
    g->setRowStretch(kRigheGriglia + 3, 1);
    g->setColumnStretch(2, 1);  // the description takes the room left
    return p;
}

// ---- Page 2 -----------------------------------------------------------------------

QWidget* EditoreDocumenti::paginaSpedizione()
{
    auto* p = new QWidget;
    causale_ = nominato(new QLineEdit, QStringLiteral("text10"));
    causale_->setMaxLength(30);
    allargaPerTesto(causale_);
    riganote_ = nominato(new QLineEdit, QStringLiteral("Riganote"));
    riganote_->setMaxLength(60);
    auto* testa = new QFormLayout;
    testa->addRow(etichetta(QStringLiteral("Causale trasporto"), QStringLiteral("Label37"), causale_), causale_);
    testa->addRow(etichetta(QStringLiteral("Riga di note"), QStringLiteral("Label39"), riganote_), riganote_);

    auto gruppo = [](const char* titolo, const char* nome, std::initializer_list<std::pair<const char*, const char*>> voci,
                     std::vector<QRadioButton*>& opzioni) {
        auto* f = nominato(new QGroupBox(QString::fromLatin1(titolo)), QString::fromLatin1(nome));
        auto* l = new QVBoxLayout(f);
        for (const auto& [testo, n] : voci) {
            auto* o = nominato(new QRadioButton(QString::fromLatin1(testo)), QString::fromLatin1(n));
            o->setChecked(l->count() == 0);
            l->addWidget(o);
            opzioni.push_back(o);
        }
        return f;
    };
    std::vector<QRadioButton*> porti, mezzi;
    auto* porto = gruppo("Porto", "Frame6", {{"Franco", "Option16"}, {"Assegnato", "Option17"}}, porti);
    auto* mezzo = gruppo("Spedizione a mezzo", "Frame7",
                         {{"Mittente", "Option18"}, {"Vettore", "Option19"}, {"Destinatario", "Option20"}}, mezzi);
    std::copy(porti.begin(), porti.end(), porti_.begin());
    std::copy(mezzi.begin(), mezzi.end(), mezzi_.begin());
    for (QRadioButton* o : mezzi_)
        connect(o, &QRadioButton::toggled, this, [this] { sceltoMezzo(); });

    frameVettore_ = nominato(new QGroupBox(QStringLiteral("Vettore")), QStringLiteral("Frame8"));
    vettori_ = nominato(new QListWidget, QStringLiteral("List1"));
    vettori_->setMaximumHeight(vettori_->fontMetrics().height() * 4 + 8);
    // A click, or the keys moving through the list, picks a carrier; only
    // entering the list picks none.
    connect(vettori_, &QListWidget::itemClicked, this, [this](QListWidgetItem* v) { sceltoVettore(v); });
    new SuEvento(vettori_, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QTimer::singleShot(0, this, [this] { sceltoVettore(vettori_->currentItem()); });
            break;
        default: break;
        }
        return false;
    });
    nomeVettore_ = nominato(new QLineEdit, QStringLiteral("Vettorenome"));
    nomeVettore_->setMaxLength(30);
    viaVettore_ = nominato(new QLineEdit, QStringLiteral("vettorevia"));
    viaVettore_->setMaxLength(30);
    auto* fv = new QFormLayout(frameVettore_);
    fv->addRow(vettori_);
    fv->addRow(etichetta(QStringLiteral("Nominativo"), QStringLiteral("Label41"), nomeVettore_), nomeVettore_);
    fv->addRow(etichetta(QStringLiteral("Indirizzo"), QStringLiteral("Label42"), viaVettore_), viaVettore_);
    frameVettore_->setEnabled(false);  // until "Vettore" is chosen

    auto* colli = nominato(new QGroupBox(QStringLiteral("Colli")), QStringLiteral("Frame9"));
    colli_ = nominato(new CampoImporto({kCifreColli, kDecimaliColli, false, false, false}), QStringLiteral("colli"));
    const FormatoImporto peso{kCifrePeso, kDecimaliPeso, false, false, false};
    pesoNetto_ = nominato(new CampoImporto(peso), QStringLiteral("pesonetto"));
    pesoLordo_ = nominato(new CampoImporto(peso), QStringLiteral("pesolordo"));
    aspetto_ = nominato(new QComboBox, QStringLiteral("Combo5"));
    aspetto_->setEditable(true);
    aspetto_->setInsertPolicy(QComboBox::NoInsert);
    aspetto_->lineEdit()->setMaxLength(30);
    aspetto_->setMinimumContentsLength(20);
    auto* fc = new QFormLayout(colli);
    fc->addRow(etichetta(QStringLiteral("Numero"), QStringLiteral("Label43"), colli_), colli_);
    fc->addRow(etichetta(QStringLiteral("Peso netto"), QStringLiteral("Label44"), pesoNetto_), pesoNetto_);
    fc->addRow(etichetta(QStringLiteral("Peso lordo"), QStringLiteral("Label45"), pesoLordo_), pesoLordo_);
    fc->addRow(etichetta(QStringLiteral("Aspetto esteriore"), QStringLiteral("Label46"), aspetto_), aspetto_);

    auto* inizio = nominato(new QGroupBox(QStringLiteral("Inizio trasporto")), QStringLiteral("Frame10"));
    dataTrasporto_ = nominato(new CampoData, QStringLiteral("datatrasporto"));
    dataTrasporto_->setPreset(CampoData::Preset::Mai);
    dataTrasporto_->setInputMask(QString());  // the mask comes with the focus
    oraTrasporto_ = nominato(new QLineEdit, QStringLiteral("oratrasporto"));
    oraTrasporto_->setInputMask(QStringLiteral("00.00;_"));
    oraTrasporto_->setFixedWidth(misuraCasella(oraTrasporto_, QStringLiteral("00.00 ")).width());
    new SuEvento(dataTrasporto_, [this](QEvent* e) {
        if (e->type() == QEvent::FocusIn && uscitaVera(e))
            entraDataTrasporto();
        return false;
    });
    allUscita(dataTrasporto_, [this] {
        if (isVisible())
            lasciaDataTrasporto();
    });
    allUscita(oraTrasporto_, [this] {
        if (isVisible())
            lasciaOraTrasporto();
    });
    auto* fi = new QFormLayout(inizio);
    fi->addRow(etichetta(QStringLiteral("Data"), QStringLiteral("Label47"), dataTrasporto_), dataTrasporto_);
    fi->addRow(etichetta(QStringLiteral("Ora"), QStringLiteral("Label48"), oraTrasporto_), oraTrasporto_);

    campiSpedizione_ = {causale_, riganote_};
    campiSpedizione_.insert(campiSpedizione_.end(), porti.begin(), porti.end());
    campiSpedizione_.insert(campiSpedizione_.end(), mezzi.begin(), mezzi.end());
    for (QWidget* w : {static_cast<QWidget*>(vettori_), static_cast<QWidget*>(nomeVettore_),
                       static_cast<QWidget*>(viaVettore_), static_cast<QWidget*>(colli_),
                       static_cast<QWidget*>(pesoNetto_), static_cast<QWidget*>(pesoLordo_),
                       static_cast<QWidget*>(aspetto_), static_cast<QWidget*>(dataTrasporto_),
                       static_cast<QWidget*>(oraTrasporto_)})
        campiSpedizione_.push_back(w);

    auto* g = new QGridLayout(p);
    g->addLayout(testa, 0, 0, 1, 3);
    g->addWidget(porto, 1, 0);
    g->addWidget(mezzo, 1, 1);
    g->addWidget(inizio, 1, 2);
    g->addWidget(frameVettore_, 2, 0, 1, 2);
    g->addWidget(colli, 2, 2);
    g->setRowStretch(3, 1);
    return p;
}

// Tab: the page's fields, the four buttons, then the tab control; on page 1
// the charges right before "&Registra". Pages not shown are skipped.
void EditoreDocumenti::catena()
{
    std::vector<QWidget*> ordine;
    for (int k = 1; k <= kTipiDocumento; ++k)
        ordine.push_back(tipi_[std::size_t(k)]);
    for (QWidget* w : {static_cast<QWidget*>(registro_), static_cast<QWidget*>(numero_), static_cast<QWidget*>(data_),
                       static_cast<QWidget*>(estera_), static_cast<QWidget*>(sigla_), static_cast<QWidget*>(cambio_),
                       static_cast<QWidget*>(parte_), static_cast<QWidget*>(pagamento_),
                       static_cast<QWidget*>(mostraScheda_), static_cast<QWidget*>(variaDati_),
                       static_cast<QWidget*>(nuovaParte_), static_cast<QWidget*>(destinazione_),
                       static_cast<QWidget*>(riferimentoNumero_), static_cast<QWidget*>(riferimentoData_)})
        ordine.push_back(w);
    ordine.insert(ordine.end(), campiRighe_.begin(), campiRighe_.end());
    for (QWidget* w : {static_cast<QWidget*>(ordina_), static_cast<QWidget*>(schema_),
                       static_cast<QWidget*>(nuovoArticolo_)})
        ordine.push_back(w);
    for (CampoImporto* s : spese_)
        ordine.push_back(s);
    ordine.push_back(scontoCassa_);
    ordine.insert(ordine.end(), campiSpedizione_.begin(), campiSpedizione_.end());
    for (QWidget* w : {static_cast<QWidget*>(registra_), static_cast<QWidget*>(stampa_),
                       static_cast<QWidget*>(nuovoDocumento_), static_cast<QWidget*>(annulla_),
                       static_cast<QWidget*>(pagine_)})
        ordine.push_back(w);
    catenaTab(ordine);
}

// ---- Load and state ---------------------------------------------------------------

void EditoreDocumenti::carica()
{
    ++lettureSlot_;
    caricaSlot(doc_, archivioCodiciIva());
    scontoCassa_->addItems(scontiCassa());
    scontoCassa_->setCurrentIndex(0);
    liste_ = caricaListe(parametri());
    for (const QString& c : liste_.condizioni)
        pagamento_->addItem(c);
    pagamento_->setCurrentIndex(-1);
    for (int i = 0; i < liste_.vettori.size(); ++i) {
        auto* v = new QListWidgetItem(liste_.vettori[i], vettori_);
        v->setData(Qt::UserRole, liste_.elementiVettori[std::size_t(i)]);
    }
    aspetto_->addItems(liste_.colli);
    registro_->setText(QStringLiteral("1"));
    if (modo_.dataDiOggi)
        data_->setTesto(contesto().sessione.dataoggi);
    else
        data_->setPreset(CampoData::Preset::Mai);
    stato_ = statoCaricato();
    statoRevisione_ = statoRevisioneCaricato();
    applica();
}

void EditoreDocumenti::applica()
{
    if (modo_.revisione) {
        // The revise mode's model told in the editor's terms.
        const DisponibilitaRevisione& r = statoRevisione_.d;
        Disponibilita& e = stato_.d;
        e.tipi = r.tipi;
        e.numero = e.registro = r.numero;
        e.data = e.parte = e.riferimenti = r.intestazione;
        e.valuta = r.valuta;
        e.spese = r.spese;
        e.pagina1 = r.pagina1;
        e.pagina2 = r.pagina2;
        e.stampa = r.stampa;
        // The kinds that post wait for their postings.
        e.registra = r.registra && (statoRevisione_.tipo == 0 || revisioneRegistrabile(statoRevisione_.tipo));
        annulla_->setEnabled(r.annulla);
        // The chosen kind stays shown; the others wait for a registration.
        for (int k = 1; k <= kTipiDocumento; ++k)
            tipi_[std::size_t(k)]->setEnabled(r.tipi || k == statoRevisione_.tipo);
    }
    const Disponibilita& d = stato_.d;
    frameTipi_->setEnabled(d.tipi);
    frameEstremi_->setEnabled(d.numero || d.registro || d.data);
    etichettaNumero_->setEnabled(d.numero);
    numero_->setEnabled(d.numero);
    etichettaRegistro_->setEnabled(d.registro);
    registro_->setEnabled(d.registro);
    etichettaData_->setEnabled(d.data);
    data_->setEnabled(d.data);
    for (QWidget* w : {static_cast<QWidget*>(etichettaParte_), static_cast<QWidget*>(parte_),
                       static_cast<QWidget*>(mostraScheda_), static_cast<QWidget*>(variaDati_),
                       static_cast<QWidget*>(nuovaParte_)})
        w->setEnabled(d.parte);
    frameRiferimenti_->setEnabled(d.riferimenti);
    frameValuta_->setEnabled(d.valuta);
    for (std::size_t i = 0; i < 4; ++i) {
        spese_[i]->setEnabled(d.spese);
        etichetteSpese_[i]->setEnabled(d.spese);
    }
    scontoCassa_->setEnabled(d.spese);
    etichettaSconto_->setEnabled(d.spese);
    pagine_->setTabEnabled(1, d.pagina1);
    pagine_->setTabEnabled(2, d.pagina2);
    stampa_->setEnabled(d.stampa);
    registra_->setEnabled(d.registra);
}

// ---- Kind and number ----------------------------------------------------------------

void EditoreDocumenti::scegliTipo(int k)
{
    if (!stato_.d.tipi)
        return;
    const RegoleDocumento& r = regoleDocumento(k);
    doc_.tipo = k;
    frameRiferimenti_->setTitle(QString::fromLatin1(r.riferimenti));
    etichettaParte_->setText(QString::fromLatin1(r.etichettaParte));
    nuovaParte_->setText(QString::fromLatin1(r.nuovaParte));
    causaleDelTipo(doc_.spedizione, k);
    causale_->setText(doc_.spedizione.causaletrasporto);
    parte_->setRicerca(r.ricerca);
    parte_->setTipi(r.tipiParte);
    if (modo_.revisione)
        statoRevisione_ = dopo(statoRevisione_, EventoRevisione::SceltaTipo, k);
    else
        stato_ = dopo(stato_, Evento::SceltaTipo, k);
    applica();
}

void EditoreDocumenti::entraNumero()
{
    if (modo_.revisione) {
        entraNumeroRevisione();
        return;
    }
    if (doc_.tipo == 0) {
        // No kind yet: the kinds come first.
        rifiuto(QStringLiteral("Scegliere prima il tipo di documento"));
        tornaA(tipi_[1]);
        return;
    }
    if (doc_.numerorifiutato == 1)
        numero_->clear();
    stato_ = dopo(stato_, Evento::IngressoNumero);
    applica();
    // The code and rate open with the frame, ticked or not; the tick then sets them.
    abilitaValuta(true);
    if (doc_.numerorifiutato == 0) {
        lumera::entraNumero(doc_, registro_->text());
        const std::optional<std::int64_t> n = propostaNumero(doc_);
        numero_->setText(n ? QString::number(*n) : QString());
    }
    azzeracliente(doc_);
}

void EditoreDocumenti::abilitaValuta(bool abilita)
{
    for (QWidget* w : {static_cast<QWidget*>(sigla_), static_cast<QWidget*>(cambio_),
                       static_cast<QWidget*>(etichettaSigla_), static_cast<QWidget*>(etichettaCambio_)})
        w->setEnabled(abilita);
}

void EditoreDocumenti::lasciaNumero()
{
    if (modo_.revisione) {
        lasciaNumeroRevisione();
        return;
    }
    doc_.numerorifiutato = 0;
    // Leaving for a new document or the window's end: nothing to check; nor
    // once "&Nuovo docum." has cleared the document (its access key leaves
    // the focus here until the document is cleared).
    QWidget* verso = QApplication::focusWidget();
    if (verso == nuovoDocumento_ || verso == annulla_ || doc_.tipo == 0 || stato_.fase != Fase::Scrittura)
        return;
    const VerificaNumero v = verificaNumero(doc_.tipo, registro_->text(), numero_->numero());
    if (!v.accettato()) {
        rifiuto(motivoNumero(v, numero_->numero()));
        doc_.numerorifiutato = 1;
        tornaA(numero_);
        return;
    }
    doc_.numero = numero_->text();
    stato_ = dopo(stato_, Evento::NumeroAccettato);
    applica();
}

void EditoreDocumenti::lasciaData()
{
    const Sessione& s = contesto().sessione;
    data_->setTesto(dataLasciata(data_->testo(), s.mascheradata, s.dataoggi));
    doc_.data = data_->testo();
}

void EditoreDocumenti::lasciaRegistro()
{
    registro_->setText(registroLasciato(registro_->text()));
    doc_.registro = registro_->text();
}

// ---- Counterpart ---------------------------------------------------------------------

void EditoreDocumenti::svuotaPannello()
{
    for (QLabel* l : {descrizione2_, indirizzo_, capCitta_})
        l->clear();
    for (int i = 1; i <= kDestinazioni; ++i) {
        const auto n = std::size_t(i);
        doc_.nomidestinazioni[n].clear();
        doc_.indirizzidestinazioni[n].clear();
        doc_.cittadestinazioni[n].clear();
    }
    destinazione_->setValue(0);
    cambiaDestinazione(0);
}

void EditoreDocumenti::mostraPannello()
{
    const PannelloParte p = pannelloParte(doc_);
    descrizione2_->setText(p.descrizione2);
    indirizzo_->setText(p.indirizzo);
    capCitta_->setText(p.capcitta);
}

void EditoreDocumenti::cambiaDestinazione(int n)
{
    doc_.destinazione = n;
    const PannelloParte p = pannelloParte(doc_);
    destinazioni_[0]->setText(p.nome);
    destinazioni_[1]->setText(p.indirizzodest);
    destinazioni_[2]->setText(p.cittadest);
    numeroDestinazione_->setText(p.numerodest);
}

void EditoreDocumenti::selezionaSconto()
{
    scontoCassa_->setCurrentIndex(voceScontoCassa(scontiCassa(), doc_.conto.scontocassa, scontoCassa_->currentIndex()));
}

void EditoreDocumenti::leggiParte()
{
    // The status is kept, not checked: a name no longer there leaves the
    // account read last.
    const RicercaConto r = cercaConto(parte_->text());
    if (r.trovata())
        doc_.conto = r.voce;
}

void EditoreDocumenti::entraParte()
{
    svuotaPannello();
}

void EditoreDocumenti::parteAccettata(const RicercaConto& conto)
{
    scegliParte(doc_, conto.voce);
    doc_.nomeparte = parte_->text();
    mostraPannello();
    destinazione_->setValue(1);
    cambiaDestinazione(1);
    selezionaSconto();
    QStringList voci;
    for (int i = 0; i < pagamento_->count(); ++i)
        voci << pagamento_->itemText(i);
    pagamento_->setCurrentIndex(voceCondizione(voci, conto.voce.condizionepagamento, pagamento_->currentIndex()));
    if (parametri().mostrascheda == 1)
        mostraLaScheda();
}

void EditoreDocumenti::mostraLaScheda() { apriScheda(false); }

void EditoreDocumenti::variaIDati()
{
    if (modo_.revisione) {
        // Also for an empty box; "Bolla non vendita" changes a customer's card.
        const RegoleDocumento& r = regoleDocumento(doc_.tipo);
        riapriScheda(r.schede == SchedeParte::Fornitori ? QStringLiteral("VARFORN") : QStringLiteral("VARCLI"),
                     parte_->text());
        parte_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (apriScheda(true))
        parte_->setFocus(Qt::OtherFocusReason);
}

bool EditoreDocumenti::apriScheda(bool variazione)
{
    const QString nome = parte_->text();
    if (nome.isEmpty())
        return false;
    leggiParte();
    const RegoleDocumento& r = regoleDocumento(doc_.tipo);
    riapriScheda(variazione ? variazioneParte(r, doc_.conto.tipo) : schedaParte(r, doc_.conto.tipo), nome);
    return true;
}

void EditoreDocumenti::nuovoConto()
{
    Consegne& c = contesto().consegne;
    c.contodaaprire.clear();
    if (!nuovoCliente(regoleDocumento(doc_.tipo))) {
        apriNuovaScheda(Genere::Fornitore);  // it hands no name back
        return;
    }
    if (OspiteFinestre* o = ospiteFinestre())
        o->mostraFinestra(QStringLiteral("RCLIENTE"), true);
    if (c.contodaaprire.isEmpty())
        return;
    parte_->setText(c.contodaaprire);
    leggiParte();
    scegliParte(doc_, doc_.conto);
    doc_.nomeparte = parte_->text();
    mostraPannello();
    destinazione_->setValue(1);
    cambiaDestinazione(1);
    selezionaSconto();
}

void EditoreDocumenti::nuovoArticoloMagazzino()
{
    if (OspiteFinestre* o = ospiteFinestre())
        o->mostraFinestra(QStringLiteral("REGMAG"), false);
    if (!parte_->text().isEmpty())
        leggiParte();
}

void EditoreDocumenti::lasciaRiferimentoData()
{
    const QString t = riferimentoData_->testo();
    if (!dataNonInserita(t, contesto().sessione.mascheradata)) {
        vaiARegistra();
        return;
    }
    // Shown empty, without the date template.
    riferimentoData_->setInputMask(QString());
    riferimentoData_->clear();
}

void EditoreDocumenti::vaiARegistra()
{
    // "&Registra", or the first button after it that can take the focus.
    for (QPushButton* b : {registra_, stampa_, nuovoDocumento_, annulla_})
        if (b->isEnabled()) {
            tornaA(b);
            return;
        }
}

void EditoreDocumenti::ricaricaPagamenti()
{
    pagamento_->clear();
    liste_.condizioni = elencocondizioni();
    for (const QString& c : liste_.condizioni)
        pagamento_->addItem(c);
    pagamento_->setCurrentIndex(-1);
}

// ---- Activation, new document, cancel ------------------------------------------------

void EditoreDocumenti::attivazione()
{
    const bool conParte = !parte_->text().isEmpty();
    if (conParte) {
        leggiParte();
        mostraPannello();
    }
    copiaDestinazioni(doc_, doc_.conto);
    destinazione_->setValue(1);
    cambiaDestinazione(1);
    if (!conParte)
        for (QLabel* l : destinazioni_)
            l->clear();
    // Revising, the cash discount shown stays the document's.
    if (!modo_.revisione)
        selezionaSconto();
}

void EditoreDocumenti::disattivazione()
{
    if (OspiteFinestre* o = ospiteFinestre())
        o->impostaPannello(2, QString());
}

void EditoreDocumenti::nuovoDoc()
{
    svuotaDocumento();
    // A registration leaves the currency (the print of the stored document
    // reads the tick); a new document starts in the home currency.
    sigla_->clear();
    cambio_->setValore(0);
    cambio_->clear();
    estera_->setChecked(false);
    stato_ = dopo(stato_, Evento::NuovoDocumento);
    applica();
    pagine_->setFocus(Qt::OtherFocusReason);
}

void EditoreDocumenti::svuotaDocumento()
{
    if (abbandono_)
        if (abbandono_)
            abbandono_->pulita();
    azzeratutto(doc_);
    numero_->setText(doc_.numero);
    riferimentoNumero_->clear();
    riferimentoData_->setInputMask(QString());
    riferimentoData_->clear();
    parte_->clear();
    for (QLabel* l : {descrizione2_, indirizzo_, capCitta_})
        l->clear();
    destinazione_->setValue(0);
    cambiaDestinazione(0);
    if (pagina() != 0)
        paginaRighe_->setValue(0);
    visual();
    for (CampoImporto* s : spese_)
        s->setValore(0);
    mostraGiacenza(nullptr);
    totaleMerce_->clear();
    totaleFattura_->clear();
    riganote_->clear();
    for (QWidget* w : campiSpedizione_)
        if (auto* e = qobject_cast<CampoImporto*>(w))
            e->setValore(0);
        else if (auto* n = qobject_cast<CampoNumerico*>(w))
            n->setNumero(0);
    pagamento_->setCurrentIndex(-1);
    pagine_->setCurrentIndex(0);
}

void EditoreDocumenti::registraDoc()
{
    // Revising, nothing is registered without an opened document (its number
    // is 0 once the last one was registered).
    if (modo_.revisione && !revisione_.aperto())
        return;
    RegistrazioneDocumento r;
    r.documento = doc_;
    Documento& d = r.documento;
    d.numero = numero_->text();
    d.data = data_->testo();
    d.registro = registro_->text();
    d.nomeparte = parte_->text();
    d.riferimentonumero = riferimentoNumero_->text();
    d.riferimentodata = riferimentoData_->testo();
    d.condizionepagamento = pagamento_->currentText();  // "" with no entry chosen
    r.totali = regole();
    r.scontocassa = scontoCassa_->currentText().toDouble();
    r.siglavaluta = sigla_->text();
    r.estera = estera_->isChecked();
    cambio_->prendiValore();
    r.cambio = cambio_->valore();
    d.spedizione = datiSpedizione();
    d.riganote = riganote_->text();
    EsitoDocumento e;
    {
        BusyScope attesa;
        e = modo_.revisione ? registraRevisione(revisione_, r) : registraDocumento(r);
    }
    if (!e.registrato()) {
        const RifiutoDocumento& f = e.rifiuto;
        mostraRifiuto(f);
        if (f.pagina >= 0)
            pagine_->setCurrentIndex(f.pagina);
        if (f.pagina10 >= 0) {
            pagine_->setCurrentIndex(1);
            paginaRighe_->setValue(f.pagina10);
        }
        QWidget* campo = nullptr;
        const RigaGriglia* g = f.riga >= 1 && f.riga <= kRigheGriglia ? &righe_[std::size_t(f.riga)] : nullptr;
        switch (f.campo) {
        case CampoDocumento::Numero: campo = numero_; break;
        case CampoDocumento::Data: campo = data_; break;
        case CampoDocumento::Parte: campo = parte_; break;
        case CampoDocumento::RiferimentoNumero: campo = riferimentoNumero_; break;
        case CampoDocumento::RiferimentoData: campo = riferimentoData_; break;
        case CampoDocumento::Cambio: campo = cambio_; break;
        case CampoDocumento::Codice: campo = g ? static_cast<QWidget*>(g->codice) : nullptr; break;
        case CampoDocumento::Quantita: campo = g ? static_cast<QWidget*>(g->quantita) : nullptr; break;
        case CampoDocumento::Prezzo: campo = g ? static_cast<QWidget*>(g->prezzo) : nullptr; break;
        case CampoDocumento::Spesa: campo = spese_[0]; break;
        case CampoDocumento::Nessuno: break;
        }
        if (campo)
            campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    avvisaTenuti(e.tenuti);
    chiaveRegistrata_ = e.chiave;
    // The layout by the currency just stored, whatever the box shows after.
    esteraRegistrata_ = r.estera;
    consegnaSpedizione(e.spedizione);
    svuotaDocumento();
    if (modo_.revisione) {
        revisione_ = RevisioneDocumento{};
        numero_->clear();
        data_->clear();
        // The next document starts in the home currency.
        sigla_->clear();
        cambio_->setValore(0);
        cambio_->clear();
        estera_->setChecked(false);
        statoRevisione_ = dopo(statoRevisione_, EventoRevisione::Registrazione);
    } else {
        stato_ = dopo(stato_, Evento::Registrazione);
    }
    applica();
    stampa_->setFocus(Qt::OtherFocusReason);
}

void EditoreDocumenti::stampaDoc()
{
    ConsegnaStampa c;
    c.chiavedocumento = chiaveRegistrata_;
    c.stampatipo = QString::fromLatin1(regoleDocumento(doc_.tipo).codice);
    c.stampaestera = esteraRegistrata_ ? 1 : 0;
    c.spedizione = spedizioneRegistrata_;
    contesto().consegne.chiavedocumento = chiaveRegistrata_;
    consegnaStampata_ = c;
    stampamodulo(c);
    stato_.d.stampa = false;
    statoRevisione_ = dopo(statoRevisione_, EventoRevisione::Stampa);
    applica();
    numero_->setFocus(Qt::OtherFocusReason);
}

void EditoreDocumenti::annullaDoc()
{
    if (!modo_.revisione && parametri().precaricaemissione == 1) {
        if (!abbandono_->abbandonare())
            return;
        nuovoDoc();
        stato_ = dopo(stato_, Evento::Annulla, 0, true);
        hide();  // the main window gives the issue items back
        return;
    }
    close();
}

// ---- Lines --------------------------------------------------------------------------------

int EditoreDocumenti::pagina() const { return paginaRighe_->value(); }

RegoleTotali EditoreDocumenti::regole() const
{
    RegoleTotali r = regoleTotali(parametri(), contesto().sessione.edizione);
    r.estera = estera_->isChecked();
    r.scontocassa = Money::fromDouble(Val(scontoCassa_->currentText()));
    r.esente = doc_.conto.esenteiva == 1;
    return r;
}

void EditoreDocumenti::ricalcola(int k)
{
    const bool corrispettivo = doc_.tipo == kTipoCorrispettivo;
    const RegoleTotali r = regole();
    doc_.importi[std::size_t(k)] = importoRiga(doc_, k, r, corrispettivo).toDouble();
    totali_ = corrispettivo ? ripartizioneCorrispettivo(doc_, r) : calcola1(doc_, r);
    mostraTotali();
}

void EditoreDocumenti::calcola()
{
    for (std::size_t i = 0; i < 4; ++i) {
        spese_[i]->prendiValore();
        Money* spesa[] = {&doc_.trasporto, &doc_.imballo, &doc_.varie, &doc_.bollo};
        *spesa[i] = Money::fromDouble(spese_[i]->valore());
    }
    const RegoleTotali r = regole();
    totali_ = doc_.tipo == kTipoCorrispettivo ? ripartizioneCorrispettivo(doc_, r) : calcola1(doc_, r);
    mostraTotali();
}

void EditoreDocumenti::mostraTotali()
{
    totaleMerce_->setText(formatta(totali_.totalemerce, QStringLiteral("##,###,###,##0.00")));
    totaleFattura_->setText(formatta(totali_.totaledocumento, QStringLiteral("##,###,###,##0.00")));
}

void EditoreDocumenti::mostraGiacenza(const RecMagazzino* a)
{
    for (auto [l, v] : {std::pair{esistenza_, a ? a->esistenza : 0.0}, std::pair{disponibile_, a ? a->disponibilita : 0.0}}) {
        l->setText(a ? formatta(v, QStringLiteral("###,###,##0.00")) : QString());
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, a && v <= 0 ? QColor(Qt::red) : palette().color(QPalette::ButtonText));
        l->setPalette(pal);
    }
}

void EditoreDocumenti::mostraRiga(int r)
{
    const RigaGriglia& g = righe_[std::size_t(r)];
    const auto k = std::size_t(rigaDi(pagina(), r));
    g.prog->setText(QStringLiteral(" %1").arg(k));
    g.codice->setText(doc_.codici[k]);
    g.des->setText(doc_.descrizioni[k]);
    g.quantita->setValore(doc_.quantitarighe[k]);
    g.prezzo->setValore(doc_.prezzi[k]);
    g.importo->setValore(doc_.importi[k]);
    const std::int16_t sconti[] = {doc_.sconti1[k], doc_.sconti2[k], doc_.sconti3[k]};
    for (std::size_t n = 0; n < 3; ++n)
        g.sconti[n]->setText(testoPercentuale(sconti[n]));
}

void EditoreDocumenti::visual()
{
    for (int r = 1; r <= kRigheGriglia; ++r)
        mostraRiga(r);
}

void EditoreDocumenti::cambiaPagina(int)
{
    visual();
    pagine_->setFocus(Qt::OtherFocusReason);
    codiceprecedente_.clear();
    descrizioneprecedente_.clear();
    quantitaprecedente_ = 0;
}

void EditoreDocumenti::lasciaCodice(int r)
{
    RigaGriglia& g = righe_[std::size_t(r)];
    const int k = rigaDi(pagina(), r);
    articolonuovo_ = 0;
    const QString testo = g.codice->text();
    if (testo.isEmpty() || testo == QLatin1String("*") || testo == QLatin1String("**")) {
        if (testo.isEmpty())
            svuotaRiga(doc_, k);
        else
            rigaDiTesto(doc_, k, testo);
        ricalcola(k);
        mostraRiga(r);
        return;
    }
    const CercaArticoloPer per = codiceMagazzino_[1]->isChecked()   ? CercaArticoloPer::CodiceBarre
                                 : codiceMagazzino_[2]->isChecked() ? CercaArticoloPer::CodiceFornitore
                                                                    : CercaArticoloPer::Codice;
    const ArticoloTrovato a = cercaArticolo(testo, per);
    if (!a.trovato()) {
        rifiuto(articoloNonTrovato(testo));
        g.codice->clear();
        tornaA(g.codice);
        return;
    }
    articolonuovo_ = 1;
    rigaarticolonuovo_ = r;
    const bool fresca = prendiArticolo(doc_, k, a.articolo, codiceprecedente_);
    const RecMagazzino mostrato = giacenzaInRevisione(revisione_, contesto().sessione.codicemagazzino, a.articolo);
    mostraGiacenza(&mostrato);
    for (const QString& avviso : avvisiGiacenza(doc_.tipo, mostrato, parametri())) {
        ui().beep();
        ui().message(avviso, QStringLiteral("Attenzione"), Icon::Information);
    }
    ricalcola(k);
    mostraRiga(r);
    if (!fresca)
        return;  // another article on the line: quantity and percentages stay
    if (parametri().quantitaautomatica == 1) {
        doc_.quantitarighe[std::size_t(k)] = 1;
        ricalcola(k);
        mostraRiga(r);
        const Avanzamento av = avanzaDopoArticolo(pagina(), r);
        if (av.dove == Avanzamento::CodiceRiga) {
            if (av.pagina != pagina())
                paginaRighe_->setValue(av.pagina);
            tornaA(righe_[std::size_t(av.riga)].codice);
            return;
        }
    }
    tornaA(g.des->text().isEmpty() ? static_cast<QWidget*>(g.des) : g.quantita);
}

void EditoreDocumenti::lasciaQuantita(int r)
{
    RigaGriglia& g = righe_[std::size_t(r)];
    const int k = rigaDi(pagina(), r);
    g.quantita->prendiValore();
    doc_.quantitarighe[std::size_t(k)] = g.quantita->valore();
    if (articolonuovo_ == 1 && rigaarticolonuovo_ == r && doc_.conto.scontoautomatico == 1) {
        ricalcola(k);
        mostraRiga(r);
        articolonuovo_ = rigaarticolonuovo_ = 0;
        if (g.prezzo->valore() == 0) {
            tornaA(g.prezzo);
            return;
        }
        const ArticoloTrovato a = cercaArticolo(doc_.codici[std::size_t(k)], CercaArticoloPer::Codice);
        if (a.trovato() &&
            fuoriScorta(doc_.tipo, giacenzaInRevisione(revisione_, contesto().sessione.codicemagazzino, a.articolo),
                        doc_.quantitarighe[std::size_t(k)], parametri())) {
            ui().beep();
            ui().message(QStringLiteral("Articolo fuori scorta"), QStringLiteral("Attenzione"), Icon::Information);
        }
        if (quantitaprecedente_ == 0) {
            if (r < kRigheGriglia) {
                tornaA(righe_[std::size_t(r + 1)].codice);
                return;
            }
            if (pagina() < kUltimaPagina) {
                paginaRighe_->setValue(pagina() + 1);
                tornaA(righe_[1].codice);
                return;
            }
        }
    }
    ricalcola(k);
    mostraRiga(r);
}

void EditoreDocumenti::lasciaPrezzo(int r) { prendiImporto(r, righe_[std::size_t(r)].prezzo, doc_.prezzi); }

void EditoreDocumenti::lasciaSconto(int r, int n)
{
    RigaGriglia& g = righe_[std::size_t(r)];
    const auto k = std::size_t(rigaDi(pagina(), r));
    const std::optional<std::int16_t> p = percentuale(g.sconti[std::size_t(n)]->text());
    if (!p) {
        rifiuto(QStringLiteral("Sconto non valido: una percentuale, come 2,5"));
        g.sconti[std::size_t(n)]->clear();
    }
    std::int16_t* sconti[] = {&doc_.sconti1[k], &doc_.sconti2[k], &doc_.sconti3[k]};
    *sconti[n] = p.value_or(0);
    ricalcola(int(k));
    g.importo->setValore(doc_.importi[k]);
    if (n == 2 && doc_.importi[k] == 0 && doc_.sconti1[k] == 0 && doc_.sconti2[k] == 0 && doc_.sconti3[k] == 0)
        tornaA(g.importo);
}

void EditoreDocumenti::entraImporto(int r)
{
    const QString rifiuto = rifiutoImporto(doc_, rigaDi(pagina(), r));
    if (rifiuto.isEmpty())
        return;
    ui().beep();
    ui().message(rifiuto, QStringLiteral("Errore"), Icon::Exclamation);
    tornaA(paginaRighe_);
}

void EditoreDocumenti::lasciaImporto(int r) { prendiImporto(r, righe_[std::size_t(r)].importo, doc_.importi); }

// A price or an amount typed on row r: into the line, the line and the
// totals computed again.
void EditoreDocumenti::prendiImporto(int r, CampoImporto* campo, std::array<double, kRigheDocumento + 1>& valori)
{
    const int k = rigaDi(pagina(), r);
    campo->prendiValore();
    valori[std::size_t(k)] = campo->valore();
    ricalcola(k);
    righe_[std::size_t(r)].importo->setValore(doc_.importi[std::size_t(k)]);
}

void EditoreDocumenti::proseguiDescrizione(int r)
{
    const int k = rigaDi(pagina(), r);
    descrizioneproseguita_ = true;
    doc_.descrizioni[std::size_t(k)] = righe_[std::size_t(r)].des->text();
    if (r >= kRigheGriglia)
        return;  // no continuation on the next page
    doc_.codici[std::size_t(k + 1)] = QStringLiteral("**");
    righe_[std::size_t(r + 1)].codice->setText(QStringLiteral("**"));
    tornaA(righe_[std::size_t(r + 1)].des);
}

void EditoreDocumenti::lasciaDescrizione(int r)
{
    if (OspiteFinestre* o = ospiteFinestre())
        o->impostaPannello(2, QString());
    const auto k = std::size_t(rigaDi(pagina(), r));
    const QString testo = righe_[std::size_t(r)].des->text();
    doc_.descrizioni[k] = testo;
    const QString& codice = doc_.codici[k];
    if (testo == descrizioneprecedente_ || (codice != QLatin1String("*") && codice != QLatin1String("**")))
        return;
    if (r < kRigheGriglia) {
        if (!descrizioneproseguita_)
            tornaA(righe_[std::size_t(r + 1)].codice);
    } else if (!modo_.revisione && pagina() < kUltimaPagina) {
        paginaRighe_->setValue(pagina() + 1);
        descrizioneprecedente_.clear();
        tornaA(righe_[1].codice);
    }
}

void EditoreDocumenti::ordinaPerCodice()
{
    BusyScope attesa;
    ordinacodice(doc_);
    if (pagina() != 0)
        paginaRighe_->setValue(0);
    else
        visual();
}

// ---- Events -------------------------------------------------------------------------------

bool EditoreDocumenti::filtraGriglia(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    const bool entra = t == QEvent::FocusIn && uscitaVera(e);
    const bool esce = t == QEvent::FocusOut && uscitaVera(e) && isVisible();
    for (CampoImporto* spesa : spese_)
        if (o == spesa) {
            if (entra)
                mostraGiacenza(nullptr);
            else if (esce)
                calcola();
            return false;
        }
    for (int r = 1; r <= kRigheGriglia; ++r) {
        const RigaGriglia& g = righe_[std::size_t(r)];
        if (o == g.codice) {
            if (entra) {
                codiceprecedente_ = g.codice->text();
                mostraGiacenza(nullptr);
                // Easy barcode entry: a scan replaces the whole text.
                if (parametri().inserimentobarre == 1)
                    QTimer::singleShot(0, g.codice, [c = g.codice] { c->selectAll(); });
            } else if (t == QEvent::KeyPress && parametri().inserimentobarre == 1) {
                // ... and its Enter leaves the box, so the code is looked up at once.
                const int tasto = static_cast<QKeyEvent*>(e)->key();
                if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
                    g.des->setFocus(Qt::TabFocusReason);
                    return true;
                }
            }
        } else if (o == g.des) {
            if (entra) {
                descrizioneproseguita_ = false;
                descrizioneprecedente_ = g.des->text();
                if (OspiteFinestre* h = ospiteFinestre())
                    h->impostaPannello(2, QStringLiteral("F8 prosegue descrizione"));
            } else if (esce) {
                lasciaDescrizione(r);
            } else if (t == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F8) {
                proseguiDescrizione(r);
                return true;
            }
        } else if (o == g.quantita) {
            if (entra)
                quantitaprecedente_ = g.quantita->valore();
            else if (esce)
                lasciaQuantita(r);
        } else if (o == g.prezzo) {
            if (esce)
                lasciaPrezzo(r);
        } else if (o == g.importo) {
            if (entra)
                entraImporto(r);
            else if (esce)
                lasciaImporto(r);
        } else {
            for (int n = 0; n < 3; ++n)
                if (o == g.sconti[std::size_t(n)] && esce)
                    lasciaSconto(r, n);
            continue;
        }
        return false;
    }
    return false;
}

bool EditoreDocumenti::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (filtraGriglia(o, e))
        return true;
    if (t == QEvent::FocusIn && uscitaVera(e)) {
        if (o == numero_)
            entraNumero();
        else if (o == parte_)
            entraParte();
        else if (o == riferimentoData_ && riferimentoData_->inputMask().isEmpty())
            riferimentoData_->setInputMask(QStringLiteral("00/00/0000;_"));
    } else if (t == QEvent::FocusOut && uscitaVera(e) && isVisible()) {
        if (o == numero_)
            lasciaNumero();
        else if (o == data_)
            lasciaData();
        else if (o == registro_)
            lasciaRegistro();
        else if (o == riferimentoData_)
            lasciaRiferimentoData();
    } else if (o == pagamento_) {
        if (t == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
            pagamento_->setCurrentIndex(-1);  // no payment condition
            return true;
        }
        if (t == QEvent::MouseButtonDblClick) {
            ricaricaPagamenti();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void EditoreDocumenti::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Inside the main window the frame tells the activation (showEvent).
    if (e->type() != QEvent::ActivationChange || qobject_cast<QMdiSubWindow*>(parentWidget()))
        return;
    if (isActiveWindow())
        attivazione();
    else
        disattivazione();
}

void EditoreDocumenti::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    auto* cornice = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!cornice || attivazioneCollegata_)
        return;
    attivazioneCollegata_ = true;
    connect(cornice, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates prima, Qt::WindowStates ora) {
        const bool era = prima & Qt::WindowActive, e = ora & Qt::WindowActive;
        if (!era && e)
            attivazione();
        else if (era && !e)
            disattivazione();
    });
}

void EditoreDocumenti::closeEvent(QCloseEvent* e)
{
    // Closing is never refused; the main window gives the issue items back.
    stato_ = dopo(stato_, Evento::Chiusura);
    e->accept();
}

}  // namespace lumera
