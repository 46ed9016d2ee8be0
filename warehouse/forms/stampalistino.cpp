#include "warehouse/forms/stampalistino.h"

#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "warehouse/forms/pannelloprezzo.h"
#include "warehouse/reports/listino.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumera {

FinestraStampaListino::FinestraStampaListino(bool calcolato, QWidget* parent)
    : QDialog(parent), calcolato_(calcolato),
      pannello_(new PannelloPrezzo(calcolato ? PannelloPrezzo::Parti::ConRegola : PannelloPrezzo::Parti::Filtro, this))
{
    setObjectName(calcolato ? QStringLiteral("CALCLIST") : QStringLiteral("STALIST"));
    setWindowTitle(calcolato ? QStringLiteral("Stampa listino calcolato") : QStringLiteral("Stampa listino prezzi"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(pannello_);
    auto* scelte = new QHBoxLayout;
    auto* frame1 = nominato(new QGroupBox(QStringLiteral("Descrizione"), this), QStringLiteral("Frame1"));
    auto* f1 = new QVBoxLayout(frame1);
    const char* didascalie[] = {"Principale", "Alternativa 1°", "Alternativa 2°"};
    for (int i = 0; i < 3; ++i) {
        descrizioni_[i] = nominato(new QRadioButton(QString::fromUtf8(didascalie[i]), frame1),
                                   QStringLiteral("Option%1").arg(i + 1));
        f1->addWidget(descrizioni_[i]);
    }
    descrizioni_[0]->setChecked(true);
    auto* frame2 = nominato(new QGroupBox(QStringLiteral("Ordinamento"), this), QStringLiteral("Frame2"));
    auto* f2 = new QVBoxLayout(frame2);
    perCodice_ = nominato(new QRadioButton(QStringLiteral("Per codice"), frame2), QStringLiteral("Option4"));
    perDescrizione_ = nominato(new QRadioButton(QStringLiteral("Per descrizione"), frame2), QStringLiteral("Option5"));
    perCodice_->setChecked(true);
    f2->addWidget(perCodice_);
    f2->addWidget(perDescrizione_);
    scelte->addWidget(frame1);
    scelte->addWidget(frame2);
    v->addLayout(scelte);
    // An alternative description has no index: the order goes back to the code.
    connect(descrizioni_[0], &QRadioButton::clicked, this, [this] { perDescrizione_->setEnabled(true); });
    for (int i = 1; i < 3; ++i)
        connect(descrizioni_[i], &QRadioButton::clicked, this, [this] {
            perDescrizione_->setEnabled(false);
            perCodice_->setChecked(true);
        });
    auto* basso = new QFormLayout;
    if (calcolato) {
        intestazione_ = nominato(new QLineEdit(this), QStringLiteral("text6"));
        intestazione_->setMaxLength(30);
        allargaPerTesto(intestazione_);
        conMenuModifica(intestazione_);
        basso->addRow(QStringLiteral("Intestazione:"), intestazione_);
    }
    anteprima_ = nominato(new QCheckBox(this), QStringLiteral("Check1"));
    basso->addRow(QStringLiteral("Anteprima:"), anteprima_);
    v->addLayout(basso);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, [this] { stampa(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);

    std::vector<QWidget*> ordine = pannello_->ordine();
    ordine.insert(ordine.end(), {descrizioni_[0], descrizioni_[1], descrizioni_[2], perCodice_, perDescrizione_});
    if (intestazione_)
        ordine.push_back(intestazione_);
    ordine.insert(ordine.end(), {anteprima_, ok_, annulla_});
    catenaTab(ordine);
    pannello_->numero()->setFocus(Qt::OtherFocusReason);
}

void FinestraStampaListino::stampa()
{
    if (!pannello_->controllaNumero())
        return;
    RichiestaListino r;
    r.listino = pannello_->listino();
    r.selezione = pannello_->selezione();
    r.descrizione = descrizioni_[1]->isChecked()   ? DescrizioneListino::Alternativa1
                    : descrizioni_[2]->isChecked() ? DescrizioneListino::Alternativa2
                                                   : DescrizioneListino::Principale;
    r.perDescrizione = perDescrizione_->isChecked();
    if (calcolato_) {
        r.calcolato = true;
        r.parametri = pannello_->parametri();
        r.intestazione = intestazione_->text();
    }
    stampaListinoInUso(r, anteprima_->isChecked());
    pannello_->numero()->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumera
