#include "parties/forms/vistascheda.h"

#include "core/archives.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/forms/rtfdocument.h"
#include "core/ui.h"
#include "ledger/controparti.h"
#include "ledger/forms/campoconto.h"
#include "parties/documentiagenti.h"
#include "parties/forms/aprischeda.h"
#include "parties/scheda.h"
#include "printing/forms/grafico.h"
#include "vat/codiciiva.h"

#include <QFontMetrics>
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
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace lumera {

namespace {


// The archive of the working year a shared procedure opened, closed when done.
struct ArchivioDellAnno {
    QString codice;
    explicit ArchivioDellAnno(const char* c) : codice(QString::fromLatin1(c)) { apriarchivio(codice); }
    ~ArchivioDellAnno() { chiudiarchivio(codice); }
    VmxHandle h() const
    {
        static const std::map<QString, int> numeri = {{"xx", 12}, {"sd", 17}, {"st", 18}, {"sf", 19}};
        return contesto().archivi.archivio[size_t(numeri.at(codice))];
    }
};

}  // namespace

bool apriDocumentoDiRiga(const QString& riga)
{
    const QString chiave = chiaveDiRiga(riga);
    contesto().consegne.documentoscelto = riga.right(8);
    if (chiave.isEmpty())
        return false;
    // The document popup belongs to document administration: its protocol
    // runs as an action (refreshing a popup already open); without it the
    // host shows whatever is registered under the popup's name.
    if (const AzioneMenu popup = azioneRegistrata(QString::fromLatin1(kAzionePopupDocumento)))
        return popup() == 0;
    if (OspiteFinestre* o = ospiteFinestre())
        o->mostraFinestra(QStringLiteral("VISDOC1"), false);
    return true;
}

namespace {

const QString kTestaInevasi = QStringLiteral("Data ord.   Cliente                             Importo Conferma  B.proforma");
const QString kTestaEvasi = QStringLiteral("Data ord.   Cliente                             Importo  Bolla vend./Fatt.acc.");

}  // namespace

VistaScheda::VistaScheda(bool cliente, QWidget* parent)
    : VistaScheda(cliente ? TipoScheda::Cliente : TipoScheda::Fornitore, parent)
{
}

VistaScheda::VistaScheda(TipoScheda tipo, QWidget* parent)
    : QWidget(parent), cliente_(tipo == TipoScheda::Cliente), agente_(tipo == TipoScheda::Agente),
      formati_(FormatiVista::per(contesto().sessione.edizione))
{
    const bool cliente = cliente_;
    setWindowTitle(cliente ? QStringLiteral("Scheda cliente")
                   : agente_ ? QStringLiteral("Scheda agente")
                             : QStringLiteral("Scheda fornitore"));
    if (agente_)
        setObjectName(QStringLiteral("VISAGEN"));
    auto* v = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(cliente  ? QStringLiteral("Cliente:")
                               : agente_ ? QStringLiteral("Agente:")
                                         : QStringLiteral("Fornitore:"),
                               this));
    nome_ = agente_ ? new CampoConto(4, kAgente, this)
                    : new CampoConto(cliente ? 2 : 8, cliente ? kTipiCliente : kTipiSoloFornitore, this);
    nome_->setObjectName(QStringLiteral("text1"));
    nome_->setVerificaDopoScelta(true);
    nome_->setControlloAllUscita(false);
    nome_->installEventFilter(this);
    riga->addWidget(nome_, 1);
    v->addLayout(riga);

    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("SSTab1"));
    schede_->addTab(paginaAnagrafica(), QStringLiteral("Anagrafica"));
    schede_->addTab(paginaParametri(), QStringLiteral("Parametri"));
    schede_->addTab(paginaContabile(), QStringLiteral("Contabile"));
    if (cliente_) {
        schede_->addTab(paginaDocumenti(), QStringLiteral("Documenti"));
        schede_->addTab(paginaScadenze(), QStringLiteral("Scadenze"));
        schede_->addTab(paginaFatturato(), QStringLiteral("Fatturato"));
        grafico_ = new Grafico(this);
        grafico_->setObjectName(QStringLiteral("VtChart1"));
        schede_->addTab(grafico_, QStringLiteral("Grafici"));
        schede_->addTab(paginaNote(), QStringLiteral("Note"));
    } else if (agente_) {
        schede_->addTab(paginaScadenze(), QStringLiteral("Scadenze"));
        schede_->addTab(paginaNote(), QStringLiteral("Note   "));
        schede_->addTab(paginaOrdiniAgente(), QStringLiteral("Ordini "));
        schede_->addTab(paginaFatturato(), QStringLiteral("Fatturato"));
    } else {
        schede_->addTab(paginaScadenze(), QStringLiteral("Scadenze"));
        schede_->addTab(paginaNote(), QStringLiteral("Note   "));
        schede_->addTab(paginaOrdini(), QStringLiteral("Ordini"));
    }
    v->addWidget(schede_);

    // The picker's choice loads at once; a refused name beeps and stays.
    connect(nome_, &CampoConto::contoAccettato, this, [this](const RicercaConto&) {
        if (!caricando_)
            carica();
    });

    if (cliente_ || agente_) {
        etichetta(QStringLiteral("anno1"))->setText(anno(0));
        etichetta(QStringLiteral("anno2"))->setText(anno(1));
        etichetta(QStringLiteral("anno3"))->setText(anno(2));
    }
    if (cliente_) {
        QStringList mesi;
        for (const QString& m : categorieMesi())
            mesi << m;
        grafico_->imposta({anno(0), anno(1), anno(2)}, mesi);
    }
    Contesto& c = contesto();
    nome_->setText(c.consegne.contodaaprire);
    c.consegne.contodaaprire.clear();
    if (!nome_->text().isEmpty())
        carica();
}

