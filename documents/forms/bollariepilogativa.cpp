#include "documents/forms/bollariepilogativa.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "documents/forms/riepilogo.h"
#include "core/ui.h"
#include "ledger/controparti.h"
#include "ledger/forms/campoconto.h"
#include "vat/codiciiva.h"

#include <QButtonGroup>
#include <QComboBox>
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
#include <QVBoxLayout>

namespace lumera {
namespace {

// The items kept closed while the window stands.
constexpr std::initializer_list<const char*> kVociEscluse = {"mt3", "mt1", "mt7"};

// Rows start with blanks: Space ticks the current row and searches for
// nothing, or it would tick the next row too.
class ListaSpunte : public QListWidget {
public:
    void keyboardSearch(const QString& testo) override
    {
        if (!testo.trimmed().isEmpty())
            QListWidget::keyboardSearch(testo);
    }
};

bool senzaData(const QString& t) { return t.isEmpty() || t == QLatin1String("__/__/____") || t == QLatin1String("//"); }

}  // namespace

FinestraBollaRiepilogativa::FinestraBollaRiepilogativa(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BVRIEP"));
    setWindowTitle(QStringLiteral("Bolla vendita riepilogativa"));
    BusyScope clessidra;
    abilitaVoci(kVociEscluse, false);

    cliente_ = nominato(new CampoConto(2, kTipiCliente), QStringLiteral("text5"));
    cliente_->setMaxLength(30);
    auto* frameTipo = nominato(new QGroupBox, QStringLiteral("Frame1"));
    conferme_ = nominato(new QRadioButton(QStringLiteral("Conferma ordine")), QStringLiteral("Option1"));
    proforma_ = nominato(new QRadioButton(QStringLiteral("Bolla proforma")), QStringLiteral("Option2"));
    auto* ht = new QHBoxLayout(frameTipo);
    ht->addWidget(conferme_);
    ht->addWidget(proforma_);
    conferme_->setChecked(true);
    auto* intestazione = nominato(new QLabel(intestazioneSorgenti()), QStringLiteral("Label2"));
    intestazione->setFont(fontFisso());
    elenco_ = nominato(new ListaSpunte, QStringLiteral("List1"));
    elenco_->setFont(fontFisso());
    elenco_->setSelectionMode(QAbstractItemView::MultiSelection);
    elenco_->setMinimumWidth(QFontMetrics(fontFisso()).horizontalAdvance(QString(62, QLatin1Char('0'))));

    auto* estremi = nominato(new QGroupBox(QStringLiteral("Estremi bolla vendita")), QStringLiteral("Frame2"));
    numero_ = nominato(new CampoNumerico(6), QStringLiteral("text1"));
    data_ = nominato(new CampoData, QStringLiteral("text2"));
    data_->setPreset(CampoData::Preset::Mai);
    auto* fe = new QFormLayout(estremi);
    fe->addRow(QStringLiteral("Numero:"), numero_);
    fe->addRow(QStringLiteral("Data:"), data_);

    auto* spedizione = nominato(new QGroupBox(QStringLiteral("Dati spedizione")), QStringLiteral("Frame3"));
    causale_ = nominato(new QLineEdit(QStringLiteral("Vendita")), QStringLiteral("Text10"));
    causale_->setMaxLength(20);
    auto* frameMezzo = nominato(new QGroupBox, QStringLiteral("Frame4"));
    auto* hm = new QHBoxLayout(frameMezzo);
    const char* mezzi[] = {"Mittente", "Vettore", "Destinat."};
    auto* gm = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* b = nominato(new QRadioButton(QString::fromLatin1(mezzi[i])), QStringLiteral("Option%1").arg(12 + i));
        mezzi_[std::size_t(i)] = b;
        gm->addButton(b);
        hm->addWidget(b);
        connect(b, &QRadioButton::toggled, this, [this](bool si) {
            if (si)
                sceltoMezzo();
        });
    }
    auto* framePorto = nominato(new QGroupBox, QStringLiteral("Frame5"));
    auto* hp = new QHBoxLayout(framePorto);
    porti_[0] = nominato(new QRadioButton(QStringLiteral("Porto franco")), QStringLiteral("Option15"));
    porti_[1] = nominato(new QRadioButton(QStringLiteral("Porto ass.")), QStringLiteral("Option16"));
    auto* gp = new QButtonGroup(this);
    for (QRadioButton* p : porti_) {
        gp->addButton(p);
        hp->addWidget(p);
    }
    vettori_ = nominato(new QListWidget, QStringLiteral("List2"));
    vettori_->setFont(fontFisso());
    etichettaVettori_ = nominato(new QLabel(QStringLiteral("Vettore")), QStringLiteral("Label6"));
    etichettaNome_ = nominato(new QLabel(QStringLiteral("Nominativo")), QStringLiteral("Label7"));
    etichettaVia_ = nominato(new QLabel(QStringLiteral("Indirizzo")), QStringLiteral("Label8"));
    nomeVettore_ = nominato(new QLineEdit, QStringLiteral("text11"));
    viaVettore_ = nominato(new QLineEdit, QStringLiteral("text12"));
    for (QLineEdit* c : {nomeVettore_, viaVettore_}) {
        c->setMaxLength(30);
        allargaPerTesto(c);
    }
    aspetto_ = nominato(new QComboBox, QStringLiteral("Combo1"));
    aspetto_->setEditable(true);
    aspetto_->setInsertPolicy(QComboBox::NoInsert);
    aspetto_->setFont(fontFisso());
    colli_ = nominato(new CampoImporto({kCifreColli, kDecimaliColli, false, false, false}), QStringLiteral("text13"));
    const FormatoImporto peso{kCifrePeso, kDecimaliPeso, false, false, false};
    pesoNetto_ = nominato(new CampoImporto(peso), QStringLiteral("text14"));
    pesoLordo_ = nominato(new CampoImporto(peso), QStringLiteral("text15"));
    dataTrasporto_ = nominato(new CampoData, QStringLiteral("text16"));
    dataTrasporto_->setPreset(CampoData::Preset::Mai);
    dataTrasporto_->setInputMask(QString());
    ora_ = nominato(new QLineEdit, QStringLiteral("text17"));
    riganote_ = nominato(new QLineEdit, QStringLiteral("Riganote"));
    riganote_->setMaxLength(50);
    allargaPerTesto(riganote_);
    // Each column a widget of its own: the reading order (and Tab) takes a
    // column whole before the next.
    auto* colonnaVettore = new QWidget;
    auto* gs = new QGridLayout(colonnaVettore);
    gs->setContentsMargins(0, 0, 0, 0);
    gs->addWidget(new QLabel(QStringLiteral("Causale")), 0, 0);
    gs->addWidget(causale_, 0, 1);
    gs->addWidget(frameMezzo, 1, 0, 1, 2);
    gs->addWidget(framePorto, 2, 0, 1, 2);
    gs->addWidget(etichettaVettori_, 3, 0);
    gs->addWidget(vettori_, 3, 1);
    gs->addWidget(etichettaNome_, 4, 0);
    gs->addWidget(nomeVettore_, 4, 1);
    gs->addWidget(etichettaVia_, 5, 0);
    gs->addWidget(viaVettore_, 5, 1);
    auto* colonnaColli = new QWidget;
    auto* fs = new QFormLayout(colonnaColli);
    fs->setContentsMargins(0, 0, 0, 0);
    fs->addRow(QStringLiteral("Aspetto esteriore"), aspetto_);
    fs->addRow(QStringLiteral("N.colli"), colli_);
    fs->addRow(QStringLiteral("Peso netto"), pesoNetto_);
    fs->addRow(QStringLiteral("Peso lordo"), pesoLordo_);
    fs->addRow(QStringLiteral("Data"), dataTrasporto_);
    fs->addRow(QStringLiteral("Ora"), ora_);
    auto* hs = new QHBoxLayout(spedizione);
    hs->addWidget(colonnaVettore);
    hs->addWidget(colonnaColli, 0, Qt::AlignTop);

