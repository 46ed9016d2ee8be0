#include "ledger/forms/varrifp.h"

#include "core/archives.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/formeconto.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

Varrifp::Varrifp(QWidget* parent)
    : QWidget(parent), text1_(new CampoConto(7, kCliente | kFornitore | kAgente, this)), list1_(new QListWidget(this)),
      command1_(new QPushButton(QStringLiteral("&Raggruppa"), this)),
      command3_(new QPushButton(QStringLiteral("&Elimina"), this)),
      command2_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Variazione riferimento partita"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    auto* label2 = new QLabel(
        QStringLiteral(" N.doc. Data doc.   Descrizione movimento                        Dare         Avere"), this);
    label2->setFont(courier);
    list1_->setFont(courier);
    list1_->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* campo = new QHBoxLayout;
    campo->addWidget(new QLabel(QStringLiteral("Cliente/Fornitore"), this));
    campo->addWidget(text1_, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(campo);
    v->addWidget(label2);
    v->addWidget(list1_, 1);
    v->addLayout(rigaPulsanti({command1_, command3_, command2_}));

    text1_->installEventFilter(this);
    connect(text1_, &CampoConto::contoAccettato, this, [this](const RicercaConto& r) {
        chiaveConto_ = r.chiave;
        elenca();
    });
    connect(text1_, &CampoConto::contoRifiutato, this, [this] { chiaveConto_.clear(); });
    connect(text1_, &CampoConto::svuotato, this, [this] { chiaveConto_.clear(); });
    connect(command1_, &QPushButton::clicked, this, [this] { premiRaggruppa(); });
    connect(command3_, &QPushButton::clicked, this, [this] { premiElimina(); });
    connect(command2_, &QPushButton::clicked, this, [this] { close(); });
}

bool Varrifp::eventFilter(QObject* o, QEvent* e)
{
    if (o == text1_ && e->type() == QEvent::FocusIn) {
        list1_->clear();
        righe_.clear();
    }
    return QWidget::eventFilter(o, e);
}

void Varrifp::elenca()
{
    list1_->clear();
    righe_.clear();
    if (chiaveConto_.isEmpty())
        return;
    const Sessione& s = contesto().sessione;
    BusyScope attesa;
    ArchivioAperto mc;
    if (controlla(mc.apri(nomeArchivio(s.cartelladati, QStringLiteral("mc"), s.annolavoro, s.codiceazienda)), 2, 8, 27) != 0)
        return;
    righe_ = righePartite(mc.h, chiaveConto_, s.edizione);
    QStringList testi;
    for (const RigaPartita& r : righe_)
        testi << r.testo;
    list1_->addItems(testi);
}

std::vector<QString> Varrifp::scelte() const
{
    std::vector<QString> chiavi;
    for (int i = 0; i < list1_->count() && size_t(i) < righe_.size(); ++i)
        if (list1_->item(i)->isSelected())
            chiavi.push_back(righe_[size_t(i)].chiave);
    return chiavi;
}

void Varrifp::cambia(int (*cambiamento)(VmxHandle, std::span<const QString>))
{
    const std::vector<QString> chiavi = scelte();
    const Sessione& s = contesto().sessione;
    {
        BusyScope attesa;
        ArchivioAperto mc;
        if (controlla(mc.apri(nomeArchivio(s.cartelladati, QStringLiteral("mc"), s.annolavoro, s.codiceazienda)), 2, 8,
                      27) != 0)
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
