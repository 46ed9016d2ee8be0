#include "utilities/forms/copiaarchivi.h"

#include "company/cancellazione.h"
#include "company/choice.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "utilities/copiaarchivi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

namespace {

VmxHandle registro() { return contesto().archivi.archivio[kArchivioAzienda]; }

QComboBox* elenco(QWidget* padre, const QString& nome)
{
    auto* c = nominato(new QComboBox(padre), nome);
    c->setEditable(false);
    c->setMinimumWidth(280);
    return c;
}

void errore(const QString& testo)
{
    ui().beep();
    ui().message(testo, QStringLiteral("Errore"), Icon::Exclamation);
}

}  // namespace

// ---- COPIAPC ----

FinestraCopiaArchivi::FinestraCopiaArchivi(QWidget* parent)
    : QDialog(parent),
      azienda_(elenco(this, QStringLiteral("Combo1"))),
      anno_(elenco(this, QStringLiteral("Combo2"))),
      piano_(nominato(new QCheckBox(QStringLiteral("Piano dei conti"), this), QStringLiteral("Check4"))),
      clienti_(nominato(new QCheckBox(QStringLiteral("Clienti"), this), QStringLiteral("Check1"))),
      fornitori_(nominato(new QCheckBox(QStringLiteral("Fornitori"), this), QStringLiteral("Check2"))),
      agenti_(nominato(new QCheckBox(QStringLiteral("Agenti"), this), QStringLiteral("Check3"))),
      magazzino_(nominato(new QCheckBox(QStringLiteral("Magazzino"), this), QStringLiteral("Check5"))),
      distinta_(nominato(new QCheckBox(QStringLiteral("Distinta base"), this), QStringLiteral("Check6")))
{
    setObjectName(QStringLiteral("COPIAPC"));
    setWindowTitle(QStringLiteral("Copia archivi"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(nominato(new QLabel(QStringLiteral("Copia archivi dall'azienda corrente"), this),
                          QStringLiteral("Label3")));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("All'azienda"), this), 0, 0);
    g->addWidget(azienda_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Anno di lavoro"), this), 1, 0);
    g->addWidget(anno_, 1, 1);
    v->addLayout(g);
    auto* caselle = new QGridLayout;
    caselle->addWidget(piano_, 0, 0);
    caselle->addWidget(clienti_, 1, 1);
    caselle->addWidget(fornitori_, 2, 1);
    caselle->addWidget(agenti_, 3, 1);
    caselle->addWidget(magazzino_, 4, 0);
    caselle->addWidget(distinta_, 5, 0);
    v->addLayout(caselle);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    for (QCheckBox* c : {piano_, clienti_, fornitori_, agenti_, magazzino_, distinta_})
        c->setChecked(true);
    catenaTab({azienda_, anno_, piano_, clienti_, fornitori_, agenti_, magazzino_, distinta_, ok_, annulla_});

    azienda_->addItems(aziendeDestinazione(registro()));
    azienda_->setCurrentIndex(-1);
    connect(azienda_, &QComboBox::activated, this, [this] { riempiAnni(); });
    connect(piano_, &QCheckBox::toggled, this, [this](bool si) {
        for (QCheckBox* c : {clienti_, fornitori_, agenti_})
            c->setEnabled(si);
    });
    connect(ok_, &QPushButton::clicked, this, [this] { copia(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    azienda_->setFocus(Qt::OtherFocusReason);
}

void FinestraCopiaArchivi::riempiAnni()
{
    anno_->clear();
    if (azienda_->currentIndex() < 0)
        return;
    anno_->addItems(anniDestinazione(registro(), azienda_->currentText()));
    anno_->setCurrentIndex(anno_->findText(QString::number(QDate::currentDate().year())));
}

void FinestraCopiaArchivi::copia()
{
    SceltaCopia s;
    s.azienda = azienda_->currentIndex() < 0 ? QString() : azienda_->currentText();
    s.anno = anno_->currentIndex() < 0 ? QString() : anno_->currentText();
    s.pianoConti = piano_->isChecked();
    s.clienti = clienti_->isChecked();
    s.fornitori = fornitori_->isChecked();
    s.agenti = agenti_->isChecked();
    s.magazzino = magazzino_->isChecked();
    s.distinta = distinta_->isChecked();
    if (copiaArchivi(registro(), s) != EsitoCopia::ArchiviNonPresenti)
        accept();
}

// ---- cancell1 ----

ConfermaCancellazione::ConfermaCancellazione(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cancell1"));
    setWindowTitle(QString());
    setModal(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(nominato(new QLabel(QStringLiteral("ATTENZIONE"), this), QStringLiteral("Label1")));
    v->addWidget(nominato(new QLabel(QStringLiteral("Gli archivi indicati saranno distrutti"), this),
                          QStringLiteral("Label2")));
    v->addWidget(nominato(new QLabel(QStringLiteral("CONFERMA:"), this), QStringLiteral("Label3")));
    si_ = nominato(new QPushButton(QStringLiteral("SI"), this), QStringLiteral("Command1"));
    no_ = nominato(new QPushButton(QStringLiteral("NO"), this), QStringLiteral("Command2"));
    v->addLayout(rigaPulsanti({si_, no_}));
    catenaTab({si_, no_});
    connect(si_, &QPushButton::clicked, this, [this] {
        contesto().consegne.chiave = QStringLiteral("si");
        accept();
    });
    connect(no_, &QPushButton::clicked, this, [this] { reject(); });
    no_->setFocus(Qt::OtherFocusReason);
}

void ConfermaCancellazione::reject()
{
    contesto().consegne.chiave = QStringLiteral("no");
    QDialog::reject();
}

// ---- cancella ----

FinestraCancellazione::FinestraCancellazione(QWidget* parent)
    : QDialog(parent), azienda_(elenco(this, QStringLiteral("Combo1"))), anno_(elenco(this, QStringLiteral("Combo2")))
{
    setObjectName(QStringLiteral("cancella"));
    setWindowTitle(QStringLiteral("Cancellazione archivi"));
    setModal(true);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Azienda"), this), 0, 0);
    g->addWidget(azienda_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Anno di lavoro"), this), 1, 0);
    g->addWidget(anno_, 1, 1);
    g->addLayout(rigaOkAnnulla(this, ok_, annulla_), 2, 0, 1, 2);
    catenaTab({azienda_, anno_, ok_, annulla_});
    azienda_->addItems(aziendeDestinazione(registro()));
    azienda_->setCurrentIndex(-1);
    conferma = [this] {
        contesto().consegne.chiave.clear();
        ConfermaCancellazione c(this);
        c.exec();
        return contesto().consegne.chiave;
    };
    connect(azienda_, &QComboBox::activated, this, [this] { riempiAnni(); });
    allUscita(azienda_, [this] { riempiAnni(); });
    connect(ok_, &QPushButton::clicked, this, [this] { cancella(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    azienda_->setFocus(Qt::OtherFocusReason);
}

void FinestraCancellazione::riempiAnni()
{
    const QString prima = anno_->currentText();
    anno_->clear();
    if (azienda_->currentIndex() < 0)
        return;
    anno_->addItems(anniDestinazione(registro(), azienda_->currentText()));
    anno_->setCurrentIndex(anno_->findText(prima));
}

void FinestraCancellazione::cancella()
{
    if (azienda_->currentIndex() < 0) {
        errore(QStringLiteral("Non è stata selezionata l'azienda"));
        return;
    }
    if (anno_->currentIndex() < 0) {
        errore(QStringLiteral("Non è stato selezionato l'anno"));
        return;
    }
    if (conferma() != u"si") {
        reject();
        return;
    }
    {
        BusyScope clessidra;
        cancellaAnno(contesto().sessione.cartelladati, azienda_->currentText(), anno_->currentText());
    }
    accept();
}

}  // namespace lumera
