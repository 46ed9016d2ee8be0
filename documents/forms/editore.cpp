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
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace lumera {
namespace {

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
    connect(pagine_, &QTabWidget::currentChanged, this, [this](int i) { primoCampoDiPagina(i); });

    for (QPushButton* b : {nuovoDocumento_, ordina_, schema_, nuovoArticolo_})
        b->setVisible(modo_.strumenti);
    if (modo_.menuRegistro)
        registro_->setContextMenuPolicy(Qt::DefaultContextMenu);

    catena();
    carica();
    alPrimoCampo();
    // A revision starts from a stored document: only a new one is asked about.
    if (!modo_.revisione)
        abbandono_ = new DomandaAbbandono(this);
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
    alPrimoCampo();
}

void EditoreDocumenti::alPrimoCampo()
{
    pagine_->setCurrentIndex(0);
    QWidget* primo = gruppoTipi_->checkedButton();
    for (int k = 1; k <= kTipiDocumento && !(primo && primo->isEnabled()); ++k)
        primo = tipi_[std::size_t(k)];
    for (QWidget* w : {static_cast<QWidget*>(registro_), static_cast<QWidget*>(numero_), static_cast<QWidget*>(data_)})
        if (!primo || !primo->isEnabled())
            primo = w;
    if (primo && primo->isEnabled())
        primo->setFocus(Qt::OtherFocusReason);
    else
        pagine_->setFocus(Qt::OtherFocusReason);
}

void EditoreDocumenti::primoCampoDiPagina(int i)
{
    if (i < 1 || i > 2 || !paginaNuova_[std::size_t(i)])
        return;
    paginaNuova_[std::size_t(i)] = false;
    // The page would give the focus back to the box it had for the last
    // document.
    QWidget* pagina = pagine_->widget(i);
    QWidget* f = QApplication::focusWidget();
    if (!f || !pagina->isAncestorOf(f))
        return;
    QWidget* primo = i == 1 ? static_cast<QWidget*>(righe_[1].codice) : static_cast<QWidget*>(causale_);
    if (primo->isEnabled())
        primo->setFocus(Qt::OtherFocusReason);
}

void EditoreDocumenti::svuotaDocumento()
{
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
    paginaNuova_.fill(true);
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

// ---- Events -------------------------------------------------------------------------------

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
