#include "warehouse/forms/produzione.h"

#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "warehouse/distinte.h"
#include "warehouse/forms/campoarticolo.h"
#include "warehouse/produzione.h"
#include "warehouse/reports/schedaprodotto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {
namespace {

QLabel* descrizioneProdotto(QWidget* padre, const char* nome)
{
    auto* l = nominato(new QLabel(padre), QLatin1String(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(31, u'M')));
    return l;
}

void riga(QWidget* padre, QGridLayout* g, int r, const char* nome, const char* testo, QWidget* w)
{
    auto* l = nominato(new QLabel(QString::fromUtf8(testo), padre), QLatin1String(nome));
    l->setBuddy(w);
    g->addWidget(l, r, 0);
    g->addWidget(w, r, 1, Qt::AlignLeft);
}

}  // namespace

// ---- REGSCACO ---------------------------------------------------------------------

FinestraProduzione::FinestraProduzione(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("REGSCACO"));
    setWindowTitle(QStringLiteral("Registrazione scarico automatico componenti"));
    codice_ = nominato(new CampoArticolo(CampoArticolo::AllUscita, this), QStringLiteral("text1"));
    descrizione_ = descrizioneProdotto(this, "Label1");
    quantita_ = nominato(new CampoImportoRiga(FormatoImporto{9, 2, true, false, false}, this), QStringLiteral("text2"));
    quantita_->impostaImporto({});
    data_ = nominato(new CampoData(this), QStringLiteral("text3"));
    data_->setPreset(CampoData::Preset::Mai);
    data_->setTesto(contesto().sessione.dataoggi);
    carico_ = nominato(new QCheckBox(QStringLiteral("Registrazione automatica &carico magazzino"), this),
                       QStringLiteral("Check1"));
    carico_->setChecked(true);

    auto* g = new QGridLayout;
    riga(this, g, 0, "Label2", "Codice &prodotto finito", codice_);
    g->addWidget(descrizione_, 1, 1);
    riga(this, g, 2, "Label3", "&Quantità", quantita_);
    riga(this, g, 3, "Label4", "&Data", data_);
    g->addWidget(carico_, 4, 0, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));

    alFuoco(codice_, [this] {
        descrizione_->clear();
        quantita_->impostaImporto({});
    });
    connect(codice_, &CampoArticolo::daVerificare, this, [this] { controllaProdotto(); });
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    codice_->setFocus();
}

void FinestraProduzione::controllaProdotto()
{
    if (codice_->text().isEmpty())
        return;
    const ProdottoControllato p = lumera::controllaProdotto(codice_->text(), true);
    if (!p.valido()) {
        tornaA(codice_);
        return;
    }
    descrizione_->setText(p.descrizione);
}

void FinestraProduzione::conferma()
{
    if (quantita_->hasFocus())
        quantita_->prendiValore();
    Produzione p;
    p.codice = codice_->text();
    if (!quantita_->importo().testo.isEmpty())
        p.quantita = quantita_->valore();
    p.data = data_->testo();
    p.caricoAutomatico = carico_->isChecked();
    // Refused or failed: the fields stay as typed.
    if (!registraProduzione(p).fatto())
        return;
    codice_->clear();
    descrizione_->clear();
    quantita_->impostaImporto({});
    tornaA(codice_);
}

// ---- STAPROFI and COMMESSA ---------------------------------------------------------

