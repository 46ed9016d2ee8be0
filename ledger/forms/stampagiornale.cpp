#include "ledger/forms/stampagiornale.h"
#include "core/forms/corredo.h"
#include "ledger/forms/formeconto.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace lumera {

FinestraStampaGiornale::FinestraStampaGiornale(const VarianteGiornale& v, QWidget* parent)
    : QDialog(parent), variante_(v)
{
    const bool perData = v.scansione == ScansioneGiornale::PerData;
    const bool generale = v.numero == NumeroRigaGiornale::Progressivo;
    setObjectName(generale ? QStringLiteral("STGC") : perData ? QStringLiteral("STMC") : QStringLiteral("STMC1"));
    setWindowTitle(generale ? QStringLiteral("Stampa giornale di contabilità")
                   : perData ? QStringLiteral("Stampa Prima Nota")
                             : QStringLiteral("Stampa controllo Prima Nota"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* griglia = new QGridLayout(this);
    int riga = 0;
    if (perData) {
        dallaData_ = new CampoData(this);
        dallaData_->setObjectName(QStringLiteral("text1"));
        allaData_ = new CampoData(this);
        allaData_->setObjectName(QStringLiteral("text2"));
        griglia->addWidget(new QLabel(QStringLiteral("Dalla data:"), this), riga, 0);
        griglia->addWidget(dallaData_, riga++, 1);
        griglia->addWidget(new QLabel(QStringLiteral("Alla data:"), this), riga, 0);
        griglia->addWidget(allaData_, riga++, 1);
        dallaData_->installEventFilter(this);
        allaData_->installEventFilter(this);
    } else {
        // Line numbers run to eight digits.
        numero_ = new CampoNumerico(8, this);
        numero_->setObjectName(QStringLiteral("Text1"));
        griglia->addWidget(new QLabel(QStringLiteral("Dal numero:"), this), riga, 0);
        griglia->addWidget(numero_, riga++, 1);
    }
    if (generale) {
        ultimaStampa_ = new QLabel(this);
        ultimaStampa_->setObjectName(QStringLiteral("Label4"));
        griglia->addWidget(new QLabel(QStringLiteral("Data ultima stampa:"), this), riga, 0);
        griglia->addWidget(ultimaStampa_, riga++, 1);
        numero_ = new CampoNumerico(7, this);
        numero_->setObjectName(QStringLiteral("text3"));
        griglia->addWidget(new QLabel(QStringLiteral("Numero progr.:"), this), riga, 0);
        griglia->addWidget(numero_, riga++, 1);
        intestazione_ = new QCheckBox(QStringLiteral("Intestazione azienda"), this);
        intestazione_->setObjectName(QStringLiteral("Check3"));
        intestazione_->setChecked(true);
        griglia->addWidget(intestazione_, riga++, 0, 1, 2);
    }
    anteprima_ = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    anteprima_->setObjectName(perData ? QStringLiteral("Check2") : QStringLiteral("Check1"));
    griglia->addWidget(anteprima_, riga++, 0, 1, 2);
    if (generale) {
        definitiva_ = new QCheckBox(QStringLiteral("Stampa definitiva"), this);
        definitiva_->setObjectName(QStringLiteral("Check1"));
        griglia->addWidget(definitiva_, riga++, 0, 1, 2);
    }
    griglia->addLayout(rigaOkAnnulla(this, ok_, annulla_), riga, 0, 1, 2);

    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);

    if (generale) {
        // The last definitive print and the number that follows it; an
        // unreadable counter (reported) shows none and proposes 1.
        const UltimaStampaGiornale u = leggiUltimaStampaGiornale(contesto().archivi.archivio[4]);
        const QString data = dataUltimaStampaGiornale(u.letto ? u.data : QString());
        ultimaStampa_->setText(data == QLatin1String("00/00/0000") ? QStringLiteral("mai stampato") : data);
        numero_->setNumero(u.letto ? std::int64_t(u.numero) + 1 : 1);
    }
}

bool FinestraStampaGiornale::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && !controllo_) {
        if (o == dallaData_)
            lasciaDalla();
        else if (o == allaData_)
            lasciaAlla();
    }
    return QDialog::eventFilter(o, e);
}

void FinestraStampaGiornale::lasciaDalla()
{
    if (dallaData_->vuoto())
        dallaData_->setTesto(contesto().sessione.dataoggi);
    dataLasciataValida(dallaData_, controllo_);
}

void FinestraStampaGiornale::lasciaAlla()
{
    // Left empty: the one day of "Dalla data".
    if (allaData_->vuoto())
        allaData_->setTesto(dallaData_->testo());
}

void FinestraStampaGiornale::conferma()
{
    RichiestaGiornale r;
    r.variante = &variante_;
    r.anteprima = anteprima_->isChecked();
    if (variante_.scansione == ScansioneGiornale::PerData) {
        QString alla = allaData_->testo();
        controllo_ = true;
        const ControlloDateGiornale c = controllaDateGiornale(dallaData_->testo(), alla);
        controllo_ = false;
        if (c != ControlloDateGiornale::Valide) {
            allaData_->setFocus();
            return;
        }
        r.dallaData = datainversa(dallaData_->testo());
        r.allaData = datainversa(alla);
    } else {
        r.dalNumero = numero_->numero();
    }
    if (variante_.numero == NumeroRigaGiornale::Progressivo) {
        r.primoNumero = numero_->numero();
        r.intestazioneAzienda = intestazione_->isChecked();
        r.definitiva = definitiva_->isChecked();
    }
    esito_ = stampaGiornaleInUso(r);
    // Done once the pages came out or the preview was seen; a print that went
    // nowhere leaves the window for another try.
    const bool fatta = esito_.esito == EsitoStampa::Stampato || esito_.esito == EsitoStampa::SalvatoPdf
                       || (r.anteprima && !esito_.letturaFallita);
    if (fatta)
        close();
}

}  // namespace lumera
