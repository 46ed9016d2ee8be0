#include "ledger/forms/regxx.h"

#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "ledger/forms/campoconto.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lumera {

Regxx::Regxx(QWidget* parent)
    : QWidget(parent), causale_(new QLineEdit(this)), descrizione_(new QLineEdit(this)),
      registra_(new QPushButton(QStringLiteral("&Registra"), this)),
      elimina_(new QPushButton(QStringLiteral("&Elimina"), this)),
      nuovoSottoconto_(new QPushButton(QStringLiteral("&Nuovo sottoconto"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setObjectName(QStringLiteral("regxx"));
    setWindowTitle(QStringLiteral("Registrazione schema causale automatizzata"));
    // The name is the key of "ax": no longer than its width.
    causale_->setMaxLength(kLunghezzaNomeSchema);
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Causale:"), causale_);
    campi->addRow(QStringLiteral("Descrizione  movimento:"), descrizione_);

    auto* griglia = new QGridLayout;
    griglia->addWidget(new QLabel(QStringLiteral("Sottoconto"), this), 0, 0);
    griglia->addWidget(new QLabel(QStringLiteral("Descr.aggiuntiva"), this), 0, 1);
    for (int i = 0; i < kRigheSchema; ++i) {
        auto* conto = new CampoConto(6, kTipiRegistrabili, this);
        conto->setMaxLength(kLunghezzaDescrizioneConto);
        conto_[size_t(i)] = conto;
        agg_[size_t(i)] = new QLineEdit(this);
        auto* riquadro = new QGroupBox(this);
        auto* h = new QHBoxLayout(riquadro);
        h->setContentsMargins(2, 0, 2, 0);
        dare_[size_t(i)] = new QRadioButton(QStringLiteral("Dare"), riquadro);
        avere_[size_t(i)] = new QRadioButton(QStringLiteral("Avere"), riquadro);
        h->addWidget(dare_[size_t(i)]);
        h->addWidget(avere_[size_t(i)]);
        lato_[size_t(i)] = new QButtonGroup(this);
        lato_[size_t(i)]->addButton(dare_[size_t(i)]);
        lato_[size_t(i)]->addButton(avere_[size_t(i)]);
        griglia->addWidget(conto, i + 1, 0);
        griglia->addWidget(agg_[size_t(i)], i + 1, 1);
        griglia->addWidget(riquadro, i + 1, 2);
    }

    auto* v = new QVBoxLayout(this);
    v->addLayout(campi);
    v->addLayout(griglia);
    v->addLayout(rigaPulsanti({registra_, elimina_, nuovoSottoconto_, annulla_}));
    for (QPushButton* b : {registra_, elimina_, nuovoSottoconto_, annulla_})
        b->setAutoDefault(false);
    elimina_->setEnabled(false);

    // Tab: the header, the grid row by row, the buttons last; the rows packed
    // so the window stands on a 1024x768 screen.
    griglia->setVerticalSpacing(1);
    std::vector<QWidget*> ordine{causale_, descrizione_};
    for (int i = 0; i < kRigheSchema; ++i)
        ordine.insert(ordine.end(), {conto_[size_t(i)], agg_[size_t(i)], dare_[size_t(i)], avere_[size_t(i)]});
    ordine.insert(ordine.end(), {registra_, elimina_, nuovoSottoconto_, annulla_});
    catenaTab(ordine);
    causale_->setFocus(Qt::OtherFocusReason);

    causale_->installEventFilter(this);
    connect(registra_, &QPushButton::clicked, this, [this] { registraSchema(); });
    connect(elimina_, &QPushButton::clicked, this, [this] { eliminaSchema(); });
    connect(nuovoSottoconto_, &QPushButton::clicked, this, [] {
        if (OspiteFinestre* o = ospiteFinestre())
            o->mostraFinestra(QStringLiteral("RPC"), false);
    });
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
}

bool Regxx::eventFilter(QObject* o, QEvent* e)
{
    if (o == causale_) {
        if (e->type() == QEvent::FocusIn)
            elimina_->setEnabled(false);
        else if (e->type() == QEvent::FocusOut)
            caricaSchema();
    }
    return QWidget::eventFilter(o, e);
}

void Regxx::caricaSchema()
{
    SchemaCausale letto;
    if (leggischema(causale_->text(), letto) != 0)
        return;  // a new name: the form stays as it is
    ModuloSchema m;
    m.carica(letto);
    mostra(m.campi);
    elimina_->setEnabled(true);
}

SchemaCausale Regxx::leggiCampi() const
{
    SchemaCausale s;
    s.nome = causale_->text();
    s.descrizione = descrizione_->text();
    for (int i = 0; i < kRigheSchema; ++i) {
        RigaSchema& r = s.righe[size_t(i)];
        r.conto = conto_[size_t(i)]->text();
        r.agg = agg_[size_t(i)]->text();
        r.lato = dare_[size_t(i)]->isChecked()   ? Lato::Dare
                 : avere_[size_t(i)]->isChecked() ? Lato::Avere
                                                    : Lato::Nessuno;
    }
    return s;
}

void Regxx::mostra(const SchemaCausale& s)
{
    causale_->setText(s.nome);
    descrizione_->setText(s.descrizione);
    for (int i = 0; i < kRigheSchema; ++i) {
        const RigaSchema& r = s.righe[size_t(i)];
        conto_[size_t(i)]->setText(r.conto);
        agg_[size_t(i)]->setText(r.agg);
        // Both buttons off needs the group open for a moment.
        QButtonGroup* g = lato_[size_t(i)];
        g->setExclusive(false);
        dare_[size_t(i)]->setChecked(r.lato == Lato::Dare);
        avere_[size_t(i)]->setChecked(r.lato == Lato::Avere);
        g->setExclusive(true);
    }
}

void Regxx::registraSchema()
{
    ModuloSchema m;
    m.campi = leggiCampi();
    const EsitoControlloSchema e = controllaschema(m.campi);
    if (e.riga >= 0) {
        conto_[size_t(e.riga)]->setFocus();
        return;
    }
    // A failed write keeps what was typed: it was told and can be tried again.
    if (e.esito == 0 && scrivischema(m.campi) == 0) {
        m.svuota();
        mostra(m.campi);
    }
    causale_->setFocus();
}

void Regxx::eliminaSchema()
{
    if (eliminaschema(causale_->text()) == 0) {
        ModuloSchema m;
        m.campi = leggiCampi();
        m.svuota();
        mostra(m.campi);
    }
    causale_->setFocus();
    elimina_->setEnabled(false);
}

}  // namespace lumera
