#include "documents/forms/bollariepilogativa.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/forms/abbandono.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "documents/forms/riepilogo.h"
#include "documents/forms/riquadrospedizione.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/controparti.h"
#include "ledger/forms/campoconto.h"
#include "vat/codiciiva.h"

#include <QFormLayout>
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
    const QFontMetrics fisso(fontFisso());
    elenco_->setMinimumSize(fisso.horizontalAdvance(QString(62, QLatin1Char('0'))),
                            6 * fisso.lineSpacing() + 2 * elenco_->frameWidth());

    auto* estremi = nominato(new QGroupBox(QStringLiteral("Estremi bolla vendita")), QStringLiteral("Frame2"));
    numero_ = nominato(new CampoNumerico(6), QStringLiteral("text1"));
    data_ = nominato(new CampoData, QStringLiteral("text2"));
    data_->setPreset(CampoData::Preset::Mai);
    auto* fe = new QFormLayout(estremi);
    fe->addRow(QStringLiteral("Numero:"), numero_);
    fe->addRow(QStringLiteral("Data:"), data_);

    spedizione_ = nominato(new RiquadroSpedizione({.dataAlFuoco = true,
                                                   .maschereAlFuoco = true,
                                                   .causaleInTesta = true,
                                                   .riquadriOpzioni = true,
                                                   .fontFisso = true,
                                                   .nomeVettori = "List2"}),
                           QStringLiteral("Frame3"));
    spedizione_->causale()->setText(QStringLiteral("Vendita"));

    auto* basso = rigaOkAnnulla(this, ok_, annulla_);
    connect(ok_, &QPushButton::clicked, this, [this] { registra(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });

    // The list and the note's number beside it; the shipping block, as wide
    // as the window, below them.
    auto* colonnaElenco = new QWidget;
    auto* sinistra = new QVBoxLayout(colonnaElenco);
    sinistra->setContentsMargins(0, 0, 0, 0);
    auto* fc = new QFormLayout;
    fc->addRow(nominato(new QLabel(QStringLiteral("Cliente")), QStringLiteral("Label1")), cliente_);
    sinistra->addLayout(fc);
    sinistra->addWidget(frameTipo);
    sinistra->addWidget(intestazione);
    sinistra->addWidget(elenco_, 1);
    auto* alto = new QHBoxLayout;
    alto->addWidget(colonnaElenco, 1);
    alto->addWidget(estremi, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout(this);
    v->addLayout(alto, 1);
    v->addWidget(spedizione_);
    v->addLayout(basso);

    // What the load fills: the VAT slots, today.
    caricaSlot(slot_, archivioCodiciIva(), kPosizioneSlotBolla);
    data_->setTesto(contesto().sessione.dataoggi);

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
            rifiuto(QStringLiteral("Il numero %1 è già stato usato").arg(n));
            tornaA(numero_);
        }
    });
    allUscita(data_, [this] {
        QString t = data_->testo();
        if (dataNonInserita(t))
            t = contesto().sessione.dataoggi;
        data_->setTesto(t);
        if (!controlladata(t))
            tornaA(data_);
    });
    for (QLineEdit* c : {static_cast<QLineEdit*>(cliente_), static_cast<QLineEdit*>(numero_),
                         static_cast<QLineEdit*>(data_)})
        conMenuModifica(c);
    std::vector<QWidget*> ordine{cliente_, conferme_, proforma_, elenco_, numero_, data_};
    for (QWidget* w : spedizione_->ordine())
        ordine.push_back(w);
    ordine.push_back(ok_);
    ordine.push_back(annulla_);
    catenaTab(ordine);
    cliente_->setFocus();
    abbandono_ = new DomandaAbbandono(this);
}

FinestraBollaRiepilogativa::~FinestraBollaRiepilogativa() { abilitaVoci(kVociEscluse, true); }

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

void FinestraBollaRiepilogativa::registra()
{
    BollaRiepilogativa b;
    b.documento = slot_;
    Documento& d = b.documento;
    d.nomeparte = cliente_->text();
    d.numero = numero_->text();
    d.data = data_->testo();
    d.spedizione = spedizione_->caselle();
    d.riganote = spedizione_->riganote()->text();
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
    spedizione_->azzeraColli();
    numero_->clear();
    cliente_->clear();
    elenco_->clear();
    if (abbandono_)
        if (abbandono_)
            abbandono_->pulita();
    tornaA(cliente_);
}

void FinestraBollaRiepilogativa::keyPressEvent(QKeyEvent* e)
{
    if (okAnnullaDaTastiera(this, e, [this] { registra(); }))
        return;
    QWidget::keyPressEvent(e);
}

}  // namespace lumera
