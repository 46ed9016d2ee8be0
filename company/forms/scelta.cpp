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
    : QDialog(parent), dataz_(dataz), combo1_(new QComboBox(this)), combo2_(new QComboBox(this)),
      combo3_(new QComboBox(this)), command1_(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("Scelte iniziali"));
    setModal(true);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Azienda"), this), 0, 0);
    grid->addWidget(combo1_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Anno di lavoro"), this), 1, 0);
    grid->addWidget(combo2_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Magazzino"), this), 2, 0);
    grid->addWidget(combo3_, 2, 1);
    combo1_->setMinimumContentsLength(40);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(command1_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addLayout(bottoni);
    command1_->setDefault(true);
    setTabOrder(combo1_, combo2_);
    setTabOrder(combo2_, combo3_);
    setTabOrder(combo3_, command1_);

    connect(combo1_, &QComboBox::activated, this, [this] { passoAzienda(); });
    connect(combo2_, &QComboBox::activated, this, [this] { passoAnno(); });
    connect(command1_, &QPushButton::clicked, this, [this] { conferma(); });
    combo1_->installEventFilter(this);
    combo2_->installEventFilter(this);

    // A new company or year killed midway on this folder is finished or
    // removed now, unless another workstation is at work on the registry.
    recuperaSeLibero(contesto().sessione.cartelladati);
    caricaAziende();
}

bool Scelta::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        if (o == combo1_)
            passoAzienda();
        else if (o == combo2_)
            passoAnno();
    }
    return QDialog::eventFilter(o, e);
}

void Scelta::caricaAziende()
{
    combo1_->clear();
    combo1_->addItems(elencoAziende(dataz_));
    combo1_->setCurrentIndex(-1);

    bool trovato = false;
    const QString ultima = leggiUltimaAzienda(contesto().sessione.cartelladati, &trovato);
    if (!trovato) {
        ui().message(QStringLiteral("Non è stato trovato il file www"), QStringLiteral("Errore"), Icon::Exclamation);
    } else {
        const int i = combo1_->findText(ultima, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0) {
            combo1_->setCurrentIndex(i);
            passoAzienda();
        }
    }
    if (combo3_->count() == 0) {
        combo3_->addItem(QStringLiteral("01"));
        combo3_->setCurrentIndex(0);
    }
}

void Scelta::passoAzienda()
{
    const QString nome = combo1_->currentText();
    if (combo1_->currentIndex() < 0 || nome == aziendaFatta_)
        return;  // nothing chosen, or the lists already belong to it
    aziendaFatta_ = nome;
    annoFatto_.clear();
    combo2_->clear();
    QString codice;
    RecAzienda rec;
    if (trovaAzienda(dataz_, nome, codice, rec) != 0)
        return;
    codice_ = codice;
    combo2_->addItems(anniAzienda(contesto().sessione.cartelladati, codice));
    combo2_->setCurrentIndex(combo2_->findText(annoDiOggi(contesto().sessione.dataoggi)));
    if (combo2_->currentIndex() >= 0)
        passoAnno();
}

void Scelta::passoAnno()
{
    const QString anno = combo2_->currentText();
    if (combo2_->currentIndex() < 0 || anno == annoFatto_ || codice_.isEmpty())
        return;
    annoFatto_ = anno;
    combo3_->clear();
    std::int16_t numero = 0;
    leggiNumeroMagazzini(contesto().sessione.cartelladati, anno, codice_, numero);
    combo3_->addItems(codiciMagazzino(numero));
    combo3_->setCurrentIndex(0);
}

void Scelta::conferma()
{
    // The lists follow the selection even when OK is reached without leaving
    // a list (Enter).
    passoAzienda();
    passoAnno();
    if (combo1_->currentIndex() < 0 || combo2_->currentIndex() < 0)
        return;
    SceltaIniziale s;
    if (confermaScelta(dataz_, combo1_->currentText(), combo2_->currentText(), combo3_->currentText(), s) != 0)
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
