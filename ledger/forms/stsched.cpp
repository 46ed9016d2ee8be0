#include "ledger/forms/stsched.h"

#include "core/edition.h"
#include "core/context.h"
#include "core/forms/convenzioni.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/formeconto.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lumera {

Stsched::Stsched(QWidget* parent)
    : QDialog(parent), conto_(new CampoConto(6, kTipiRegistrabili, this)), dallaData_(new CampoData(this)),
      allaData_(new CampoData(this)),
      soloConSaldo_(new QCheckBox(QStringLiteral("Solo se con saldo"), this)),
      anteprima_(new QCheckBox(QStringLiteral("Anteprima di stampa"), this)),
      altraValuta_(new QCheckBox(profiloEdizione().importiSecondaValuta,
                            this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)), annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setObjectName(QStringLiteral("STSCHED"));
    setWindowTitle(QStringLiteral("Stampa scheda contabile"));
    setAttribute(Qt::WA_DeleteOnClose);
    conto_->setObjectName(QStringLiteral("text1"));
    dallaData_->setObjectName(QStringLiteral("text2"));
    allaData_->setObjectName(QStringLiteral("text3"));
    soloConSaldo_->setObjectName(QStringLiteral("Check1"));
    anteprima_->setObjectName(QStringLiteral("Check2"));
    altraValuta_->setObjectName(QStringLiteral("Check3"));
    ok_->setObjectName(QStringLiteral("Command1"));
    annulla_->setObjectName(QStringLiteral("Command2"));

    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Sottoconto"), this), 0, 0);
    g->addWidget(conto_, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Dalla data:"), this), 1, 0);
    g->addWidget(dallaData_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Alla data:"), this), 2, 0);
    g->addWidget(allaData_, 2, 1);
    auto* frame = new QGroupBox(this);
    auto* fl = new QVBoxLayout(frame);
    auto* gruppo = new QButtonGroup(this);
    const char* testi[] = {"Solo un sottoconto", "Tutti i sottoconti", "Tutti i clienti", "Tutti i fornitori"};
    for (int i = 0; i < 4; ++i) {
        opzioni_[i] = new QRadioButton(QString::fromLatin1(testi[i]), frame);
        opzioni_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        gruppo->addButton(opzioni_[i], i);
        fl->addWidget(opzioni_[i]);
    }
    opzioni_[0]->setChecked(true);
    g->addWidget(frame, 3, 0, 1, 2);
    auto* saldo = new QHBoxLayout;
    saldo->addWidget(soloConSaldo_);
    saldo->addWidget(new QLabel(QStringLiteral("finale diverso da zero"), this));
    saldo->addStretch();
    g->addLayout(saldo, 4, 0, 1, 3);
    g->addWidget(anteprima_, 5, 0, 1, 3);
    g->addWidget(altraValuta_, 6, 0, 1, 3);
    ok_->setDefault(true);
    annulla_->setAutoDefault(false);
    g->addLayout(rigaPulsanti({ok_, annulla_}), 7, 0, 1, 3);

    connect(gruppo, &QButtonGroup::idClicked, this, [this](int id) { conto_->setEnabled(id == 0); });
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    conto_->installEventFilter(this);
    dallaData_->installEventFilter(this);
    allaData_->installEventFilter(this);
    connect(conto_, &CampoConto::contoAccettato, this,
            [](const RicercaConto& r) { contesto().consegne.altroanno = r.chiave; });
    catenaTab({conto_, dallaData_, allaData_, opzioni_[0], opzioni_[1], opzioni_[2], opzioni_[3], soloConSaldo_,
               anteprima_, altraValuta_, ok_, annulla_});
}

QRadioButton* Stsched::scelta(SceltaSchede s) const { return opzioni_[int(s)]; }

SceltaSchede Stsched::sceltaCorrente() const
{
    for (int i = 0; i < 4; ++i)
        if (opzioni_[i]->isChecked())
            return SceltaSchede(i);
    return SceltaSchede::SoloUnSottoconto;
}

bool Stsched::eventFilter(QObject* o, QEvent* e)
{
    if (o == conto_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_F5 || k == Qt::Key_F9)
            contesto().consegne.rigaerrore = 1;
    } else if (e->type() == QEvent::FocusOut && !controllo_) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            if (o == dallaData_)
                lasciaDalla();
            else if (o == allaData_)
                lasciaAlla();
        }
    }
    return QDialog::eventFilter(o, e);
}

void Stsched::lasciaDalla()
{
    if (dallaData_->testo() == contesto().sessione.mascheradata)
        dallaData_->setTesto(contesto().sessione.dataoggi);
    dataLasciataValida(dallaData_, controllo_);
}

void Stsched::lasciaAlla()
{
    // Left empty: the one day of "Dalla data".
    if (allaData_->vuoto())
        allaData_->setTesto(dallaData_->testo());
}

void Stsched::conferma()
{
    QString alla = allaData_->testo();
    controllo_ = true;
    const bool valida = controlladatalibera(alla);
    controllo_ = false;
    if (!valida) {
        allaData_->setFocus();
        return;
    }
    if (datainversa(alla) < datainversa(dallaData_->testo())) {
        ui().beep();
        ui().message(QStringLiteral("La data finale è minore della data iniziale"), QStringLiteral("Errore"),
                     Icon::Exclamation);
        allaData_->setFocus();
        return;
    }
    RichiestaSchede r;
    r.scelta = sceltaCorrente();
    r.dallaData = dallaData_->testo();
    r.allaData = alla;
    r.soloConSaldo = soloConSaldo_->isChecked();
    r.anteprima = anteprima_->isChecked();
    r.valuta.convertita = altraValuta_->isChecked();
    if (r.scelta == SceltaSchede::SoloUnSottoconto) {
        // The name is checked again: Enter prints without leaving the field.
        const RicercaConto c =
            conto_->text().isEmpty() ? RicercaConto{} : cercaConto(conto_->text(), kTipiRegistrabili);
        if (!c.accettata()) {
            ui().beep();
            conto_->tornaAlCampo();
            return;
        }
        contesto().consegne.altroanno = c.chiave;
        r.conto = c.chiave;
    }
    esito_ = stampaSchedeInUso(r);
    if (esito_.nessunConto) {
        ui().message(QStringLiteral("Nessun conto da stampare"), QStringLiteral("Lumera"), Icon::Information);
        return;
    }
    const bool fatta = !esito_.letturaFallita && esito_.esito != EsitoStampa::Fallito
                       && esito_.esito != EsitoStampa::Annullato;
    if (fatta && chiudeDopoStampa(r.scelta, r.valuta.convertita))
        close();
}

void Stsched::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QDialog::closeEvent(e);
}

}  // namespace lumera
