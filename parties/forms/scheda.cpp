#include "parties/forms/scheda.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/caratteri.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/forms/rtfdocument.h"
#include "core/ui.h"
#include "duedates/duedates.h"
#include "ledger/forms/ricerca.h"
#include "vat/codiciiva.h"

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
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace lumera {
namespace {

bool modoAgenti() { return contesto().consegne.modoagenti == 1; }

template <class W>
W* nominato(W* w, const char* nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

QLineEdit* casella(QWidget* parent, const char* nome, int lunghezza)
{
    auto* e = nominato(new QLineEdit(parent), nome);
    e->setMaxLength(lunghezza);
    return e;
}

FormatoImporto formatoImporto(bool negativi)
{
    FormatoImporto f = edizioneLire() ? FormatoImporto::lireSemplice(11) : FormatoImporto::euro(8);
    f.negativi = negativi;
    return f;
}

FormatoImporto formatoProvvigione() { return {2, 1, false, false, false}; }

Money valore(const CampoImporto* c) { return Money::fromDouble(c->valore()); }

void selezionaRiga(QListWidget* l, const QString& testo)
{
    l->clearSelection();
    l->setCurrentRow(-1);
    if (testo.isEmpty())
        return;
    const auto trovate = l->findItems(testo, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!trovate.isEmpty())
        l->setCurrentItem(trovate.first());
}

QString rigaScelta(const QListWidget* l)
{
    const QListWidgetItem* i = l->currentItem();
    return i && i->isSelected() ? i->text() : QString();
}

}  // namespace

FinestraScheda::FinestraScheda(Genere genere, bool variazione, QWidget* parent)
    : QWidget(parent), genere_(genere == Genere::Cliente ? Genere::Cliente : Genere::Fornitore), variazione_(variazione)
{
    const bool agente = !cliente() && modoAgenti();
    if (cliente())
        setWindowTitle(variazione ? QStringLiteral("Variazione scheda cliente") : QStringLiteral("Registrazione cliente"));
    else if (variazione)
        setWindowTitle(agente ? QStringLiteral("Variazione scheda agente") : QStringLiteral("Variazione scheda fornitore"));
    else
        setWindowTitle(agente ? QStringLiteral("Registrazione scheda agente")
                              : QStringLiteral("Registrazione scheda fornitore"));

    auto* v = new QVBoxLayout(this);
    if (variazione_) {
        nome_ = casella(this, "text17", kLunghezzaDescrizioneConto);
        nome_->setFont(fontFisso());
        etichettaNome_ = nominato(new QLabel(cliente() ? QStringLiteral("Cliente:")
                                                 : agente ? QStringLiteral("Agente:") : QStringLiteral("Fornitore:"),
                                       this),
                            "Label14");
        auto* riga = new QHBoxLayout;
        riga->addWidget(etichettaNome_);
        riga->addWidget(nome_, 1);
        v->addLayout(riga);
        nome_->installEventFilter(this);
        collegaTastiRicerca(
            nome_,
            [this] {
                const int membro = cliente() ? 2 : etichettaNome_->text() == u"Agente:" ? 4 : 8;
                const QString filtro = nome_->text();
                nome_->clear();
                nome_->setText(apriRicerca(membro, filtro, this));
                contesto().consegne.sceltaricerca.clear();
            },
            [this] {
                nome_->setText(apriPiuUsati(this));
                contesto().consegne.sceltaricerca.clear();
            });
    }

    pagine_ = nominato(new QTabWidget(this), "SSTab1");
    pagine_->addTab(paginaAnagrafica(), QStringLiteral("Anagrafica"));
    pagine_->addTab(paginaParametri(), QStringLiteral("Parametri"));
    if (cliente())
        pagine_->addTab(paginaAgenti(), QStringLiteral("Agenti"));
    pagine_->addTab(paginaContabile(), QStringLiteral("Contabile"));
    pagine_->addTab(paginaNote(), cliente() ? QStringLiteral("Note") : QStringLiteral("Note   "));
    pagine_->addTab(paginaDestinazioni(), QStringLiteral("Destinaz. merce"));
    v->addWidget(pagine_);

    registra_ = nominato(new QPushButton(QStringLiteral("&Registra"), this), "Command1");
    annulla_ = nominato(new QPushButton(QStringLiteral("&Annulla"), this), "Command2");
    v->addLayout(rigaPulsanti({registra_, annulla_}));
    connect(registra_, &QPushButton::clicked, this, [this] { registra(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });

    // The lists of the card.
    riempiPagamenti();
    for (int i = 0; i <= 50; ++i)
        listino_->addItem(QString::number(i));
    if (cliente()) {
        scontoCassa_->addItems(vociScontoCassa());
        riempiAgenti(agenti());
        for (const CodiceIva& c : codiciiva())
            if (c.voce.aliquota == 0)
                codiceIva_->addItem(c.voce.codice);
        codiceIva_->setCurrentIndex(-1);
    }
    svuota(true);
    if (variazione_) {
        Contesto& c = contesto();
        nome_->setText(c.consegne.contodaaprire);
        c.consegne.contodaaprire.clear();
        pagine_->setEnabled(false);
        nome_->setFocus();
    } else {
        ragioneSociale_->setFocus();
    }
    ui().setBusy(false);
}

QWidget* FinestraScheda::paginaAnagrafica()
{
    auto* p = new QWidget(this);
    ragioneSociale_ = casella(p, "text1", 30);
    ragioneSociale2_ = casella(p, "text2", 30);
    indirizzo_ = casella(p, "text3", 30);
    citta_ = casella(p, "text5", 25);
    provincia_ = casella(p, "text6", 2);
    cap_ = nominato(new CampoNumerico(5, p), "text4");
    partitaIva_ = nominato(new CampoNumerico(11, p), "text7");
    partitaIvaEstero_ = casella(p, "text8", 16);
    codiceFiscale_ = casella(p, "text9", 16);
    banca_ = casella(p, "Text10", 30);
    abi_ = nominato(new CampoNumerico(5, p), "text11");
    cab_ = nominato(new CampoNumerico(5, p), "text12");
    telefono_ = casella(p, "text13", 24);
    fax_ = casella(p, "text14", 24);
    auto* f = new QFormLayout(p);
    f->addRow(QStringLiteral("Ragione sociale"), ragioneSociale_);
    f->addRow(QString(), ragioneSociale2_);
    f->addRow(QStringLiteral("Indirizzo"), indirizzo_);
    f->addRow(QStringLiteral("Città"), citta_);
    f->addRow(QStringLiteral("Prov."), provincia_);
    f->addRow(QStringLiteral("CAP"), cap_);
    f->addRow(QStringLiteral("Partita iva"), partitaIva_);
    f->addRow(QStringLiteral("Partita iva estero"), partitaIvaEstero_);
    f->addRow(QStringLiteral("Codice fiscale"), codiceFiscale_);
    f->addRow(QStringLiteral("Banca"), banca_);
    f->addRow(QStringLiteral("ABI"), abi_);
    f->addRow(QStringLiteral("CAB"), cab_);
    f->addRow(QStringLiteral("Tel."), telefono_);
    f->addRow(QStringLiteral("Fax"), fax_);
    for (QWidget* w : {static_cast<QWidget*>(ragioneSociale_), static_cast<QWidget*>(provincia_),
                       static_cast<QWidget*>(partitaIva_), static_cast<QWidget*>(codiceFiscale_), static_cast<QWidget*>(fax_)})
        w->installEventFilter(this);
    return p;
}

QWidget* FinestraScheda::paginaParametri()
{
    auto* p = new QWidget(this);
    pagamenti_ = nominato(new QListWidget(p), "List1");
    listino_ = nominato(new QComboBox(p), "Combo1");
    scontoCassa_ = nominato(new QComboBox(p), "Combo2");
    codiceIva_ = nominato(new QComboBox(p), "Combo3");
    addebitoBollo_ = nominato(new QCheckBox(QStringLiteral("Addebito spese bollo"), p), "Check1");
    esenteIva_ = nominato(new QCheckBox(QStringLiteral("Esente iva"), p), "Check2");
    sospensioneIva_ = nominato(new QCheckBox(QStringLiteral("Sospensione iva"), p), "Check3");
    scontoAutomatico_ = nominato(new QCheckBox(QStringLiteral("Automatico"), p), "Check4");
    tipologia_ = casella(p, "text19", 10);
    zona_ = casella(p, "text20", 10);
    campoLibero1_ = casella(p, cliente() ? "text15" : "text30", 10);
    campoLibero2_ = casella(p, "text16", 10);
    for (int i = 0; i < 3; ++i)
        sconti_[size_t(i)] = casella(p, i == 0 ? "sconto1" : i == 1 ? "sconto2" : "sconto3", 3);
    connect(pagamenti_, &QListWidget::itemDoubleClicked, this, [this] { riempiPagamenti(); });

    auto* g = new QGridLayout(p);
    auto* pagamento = new QGroupBox(QStringLiteral("Pagamento"), p);
    auto* pv = new QVBoxLayout(pagamento);
    pv->addWidget(pagamenti_);
    g->addWidget(pagamento, 0, 0, 2, 1);
    auto* statistiche = new QGroupBox(QStringLiteral("Statistiche"), p);
    auto* sf = new QFormLayout(statistiche);
    sf->addRow(cliente() ? QStringLiteral("Tipo cliente") : QStringLiteral("Tipo fornitore"), tipologia_);
    sf->addRow(cliente() ? QStringLiteral("Campo libero 1") : QStringLiteral("Campo libero"), campoLibero1_);
    g->addWidget(statistiche, 0, 1);
    auto* listino = new QFormLayout;
    listino->addRow(cliente() ? QStringLiteral("Listino prezzi") : QStringLiteral("Listino prezzi:"), listino_);
    g->addLayout(listino, 1, 1);
    if (!cliente()) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{scontoCassa_, codiceIva_, addebitoBollo_, esenteIva_, sospensioneIva_,
                                             scontoAutomatico_, zona_, campoLibero2_, sconti_[0], sconti_[1], sconti_[2]})
            w->hide();
        return p;
    }
    pv->addWidget(new QLabel(QStringLiteral("Sconto cassa"), pagamento));
    pv->addWidget(scontoCassa_);
    sf->addRow(QStringLiteral("Zona"), zona_);
    sf->addRow(QStringLiteral("Campo libero 2"), campoLibero2_);
    auto* iva = new QGroupBox(QStringLiteral("Iva"), p);
    auto* iv = new QFormLayout(iva);
    iv->addRow(esenteIva_);
    iv->addRow(QStringLiteral("Codice"), codiceIva_);
    iv->addRow(sospensioneIva_);
    g->addWidget(iva, 2, 0);
    auto* sconti = new QGroupBox(QStringLiteral("Sconti/Maggiorazioni"), p);
    auto* sh = new QHBoxLayout(sconti);
    for (QLineEdit* s : sconti_)
        sh->addWidget(s);
    sh->addWidget(scontoAutomatico_);
    g->addWidget(sconti, 2, 1);
    g->addWidget(addebitoBollo_, 3, 0);
    connect(esenteIva_, &QCheckBox::toggled, this, [this](bool b) { esente(b); });
    connect(sospensioneIva_, &QCheckBox::toggled, this, [this](bool b) { sospensione(b); });
    return p;
}

QWidget* FinestraScheda::paginaAgenti()
{
    auto* p = new QWidget(this);
    auto* h = new QHBoxLayout(p);
    const char* liste[] = {"List2", "List3"};
    const char* provv[] = {"provv1", "provv2"};
    const char* opzioni[2][3] = {{"Option1", "Option2", "Option3"}, {"Option4", "Option5", "Option6"}};
    for (int a = 0; a < 2; ++a) {
        auto* frame = new QGroupBox(a == 0 ? QStringLiteral("Agente 1°") : QStringLiteral("Agente 2°"), p);
        auto* fv = new QVBoxLayout(frame);
        agenti_[size_t(a)] = nominato(new QListWidget(frame), liste[a]);
        provv_[size_t(a)] = nominato(new CampoImporto(formatoProvvigione(), frame), provv[a]);
        fv->addWidget(agenti_[size_t(a)]);
        auto* pf = new QFormLayout;
        pf->addRow(QStringLiteral("Provvigione:"), provv_[size_t(a)]);
        fv->addLayout(pf);
        const QString testi[] = {QStringLiteral("Senza provvigioni"), QStringLiteral("Legate al cliente"),
                                 QStringLiteral("Legate all'art. di magazzino")};
        for (int o = 0; o < 3; ++o) {
            opzioni_[size_t(a)][size_t(o)] = nominato(new QRadioButton(testi[o], frame), opzioni[a][o]);
            fv->addWidget(opzioni_[size_t(a)][size_t(o)]);
        }
        opzioni_[size_t(a)][0]->setChecked(true);
        connect(agenti_[size_t(a)], &QListWidget::itemDoubleClicked, this, [this] { riempiAgenti(agentiPerNome()); });
        h->addWidget(frame);
    }
    return p;
}

QWidget* FinestraScheda::paginaContabile()
{
    auto* p = new QWidget(this);
    auto* f = new QFormLayout(p);
    saldoiniz_ = nominato(new CampoImporto(formatoImporto(true), p), "saldoiniz");
    f->addRow(cliente() ? QStringLiteral("Saldo iniziale") : QStringLiteral("Saldo iniziale:"), saldoiniz_);
    fido_ = nominato(new CampoImporto(formatoImporto(false), p), "fido");
    datauf_ = nominato(new CampoData(p), "datauf");
    datauf_->setPreset(CampoData::Preset::Mai);
    fattap_ = nominato(new CampoImporto(formatoImporto(false), p), "fattap");
    if (cliente()) {
        f->addRow(QStringLiteral("Fido"), fido_);
        f->addRow(QStringLiteral("Data ultima fattura:"), datauf_);
        f->addRow(QStringLiteral("Fatturato anno prec.:"), fattap_);
        datauf_->installEventFilter(this);
    } else {
        fido_->hide();
        datauf_->hide();
        fattap_->hide();
    }
    return p;
}

QWidget* FinestraScheda::paginaNote()
{
    auto* p = new QWidget(this);
    note_ = nominato(new QTextEdit(p), "RichTextBox1");
    note_->setAcceptRichText(true);
    auto* car = nominato(new QPushButton(QStringLiteral("Caratteri"), p), "CSCmdBtn1");
    auto* sx = nominato(new QPushButton(QStringLiteral("Allinea a sinistra"), p), "CSCmdBtn3");
    auto* ce = nominato(new QPushButton(QStringLiteral("Centra"), p), "CSCmdBtn4");
    auto* dx = nominato(new QPushButton(QStringLiteral("Allinea a destra"), p), "CSCmdBtn5");
    connect(car, &QPushButton::clicked, this, [this] { caratteri(); });
    connect(sx, &QPushButton::clicked, this, [this] { allinea(Qt::AlignLeft); });
    connect(ce, &QPushButton::clicked, this, [this] { allinea(Qt::AlignHCenter); });
    connect(dx, &QPushButton::clicked, this, [this] { allinea(Qt::AlignRight); });
    auto* v = new QVBoxLayout(p);
    auto* h = new QHBoxLayout;
    for (QPushButton* b : {car, sx, ce, dx})
        h->addWidget(b);
    h->addStretch();
    v->addLayout(h);
    v->addWidget(note_);
    return p;
}

QWidget* FinestraScheda::paginaDestinazioni()
{
    auto* p = new QWidget(this);
    nominativoDestinazione_ = casella(p, "text21", 30);
    indirizzoDestinazione_ = casella(p, "text22", 30);
    cittaDestinazione_ = casella(p, "text23", 30);
    sceltaDestinazione_ = nominato(new QSpinBox(p), "Spin");
    sceltaDestinazione_->setRange(1, kDestinazioni);
    numeroDestinazione_ = nominato(new QLabel(QStringLiteral("1"), p), "Label30");
    auto* f = new QFormLayout(p);
    auto* numero = new QHBoxLayout;
    numero->addWidget(numeroDestinazione_);
    numero->addWidget(sceltaDestinazione_);
    numero->addStretch();
    f->addRow(numero);
    f->addRow(QStringLiteral("Nominativo"), nominativoDestinazione_);
    f->addRow(QStringLiteral("Indirizzo"), indirizzoDestinazione_);
    f->addRow(variazione_ && !cliente() ? QStringLiteral("Citta") : QStringLiteral("Città"), cittaDestinazione_);
    connect(sceltaDestinazione_, &QSpinBox::valueChanged, this, [this](int n) { mostraDestinazione(n); });
    // Every change is kept under the number the label shows.
    auto conserva = [this](QLineEdit* e, QString Destinazione::*campo) {
        connect(e, &QLineEdit::textChanged, this, [this, campo](const QString& t) {
            if (!mostrandoDestinazione_)
                destinazioni_[size_t(numeroDestinazione_->text().toInt())].*campo = t;
        });
    };
    conserva(nominativoDestinazione_, &Destinazione::nome);
    conserva(indirizzoDestinazione_, &Destinazione::indirizzo);
    conserva(cittaDestinazione_, &Destinazione::citta);
    return p;
}

void FinestraScheda::riempiPagamenti()
{
    pagamenti_->clear();
    for (const QString& d : elencocondizioni())
        pagamenti_->addItem(d);
}

void FinestraScheda::riempiAgenti(const std::vector<QString>& nomi)
{
    for (QListWidget* l : agenti_) {
        if (!l)
            continue;
        l->clear();
        for (const QString& n : nomi)
            l->addItem(n);
    }
}

void FinestraScheda::mostraDestinazione(int n)
{
    numeroDestinazione_->setText(QString::number(n));
    mostrandoDestinazione_ = true;
    nominativoDestinazione_->setText(destinazioni_[size_t(n)].nome);
    indirizzoDestinazione_->setText(destinazioni_[size_t(n)].indirizzo);
    cittaDestinazione_->setText(destinazioni_[size_t(n)].citta);
    mostrandoDestinazione_ = false;
}

void FinestraScheda::esente(bool spuntato)
{
    if (spuntato)
        sospensioneIva_->setChecked(false);
    codiceIva_->setEnabled(spuntato);
}

void FinestraScheda::sospensione(bool spuntato)
{
    if (spuntato)
        esenteIva_->setChecked(false);
}

SchedaAnagrafica FinestraScheda::scheda() const
{
    SchedaAnagrafica s;
    s.ragionesociale = ragioneSociale_->text();
    s.ragionesociale2 = ragioneSociale2_->text();
    s.indirizzo = indirizzo_->text();
    s.cap = cap_->text();
    s.citta = citta_->text();
    s.provincia = provincia_->text();
    s.partitaiva = partitaIva_->text();
    s.partitaivaestero = partitaIvaEstero_->text();
    s.codicefiscale = codiceFiscale_->text().toUpper();
    s.banca = banca_->text();
    s.abi = abi_->text();
    s.cab = cab_->text();
    s.telefono = telefono_->text();
    s.fax = fax_->text();
    s.pagamento = rigaScelta(pagamenti_);
    s.listino = listino_->currentIndex() < 0 ? 0 : listino_->currentText().toInt();
    s.tipologia = tipologia_->text();
    s.campolibero1 = campoLibero1_->text();
    s.note = rtfdadocumento(*note_->document());
    saldoiniz_->prendiValore();
    s.saldoiniziale = valore(saldoiniz_);
    s.destinazioni = destinazioni_;
    if (!cliente())
        return s;
    s.scontocassa = scontoCassa_->currentIndex() < 0 ? QStringLiteral("0") : scontoCassa_->currentText();
    s.esenteiva = esenteIva_->isChecked();
    s.sospensioneiva = sospensioneIva_->isChecked();
    s.codiva = codiceIva_->currentText();
    s.zona = zona_->text();
    s.campolibero2 = campoLibero2_->text();
    for (size_t i = 0; i < 3; ++i)
        s.sconti[i] = sconti_[i]->text();
    s.scontoautomatico = scontoAutomatico_->isChecked();
    s.addebitobollo = addebitoBollo_->isChecked();
    for (size_t a = 0; a < 2; ++a) {
        s.agenti[a] = rigaScelta(agenti_[a]);
        provv_[a]->prendiValore();
        s.provvigioni[a] = valore(provv_[a]);
        for (int o = 0; o < 3; ++o)
            if (opzioni_[a][size_t(o)]->isChecked())
                s.tipiprovvigione[a] = o;
    }
    fido_->prendiValore();
    fattap_->prendiValore();
    s.fido = valore(fido_);
    s.fatturatoannoprec = valore(fattap_);
    s.dataultimafattura = datauf_->vuoto() ? QString() : datauf_->testo();
    return s;
}

void FinestraScheda::impostaScheda(const SchedaAnagrafica& s)
{
    ragioneSociale_->setText(s.ragionesociale);
    ragioneSociale2_->setText(s.ragionesociale2);
    indirizzo_->setText(s.indirizzo);
    cap_->setText(s.cap);
    citta_->setText(s.citta);
    provincia_->setText(s.provincia);
    partitaIva_->setText(s.partitaiva);
    partitaIvaEstero_->setText(s.partitaivaestero);
    codiceFiscale_->setText(s.codicefiscale);
    banca_->setText(s.banca);
    abi_->setText(s.abi);
    cab_->setText(s.cab);
    telefono_->setText(s.telefono);
    fax_->setText(s.fax);
    selezionaRiga(pagamenti_, s.pagamento);
    listino_->setCurrentIndex(s.listino);
    tipologia_->setText(s.tipologia);
    campoLibero1_->setText(s.campolibero1);
    documentodartf(s.note, *note_->document());
    saldoiniz_->setValore(s.saldoiniziale.toDouble());
    destinazioni_ = s.destinazioni;
    sceltaDestinazione_->setValue(1);
    mostraDestinazione(1);
    if (!cliente())
        return;
    scontoCassa_->setCurrentIndex(std::max(0, scontoCassa_->findText(s.scontocassa)));
    // In this order: the later one unticks the other.
    esenteIva_->setChecked(s.esenteiva);
    sospensioneIva_->setChecked(s.sospensioneiva);
    codiceIva_->setCurrentIndex(codiceIva_->findText(s.codiva, Qt::MatchExactly | Qt::MatchCaseSensitive));
    zona_->setText(s.zona);
    campoLibero2_->setText(s.campolibero2);
    for (size_t i = 0; i < 3; ++i)
        sconti_[i]->setText(s.sconti[i]);
    scontoAutomatico_->setChecked(s.scontoautomatico);
    addebitoBollo_->setChecked(s.addebitobollo);
    for (size_t a = 0; a < 2; ++a) {
        selezionaRiga(agenti_[a], s.agenti[a]);
        provv_[a]->setValore(s.provvigioni[a].toDouble());
        opzioni_[a][size_t(std::clamp(s.tipiprovvigione[a], 0, 2))]->setChecked(true);
    }
    fido_->setValore(s.fido.toDouble());
    fattap_->setValore(s.fatturatoannoprec.toDouble());
    datauf_->setInputMask(QString());
    datauf_->setText(s.dataultimafattura);
}

// `tutto`: the opening and every load; otherwise what "&Registra" of a new
// entry empties (the commission modes and VAT code, the supplier's payment and
// price list stay).
void FinestraScheda::svuota(bool tutto)
{
    for (QLineEdit* e : {ragioneSociale_, ragioneSociale2_, indirizzo_, citta_, provincia_, partitaIvaEstero_,
                         codiceFiscale_, banca_, telefono_, fax_, tipologia_, zona_, campoLibero1_, campoLibero2_,
                         sconti_[0], sconti_[1], sconti_[2]})
        e->clear();
    for (QLineEdit* e : {static_cast<QLineEdit*>(cap_), static_cast<QLineEdit*>(partitaIva_),
                         static_cast<QLineEdit*>(abi_), static_cast<QLineEdit*>(cab_)})
        e->clear();
    for (CampoImporto* c : {saldoiniz_, fido_, fattap_})
        c->setValore(0), c->clear();
    datauf_->setInputMask(QString());
    datauf_->clear();
    note_->clear();
    destinazioni_ = {};
    sceltaDestinazione_->setValue(1);
    mostraDestinazione(1);
    const bool tieniScelte = !tutto && !cliente();
    if (!tieniScelte) {
        pagamenti_->clearSelection();
        pagamenti_->setCurrentRow(-1);
        listino_->setCurrentIndex(0);
    }
    if (cliente()) {
        scontoCassa_->setCurrentIndex(0);
        for (QCheckBox* c : {addebitoBollo_, esenteIva_, sospensioneIva_, scontoAutomatico_})
            c->setChecked(false);
        for (size_t a = 0; a < 2; ++a) {
            agenti_[a]->clearSelection();
            agenti_[a]->setCurrentRow(-1);
            provv_[a]->setValore(0);
            provv_[a]->clear();
        }
        if (tutto) {
            for (size_t a = 0; a < 2; ++a)
                opzioni_[a][0]->setChecked(true);
            codiceIva_->setCurrentIndex(-1);
            codiceIva_->setEnabled(true);
        }
    }
    pagine_->setCurrentIndex(0);
}

Genere FinestraScheda::genereCorrente() const
{
    if (cliente())
        return Genere::Cliente;
    return modoAgenti() ? Genere::Agente : Genere::Fornitore;
}

void FinestraScheda::registra()
{
    if (variazione_)
        registraVariazione();
    else
        registraNuova();
}

bool FinestraScheda::caselleFiscaliAccettate(const SchedaAnagrafica& s)
{
    const CasellaFiscale k = controllaCaselleFiscali(s);
    if (k == CasellaFiscale::Nessuna)
        return true;
    pagine_->setCurrentIndex(0);
    QLineEdit* casella = k == CasellaFiscale::Cap          ? static_cast<QLineEdit*>(cap_)
                         : k == CasellaFiscale::PartitaIva ? static_cast<QLineEdit*>(partitaIva_)
                                                           : codiceFiscale_;
    casella->setFocus();
    return false;
}

void FinestraScheda::registraNuova()
{
    const SchedaAnagrafica s = scheda();
    if (!caselleFiscaliAccettate(s))
        return;
    if (!s.ragionesociale.isEmpty())
        contesto().consegne.contodaaprire = s.ragionesociale;
    const RisultatoVoce e = registraScheda(s, genereCorrente());
    if (e.esito == EsitoVoce::Rifiutata) {
        pagine_->setCurrentIndex(0);
        if (e.rifiuto == Rifiuto::DescrizioneGiaRegistrata)
            ragioneSociale_->setFocus();
        return;
    }
    if (e.esito != EsitoVoce::Registrata)
        return;  // nothing written: the card keeps what was typed
    svuota(false);
    ragioneSociale_->setFocus();
}

void FinestraScheda::registraVariazione()
{
    if (chiave_.isEmpty()) {
        // Nothing loaded: the empty name.
        ui().beep();
        ui().message(QStringLiteral("Non è stata inserita la ragione sociale"),
                     cliente() ? QStringLiteral("Errore") : QString(), Icon::Exclamation);
        pagine_->setCurrentIndex(0);
        return;
    }
    const SchedaAnagrafica s = scheda();
    if (!caselleFiscaliAccettate(s))
        return;
    const EsitoVariazioneScheda e = variaScheda(chiave_, nomeCaricato_, s, cliente() ? Genere::Cliente : Genere::Fornitore);
    if (e == EsitoVariazioneScheda::Rifiutata) {
        pagine_->setCurrentIndex(0);
        if (!ragioneSociale_->text().trimmed().isEmpty())
            ragioneSociale_->setFocus();
        return;
    }
    if (e != EsitoVariazioneScheda::Variata)
        return;  // kept loaded with what was typed
    chiave_.clear();
    nomeCaricato_.clear();
    svuota(true);
    pagine_->setEnabled(false);
    nome_->clear();
    nome_->setFocus();
}

void FinestraScheda::caricaNome()
{
    cancellasuggerimento();
    nome_->setStyleSheet(QString());
    const QString nome = nome_->text();
    if (nome.isEmpty())
        return;
    const CaricamentoScheda c = caricaScheda(nome, cliente() ? Genere::Cliente : Genere::Fornitore);
    if (!c.caricata()) {
        ui().beep();
        nome_->setFocus();
        return;
    }
    chiave_ = c.ricerca.chiave;
    nomeCaricato_ = c.ricerca.voce.descrizione;
    svuota(true);
    pagine_->setEnabled(true);
    impostaScheda(c.scheda);
    ragioneSociale_->setFocus();
}

void FinestraScheda::caratteri()
{
    QTextCursor c = note_->textCursor();
    DialogoCaratteri d(caratteriselezione(c), this);
    if (d.exec() != QDialog::Accepted)
        return;
    const SceltaCaratteri s = d.scelta();
    if (!s.vuota())
        note_->mergeCurrentCharFormat(formatocaratteri(s));
}

void FinestraScheda::allinea(Qt::Alignment a)
{
    note_->setAlignment(a);
}

void FinestraScheda::lasciatoCampo(QObject* o)
{
    const bool maiuscole = cliente() || variazione_;
    if ((o == provincia_ && maiuscole) || o == codiceFiscale_) {
        auto* e = static_cast<QLineEdit*>(o);
        e->setText(e->text().toUpper());
    } else if (o == ragioneSociale_ && !variazione_) {
        if (nomeGiaRegistrato(ragioneSociale_->text()))
            ragioneSociale_->setFocus();
    } else if (o == partitaIva_ && !variazione_) {
        avvisaPartitaIva(partitaIva_->text(), cliente() ? QStringLiteral("c") : QStringLiteral("f"));
    } else if (o == datauf_) {
        if (datauf_->vuoto()) {
            datauf_->setInputMask(QString());
            datauf_->clear();
        } else {
            QString d = datauf_->testo();
            if (!controlladatalibera(d))
                datauf_->setFocus();
        }
    } else if (o == nome_) {
        caricaNome();
    }
}

bool FinestraScheda::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == nome_) {
            suggerimentoricerca();
            nome_->setStyleSheet(QStringLiteral("background:#FFFFC0"));
        } else if (o == datauf_ && datauf_->inputMask().isEmpty()) {
            datauf_->setInputMask(QStringLiteral("00/00/0000;_"));
        }
    } else if (e->type() == QEvent::FocusOut) {
        // A message box or a menu taking the focus is no leaving of the box.
        const auto r = static_cast<QFocusEvent*>(e)->reason();
        if (!controllando_ && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            controllando_ = true;
            lasciatoCampo(o);
            controllando_ = false;
        }
    } else if (e->type() == QEvent::KeyPress && o == nome_) {
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        contesto().consegne.sceltaricerca.clear();
    }
    return QWidget::eventFilter(o, e);
}

void FinestraScheda::closeEvent(QCloseEvent* e)
{
    if (variazione_)
        cancellasuggerimento();
    if (!cliente())
        contesto().consegne.modoagenti = 0;
    QWidget::closeEvent(e);
}

}  // namespace lumera
