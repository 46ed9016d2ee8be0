#include "parties/forms/scheda.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/caratteri.h"
#include "core/forms/registro.h"
#include "core/forms/rtfdocument.h"
#include "core/ui.h"
#include "duedates/duedates.h"
#include "ledger/forms/formeconto.h"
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
        text17_ = casella(this, "text17", kLunghezzaDescrizioneConto);
        text17_->setFont(QFont(QStringLiteral("Courier New")));
        label14_ = nominato(new QLabel(cliente() ? QStringLiteral("Cliente:")
                                                 : agente ? QStringLiteral("Agente:") : QStringLiteral("Fornitore:"),
                                       this),
                            "Label14");
        auto* riga = new QHBoxLayout;
        riga->addWidget(label14_);
        riga->addWidget(text17_, 1);
        v->addLayout(riga);
        text17_->installEventFilter(this);
        collegaTastiRicerca(
            text17_,
            [this] {
                const int membro = cliente() ? 2 : label14_->text() == u"Agente:" ? 4 : 8;
                const QString filtro = text17_->text();
                text17_->clear();
                text17_->setText(apriRicerca(membro, filtro, this));
                contesto().consegne.sceltaricerca.clear();
            },
            [this] {
                text17_->setText(apriPiuUsati(this));
                contesto().consegne.sceltaricerca.clear();
            });
    }

    sstab1_ = nominato(new QTabWidget(this), "SSTab1");
    sstab1_->addTab(paginaAnagrafica(), QStringLiteral("Anagrafica"));
    sstab1_->addTab(paginaParametri(), QStringLiteral("Parametri"));
    if (cliente())
        sstab1_->addTab(paginaAgenti(), QStringLiteral("Agenti"));
    sstab1_->addTab(paginaContabile(), QStringLiteral("Contabile"));
    sstab1_->addTab(paginaNote(), cliente() ? QStringLiteral("Note") : QStringLiteral("Note   "));
    sstab1_->addTab(paginaDestinazioni(), QStringLiteral("Destinaz. merce"));
    v->addWidget(sstab1_);

    command1_ = nominato(new QPushButton(QStringLiteral("&Registra"), this), "Command1");
    command2_ = nominato(new QPushButton(QStringLiteral("&Annulla"), this), "Command2");
    v->addLayout(rigaPulsanti({command1_, command2_}));
    connect(command1_, &QPushButton::clicked, this, [this] { registra(); });
    connect(command2_, &QPushButton::clicked, this, [this] { close(); });

    // The lists of the card.
    riempiPagamenti();
    for (int i = 0; i <= 50; ++i)
        combo1_->addItem(QString::number(i));
    if (cliente()) {
        combo2_->addItems(vociScontoCassa());
        riempiAgenti(agenti());
        for (const CodiceIva& c : codiciiva())
            if (c.voce.aliquota == 0)
                combo3_->addItem(c.voce.codice);
        combo3_->setCurrentIndex(-1);
    }
    svuota(true);
    if (variazione_) {
        Contesto& c = contesto();
        text17_->setText(c.consegne.contodaaprire);
        c.consegne.contodaaprire.clear();
        sstab1_->setEnabled(false);
        text17_->setFocus();
    } else {
        text1_->setFocus();
    }
    ui().setBusy(false);
}

QWidget* FinestraScheda::paginaAnagrafica()
{
    auto* p = new QWidget(this);
    text1_ = casella(p, "text1", 30);
    text2_ = casella(p, "text2", 30);
    text3_ = casella(p, "text3", 30);
    text5_ = casella(p, "text5", 25);
    text6_ = casella(p, "text6", 2);
    text4_ = nominato(new CampoNumerico(5, p), "text4");
    text7_ = nominato(new CampoNumerico(11, p), "text7");
    text8_ = casella(p, "text8", 16);
    text9_ = casella(p, "text9", 16);
    text10_ = casella(p, "Text10", 30);
    text11_ = nominato(new CampoNumerico(5, p), "text11");
    text12_ = nominato(new CampoNumerico(5, p), "text12");
    text13_ = casella(p, "text13", 24);
    text14_ = casella(p, "text14", 24);
    auto* f = new QFormLayout(p);
    f->addRow(QStringLiteral("Ragione sociale"), text1_);
    f->addRow(QString(), text2_);
    f->addRow(QStringLiteral("Indirizzo"), text3_);
    f->addRow(QStringLiteral("Città"), text5_);
    f->addRow(QStringLiteral("Prov."), text6_);
    f->addRow(QStringLiteral("CAP"), text4_);
    f->addRow(QStringLiteral("Partita iva"), text7_);
    f->addRow(QStringLiteral("Partita iva estero"), text8_);
    f->addRow(QStringLiteral("Codice fiscale"), text9_);
    f->addRow(QStringLiteral("Banca"), text10_);
    f->addRow(QStringLiteral("ABI"), text11_);
    f->addRow(QStringLiteral("CAB"), text12_);
    f->addRow(QStringLiteral("Tel."), text13_);
    f->addRow(QStringLiteral("Fax"), text14_);
    for (QWidget* w : {static_cast<QWidget*>(text1_), static_cast<QWidget*>(text6_), static_cast<QWidget*>(text7_),
                       static_cast<QWidget*>(text9_), static_cast<QWidget*>(text14_)})
        w->installEventFilter(this);
    return p;
}

