#include "warehouse/forms/listemagazzino.h"

#include "core/context.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "warehouse/reports/fuoriscorta.h"
#include "warehouse/reports/inventario.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumera {

FinestraListaMagazzino::FinestraListaMagazzino(Lista lista, QWidget* parent)
    : QDialog(parent), lista_(lista), categoria_(nominato(new QLineEdit(this), QStringLiteral("text2"))),
      libero1_(nominato(new QLineEdit(this), QStringLiteral("text3"))),
      libero2_(nominato(new QLineEdit(this), QStringLiteral("text4")))
{
    const bool inventario = lista == Lista::Inventario;
    setObjectName(inventario ? QStringLiteral("STAINV") : QStringLiteral("STASCOR"));
    setWindowTitle(inventario ? QStringLiteral("Stampa inventario") : QStringLiteral("Stampa articoli fuori scorta"));

    auto* filtri = new QFormLayout;
    filtri->addRow(QStringLiteral("Categoria:"), categoria_);
    filtri->addRow(QStringLiteral("Campo libero 1:"), libero1_);
    filtri->addRow(QStringLiteral("Campo libero 2:"), libero2_);

    auto* v = new QVBoxLayout(this);
    v->addLayout(filtri);
    auto* scelte = new QHBoxLayout;
    if (inventario) {
        auto* frame = nominato(new QGroupBox(QStringLiteral("Valorizzazione"), this), QStringLiteral("Frame1"));
        auto* fv = new QVBoxLayout(frame);
        const char* didascalie[] = {"Ultimo prezzo acquisto", "Prezzo medio acquisto", "Prezzo medio vendita"};
        for (int i = 0; i < 3; ++i) {
            valorizzazioni_[i] = nominato(new QRadioButton(QString::fromUtf8(didascalie[i]), frame),
                                          QStringLiteral("Option%1").arg(i + 1));
            fv->addWidget(valorizzazioni_[i]);
        }
        valorizzazioni_[0]->setChecked(true);
        scelte->addWidget(frame);
    }
    auto* frameMagazzino = nominato(new QGroupBox(QStringLiteral("Magazzino"), this),
                                    inventario ? QStringLiteral("Frame2") : QStringLiteral("Frame1"));
    auto* fm = new QVBoxLayout(frameMagazzino);
    generale_ = nominato(new QRadioButton(QStringLiteral("Generale"), frameMagazzino),
                         inventario ? QStringLiteral("Option4") : QStringLiteral("Option1"));
    corrente_ = nominato(new QRadioButton(contesto().sessione.codicemagazzino, frameMagazzino),
                         inventario ? QStringLiteral("Option5") : QStringLiteral("Option2"));
    generale_->setChecked(true);
    fm->addWidget(generale_);
    fm->addWidget(corrente_);
    scelte->addWidget(frameMagazzino);
    v->addLayout(scelte);
    if (inventario) {
        solo_ = nominato(new QCheckBox(QStringLiteral("Solo con esistenza > 0"), this), QStringLiteral("Check2"));
        solo_->setChecked(true);
        v->addWidget(solo_);
    }
    anteprima_ = nominato(new QCheckBox(inventario ? QStringLiteral("Anteprima di stampa") : QStringLiteral("Anteprima:"),
                                        this),
                          QStringLiteral("Check1"));
    v->addWidget(anteprima_);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, [this] { stampa(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);

    catenaTab({categoria_, libero1_, libero2_, valorizzazioni_[0], valorizzazioni_[1], valorizzazioni_[2], generale_,
               corrente_, solo_, anteprima_, ok_, annulla_});
    categoria_->setFocus(Qt::OtherFocusReason);
}

void FinestraListaMagazzino::stampa()
{
    SelezioneMagazzino s;
    s.categoria = categoria_->text();
    s.campolibero1 = libero1_->text();
    s.campolibero2 = libero2_->text();
    s.generale = generale_->isChecked();
    if (lista_ == Lista::Inventario) {
        RichiestaInventario r;
        r.selezione = s;
        r.valorizzazione = valorizzazioni_[1]->isChecked()   ? Valorizzazione::PrezzoMedioAcquisto
                           : valorizzazioni_[2]->isChecked() ? Valorizzazione::PrezzoMedioVendita
                                                             : Valorizzazione::UltimoPrezzoAcquisto;
        r.soloConEsistenza = solo_->isChecked();
        stampaInventarioInUso(r, anteprima_->isChecked());
    } else {
        RichiestaFuoriScorta r;
        r.selezione = s;
        stampaFuoriScortaInUso(r, anteprima_->isChecked());
    }
    categoria_->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumera
