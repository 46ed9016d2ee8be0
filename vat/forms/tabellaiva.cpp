#include "vat/forms/tabellaiva.h"

#include "core/forms/campi.h"
#include "vat/codiciiva.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace lumera {
namespace {

constexpr int kPosizioneCaricamento = 164;
constexpr int kPosizioneVista = 114;

QLabel* intestazione(const QString& testo, const char* nome, QWidget* padre)
{
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

FinestraTabellaIva::FinestraTabellaIva(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("rtiva"));
    setWindowTitle(QStringLiteral("Registrazione tabella Iva"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* griglia = new QGridLayout(this);
    griglia->setVerticalSpacing(1);
    griglia->addWidget(intestazione(QStringLiteral("Codice"), "Label1", this), 0, 0);
    griglia->addWidget(intestazione(QStringLiteral("Aliquota"), "Label2", this), 0, 1);
    griglia->addWidget(intestazione(QStringLiteral("Indetraibile"), "Label3", this), 0, 2);
    griglia->addWidget(intestazione(QStringLiteral("Descrizione"), "Label4", this), 0, 3);

    annulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla_->setObjectName(QStringLiteral("Command2"));
    annulla_->setAutoDefault(false);
    registra_ = new QPushButton(QStringLiteral("&Registra"), this);
    registra_->setObjectName(QStringLiteral("Command1"));
    registra_->setAutoDefault(false);

    // Tab: the table row by row, then the buttons.
    QWidget* prima = nullptr;
    for (int n = 0; n < kSlotIva; ++n) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("Text1_%1").arg(n));
        c->setMaxLength(2);
        c->setAlignment(Qt::AlignCenter);
        c->setFixedWidth(50);
        // One decimal, two whole digits, from -9,0 to 99,0.
        FormatoImporto f{2, 1, true, true, false};
        auto* a = new CampoImporto(f, this);
        a->setObjectName(QStringLiteral("text2_%1").arg(n));
        a->setFixedWidth(70);
        a->setText(QString());
        auto* i = new QCheckBox(this);
        i->setObjectName(QStringLiteral("Check1_%1").arg(n));
        auto* d = new QLineEdit(this);
        d->setObjectName(QStringLiteral("Text4_%1").arg(n));
        d->setMaxLength(15);
        c->installEventFilter(this);
        d->installEventFilter(this);
        griglia->addWidget(c, n + 1, 0);
        griglia->addWidget(a, n + 1, 1);
        griglia->addWidget(i, n + 1, 2, Qt::AlignCenter);
        griglia->addWidget(d, n + 1, 3);
        for (QWidget* w : {static_cast<QWidget*>(c), static_cast<QWidget*>(a), static_cast<QWidget*>(i),
                           static_cast<QWidget*>(d)}) {
            if (prima)
                setTabOrder(prima, w);
            prima = w;
        }
        codici_[size_t(n)] = c;
        aliquote_[size_t(n)] = a;
        indetraibili_[size_t(n)] = i;
        descrizioni_[size_t(n)] = d;
    }
    setTabOrder(prima, registra_);
    setTabOrder(registra_, annulla_);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(registra_);
    bottoni->addWidget(annulla_);
    griglia->addLayout(bottoni, kSlotIva + 1, 0, 1, 4);

    connect(registra_, &QPushButton::clicked, this, [this] { salva(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);

    // A slot that cannot be read (reported) must not be saved over: the
    // window shows what it read and keeps "&Registra" off.
    TabellaSlotIva slot;
    const bool letta = leggiSlotIva(archivioCodiciIva(), kPosizioneCaricamento, slot) == VmxOk;
    mostra(righeTabellaIva(slot));
    registra_->setEnabled(letta);
    codici_[0]->setFocus();
}

RigheTabellaIva FinestraTabellaIva::righe() const
{
    RigheTabellaIva r;
    for (size_t n = 0; n < size_t(kSlotIva); ++n) {
        aliquote_[n]->prendiValore();
        r[n] = RigaTabellaIva{codici_[n]->text(), aliquote_[n]->text().isEmpty() ? 0 : aliquote_[n]->valore(),
                              indetraibili_[n]->isChecked(), descrizioni_[n]->text()};
    }
    return r;
}

void FinestraTabellaIva::mostra(const RigheTabellaIva& righe)
{
    for (size_t n = 0; n < size_t(kSlotIva); ++n) {
        const RigaTabellaIva& r = righe[n];
        codici_[n]->setText(r.codice);
        if (r.codice.isEmpty()) {
            aliquote_[n]->setText(QString());
        } else {
            aliquote_[n]->setValore(r.aliquota);
        }
        indetraibili_[n]->setChecked(r.indetraibile);
        descrizioni_[n]->setText(r.descrizione);
    }
}

bool FinestraTabellaIva::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn)
        if (auto* l = qobject_cast<QLineEdit*>(o))
            QTimer::singleShot(0, l, [l] { l->selectAll(); });
    return QDialog::eventFilter(o, e);
}

void FinestraTabellaIva::salva()
{
    // Refused or failed, the rows stay as typed.
    if (salvaTabellaIva(archivioCodiciIva(), righe()) == EsitoTabellaIva::Salvata)
        accept();
}

FinestraVistaIva::FinestraVistaIva(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vistiva"));
    setWindowTitle(QStringLiteral("Tabella Iva"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* griglia = new QGridLayout(this);
    griglia->setVerticalSpacing(2);
    griglia->addWidget(intestazione(QStringLiteral("Codice"), "Label61", this), 0, 0);
    griglia->addWidget(intestazione(QStringLiteral("Aliquota"), "Label62", this), 0, 1);
    griglia->addWidget(intestazione(QStringLiteral("Indetraibile"), "Label63", this), 0, 2);
    griglia->addWidget(intestazione(QStringLiteral("Descrizione"), "Label64", this), 0, 3);

    TabellaSlotIva slot;
    // A slot that cannot be read is reported; the view shows what it read.
    leggiSlotIva(archivioCodiciIva(), kPosizioneVista, slot);
    for (int n = 0; n < kSlotIva; ++n) {
        const SlotIva& s = slot[size_t(n)];
        auto* c = intestazione(s.codice, "", this);
        c->setObjectName(QStringLiteral("Label1_%1").arg(n));
        auto* a = intestazione(s.vuoto() ? QString() : aliquotaVista(s.aliquota), "", this);
        a->setObjectName(QStringLiteral("Label2_%1").arg(n));
        auto* x = intestazione(QStringLiteral("X"), "", this);
        x->setObjectName(QStringLiteral("Label3_%1").arg(n));
        x->setVisible(!s.vuoto() && s.indetraibile == 100);
        auto* d = new QLabel(s.descrizione, this);
        d->setObjectName(QStringLiteral("Label4_%1").arg(n));
        griglia->addWidget(c, n + 1, 0);
        griglia->addWidget(a, n + 1, 1);
        griglia->addWidget(x, n + 1, 2);
        griglia->addWidget(d, n + 1, 3);
        codici_[size_t(n)] = c;
        aliquote_[size_t(n)] = a;
        indetraibili_[size_t(n)] = x;
        descrizioni_[size_t(n)] = d;
    }
    griglia->setColumnMinimumWidth(3, 160);
}

}  // namespace lumera
