#include "registrations/forms/finestravendita.h"

#include "core/archives.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/format.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "ledger/printguards.h"
#include "parties/forms/aprischeda.h"
#include "registrations/acquistialtravaluta.h"
#include "vat/codiciiva.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {
namespace {

// The window's own texts, by kind.
struct TestiVendita {
    const char* titolo;
    const char* titoloRevisione;  // opened from the journal revision
    const char* etichettaParte;
    const char* etichettaImporto;
    int ricerca;          // picker of the header account
    bool nuovoCliente;
    int cifreNumero = 5;  // the document and reference number boxes
    const char* nuovaScheda = "&Nuovo cliente";
    // The main window's entries off while the window is open.
    std::array<const char*, 5> altriAcquisti{};
};

const TestiVendita& testi(TipoVendita tipo, bool altraValuta = false)
{
    static const TestiVendita fattura{"Registrazione fattura vendita", "Revisione fattura vendita", "Cliente:",
                                      "Importo fattura:", 2, true};
    static const TestiVendita nota{"Registrazione nota credito cliente", "Revisione nota credito cliente", "Cliente:",
                                   "Importo nota credito:", 2, true};
    static const TestiVendita ricevuta{"Registrazione corrispettivo", "Revisione corrispettivo", "Sottoconto:",
                                       "Importo: ", 5, false};
    static const TestiVendita acquisto{"Registrazione fattura acquisto", "Revisione fattura acquisto", "Fornitore:",
                                       "Importo fattura:", 3, true, 6, "&Nuovo fornitore",
                                       {"mbb6", "rege1", "rege2", "pn5"}};
    static const TestiVendita notaFornitore{"Registrazione nota credito fornitore", "Revisione nota credito fornitore",
                                            "Fornitore:", "Importo nota credito:", 3, true, 6, "&Nuovo fornitore",
                                            {"mbb3", "rege1", "rege2", "pn3"}};
    // The twins in the other currency: their caption ends with it.
    static const TestiVendita acquistoAltra{"Registrazione fattura acquisto in ", "", "Fornitore:", "Importo fattura:",
                                            3, true, 6, "&Nuovo fornitore", {"mbb6", "pn5", "mbb3", "pn3", "rege2"}};
    static const TestiVendita notaAltra{"Registrazione nota credito fornitore in ", "", "Fornitore:",
                                        "Importo nota credito:", 3, true, 6, "&Nuovo fornitore",
                                        {"mbb3", "pn3", "mbb6", "pn5", "rege1"}};
    if (altraValuta && tipo == TipoVendita::FatturaAcquisto)
        return acquistoAltra;
    if (altraValuta && tipo == TipoVendita::NotaCreditoFornitore)
        return notaAltra;
    switch (tipo) {
    case TipoVendita::Fattura: return fattura;
    case TipoVendita::NotaCredito: return nota;
    case TipoVendita::FatturaAcquisto: return acquisto;
    case TipoVendita::NotaCreditoFornitore: return notaFornitore;
    case TipoVendita::Corrispettivo: break;
    }
    return ricevuta;
}

FormatoImporto formatoImporti()
{
    FormatoImporto f = edizioneLire() ? FormatoImporto::lire(11) : FormatoImporto::euro(8);
    f.negativi = true;
    return f;
}

FormaTestata formaTestata(TipoVendita tipo)
{
    const TestiVendita& t = testi(tipo);
    const RegoleVendita& r = regoleVendita(tipo);
    return {t.cifreNumero, ParteTestata{t.etichettaParte, t.ricerca, r.tipiParte, t.etichettaImporto, formatoImporti()},
            r.dataDocumentoNellAnno};
}

}  // namespace

FinestraVendita::FinestraVendita(TipoVendita tipo, QWidget* parent, bool revisione)
    : FinestraVendita(tipo, parent, revisione, false)
{
}

FinestraVendita::FinestraVendita(TipoVendita tipo, bool altraValuta, QWidget* parent)
    : FinestraVendita(tipo, parent, false, altraValuta)
{
}