QString VistaScheda::anno(int meno) const { return QString::number(contesto().sessione.annolavoro.toInt() - meno); }

QLabel* VistaScheda::valore(const QString& nome)
{
    auto* l = new QLabel(this);
    l->setObjectName(nome);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    etichette_[nome] = l;
    return l;
}

QLabel* VistaScheda::etichetta(const QString& nome) const
{
    auto it = etichette_.find(nome);
    return it == etichette_.end() ? nullptr : it->second;
}

QListWidget* VistaScheda::lista(const QString& nome) const
{
    auto it = liste_.find(nome);
    return it == liste_.end() ? nullptr : it->second;
}

QListWidget* VistaScheda::nuovaLista(const QString& nome)
{
    auto* l = new QListWidget(this);
    l->setObjectName(nome);
    l->setFont(fontFisso());
    liste_[nome] = l;
    const auto apri = [l] {
        if (QListWidgetItem* i = l->currentItem())
            apriDocumentoDiRiga(i->text());
    };
    connect(l, &QListWidget::itemDoubleClicked, this, apri);
    connect(l, &QListWidget::itemActivated, this, apri);
    return l;
}

// One row of a form page: its caption and the labels that show the values.
void VistaScheda::riga(QFormLayout* f, const char* didascalia, std::initializer_list<const char*> nomi)
{
    auto* h = new QHBoxLayout;
    for (const char* n : nomi)
        h->addWidget(valore(QString::fromLatin1(n)), 1);
    f->addRow(QString::fromUtf8(didascalia), h);
}

QWidget* VistaScheda::paginaAnagrafica()
{
    auto* p = new QWidget(this);
    auto* f = new QFormLayout(p);
    const auto r = [&](const char* caption, std::initializer_list<const char*> nomi) { riga(f, caption, nomi); };
    r("Ragione sociale", {"Label1"});
    r("", {"Label2"});
    r("Indirizzo", {"Label5"});
    r("CAP, Città, Prov.", {"Label7", "Label8", "Label9"});
    r("Partita iva ", {"Label13"});
    r("Partita iva estero", {"Label16"});
    r("Codice fiscale", {"Label17"});
    r("Banca, ABI, CAB", {"Label19", "Label21", "Label23"});
    r("Tel., Fax", {"Label25", "Label27"});
    return p;
}

