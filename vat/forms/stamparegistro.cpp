#include "vat/forms/stamparegistro.h"

#include "core/context.h"
#include "core/forms/corredo.h"
#include "vat/forms/camporegistro.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace lumera {

FinestraStampaRegistroIva::FinestraStampaRegistroIva(RegistroIva tipo, QWidget* parent)
    : QDialog(parent), tipo_(tipo)
{
    const bool corrispettivi = tipo == RegistroIva::Corrispettivi;
    switch (tipo) {
    case RegistroIva::Vendite:
        setObjectName(QStringLiteral("STRIV"));
        setWindowTitle(QStringLiteral("Stampa registro iva vendite"));
        break;
    case RegistroIva::Acquisti:
        setObjectName(QStringLiteral("STRIA"));
        setWindowTitle(QStringLiteral("Stampa registro iva acquisti"));
        break;
    case RegistroIva::Corrispettivi:
        setObjectName(QStringLiteral("STRIC"));
        setWindowTitle(QStringLiteral("Stampa registro iva corrispettivi"));
        break;
    }
    setAttribute(Qt::WA_DeleteOnClose);

    auto* griglia = new QGridLayout(this);
    int riga = 0;
    registro_ = new CampoRegistro(this);
    registro_->setObjectName(QStringLiteral("Text1"));
    griglia->addWidget(new QLabel(QStringLiteral("Registro:"), this), riga, 0);
    griglia->addWidget(registro_, riga++, 1, Qt::AlignLeft);
    if (!corrispettivi) {
        ultimoMese_ = new QLabel(this);
        ultimoMese_->setObjectName(QStringLiteral("Label2"));
        griglia->addWidget(new QLabel(QStringLiteral("Ultimo mese stampato:"), this), riga, 0);
        griglia->addWidget(ultimoMese_, riga++, 1);
    }

    auto* frame = new QGroupBox(QStringLiteral("Stampa mese"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* mesi = new QGridLayout(frame);
    for (int m = 1; m <= 12; ++m) {
        auto* b = new QRadioButton(contesto().sessione.nomimesi[size_t(m)], frame);
        b->setObjectName(QStringLiteral("mese%1").arg(m));
        mesi->addWidget(b, (m - 1) % 6, (m - 1) / 6);
        mesi_[size_t(m - 1)] = b;
    }
    griglia->addWidget(frame, riga++, 0, 1, 2);

    if (!corrispettivi) {
        definitiva_ = new QCheckBox(QStringLiteral("Stampa definitiva"), this);
        definitiva_->setObjectName(QStringLiteral("Check1"));
        griglia->addWidget(definitiva_, riga++, 0, 1, 2);
    }
    anteprima_ = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    anteprima_->setObjectName(QStringLiteral("Check2"));
    intestazione_ = new QCheckBox(QStringLiteral("Intestazione azienda"), this);
    intestazione_->setObjectName(corrispettivi ? QStringLiteral("Check1") : QStringLiteral("Check3"));
    intestazione_->setChecked(true);
    griglia->addWidget(anteprima_, riga++, 0, 1, 2);
    griglia->addWidget(intestazione_, riga++, 0, 1, 2);

    griglia->addLayout(rigaOkAnnulla(this, ok_, annulla_), riga, 0, 1, 2);
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);

    // The month of today, whatever the working year.
    const int oggi = QDate::fromString(contesto().sessione.dataoggi, QStringLiteral("dd/MM/yyyy")).month();
    mesi_[size_t(oggi >= 1 && oggi <= 12 ? oggi - 1 : QDate::currentDate().month() - 1)]->setChecked(true);
    if (!corrispettivi) {
        const int apertura = tipo == RegistroIva::Vendite ? 805 : 835;
        const int uscita = tipo == RegistroIva::Vendite ? 806 : 836;
        mostraUltimoMese(apertura);
        connect(registro_, &CampoRegistro::lasciato, this, [this, uscita] { mostraUltimoMese(uscita); });
    }
}

void FinestraStampaRegistroIva::mostraUltimoMese(int posizione)
{
    ultimoMese_->setText(ultimoMeseStampato(tipo_, registro_->text(), posizione));
}

void FinestraStampaRegistroIva::conferma()
{
    RichiestaRegistroIva r;
    r.tipo = tipo_;
    r.registro = registro_->text().isEmpty() ? QStringLiteral("1") : registro_->text();
    for (int m = 1; m <= 12; ++m)
        if (mesi_[size_t(m - 1)]->isChecked())
            r.mese = m;
    r.anteprima = anteprima_->isChecked();
    r.intestazioneAzienda = intestazione_->isChecked();
    r.definitiva = definitiva_ && definitiva_->isChecked();
    esito_ = stampaRegistroIvaInUso(r);
    // Done once the pages came out or the preview was seen; a print that
    // went nowhere leaves the window for another try.
    const bool fatta = esito_.esito == EsitoStampa::Stampato || esito_.esito == EsitoStampa::SalvatoPdf
                       || (r.anteprima && !esito_.letturaFallita);
    if (fatta)
        close();
}

}  // namespace lumera
