#include "warehouse/forms/lifo.h"

#include "core/format.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "warehouse/forms/campoarticolo.h"
#include "warehouse/lifo/calcololifo.h"
#include "warehouse/lifo/stampalifo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {

namespace {

const QString kFormatoValore = QStringLiteral("###,###,##0.00");

FormatoImporto formatoRiga(int decimali) { return {9, decimali, true, true, false}; }

}  // namespace

FinestraStratiLifo::FinestraStratiLifo(AnnoLifo anno, QWidget* parent)
    : QWidget(parent), anno_(anno), righeModificabili_(anno == AnnoLifo::Precedente ? 9 : kStratiLifo),
      codice_(nominato(new CampoArticolo(CampoArticolo::SubitoDopoScelta, this), QStringLiteral("text1"))),
      descrizione_(nominato(new QLabel(this), QStringLiteral("Label6"))),
      valore_(nominato(new QLabel(this), QStringLiteral("Label5"))),
      registra_(nominato(new QPushButton(QStringLiteral("&Registra"), this), QStringLiteral("Command1"))),
      annulla_(nominato(new QPushButton(QStringLiteral("&Annulla"), this), QStringLiteral("Command2")))
{
    const bool iniziali = anno == AnnoLifo::Precedente;
    setObjectName(iniziali ? QStringLiteral("LIFO4") : QStringLiteral("LIFO2"));
    setWindowTitle(iniziali ? QStringLiteral("Dati iniziali Lifo") : QStringLiteral("Modifica dati Lifo"));

    auto* v = new QVBoxLayout(this);
    auto* testa = new QGridLayout;
    testa->addWidget(new QLabel(QStringLiteral("Codice"), this), 0, 0);
    testa->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 0, 1);
    testa->addWidget(codice_, 1, 0);
    testa->addWidget(descrizione_, 1, 1);
    descrizione_->setMinimumWidth(260);
    v->addLayout(testa);

    auto* griglia = new QGridLayout;
    griglia->addWidget(new QLabel(QStringLiteral("Quantità"), this), 0, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Prezzo"), this), 0, 2);
    std::vector<QWidget*> ordine{codice_};
    for (int i = 1; i <= kStratiLifo; ++i) {
        auto* numero = nominato(new QLabel(QString::number(i), this), QStringLiteral("Label4_%1").arg(i - 1));
        quantita_[size_t(i)] = nominato(new CampoImporto(formatoRiga(3), this), QStringLiteral("text2_%1").arg(i));
        prezzo_[size_t(i)] = nominato(new CampoImporto(formatoRiga(4), this), QStringLiteral("text3_%1").arg(i));
        griglia->addWidget(numero, i, 0);
        griglia->addWidget(quantita_[size_t(i)], i, 1);
        griglia->addWidget(prezzo_[size_t(i)], i, 2);
        numeri_[size_t(i)] = numero;
        for (CampoImporto* c : {quantita_[size_t(i)], prezzo_[size_t(i)]}) {
            allUscita(c, [this] { mostraValore(); });
            ordine.push_back(c);
        }
        if (i > righeModificabili_) {
            // The initial data's tenth layer: read-only, shown only when a record holds one.
            quantita_[size_t(i)]->setReadOnly(true);
            prezzo_[size_t(i)]->setReadOnly(true);
            mostraDecima(false);
        }
    }
    v->addLayout(griglia);
    auto* piede = new QHBoxLayout;
    piede->addWidget(new QLabel(QStringLiteral("Valore"), this));
    piede->addWidget(valore_, 1);
    v->addLayout(piede);
    v->addLayout(rigaPulsanti({registra_, annulla_}));
    ordine.push_back(registra_);
    ordine.push_back(annulla_);
    catenaTab(ordine);

    alFuoco(codice_, [this] { azzera(); });
    connect(codice_, &CampoArticolo::daVerificare, this, [this] { cerca(); });
    connect(registra_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
    if (iniziali)
        assicuraLifoPrecedente();
    codice_->setFocus(Qt::OtherFocusReason);
}

void FinestraStratiLifo::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FinestraStratiLifo::azzera()
{
    for (int i = 1; i <= kStratiLifo; ++i) {
        quantita_[size_t(i)]->setValore(0);
        prezzo_[size_t(i)]->setValore(0);
    }
    if (righeModificabili_ < kStratiLifo)
        mostraDecima(false);
    descrizione_->clear();
    valore_->clear();
}

void FinestraStratiLifo::mostraDecima(bool si)
{
    for (QWidget* w : {static_cast<QWidget*>(numeri_[kStratiLifo]), static_cast<QWidget*>(quantita_[kStratiLifo]),
                       static_cast<QWidget*>(prezzo_[kStratiLifo])})
        w->setVisible(si);
}

void FinestraStratiLifo::cerca()
{
    if (codice_->text().isEmpty())
        return;
    const LetturaLifo l = cercaLifo(anno_, codice_->text());
    if (!l.articoloTrovato()) {
        rifiuto(articoloNonTrovato(codice_->text()));
        tornaA(codice_);
        return;
    }
    descrizione_->setText(l.articolo.descrizione);
    if (!l.conRecord)
        return;
    const StratiLifo s = stratiDi(l.lifo);
    for (int i = 1; i <= kStratiLifo; ++i) {
        quantita_[size_t(i)]->setValore(s.strato[size_t(i)].quantita.toDouble());
        prezzo_[size_t(i)]->setValore(s.strato[size_t(i)].prezzo);
    }
    // Shown as read, and written back as read.
    if (righeModificabili_ < kStratiLifo && !s.strato[kStratiLifo].vuoto())
        mostraDecima(true);
    valore_->setText(formatta(l.lifo.valoretotale, kFormatoValore));
}

StratiLifo FinestraStratiLifo::stratiDelleRighe() const
{
    StratiLifo s;
    // From the texts as typed: a field being left has not taken its value yet.
    auto valore = [](const CampoImporto* c) { return CampoImporto::leggi(c->text(), c->formato().decimali); };
    for (int i = 1; i <= kStratiLifo; ++i)
        s.strato[size_t(i)] = {Money::fromDouble(valore(quantita_[size_t(i)])), valore(prezzo_[size_t(i)])};
    return s;
}

void FinestraStratiLifo::mostraValore() { valore_->setText(formatta(stratiDelleRighe().valoreTotale(), kFormatoValore)); }

void FinestraStratiLifo::conferma()
{
    for (int i = 1; i <= kStratiLifo; ++i) {
        quantita_[size_t(i)]->prendiValore();
        prezzo_[size_t(i)]->prendiValore();
    }
    esito_ = registraLifo(anno_, codice_->text(), stratiDelleRighe());
    if (esito_.esito == EsitoRegistrazioneLifo::Rifiutato) {
        rifiuto(codice_->text().isEmpty() ? QStringLiteral("Inserire il codice dell'articolo")
                                          : articoloNonTrovato(codice_->text()));
        codice_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!esito_.fatto())
        return;  // reported; the rows stay as typed
    codice_->clear();
    if (codice_->hasFocus())
        azzera();
    codice_->setFocus(Qt::OtherFocusReason);
}

// ---- LIFO3 -------------------------------------------------------------------

FinestraStampaLifo::FinestraStampaLifo(QWidget* parent)
    : QDialog(parent), categoria_(nominato(new QLineEdit(this), QStringLiteral("text1"))),
      anteprima_(nominato(new QCheckBox(QStringLiteral("Anteprima"), this), QStringLiteral("Check1")))
{
    setObjectName(QStringLiteral("LIFO3"));
    setWindowTitle(QStringLiteral("Stampa Lifo"));
    categoria_->setMaxLength(10);
    auto* v = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    auto* etichetta = nominato(new QLabel(QStringLiteral("Categoria:"), this), QStringLiteral("Label1"));
    etichetta->setBuddy(categoria_);
    riga->addWidget(etichetta);
    riga->addWidget(categoria_);
    v->addLayout(riga);
    v->addWidget(anteprima_);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_, &QPushButton::clicked, this, [this] {
        stampaLifoInUso(categoria_->text(), anteprima_->isChecked());
        categoria_->clear();
        categoria_->setFocus(Qt::OtherFocusReason);
    });
    catenaTab({categoria_, anteprima_, ok_, annulla_});
    categoria_->setFocus(Qt::OtherFocusReason);
}

// ---- LIFO1 -------------------------------------------------------------------

FinestraCalcoloLifo::FinestraCalcoloLifo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LIFO1"));
    setWindowTitle(QStringLiteral("Calcola Lifo"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(nominato(new QLabel(QStringLiteral("Calcola Lifo"), this), QStringLiteral("Label1")));
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_, &QPushButton::clicked, this, [this] {
        {
            BusyScope attesa;
            calcolaLifoAnno();
        }
        accept();
    });
    catenaTab({ok_, annulla_});
    ok_->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumera
