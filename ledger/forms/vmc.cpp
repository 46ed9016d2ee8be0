#include "ledger/forms/vmc.h"


#include "core/archives.h"
#include "core/catalogue.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/chart.h"
#include "ledger/forms/formeconto.h"
#include "ledger/journalview.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumera {

Vmc::Vmc(QWidget* parent)
    : QWidget(parent), dallaData_(new CampoData(this)), allaData_(new CampoData(this)), lista_(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Prima Nota"));
    auto* tipi = riquadroTipiPrimaNota(this, opzioni_);
    auto* date = rigaDate(this, dallaData_, allaData_);
    auto* intestazione = new QLabel(QStringLiteral(" Data  N. e Data doc.    Prot. Descrizione mov.           Sottoconto                         Dare      Avere"),
                              this);
    intestazione->setFont(fontFisso());
    lista_->setFont(fontFisso());
    auto* v = new QVBoxLayout(this);
    v->addWidget(tipi);
    v->addLayout(date);
    v->addWidget(intestazione);
    v->addWidget(lista_, 1);

    dallaData_->setPreset(CampoData::Preset::AlFuoco);
    allaData_->setPreset(CampoData::Preset::AlFuoco);
    dallaData_->installEventFilter(this);
    allaData_->installEventFilter(this);
    lista_->installEventFilter(this);
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { apriScheda(); });
    // Reading order: the kind of journal, the dates, the list.
    std::vector<QWidget*> ordine(opzioni_.begin(), opzioni_.end());
    ordine.insert(ordine.end(), {dallaData_, allaData_, lista_});
    catenaTab(ordine);
    opzioni_[0]->setFocus(Qt::OtherFocusReason);
}

bool Vmc::eventFilter(QObject* o, QEvent* e)
{
    if (o == allaData_ && e->type() == QEvent::FocusIn)
        lista_->clear();
    if (e->type() == QEvent::FocusOut) {
        const auto r = static_cast<QFocusEvent*>(e)->reason();
        const bool vera = r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
        if (vera && o == dallaData_ && dallaData_->testo() == contesto().sessione.mascheradata)
            dallaData_->setTesto(contesto().sessione.dataoggi);
        if (vera && o == allaData_)
            elenca();
    }
    if (o == lista_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            apriScheda();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void Vmc::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Vmc::elenca()
{
    const PeriodoPrimaNota periodo = periodoPrimaNota(dallaData_, allaData_);
    if (!periodo.valido)
        return;
    const Sessione& s = contesto().sessione;
    RichiestaPrimaNota q;
    q.dallaData = datainversa(periodo.dalla);
    q.allaData = datainversa(periodo.alla);
    for (size_t i = 0; i < opzioni_.size(); ++i)
        if (opzioni_[i]->isChecked())
            q.tipo = QString::fromLatin1(kOpzioniPrimaNota[i].tipo);
    q.edizione = s.edizione;
    BusyScope attesa;
    ArchivioAperto mc;
    if (apriAnnoCorrente(mc, kArchivioMc, 27) != 0)
        return;
    const std::vector<QString> righe = righePrimaNota(mc.h, contesto().archivi.archivio[kArchivioPc], q);
    QStringList testi;
    for (const QString& r : righe)
        testi << r;
    lista_->addItems(testi);
}

void Vmc::apriScheda()
{
    QListWidgetItem* item = lista_->currentItem();
    if (!item || item->text().isEmpty())
        return;
    const QString chiave = item->text().right(5);
    RecPianoConti conto;
    const int s = leggiConto(chiave, 0, conto);
    contesto().archivi.statoarchivio = s;
    if (s != VmxOk) {
        ui().beep();
        return;
    }
    contesto().consegne.chiaveconto = chiave;
    if (OspiteFinestre* o = ospiteFinestre())
        o->mostraFinestra(QStringLiteral("visched1"), false);
}

}  // namespace lumera
