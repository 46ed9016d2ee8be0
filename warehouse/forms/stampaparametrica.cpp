#include "warehouse/forms/stampaparametrica.h"

#include "core/context.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "spreadsheet/forms/finestrafoglio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumera {

namespace {

QComboBox* comboListino(QWidget* parent, const char* nome)
{
    auto* c = nominato(new QComboBox(parent), QString::fromLatin1(nome));
    c->setEditable(true);
    for (int i = 1; i <= 50; ++i)
        c->addItem(QString::number(i));
    c->setCurrentIndex(0);
    return c;
}

}  // namespace

FinestraStampaParametrica::FinestraStampaParametrica(QWidget* parent)
    : QDialog(parent), categoria_(nominato(new QLineEdit(this), QStringLiteral("text2"))),
      libero1_(nominato(new QLineEdit(this), QStringLiteral("text3"))),
      libero2_(nominato(new QLineEdit(this), QStringLiteral("text4")))
{
    setObjectName(QStringLiteral("STAPARM"));
    setWindowTitle(QStringLiteral("Stampa parametrica di magazzino"));
    for (QLineEdit* e : {categoria_, libero1_, libero2_})
        conMenuModifica(e);

    auto* frame1 = nominato(new QGroupBox(QStringLiteral("Selezione "), this), QStringLiteral("Frame1"));
    auto* f1 = new QHBoxLayout(frame1);
    auto* filtri = new QFormLayout;
    filtri->addRow(QStringLiteral("Categoria:"), categoria_);
    filtri->addRow(QStringLiteral("Campo libero 1:"), libero1_);
    filtri->addRow(QStringLiteral("Campo libero 2:"), libero2_);
    f1->addLayout(filtri, 1);
    auto* frame2 = nominato(new QGroupBox(QStringLiteral("Magazzino"), frame1), QStringLiteral("Frame2"));
    auto* f2 = new QVBoxLayout(frame2);
    generale_ = nominato(new QRadioButton(QStringLiteral("Generale"), frame2), QStringLiteral("Option1"));
    corrente_ = nominato(new QRadioButton(contesto().sessione.codicemagazzino, frame2), QStringLiteral("Option2"));
    generale_->setChecked(true);
    f2->addWidget(generale_);
    f2->addWidget(corrente_);
    f1->addWidget(frame2);

    auto* frame3 = nominato(new QGroupBox(QStringLiteral("Stampa"), this), QStringLiteral("Frame3"));
    auto* g = new QGridLayout(frame3);
    const auto& catalogo = catalogoParametrico();
    for (int i = 0; i < kColonneParametriche; ++i) {
        caselle_[size_t(i)] = nominato(new QCheckBox(QString::fromUtf8(catalogo[size_t(i)].casella), frame3),
                                       QStringLiteral("Check2_%1").arg(i + 1));
        g->addWidget(caselle_[size_t(i)], i % 10, i / 10);
        connect(caselle_[size_t(i)], &QCheckBox::clicked, this, [this] {
            CaselleParametriche c{};
            for (int k = 0; k < kColonneParametriche; ++k)
                c[size_t(k)] = caselle_[size_t(k)]->isChecked();
            label4_->setText(QString::number(calcolalarghezza(c)));
        });
    }
    listino1_ = comboListino(frame3, "Combo1");
    listino2_ = comboListino(frame3, "Combo2");
    g->addWidget(listino1_, 8, 3);
    g->addWidget(listino2_, 9, 3);
    label4_ = nominato(new QLabel(frame3), QStringLiteral("Label4"));
    g->addWidget(label4_, 10, 0);

    check1_ = nominato(new QCheckBox(QStringLiteral("Anteprima di stampa"), this), QStringLiteral("Check1"));
    check3_ = nominato(new QCheckBox(QStringLiteral("Carica dati nel foglio elettronico"), this),
                       QStringLiteral("Check3"));
    caselleEsclusive(check1_, check3_);
    auto* caselleFinali = new QVBoxLayout;
    caselleFinali->addWidget(check1_);
    caselleFinali->addWidget(check3_);
    auto* basso = new QHBoxLayout;
    basso->addLayout(caselleFinali);
    basso->addStretch(1);
    basso->addLayout(rigaOkAnnulla(this, ok_, annulla_));

    auto* v = new QVBoxLayout(this);
    v->addWidget(frame1);
    v->addWidget(frame3);
    v->addLayout(basso);
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);

    std::vector<QWidget*> ordine{categoria_, libero1_, libero2_, generale_, corrente_};
    // The boxes as they read, row by row across the three columns.
    for (int riga = 0; riga < 10; ++riga) {
        for (int colonna = 0; colonna < 3; ++colonna)
            ordine.push_back(caselle_[size_t(colonna * 10 + riga)]);
        if (riga == 8)
            ordine.push_back(listino1_);
        if (riga == 9)
            ordine.push_back(listino2_);
    }
    ordine.insert(ordine.end(), {check1_, check3_, ok_, annulla_});
    catenaTab(ordine);
    categoria_->setFocus(Qt::OtherFocusReason);
}

RichiestaParametrica FinestraStampaParametrica::richiesta() const
{
    RichiestaParametrica r;
    r.selezione.categoria = categoria_->text();
    r.selezione.campolibero1 = libero1_->text();
    r.selezione.campolibero2 = libero2_->text();
    r.selezione.generale = generale_->isChecked();
    for (int i = 0; i < kColonneParametriche; ++i)
        r.caselle[size_t(i)] = caselle_[size_t(i)]->isChecked();
    r.listino1 = listino1_->currentText();
    r.listino2 = listino2_->currentText();
    return r;
}

void FinestraStampaParametrica::conferma()
{
    const RichiestaParametrica r = richiesta();
    if (check3_->isChecked()) {
        caricaInFoglioNuovo([&](TabellaFoglio& t) { return tabellaParametrica(r, t); });
        return;
    }
    stampaParametricaInUso(r, check1_->isChecked());
    categoria_->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumera
