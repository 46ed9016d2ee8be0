#include "company/forms/scelta.h"

#include "core/records.h"
#include "company/registry.h"
#include "company/staging.h"
#include "core/context.h"
#include "core/ui.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

Scelta::Scelta(VmxHandle dataz, QWidget* parent)
    : QDialog(parent), dataz_(dataz), aziende_(new QComboBox(this)), anni_(new QComboBox(this)),
      magazzini_(new QComboBox(this)), ok_(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("Scelte iniziali"));
    setModal(true);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Azienda"), this), 0, 0);
    grid->addWidget(aziende_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Anno di lavoro"), this), 1, 0);
    grid->addWidget(anni_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Magazzino"), this), 2, 0);
    grid->addWidget(magazzini_, 2, 1);
    aziende_->setMinimumContentsLength(40);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(ok_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addLayout(bottoni);
    ok_->setDefault(true);
    setTabOrder(aziende_, anni_);
    setTabOrder(anni_, magazzini_);
    setTabOrder(magazzini_, ok_);

    connect(aziende_, &QComboBox::activated, this, [this] { passoAzienda(); });
    connect(anni_, &QComboBox::activated, this, [this] { passoAnno(); });
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    aziende_->installEventFilter(this);
    anni_->installEventFilter(this);

    // A new company or year killed midway on this folder is finished or
    // removed now, unless another workstation is at work on the registry.
    recuperaSeLibero(contesto().sessione.cartelladati);
    caricaAziende();
}

bool Scelta::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        if (o == aziende_)
            passoAzienda();
        else if (o == anni_)
            passoAnno();
    }
    return QDialog::eventFilter(o, e);
}

void Scelta::caricaAziende()
{
    aziende_->clear();
    aziende_->addItems(elencoAziende(dataz_));
    aziende_->setCurrentIndex(-1);

    bool trovato = false;
    const QString ultima = leggiUltimaAzienda(contesto().sessione.cartelladati, &trovato);
    if (!trovato) {
        ui().message(QStringLiteral("Non è stato trovato il file www"), QStringLiteral("Errore"), Icon::Exclamation);
    } else {
        const int i = aziende_->findText(ultima, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0) {
            aziende_->setCurrentIndex(i);
            passoAzienda();
        }
    }
    if (magazzini_->count() == 0) {
        magazzini_->addItem(QStringLiteral("01"));
        magazzini_->setCurrentIndex(0);
    }
}

void Scelta::passoAzienda()
{
    const QString nome = aziende_->currentText();
    if (aziende_->currentIndex() < 0 || nome == aziendaFatta_)
        return;  // nothing chosen, or the lists already belong to it
    aziendaFatta_ = nome;
    annoFatto_.clear();
    anni_->clear();
    QString codice;
    RecAzienda rec;
    if (trovaAzienda(dataz_, nome, codice, rec) != 0)
        return;
    codice_ = codice;
    anni_->addItems(anniAzienda(contesto().sessione.cartelladati, codice));
    anni_->setCurrentIndex(anni_->findText(annoDiOggi(contesto().sessione.dataoggi)));
    if (anni_->currentIndex() >= 0)
        passoAnno();
}

void Scelta::passoAnno()
{
    const QString anno = anni_->currentText();
    if (anni_->currentIndex() < 0 || anno == annoFatto_ || codice_.isEmpty())
        return;
    annoFatto_ = anno;
    magazzini_->clear();
    std::int16_t numero = 0;
    leggiNumeroMagazzini(contesto().sessione.cartelladati, anno, codice_, numero);
    magazzini_->addItems(codiciMagazzino(numero));
    magazzini_->setCurrentIndex(0);
}

void Scelta::conferma()
{
    // The lists follow the selection even when OK is reached without leaving
    // a list (Enter).
    passoAzienda();
    passoAnno();
    if (aziende_->currentIndex() < 0 || anni_->currentIndex() < 0)
        return;
    SceltaIniziale s;
    if (confermaScelta(dataz_, aziende_->currentText(), anni_->currentText(), magazzini_->currentText(), s) != 0)
        return;
    scelta_ = s;
    chiusa_ = true;
    QDialog::done(Accepted);
}

void Scelta::reject()
{
    // Esc does nothing: the window has no cancel.
}

void Scelta::closeEvent(QCloseEvent* e)
{
    if (chiusa_) {
        e->accept();
        return;
    }
    chiusa_ = true;
    e->accept();
    QDialog::done(Rejected);
}

}  // namespace lumera
