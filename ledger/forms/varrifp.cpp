#include "ledger/forms/varrifp.h"

#include "core/archives.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

Varrifp::Varrifp(QWidget* parent)
    : QWidget(parent), conto_(new CampoConto(7, kCliente | kFornitore | kAgente, this)), lista_(new QListWidget(this)),
      raggruppa_(new QPushButton(QStringLiteral("&Raggruppa"), this)),
      elimina_(new QPushButton(QStringLiteral("&Elimina"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Variazione riferimento partita"));
    auto* intestazione = new QLabel(
        QStringLiteral(" N.doc. Data doc.   Descrizione movimento                        Dare         Avere"), this);
    intestazione->setFont(fontFisso());
    lista_->setFont(fontFisso());
    lista_->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* campo = new QHBoxLayout;
    campo->addWidget(new QLabel(QStringLiteral("Cliente/Fornitore"), this));
    campo->addWidget(conto_, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(campo);
    v->addWidget(intestazione);
    v->addWidget(lista_, 1);
    v->addLayout(rigaPulsanti({raggruppa_, elimina_, annulla_}));

    conto_->installEventFilter(this);
    connect(conto_, &CampoConto::contoAccettato, this, [this](const RicercaConto& r) {
        chiaveConto_ = r.chiave;
        elenca();
    });
    connect(conto_, &CampoConto::contoRifiutato, this, [this] { chiaveConto_.clear(); });
    connect(conto_, &CampoConto::svuotato, this, [this] { chiaveConto_.clear(); });
    connect(raggruppa_, &QPushButton::clicked, this, [this] { premiRaggruppa(); });
    connect(elimina_, &QPushButton::clicked, this, [this] { premiElimina(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });
}

bool Varrifp::eventFilter(QObject* o, QEvent* e)
{
    if (o == conto_ && e->type() == QEvent::FocusIn) {
        lista_->clear();
        righe_.clear();
    }
    return QWidget::eventFilter(o, e);
}

void Varrifp::elenca()
{
    lista_->clear();
    righe_.clear();
    if (chiaveConto_.isEmpty())
        return;
    const Sessione& s = contesto().sessione;
    BusyScope attesa;
    ArchivioAperto mc;
    if (apriAnnoCorrente(mc, kArchivioMc, 27) != 0)
        return;
    righe_ = righePartite(mc.h, chiaveConto_, s.edizione);
    QStringList testi;
    for (const RigaPartita& r : righe_)
        testi << r.testo;
    lista_->addItems(testi);
}

std::vector<QString> Varrifp::scelte() const
{
    std::vector<QString> chiavi;
    for (int i = 0; i < lista_->count() && size_t(i) < righe_.size(); ++i)
        if (lista_->item(i)->isSelected())
            chiavi.push_back(righe_[size_t(i)].chiave);
    return chiavi;
}

void Varrifp::cambia(int (*cambiamento)(VmxHandle, std::span<const QString>))
{
    const std::vector<QString> chiavi = scelte();
    {
        BusyScope attesa;
        ArchivioAperto mc;
        if (apriAnnoCorrente(mc, kArchivioMc, 27) != 0)
            return;
        cambiamento(mc.h, chiavi);
    }
    elenca();
}

void Varrifp::premiRaggruppa()
{
    cambia(&raggruppapartite);
}

void Varrifp::premiElimina()
{
    if (ui().question(QStringLiteral("Eliminare le partite selezionate  ?"), QStringLiteral("Lumera"), Buttons::YesNo,
                      Answer::No, Icon::Question) != Answer::Yes)
        return;
    cambia(&eliminapartite);
}

void Varrifp::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QWidget::closeEvent(e);
}

}  // namespace lumera
