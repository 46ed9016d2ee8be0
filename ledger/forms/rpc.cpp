#include "ledger/forms/rpc.h"

#include "core/context.h"
#include "core/forms/campi.h"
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
    : QWidget(parent), text1_(new QLineEdit(this)), text6_(new CampoImporto(formatoSaldoIniziale(), this)),
      option1_(new QRadioButton(QStringLiteral("&Mastro"), this)),
      option2_(new QRadioButton(QStringLiteral("C&onto"), this)),
      option3_(new QRadioButton(QStringLiteral("&Sottoconto"), this)),
      frame2_(new QGroupBox(QStringLiteral("Tipo"), this)),
      option5_(new QRadioButton(QStringLiteral("Patrimoniale"), frame2_)),
      option6_(new QRadioButton(QStringLiteral("Economico"), frame2_)), list1_(new QListWidget(this)),
      list2_(new QListWidget(this)), label7_(new QLabel(this)),
      command1_(new QPushButton(QStringLiteral("&Registra"), this)),
      command3_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Registrazione Piano dei Conti"));
    text1_->setMaxLength(kLunghezzaDescrizioneConto);

    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Descrizione:"), text1_);
    campi->addRow(QStringLiteral("Saldo iniziale:"), text6_);

    auto* frame1 = new QGroupBox(this);
    auto* livelli = new QVBoxLayout(frame1);
    livelli->addWidget(option1_);
    livelli->addWidget(option2_);
    livelli->addWidget(option3_);
    auto* nature = new QVBoxLayout(frame2_);
    nature->addWidget(option5_);
    nature->addWidget(option6_);

    auto* scelte = new QHBoxLayout;
    scelte->addWidget(frame1);
    scelte->addWidget(frame2_);
    auto* liste = new QVBoxLayout;
    liste->addWidget(label7_);
    liste->addWidget(list1_);
    liste->addWidget(list2_);
    scelte->addLayout(liste);

    auto* bottoni = rigaPulsanti({command1_, command3_});
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi);
    v->addLayout(scelte);
    v->addLayout(bottoni);

    // The lists are filled once; entries registered here are added at once.
    for (const QString& d : descrizioniDelTipo(QStringLiteral("m")))
        list1_->addItem(d);
    for (const QString& d : descrizioniDelTipo(QStringLiteral("cc")))
        list2_->addItem(d);

    option3_->setChecked(true);
    livello(option3_);
    for (QRadioButton* o : {option1_, option2_, option3_})
        connect(o, &QRadioButton::clicked, this, [this, o] {
            if (o->isChecked())
                livello(o);
        });
    connect(command1_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(command3_, &QPushButton::clicked, this, [this] { close(); });
}

void Rpc::livello(QRadioButton* scelto)
{
    const bool mastro = scelto == option1_;
    frame2_->setVisible(mastro);
    if (mastro) {
        option5_->setChecked(true);
    } else {
        for (QRadioButton* o : {option5_, option6_}) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
    }
    label7_->setVisible(!mastro);
    label7_->setText(scelto == option2_ ? QStringLiteral("Mastro associato") : QStringLiteral("Conto associato"));
    list1_->setVisible(scelto == option2_);
    list2_->setVisible(scelto == option3_);
    text1_->clear();
    text6_->clear();
}

void Rpc::conferma()
{
    const QString tipo = option1_->isChecked() ? QStringLiteral("m")
                         : option2_->isChecked() ? QStringLiteral("cc")
                                                 : QStringLiteral("s");
    const QListWidget* lista = tipo == u"cc" ? list1_ : list2_;
    const QString padre = tipo != u"m" && lista->currentItem() && lista->currentItem()->isSelected()
                              ? lista->currentItem()->text()
                              : QString();
    if (controllaNuovaVoce(text1_->text(), tipo, padre) != Rifiuto::Nessuno)
        return;  // the window stays as it is

    RecPianoConti voce;
    voce.tipo = tipo;
    voce.descrizione = text1_->text();
    text6_->prendiValore();
    voce.saldoiniziale = text6_->text().isEmpty() ? 0 : text6_->valore();
    if (tipo == u"m")
        voce.natura = option6_->isChecked() ? QStringLiteral("e") : QStringLiteral("p");
    const RisultatoVoce e = registraVoce(voce, padre);
    if (e.esito != EsitoVoce::Registrata)
        return;
    if (tipo == u"m")
        list1_->addItem(voce.descrizione);
    else if (tipo == u"cc")
        list2_->addItem(voce.descrizione);
    text1_->clear();
    text6_->clear();
    text1_->setFocus();
}

}  // namespace lumera
