#include "ledger/forms/amc.h"

#include "core/dates.h"
#include "core/forms/campi.h"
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
    : QWidget(parent), text1_(new CampoData(this)), list1_(new QListWidget(this)),
      command3_(new QPushButton(QStringLiteral("&>>"), this)), command1_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setWindowTitle(titolo);
    list1_->setFont(fontFisso());
    text1_->setPreset(CampoData::Preset::AlFuoco);
    text1_->installEventFilter(this);
    const Sessione& s = contesto().sessione;
    // The window's own journal handle: the pages keep their place whatever else reads "mc".
    controlla(mc_.apri(nomeArchivio(s.cartelladati, QStringLiteral("mc"), s.annolavoro, s.codiceazienda)), 2, 8, 27);
    pagine_ = std::make_unique<PagineRegistrazioni>(mc_.h, contesto().archivi.archivio[1]);
    connect(command3_, &QPushButton::clicked, this, [this] { paginaSuccessiva(); });
    connect(command1_, &QPushButton::clicked, this, [this] { close(); });
}

QString ListaRegistrazioni::rigaScelta() const
{
    const QListWidgetItem* item = list1_->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void ListaRegistrazioni::mostra(const std::vector<QString>& righe)
{
    list1_->clear();
    QStringList testi;
    for (const QString& r : righe)
        testi << r;
    list1_->addItems(testi);
}

// ---- AMC -------------------------------------------------------------------------

Amc::Amc(QWidget* parent)
    : ListaRegistrazioni(QStringLiteral("Revisione prima nota"), parent), text2_(new CampoData(this)),
      command2_(new QPushButton(QStringLiteral("&Varia"), this))
{
    auto* frame1 = riquadroTipiPrimaNota(this, option_);
    auto* date = rigaDate(this, text1_, text2_);
    auto* label3 = new QLabel(QString::fromUtf8(kIntestazione), this);
    label3->setFont(fontFisso());
    auto* v = new QVBoxLayout(this);
    v->addWidget(frame1);
    v->addLayout(date);
    v->addWidget(label3);
    v->addWidget(list1_, 1);
    v->addLayout(rigaPulsanti({command3_, command2_, command1_}));
    text2_->setPreset(CampoData::Preset::AlFuoco);
    text2_->installEventFilter(this);
    connect(command2_, &QPushButton::clicked, this, [this] { premiVaria(); });
}

bool Amc::eventFilter(QObject* o, QEvent* e)
{
    if (o == text2_ && e->type() == QEvent::FocusIn)
        list1_->clear();
    if (e->type() == QEvent::FocusOut && uscitaVera(e)) {
        if (o == text1_ && text1_->testo() == contesto().sessione.mascheradata)
            text1_->setTesto(contesto().sessione.dataoggi);
        if (o == text2_)
            elenca();
    }
    return ListaRegistrazioni::eventFilter(o, e);
}

PagineRegistrazioni::Filtro Amc::filtro() const
{
    PagineRegistrazioni::Filtro f;
    for (size_t i = 0; i < option_.size(); ++i)
        if (option_[i]->isChecked())
            f.tipo = QString::fromLatin1(kOpzioniPrimaNota[i].tipo);
    f.allaData = datainversa(text2_->testo());
    f.edizione = contesto().sessione.edizione;
    f.posizioneConto = 417;
    return f;
}

void Amc::elenca()
{
    const Sessione& s = contesto().sessione;
    QString dalla = text1_->testo(), alla = text2_->testo();
    const int esito = dateVistaPrimaNota(dalla, alla, s.mascheradata, s.dataoggi);
    text1_->setTesto(dalla);
    text2_->setTesto(alla);
    if (esito != 0) {
        tornaA(esito == 1 ? text1_ : text2_);
        return;
    }
    BusyScope attesa;
    mostra(pagine()->prima(datainversa(dalla), filtro()));
}

void Amc::paginaSuccessiva()
{
    if (!revisioneGiraPagina(list1_->count())) {
        ui().beep();
        return;
    }
    BusyScope attesa;
    mostra(pagine()->successiva(filtro()));
}

void Amc::premiVaria()
{
    Sessione& s = contesto().sessione;
    Registrazione r;
    ArchivioAperto mc;  // the lookup leaves the pages where they are
    if (controlla(mc.apri(nomeArchivio(s.cartelladati, QStringLiteral("mc"), s.annolavoro, s.codiceazienda)), 2, 8, 27) != 0)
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
      command2_(new QPushButton(QStringLiteral("&Elimina"), this))
{
    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("Dalla data:"), this));
    date->addWidget(text1_);
    date->addStretch(1);
    auto* label3 = new QLabel(QString::fromUtf8(kIntestazione), this);
    label3->setFont(fontFisso());
    auto* v = new QVBoxLayout(this);
    v->addLayout(date);
    v->addWidget(label3);
    v->addWidget(list1_, 1);
    v->addWidget(new QLabel(QStringLiteral("Attenzione: viene cancellata solo la registrazione di prima nota. Dopo la "
                                           "cancellazione si deve effettuare"),
                            this));
    v->addWidget(new QLabel(QStringLiteral("la ricostruzione dei progressivi del piano dei conti."), this));
    v->addLayout(rigaPulsanti({command3_, command2_, command1_}));
    connect(command2_, &QPushButton::clicked, this, [this] { premiElimina(); });
}

bool Annsr::eventFilter(QObject* o, QEvent* e)
{
    if (o == text1_ && e->type() == QEvent::FocusIn)
        list1_->clear();
    if (o == text1_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (o == text1_ && e->type() == QEvent::FocusOut && uscitaVera(e))
        elenca();
    return ListaRegistrazioni::eventFilter(o, e);
}

void Annsr::elenca()
{
    const Sessione& s = contesto().sessione;
    QString data = text1_->testo();
    if (data == s.mascheradata)
        data = s.dataoggi;
    text1_->setTesto(data);
    if (!controlladata(data)) {
        tornaA(text1_);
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
    for (int i = list1_->count() - 1; i >= 0; --i)
        if (registrazioneDellaRiga(list1_->item(i)->text()) == numero)
            delete list1_->takeItem(i);
    command1_->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumera
