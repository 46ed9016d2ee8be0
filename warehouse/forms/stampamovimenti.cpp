#include "warehouse/forms/stampamovimenti.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/edition.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "spreadsheet/forms/finestrafoglio.h"
#include "warehouse/articles.h"
#include "warehouse/forms/campoarticolo.h"

#include <QCheckBox>
#include <QFocusEvent>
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

// The type options: code, caption, the account field's caption, picker and
// kinds (picker 0: the field is emptied and disabled).
struct OpzioneTipo {
    const char* nome;
    const char* didascalia;
    const char* codice;
    const char* etichetta;
    int ricerca;
    TipiConto tipi;
};

const OpzioneTipo kOpzioni[] = {
    {"Option1", "Tutti", "", "Cliente/Forn.:", 7, kCliente | kFornitore | kAgente},
    {"Option2", "Carico", "ca", "Fornitore:", 3, kFornitore | kAgente},
    {"Option3", "Scarico", "sc", "Cliente:", 2, kCliente},
    {"Option4", "Reso clienti", "rc", "Cliente:", 2, kCliente},
    {"Option5", "Reso fornitori", "rf", "Fornitore:", 3, kFornitore | kAgente},
    {"Option6", "Scarico generico", "sg", "Cliente/Forn..", 7, kCliente | kFornitore | kAgente},
    {"Option7", "Trasferim. carico", "tc", "Cliente/Forn.:", 0, 0},
    {"Option8", "Trasferim. scarico", "ts", "Cliente/Forn.:", 0, 0},
    // Production loads carry no account: the field goes off as for transfers.
    {"Option11", "Carico da produzione", "cp", "Cliente/Forn.:", 0, 0},
};

}  // namespace

FinestraStampaMovimenti::FinestraStampaMovimenti(Uscita uscita, QWidget* parent)
    : QDialog(parent), uscita_(uscita), dalla_(nominato(new CampoData(this), QStringLiteral("text1"))),
      alla_(nominato(new CampoData(this), QStringLiteral("text2"))),
      articolo_(nominato(new CampoArticolo(CampoArticolo::AllUscita, this), QStringLiteral("text3"))),
      label5_(nominato(new QLabel(this), QStringLiteral("Label5"))),
      conto_(nominato(new CampoConto(7, kCliente | kFornitore | kAgente, this), QStringLiteral("text4"))),
      label4_(nominato(new QLabel(QStringLiteral("Cliente/Forn.:"), this), QStringLiteral("Label4")))
{
    const bool foglio = uscita == Uscita::Foglio;
    setObjectName(foglio ? QStringLiteral("STAMOVM2") : QStringLiteral("STAMOVM"));
    setWindowTitle(foglio ? QStringLiteral("Inserimento movimenti di magazzino nel foglio elettronico")
                          : QStringLiteral("Stampa movimenti di magazzino"));
    conto_->setMaxLength(30);
    conto_->setPiuUsati(foglio);
    for (QWidget* w : {static_cast<QWidget*>(dalla_), static_cast<QWidget*>(alla_), static_cast<QWidget*>(articolo_),
                       static_cast<QWidget*>(conto_)})
        conMenuModifica(w);

    auto* frame1 = nominato(new QGroupBox(QStringLiteral("Tipo movimento"), this), QStringLiteral("Frame1"));
    auto* g1 = new QGridLayout(frame1);
    for (int i = 0; i < int(std::size(kOpzioni)); ++i) {
        auto* o = nominato(new QRadioButton(QString::fromUtf8(kOpzioni[i].didascalia), frame1),
                           QString::fromLatin1(kOpzioni[i].nome));
        g1->addWidget(o, i % 5, i / 5);
        connect(o, &QRadioButton::clicked, this, [this, i] { sceltoTipo(i); });
        tipi_.push_back(o);
    }
    tipi_[0]->setChecked(true);
    auto* frame2 = nominato(new QGroupBox(QStringLiteral("Magazzino"), this), QStringLiteral("Frame2"));
    auto* f2 = new QVBoxLayout(frame2);
    generale_ = nominato(new QRadioButton(QStringLiteral("Generale"), frame2), QStringLiteral("Option9"));
    corrente_ = nominato(new QRadioButton(contesto().sessione.codicemagazzino, frame2), QStringLiteral("Option10"));
    generale_->setChecked(true);
    f2->addWidget(generale_);
    f2->addWidget(corrente_);
    f2->addStretch(1);
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(frame1, 1);
    opzioni->addWidget(frame2);

    auto* campi = new QGridLayout;
    int riga = 0;
    auto aggiungi = [&](QWidget* etichetta, QWidget* campo, QWidget* accanto = nullptr) {
        campi->addWidget(etichetta, riga, 0);
        campi->addWidget(campo, riga, 1);
        if (accanto)
            campi->addWidget(accanto, riga, 2);
        ++riga;
    };
    aggiungi(new QLabel(QStringLiteral("Dalla data:"), this), dalla_);
    aggiungi(new QLabel(QStringLiteral("Alla data:"), this), alla_);
    aggiungi(new QLabel(QStringLiteral("Codice:"), this), articolo_, label5_);
    aggiungi(label4_, conto_);
    if (foglio) {
        const char* etichette[] = {"Categoria:", "Campo libero 1:", "Campo libero 2:"};
        for (int i = 0; i < 3; ++i) {
            auto* e = nominato(new QLineEdit(this), QStringLiteral("text%1").arg(i + 5));
            e->setMaxLength(10);
            conMenuModifica(e);
            filtri_.push_back(e);
            aggiungi(new QLabel(QString::fromUtf8(etichette[i]), this), e);
        }
    }
    campi->setColumnStretch(2, 1);

    auto* basso = new QHBoxLayout;
    if (!foglio) {
        anteprima_ = nominato(new QCheckBox(QStringLiteral("Anteprima:"), this), QStringLiteral("Check1"));
        basso->addWidget(anteprima_);
    }
    basso->addStretch(1);
    basso->addLayout(rigaOkAnnulla(this, ok_, annulla_));

    auto* v = new QVBoxLayout(this);
    v->addLayout(opzioni);
    v->addLayout(campi);
    v->addLayout(basso);
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);

    // The dates on leaving: the from-date defaults to today and is checked,
    // the to-date copies it.
    allUscita(dalla_, [this] {
        const Sessione& s = contesto().sessione;
        QString t = dalla_->testo();
        if (t == s.mascheradata)
            t = s.dataoggi;
        dalla_->setTesto(t);
        if (!controlladata(t))
            tornaA(dalla_);
    });
    allUscita(alla_, [this] {
        if (alla_->testo() == contesto().sessione.mascheradata)
            alla_->setTesto(dalla_->testo());
    });
    alFuoco(articolo_, [this] { label5_->clear(); });
    connect(articolo_, &CampoArticolo::daVerificare, this, [this] {
        if (articolo_->text().isEmpty())
            return;
        int stato = VmxOk;
        const QString descrizione = descrizioneArticolo(articolo_->text(), &stato);
        if (stato != VmxOk) {
            rifiuto(articoloNonTrovato(articolo_->text()));
            tornaA(articolo_);
            return;
        }
        label5_->setText(descrizione);
    });

    std::vector<QWidget*> ordine(tipi_.begin(), tipi_.end());
    ordine.insert(ordine.end(), {generale_, corrente_, dalla_, alla_, articolo_, conto_});
    ordine.insert(ordine.end(), filtri_.begin(), filtri_.end());
    if (anteprima_)
        ordine.push_back(anteprima_);
    ordine.insert(ordine.end(), {ok_, annulla_});
    catenaTab(ordine);
    tipi_[0]->setFocus(Qt::OtherFocusReason);
}