FinestraVendita::FinestraVendita(TipoVendita tipo, QWidget* parent, bool revisione, bool altraValuta)
    : FinestraRegistrazione(formaTestata(tipo), revisione, parent), tipo_(tipo), registro_(new CampoNumerico(1, this)),
      registra_(new QPushButton(QStringLiteral("&Registra"), this)),
      nuovoCliente_(new QPushButton(QString::fromUtf8(testi(tipo).nuovaScheda), this)),
      nuovoSottoconto_(new QPushButton(QStringLiteral("Nuovo &sottoconto"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    // Only a purchase kind has a twin.
    if (altraValuta && regoleVendita(tipo).protocollo)
        altraValuta_.emplace(contesto().sessione.edizione);
    const TestiVendita& t = testi(tipo, altraValuta_.has_value());
    const RegoleVendita& regole = regoleVendita(tipo);
    QString titolo = QString::fromUtf8(revisione ? t.titoloRevisione : t.titolo);
    if (altraValuta_)
        titolo += profiloEdizione().secondaValuta;
    setWindowTitle(titolo);
    testata_->accantoDescrizione(QStringLiteral("Registro:"), registro_);
    QGridLayout* testata = testata_->griglia();
    if (regole.protocollo) {
        protocollo_ = new CampoNumerico(5, this);
        testata->addWidget(new QLabel(QStringLiteral("Protocollo:"), this), 3, 0);
        testata->addWidget(protocollo_, 3, 1);
    }
    if (regole.riferimento) {
        riferimento_ = new CampoNumerico(t.cifreNumero, this);
        datariferimento_ = new CampoData(this);
        datariferimento_->setPreset(revisione ? CampoData::Preset::Mai : CampoData::Preset::AlFuoco);
        testata->addWidget(new QLabel(QStringLiteral("Riferimento partita"), this), 4, 0);
        testata->addWidget(new QLabel(QStringLiteral("N."), this), 4, 2);
        testata->addWidget(riferimento_, 4, 3);
        testata->addWidget(new QLabel(QStringLiteral("Data"), this), 4, 4);
        testata->addWidget(datariferimento_, 4, 5);
    }

    auto* griglia = new QGridLayout;
    const char* colonne[] = {"Contropartita", "Imponibile", "Codice iva", "Importo iva"};
    for (int c = 0; c < 4; ++c)
        griglia->addWidget(new QLabel(QString::fromLatin1(colonne[c]), this), 0, c);
    for (int i = 0; i < kRigheVendita; ++i) {
        const size_t k = size_t(i);
        controp_[k] = new CampoConto(5, regole.tipiContropartita, this);
        controp_[k]->setMaxLength(30);
        controp_[k]->setPiuUsati(true);
        imponibile_[k] = new CampoImportoRiga(formatoImporti(), this);
        codiva_[k] = new QLineEdit(this);
        codiva_[k]->setMaxLength(2);
        importoiva_[k] = new CampoImportoRiga(formatoImporti(), this);
        QWidget* riga[] = {controp_[k], imponibile_[k], codiva_[k], importoiva_[k]};
        for (int c = 0; c < 4; ++c) {
            griglia->addWidget(riga[c], i + 1, c);
            riga[c]->installEventFilter(this);
        }
    }
    parte()->setPiuUsati(true);

    auto* v = new QVBoxLayout(this);
    v->addWidget(testata_);
    v->addLayout(griglia);
    if (altraValuta_) {
        converti_ = new QPushButton(profiloEdizione().pulsanteConverti, this);
        nuovoSottoconto_->hide();
        v->addLayout(rigaPulsanti({registra_, nuovoCliente_, converti_, annulla_}));
        connect(converti_, &QPushButton::clicked, this, [this] { premiConverti(); });
    } else
        v->addLayout(rigaPulsanti({registra_, nuovoCliente_, nuovoSottoconto_, annulla_}));
    nuovoCliente_->setVisible(t.nuovoCliente);
    // Reading order, the grid row by row, the buttons last.
    std::vector<QWidget*> ordine{dataRegistrazione(), numeroDocumento(), dataDocumento(), descrizione(), registro_,
                                 parte(), totale(), protocollo_, riferimento_, datariferimento_};
    for (int i = 0; i < kRigheVendita; ++i) {
        const size_t k = size_t(i);
        ordine.insert(ordine.end(), {controp_[k], imponibile_[k], codiva_[k], importoiva_[k]});
    }
    ordine.insert(ordine.end(), {registra_, nuovoCliente_, nuovoSottoconto_, converti_, annulla_});
    catenaTab(ordine);

    for (QWidget* w : std::initializer_list<QWidget*>{numeroDocumento(), registro_})
        w->installEventFilter(this);
    if (datariferimento_)
        datariferimento_->installEventFilter(this);
    if (protocollo_)
        protocollo_->installEventFilter(this);
    connect(registra_, &QPushButton::clicked, this, [this] { premiRegistra(); });
    connect(nuovoCliente_, &QPushButton::clicked, this, [this] {
        apriNuovaScheda(regoleVendita(tipo_).protocollo ? Genere::Fornitore : Genere::Cliente);
    });
    connect(nuovoSottoconto_, &QPushButton::clicked, this, [] {
        if (OspiteFinestre* o = ospiteFinestre())
            o->mostraFinestra(QStringLiteral("RPC"), false);
    });
    impostaPulsanti(registra_, annulla_);
    if (revisione) {
        nuovoCliente_->hide();
        nuovoSottoconto_->hide();
    }

    descrizione()->setText(QString::fromUtf8(regole.descrizione));
    registro_->setText(QStringLiteral("1"));
    impostaFormato();
    pulisci();
    dataRegistrazione()->impostaMaschera();
    dataRegistrazione()->setFocus(Qt::OtherFocusReason);
    if (!revisione_)
        abilitaAltriAcquisti(false);
}

FinestraVendita::~FinestraVendita() { abilitaAltriAcquisti(true); }

// The purchase windows and their Lire twins are never open together: each
// switches the others' entries off while it stands, whatever closes it.
void FinestraVendita::abilitaAltriAcquisti(bool abilita)
{
    if (altriSpenti_ != abilita)
        return;
    OspiteFinestre* h = ospiteFinestre();
    for (const char* voce : testi(tipo_, altraValuta_.has_value()).altriAcquisti)
        if (voce && h) {
            h->abilitaVoce(QString::fromLatin1(voce), abilita);
            altriSpenti_ = !abilita;
        }
}

bool FinestraVendita::apriRevisione(const QString& numero)
{
    RevisioneVendita r;
    if (!revisioneLetta(caricaRevisioneVendita(tipo_, numero, r)))
        return false;
    const Vendita& v = r.vendita;
    testata_->mostra(testataDi(v));
    registro_->setText(v.registro);
    if (protocollo_)
        protocollo_->setText(v.protocollo);
    if (riferimento_) {
        riferimento_->setText(v.numeroriferimento);
        datariferimento_->setTesto(v.datariferimento);
    }
    for (int n = 0; n < kRigheVendita; ++n) {
        const size_t k = size_t(n);
        const RigaVendita& riga = v.righe[k];
        controp_[k]->setText(riga.contropartita);
        imponibile_[k]->impostaImporto(riga.imponibile);
        codiva_[k]->setText(riga.codiva);
        importoiva_[k]->impostaImporto(riga.importoiva);
    }
    caricata_ = std::move(r);
    return true;
}

bool FinestraVendita::eliminaRevisione() { return caricata_ && eliminaRevisioneVendita(*caricata_); }

Vendita FinestraVendita::vendita() const
{
    Vendita v = dallaTestata<Vendita>(testata_->dati());
    v.tipo = tipo_;
    if (dataDocumento()->vuoto())
        v.datadocumento.clear();
    v.registro = registro_->text();
    if (riferimento_) {
        v.numeroriferimento = riferimento_->text();
        v.datariferimento = datariferimento_->vuoto() ? QString() : datariferimento_->testo();
    }
    if (protocollo_)
        v.protocollo = protocollo_->text();
    for (int n = 0; n < kRigheVendita; ++n) {
        const size_t k = size_t(n);
        v.righe[k] = {controp_[k]->text(), imponibile_[k]->importo(), codiva_[k]->text(), importoiva_[k]->importo()};
    }
    return v;
}

bool FinestraVendita::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == numeroDocumento() && tipo_ == TipoVendita::Corrispettivo && !revisione_)
            entraNumero();
        else if (o == protocollo_ && protocollo_)
            entraProtocollo();
        for (int i = 0; i < kRigheVendita; ++i)
            if (o == importoiva_[size_t(i)] && tipo_ == TipoVendita::Corrispettivo)
                if (OspiteFinestre* h = ospiteFinestre())
                    h->impostaPannello(2, QStringLiteral("F6 scorporo iva"));
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F6 &&
        tipo_ == TipoVendita::Corrispettivo) {
        for (int i = 0; i < kRigheVendita; ++i)
            if (o == importoiva_[size_t(i)]) {
                scorpora(i);
                return true;
            }
    }
    if (e->type() == QEvent::FocusOut) {
        for (int i = 0; i < kRigheVendita; ++i)
            if (o == importoiva_[size_t(i)] && tipo_ == TipoVendita::Corrispettivo)
                if (OspiteFinestre* h = ospiteFinestre())
                    h->impostaPannello(2, QString());
    }
    if (e->type() == QEvent::FocusOut && uscitaVera(e)) {
        if (o == numeroDocumento())
            lasciaNumero();
        else if (o == registro_)
            lasciaRegistro();
        else if (o == protocollo_ && protocollo_)
            lasciaProtocollo();
        else if (o == datariferimento_) {
            QString data = datariferimento_->testo();
            if (!controlladatalibera(data))
                tornaA(datariferimento_);
        } else
            for (int i = 0; i < kRigheVendita; ++i)
                if (o == codiva_[size_t(i)])
                    lasciaCodice(i);
    }
    return QWidget::eventFilter(o, e);
}

