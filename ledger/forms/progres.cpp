#include "ledger/forms/progres.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

namespace {

QLabel* riquadro(QWidget* padre, const QString& nome)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(fontFisso());
    l->setMinimumWidth(110);
    return l;
}

}  // namespace

Progres::Progres(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PROGRES"));
    setWindowTitle(QStringLiteral("Progressivi contabili"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* v = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    v->addLayout(griglia);
    // Each heading over its own column.
    const char* intestazioni[] = {"Registro",     "N.fattura",   "Data fattura", "N.protoc.",
                                  "N.corrisp.",   "Iva acquisti", "Iva vendite", "Giornale cont."};
    for (int c = 0; c < 8; ++c) {
        auto* l = new QLabel(QString::fromUtf8(intestazioni[c]), this);
        l->setAlignment(Qt::AlignCenter);
        if (c == 0)
            l->setObjectName(QStringLiteral("Label1"));
        griglia->addWidget(l, 0, c);
    }

    auto nuovaCasella = [this](const QString& chiave, const QString& nome) {
        // Whole numbers of at most five digits.
        auto* c = new CampoNumerico(5, this);
        c->setObjectName(nome);
        c->setFont(fontFisso());
        c->setAlignment(Qt::AlignRight);
        // As wide as its five digits: the nine registers fit across the screen.
        c->setMaximumWidth(misuraCasella(c, QStringLiteral("0000000")).width());
        caselle_[chiave] = c;
        return c;
    };
    for (int n = 1; n <= 9; ++n) {
        auto* reg = new QLabel(QString::number(n), this);
        reg->setAlignment(Qt::AlignCenter);
        griglia->addWidget(reg, n, 0);
        griglia->addWidget(nuovaCasella(QStringLiteral("fv%1").arg(n), QStringLiteral("nfatt%1").arg(n)), n, 1);
        dfatt_[size_t(n)] = riquadro(this, QStringLiteral("dfatt%1").arg(n));
        griglia->addWidget(dfatt_[size_t(n)], n, 2);
        griglia->addWidget(nuovaCasella(QStringLiteral("prot%1").arg(n), QStringLiteral("nprot%1").arg(n)), n, 3);
        griglia->addWidget(nuovaCasella(QStringLiteral("co%1").arg(n), QStringLiteral("Ncorr%1").arg(n)), n, 4);
        ria_[size_t(n)] = riquadro(this, QStringLiteral("ria%1").arg(n));
        griglia->addWidget(ria_[size_t(n)], n, 5);
        riv_[size_t(n)] = riquadro(this, QStringLiteral("riv%1").arg(n));
        griglia->addWidget(riv_[size_t(n)], n, 6);
    }
    giornale_ = riquadro(this, QStringLiteral("Label2"));
    griglia->addWidget(giornale_, 1, 7);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* fg = new QGridLayout(frame);
    const std::pair<const char*, const char*> documenti[] = {{"of", "Offerta"},     {"co", "Conferma"},
                                                             {"bp", "Bolla prof."}, {"fp", "Fatt.prof."},
                                                             {"bv", "Bolla vendita"}, {"or", "Ordine"},
                                                             {"bc", "Bolla carico"}};
    int col = 0;
    for (const auto& [chiave, titolo] : documenti) {
        auto* l = new QLabel(QString::fromUtf8(titolo), frame);
        l->setAlignment(Qt::AlignCenter);
        fg->addWidget(l, 0, col);
        auto* c = nuovaCasella(QString::fromLatin1(chiave), QStringLiteral("t") + QString::fromLatin1(chiave));
        c->setParent(frame);
        fg->addWidget(c, 1, col++);
    }
    v->addWidget(frame);

    variazione_ = new QPushButton(QStringLiteral("&Variazione"), this);
    variazione_->setObjectName(QStringLiteral("Command1"));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Command2"));
    ok_->setDefault(true);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(variazione_);
    bottoni->addWidget(ok_);
    v->addLayout(bottoni);

    // Tab order: OK, "&Variazione", the invoice, protocol and receipts
    // numbers by register, then the document counters.
    QWidget* precedente = ok_;
    setTabOrder(precedente, variazione_);
    precedente = variazione_;
    for (const QString& radice : {QStringLiteral("fv"), QStringLiteral("prot"), QStringLiteral("co")})
        for (int n = 1; n <= 9; ++n) {
            QWidget* w = caselle_[radice + QString::number(n)];
            setTabOrder(precedente, w);
            precedente = w;
        }
    for (const auto& [chiave, titolo] : documenti) {
        (void)titolo;
        QWidget* w = caselle_[QString::fromLatin1(chiave)];
        setTabOrder(precedente, w);
        precedente = w;
    }

    connect(variazione_, &QPushButton::clicked, this, [this] { attivaModifica(); });
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });

    // Display state, then the counters as they stand.
    letti_ = leggiProgressiviContabili(contesto().archivi.archivio[kArchivioPr]);
    for (auto& [chiave, c] : caselle_) {
        stileCasella(c, false);
        const auto it = letti_.find(chiave);
        c->setNumero(it != letti_.end() ? it->second.numero : 0);
    }
    for (int n = 1; n <= 9; ++n) {
        const QString fv = letti_[QStringLiteral("fv%1").arg(n)].data;
        dfatt_[size_t(n)]->setText(fv.isEmpty() ? QString() : dataProgressivo(fv));
        ria_[size_t(n)]->setText(meseRegistro(letti_[QStringLiteral("regia%1").arg(n)].data));
        riv_[size_t(n)]->setText(meseRegistro(letti_[QStringLiteral("regiv%1").arg(n)].data));
    }
    const QString giornale = letti_[QStringLiteral("giornale")].data;
    giornale_->setText(giornale.trimmed().isEmpty() ? QStringLiteral("mai stampato") : dataProgressivo(giornale));
    ok_->setFocus();
}

CampoNumerico* Progres::casella(const QString& chiave) const
{
    const auto it = caselle_.find(chiave);
    return it != caselle_.end() ? it->second : nullptr;
}

void Progres::stileCasella(CampoNumerico* c, bool scrivibile)
{
    c->setReadOnly(!scrivibile);
    QPalette p = c->palette();
    p.setColor(QPalette::Base, palette().color(scrivibile ? QPalette::Base : QPalette::Button));
    c->setPalette(p);
}

void Progres::attivaModifica()
{
    modifica_ = true;
    for (auto& [chiave, c] : caselle_)
        // A counter that could not be read stays as it is.
        stileCasella(c, letti_[chiave].letto);
    variazione_->setEnabled(false);
    ok_->setFocus();
}

void Progres::reject() { conferma(); }

void Progres::conferma()
{
    if (chiusa_)
        return;
    if (modifica_) {
        std::vector<std::pair<QString, std::int32_t>> cambiati;
        for (const QString& chiave : progressiviModificabili()) {
            const CampoNumerico* c = caselle_.at(chiave);
            const ProgressivoLetto& l = letti_[chiave];
            // An emptied box stores 0.
            const auto numero = std::int32_t(c->text().trimmed().isEmpty() ? 0 : c->numero());
            if (l.letto && numero != l.numero)
                cambiati.emplace_back(chiave, numero);
        }
        // Nothing written: the typed numbers stay for another try.
        if (!cambiati.empty() && scriviProgressiviContabili(contesto().archivi.archivio[kArchivioPr], cambiati) != 0)
            return;
    }
    chiusa_ = true;
    done(QDialog::Accepted);
}

}  // namespace lumera