void FinestraStampaMovimenti::sceltoTipo(int n)
{
    const OpzioneTipo& o = kOpzioni[n];
    label4_->setText(QString::fromUtf8(o.etichetta));
    const bool attivo = o.ricerca > 0;
    label4_->setEnabled(attivo);
    conto_->setEnabled(attivo);
    conto_->clear();
    if (attivo) {
        conto_->setRicerca(o.ricerca);
        conto_->setTipi(o.tipi);
    }
}

bool FinestraStampaMovimenti::leggiDate(SelezioneMovimenti& s)
{
    const Sessione& sessione = contesto().sessione;
    QString dalla = dalla_->testo();
    // A from-date typed is checked again: Enter may have pressed "OK"
    // without leaving the field.
    if (dataNonInserita(dalla, sessione.mascheradata)) {
        dalla = sessione.dataoggi;
        dalla_->setTesto(dalla);
    } else if (!controlladata(dalla)) {
        tornaA(dalla_);
        return false;
    }
    QString alla = alla_->testo();
    if (dataNonInserita(alla, sessione.mascheradata)) {
        alla = dalla;
        alla_->setTesto(alla);
    }
    if (!controlladata(alla)) {
        tornaA(alla_);
        return false;
    }
    s.dalla = datainversa(dalla);
    s.alla = datainversa(alla);
    return true;
}

void FinestraStampaMovimenti::conferma()
{
    SelezioneMovimenti s;
    if (!leggiDate(s))
        return;
    // The name may have left the chart since the field accepted it.
    if (conto_->isEnabled() && !conto_->text().isEmpty()) {
        if (!conto_->verifica())
            return;
        s.conto = conto_->chiave();
    }
    for (size_t i = 0; i < tipi_.size(); ++i)
        if (tipi_[i]->isChecked())
            s.tipo = QString::fromLatin1(kOpzioni[i].codice);
    s.articolo = articolo_->text();
    s.generale = generale_->isChecked();
    s.codicemagazzino = contesto().sessione.codicemagazzino;
    if (uscita_ == Uscita::Stampa) {
        stampaMovimentiInUso(s, anteprima_->isChecked());
        return;
    }
    s.categoria = filtri_[0]->text();
    s.campolibero1 = filtri_[1]->text();
    s.campolibero2 = filtri_[2]->text();
    const bool lire = profiloEdizione().lire();
    caricaInFoglioNuovo([&](TabellaFoglio& t) { return tabellaMovimenti(s, lire, t); });
}

}  // namespace lumera