bool FinestraVendita::lasciaRegistro()
{
    // A purchase register takes only 1 to 9: "0" is as empty.
    if (registro_->text().isEmpty() || (registro_->numero() == 0 && regoleVendita(tipo_).protocollo)) {
        registro_->setText(QStringLiteral("1"));
        return true;
    }
    // A receipt's "0" waits for "&Registra", which then does nothing.
    if (registro_->numero() == 0 && tipo_ != TipoVendita::Corrispettivo) {
        ui().beep();
        tornaA(registro_);
        return false;
    }
    return true;
}

void FinestraVendita::entraNumero()
{
    if (registro_->text().isEmpty())
        return;
    const std::int64_t n = numeroRicevutaProposto(registro_->text());
    numeroDocumento()->setText(n > 0 ? QString::number(n) : QString());
}

void FinestraVendita::entraProtocollo()
{
    // A revision keeps the protocol loaded or typed.
    if (!protocollo_ || revisione_ || registro_->text().isEmpty())
        return;
    Consegne& c = contesto().consegne;
    c.chiaveprotocollo = chiaveProtocollo(registro_->text());
    ProtocolloProposto p;
    // A counter that cannot be read proposes nothing: the box keeps its text.
    if (!protocolloProposto(tipo_, registro_->text(), p))
        return;
    c.ultimoprotocollo = static_cast<std::int32_t>(p.ultimo);
    c.numeroprotocollo = static_cast<std::int32_t>(p.proposto);
    protocollo_->setText(QString::number(p.proposto));
}

