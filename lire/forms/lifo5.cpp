#include "lire/forms/lifo5.h"

#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "lire/lifoeuro.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

FinestraConversioneLifo::FinestraConversioneLifo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LIFO5"));
    setWindowTitle(QStringLiteral("Conversione Lifo in Euro"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* v = new QVBoxLayout(this);
    auto* testo = nominato(new QLabel(QStringLiteral("Conversione del Lifo dalle Lire agli Euro. L'operazione deve "
                                                     "essere effettuata solo una volta."),
                                      this),
                           QStringLiteral("Label1"));
    testo->setWordWrap(true);
    v->addWidget(testo);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    // No question, count or end message: the outcome shows only on failure.
    connect(ok_, &QPushButton::clicked, this, [this] {
        convertiLifoInEuro();
        accept();
    });
    catenaTab({ok_, annulla_});
    ok_->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumera
