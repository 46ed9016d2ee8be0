#include "printing/forms/sceltamo.h"

#include "core/edition.h"
#include "core/forms/convenzioni.h"
#include "core/context.h"
#include "core/forms/corredo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

namespace {
const char* const kEtichette[kTipiModulo] = {
    "Offerta:",         "Conferma ordine:",  "Bolla proforma:",  "Bolla vendita:",     "Bolla non vendita:",
    "Bolla reso:",      "Fattura proforma:", "Fattura vendita:", "Fattura accomp.:",   "Nota di credito:",
    "Ordine fornitore:", "Bolla carico:",    "Corrispett./ric.fisc.:"};
}  // namespace

Sceltamo::Sceltamo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SCELTAMO"));
    setWindowTitle(QStringLiteral("Scelta moduli di stampa"));
    modello_.carica();

    auto* griglia = new QGridLayout;
    griglia->addWidget(new QLabel(profiloEdizione().colonnaValuta, this), 0, 1);
    griglia->addWidget(new QLabel(QStringLiteral("In valuta estera"), this), 0, 2);
    for (int riga = 1; riga <= kTipiModulo; ++riga) {
        auto* etichetta = new QLabel(QString::fromUtf8(kEtichette[riga - 1]), this);
        etichetta->setObjectName(QStringLiteral("Label1(%1)").arg(riga - 1));
        griglia->addWidget(etichetta, riga, 0);
    }
    for (int i = 0; i < kListeSceltaModulo; ++i) {
        const bool estera = i >= kTipiModulo;
        const int riga = estera ? i - kTipiModulo + 1 : i + 1;
        auto* c = new QComboBox(this);  // picked from, never typed into
        c->setObjectName(QStringLiteral("%1(%2)").arg(estera ? QStringLiteral("Combo2") : QStringLiteral("Combo1")).arg(riga));
        c->setMinimumContentsLength(24);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The empty entry first: a choice can be taken back.
        c->addItem(QString());
        c->addItems(modello_.nomi);
        c->setCurrentIndex(modello_.selezione[std::size_t(i)] + 1);
        griglia->addWidget(c, riga, estera ? 2 : 1);
        liste_[std::size_t(i)] = c;
    }

    auto* v = new QVBoxLayout(this);
    v->addLayout(griglia);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));

    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    // Tab row by row, the buttons last.
    std::vector<QWidget*> ordine;
    for (int riga = 1; riga <= kTipiModulo; ++riga)
        for (int i : {riga - 1, kTipiModulo + riga - 1})
            if (i < kListeSceltaModulo)
                ordine.push_back(liste_[std::size_t(i)]);
    ordine.insert(ordine.end(), {ok_, annulla_});
    catenaTab(ordine);
    liste_[0]->setFocus(Qt::OtherFocusReason);
    adjustSize();
}

void Sceltamo::conferma()
{
    std::array<QString, kListeSceltaModulo> scelte;
    for (std::size_t i = 0; i < scelte.size(); ++i)
        scelte[i] = liste_[i]->currentText();
    // A failed write keeps the window and the choices.
    if (modello_.conferma(scelte) == 0)
        accept();
}

}  // namespace lumera
