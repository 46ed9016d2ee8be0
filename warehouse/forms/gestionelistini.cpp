#include "warehouse/forms/gestionelistini.h"

#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "warehouse/forms/campoarticolo.h"
#include "warehouse/forms/pannelloprezzo.h"
#include "warehouse/listini.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

namespace {

bool conferma(const char* testo)
{
    return ui().question(QString::fromUtf8(testo), QStringLiteral("Lumera"), Buttons::YesNo, Answer::No) == Answer::Yes;
}

// A list number field: 0 or above 50 refused with a beep, the focus there.
bool numeroListino(CampoNumerico* campo)
{
    if (campo->numero() >= 1 && campo->numero() <= 50)
        return true;
    rifiuto(QStringLiteral("Il numero del listino va da 1 a 50"));
    campo->setFocus(Qt::OtherFocusReason);
    return false;
}

CampoNumerico* campoListino(QWidget* parent, const char* nome)
{
    auto* c = nominato(new CampoNumerico(2, parent), QString::fromLatin1(nome));
    conMenuModifica(c);
    return c;
}

}  // namespace

FinestraAggiornaListino::FinestraAggiornaListino(QWidget* parent)
    : QDialog(parent), pannello_(new PannelloPrezzo(PannelloPrezzo::Parti::ConRegola, this))
{
    setObjectName(QStringLiteral("AGGLIST"));
    setWindowTitle(QStringLiteral("Aggiorna listino "));
    auto* v = new QVBoxLayout(this);
    v->addWidget(pannello_);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, [this] { aggiorna(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    std::vector<QWidget*> ordine = pannello_->ordine();
    ordine.insert(ordine.end(), {ok_, annulla_});
    catenaTab(ordine);
    pannello_->numero()->setFocus(Qt::OtherFocusReason);
}

void FinestraAggiornaListino::aggiorna()
{
    if (!pannello_->controllaNumero())
        return;
    RichiestaAggiornaListino r;
    r.listino = pannello_->listino();
    r.selezione = pannello_->selezione();
    r.parametri = pannello_->parametri();
    if (!conferma("Sostituire i prezzi con i nuovi calcolati ?"))
        return;
    aggiornaListino(r);
    pannello_->numero()->setFocus(Qt::OtherFocusReason);
}

FinestraVariazionePrezzo::FinestraVariazionePrezzo(QWidget* parent)
    : QDialog(parent), numero_(campoListino(this, "text3")),
      codice_(nominato(new CampoArticolo(CampoArticolo::SubitoDopoScelta, this), QStringLiteral("text1"))),
      descrizione_(nominato(new QLabel(this), QStringLiteral("Label2"))),
      prezzo_(nominato(new QLabel(this), QStringLiteral("Label4"))),
      nuovo_(nominato(new CampoImporto(FormatoImporto{9, 2, true, true, false}, this), QStringLiteral("text2")))
{
    setObjectName(QStringLiteral("VARLIST"));
    setWindowTitle(QStringLiteral("Variazione prezzo di listino"));
    nuovo_->setText(QString());
    conMenuModifica(nuovo_);
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Listino numero:"), numero_);
    campi->addRow(QStringLiteral("Codice articolo"), codice_);
    campi->addRow(QStringLiteral("Descrizione"), descrizione_);
    campi->addRow(QStringLiteral("Prezzo"), prezzo_);
    campi->addRow(QStringLiteral("Nuovo prezzo"), nuovo_);
    descrizione_->setMinimumWidth(descrizione_->fontMetrics().horizontalAdvance(QString(30, u'M')));
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    allUscita(numero_, [this] {
        if (numero_->numero() < 1 || numero_->numero() > 50) {
            rifiuto(QStringLiteral("Il numero del listino va da 1 a 50"));
            tornaA(numero_);
        }
    });
    connect(codice_, &CampoArticolo::daVerificare, this, [this] { cerca(); });
    connect(nuovo_, &QLineEdit::textEdited, this, [this] { digitato_ = true; });
    connect(ok_, &QPushButton::clicked, this, [this] { varia(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    catenaTab({numero_, codice_, nuovo_, ok_, annulla_});
    numero_->setFocus(Qt::OtherFocusReason);
}

void FinestraVariazionePrezzo::cerca()
{
    const QString codice = codice_->text();
    if (codice.isEmpty())
        return;
    const auto p = leggiPrezzoListino(codice, int(numero_->numero()));
    if (!p) {
        rifiuto(articoloNonTrovato(codice));
        tornaA(codice_);
        return;
    }
    descrizione_->setText(p->descrizione);
    prezzo_->setText(p->prezzo);
}

void FinestraVariazionePrezzo::varia()
{
    const QString codice = codice_->text();
    if (codice.isEmpty())
        return;
    if (!numeroListino(numero_))
        return;
    if (!digitato_) {
        rifiuto(QStringLiteral("Inserire il nuovo prezzo"));
        nuovo_->setFocus(Qt::OtherFocusReason);
        return;
    }
    nuovo_->prendiValore();
    if (variaPrezzoListino(codice, int(numero_->numero()), nuovo_->valore()) != 0)
        return;
    codice_->clear();
    descrizione_->clear();
    prezzo_->clear();
    // The focus first: leaving the amount field would show its 0,00.
    codice_->setFocus(Qt::OtherFocusReason);
    nuovo_->setText(QString());
    digitato_ = false;
}

FinestraCopiaListino::FinestraCopiaListino(QWidget* parent)
    : QDialog(parent), da_(campoListino(this, "text1")), a_(campoListino(this, "text2")),
      viceversa_(nominato(new QCheckBox(QStringLiteral("e viceversa"), this), QStringLiteral("Check1")))
{
    setObjectName(QStringLiteral("COPIALIS"));
    setWindowTitle(QStringLiteral("Copia listino prezzi"));
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Dal listino numero:"), da_);
    campi->addRow(QStringLiteral("Al listino numero:"), a_);
    campi->addRow(viceversa_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(campi);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, [this] { copia(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    catenaTab({da_, a_, viceversa_, ok_, annulla_});
    da_->setFocus(Qt::OtherFocusReason);
}

void FinestraCopiaListino::copia()
{
    if (!numeroListino(da_) || !numeroListino(a_))
        return;
    if (!conferma("Copiare il listino prezzi indicato ?"))
        return;
    if (copiaListino(int(da_->numero()), int(a_->numero()), viceversa_->isChecked()) != 0)
        return;
    da_->clear();
    a_->clear();
    da_->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumera
