#include "ledger/forms/mcxx.h"

#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "ledger/templateposting.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {
namespace {

FormatoImporto formatoImporti()
{
    return edizioneLire() ? FormatoImporto::lire(11) : FormatoImporto::euro(11);
}

}  // namespace

Mcxx::Mcxx(QWidget* parent)
    : QWidget(parent), causale_(new QComboBox(this)), testata_(new TestataRegistrazione({}, this)),
      registra_(new QPushButton(QStringLiteral("&Registra"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setObjectName(QStringLiteral("MCXX"));
    setWindowTitle(QStringLiteral("Registrazione causale automatizzata"));
    causale_->setEditable(true);
    causale_->setInsertPolicy(QComboBox::NoInsert);

    auto* scelta = new QFormLayout;
    scelta->addRow(QStringLiteral("Causale"), causale_);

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
    v->addLayout(scelta);
    v->addWidget(testata_);
    v->addLayout(griglia);
    v->addLayout(rigaPulsanti({registra_, annulla_}));
    registra_->setAutoDefault(false);
    annulla_->setAutoDefault(false);
    connect(registra_, &QPushButton::clicked, this, [this] { premiRegistra(); });
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
    for (QWidget* w : {static_cast<QWidget*>(causale_), static_cast<QWidget*>(testata_->etichettaDataDocumento())})
        w->installEventFilter(this);

    std::vector<QWidget*> ordine{causale_, testata_->dataRegistrazione(), testata_->numeroDocumento(), testata_->dataDocumento(),
                                 testata_->descrizione()};
    for (int i = 0; i < kRigheSchema; ++i) {
        const size_t k = size_t(i);
        ordine.insert(ordine.end(), {conto_[k], agg_[k], dare_[k], avere_[k]});
        // The account shows whole: the grid is no narrower than its names.
        conto_[k]->setMinimumWidth(misuraCasella(conto_[k], conto_[k]->fontMetrics().averageCharWidth() * 30).width());
    }
    ordine.insert(ordine.end(), {registra_, annulla_});
    catenaTab(ordine);
    // The model's name shows whole in the box.
    causale_->setMinimumContentsLength(30);
    nascondiRighe();
    QStringList nomi;
    elencoschemi(nomi);
    causale_->addItems(nomi);
    causale_->setCurrentIndex(-1);
    dataRegistrazione()->impostaMaschera();
}

bool Mcxx::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && uscitaVera(e)) {
        if (o == causale_)
            scegliSchema();
    } else if (o == causale_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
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
    if (!causale_->isEnabled())
        return;
    SchemaCausale s;
    if (leggischema(causale_->currentText(), s) != 0)
        return;  // no such template: still choosing
    if (!s.descrizione.isEmpty())
        descrizione()->setText(s.descrizione);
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
    causale_->setEnabled(false);
}

void Mcxx::premiRegistra()
{
    const Sessione& s = contesto().sessione;
    TestataMovimento t;
    const DatiTestata d = testata_->dati();
    t.dataregistrazione = d.dataregistrazione;
    t.numerodocumento = d.numerodocumento;
    t.datadocumento = dataDocumento()->vuoto() ? d.dataregistrazione : d.datadocumento;
    t.descrizione = d.descrizione;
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
    testata_->pulisci();
    descrizione()->clear();
    nascondiRighe();
    causale_->setEnabled(true);
    causale_->setFocus();
}

}  // namespace lumera
