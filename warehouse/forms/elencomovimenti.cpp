#include "warehouse/forms/elencomovimenti.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "warehouse/stockrebuild.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace lumera {
namespace {

const QString kIntestazione = QStringLiteral(
    "    Data     N. doc. Cliente/fornitore              Articolo     Mag.    Quantità        Valore");
constexpr int kPosAperturaMm = 28;

}  // namespace

PannelloMovimenti::PannelloMovimenti(bool annullamento, QWidget* parent)
    : QWidget(parent), annullamento_(annullamento), data_(new CampoData(this)), lista_(new QListWidget(this))
{
    auto* etichetta = new QLabel(QStringLiteral("Dalla data:"), this);
    etichetta->setObjectName(QStringLiteral("Label1"));
    etichetta->setBuddy(data_);
    data_->setObjectName(QStringLiteral("text1"));
    data_->setPreset(CampoData::Preset::AlFuoco);

    auto* riquadro = new QGroupBox(QStringLiteral("Tipo movimento"), this);
    riquadro->setObjectName(QStringLiteral("Frame1"));
    auto* griglia = new QGridLayout(riquadro);
    const auto& tipi = tipiElencoMovimenti(!annullamento);
    for (size_t i = 0; i < tipi.size(); ++i) {
        auto* o = new QRadioButton(tipi[i].didascalia, riquadro);
        o->setObjectName(tipi[i].codice.isEmpty() ? QStringLiteral("OptionT") : QStringLiteral("Option%1").arg(i + 1));
        griglia->addWidget(o, int(i) / 5, int(i) % 5);
        connect(o, &QRadioButton::clicked, lista_, &QListWidget::clear);
        opzioni_.push_back(o);
    }
    opzioni_.back()->setChecked(true);

    auto* testa = new QLabel(kIntestazione, this);
    testa->setObjectName(QStringLiteral("Label3"));
    testa->setFont(fontFisso());
    lista_->setObjectName(QStringLiteral("List1"));
    lista_->setFont(fontFisso());
    const int caratteri = annullamento ? 109 : 95;
    lista_->setMinimumWidth(QFontMetrics(fontFisso()).horizontalAdvance(QString(caratteri + 3, u'0')));
    lista_->setMinimumHeight(300);
    if (annullamento)
        lista_->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* riga = new QHBoxLayout;
    riga->addWidget(etichetta);
    riga->addWidget(data_);
    riga->addStretch(1);
    v->addLayout(riga);
    v->addWidget(riquadro);
    v->addWidget(testa);
    v->addWidget(lista_, 1);
    data_->installEventFilter(this);
}

QString PannelloMovimenti::tipo() const
{
    const auto& tipi = tipiElencoMovimenti(!annullamento_);
    for (size_t i = 0; i < opzioni_.size(); ++i)
        if (opzioni_[i]->isChecked())
            return tipi[i].codice;
    return {};
}

bool PannelloMovimenti::eventFilter(QObject* o, QEvent* e)
{
    if (o == data_ && e->type() == QEvent::FocusIn)
        lista_->clear();
    if (o == data_ && e->type() == QEvent::FocusOut && uscitaVera(e))
        elenca();
    return QWidget::eventFilter(o, e);
}

void PannelloMovimenti::elenca()
{
    lista_->clear();
    const Sessione& s = contesto().sessione;
    QString testo = data_->testo();
    if (dataNonInserita(testo, s.mascheradata))
        testo = s.dataoggi;
    data_->setTesto(testo);
    if (!controlladata(testo)) {
        tornaA(data_);
        return;
    }
    BusyScope attesa;
    ArchivioAperto mm;
    if (apriAnnoCorrente(mm, QStringLiteral("mm"), kArchivioMm, kPosAperturaMm) != VmxOk)
        return;
    mostra(paginaMovimenti(mm.h, datainversa(testo), tipo(), kRigheDallaData, {},
                           annullamento_ ? kPosLetturaAnnmovm : kPosLetturaVismovm));
}

void PannelloMovimenti::prossima()
{
    lista_->clear();
    BusyScope attesa;
    ArchivioAperto mm;
    if (apriAnnoCorrente(mm, QStringLiteral("mm"), kArchivioMm, kPosAperturaMm) != VmxOk)
        return;
    // Before any listing the next page is the first of the index.
    FineElenco dopo = fine_;
    dopo.valida = true;
    mostra(paginaMovimenti(mm.h, QString(), tipo(), kRigheSeguenti, dopo, kPosLetturaAnnmovm));
}

void PannelloMovimenti::mostra(const PaginaMovimenti& p)
{
    if (p.stato != VmxOk)
        return;  // reported: a shortened list is never shown
    fine_ = p.fine;
    QStringList testi;
    for (const RigaElenco& r : p.righe)
        testi << (annullamento_ ? rigaAnnullamento(r.movimento, r.nomeConto, r.chiave) : r.testo);
    lista_->addItems(testi);
}

// ---- VISMOVM -------------------------------------------------------------------