bool FinestraVendita::lasciaProtocollo()
{
    if (!protocollo_ || protocollo_->numero() == 0)
        return true;  // "&Registra" refuses it
    bool occupato = false;
    if (revisione_) {
        // The revised registration's own protocol counts as free.
        occupato = caricata_ && numeroOccupatoInRevisione(*caricata_, registro_->text(), protocollo_->numero());
    } else {
        ArchivioAperto aperto;
        occupato = apriAnnoCorrente(aperto, codiceRegistro(RegistroIva::Acquisti),
                                    archivioRegistro(RegistroIva::Acquisti), 0) == VmxOk &&
                   numeroRegistrato(RegistroIva::Acquisti, aperto.h, registro_->text(), protocollo_->numero()) ==
                       VmxDuplicate;
    }
    if (occupato) {
        ui().beep();
        ui().message(QStringLiteral("Protocollo già registrato"), QStringLiteral("Errore"), Icon::Exclamation);
        tornaA(protocollo_);
        return false;
    }
    if (revisione_)
        return true;  // no printed-register warning in a revision
    contesto().consegne.chiaveprotocollo = chiaveProtocollo(registro_->text());
    controllaregistroiva(dataRegistrazione()->testo());
    return true;
}

bool FinestraVendita::lasciaNumero()
{
    if (regoleVendita(tipo_).protocollo)
        return true;  // the supplier's own number: nothing to look up
    if (!revisione_)
        dataDocumento()->setTesto(dataRegistrazione()->testo());
    if (numeroDocumento()->numero() == 0)
        return true;
    const RegoleVendita& regole = regoleVendita(tipo_);
    if (revisione_) {
        if (!caricata_ || !numeroOccupatoInRevisione(*caricata_, registro_->text(), numeroDocumento()->numero()))
            return true;
    } else {
        const Vendita v = vendita();
        // Only the number's own check: the rest is "&Registra"'s.
        ArchivioAperto aperto;
        if (apriAnnoCorrente(aperto, codiceRegistro(regole.registroIva), archivioRegistro(regole.registroIva), 0) !=
            VmxOk)
            return true;
        if (numeroRegistrato(regole.registroIva, aperto.h, v.registro, numeroDocumento()->numero()) != VmxDuplicate)
            return true;
    }
    ui().beep();
    ui().message(QString::fromUtf8(regole.messaggioDoppio), QStringLiteral("Errore"), Icon::Exclamation);
    tornaA(numeroDocumento());
    return false;
}

bool FinestraVendita::lasciaCodice(int i)
{
    const size_t k = size_t(i);
    const QString codice = codiva_[k]->text();
    if (codice.isEmpty())
        return true;
    const CodiceIva c = codiceiva(codice);
    const UsoCodice uso = usoCodice(tipo_, c);
    if (uso == UsoCodice::Rifiutato) {
        rifiuto(c.trovato() ? QStringLiteral("Codice iva %1 non ammesso in questa registrazione (indetraibile)").arg(codice)
                            : QStringLiteral("Codice iva non valido"));
        tornaA(codiva_[k]);
        return false;
    }
    if (c.voce.indetraibile > 0)
        ui().message(QStringLiteral("Iva indetraibile"), QStringLiteral("CODICE IVA"), Icon::Information);
    if (uso == UsoCodice::Esente) {
        ui().message(c.voce.descrizione, QStringLiteral("CODICE IVA"), Icon::Information);
        importoiva_[k]->impostaImporto({});
        return true;
    }
    const Money imponibile = Money::fromDouble(imponibile_[k]->importo().valore);
    const Money aliquota = Money::fromDouble(c.voce.aliquota);
    const Money iva = altraValuta_ ? ivaRigaAltraValuta(*altraValuta_, imponibile, aliquota)
                                   : ivaRiga(imponibile, aliquota, contesto().sessione.edizione);
    if (iva.isZero())
        importoiva_[k]->impostaImporto({});
    else
        importoiva_[k]->impostaImporto({CampoImporto::scrivi(iva.toDouble(), formato()), iva.toDouble()});
    return true;
}

void FinestraVendita::scorpora(int i)
{
    const size_t k = size_t(i);
    // An empty or unknown code: nothing to split by.
    const CodiceIva c = codiceiva(codiva_[k]->text());
    if (!c.trovato())
        return;
    const Scorporo s =
        scorporoIva(Money::fromDouble(imponibile_[k]->importo().valore), Money::fromDouble(c.voce.aliquota), edizioneLire());
    imponibile_[k]->impostaImporto({CampoImporto::scrivi(s.imponibile.toDouble(), formato()), s.imponibile.toDouble()});
    importoiva_[k]->impostaImporto({CampoImporto::scrivi(s.iva.toDouble(), formato()), s.iva.toDouble()});
}

QWidget* FinestraVendita::casella(const RifiutoVendita& r) const
{
    const size_t k = size_t(std::max(r.riga, 0));
    QWidget* campo = nullptr;
    switch (r.campo) {
    case CampoVendita::DataRegistrazione: campo = dataRegistrazione(); break;
    case CampoVendita::Numero: campo = numeroDocumento(); break;
    case CampoVendita::DataDocumento: campo = dataDocumento(); break;
    case CampoVendita::Parte: campo = parte(); break;
    case CampoVendita::Totale: campo = totale(); break;
    case CampoVendita::Registro: campo = registro_; break;
    case CampoVendita::NumeroRiferimento: campo = riferimento_; break;
    case CampoVendita::DataRiferimento: campo = datariferimento_; break;
    case CampoVendita::Contropartita: campo = controp_[k]; break;
    case CampoVendita::Imponibile: campo = imponibile_[k]; break;
    case CampoVendita::CodiceIva: campo = codiva_[k]; break;
    case CampoVendita::ImportoIva: campo = importoiva_[k]; break;
    case CampoVendita::Protocollo: campo = protocollo_; break;
    case CampoVendita::Nessuno: break;
    }
    return campo;
}

