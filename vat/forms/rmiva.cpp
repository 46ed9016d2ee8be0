#include "vat/forms/rmiva.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "ledger/controparti.h"
#include "ledger/forms/campoconto.h"
#include "vat/codiciiva.h"
#include "vat/forms/camporegistro.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace lumera {
namespace {

FormatoImporto formatoImporto()
{
    FormatoImporto f = edizioneLire() ? FormatoImporto::lireSemplice(11) : FormatoImporto::euro(8);
    f.negativi = true;
    return f;
}

}  // namespace

FinestraRegistrazioneManuale::FinestraRegistrazioneManuale(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RMIVA"));
    setWindowTitle(QStringLiteral("Registrazione manuale nel registro iva"));
    // The whole title shows in the caption.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* griglia = new QGridLayout(this);
    const SceltaRegistro scelta = sceltaRegistro(QStringLiteral("Iva"), this);
    acquisti_ = scelta.acquisti;
    vendite_ = scelta.vendite;
    corrispettivi_ = scelta.corrispettivi;
    griglia->addWidget(scelta.riquadro, 0, 0, 1, 2);

    int riga = 1;
    auto aggiungi = [&](const QString& etichetta, QWidget* w) {
        auto* l = new QLabel(etichetta, this);
        griglia->addWidget(l, riga, 0);
        griglia->addWidget(w, riga++, 1);
        return l;
    };
    registro_ = new CampoRegistro(this);
    registro_->setObjectName(QStringLiteral("text1"));
    aggiungi(QStringLiteral("Registro numero:"), registro_);
    dataRegistrazione_ = new CampoData(this);
    dataRegistrazione_->setObjectName(QStringLiteral("text9"));
    aggiungi(QStringLiteral("Data registr.:"), dataRegistrazione_);
    numero_ = new CampoNumerico(5, this);
    numero_->setObjectName(QStringLiteral("text2"));
    aggiungi(QStringLiteral("Numero doc.:"), numero_);
    dataDocumento_ = new CampoData(this);
    dataDocumento_->setObjectName(QStringLiteral("text3"));
    aggiungi(QStringLiteral("Data doc.:"), dataDocumento_);
    protocollo_ = new CampoNumerico(5, this);
    protocollo_->setObjectName(QStringLiteral("text4"));
    etichettaProtocollo_ = aggiungi(QStringLiteral("Protocollo:"), protocollo_);
    nome_ = new CampoConto(3, kTipiFornitoreOAgente, this);
    nome_->setObjectName(QStringLiteral("text5"));
    nome_->setMaxLength(30);
    nome_->setPiuUsati(false);
    etichettaNome_ = aggiungi(QStringLiteral("Fornitore:"), nome_);
    etichettaNome_->setObjectName(QStringLiteral("Label5"));
    imponibile_ = new CampoImporto(formatoImporto(), this);
    imponibile_->setObjectName(QStringLiteral("text6"));
    aggiungi(QStringLiteral("Imponibile:"), imponibile_);
    codice_ = new QLineEdit(this);
    codice_->setObjectName(QStringLiteral("text7"));
    codice_->setMaxLength(2);
    aggiungi(QStringLiteral("Codice iva:"), codice_);
    iva_ = new CampoImporto(formatoImporto(), this);
    iva_->setObjectName(QStringLiteral("text8"));
    aggiungi(QStringLiteral("Importo iva:"), iva_);

    registra_ = new QPushButton(QStringLiteral("&Registra"), this);
    registra_->setObjectName(QStringLiteral("Command1"));
    registra_->setAutoDefault(false);
    annulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla_->setObjectName(QStringLiteral("Command2"));
    annulla_->setAutoDefault(false);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(registra_);
    bottoni->addWidget(annulla_);
    griglia->addLayout(bottoni, riga, 0, 1, 2);

    for (QRadioButton* o : {acquisti_, vendite_, corrispettivi_})
        connect(o, &QRadioButton::toggled, this, [this](bool acceso) {
            if (acceso)
                cambiaTipo();
        });
    connect(registra_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
    for (QWidget* w : {static_cast<QWidget*>(dataRegistrazione_), static_cast<QWidget*>(dataDocumento_),
                       static_cast<QWidget*>(codice_)})
        w->installEventFilter(this);
    cambiaTipo();
}

RegistroIva FinestraRegistrazioneManuale::tipo() const
{
    return SceltaRegistro{nullptr, acquisti_, vendite_, corrispettivi_}.tipo();
}

void FinestraRegistrazioneManuale::cambiaTipo()
{
    const RegistroIva t = tipo();
    const bool conNome = t != RegistroIva::Corrispettivi;
    const bool conProtocollo = t == RegistroIva::Acquisti;
    etichettaNome_->setText(t == RegistroIva::Vendite ? QStringLiteral("Cliente:") : QStringLiteral("Fornitore:"));
    nome_->setRicerca(t == RegistroIva::Vendite ? 2 : 3);
    nome_->setTipi(t == RegistroIva::Vendite ? kTipiCliente : kTipiFornitoreOAgente);
    if (!conNome)
        nome_->clear();
    if (!conProtocollo)
        protocollo_->clear();
    nome_->setEnabled(conNome);
    etichettaNome_->setEnabled(conNome);
    protocollo_->setEnabled(conProtocollo);
    etichettaProtocollo_->setEnabled(conProtocollo);
}

bool FinestraRegistrazioneManuale::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && !controllo_) {
        if (o == dataRegistrazione_)
            lasciaDataRegistrazione();
        else if (o == dataDocumento_)
            lasciaDataDocumento();
        else if (o == codice_)
            lasciaCodice();
    }
    return QWidget::eventFilter(o, e);
}