    auto* basso = rigaOkAnnulla(this, ok_, annulla_);
    connect(ok_, &QPushButton::clicked, this, [this] { registra(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });

    auto* colonnaElenco = new QWidget;
    auto* sinistra = new QVBoxLayout(colonnaElenco);
    sinistra->setContentsMargins(0, 0, 0, 0);
    auto* fc = new QFormLayout;
    fc->addRow(nominato(new QLabel(QStringLiteral("Cliente")), QStringLiteral("Label1")), cliente_);
    sinistra->addLayout(fc);
    sinistra->addWidget(frameTipo);
    sinistra->addWidget(intestazione);
    sinistra->addWidget(elenco_, 1);
    auto* colonnaBolla = new QWidget;
    auto* destra = new QVBoxLayout(colonnaBolla);
    destra->setContentsMargins(0, 0, 0, 0);
    destra->addWidget(estremi);
    destra->addWidget(spedizione);
    auto* alto = new QHBoxLayout;
    alto->addWidget(colonnaElenco, 1);
    alto->addWidget(colonnaBolla);
    auto* v = new QVBoxLayout(this);
    v->addLayout(alto);
    auto* fn = new QFormLayout;
    fn->addRow(QStringLiteral("Riga di note"), riganote_);
    v->addLayout(fn);
    v->addLayout(basso);

    // What the load fills: carriers and appearances, the VAT slots, today.
    const RecParametri& p = parametri();
    for (std::size_t i = 0; i < p.vettore.size(); ++i)
        if (!p.vettore[i].isEmpty()) {
            auto* voce = new QListWidgetItem(p.vettore[i], vettori_);
            voce->setData(Qt::UserRole, int(i));
        }
    for (const QString& c : p.colli)
        if (!c.isEmpty())
            aspetto_->addItem(c);
    aspetto_->setCurrentIndex(-1);
    caricaSlot(slot_, archivioCodiciIva(), kPosizioneSlotBolla);
    data_->setTesto(contesto().sessione.dataoggi);
    mezzi_[0]->setChecked(true);
    porti_[0]->setChecked(true);
    sceltoMezzo();

    connect(vettori_, &QListWidget::itemClicked, this, [this](QListWidgetItem* voce) {
        DatiSpedizione s;
        s.nomevettore = nomeVettore_->text();
        s.indirizzovettore = viaVettore_->text();
        scegliVettore(s, parametri(), voce->data(Qt::UserRole).toInt());
        nomeVettore_->setText(s.nomevettore);
        viaVettore_->setText(s.indirizzovettore);
    });
    // Entering the customer empties the list; leaving it lists the kind chosen.
    alFuoco(cliente_, [this] { elenco_->clear(); });
    connect(cliente_, &CampoConto::contoAccettato, this, [this] { elenca(); });
    alFuoco(numero_, [this] {
        const std::int64_t n = numeroBollaProposto();
        if (n > 0)
            numero_->setNumero(n);
    });
    allUscita(numero_, [this] {
        const long long n = numero_->numero();
        if (n > 0 && n <= kMassimoNumeroDocumento && !numeroBollaLibero(n)) {
            ui().beep();
            tornaA(numero_);
        }
    });
    allUscita(data_, [this] {
        QString t = data_->testo();
        if (senzaData(t))
            t = contesto().sessione.dataoggi;
        data_->setTesto(t);
        if (!controlladata(t))
            tornaA(data_);
    });
    alFuoco(dataTrasporto_, [this] {
        dataTrasporto_->setInputMask(QStringLiteral("00/00/0000;_"));
        dataTrasporto_->setTesto(contesto().sessione.dataoggi);
        dataTrasporto_->setCursorPosition(0);
    });
    allUscita(dataTrasporto_, [this] {
        QString t = dataTrasporto_->testo();
        if (senzaData(t)) {
            dataTrasporto_->setInputMask(QString());
            dataTrasporto_->clear();
        } else if (!controlladata(t)) {
            tornaA(dataTrasporto_);
        }
    });
    alFuoco(ora_, [this] { ora_->setInputMask(QStringLiteral("00.00;_")); });
    allUscita(ora_, [this] {
        const QString t = ora_->displayText();
        if (t.isEmpty() || t == QLatin1String(kOraVuota)) {
            ora_->setInputMask(QString());
            ora_->clear();
        } else if (!controllaora(t)) {
            tornaA(ora_);
        }
    });
    for (QLineEdit* c : {static_cast<QLineEdit*>(cliente_), static_cast<QLineEdit*>(numero_),
                         static_cast<QLineEdit*>(data_), causale_, nomeVettore_, viaVettore_,
                         static_cast<QLineEdit*>(colli_), static_cast<QLineEdit*>(pesoNetto_),
                         static_cast<QLineEdit*>(pesoLordo_), static_cast<QLineEdit*>(dataTrasporto_), ora_, riganote_})
        conMenuModifica(c);
    catenaTab({cliente_, conferme_, proforma_, elenco_, numero_, data_, causale_, mezzi_[0], mezzi_[1], mezzi_[2],
               porti_[0], porti_[1], vettori_, nomeVettore_, viaVettore_, aspetto_, colli_, pesoNetto_, pesoLordo_,
               dataTrasporto_, ora_, riganote_, ok_, annulla_});
    cliente_->setFocus();
}

FinestraBollaRiepilogativa::~FinestraBollaRiepilogativa() { abilitaVoci(kVociEscluse, true); }

void FinestraBollaRiepilogativa::sceltoMezzo()
{
    const bool vettore = mezzi_[1]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{vettori_, nomeVettore_, viaVettore_, etichettaVettori_,
                                                      etichettaNome_, etichettaVia_})
        w->setEnabled(vettore);
}

