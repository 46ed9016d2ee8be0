#include "ledger/forms/rico.h"

#include "core/ui.h"
#include "ledger/forms/formeconto.h"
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
    : QDialog(parent), progressBar1_(new QProgressBar(this)), command1_(new QPushButton(QStringLiteral("OK"), this)),
      command2_(new QPushButton(QStringLiteral("&Annulla"), this))
{
    setObjectName(QStringLiteral("RICO"));
    setWindowTitle(QStringLiteral("Ricostruzione progressivi"));
    auto* v = new QVBoxLayout(this);
    auto* label1 = new QLabel(QStringLiteral("Ricostruzione dei progressivi del piano dei conti"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    v->addWidget(label1);
    for (int i = 0; i < 2; ++i) {
        auto* linea = new QFrame(this);
        linea->setFrameShape(QFrame::HLine);
        v->addWidget(linea);
        if (i == 0)
            v->addWidget(progressBar1_);
    }
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    v->addLayout(rigaPulsanti({command1_, command2_}));
    command1_->setDefault(true);
    command2_->setAutoDefault(false);
    connect(command1_, &QPushButton::clicked, this, [this] { ricostruisci(); });
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

void Rico::ricostruisci()
{
    command1_->setEnabled(false);
    command2_->setEnabled(false);
    // The bar holds ints: a journal beyond that is shown in proportion.
    ricostruisciprogressivi([this](std::int64_t lette, std::int64_t totale) {
        const std::int64_t scala = totale > INT_MAX ? totale / INT_MAX + 1 : 1;
        progressBar1_->setRange(0, int(totale / scala));
        progressBar1_->setValue(int(std::min(lette, totale) / scala));
        ui().ridisegna();
    });
    accept();
}

}  // namespace lumera
