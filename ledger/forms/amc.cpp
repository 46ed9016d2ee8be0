#include "ledger/forms/amc.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/records.h"
#include "core/ui.h"
#include "ledger/forms/formeconto.h"
#include "ledger/journalview.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lumera {
namespace {

const char* const kIntestazione =
    " Data  N. e Data doc.  Descrizione mov.               Sottoconto                          Dare      Avere";

}  // namespace

// ---- Shared list ---------------------------------------------------------------

ListaRegistrazioni::ListaRegistrazioni(const QString& titolo, QWidget* parent)
    : QWidget(parent), dallaData_(new CampoData(this)), lista_(new QListWidget(this)),
      avanti_(new QPushButton(QStringLiteral("&>>"), this)), annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(titolo);
    lista_->setFont(fontFisso());
    dallaData_->setPreset(CampoData::Preset::AlFuoco);
    dallaData_->installEventFilter(this);
    // The window's own journal handle: the pages keep their place whatever else reads "mc".
    apriAnnoCorrente(mc_, kArchivioMc, 27);
    pagine_ = std::make_unique<PagineRegistrazioni>(mc_.h, contesto().archivi.archivio[kArchivioPc]);
    connect(avanti_, &QPushButton::clicked, this, [this] { paginaSuccessiva(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });
}

QString ListaRegistrazioni::rigaScelta() const
{
    const QListWidgetItem* item = lista_->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void ListaRegistrazioni::mostra(const std::vector<QString>& righe)
{
    lista_->clear();
    QStringList testi;
    for (const QString& r : righe)
        testi << r;
    lista_->addItems(testi);
}

// ---- AMC -------------------------------------------------------------------------

Amc::Amc(QWidget* parent)
    : ListaRegistrazioni(QStringLiteral("Revisione prima nota"), parent), allaData_(new CampoData(this)),
      varia_(new QPushButton(QStringLiteral("&Varia"), this))
{
    auto* tipi = riquadroTipiPrimaNota(this, opzioni_);
    auto* date = rigaDate(this, dallaData_, allaData_);
    auto* intestazione = new QLabel(QString::fromUtf8(kIntestazione), this);
    intestazione->setFont(fontFisso());
    auto* v = new QVBoxLayout(this);
    v->addWidget(tipi);
    v->addLayout(date);
    v->addWidget(intestazione);
    v->addWidget(lista_, 1);
    v->addLayout(rigaPulsanti({avanti_, varia_, annulla_}));
    allaData_->setPreset(CampoData::Preset::AlFuoco);
    allaData_->installEventFilter(this);
    connect(varia_, &QPushButton::clicked, this, [this] { premiVaria(); });
    std::vector<QWidget*> ordine(opzioni_.begin(), opzioni_.end());
    ordine.insert(ordine.end(), {dallaData_, allaData_, lista_, avanti_, varia_, annulla_});
    catenaTab(ordine);
    opzioni_[0]->setFocus(Qt::OtherFocusReason);
}

bool Amc::eventFilter(QObject* o, QEvent* e)
{
    if (o == allaData_ && e->type() == QEvent::FocusIn)
        lista_->clear();
    if (e->type() == QEvent::FocusOut && uscitaVera(e)) {
        if (o == dallaData_ && dallaData_->testo() == contesto().sessione.mascheradata)
            dallaData_->setTesto(contesto().sessione.dataoggi);
        if (o == allaData_)
            elenca();
    }
    return ListaRegistrazioni::eventFilter(o, e);
}

PagineRegistrazioni::Filtro Amc::filtro() const
{
    PagineRegistrazioni::Filtro f;
    for (size_t i = 0; i < opzioni_.size(); ++i)
        if (opzioni_[i]->isChecked())
            f.tipo = QString::fromLatin1(kOpzioniPrimaNota[i].tipo);
    f.allaData = datainversa(allaData_->testo());
    f.edizione = contesto().sessione.edizione;
    f.posizioneConto = 417;
    return f;
}

void Amc::elenca()
{
    const PeriodoPrimaNota periodo = periodoPrimaNota(dallaData_, allaData_);
    if (!periodo.valido)
        return;
    BusyScope attesa;
    mostra(pagine()->prima(datainversa(periodo.dalla), filtro()));
}

void Amc::paginaSuccessiva()
{
    if (!revisioneGiraPagina(lista_->count())) {
        ui().beep();
        return;
    }
    BusyScope attesa;
    mostra(pagine()->successiva(filtro()));
}

void Amc::premiVaria()
{
    Registrazione r;
    ArchivioAperto mc;  // the lookup leaves the pages where they are
    if (apriAnnoCorrente(mc, kArchivioMc, 27) != 0)
        return;
    const SceltaRevisione scelta = scegliRevisione(mc.h, rigaScelta(), r);
    mc.chiudi();
    if (scelta != SceltaRevisione::Pronta)
        return;
    const DestinazioneRevisione d = destinazioneRevisione(r.tipo);
    auto& consegne = contesto().consegne;
    if (d.azione == AzioneRevisione::Finestra) {
        consegne.numeroregistrazione = r.numero;
        if (OspiteFinestre* o = ospiteFinestre())
            o->mostraFinestra(QString::fromLatin1(d.finestra), true);
    } else if (d.azione == AzioneRevisione::AnnullaFineAnno) {
        annullafineanno(r.numero, r.tipo);
    }
    consegne.numeroregistrazione.clear();
    close();
}

// ---- annsr -----------------------------------------------------------------------

Annsr::Annsr(QWidget* parent)
    : ListaRegistrazioni(QStringLiteral("Annullamento singola registrazione"), parent),
      elimina_(new QPushButton(QStringLiteral("&Elimina"), this))
{
    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("Dalla data:"), this));
    date->addWidget(dallaData_);
    date->addStretch(1);
    auto* intestazione = new QLabel(QString::fromUtf8(kIntestazione), this);
    intestazione->setFont(fontFisso());
    auto* v = new QVBoxLayout(this);
    v->addLayout(date);
    v->addWidget(intestazione);
    v->addWidget(lista_, 1);
    v->addWidget(new QLabel(QStringLiteral("Attenzione: viene cancellata solo la registrazione di prima nota. Dopo la "
                                           "cancellazione si deve effettuare"),
                            this));
    v->addWidget(new QLabel(QStringLiteral("la ricostruzione dei progressivi del piano dei conti."), this));
    v->addLayout(rigaPulsanti({avanti_, elimina_, annulla_}));
    connect(elimina_, &QPushButton::clicked, this, [this] { premiElimina(); });
    catenaTab({dallaData_, lista_, avanti_, elimina_, annulla_});
}

