#include "ledger/forms/rpc.h"

#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "ledger/chart.h"
#include "ledger/forms/formeconto.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumera {

Rpc::Rpc(QWidget* parent)
    : QWidget(parent), descrizione_(new QLineEdit(this)),
      saldoIniziale_(new CampoImporto(formatoSaldoIniziale(), this)),
      mastro_(new QRadioButton(QStringLiteral("&Mastro"), this)),
      conto_(new QRadioButton(QStringLiteral("C&onto"), this)),
      sottoconto_(new QRadioButton(QStringLiteral("&Sottoconto"), this)),
      tipo_(new QGroupBox(QStringLiteral("Tipo"), this)),
      patrimoniale_(new QRadioButton(QStringLiteral("Patrimoniale"), tipo_)),
      economico_(new QRadioButton(QStringLiteral("Economico"), tipo_)), mastri_(new QListWidget(this)),
      conti_(new QListWidget(this)), associato_(new QLabel(this)),
      registra_(new QPushButton(QStringLiteral("&Registra"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Registrazione Piano dei Conti"));
    descrizione_->setMaxLength(kLunghezzaDescrizioneConto);
    allargaPerTesto(descrizione_);

    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Descrizione:"), descrizione_);
    campi->addRow(QStringLiteral("Saldo iniziale:"), saldoIniziale_);

    auto* gruppoLivelli = new QGroupBox(this);
    auto* livelli = new QVBoxLayout(gruppoLivelli);
    livelli->addWidget(mastro_);
    livelli->addWidget(conto_);
    livelli->addWidget(sottoconto_);
    auto* nature = new QVBoxLayout(tipo_);
    nature->addWidget(patrimoniale_);
    nature->addWidget(economico_);

    auto* scelte = new QHBoxLayout;
    scelte->addWidget(gruppoLivelli);
    scelte->addWidget(tipo_);
    auto* liste = new QVBoxLayout;
    liste->addWidget(associato_);
    liste->addWidget(mastri_);
    liste->addWidget(conti_);
    scelte->addLayout(liste);

    auto* bottoni = rigaPulsanti({registra_, annulla_});
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi);
    v->addLayout(scelte);
    v->addLayout(bottoni);

    // The lists are filled once; entries registered here are added at once.
    for (const QString& d : descrizioniDelTipo(QStringLiteral("m")))
        mastri_->addItem(d);
    for (const QString& d : descrizioniDelTipo(QStringLiteral("cc")))
        conti_->addItem(d);

    sottoconto_->setChecked(true);
    livello(sottoconto_);
    for (QRadioButton* o : {mastro_, conto_, sottoconto_})
        connect(o, &QRadioButton::clicked, this, [this, o] {
            if (o->isChecked())
                livello(o);
        });
    connect(registra_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });
}

void Rpc::livello(QRadioButton* scelto)
{
    const bool mastro = scelto == mastro_;
    tipo_->setVisible(mastro);
    if (mastro) {
        patrimoniale_->setChecked(true);
    } else {
        for (QRadioButton* o : {patrimoniale_, economico_}) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
    }
    associato_->setVisible(!mastro);
    associato_->setText(scelto == conto_ ? QStringLiteral("Mastro associato") : QStringLiteral("Conto associato"));
    mastri_->setVisible(scelto == conto_);
    conti_->setVisible(scelto == sottoconto_);
    descrizione_->clear();
    saldoIniziale_->clear();
}

void Rpc::conferma()
{
    const QString tipo = mastro_->isChecked() ? QStringLiteral("m")
                         : conto_->isChecked() ? QStringLiteral("cc")
                                                 : QStringLiteral("s");
    const QListWidget* lista = tipo == u"cc" ? mastri_ : conti_;
    const QString padre = tipo != u"m" && lista->currentItem() && lista->currentItem()->isSelected()
                              ? lista->currentItem()->text()
                              : QString();
    if (controllaNuovaVoce(descrizione_->text(), tipo, padre) != Rifiuto::Nessuno)
        return;  // the window stays as it is

    RecPianoConti voce;
    voce.tipo = tipo;
    voce.descrizione = descrizione_->text();
    saldoIniziale_->prendiValore();
    voce.saldoiniziale = saldoIniziale_->text().isEmpty() ? 0 : saldoIniziale_->valore();
    if (tipo == u"m")
        voce.natura = economico_->isChecked() ? QStringLiteral("e") : QStringLiteral("p");
    const RisultatoVoce e = registraVoce(voce, padre);
    if (e.esito != EsitoVoce::Registrata)
        return;
    if (tipo == u"m")
        mastri_->addItem(voce.descrizione);
    else if (tipo == u"cc")
        conti_->addItem(voce.descrizione);
    descrizione_->clear();
    saldoIniziale_->clear();
    descrizione_->setFocus();
}

}  // namespace lumera
