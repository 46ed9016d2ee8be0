#include "utilities/forms/manutenzione.h"

#include "company/choice.h"
#include "core/context.h"
#include "core/engine/vmx.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "utilities/manutenzione.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace lumera {

namespace {

constexpr std::array<int, 5> kChiusure = {3701, 3702, 3703, 3704, 3705};
constexpr std::array<int, 5> kRiaperture = {3707, 3708, 3709, 3710, 3711};

QListWidget* listaFissa(QWidget* padre)
{
    auto* l = nominato(new QListWidget(padre), QStringLiteral("List1"));
    l->setFont(fontFisso());
    l->setMinimumSize(560, 300);
    return l;
}

// The standing archives closed for the time of one button's work, and
// opened again whatever happens in it.
class ArchiviFissiChiusi {
public:
    ArchiviFissiChiusi() { chiudiarchivifissi(kChiusure); }
    ~ArchiviFissiChiusi()
    {
        if (!riaperti_)
            riapriarchivifissi(kRiaperture);
    }
    ArchiviFissiChiusi(const ArchiviFissiChiusi&) = delete;
    ArchiviFissiChiusi& operator=(const ArchiviFissiChiusi&) = delete;
    void riapri()
    {
        riaperti_ = true;
        riapriarchivifissi(kRiaperture);
    }

private:
    bool riaperti_ = false;
};

}  // namespace

// ---- VALL1, VALL2 ----

FinestraGiroArchivi::FinestraGiroArchivi(Giro giro, QWidget* parent)
    : QDialog(parent), giro_(giro), lista_(listaFissa(this))
{
    const bool verifica = giro == Giro::Verifica;
    setObjectName(verifica ? QStringLiteral("VALL1") : QStringLiteral("VALL2"));
    setWindowTitle(verifica ? QStringLiteral("Verifica archivi") : QStringLiteral("Ricostruzione indici archivi"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    if (!verifica)
        v->addWidget(nominato(new QLabel(QStringLiteral("Effettuare le copie di backup prima di confermare"), this),
                              QStringLiteral("Label1")));
    v->addWidget(lista_);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    catenaTab({lista_, ok_, annulla_});
    connect(ok_, &QPushButton::clicked, this, [this] { esegui(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    lista_->setFocus(Qt::OtherFocusReason);
}

void FinestraGiroArchivi::esegui()
{
    lista_->clear();
    EsitoGiro esito;
    {
        BusyScope clessidra;
        ArchiviFissiChiusi fissi;
        auto riga = [this](const QString& r) {
            lista_->addItem(r);
            ui().ridisegna();
        };
        esito = giro_ == Giro::Verifica ? verificaArchivi(riga) : ricostruisciIndici(riga);
        // The end message while the standing archives are still closed.
        if (esito.errori == 0) {
            ui().message(giro_ == Giro::Verifica ? QStringLiteral("Gli archivi sono corretti")
                                                 : QStringLiteral("La ricostruzione degli indici è stata effettuata"),
                         QStringLiteral("Lumera"), Icon::Information);
        } else {
            ui().beep();
            ui().message(QStringLiteral("Ci sono errori negli archivi"), QStringLiteral("Errore"), Icon::Information);
        }
        if (giro_ == Giro::Verifica && esito.registroDanneggiato && esito.errori == 1)
            mettiDaParteRegistro();
        fissi.riapri();
    }
}

// ---- VALL3 ----

FinestraRiparazione::FinestraRiparazione(QWidget* parent)
    : QDialog(parent), file_(nominato(new QLineEdit(this), QStringLiteral("text1"))),
      sfoglia_(nominato(new QPushButton(QStringLiteral("&Sfoglia"), this), QStringLiteral("Command1"))),
      lista_(listaFissa(this)),
      ripara_(nominato(new QPushButton(QStringLiteral("&Ripara"), this), QStringLiteral("Command2"))),
      annulla_(nominato(new QPushButton(QStringLiteral("&Annulla"), this), QStringLiteral("Command3")))
{
    setObjectName(QStringLiteral("VALL3"));
    setWindowTitle(QStringLiteral("Riparazione archivi danneggiati"));
    setModal(true);
    scegliFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), contesto().sessione.cartelladati,
                                            QStringLiteral("Archivio (*.isd)"), nullptr, QFileDialog::ReadOnly);
    };
    auto* riga = new QHBoxLayout;
    auto* etichetta = nominato(new QLabel(QStringLiteral("Archivio da riparare"), this), QStringLiteral("Label1"));
    etichetta->setBuddy(file_);
    riga->addWidget(etichetta);
    riga->addWidget(file_, 1);
    riga->addWidget(sfoglia_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(riga);
    v->addWidget(lista_);
    v->addLayout(rigaPulsanti({ripara_, annulla_}));
    catenaTab({file_, lista_, sfoglia_, ripara_, annulla_});
    connect(sfoglia_, &QPushButton::clicked, this, [this] { sfoglia(); });
    connect(ripara_, &QPushButton::clicked, this, [this] { ripara(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    file_->setFocus(Qt::OtherFocusReason);
}

void FinestraRiparazione::sfoglia()
{
    lista_->clear();
    file_->setText(scegliFile ? scegliFile() : QString());
    const QString file = file_->text();
    ArchiviFissiChiusi fissi;  // opened again however the step ends
    if (file.isEmpty())
        return;  // cancelled: nothing to list
    QStringList voci;
    {
        BusyScope clessidra;
        voci = rapportoFile(file);
    }
    lista_->addItems(voci);
}

void FinestraRiparazione::ripara()
{
    ArchiviFissiChiusi fissi;
    QListWidgetItem* scelta = lista_->currentItem();
    const QString voce = scelta && scelta->isSelected() ? scelta->text() : QString();
    VmxRepairOutcome esito;
    const int stato = riparaVoce(file_->text(), voce, &esito);
    if (stato == 0) {
        delete lista_->takeItem(lista_->row(scelta));
        // What became of the records, while the standing archives are still closed.
        ui().message(messaggioRiparazione(esito), QStringLiteral("Lumera"),
                     esito.setAside > 0 || esito.lost > 0 ? Icon::Exclamation : Icon::Information);
    } else if (stato == VmxInUse) {
        avvisaErrore(QStringLiteral("Archivio in uso su un'altra postazione"));
    }
}

}  // namespace lumera
