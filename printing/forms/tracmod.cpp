#include "printing/forms/tracmod.h"

#include "core/forms/corredo.h"
#include "core/ui.h"
#include "printing/grid_printout.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace lumera {

Tracmod::Tracmod(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TRACMOD"));
    setWindowTitle(QStringLiteral("Stampa tracciato per modulo"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    righe_ = new QLineEdit(this);
    righe_->setObjectName(QStringLiteral("text1"));
    colonne_ = new QLineEdit(this);
    colonne_->setObjectName(QStringLiteral("text2"));
    // Bounded counts: a wild number of rows would compose pages without end.
    righe_->setValidator(new QIntValidator(-999, 9999, righe_));
    colonne_->setValidator(new QIntValidator(-999, 999, colonne_));
    for (QLineEdit* campo : {righe_, colonne_}) {
        campo->setMaxLength(4);
        connect(campo, &QLineEdit::inputRejected, this, [] { ui().beep(); });
    }

    auto* bottoni = rigaOkAnnulla(this, ok_, annulla_);

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(new QLabel(QStringLiteral("Numero di righe:"), this), 0, 0);
    griglia->addWidget(righe_, 0, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Numero di colonne:"), this), 1, 0);
    griglia->addWidget(colonne_, 1, 1);
    griglia->addLayout(bottoni, 2, 0, 1, 2);

    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);

    adjustSize();
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect r = schermo->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 8);
    }
}

void Tracmod::conferma()
{
    const int righe = righe_->text().trimmed().toInt();
    if (righe == 0)
        return;  // no rows: nothing happens, the window stays
    esito_ = stampaTracciato(superficie_, righe, colonne_->text().trimmed().toInt());
    // A grid that reached no printer and no file leaves the window open.
    if (esito_ == EsitoStampa::Stampato || esito_ == EsitoStampa::SalvatoPdf)
        accept();
}

}  // namespace lumera
