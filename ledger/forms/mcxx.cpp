#include "ledger/forms/mcxx.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "ledger/forms/formeconto.h"
#include "ledger/printguards.h"
#include "ledger/templateposting.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lumera {
namespace {

FormatoImporto formatoImporti()
{
    return edizioneLire() ? FormatoImporto::lire(11) : FormatoImporto::euro(11);
}

}  // namespace

Mcxx::Mcxx(QWidget* parent)
    : QWidget(parent), combo1_(new QComboBox(this)), text1_(new CampoData(this)), text2_(new CampoNumerico(6, this)),
      text3_(new CampoData(this)), text4_(new QLineEdit(this)),
      command1_(new QPushButton(QStringLiteral("&Registra"), this)),
      command3_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setObjectName(QStringLiteral("MCXX"));
    setWindowTitle(QStringLiteral("Registrazione causale automatizzata"));
    combo1_->setEditable(true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    text1_->setPreset(CampoData::Preset::AlFuoco);
    text3_->setPreset(CampoData::Preset::AlFuoco);

    auto* testata = new QFormLayout;
    testata->addRow(QStringLiteral("Causale"), combo1_);
    testata->addRow(QStringLiteral("Data reg.:"), text1_);
    testata->addRow(QStringLiteral("N. doc.:"), text2_);
    auto* etichettaDataDoc = new QLabel(QStringLiteral("Data doc.:"), this);
    testata->addRow(etichettaDataDoc, text3_);
    testata->addRow(QStringLiteral("Descrizione:"), text4_);

    auto* griglia = new QGridLayout;
    const char* intestazioni[] = {"Conto", "Descr.aggiunt.", "Dare", "Avere"};
    for (int c = 0; c < 4; ++c)
        griglia->addWidget(new QLabel(QString::fromLatin1(intestazioni[c]), this), 0, c);
    for (int i = 0; i < kRigheSchema; ++i) {
        const size_t k = size_t(i);
        conto_[k] = new QLineEdit(this);
        conto_[k]->setReadOnly(true);
        agg_[k] = new QLineEdit(this);
        dare_[k] = new CampoImporto(formatoImporti(), this);
        avere_[k] = new CampoImporto(formatoImporti(), this);
        griglia->addWidget(conto_[k], i + 1, 0);
        griglia->addWidget(agg_[k], i + 1, 1);
        griglia->addWidget(dare_[k], i + 1, 2);
        griglia->addWidget(avere_[k], i + 1, 3);
    }

    auto* v = new QVBoxLayout(this);
    v->addLayout(testata);
    v->addLayout(griglia);
    v->addLayout(rigaPulsanti({command1_, command3_}));
    command1_->setAutoDefault(false);
    command3_->setAutoDefault(false);
    connect(command1_, &QPushButton::clicked, this, [this] { premiRegistra(); });
    connect(command3_, &QPushButton::clicked, this, &QWidget::close);
    for (QWidget* w : {static_cast<QWidget*>(combo1_), static_cast<QWidget*>(text1_), static_cast<QWidget*>(text3_),
                       static_cast<QWidget*>(etichettaDataDoc)})
        w->installEventFilter(this);

    nascondiRighe();
    QStringList nomi;
    elencoschemi(nomi);
    combo1_->addItems(nomi);
    combo1_->setCurrentIndex(-1);
    text1_->impostaMaschera();
}

bool Mcxx::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && uscitaVera(e)) {
        if (o == combo1_)
            scegliSchema();
        else if (o == text1_)
            lasciaDataRegistrazione();
        else if (o == text3_)
            lasciaDataDocumento();
    } else if (o == combo1_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        close();
        return true;
    } else if (e->type() == QEvent::MouseButtonPress && qobject_cast<QLabel*>(o)) {
        close();  // the label "Data doc.:" closes the window, as it always did
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void Mcxx::nascondiRighe()
{
    for (size_t k = 0; k < size_t(kRigheSchema); ++k) {
        conto_[k]->clear();
        agg_[k]->clear();
        dare_[k]->setValore(0);
        avere_[k]->setValore(0);
        for (QWidget* w : {static_cast<QWidget*>(conto_[k]), static_cast<QWidget*>(agg_[k]),
                           static_cast<QWidget*>(dare_[k]), static_cast<QWidget*>(avere_[k])})
            w->setVisible(false);
        conto_[k]->setEnabled(false);
        agg_[k]->setEnabled(false);
    }
}

void Mcxx::scegliSchema()
{
    if (!combo1_->isEnabled())
        return;
    SchemaCausale s;
    if (leggischema(combo1_->currentText(), s) != 0)
        return;  // no such template: still choosing
    if (!s.descrizione.isEmpty())
        text4_->setText(s.descrizione);
    for (size_t k = 0; k < size_t(kRigheSchema); ++k) {
        const RigaSchema& r = s.righe[k];
        if (r.conto.isEmpty())
            continue;
        conto_[k]->setText(r.conto);
        conto_[k]->setVisible(true);
        agg_[k]->setText(r.agg);
        agg_[k]->setVisible(true);
        agg_[k]->setEnabled(true);
        // A side other than Dare or Avere shows no amount box.
        dare_[k]->setVisible(r.lato == Lato::Dare);
        avere_[k]->setVisible(r.lato == Lato::Avere);
    }
    combo1_->setEnabled(false);
}

void Mcxx::lasciaDataRegistrazione()
{
    const Sessione& s = contesto().sessione;
    if (text1_->vuoto() || text1_->testo() == s.mascheradata)
        text1_->setTesto(s.dataoggi);
    QString data = text1_->testo();
    const bool valida = controlladata(data);
    controllagiornale(text1_->testo());
    if (!valida)
        tornaA(text1_);
}

void Mcxx::lasciaDataDocumento()
{
    if (text3_->vuoto() || text3_->testo() == contesto().sessione.mascheradata)
        text3_->setTesto(text1_->testo());
    QString data = text3_->testo();
    if (!controlladatalibera(data))
        tornaA(text3_);
}

void Mcxx::premiRegistra()
{
    const Sessione& s = contesto().sessione;
    TestataMovimento t;
    t.dataregistrazione = text1_->testo();
    t.numerodocumento = text2_->text();
    t.datadocumento = text3_->vuoto() ? text1_->testo() : text3_->testo();
    t.descrizione = text4_->text();
    t.annolavoro = s.annolavoro;
    t.edizione = s.edizione;
    std::array<RigaMovimento, kRigheSchema> righe;
    for (size_t k = 0; k < righe.size(); ++k) {
        // The value shown is the value registered; a hidden box gives 0.
        CampoImporto* d = dare_[k];
        CampoImporto* a = avere_[k];
        if (!d->isHidden())
            d->prendiValore();
        if (!a->isHidden())
            a->prendiValore();
        righe[k] = {conto_[k]->text(), agg_[k]->text(), d->isHidden() ? 0.0 : d->valore(), a->isHidden() ? 0.0 : a->valore()};
    }
    const EsitoMovimento e = registradaschema(t, righe);
    if (e.stato == kContoNonPiuRegistrato) {
        close();
        return;
    }
    if (!e.registrato())
        return;
    text2_->clear();
    text3_->clear();
    text4_->clear();
    nascondiRighe();
    combo1_->setEnabled(true);
    combo1_->setFocus();
}

}  // namespace lumera