QWidget* FinestraScheda::paginaParametri()
{
    auto* p = new QWidget(this);
    list1_ = nominato(new QListWidget(p), "List1");
    combo1_ = nominato(new QComboBox(p), "Combo1");
    combo2_ = nominato(new QComboBox(p), "Combo2");
    combo3_ = nominato(new QComboBox(p), "Combo3");
    check1_ = nominato(new QCheckBox(QStringLiteral("Addebito spese bollo"), p), "Check1");
    check2_ = nominato(new QCheckBox(QStringLiteral("Esente iva"), p), "Check2");
    check3_ = nominato(new QCheckBox(QStringLiteral("Sospensione iva"), p), "Check3");
    check4_ = nominato(new QCheckBox(QStringLiteral("Automatico"), p), "Check4");
    text19_ = casella(p, "text19", 10);
    text20_ = casella(p, "text20", 10);
    text15_ = casella(p, cliente() ? "text15" : "text30", 10);
    text16_ = casella(p, "text16", 10);
    for (int i = 0; i < 3; ++i)
        sconti_[size_t(i)] = casella(p, i == 0 ? "sconto1" : i == 1 ? "sconto2" : "sconto3", 3);
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { riempiPagamenti(); });

    auto* g = new QGridLayout(p);
    auto* pagamento = new QGroupBox(QStringLiteral("Pagamento"), p);
    auto* pv = new QVBoxLayout(pagamento);
    pv->addWidget(list1_);
    g->addWidget(pagamento, 0, 0, 2, 1);
    auto* statistiche = new QGroupBox(QStringLiteral("Statistiche"), p);
    auto* sf = new QFormLayout(statistiche);
    sf->addRow(cliente() ? QStringLiteral("Tipo cliente") : QStringLiteral("Tipo fornitore"), text19_);
    sf->addRow(cliente() ? QStringLiteral("Campo libero 1") : QStringLiteral("Campo libero"), text15_);
    g->addWidget(statistiche, 0, 1);
    auto* listino = new QFormLayout;
    listino->addRow(cliente() ? QStringLiteral("Listino prezzi") : QStringLiteral("Listino prezzi:"), combo1_);
    g->addLayout(listino, 1, 1);
    if (!cliente()) {
        for (QWidget* w : std::initializer_list<QWidget*>{combo2_, combo3_, check1_, check2_, check3_, check4_, text20_,
                                                          text16_, sconti_[0], sconti_[1], sconti_[2]})
            w->hide();
        return p;
    }
    pv->addWidget(new QLabel(QStringLiteral("Sconto cassa"), pagamento));
    pv->addWidget(combo2_);
    sf->addRow(QStringLiteral("Zona"), text20_);
    sf->addRow(QStringLiteral("Campo libero 2"), text16_);
    auto* iva = new QGroupBox(QStringLiteral("Iva"), p);
    auto* iv = new QFormLayout(iva);
    iv->addRow(check2_);
    iv->addRow(QStringLiteral("Codice"), combo3_);
    iv->addRow(check3_);
    g->addWidget(iva, 2, 0);
    auto* sconti = new QGroupBox(QStringLiteral("Sconti/Maggiorazioni"), p);
    auto* sh = new QHBoxLayout(sconti);
    for (QLineEdit* s : sconti_)
        sh->addWidget(s);
    sh->addWidget(check4_);
    g->addWidget(sconti, 2, 1);
    g->addWidget(check1_, 3, 0);
    connect(check2_, &QCheckBox::toggled, this, [this](bool b) { esente(b); });
    connect(check3_, &QCheckBox::toggled, this, [this](bool b) { sospensione(b); });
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
    text21_ = casella(p, "text21", 30);
    text22_ = casella(p, "text22", 30);
    text23_ = casella(p, "text23", 30);
    spin_ = nominato(new QSpinBox(p), "Spin");
    spin_->setRange(1, kDestinazioni);
    label30_ = nominato(new QLabel(QStringLiteral("1"), p), "Label30");
    auto* f = new QFormLayout(p);
    auto* numero = new QHBoxLayout;
    numero->addWidget(label30_);
    numero->addWidget(spin_);
    numero->addStretch();
    f->addRow(numero);
    f->addRow(QStringLiteral("Nominativo"), text21_);
    f->addRow(QStringLiteral("Indirizzo"), text22_);
    f->addRow(variazione_ && !cliente() ? QStringLiteral("Citta") : QStringLiteral("Città"), text23_);
    connect(spin_, &QSpinBox::valueChanged, this, [this](int n) { mostraDestinazione(n); });
    // Every change is kept under the number the label shows.
    auto conserva = [this](QLineEdit* e, QString Destinazione::*campo) {
        connect(e, &QLineEdit::textChanged, this, [this, campo](const QString& t) {
            if (!mostrandoDestinazione_)
                destinazioni_[size_t(label30_->text().toInt())].*campo = t;
        });
    };
    conserva(text21_, &Destinazione::nome);
    conserva(text22_, &Destinazione::indirizzo);
    conserva(text23_, &Destinazione::citta);
    return p;
}

void FinestraScheda::riempiPagamenti()
{
    list1_->clear();
    for (const QString& d : elencocondizioni())
        list1_->addItem(d);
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
    label30_->setText(QString::number(n));
    mostrandoDestinazione_ = true;
    text21_->setText(destinazioni_[size_t(n)].nome);
    text22_->setText(destinazioni_[size_t(n)].indirizzo);
    text23_->setText(destinazioni_[size_t(n)].citta);
    mostrandoDestinazione_ = false;
}

void FinestraScheda::esente(bool spuntato)
{
    if (spuntato)
        check3_->setChecked(false);
    combo3_->setEnabled(spuntato);
}

void FinestraScheda::sospensione(bool spuntato)
{
    if (spuntato)
        check2_->setChecked(false);
}

SchedaAnagrafica FinestraScheda::scheda() const
{
    SchedaAnagrafica s;
    s.ragionesociale = text1_->text();
    s.ragionesociale2 = text2_->text();
    s.indirizzo = text3_->text();
    s.cap = text4_->text();
    s.citta = text5_->text();
    s.provincia = text6_->text();
    s.partitaiva = text7_->text();
    s.partitaivaestero = text8_->text();
    s.codicefiscale = text9_->text();
    s.banca = text10_->text();
    s.abi = text11_->text();
    s.cab = text12_->text();
    s.telefono = text13_->text();
    s.fax = text14_->text();
    s.pagamento = rigaScelta(list1_);
    s.listino = combo1_->currentIndex() < 0 ? 0 : combo1_->currentText().toInt();
    s.tipologia = text19_->text();
    s.campolibero1 = text15_->text();
    s.note = rtfdadocumento(*note_->document());
    saldoiniz_->prendiValore();
    s.saldoiniziale = valore(saldoiniz_);
    s.destinazioni = destinazioni_;
    if (!cliente())
        return s;
    s.scontocassa = combo2_->currentIndex() < 0 ? QStringLiteral("0") : combo2_->currentText();
    s.esenteiva = check2_->isChecked();
    s.sospensioneiva = check3_->isChecked();
    s.codiva = combo3_->currentText();
    s.zona = text20_->text();
    s.campolibero2 = text16_->text();
    for (size_t i = 0; i < 3; ++i)
        s.sconti[i] = sconti_[i]->text();
    s.scontoautomatico = check4_->isChecked();
    s.addebitobollo = check1_->isChecked();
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
    text1_->setText(s.ragionesociale);
    text2_->setText(s.ragionesociale2);
    text3_->setText(s.indirizzo);
    text4_->setText(s.cap);
    text5_->setText(s.citta);
    text6_->setText(s.provincia);
    text7_->setText(s.partitaiva);
    text8_->setText(s.partitaivaestero);
    text9_->setText(s.codicefiscale);
    text10_->setText(s.banca);
    text11_->setText(s.abi);
    text12_->setText(s.cab);
    text13_->setText(s.telefono);
    text14_->setText(s.fax);
    selezionaRiga(list1_, s.pagamento);
    combo1_->setCurrentIndex(s.listino);
    text19_->setText(s.tipologia);
    text15_->setText(s.campolibero1);
    documentodartf(s.note, *note_->document());
    saldoiniz_->setValore(s.saldoiniziale.toDouble());
    destinazioni_ = s.destinazioni;
    spin_->setValue(1);
    mostraDestinazione(1);
    if (!cliente())
        return;
    combo2_->setCurrentIndex(std::max(0, combo2_->findText(s.scontocassa)));
    // In this order: the later one unticks the other.
    check2_->setChecked(s.esenteiva);
    check3_->setChecked(s.sospensioneiva);
    combo3_->setCurrentIndex(combo3_->findText(s.codiva, Qt::MatchExactly | Qt::MatchCaseSensitive));
    text20_->setText(s.zona);
    text16_->setText(s.campolibero2);
    for (size_t i = 0; i < 3; ++i)
        sconti_[i]->setText(s.sconti[i]);
    check4_->setChecked(s.scontoautomatico);
    check1_->setChecked(s.addebitobollo);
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
    for (QLineEdit* e : {text1_, text2_, text3_, text5_, text6_, text8_, text9_, text10_, text13_, text14_, text19_,
                         text20_, text15_, text16_, sconti_[0], sconti_[1], sconti_[2]})
        e->clear();
    for (QLineEdit* e : {static_cast<QLineEdit*>(text4_), static_cast<QLineEdit*>(text7_),
                         static_cast<QLineEdit*>(text11_), static_cast<QLineEdit*>(text12_)})
        e->clear();
    for (CampoImporto* c : {saldoiniz_, fido_, fattap_})
        c->setValore(0), c->clear();
    datauf_->setInputMask(QString());
    datauf_->clear();
    note_->clear();
    destinazioni_ = {};
    spin_->setValue(1);
    mostraDestinazione(1);
    const bool tieniScelte = !tutto && !cliente();
    if (!tieniScelte) {
        list1_->clearSelection();
        list1_->setCurrentRow(-1);
        combo1_->setCurrentIndex(0);
    }
    if (cliente()) {
        combo2_->setCurrentIndex(0);
        for (QCheckBox* c : {check1_, check2_, check3_, check4_})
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
            combo3_->setCurrentIndex(-1);
            combo3_->setEnabled(true);
        }
    }
    sstab1_->setCurrentIndex(0);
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

