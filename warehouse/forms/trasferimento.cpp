#include "warehouse/forms/trasferimento.h"

#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/keys.h"
#include "core/ui.h"
#include "warehouse/articles.h"
#include "warehouse/forms/campoarticolo.h"
#include "warehouse/magazzini.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

FinestraTrasferimento::FinestraTrasferimento(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TRASMAG"));
    setWindowTitle(QStringLiteral("Trasferimento articoli da un magazzino all'altro"));
    da_ = new QComboBox(this);
    da_->setObjectName(QStringLiteral("Combo1"));
    a_ = new QComboBox(this);
    a_->setObjectName(QStringLiteral("Combo2"));
    for (QComboBox* c : {da_, a_}) {
        for (int n = 1; n <= numeroMagazzini(); ++n)
            c->addItem(codiceMagazzino(n), n);
        c->setCurrentIndex(-1);  // no choice at first
    }
    codice_ = new CampoArticolo(CampoArticolo::SubitoDopoScelta, this);
    codice_->setObjectName(QStringLiteral("text1"));
    descrizione_ = new QLabel(this);
    descrizione_->setObjectName(QStringLiteral("Label6"));
    descrizione_->setFrameShape(QFrame::StyledPanel);
    descrizione_->setMinimumWidth(descrizione_->fontMetrics().horizontalAdvance(QString(31, u'M')));
    quantita_ = new CampoImporto(FormatoImporto{9, 3, true, true, false}, this);
    quantita_->setObjectName(QStringLiteral("text2"));

    auto* g = new QGridLayout;
    const std::pair<const char*, QWidget*> righe[] = {{"Dal magazzino:", da_},
                                                      {"Al magazzino:", a_},
                                                      {"Codice articolo:", codice_},
                                                      {nullptr, descrizione_},
                                                      {"Quantità:", quantita_}};
    const char* nomi[] = {"Label1", "Label2", "Label3", "", "Label4"};
    for (int i = 0; i < 5; ++i) {
        if (righe[i].first) {
            auto* e = new QLabel(QString::fromUtf8(righe[i].first), this);
            e->setObjectName(QLatin1String(nomi[i]));
            e->setBuddy(righe[i].second);
            g->addWidget(e, i, 0);
        }
        g->addWidget(righe[i].second, i, 1, Qt::AlignLeft);
    }
    registra_ = new QPushButton(QStringLiteral("&Registra"), this);
    registra_->setObjectName(QStringLiteral("Command1"));
    annulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla_->setObjectName(QStringLiteral("Command2"));
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(rigaPulsanti({registra_, annulla_}));

    connect(codice_, &CampoArticolo::daVerificare, this, [this] { cerca(); });
    alFuoco(codice_, [this] { descrizione_->clear(); });
    connect(registra_, &QPushButton::clicked, this, [this] { registra(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });
    da_->setFocus();
}

void FinestraTrasferimento::cerca()
{
    const QString codice = codice_->text();
    if (codice.isEmpty())
        return;
    const ArticoloTrovato a = cercaArticolo(codice, CercaArticoloPer::Codice);
    if (!a.trovato()) {
        rifiuto(articoloNonTrovato(codice));
        tornaA(codice_);
        return;
    }
    descrizione_->setText(a.articolo.descrizione);
}

void FinestraTrasferimento::registra()
{
    if (quantita_->hasFocus())
        quantita_->prendiValore();
    Trasferimento t;
    t.da = da_->currentIndex() < 0 ? 0 : da_->currentData().toInt();
    t.a = a_->currentIndex() < 0 ? 0 : a_->currentData().toInt();
    t.codice = codice_->text();
    t.quantita = quantita_->valore();
    if (!trasferisci(t).fatto())
        return;
    codice_->clear();
    quantita_->setValore(0);
    descrizione_->clear();
    tornaA(codice_);
}

void FinestraTrasferimento::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QWidget::closeEvent(e);
}

}  // namespace lumera
