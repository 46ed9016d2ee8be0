#include "warehouse/forms/distinta.h"

#include "core/forms/abbandono.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "warehouse/componenti.h"
#include "warehouse/forms/campoarticolo.h"
#include "warehouse/forms/campocomponente.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {
namespace {

// A list of fixed-width rows under its heading, `caratteri` wide.
QListWidget* elencoFisso(QWidget* padre, QLabel*& intestazione, const QString& testo, int caratteri, int righe)
{
    intestazione = nominato(new QLabel(testo, padre), QStringLiteral("Label2"));
    auto* l = nominato(new QListWidget(padre), QStringLiteral("List1"));
    for (QWidget* w : {static_cast<QWidget*>(intestazione), static_cast<QWidget*>(l)})
        w->setFont(fontFisso());
    const QFontMetrics fm(fontFisso());
    l->setMinimumWidth(fm.horizontalAdvance(QString(caratteri + 3, u'M')));
    l->setMinimumHeight(fm.height() * righe);
    return l;
}

QLabel* valore(QWidget* padre, const char* nome, int caratteri)
{
    auto* l = nominato(new QLabel(padre), QLatin1String(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(caratteri, u'M')));
    return l;
}

QLabel* etichetta(QWidget* padre, const char* nome, const QString& testo, QWidget* compagno = nullptr)
{
    auto* l = nominato(new QLabel(testo, padre), QLatin1String(nome));
    if (compagno)
        l->setBuddy(compagno);
    return l;
}

}  // namespace

// ---- REGPROFI ---------------------------------------------------------------------------

FinestraDistinta::FinestraDistinta(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("REGPROFI"));
    setWindowTitle(QStringLiteral("Registrazione prodotto finito"));
    prodotto_ = nominato(new CampoArticolo(CampoArticolo::AllUscita, this), QStringLiteral("text1"));
    descrizioneProdotto_ = valore(this, "Label4", 31);
    QLabel* intestazione = nullptr;
    elenco_ = elencoFisso(this, intestazione, QString::fromUtf8("Codice         Descrizione                      Quantità"),
                          56, 10);
    componente_ = nominato(new CampoComponente(CampoComponente::AllUscita, this), QStringLiteral("text2"));
    descrizioneComponente_ = valore(this, "Label3", 31);
    quantita_ = nominato(new CampoImporto(FormatoImporto{6, 2, false, false, false}, this), QStringLiteral("text3"));
    inserisci_ = nominato(new QPushButton(QStringLiteral("&Inserisci"), this), QStringLiteral("Command1"));
    elimina_ = nominato(new QPushButton(QStringLiteral("&Elimina"), this), QStringLiteral("Command2"));
    registra_ = nominato(new QPushButton(QStringLiteral("&Registra"), this), QStringLiteral("Command3"));
    annulla_ = nominato(new QPushButton(QStringLiteral("&Annulla"), this), QStringLiteral("Command4"));
    for (QPushButton* b : {inserisci_, elimina_, registra_, annulla_})
        b->setAutoDefault(false);

    auto* g = new QGridLayout;
    g->addWidget(etichetta(this, "Label1", QStringLiteral("Codice &prodotto finito"), prodotto_), 0, 0);
    g->addWidget(prodotto_, 0, 1, Qt::AlignLeft);
    g->addWidget(descrizioneProdotto_, 0, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(intestazione);
    v->addWidget(elenco_);
    auto* r = new QGridLayout;
    r->addWidget(etichetta(this, "Label5", QStringLiteral("&Componente"), componente_), 0, 0);
    r->addWidget(componente_, 0, 1, Qt::AlignLeft);
    r->addWidget(descrizioneComponente_, 0, 2);
    r->addWidget(etichetta(this, "Label6", QString::fromUtf8("&Quantità"), quantita_), 1, 0);
    r->addWidget(quantita_, 1, 1, Qt::AlignLeft);
    v->addLayout(r);
    v->addLayout(rigaPulsanti({inserisci_, elimina_, registra_, annulla_}));
    setTabOrder(prodotto_, elenco_);
    setTabOrder(elenco_, componente_);
    setTabOrder(componente_, quantita_);
    setTabOrder(quantita_, inserisci_);

    // Moving into the product code discards the rows not registered.
    new SuEvento(prodotto_, [this](QEvent* e) {
        if (e->type() == QEvent::FocusIn && entrataVera(e)) {
            modello_ = DistintaInModifica();
            mostraRighe();
            descrizioneProdotto_->clear();
            svuotaComponente();
            componente_->clear();
        }
        return false;
    });
    alFuoco(componente_, [this] { svuotaComponente(); });
    connect(prodotto_, &CampoArticolo::daVerificare, this, [this] { controllaProdotto(); });
    connect(componente_, &CampoComponente::daVerificare, this, [this] { controllaComponente(); });
    connect(elenco_, &QListWidget::currentRowChanged, this, [this](int r) { modello_.seleziona(r); });
    connect(inserisci_, &QPushButton::clicked, this, [this] { inserisci(); });
    connect(elimina_, &QPushButton::clicked, this, [this] { elimina(); });
    connect(registra_, &QPushButton::clicked, this, [this] { registra(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });
    prodotto_->setFocus();
    abbandono_ = new DomandaAbbandono(this);
}

void FinestraDistinta::controllaProdotto()
{
    const QString codice = prodotto_->text();
    if (codice.isEmpty())
        return;
    const ProdottoControllato p = lumera::controllaProdotto(codice, false);
    if (!p.valido()) {
        tornaA(prodotto_);
        return;
    }
    descrizioneProdotto_->setText(p.descrizione);
    if (p.distinta) {
        modello_ = DistintaInModifica(caricaDistinta(codice).righe);
        mostraRighe();
    }
}

void FinestraDistinta::controllaComponente()
{
    const LetturaComponente l = componente_->cerca();
    if (l.trovato())
        descrizioneComponente_->setText(l.componente.descrizione);
}

void FinestraDistinta::inserisci()
{
    if (quantita_->hasFocus())
        quantita_->prendiValore();
    if (!modello_.inserisci({componente_->text(), quantita_->valore(), descrizioneComponente_->text(), {}}))
        return;
    mostraRighe();
    componente_->clear();
    tornaA(componente_);
}

void FinestraDistinta::elimina()
{
    if (modello_.elimina()) {
        mostraRighe();
        tornaA(componente_);
    }
}

void FinestraDistinta::registra()
{
    const EsitoDistinta e = registraDistinta(prodotto_->text(), modello_.righe());
    if (e.esito == EsitoDistinta::Rifiutato) {
        tornaA(prodotto_);
        return;
    }
    if (!e.fatto())
        return;  // shown; the rows stay for another try
    modello_ = DistintaInModifica();
    mostraRighe();
    prodotto_->clear();
    descrizioneProdotto_->clear();
    svuotaComponente();
    componente_->clear();
    if (abbandono_)
        abbandono_->pulita();
    tornaA(prodotto_);
}

void FinestraDistinta::mostraRighe()
{
    const QSignalBlocker b(elenco_);
    elenco_->clear();
    for (const RigaDistinta& r : modello_.righe())
        elenco_->addItem(testoRigaDistinta(r));
    elenco_->setCurrentRow(modello_.selezionata());
    if (modello_.selezionata() < 0)
        elenco_->clearSelection();
}

void FinestraDistinta::svuotaComponente()
{
    descrizioneComponente_->clear();
    quantita_->setValore(0);
    quantita_->clear();
}

// ---- VISPROFI ---------------------------------------------------------------------------

FinestraVistaDistinta::FinestraVistaDistinta(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VISPROFI"));
    setWindowTitle(QStringLiteral("Prodotto finito"));
    codice_ = nominato(new CampoArticolo(CampoArticolo::SubitoDopoScelta, this), QStringLiteral("text1"));
    cercaAlTasto(codice_, [this] { cerca(); });
    escChiude(this);
    descrizione_ = valore(this, "Label3", 31);
    QLabel* intestazione = nullptr;
    elenco_ = elencoFisso(this, intestazione, QString::fromUtf8("Codice         Descrizione                     UM Quantità"),
                          58, 12);
    auto* g = new QGridLayout;
    g->addWidget(etichetta(this, "Label1", QStringLiteral("&Codice"), codice_), 0, 0);
    g->addWidget(codice_, 0, 1, Qt::AlignLeft);
    g->addWidget(etichetta(this, "Label4", QStringLiteral("Descrizione")), 1, 0);
    g->addWidget(descrizione_, 1, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(intestazione);
    v->addWidget(elenco_);
    alFuoco(codice_, [this] {
        elenco_->clear();
        descrizione_->clear();
    });
    connect(codice_, &CampoArticolo::daVerificare, this, [this] { cerca(); });
    codice_->setFocus();
}

void FinestraVistaDistinta::cerca()
{
    const QString codice = codice_->text();
    if (codice.isEmpty())
        return;
    const ProdottoControllato p = controllaProdotto(codice, true);
    descrizione_->setText(p.descrizione);
    if (!p.valido()) {
        tornaA(codice_);
        return;
    }
    elenco_->clear();
    const DistintaCaricata d = caricaDistinta(codice);
    for (const RigaDistinta& r : d.righe)
        elenco_->addItem(testoRigaVistaDistinta(r));
}

// ---- ANNPROFI ---------------------------------------------------------------------------

FinestraAnnullaDistinta::FinestraAnnullaDistinta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ANNPROFI"));
    setWindowTitle(QStringLiteral("Annullamento codice prodotto finito"));
    codice_ = nominato(new CampoArticolo(CampoArticolo::AllUscita, this), QStringLiteral("text1"));
    descrizione_ = valore(this, "Label2", 31);
    elimina_ = nominato(new QPushButton(QStringLiteral("&Elimina"), this), QStringLiteral("Command1"));
    annulla_ = nominato(new QPushButton(QStringLiteral("&Annulla"), this), QStringLiteral("Command2"));
    elimina_->setAutoDefault(false);
    annulla_->setAutoDefault(false);
    auto* g = new QGridLayout;
    g->addWidget(etichetta(this, "Label1", QStringLiteral("&Codice"), codice_), 0, 0);
    g->addWidget(codice_, 0, 1, Qt::AlignLeft);
    g->addWidget(descrizione_, 1, 0, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(rigaPulsanti({elimina_, annulla_}));
    connect(codice_, &CampoArticolo::daVerificare, this, [this] { controllaCodice(); });
    connect(elimina_, &QPushButton::clicked, this, [this] { elimina(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    codice_->setFocus();
}

void FinestraAnnullaDistinta::controllaCodice()
{
    const QString codice = codice_->text();
    if (codice.isEmpty())
        return;
    const ProdottoControllato p = controllaProdotto(codice, true);
    if (!p.valido()) {
        tornaA(codice_);
        return;
    }
    descrizione_->setText(p.descrizione);
}

void FinestraAnnullaDistinta::elimina()
{
    if (!annullaDistinta(codice_->text()).fatto())
        return;
    // The description of the product just handled stays.
    codice_->clear();
    tornaA(codice_);
}

void FinestraAnnullaDistinta::keyPressEvent(QKeyEvent* e)
{
    // No default button: nothing is deleted without "&Elimina".
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- RICCOMP ----------------------------------------------------------------------------

FinestraImpiegoComponente::FinestraImpiegoComponente(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RICCOMP"));
    setWindowTitle(QStringLiteral("Ricerca componente"));
    codice_ = nominato(new CampoComponente(CampoComponente::AllUscita, this), QStringLiteral("text1"));
    descrizione_ = valore(this, "Label3", 31);
    QLabel* intestazione = nullptr;
    elenco_ = elencoFisso(this, intestazione, QString::fromUtf8("Codice        Descrizione                    Quantità"),
                          53, 12);
    auto* g = new QGridLayout;
    g->addWidget(etichetta(this, "Label1", QStringLiteral("&Codice"), codice_), 0, 0);
    g->addWidget(codice_, 0, 1, Qt::AlignLeft);
    g->addWidget(descrizione_, 0, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(intestazione);
    v->addWidget(elenco_);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    new SuEvento(codice_, [this](QEvent* e) {
        if (e->type() == QEvent::FocusIn && entrataVera(e)) {
            elenco_->clear();
            descrizione_->clear();
        }
        return false;
    });
    connect(codice_, &CampoComponente::daVerificare, this, [this] { controllaCodice(); });
    connect(ok_, &QPushButton::clicked, this, [this] { cerca(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    codice_->setFocus();
}

void FinestraImpiegoComponente::controllaCodice()
{
    const LetturaComponente l = codice_->cerca();
    if (l.trovato())
        descrizione_->setText(l.componente.descrizione);
}

void FinestraImpiegoComponente::cerca()
{
    const QString codice = codice_->text();
    if (codice.isEmpty())
        return;
    elenco_->clear();
    const RicercaImpiego r = cercaImpiego(codice);
    for (const QString& riga : r.righe)
        elenco_->addItem(riga);
    tornaA(codice_);
}

}  // namespace lumera