void FinestraRegistrazioneManuale::lasciaDataRegistrazione()
{
    if (dataRegistrazione_->vuoto())
        dataRegistrazione_->setTesto(contesto().sessione.dataoggi);
    QString d = dataRegistrazione_->testo();
    controllo_ = true;
    const bool valida = controlladata(d);
    controllo_ = false;
    if (!valida)
        tornaA(dataRegistrazione_);
}

void FinestraRegistrazioneManuale::lasciaDataDocumento()
{
    if (dataDocumento_->vuoto())
        dataDocumento_->setTesto(dataRegistrazione_->testo());
    QString d = dataDocumento_->testo();
    controllo_ = true;
    const bool valida = controlladatalibera(d);
    controllo_ = false;
    if (!valida)
        tornaA(dataDocumento_);
}

void FinestraRegistrazioneManuale::lasciaCodice()
{
    if (codice_->text().isEmpty())
        return;
    const CodiceIva c = codiceiva(codice_->text());
    if (!c.trovato()) {
        ui().beep();
        tornaA(codice_);
        return;
    }
    imponibile_->prendiValore();
    iva_->setValore(ivaRigaManuale(Money::fromDouble(imponibile_->valore()), c.voce.aliquota, edizioneLire()).toDouble());
}

InserimentoManuale FinestraRegistrazioneManuale::inserimento() const
{
    imponibile_->prendiValore();
    iva_->prendiValore();
    InserimentoManuale in;
    in.tipo = tipo();
    in.registro = registro_->text();
    in.dataregistrazione = dataRegistrazione_->testo();
    in.numero = numero_->numero();
    in.datadocumento = dataDocumento_->testo();
    in.protocollo = protocollo_->numero();
    in.nome = nome_->text();
    in.imponibile = Money::fromDouble(imponibile_->valore());
    in.codiva = codice_->text();
    in.importoiva = Money::fromDouble(iva_->valore());
    return in;
}

void FinestraRegistrazioneManuale::conferma()
{
    controllo_ = true;
    esito_ = registraRigaManualeInUso(inserimento());
    controllo_ = false;
    QWidget* campo = nullptr;
    switch (esito_.campo) {
    case CampoManuale::Nessuno: break;
    case CampoManuale::Nome: campo = nome_; break;
    case CampoManuale::Registro: campo = registro_; break;
    case CampoManuale::DataRegistrazione: campo = dataRegistrazione_; break;
    case CampoManuale::DataDocumento: campo = dataDocumento_; break;
    case CampoManuale::Numero: campo = numero_; break;
    case CampoManuale::Protocollo: campo = protocollo_; break;
    case CampoManuale::CodiceIva: campo = codice_; break;
    }
    if (campo) {
        tornaA(campo);
        return;
    }
    // A write that failed (reported) keeps what was typed.
    if (!esito_.scritta())
        return;
    // Ready for the next line of the same register.
    for (QLineEdit* w : {static_cast<QLineEdit*>(dataRegistrazione_), static_cast<QLineEdit*>(numero_),
                         static_cast<QLineEdit*>(dataDocumento_), static_cast<QLineEdit*>(protocollo_),
                         static_cast<QLineEdit*>(nome_), static_cast<QLineEdit*>(codice_)})
        w->clear();
    imponibile_->setValore(0);
    iva_->setValore(0);
    imponibile_->clear();
    iva_->clear();
    tornaA(dataRegistrazione_);
}

}  // namespace lumera