QWidget* VistaScheda::paginaParametri()
{
    auto* p = new QWidget(this);
    auto* f = new QFormLayout(p);
    const auto r = [&](const char* caption, std::initializer_list<const char*> nomi) { riga(f, caption, nomi); };
    r("Condizioni di pagamento", {"Label29"});
    if (cliente_) {
        r("Sconto cassa:", {"Label31"});
        r("Iva", {"Label32"});
        r("Sconti/Maggiorazioni", {"Label33", "Label34", "Label35"});
        r("", {"Label36"});
        r("Tipo cliente, Zona", {"Label38", "Label40"});
        r("Campo libero 1, Campo libero 2", {"Label42", "Label44"});
        r("Agenti, Provv.", {"Label45", "Label47"});
        r("", {"Label48", "Label49"});
    } else {
        r("", {"Label35"});
        r("Tipo fornitore", {"Label38"});
        r("Campo libero", {"Label100"});
    }
    return p;
}

QWidget* VistaScheda::paginaContabile()
{
    auto* p = new QWidget(this);
    auto* f = new QFormLayout(p);
    const auto r = [&](const char* caption, const char* nome) {
        QLabel* l = valore(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f->addRow(QString::fromUtf8(caption), l);
    };
    r("Saldo iniziale:", "Label54");
    r("Progr. dare:", "Label55");
    r("Progr. avere:", "Label56");
    r("Saldo finale:", "Label57");
    if (cliente_) {
        r("Data ultima fattura:", "Label59");
        r("Fatturato anno in corso:", "Label62");
        r("Fatturato anno preced.:", "Label63");
        r("Fido:", "Label65");
    }
    return p;
}

QWidget* VistaScheda::paginaDocumenti()
{
    auto* p = new QWidget(this);
    auto* v = new QVBoxLayout(p);
    QLabel* h = valore(QStringLiteral("Label66"));
    h->setFont(fontFisso());
    h->setText(QStringLiteral(" Ordine    Offerta  Conferma B.prof.  B.n.v.   F.prof.  B.vend.  Fattura"));
    v->addWidget(h);
    v->addWidget(nuovaLista(QStringLiteral("List1")));
    return p;
}

QWidget* VistaScheda::paginaScadenze()
{
    auto* p = new QWidget(this);
    auto* v = new QVBoxLayout(p);
    const auto blocco = [&](const QString& titolo, const char* intest, const QString& testoIntest, const char* lista,
                            const char* totale) {
        if (!titolo.isEmpty())
            v->addWidget(new QLabel(titolo, p));
        QLabel* h = valore(QString::fromLatin1(intest));
        h->setFont(fontFisso());
        h->setText(testoIntest);
        v->addWidget(h);
        QListWidget* l = nuovaLista(QString::fromLatin1(lista));
        // Open items open no document.
        disconnect(l, nullptr, this, nullptr);
        v->addWidget(l);
        auto* t = new QHBoxLayout;
        t->addStretch();
        t->addWidget(new QLabel(QStringLiteral("Totale"), p));
        QLabel* tot = valore(QString::fromLatin1(totale));
        tot->setFont(fontFisso());
        tot->setMinimumWidth(120);
        tot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->addWidget(tot);
        v->addLayout(t);
    };
    if (cliente_) {
        blocco(QStringLiteral("Rimesse dirette:"), "Label69", QStringLiteral("  N. e data fatt.          Importo Scadenza "),
               "List2", "Label83");
        blocco(QStringLiteral("Ricevute banc.:"), "Label82", QStringLiteral("N. e data fatt.          Importo Scadenza "),
               "List3", "Label85");
    } else {
        blocco(QString(), "Label30", QStringLiteral("N. e data fatt.          Importo Scadenza "), "List1", "Label31");
    }
    return p;
}

QWidget* VistaScheda::paginaFatturato()
{
    auto* p = new QWidget(this);
    auto* g = new QGridLayout(p);
    auto* carica = new QPushButton(agente_ ? QStringLiteral("Carica &dati") : QStringLiteral("&Carica dati"), p);
    carica->setObjectName(QStringLiteral("Command2"));
    connect(carica, &QPushButton::clicked, this, [this] { agente_ ? caricaFatturatoAgente() : caricaDati(); });
    g->addWidget(carica, 0, 0);
    for (int a = 1; a <= 3; ++a) {
        QLabel* l = valore(QStringLiteral("anno%1").arg(a));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(l, 0, a);
    }
    for (int m = 1; m <= 13; ++m) {
        g->addWidget(new QLabel(m <= 12 ? nomeMese(m) + QLatin1Char(':') : QStringLiteral("Totale:"), p), m, 0);
        for (int a = 1; a <= 3; ++a) {
            QLabel* l = valore(QStringLiteral("a%1_%2").arg(a).arg(m));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(110);
            g->addWidget(l, m, a);
        }
    }
    return p;
}

QWidget* VistaScheda::paginaNote()
{
    note_ = new QTextEdit(this);
    note_->setObjectName(QStringLiteral("RichTextBox1"));
    note_->setReadOnly(true);
    note_->installEventFilter(this);
    return note_;
}

QWidget* VistaScheda::paginaOrdini()
{
    auto* p = new QWidget(this);
    auto* v = new QVBoxLayout(p);
    QLabel* h = valore(QStringLiteral("Label34"));
    h->setFont(fontFisso());
    h->setText(QStringLiteral("      Ordine       Bolla carico      Importo"));
    v->addWidget(h);
    v->addWidget(nuovaLista(QStringLiteral("List2")));
    auto* carica = new QPushButton(QStringLiteral("&Carica dati"), p);
    carica->setObjectName(QStringLiteral("Command1"));
    connect(carica, &QPushButton::clicked, this, [this] { caricaDati(); });
    v->addWidget(carica);
    return p;
}

QWidget* VistaScheda::paginaOrdiniAgente()
{
    auto* p = new QWidget(this);
    auto* v = new QVBoxLayout(p);
    QLabel* h = valore(QStringLiteral("Label33"));
    h->setFont(fontFisso());
    h->setText(kTestaInevasi);
    v->addWidget(h);
    QListWidget* l = nuovaLista(QStringLiteral("List2"));
    // A delivered order's row is 94 characters.
    l->setMinimumWidth(QFontMetrics(fontFisso()).horizontalAdvance(QString(96, QLatin1Char('0'))));
    v->addWidget(l);
    auto* t = new QHBoxLayout;
    t->addStretch();
    t->addWidget(new QLabel(QStringLiteral("Totale importo:"), p));
    QLabel* tot = valore(QStringLiteral("Label36"));
    tot->setFont(fontFisso());
    tot->setMinimumWidth(120);
    tot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->addWidget(tot);
    v->addLayout(t);
    auto* sotto = new QHBoxLayout;
    auto* frame = new QGroupBox(p);
    auto* fh = new QHBoxLayout(frame);
    inevasi_ = new QRadioButton(QStringLiteral("Inevasi"), frame);
    inevasi_->setObjectName(QStringLiteral("Option1"));
    evasi_ = new QRadioButton(QStringLiteral("Evasi"), frame);
    evasi_->setObjectName(QStringLiteral("Option2"));
    inevasi_->setChecked(true);
    fh->addWidget(inevasi_);
    fh->addWidget(evasi_);
    connect(inevasi_, &QRadioButton::clicked, this, [this] { sceltaOrdini(false); });
    connect(evasi_, &QRadioButton::clicked, this, [this] { sceltaOrdini(true); });
    sotto->addWidget(frame);
    auto* carica = new QPushButton(QStringLiteral("&Carica dati"), p);
    carica->setObjectName(QStringLiteral("Command1"));
    connect(carica, &QPushButton::clicked, this, [this] { caricaDati(); });
    sotto->addStretch();
    sotto->addWidget(carica);
    v->addLayout(sotto);
    return p;
}

void VistaScheda::sceltaOrdini(bool evasi)
{
    etichetta(QStringLiteral("Label33"))->setText(evasi ? kTestaEvasi : kTestaInevasi);
    lista(QStringLiteral("List2"))->clear();
    etichetta(QStringLiteral("Label36"))->clear();
}

void VistaScheda::svuotaFatturato()
{
    if (!cliente_ && !agente_)
        return;
    for (int a = 1; a <= 3; ++a)
        for (int m = 1; m <= 13; ++m)
            etichette_[QStringLiteral("a%1_%2").arg(a).arg(m)]->clear();
    if (grafico_)
        grafico_->azzera();
}

void VistaScheda::mostra(const RecPianoConti& v)
{
    const VistaCliente e = etichetteCliente(
        v, formati_, [](const QString& k) { return nomeAgente(k); },
        [](const QString& codice) {
            const CodiceIva c = codiceiva(codice);
            return c.trovato() ? c.voce.descrizione : QString();
        });
    const auto imposta = [this](const char* nome, const QString& testo) {
        if (QLabel* l = etichetta(QString::fromLatin1(nome)))
            l->setText(testo);
    };
    imposta("Label1", e.ragionesociale);
    imposta("Label2", e.ragionesociale2);
    imposta("Label5", e.indirizzo);
    imposta("Label7", e.cap);
    imposta("Label8", e.citta);
    imposta("Label9", e.provincia);
    imposta("Label13", e.partitaiva);
    imposta("Label16", e.partitaivaestero);
    imposta("Label17", e.codicefiscale);
    imposta("Label19", e.banca);
    imposta("Label21", e.abi);
    imposta("Label23", e.cab);
    imposta("Label25", e.telefono);
    imposta("Label27", e.fax);
    imposta("Label29", e.pagamento);
    imposta("Label38", e.tipologia);
    imposta("Label54", e.saldoiniziale);
    imposta("Label55", e.progdare);
    imposta("Label56", e.progavere);
    imposta("Label57", e.saldo);
    if (cliente_) {
        imposta("Label31", e.scontocassa);
        imposta("Label32", e.iva);
        imposta("Label33", e.sconti[0]);
        imposta("Label34", e.sconti[1]);
        imposta("Label35", e.sconti[2]);
        imposta("Label36", e.listino);
        imposta("Label40", e.zona);
        imposta("Label42", e.campolibero1);
        imposta("Label44", e.campolibero2);
        imposta("Label45", e.agenti[0]);
        imposta("Label48", e.agenti[1]);
        imposta("Label47", e.provvigioni[0]);
        imposta("Label49", e.provvigioni[1]);
        imposta("Label59", e.dataultimafattura);
        imposta("Label62", e.fatturato);
        imposta("Label63", e.fatturatoannoprec);
        imposta("Label65", e.fido);
    } else {
        imposta("Label35", e.listino);
        imposta("Label100", e.campolibero1);
    }
    documentodartf(e.note, *note_->document());
}

void VistaScheda::carica()
{
    if (caricando_)
        return;
    caricando_ = true;
    cancellasuggerimento();
    nome_->setStyleSheet(QString());
    const QString nome = nome_->text();
    if (nome.isEmpty()) {
        caricando_ = false;
        return;
    }
    if (cliente_) {
        // The customer's lists go first: a refused name leaves them empty.
        for (const char* l : {"List1", "List2", "List3"})
            lista(QString::fromLatin1(l))->clear();
        etichetta(QStringLiteral("Label83"))->clear();
        etichetta(QStringLiteral("Label85"))->clear();
        svuotaFatturato();
    }
    const RicercaConto r = cliente_  ? cercaCliente(nome)
                           : agente_ ? cercaConto(nome, kAgente)
                                     : cercaSoloFornitore(nome);
    if (!r.accettata()) {
        ui().beep();
        nome_->tornaAlCampo();
        caricando_ = false;
        return;
    }
    {
        BusyScope c;
        for (auto& [n, l] : liste_)
            l->clear();
        mostra(r.voce);
        nome_->clear();
        if (cliente_) {
            {
                ArchivioDellAnno xx("xx");
                for (const QString& riga : righeDocumenti(xx.h(), r.chiave))
                    lista(QStringLiteral("List1"))->addItem(riga);
            }
            const QString oggi = datainversa(contesto().sessione.dataoggi);
            ElencoScadenze sd, st;
            {
                ArchivioDellAnno a("sd");
                sd = scadenzeRimesse(a.h(), r.chiave, formati_);
            }
            {
                ArchivioDellAnno a("st");
                st = scadenzeRicevute(a.h(), r.chiave, oggi, formati_);
            }
            for (const QString& riga : sd.righe)
                lista(QStringLiteral("List2"))->addItem(riga);
            for (const QString& riga : st.righe)
                lista(QStringLiteral("List3"))->addItem(riga);
            etichetta(QStringLiteral("Label83"))->setText(sd.testoTotale);
            etichetta(QStringLiteral("Label85"))->setText(st.testoTotale);
        } else {
            ArchivioDellAnno a("sf");
            const ElencoScadenze sf = scadenzeFornitore(a.h(), r.chiave, formati_);
            for (const QString& riga : sf.righe)
                lista(QStringLiteral("List1"))->addItem(riga);
            etichetta(QStringLiteral("Label31"))->setText(sf.testoTotale);
        }
        if (agente_) {
            chiaveAgente_ = r.chiave;
            etichetta(QStringLiteral("Label36"))->clear();
            svuotaFatturato();
        }
    }
    nome_->setText(etichetta(QStringLiteral("Label1"))->text());
    caricando_ = false;
}

void VistaScheda::caricaDati()
{
    const QString nome = etichetta(QStringLiteral("Label1"))->text();
    if (cliente_) {
        if (nome.isEmpty())
            return;
        BusyScope c;
        const RicercaConto r = cercaCliente(nome);
        const Sessione& s = contesto().sessione;
        const auto anni = fatturatoTreAnni(s.cartelladati, s.codiceazienda, s.annolavoro,
                                           r.accettata() ? r.chiave : QString(), formati_);
        for (int a = 0; a < 3; ++a) {
            etichetta(QStringLiteral("anno%1").arg(a + 1))->setText(anni[size_t(a)].anno);
            if (!anni[size_t(a)].presente)
                continue;
            for (int m = 0; m < 13; ++m)
                etichetta(QStringLiteral("a%1_%2").arg(a + 1).arg(m + 1))->setText(anni[size_t(a)].etichette[size_t(m)]);
            for (int m = 0; m < 12; ++m)
                grafico_->impostaValore(a, m, anni[size_t(a)].grafico[size_t(m)]);
        }
        return;
    }
    if (agente_) {
        if (nome.isEmpty() || chiaveAgente_.isEmpty())
            return;
        BusyScope c;
        QListWidget* l = lista(QStringLiteral("List2"));
        l->clear();
        ArchivioDellAnno xx("xx");
        const OrdiniAgente o = ordiniAgente(xx.h(), chiaveAgente_, evasi_->isChecked(), formati_);
        for (const QString& riga : o.righe)
            l->addItem(riga);
        etichetta(QStringLiteral("Label36"))->setText(o.testoTotale);
        return;
    }
    BusyScope c;
    QListWidget* l = lista(QStringLiteral("List2"));
    l->clear();
    const RicercaConto r = nome.isEmpty() ? RicercaConto{} : cercaSoloFornitore(nome);
    if (!r.accettata())
        return;
    ArchivioDellAnno xx("xx");
    for (const QString& riga : righeOrdini(xx.h(), r.chiave, formati_))
        l->addItem(riga);
}

void VistaScheda::caricaFatturatoAgente()
{
    for (int a = 0; a < 3; ++a)
        etichetta(QStringLiteral("anno%1").arg(a + 1))->setText(anno(a));
    if (etichetta(QStringLiteral("Label1"))->text().isEmpty() || chiaveAgente_.isEmpty())
        return;
    BusyScope c;
    const Sessione& s = contesto().sessione;
    const QString chiave = chiaveAgente_;
    const auto anni = fatturatoTreAnni(
        s.cartelladati, s.codiceazienda, s.annolavoro, [&](VmxHandle fa) { return fatturatoMensileAgente(fa, chiave); },
        formati_);
    for (int a = 0; a < 3; ++a) {
        if (!anni[size_t(a)].presente)
            continue;
        for (int m = 0; m < 13; ++m)
            etichetta(QStringLiteral("a%1_%2").arg(a + 1).arg(m + 1))->setText(anni[size_t(a)].etichette[size_t(m)]);
    }
}

bool VistaScheda::eventFilter(QObject* o, QEvent* e)
{
    if (o == nome_) {
        if (e->type() == QEvent::FocusIn) {
            nome_->setStyleSheet(QStringLiteral("background:#FFFFC0"));
            nome_->setSelection(0, 100);
        } else if (e->type() == QEvent::FocusOut) {
            const auto r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                carica();
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                carica();
                return true;
            }
        }
    } else if (o == note_ && e->type() == QEvent::MouseButtonPress) {
        nome_->setFocus();
    }
    return QWidget::eventFilter(o, e);
}