void FinestraBollaRiepilogativa::elenca()
{
    elenco_->clear();
    const QString chiave = cliente_->chiave();
    if (chiave.isEmpty())
        return;
    BusyScope clessidra;
    const ElencoSorgenti e = elencoSorgenti(
        chiave, proforma_->isChecked() ? SorgenteBolla::Proforma : SorgenteBolla::Conferma, contesto().sessione.edizione);
    elenco_->addItems(e.righe);
}

DatiSpedizione FinestraBollaRiepilogativa::spedizione() const
{
    DatiSpedizione s;
    s.porto = porti_[1]->isChecked() ? 2 : 1;
    for (int n = 1; n <= 3; ++n)
        if (mezzi_[std::size_t(n - 1)]->isChecked())
            s.trasportoamezzo = n;
    s.nomevettore = nomeVettore_->text();
    s.indirizzovettore = viaVettore_->text();
    s.aspettoesteriore = aspetto_->currentText();
    for (auto [campo, valore] : {std::pair{colli_, &s.colli}, std::pair{pesoNetto_, &s.pesonetto},
                                 std::pair{pesoLordo_, &s.pesolordo}}) {
        campo->prendiValore();
        *valore = campo->valore();
    }
    s.causaletrasporto = causale_->text();
    const QString data = dataTrasporto_->testo();
    s.datatrasporto = senzaData(data) ? QString() : data;
    const QString ora = ora_->displayText();
    s.oratrasporto = ora == QLatin1String(kOraVuota) ? QString() : ora;
    return s;
}

