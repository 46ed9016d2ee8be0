#include "yearend/forms/bil.h"

#include "core/edition.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace lumera {

FinestraStampaBilancio::FinestraStampaBilancio(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BIL"));
    setWindowTitle(QStringLiteral("Stampa Bilancio"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* griglia = new QGridLayout(this);
    altraValuta_ = nominato(new QCheckBox(profiloEdizione().importiSecondaValuta,
                                          this),
                            QStringLiteral("Check1"));
    griglia->addWidget(altraValuta_, 0, 0);

    auto* lettura = nominato(new QGroupBox(QStringLiteral("Lettura dati"), this), QStringLiteral("Frame1"));
    auto* l = new QGridLayout(lettura);
    dalPiano_ = nominato(new QRadioButton(QStringLiteral("Dal piano dei conti"), lettura), QStringLiteral("Option1"));
    daiMovimenti_ =
        nominato(new QRadioButton(QStringLiteral("Dai movimenti contabili fino"), lettura), QStringLiteral("Option2"));
    dalPiano_->setChecked(true);
    data_ = nominato(new CampoData(lettura), QStringLiteral("text1"));
    data_->setPreset(CampoData::Preset::Mai);
    data_->setTesto(contesto().sessione.dataoggi);
    data_->installEventFilter(this);
    l->addWidget(dalPiano_, 0, 0, 1, 2);
    l->addWidget(daiMovimenti_, 1, 0, 1, 2);
    l->addWidget(nominato(new QLabel(QStringLiteral("alla data:"), lettura), QStringLiteral("Label2")), 2, 0);
    l->addWidget(data_, 2, 1, Qt::AlignLeft);
    griglia->addWidget(lettura, 1, 0);

    anteprima_ = nominato(new QCheckBox(QStringLiteral("Anteprima di stampa"), this), QStringLiteral("Check2"));
    griglia->addWidget(anteprima_, 2, 0);
    griglia->addLayout(rigaOkAnnulla(this, ok_, annulla_), 3, 0);
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
}

bool FinestraStampaBilancio::eventFilter(QObject* o, QEvent* e)
{
    if (o == data_ && e->type() == QEvent::FocusOut && !controllo_ && uscitaVera(e) && !dataValida())
        tornaA(data_);
    return QDialog::eventFilter(o, e);
}

// Left on the empty mask: today. Then a date of the working year, or the
// message of the check.
bool FinestraStampaBilancio::dataValida()
{
    if (data_->vuoto())
        data_->setTesto(contesto().sessione.dataoggi);
    QString d = data_->testo();
    controllo_ = true;
    const bool valida = controlladata(d);
    controllo_ = false;
    if (!valida)
        data_->setTesto(d);
    return valida;
}

void FinestraStampaBilancio::conferma()
{
    // The date again: a wrong one would count the wrong journal lines.
    if (!dataValida()) {
        tornaA(data_);
        return;
    }
    OpzioniBilancio o;
    o.fonte = daiMovimenti_->isChecked() ? FonteBilancio::Movimenti : FonteBilancio::PianoConti;
    o.data = data_->testo();
    o.valuta = valutaBilancio(altraValuta_->isChecked());
    o.anteprima = anteprima_->isChecked();
    esito_ = stampaBilancioInUso(o);
    close();
}

}  // namespace lumera
