#include "warehouse/forms/pannelloprezzo.h"

#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace lumera {

namespace {

QLineEdit* testo(QWidget* parent, const char* nome, int lunghezza)
{
    auto* e = nominato(new QLineEdit(parent), QString::fromLatin1(nome));
    e->setMaxLength(lunghezza);
    allargaPerTesto(e);
    conMenuModifica(e);
    return e;
}

}  // namespace

PannelloPrezzo::PannelloPrezzo(Parti parti, QWidget* parent)
    : QWidget(parent), numero_(nominato(new CampoNumerico(2, this), QStringLiteral("text1"))),
      categoria_(testo(this, "text2", 10)), libero1_(testo(this, "text3", 10)), libero2_(testo(this, "text4", 10))
{
    numero_->setNumero(1);
    conMenuModifica(numero_);
    allUscita(numero_, [this] {
        if (numero_->numero() < 1 || numero_->numero() > 50) {
            rifiuto(QStringLiteral("Il numero del listino va da 1 a 50"));
            tornaA(numero_);
        }
    });
    auto* campi = new QFormLayout;
    campi->setContentsMargins(0, 0, 0, 0);
    campi->addRow(QStringLiteral("Listino numero:"), numero_);
    campi->addRow(QStringLiteral("Categoria:"), categoria_);
    campi->addRow(QStringLiteral("Campo libero 1:"), libero1_);
    campi->addRow(QStringLiteral("Campo libero 2:"), libero2_);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addLayout(campi);
    if (parti == Parti::Filtro)
        return;
    auto* sconti = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        QLineEdit* s = nominato(new QLineEdit(this), QStringLiteral("sconto%1").arg(i + 1));
        // A sign, then two digits.
        s->setInputMask(QStringLiteral("#00;_"));
        s->setText(QString());
        allargaPerTesto(s);
        conMenuModifica(s);
        sconti->addWidget(s);
        sconti_[size_t(i)] = s;
    }
    sconti->addStretch();
    campi->addRow(QStringLiteral("Sconto/Maggior.:"), sconti);
    const bool lire = edizioneLire();
    cambio_ = nominato(new CampoImporto(FormatoImporto{5, lire ? 5 : 7, true, false, false}, this), QStringLiteral("text5"));
    cambio_->setText(QString());
    conMenuModifica(cambio_);
    campi->addRow(QStringLiteral("Cambio:"), cambio_);
    auto* frame = nominato(new QGroupBox(QStringLiteral("Arrotondamento"), this), QStringLiteral("Frame3"));
    auto* g = new QGridLayout(frame);
    for (int a = 0; a < kArrotondamenti; ++a) {
        opzioni_[size_t(a)] = nominato(new QRadioButton(didascaliaArrotondamento(Arrotondamento(a)), frame),
                                       QStringLiteral("Option%1").arg(6 + a));
        g->addWidget(opzioni_[size_t(a)], a % 6, a / 6);
    }
    arrotondamento(lire ? Arrotondamento::Unita : Arrotondamento::Nessuno)->setChecked(true);
    h->addWidget(frame);
}

bool PannelloPrezzo::controllaNumero()
{
    if (numero_->numero() >= 1 && numero_->numero() <= 50)
        return true;
    rifiuto(QStringLiteral("Il numero del listino va da 1 a 50"));
    numero_->setFocus(Qt::OtherFocusReason);
    return false;
}

int PannelloPrezzo::listino() const { return int(numero_->numero()); }

SelezioneMagazzino PannelloPrezzo::selezione() const
{
    SelezioneMagazzino s;
    s.categoria = categoria_->text();
    s.campolibero1 = libero1_->text();
    s.campolibero2 = libero2_->text();
    return s;
}

ParametriPrezzo PannelloPrezzo::parametri() const
{
    ParametriPrezzo p;
    if (!cambio_)
        return p;
    for (int i = 0; i < 3; ++i)
        p.percentuali[size_t(i)] = percentualeListino(sconti_[size_t(i)]->text());
    cambio_->prendiValore();
    p.cambio = cambio_->valore();
    for (int a = 0; a < kArrotondamenti; ++a)
        if (opzioni_[size_t(a)]->isChecked())
            p.arrotondamento = Arrotondamento(a);
    return p;
}

std::vector<QWidget*> PannelloPrezzo::ordine() const
{
    std::vector<QWidget*> o{numero_, categoria_, libero1_, libero2_};
    if (cambio_) {
        o.insert(o.end(), sconti_.begin(), sconti_.end());
        o.push_back(cambio_);
        o.insert(o.end(), opzioni_.begin(), opzioni_.end());
    }
    return o;
}

}  // namespace lumera