void FinestraScheda::registraNuova()
{
    const SchedaAnagrafica s = scheda();
    if (!s.ragionesociale.isEmpty())
        contesto().consegne.contodaaprire = s.ragionesociale;
    const RisultatoVoce e = registraScheda(s, genereCorrente());
    if (e.esito == EsitoVoce::Rifiutata) {
        sstab1_->setCurrentIndex(0);
        if (e.rifiuto == Rifiuto::DescrizioneGiaRegistrata)
            text1_->setFocus();
        return;
    }
    if (e.esito != EsitoVoce::Registrata)
        return;  // nothing written: the card keeps what was typed
    svuota(false);
    text1_->setFocus();
}

void FinestraScheda::registraVariazione()
{
    if (chiave_.isEmpty()) {
        // Nothing loaded: the empty name.
        ui().beep();
        ui().message(QStringLiteral("Non è stata inserita la ragione sociale"),
                     cliente() ? QStringLiteral("Errore") : QString(), Icon::Exclamation);
        sstab1_->setCurrentIndex(0);
        return;
    }
    const EsitoVariazioneScheda e = variaScheda(chiave_, nomeCaricato_, scheda(), cliente() ? Genere::Cliente : Genere::Fornitore);
    if (e == EsitoVariazioneScheda::Rifiutata) {
        sstab1_->setCurrentIndex(0);
        if (!text1_->text().trimmed().isEmpty())
            text1_->setFocus();
        return;
    }
    if (e != EsitoVariazioneScheda::Variata)
        return;  // kept loaded with what was typed
    chiave_.clear();
    nomeCaricato_.clear();
    svuota(true);
    sstab1_->setEnabled(false);
    text17_->clear();
    text17_->setFocus();
}

void FinestraScheda::caricaNome()
{
    cancellasuggerimento();
    text17_->setStyleSheet(QString());
    const QString nome = text17_->text();
    if (nome.isEmpty())
        return;
    const CaricamentoScheda c = caricaScheda(nome, cliente() ? Genere::Cliente : Genere::Fornitore);
    if (!c.caricata()) {
        ui().beep();
        text17_->setFocus();
        return;
    }
    chiave_ = c.ricerca.chiave;
    nomeCaricato_ = c.ricerca.voce.descrizione;
    svuota(true);
    sstab1_->setEnabled(true);
    impostaScheda(c.scheda);
    text1_->setFocus();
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
    if ((o == text6_ || o == text9_) && maiuscole) {
        auto* e = static_cast<QLineEdit*>(o);
        e->setText(e->text().toUpper());
    } else if (o == text1_ && !variazione_) {
        if (nomeGiaRegistrato(text1_->text()))
            text1_->setFocus();
    } else if (o == text7_ && !variazione_) {
        avvisaPartitaIva(text7_->text(), cliente() ? QStringLiteral("c") : QStringLiteral("f"));
    } else if (o == datauf_) {
        if (datauf_->vuoto()) {
            datauf_->setInputMask(QString());
            datauf_->clear();
        } else {
            QString d = datauf_->testo();
            if (!controlladatalibera(d))
                datauf_->setFocus();
        }
    } else if (o == text17_) {
        caricaNome();
    }
}

bool FinestraScheda::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == text17_) {
            suggerimentoricerca();
            text17_->setStyleSheet(QStringLiteral("background:#FFFFC0"));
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
    } else if (e->type() == QEvent::KeyPress && o == text17_) {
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