void FinestraBollaRiepilogativa::registra()
{
    BollaRiepilogativa b;
    b.documento = slot_;
    Documento& d = b.documento;
    d.nomeparte = cliente_->text();
    d.numero = numero_->text();
    d.data = data_->testo();
    d.spedizione = spedizione();
    d.riganote = riganote_->text();
    b.tipo = proforma_->isChecked() ? SorgenteBolla::Proforma : SorgenteBolla::Conferma;
    for (int i = 0; i < elenco_->count(); ++i)
        if (elenco_->item(i)->isSelected())
            b.chiavi.push_back(elenco_->item(i)->text().right(8));
    b.totali = regoleTotali(parametri(), contesto().sessione.edizione);
    EsitoBolla e;
    {
        BusyScope clessidra;
        e = registraBollaRiepilogativa(b);
    }
    if (!e.registrato()) {
        switch (e.rifiuto.campo) {
        case CampoDocumento::Numero: tornaA(numero_); break;
        case CampoDocumento::Parte: tornaA(cliente_); break;
        case CampoDocumento::Data: tornaA(data_); break;
        default: break;
        }
        if (e.sorgenteMancante)
            elenca();
        return;
    }
    numero_->setNumero(e.numero);
    consegna_ = e.stampa;
    stampamodulo(consegna_);
    azzera();
}

void FinestraBollaRiepilogativa::azzera()
{
    for (QLineEdit* c : {static_cast<QLineEdit*>(colli_), static_cast<QLineEdit*>(pesoNetto_),
                         static_cast<QLineEdit*>(pesoLordo_), static_cast<QLineEdit*>(numero_),
                         static_cast<QLineEdit*>(cliente_), riganote_})
        c->clear();
    elenco_->clear();
    tornaA(cliente_);
}

void FinestraBollaRiepilogativa::keyPressEvent(QKeyEvent* e)
{
    if (okAnnullaDaTastiera(this, e, [this] { registra(); }))
        return;
    QWidget::keyPressEvent(e);
}

}  // namespace lumera
