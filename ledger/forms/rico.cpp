#include "ledger/forms/rico.h"

#include "core/forms/corredo.h"
#include "core/ui.h"
#include "ledger/rebuild.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace lumera {

Rico::Rico(QWidget* parent)
    : QDialog(parent), barra_(new QProgressBar(this)), ok_(new QPushButton(QStringLiteral("OK"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setObjectName(QStringLiteral("RICO"));
    setWindowTitle(QStringLiteral("Ricostruzione progressivi"));
    auto* v = new QVBoxLayout(this);
    auto* titolo = new QLabel(QStringLiteral("Ricostruzione dei progressivi del piano dei conti"), this);
    titolo->setObjectName(QStringLiteral("Label1"));
    v->addWidget(titolo);
    for (int i = 0; i < 2; ++i) {
        auto* linea = new QFrame(this);
        linea->setFrameShape(QFrame::HLine);
        v->addWidget(linea);
        if (i == 0)
            v->addWidget(barra_);
    }
    barra_->setRange(0, 100);
    barra_->setValue(0);
    v->addLayout(rigaPulsanti({ok_, annulla_}));
    ok_->setDefault(true);
    annulla_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, [this] { ricostruisci(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
}

void Rico::ricostruisci()
{
    ok_->setEnabled(false);
    annulla_->setEnabled(false);
    // The bar holds ints: a journal beyond that is shown in proportion.
    ricostruisciprogressivi([this](std::int64_t lette, std::int64_t totale) {
        const std::int64_t scala = totale > INT_MAX ? totale / INT_MAX + 1 : 1;
        barra_->setRange(0, int(totale / scala));
        barra_->setValue(int(std::min(lette, totale) / scala));
        ui().ridisegna();
    });
    accept();
}

}  // namespace lumera
