#include "yearend/forms/trasferimenti.h"

#include "core/context.h"
#include "core/forms/corredo.h"
#include "yearend/openingbalances.h"
#include "yearend/openitems.h"
#include "yearend/suspendeddocuments.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace lumera {

FinestraRiportoAnno::FinestraRiportoAnno(const QString& form, const QString& titolo, const QString& frase,
                                             QWidget* parent)
    : QDialog(parent)
{
    setObjectName(form);
    setWindowTitle(titolo);
    setAttribute(Qt::WA_DeleteOnClose);
    griglia_ = new QGridLayout(this);
    auto* attenzione = nominato(new QLabel(QStringLiteral("ATTENZIONE"), this), QStringLiteral("Label1"));
    QFont f = attenzione->font();
    f.setBold(true);
    attenzione->setFont(f);
    griglia_->addWidget(attenzione, riga_++, 0);
    griglia_->addWidget(nominato(new QLabel(QStringLiteral("L'operazione può essere effettuata una sola volta"), this),
                                 QStringLiteral("Label2")),
                        riga_++, 0);
    auto* anni = new QHBoxLayout;
    annoPrecedente_ = nominato(new QLabel(impostaAnnoPrecedente(), this), QStringLiteral("Label4"));
    annoLavoro_ = nominato(new QLabel(contesto().sessione.annolavoro, this), QStringLiteral("Label6"));
    anni->addWidget(nominato(new QLabel(frase, this), QStringLiteral("Label3")));
    anni->addWidget(annoPrecedente_);
    anni->addWidget(nominato(new QLabel(QStringLiteral("all'anno"), this), QStringLiteral("Label5")));
    anni->addWidget(annoLavoro_);
    anni->addStretch();
    griglia_->addLayout(anni, riga_++, 0);
}

QCheckBox* FinestraRiportoAnno::casella(const QString& nome, const QString& testo, bool spuntata)
{
    auto* c = nominato(new QCheckBox(testo, this), nome);
    c->setChecked(spuntata);
    griglia_->addWidget(c, riga_++, 0);
    return c;
}

void FinestraRiportoAnno::pulsanti()
{
    griglia_->addLayout(rigaOkAnnulla(this, ok_, annulla_), riga_++, 0);
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
}

void FinestraRiportoAnno::esegui(EsitoTrasferimento esito)
{
    esito_ = esito;
    if (esito != EsitoTrasferimento::NonConfermato)
        close();
}

FinestraDocumentiSospesi::FinestraDocumentiSospesi(QWidget* parent)
    : FinestraRiportoAnno(QStringLiteral("TRADOCS"), QStringLiteral("Trasferimento documenti sospesi"),
                            QStringLiteral("Trasferimento documenti sospesi dall'anno"), parent)
{
    offerte_ = casella(QStringLiteral("Check5"), QStringLiteral("Offerte"), true);
    bolleProforma_ = casella(QStringLiteral("Check2"), QStringLiteral("Bolle proforma"), true);
    conferme_ = casella(QStringLiteral("Check1"), QStringLiteral("Conferme ordine"), true);
    fattureProforma_ = casella(QStringLiteral("Check3"), QStringLiteral("Fatture proforma"), true);
    ordiniFornitori_ = casella(QStringLiteral("Check4"), QStringLiteral("Ordini a fornitori"), true);
    pulsanti();
    connect(ok_, &QPushButton::clicked, this, [this] {
        PassiDocumenti p;
        p.offerte = offerte_->isChecked();
        p.bolleProforma = bolleProforma_->isChecked();
        p.conferme = conferme_->isChecked();
        p.fattureProforma = fattureProforma_->isChecked();
        p.ordiniFornitori = ordiniFornitori_->isChecked();
        esegui(trasferisciDocumentiSospesi(p));
    });
    setTabOrder(offerte_, bolleProforma_);
    setTabOrder(bolleProforma_, conferme_);
    setTabOrder(conferme_, fattureProforma_);
    setTabOrder(fattureProforma_, ordiniFornitori_);
    setTabOrder(ordiniFornitori_, ok_);
    setTabOrder(ok_, annulla_);
}

FinestraPartiteAperte::FinestraPartiteAperte(QWidget* parent)
    : FinestraRiportoAnno(QStringLiteral("TRAPA"), QStringLiteral("Trasferimento partite aperte"),
                            QStringLiteral("Trasferimento partite aperte dall'anno"), parent)
{
    provvigioni_ = casella(QStringLiteral("Check1"),
                           QStringLiteral("Trasferimento provvigioni non pagate (provv. a buon fine)"), false);
    if (!edizioneLire())
        converti_ = casella(QStringLiteral("Check2"), QStringLiteral("Converti in Euro"), false);
    pulsanti();
    ok_->setDefault(false);
    ok_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, [this] {
        esegui(trasferisciPartiteAperte(provvigioni_->isChecked(), converti_ && converti_->isChecked()));
    });
    // "&Annulla" first: the focus starts there.
    setTabOrder(annulla_, provvigioni_);
    if (converti_)
        setTabOrder(provvigioni_, converti_);
    setTabOrder(converti_ ? converti_ : provvigioni_, ok_);
    annulla_->setFocus();
}

}  // namespace lumera
