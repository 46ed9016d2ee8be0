#include "ledger/forms/verpn.h"

#include "core/archivi/archivio.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/forms/corredo.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/journalview.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

Verpn::Verpn(QWidget* parent)
    : QWidget(parent), data_(new QLabel(this)), avanzamento_(new QProgressBar(this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)), annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(QStringLiteral("Verifica prima nota"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Data"), this), 0, 0);
    g->addWidget(data_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Lettura dati"), this), 1, 0);
    g->addWidget(avanzamento_, 1, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(rigaPulsanti({ok_, annulla_}));
    avanzamento_->setValue(0);
    connect(ok_, &QPushButton::clicked, this, [this] { verifica(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });
}

void Verpn::verifica()
{
    const Sessione& s = contesto().sessione;
    EsitoVerifica esito;
    {
        BusyScope attesa;
        const Letto<RecProgressivi> contatore = Archivio<RecProgressivi>::inUso().leggi(QStringLiteral("mc"));
        if (contatore.trovato() && contatore.record.numero > 0)
            avanzamento_->setMaximum(contatore.record.numero);
        ArchivioAperto mc;
        esito.stato = apriAnnoCorrente(mc, kArchivioMc, 27);
        if (esito.stato == VmxOk)
            esito = verificaPrimaNota(mc.h, s.annolavoro, [this](const QString& data, std::int64_t riga) {
                data_->setText(mostradata(data));
                // A line beyond the counter fills the bar, never overflows it.
                avanzamento_->setValue(int(std::min<std::int64_t>(riga, avanzamento_->maximum())));
                ui().ridisegna();
            });
    }
    if (esito.stato != VmxOk)
        return;  // the failed read was reported: no "Operazione effettuata"
    for (const SbilancioGiorno& g : esito.giorni) {
        ui().beep();
        ui().message(messaggioSbilancio(g, s.edizione), QStringLiteral("ATTENZIONE"), Icon::Exclamation);
    }
    ui().message(QStringLiteral("Operazione effettuata"), QStringLiteral("Lumera"), Icon::Information);
    close();
}

}  // namespace lumera
