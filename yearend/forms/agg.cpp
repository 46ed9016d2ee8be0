#include "yearend/forms/agg.h"

#include "core/context.h"
#include "core/forms/corredo.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace lumera {

FinestraAggiornamentoSaldi::FinestraAggiornamentoSaldi(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("agg"));
    setWindowTitle(QStringLiteral("Aggiornamento saldi iniziali"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* griglia = new QGridLayout(this);
    auto* anni = new QHBoxLayout;
    anni->setSpacing(0);
    annoPrecedente_ = nominato(new QLabel(impostaAnnoPrecedente() + u' ', this), QStringLiteral("Label2"));
    annoLavoro_ = nominato(new QLabel(contesto().sessione.annolavoro, this), QStringLiteral("Label4"));
    anni->addWidget(nominato(new QLabel(QStringLiteral("Aggiornamento saldi dall'anno "), this), QStringLiteral("Label1")));
    anni->addWidget(annoPrecedente_);
    anni->addWidget(nominato(new QLabel(QStringLiteral("all'anno "), this), QStringLiteral("Label3")));
    anni->addWidget(annoLavoro_);
    anni->addStretch();
    griglia->addLayout(anni, 0, 0);
    int riga = 1;
    if (!edizioneLire()) {
        converti_ = nominato(new QCheckBox(QStringLiteral("Converti saldi precedenti in Euro"), this), QStringLiteral("Check1"));
        griglia->addWidget(converti_, riga++, 0);
    }
    auto* regola = nominato(new QFrame(this), QStringLiteral("Line1"));
    regola->setFrameShape(QFrame::HLine);
    regola->setFrameShadow(QFrame::Sunken);
    griglia->addWidget(regola, riga++, 0);
    griglia->addLayout(rigaOkAnnulla(this, ok_, annulla_), riga, 0);
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    // "OK" first, the box last; the focus starts on "OK".
    setTabOrder(ok_, annulla_);
    if (converti_)
        setTabOrder(annulla_, converti_);
    ok_->setFocus();
}

void FinestraAggiornamentoSaldi::conferma()
{
    esito_ = aggiornaSaldiIniziali(converti_ && converti_->isChecked());
    if (esito_ != EsitoAggiornamentoSaldi::NonConfermato)
        close();
}

}  // namespace lumera
