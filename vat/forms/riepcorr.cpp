#include "vat/forms/riepcorr.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace lumera {
namespace {
// Rows shown from the start; a period with more rates gets more of them.
constexpr int kRigheIniziali = 7;
}  // namespace

FinestraRiepilogoCorrispettivi::FinestraRiepilogoCorrispettivi(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RIEPCORR"));
    setWindowTitle(QStringLiteral("Riepilogo iva corrispettivi"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* esterno = new QGridLayout(this);
    dalla_ = new CampoData(this);
    dalla_->setObjectName(QStringLiteral("text1"));
    dalla_->setPreset(CampoData::Preset::Mai);
    dalla_->setTesto(contesto().sessione.dataoggi);
    alla_ = new CampoData(this);
    alla_->setObjectName(QStringLiteral("text2"));
    esterno->addWidget(new QLabel(QStringLiteral("Dalla data:"), this), 0, 0);
    esterno->addWidget(dalla_, 0, 1);
    esterno->addWidget(new QLabel(QStringLiteral("Alla data:"), this), 1, 0);
    esterno->addWidget(alla_, 1, 1);

    griglia_ = new QGridLayout;
    const char* titoli[] = {"Aliquota", "Totale", "Imponibile", "Iva"};
    for (int c = 0; c < 4; ++c) {
        auto* l = new QLabel(QLatin1String(titoli[c]), this);
        l->setAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
        griglia_->addWidget(l, 0, c);
    }
    totale_ = new QLabel(this);
    totale_->setObjectName(QStringLiteral("Label3"));
    totale_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    esterno->addLayout(griglia_, 2, 0, 1, 2);
    esterno->addWidget(totale_, 3, 0, 1, 2);
    for (int i = 0; i < kRigheIniziali; ++i)
        righe_.push_back({});
    for (size_t i = 0; i < righe_.size(); ++i)
        for (int c = 0; c < 4; ++c) {
            auto* l = new QLabel(this);
            l->setMinimumWidth(90);
            l->setAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            griglia_->addWidget(l, int(i) + 1, c);
            righe_[i][size_t(c)] = l;
        }

    esterno->addLayout(rigaOkAnnulla(this, ok_, annulla_), 4, 0, 1, 2);
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
    dalla_->installEventFilter(this);
    alla_->installEventFilter(this);
}

std::vector<QStringList> FinestraRiepilogoCorrispettivi::righe() const
{
    std::vector<QStringList> out;
    for (const auto& r : righe_) {
        if (r[0]->text().isEmpty() && r[1]->text().isEmpty())
            continue;
        out.push_back({r[0]->text(), r[1]->text(), r[2]->text(), r[3]->text()});
    }
    return out;
}

void FinestraRiepilogoCorrispettivi::svuota()
{
    for (auto& r : righe_)
        for (QLabel* l : r)
            l->clear();
    totale_->clear();
}

bool FinestraRiepilogoCorrispettivi::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && (o == dalla_ || o == alla_))
        svuota();
    if (e->type() == QEvent::FocusOut && !controllo_) {
        if (o == dalla_) {
            if (dalla_->vuoto())
                dalla_->setTesto(contesto().sessione.dataoggi);
            QString d = dalla_->testo();
            controllo_ = true;
            const bool valida = controlladata(d);
            controllo_ = false;
            if (!valida)
                tornaA(dalla_);
        } else if (o == alla_ && alla_->vuoto()) {
            alla_->setTesto(dalla_->testo());
        }
    }
    return QWidget::eventFilter(o, e);
}

void FinestraRiepilogoCorrispettivi::conferma()
{
    QString dalla = dalla_->testo(), alla = alla_->testo();
    controllo_ = true;
    const bool valide = controllaDateRiepilogo(dalla, alla);
    controllo_ = false;
    dalla_->setTesto(dalla);
    alla_->setTesto(alla);
    if (!valide) {
        alla_->setFocus();
        return;
    }
    svuota();
    const Riepilogo r = riepilogaCorrispettiviInUso(datainversa(dalla), datainversa(alla));
    if (r.stato != VmxOk)
        return;  // reported; nothing shown
    const bool lire = edizioneLire();
    // Every rate met gets its row.
    while (righe_.size() < r.righe.size()) {
        std::array<QLabel*, 4> nuova{};
        const int riga = int(righe_.size()) + 1;
        for (int c = 0; c < 4; ++c) {
            auto* l = new QLabel(this);
            l->setAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            griglia_->addWidget(l, riga, c);
            nuova[size_t(c)] = l;
        }
        righe_.push_back(nuova);
    }
    for (size_t i = 0; i < r.righe.size(); ++i) {
        const RigaRiepilogo& x = r.righe[i];
        righe_[i][0]->setText(x.aliquota);
        righe_[i][1]->setText(importoRiepilogo(x.totale(), lire));
        righe_[i][2]->setText(importoRiepilogo(x.imponibile, lire));
        righe_[i][3]->setText(importoRiepilogo(x.iva, lire));
    }
    totale_->setText(totaleRiepilogo(r.totale, lire));
}

}  // namespace lumera