void FinestraVendita::premiRegistra()
{
    if (altraValuta_ && !altraValuta_->registraAbilitato())
        return;
    // The box of the register's number: a purchase's protocol.
    CampoNumerico* casellaNumero = protocollo_ ? protocollo_ : numeroDocumento();
    const auto digitato = casellaNumero->numero();
    Vendita v = vendita();
    // An untouched document date takes the registration date, also when
    // the registration is then refused.
    v.datadocumento = dataDocumentoVendita(v);
    dataDocumento()->setTesto(v.datadocumento);
    EsitoVendita e;
    if (revisione_) {
        if (!caricata_)
            return;
        caricata_->vendita = v;
        // No hourglass for receipts and purchases: their registration may
        // stop to ask.
        std::optional<BusyScope> attesa;
        if (tipo_ != TipoVendita::Corrispettivo && !regoleVendita(tipo_).protocollo)
            attesa.emplace();
        e = registraRevisioneVendita(*caricata_);
    } else {
        BusyScope attesa;
        e = registraVendita(v);
    }
    // A refused entry stays as typed (and converted).
    if (altraValuta_ && e.registrato()) {
        altraValuta_->registrato();
        impostaFormato();
    }
    if (!fineRegistra(e.registrato(), casella(e.rifiuto), e.numeroregistrazione))
        return;
    // A number taken meanwhile was replaced by the next free one: the box
    // tells the user which number the document now bears.
    if (e.numero != digitato)
        casellaNumero->setText(QString::number(e.numero));
}

void FinestraVendita::premiConverti()
{
    if (!altraValuta_)
        return;
    Vendita v = vendita();
    if (!convertiAcquisto(*altraValuta_, v, contesto().sessione.fattorecambio))
        return;
    impostaFormato();
    totale()->impostaImporto(v.totale);
    for (int i = 0; i < kRigheVendita; ++i) {
        const size_t k = size_t(i);
        imponibile_[k]->impostaImporto(v.righe[k].imponibile);
        importoiva_[k]->impostaImporto(v.righe[k].importoiva);
    }
}

FormatoImporto FinestraVendita::formato() const
{
    if (!altraValuta_)
        return formatoImporti();
    FormatoImporto f = altraValuta_->decimali() == 0 ? FormatoImporto::lire(11) : FormatoImporto::euro(8);
    f.negativi = true;
    return f;
}

// Setting a format shows the value a box holds: each box gets its own back,
// an empty one stays empty.
void FinestraVendita::impostaFormato()
{
    if (!altraValuta_)
        return;
    const FormatoImporto f = formato();
    std::vector<CampoImportoRiga*> campi{totale()};
    campi.insert(campi.end(), imponibile_.begin(), imponibile_.end());
    campi.insert(campi.end(), importoiva_.begin(), importoiva_.end());
    for (CampoImportoRiga* c : campi) {
        const ImportoDigitato prima = c->importo();
        c->setFormato(f);
        c->impostaImporto(prima);
    }
    registra_->setEnabled(altraValuta_->registraAbilitato());
    converti_->setEnabled(altraValuta_->convertiAbilitato());
}

// After a registration the date, the description and the register stay.
void FinestraVendita::pulisci()
{
    testata_->pulisci();
    if (riferimento_) {
        riferimento_->clear();
        datariferimento_->setTesto(QString());
    }
    if (protocollo_)
        protocollo_->clear();
    for (int i = 0; i < kRigheVendita; ++i) {
        const size_t k = size_t(i);
        controp_[k]->clear();
        imponibile_[k]->impostaImporto({});
        codiva_[k]->clear();
        importoiva_[k]->impostaImporto({});
    }
}

void FinestraVendita::closeEvent(QCloseEvent* e)
{
    abilitaAltriAcquisti(true);
    cancellasuggerimento();
    if (OspiteFinestre* h = ospiteFinestre())
        h->impostaPannello(2, QString());
    QWidget::closeEvent(e);
}

}  // namespace lumera