FinestraSchedaProdotto::FinestraSchedaProdotto(bool commessa, QWidget* parent) : QDialog(parent), commessa_(commessa)
{
    setObjectName(commessa ? QStringLiteral("COMMESSA") : QStringLiteral("STAPROFI"));
    setWindowTitle(commessa ? QStringLiteral("Commessa di produzione") : QStringLiteral("Stampa prodotto finito"));
    codice_ = nominato(new CampoArticolo(CampoArticolo::AllUscita, this), QStringLiteral("text1"));
    descrizione_ = descrizioneProdotto(this, "Label1");
    auto* g = new QGridLayout;
    riga(this, g, 0, "Label2", "&Codice", codice_);
    g->addWidget(nominato(new QLabel(QStringLiteral("Descrizione"), this), QStringLiteral("Label3")), 1, 0);
    g->addWidget(descrizione_, 1, 1);
    if (commessa) {
        quantita_ = nominato(new CampoImportoRiga(FormatoImporto{9, 2, true, false, false}, this),
                             QStringLiteral("text2"));
        quantita_->impostaImporto({});
        riga(this, g, 2, "Label4", "&Quantità", quantita_);
    }
    valori_ = nominato(new QCheckBox(QStringLiteral("Stampa &valori contabili"), this), QStringLiteral("Check1"));
    asterischi_ = nominato(new QCheckBox(QStringLiteral("Stampa componenti con categoria (* * * * * * * * * *)"), this),
                           QStringLiteral("Check2"));
    anteprima_ = nominato(new QCheckBox(QStringLiteral("Ante&prima di stampa"), this), QStringLiteral("Check3"));
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    for (QCheckBox* c : {valori_, asterischi_, anteprima_})
        v->addWidget(c);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));

    alFuoco(codice_, [this] {
        descrizione_->clear();
        if (quantita_)
            quantita_->impostaImporto({});
    });
    connect(codice_, &CampoArticolo::daVerificare, this, [this] { controllaProdotto(); });
    connect(ok_, &QPushButton::clicked, this, [this] { stampa(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    codice_->setFocus();
}

void FinestraSchedaProdotto::controllaProdotto()
{
    if (codice_->text().isEmpty())
        return;
    const ProdottoControllato p = lumera::controllaProdotto(codice_->text(), true);
    descrizione_->setText(p.descrizione);
    if (!p.valido())
        tornaA(codice_);
}

void FinestraSchedaProdotto::stampa()
{
    if (codice_->text().isEmpty())
        return;
    RichiestaSchedaProdotto r;
    r.codice = codice_->text();
    if (commessa_) {
        if (quantita_->hasFocus())
            quantita_->prendiValore();
        r.tipo = RichiestaSchedaProdotto::Tipo::Commessa;
        const ImportoDigitato q = quantita_->importo();
        r.testoQuantita = q.testo;
        if (!q.testo.isEmpty())
            r.quantita = q.valore;
    }
    r.valori = valori_->isChecked();
    r.asterischi = asterischi_->isChecked();
    // Refused (beeped) or failed (reported): the code stays to be mended.
    if (stampaSchedaProdottoInUso(r, anteprima_->isChecked()).esito != EsitoSchedaProdotto::Stampato) {
        tornaA(codice_);
        return;
    }
    codice_->clear();
    descrizione_->clear();
    if (quantita_)
        quantita_->impostaImporto({});
    tornaA(codice_);
}

// ---- VERPROD ------------------------------------------------------------------------

FinestraVerificaProduzione::FinestraVerificaProduzione(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VERPROD"));
    setWindowTitle(QStringLiteral("Verifica produzione"));
    codice_ = nominato(new CampoArticolo(CampoArticolo::SubitoDopoScelta, this), QStringLiteral("text1"));
    descrizione_ = descrizioneProdotto(this, "Label2");
    auto* g = new QGridLayout;
    riga(this, g, 0, "Label1", "&Prodotto finito", codice_);
    g->addWidget(descrizione_, 1, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    alFuoco(codice_, [this] { descrizione_->clear(); });
    connect(codice_, &CampoArticolo::daVerificare, this, [this] { controllaProdotto(); });
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    codice_->setFocus();
}

bool FinestraVerificaProduzione::controllaProdotto()
{
    if (codice_->text().isEmpty())
        return false;
    const ProdottoControllato p = lumera::controllaProdotto(codice_->text(), true);
    if (!p.valido()) {
        tornaA(codice_);
        return false;
    }
    descrizione_->setText(p.descrizione);
    return true;
}

void FinestraVerificaProduzione::conferma()
{
    // Enter may come with the code not yet checked.
    if (!controllaProdotto())
        return;
    verificaProduzione(codice_->text());
}

}  // namespace lumera