FinestraMovimenti::FinestraMovimenti(QWidget* parent) : QWidget(parent), pannello_(new PannelloMovimenti(false, this))
{
    setObjectName(QStringLiteral("VISMOVM"));
    setWindowTitle(QStringLiteral("Movimenti di magazzino"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(pannello_);
    std::vector<QWidget*> ordine{pannello_->data()};
    ordine.insert(ordine.end(), pannello_->opzioni().begin(), pannello_->opzioni().end());
    ordine.push_back(pannello_->lista());
    catenaTab(ordine);
    pannello_->data()->setFocus(Qt::OtherFocusReason);
}

void FinestraMovimenti::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---- ANNMOVM -------------------------------------------------------------------

FinestraAnnullaMovimenti::FinestraAnnullaMovimenti(QWidget* parent)
    : QDialog(parent), pannello_(new PannelloMovimenti(true, this)),
      elimina_(new QPushButton(QStringLiteral("&Elimina"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this)),
      prossima_(new QPushButton(QStringLiteral("&>>"), this))
{
    setObjectName(QStringLiteral("ANNMOVM"));
    setWindowTitle(QStringLiteral("Annullamento movimenti di magazzino"));
    elimina_->setObjectName(QStringLiteral("Command1"));
    annulla_->setObjectName(QStringLiteral("Command2"));
    prossima_->setObjectName(QStringLiteral("Command3"));
    for (QPushButton* b : {elimina_, annulla_, prossima_})
        b->setAutoDefault(false);
    invioSoloSuiPulsanti(this);  // Enter deletes nothing: only "&Elimina" does
    auto* v = new QVBoxLayout(this);
    v->addWidget(pannello_, 1);
    v->addLayout(rigaPulsanti({prossima_, elimina_, annulla_}));
    connect(prossima_, &QPushButton::clicked, pannello_, &PannelloMovimenti::prossima);
    connect(elimina_, &QPushButton::clicked, this, [this] { annulla(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    std::vector<QWidget*> ordine{pannello_->data()};
    ordine.insert(ordine.end(), pannello_->opzioni().begin(), pannello_->opzioni().end());
    ordine.insert(ordine.end(), {pannello_->lista(), prossima_, elimina_, annulla_});
    catenaTab(ordine);
    pannello_->data()->setFocus(Qt::OtherFocusReason);
}

void FinestraAnnullaMovimenti::annulla()
{
    if (ui().question(QStringLiteral("Annullare i movimenti selezionati  ?"), QStringLiteral("Lumera"), Buttons::YesNo,
                      Answer::No, Icon::Question) != Answer::Yes)
        return;
    QListWidget* lista = pannello_->lista();
    std::vector<int> scelte;
    QStringList chiavi;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->isSelected()) {
            scelte.push_back(i);
            chiavi << lista->item(i)->text().right(8);
        }
    if (chiavi.isEmpty())
        return;
    BusyScope attesa;
    if (annullaMovimenti(chiavi).stato != VmxOk)
        return;  // reported, nothing changed: the list stays as it was
    for (auto i = scelte.rbegin(); i != scelte.rend(); ++i)
        delete lista->takeItem(*i);
}


// ---- RICMAG --------------------------------------------------------------------

FinestraRicostruzioneMagazzino::FinestraRicostruzioneMagazzino(QWidget* parent)
    : QDialog(parent), barra_(new QProgressBar(this)), ok_(new QPushButton(QStringLiteral("OK"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setObjectName(QStringLiteral("RICMAG"));
    setWindowTitle(QStringLiteral("Ricostruzione progressivi magazzino"));
    auto* v = new QVBoxLayout(this);
    auto* titolo = new QLabel(QStringLiteral("Ricostruzione dei progressivi del magazzino"), this);
    titolo->setObjectName(QStringLiteral("Label1"));
    v->addWidget(titolo);
    v->addWidget(barra_);
    barra_->setObjectName(QStringLiteral("ProgressBar1"));
    barra_->setRange(0, 100);
    barra_->setValue(0);
    ok_->setObjectName(QStringLiteral("Command1"));
    annulla_->setObjectName(QStringLiteral("Command2"));
    v->addLayout(rigaPulsanti({ok_, annulla_}));
    ok_->setDefault(true);
    annulla_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, [this] { ricostruisci(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
}

void FinestraRicostruzioneMagazzino::ricostruisci()
{
    ok_->setEnabled(false);
    annulla_->setEnabled(false);
    BusyScope attesa;
    // The bar holds ints: counters beyond that are shown in proportion.
    ricostruisciMagazzino([this](std::int64_t valore, std::int64_t massimo) {
        const std::int64_t scala = massimo > INT_MAX ? massimo / INT_MAX + 1 : 1;
        barra_->setRange(0, int(std::max<std::int64_t>(1, massimo / scala)));
        barra_->setValue(int(std::min(valore, massimo) / scala));
        ui().ridisegna();
    });
    accept();
}

}  // namespace lumera