void VistaScheda::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void VistaScheda::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QWidget::closeEvent(e);
}

// ---- TROVA ----------------------------------------------------------------------

Trova::Trova(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Ricerca cliente/fornitore"));
    auto* v = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Trova"), this));
    casella_ = new QLineEdit(this);
    casella_->setObjectName(QStringLiteral("text1"));
    casella_->setMaxLength(30);
    casella_->setFont(fontFisso());
    casella_->installEventFilter(this);
    riga->addWidget(casella_, 1);
    auto* scelta = new QGroupBox(this);
    auto* sh = new QHBoxLayout(scelta);
    sceltaCliente_ = new QRadioButton(QStringLiteral("Cliente"), scelta);
    sceltaCliente_->setObjectName(QStringLiteral("Option1"));
    sceltaFornitore_ = new QRadioButton(QStringLiteral("Fornitore"), scelta);
    sceltaFornitore_->setObjectName(QStringLiteral("Option2"));
    sceltaCliente_->setChecked(true);
    sh->addWidget(sceltaCliente_);
    sh->addWidget(sceltaFornitore_);
    riga->addWidget(scelta);
    v->addLayout(riga);
    auto* h = new QLabel(QStringLiteral("Ragione sociale                Indirizzo                      Città"), this);
    h->setObjectName(QStringLiteral("Label2"));
    h->setFont(fontFisso());
    v->addWidget(h);
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("List1"));
    lista_->setFont(fontFisso());
    v->addWidget(lista_);
    for (QRadioButton* b : {sceltaCliente_, sceltaFornitore_})
        connect(b, &QRadioButton::clicked, lista_, &QListWidget::clear);
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { apri(i->text()); });
}

void Trova::cerca()
{
    if (casella_->text().isEmpty())
        return;
    BusyScope c;
    lista_->clear();
    const QString tipo = sceltaFornitore_->isChecked() ? QStringLiteral("f") : QStringLiteral("c");
    for (const QString& riga : cercaAnagrafiche(archivioPianoConti(), tipo, casella_->text()))
        lista_->addItem(riga);
}

void Trova::apri(const QString& riga)
{
    const QString nome = nomeDaRiga(riga);
    contesto().consegne.contodaaprire = nome;
    if (nome.isEmpty())
        return;
    riapriScheda(sceltaFornitore_->isChecked() ? QStringLiteral("VISFORN") : QStringLiteral("VISCLI"), nome);
}

bool Trova::eventFilter(QObject* o, QEvent* e)
{
    if (o == casella_) {
        if (e->type() == QEvent::FocusIn)
            lista_->clear();
        else if (e->type() == QEvent::FocusOut) {
            const auto r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                cerca();
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                cerca();
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

void Trova::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace lumera