bool Annsr::eventFilter(QObject* o, QEvent* e)
{
    if (o == dallaData_ && e->type() == QEvent::FocusIn)
        lista_->clear();
    if (o == dallaData_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (o == dallaData_ && e->type() == QEvent::FocusOut && uscitaVera(e))
        elenca();
    return ListaRegistrazioni::eventFilter(o, e);
}

void Annsr::elenca()
{
    const Sessione& s = contesto().sessione;
    QString data = dallaData_->testo();
    if (data == s.mascheradata)
        data = s.dataoggi;
    dallaData_->setTesto(data);
    if (!controlladata(data)) {
        tornaA(dallaData_);
        return;
    }
    BusyScope attesa;
    PagineRegistrazioni::Filtro f;
    f.edizione = s.edizione;
    mostra(pagine()->prima(datainversa(data), f));
}

void Annsr::paginaSuccessiva()
{
    BusyScope attesa;
    PagineRegistrazioni::Filtro f;
    f.edizione = contesto().sessione.edizione;
    mostra(pagine()->successiva(f));
}

void Annsr::premiElimina()
{
    const QString riga = rigaScelta();
    if (annullaRegistrazione(riga) != EsitoCancellazione::Cancellata)
        return;
    const QString numero = registrazioneDellaRiga(riga);
    for (int i = lista_->count() - 1; i >= 0; --i)
        if (registrazioneDellaRiga(lista_->item(i)->text()) == numero)
            delete lista_->takeItem(i);
    annulla_->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumera
