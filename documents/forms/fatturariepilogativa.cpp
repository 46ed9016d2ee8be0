#include "documents/forms/fatturariepilogativa.h"

#include "company/parameters.h"
#include "core/context.h"
#include "core/forms/abbandono.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "documents/forms/riepilogo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "vat/codiciiva.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {
namespace {

// The items kept closed while the window stands.
constexpr std::initializer_list<const char*> kVociEscluse = {"mt3", "mt4", "mt1"};

}  // namespace

FinestraFatturaRiepilogativa::FinestraFatturaRiepilogativa(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RIEP"));
    setWindowTitle(QStringLiteral("Fatturazione riepilogativa"));
    BusyScope clessidra;
    abilitaVoci(kVociEscluse, false);

    clienti_ = nominato(new QListWidget, QStringLiteral("List1"));
    clienti_->setFont(fontFisso());
    clienti_->setMinimumWidth(QFontMetrics(fontFisso()).horizontalAdvance(QString(32, QLatin1Char('0'))));
    auto* estremi = nominato(new QGroupBox(QStringLiteral("Estremi fattura")), QStringLiteral("Frame1"));
    registro_ = nominato(new QLineEdit(QStringLiteral("1")), QStringLiteral("text3"));
    registro_->setMaxLength(2);
    registro_->setFixedWidth(misuraCasella(registro_, QStringLiteral("000")).width());
    numero_ = nominato(new CampoNumerico(6), QStringLiteral("text1"));
    data_ = nominato(new CampoData, QStringLiteral("text2"));
    data_->setPreset(CampoData::Preset::Mai);
    auto* fe = new QFormLayout(estremi);
    fe->addRow(nominato(new QLabel(QStringLiteral("Registro:")), QStringLiteral("Label2")), registro_);
    fe->addRow(nominato(new QLabel(QStringLiteral("Numero:")), QStringLiteral("Label3")), numero_);
    fe->addRow(nominato(new QLabel(QStringLiteral("Data:")), QStringLiteral("Label4")), data_);
    auto* basso = rigaOkAnnulla(this, ok_, annulla_);
    connect(ok_, &QPushButton::clicked, this, [this] { registra(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });

    auto* colonnaClienti = new QWidget;
    auto* vc = new QVBoxLayout(colonnaClienti);
    vc->setContentsMargins(0, 0, 0, 0);
    vc->addWidget(nominato(new QLabel(QStringLiteral("Cliente")), QStringLiteral("Label1")));
    vc->addWidget(clienti_, 1);
    auto* alto = new QHBoxLayout;
    alto->addWidget(colonnaClienti, 1);
    alto->addWidget(estremi, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout(this);
    v->addLayout(alto);
    v->addLayout(basso);

    clienti_->addItems(clientiConBolle().nomi);
    caricaSlot(slot_, archivioCodiciIva(), kPosizioneSlotFattura);
    data_->setTesto(contesto().sessione.dataoggi);
    proponiNumero();

    connect(clienti_, &QListWidget::itemClicked, this, [this] { proponiNumero(); });
    alFuoco(numero_, [this] { proponiNumero(); });
    allUscita(numero_, [this] {
        const long long n = numero_->numero();
        if (n > 0 && n <= kMassimoNumeroDocumento && !numeroFatturaLibero(registro_->text(), n)) {
            rifiuto(QStringLiteral("Il numero %1 è già stato usato").arg(n));
            tornaA(numero_);
        }
    });
    allUscita(data_, [this] {
        QString t = dataLasciata(data_->testo(), contesto().sessione.dataoggi);
        data_->setTesto(t);
        if (!controlladata(t))
            tornaA(data_);
    });
    allUscita(registro_, [this] { registro_->setText(registroLasciato(registro_->text())); });
    for (QLineEdit* c : {registro_, static_cast<QLineEdit*>(numero_), static_cast<QLineEdit*>(data_)})
        conMenuModifica(c);
    catenaTab({clienti_, registro_, numero_, data_, ok_, annulla_});
    clienti_->setFocus();
    abbandono_ = new DomandaAbbandono(this);
}

FinestraFatturaRiepilogativa::~FinestraFatturaRiepilogativa() { abilitaVoci(kVociEscluse, true); }

void FinestraFatturaRiepilogativa::proponiNumero()
{
    const std::int64_t n = numeroFatturaProposto(registro_->text());
    if (n > 0)
        numero_->setNumero(n);
}

void FinestraFatturaRiepilogativa::registra()
{
    FatturaRiepilogativa f;
    f.documento = slot_;
    QListWidgetItem* scelto = clienti_->currentItem();
    f.documento.nomeparte = scelto && scelto->isSelected() ? scelto->text() : QString();
    f.documento.registro = registro_->text();
    f.documento.numero = numero_->text();
    f.documento.data = data_->testo();
    f.totali = regoleTotali(parametri(), contesto().sessione.edizione);
    EsitoFattura e;
    {
        BusyScope clessidra;
        e = registraFatturaRiepilogativa(f);
    }
    if (!e.registrato()) {
        if (e.rifiuto.campo == CampoDocumento::Numero)
            tornaA(numero_);
        else if (e.alRegistro)
            tornaA(registro_);
        return;
    }
    numero_->setNumero(e.numero);
    consegna_ = e.stampa;
    stampamodulo(consegna_);
    delete clienti_->takeItem(clienti_->row(scelto));
    clienti_->setCurrentItem(nullptr);
    numero_->clear();
    if (abbandono_)
        abbandono_->pulita();
    tornaA(clienti_);
}

void FinestraFatturaRiepilogativa::keyPressEvent(QKeyEvent* e)
{
    if (okAnnullaDaTastiera(this, e, [this] { registra(); }))
        return;
    QWidget::keyPressEvent(e);
}

}  // namespace lumera
