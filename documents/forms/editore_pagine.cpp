// The document editor's three pages as they are built ("Documento",
// "Articoli", "Dati spedizione") and the Tab order through them.
#include "documents/forms/editore.h"
#include "documents/print.h"
#include "documents/registrazione.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/dates.h"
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
#include <QRegularExpression>
#include <QRegularExpressionValidator>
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

}  // namespace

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
        gt->addWidget(b, k - 1, 0);
        // A click, or the arrows moving through the kinds.
        connect(b, &QRadioButton::toggled, this, [this, k](bool acceso) {
            if (acceso)
                scegliTipo(k);
        });
        // The arrows choose even before any kind is chosen, as Space does
        // (alone they only move while a kind is ticked).
        new SuEvento(b, [this](QEvent* e) {
            if (e->type() != QEvent::KeyPress)
                return false;
            switch (static_cast<QKeyEvent*>(e)->key()) {
            case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
                QTimer::singleShot(0, this, [this, da = QApplication::focusWidget()] {
                    auto* scelto = qobject_cast<QRadioButton*>(QApplication::focusWidget());
                    if (scelto && scelto != da && gruppoTipi_->id(scelto) > 0 && !scelto->isChecked())
                        scelto->click();
                });
                break;
            default: break;
            }
            return false;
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

    // Three columns, read down one, then the next: the kind; the document's
    // number and date, its counterpart and payment; the currency, the goods
    // destination and the order references.
    auto* colonne = new QHBoxLayout(p);
    auto* tipo = new QVBoxLayout;
    tipo->addWidget(frameTipi_);
    tipo->addStretch();
    colonne->addLayout(tipo);
    auto* centro = new QVBoxLayout;
    centro->addWidget(frameEstremi_);
    auto* parte = new QHBoxLayout;
    parte->addWidget(etichettaParte_);
    parte->addWidget(parte_);
    parte->addStretch();
    centro->addLayout(parte);
    centro->addWidget(descrizione2_);
    centro->addWidget(indirizzo_);
    centro->addWidget(capCitta_);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(mostraScheda_);
    bottoni->addWidget(variaDati_);
    bottoni->addWidget(nuovaParte_);
    bottoni->addStretch();
    centro->addLayout(bottoni);
    auto* pag = new QHBoxLayout;
    pag->addWidget(etichettaPagamento);
    pag->addWidget(pagamento_, 1);
    centro->addLayout(pag);
    centro->addStretch();
    colonne->addLayout(centro, 1);
    auto* destra = new QVBoxLayout;
    destra->addWidget(frameValuta_);
    destra->addWidget(frameDestinazione);
    destra->addWidget(frameRiferimenti_);
    destra->addStretch();
    colonne->addLayout(destra);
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
            // A signed percentage ("." before decimals, rounded when read):
            // a code or "2,5" is never half taken.
            sconto->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[+-]?[0-9]*\\.?[0-9]*")), sconto));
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
    // As the page reads: its top row (carriage, means, start of transport),
    // then the carrier and the packages below.
    for (QWidget* w : {static_cast<QWidget*>(dataTrasporto_), static_cast<QWidget*>(oraTrasporto_),
                       static_cast<QWidget*>(vettori_), static_cast<QWidget*>(nomeVettore_),
                       static_cast<QWidget*>(viaVettore_), static_cast<QWidget*>(colli_),
                       static_cast<QWidget*>(pesoNetto_), static_cast<QWidget*>(pesoLordo_),
                       static_cast<QWidget*>(aspetto_)})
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

// Tab: each page's boxes as they read, then its buttons; the four buttons,
// then the tab control. Pages not shown are skipped.
void EditoreDocumenti::catena()
{
    std::vector<QWidget*> ordine;
    for (int k = 1; k <= kTipiDocumento; ++k)
        ordine.push_back(tipi_[std::size_t(k)]);
    for (QWidget* w : {static_cast<QWidget*>(registro_), static_cast<QWidget*>(numero_), static_cast<QWidget*>(data_),
                       static_cast<QWidget*>(parte_), static_cast<QWidget*>(pagamento_),
                       static_cast<QWidget*>(estera_), static_cast<QWidget*>(sigla_), static_cast<QWidget*>(cambio_),
                       static_cast<QWidget*>(destinazione_), static_cast<QWidget*>(riferimentoNumero_),
                       static_cast<QWidget*>(riferimentoData_), static_cast<QWidget*>(mostraScheda_),
                       static_cast<QWidget*>(variaDati_), static_cast<QWidget*>(nuovaParte_)})
        ordine.push_back(w);
    ordine.insert(ordine.end(), campiRighe_.begin(), campiRighe_.end());
    for (CampoImporto* s : spese_)
        ordine.push_back(s);
    ordine.push_back(scontoCassa_);
    for (QWidget* w : {static_cast<QWidget*>(ordina_), static_cast<QWidget*>(schema_),
                       static_cast<QWidget*>(nuovoArticolo_)})
        ordine.push_back(w);
    ordine.insert(ordine.end(), campiSpedizione_.begin(), campiSpedizione_.end());
    for (QWidget* w : {static_cast<QWidget*>(registra_), static_cast<QWidget*>(stampa_),
                       static_cast<QWidget*>(nuovoDocumento_), static_cast<QWidget*>(annulla_),
                       static_cast<QWidget*>(pagine_)})
        ordine.push_back(w);
    catenaTab(ordine);
}

}  // namespace lumera
