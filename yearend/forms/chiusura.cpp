#include "yearend/forms/chiusura.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace lumera {

FinestraChiusura::FinestraChiusura(const VarianteChiusura& v, QWidget* parent) : QDialog(parent), variante_(v)
{
    setObjectName(QString::fromLatin1(v.finestra));
    setWindowTitle(QString::fromUtf8(v.titolo));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* griglia = new QGridLayout(this);
    data_ = nominato(new CampoData(this), QStringLiteral("text1"));
    numero_ = nominato(new CampoNumerico(6, this), QStringLiteral("text3"));
    numero_->setMaxLength(6);
    transito_ = nominato(new CampoConto(5, kSottoconto, this), QStringLiteral("text2"));
    transito_->setText(QString::fromUtf8(v.transitoIniziale));
    griglia->addWidget(nominato(new QLabel(QStringLiteral("Data registrazione:"), this), QStringLiteral("label1")), 0, 0);
    griglia->addWidget(data_, 0, 1);
    griglia->addWidget(nominato(new QLabel(QStringLiteral("N. doc.:"), this), QStringLiteral("Label3")), 0, 2);
    griglia->addWidget(numero_, 0, 3);
    griglia->addWidget(nominato(new QLabel(QStringLiteral("Conto transitorio"), this), QStringLiteral("Label2")), 1, 0, 1, 4);
    griglia->addWidget(transito_, 2, 0, 1, 4);
    griglia->addLayout(rigaOkAnnulla(this, ok_, annulla_), 3, 0, 1, 4);
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    data_->installEventFilter(this);
    numero_->installEventFilter(this);
    setTabOrder(data_, numero_);
    setTabOrder(numero_, transito_);
    setTabOrder(transito_, ok_);
    setTabOrder(ok_, annulla_);

    if (*v.messaggioApertura)
        ui().message(QString::fromUtf8(v.messaggioApertura), QString::fromUtf8(v.titoloApertura), Icon::Information);
}

bool FinestraChiusura::eventFilter(QObject* o, QEvent* e)
{
    if (o == data_ && e->type() == QEvent::FocusOut && !controllo_ && uscitaVera(e) && !dataValida())
        tornaA(data_);
    // Only digits and Backspace in the document number: Enter too beeps.
    if (o == numero_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            rifiuto(QStringLiteral("Solo cifre nel numero del documento"));
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Left on its mask: today for the closings, nothing for the opening; then a
// date of the working year, or the message of the check.
bool FinestraChiusura::dataValida()
{
    if (variante_.oggiSeVuota && data_->vuoto())
        data_->setTesto(contesto().sessione.dataoggi);
    QString d = data_->testo();
    controllo_ = true;
    const bool valida = controlladata(d);
    controllo_ = false;
    return valida;
}

void FinestraChiusura::conferma()
{
    if (variante_.oggiSeVuota && data_->vuoto())
        data_->setTesto(contesto().sessione.dataoggi);
    {
        BusyScope attesa;
        controllo_ = true;
        esito_ = registraChiusura(variante_, data_->testo(), numero_->text(), transito_->text());
        controllo_ = false;
    }
    switch (esito_.esito) {
    case EsitoChiusura::DataRifiutata:
        tornaA(data_);
        break;
    case EsitoChiusura::TransitoRifiutato:
        transito_->tornaAlCampo();
        break;
    case EsitoChiusura::Fallita:
        break;  // reported; everything typed stays
    default:
        close();
    }
}

void FinestraChiusura::done(int r)
{
    cancellasuggerimento();
    QDialog::done(r);
}

}  // namespace lumera
