#include "documents/forms/schemi.h"

#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "warehouse/articles.h"
#include "warehouse/forms/campoarticolo.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {
namespace {

bool codiceDiTesto(const QString& c) { return c == QLatin1String("*") || c == QLatin1String("**"); }

}  // namespace

// ---- Name and rows ------------------------------------------------------------------

void ElencoSchemi::crea(QWidget* finestra)
{
    nome = nominato(new QComboBox(finestra), QStringLiteral("Combo1"));
    nome->setEditable(true);
    nome->setInsertPolicy(QComboBox::NoInsert);
    nome->lineEdit()->setMaxLength(kLunghezzaNomeSchema);
    nome->setMinimumContentsLength(kLunghezzaNomeSchema);
    righe = nominato(new QListWidget(finestra), QStringLiteral("List1"));
    righe->setFont(fontFisso());
    intestazione = new QLabel(intestazioneSchema(), finestra);
    intestazione->setFont(fontFisso());
    intestazione->setIndent(righe->frameWidth() + 2);
    const int larghezza = QFontMetrics(fontFisso()).horizontalAdvance(QString(60, u'0'));
    righe->setMinimumWidth(larghezza + 24);
    righe->setMinimumHeight(QFontMetrics(fontFisso()).height() * 12);
    QObject::connect(nome, &QComboBox::activated, finestra, [this] { mostraSchema(); });
}

void ElencoSchemi::caricaNomi()
{
    nome->addItems(nomiSchemi());
    nome->setCurrentIndex(-1);
    nome->setEditText(QString());
}

void ElencoSchemi::mostraSchema()
{
    if (nome->currentText().isEmpty())
        return;
    svuota();
    RecSchemaDocumento s;
    if (leggiSchema(nome->currentText(), s) != 0)
        return;  // not found: the list stays empty
    valori = righeSchema(s);
    for (const RigaSchema& r : valori)
        righe->addItem(testoRigaSchema(r));
}

void ElencoSchemi::svuota()
{
    righe->clear();
    valori.clear();
}

// ---- REGSCHE ---------------------------------------------------------------------------

RegistrazioneSchema::RegistrazioneSchema(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("REGSCHE"));
    setWindowTitle(QStringLiteral("Registrazione schema documento"));
    elenco_.crea(this);
    codice_ = nominato(new CampoArticolo(CampoArticolo::AllUscita, this), QStringLiteral("text1"));
    codice_->setMaxLength(kLunghezzaCodiceSchema);
    descrizione_ = nominato(new QLineEdit(this), QStringLiteral("text2"));
    descrizione_->setMaxLength(kLunghezzaDescrizioneSchema);
    allargaPerTesto(descrizione_);
    quantita_ = nominato(new CampoImporto({6, 2, false, true, false}, this), QStringLiteral("text3"));
    inserisci_ = nominato(new QPushButton(QStringLiteral("&Inserisci"), this), QStringLiteral("Command1"));
    elimina_ = nominato(new QPushButton(QStringLiteral("&Elimina"), this), QStringLiteral("Command2"));
    registra_ = nominato(new QPushButton(QStringLiteral("&Registra"), this), QStringLiteral("Command3"));
    annulla_ = nominato(new QPushButton(QStringLiteral("&Annulla"), this), QStringLiteral("Command4"));

    auto* etichettaNome = new QLabel(QStringLiteral("Nome schema documento"), this);
    etichettaNome->setBuddy(elenco_.nome);
    auto* g = new QGridLayout(this);
    g->addWidget(etichettaNome, 0, 0);
    g->addWidget(elenco_.nome, 0, 1, 1, 2);
    g->addWidget(elenco_.intestazione, 1, 0, 1, 4);
    g->addWidget(elenco_.righe, 2, 0, 1, 4);
    auto* campi = new QGridLayout;
    const char* didascalie[] = {"Codice", "Descrizione", "Quantità"};
    QWidget* caselle[] = {codice_, descrizione_, quantita_};
    for (int c = 0; c < 3; ++c) {
        auto* l = new QLabel(QString::fromUtf8(didascalie[c]), this);
        l->setBuddy(caselle[c]);
        campi->addWidget(l, 0, c);
        campi->addWidget(caselle[c], 1, c);
    }
    campi->setColumnStretch(1, 1);
    g->addLayout(campi, 3, 0, 1, 4);
    g->addLayout(rigaPulsanti({inserisci_, elimina_, registra_, annulla_}), 4, 0, 1, 4);
    g->setColumnStretch(3, 1);
    catenaTab({elenco_.nome, elenco_.righe, codice_, descrizione_, quantita_, inserisci_, elimina_, registra_, annulla_});

    new SuEvento(codice_, [this](QEvent* e) {
        if (e->type() == QEvent::FocusIn && uscitaVera(e))
            entraCodice();
        return false;
    });
    connect(codice_, &CampoArticolo::daVerificare, this, [this] { lasciaCodice(); });
    allUscita(descrizione_, [this] {
        if (isVisible())
            lasciaDescrizione();
    });
    connect(inserisci_, &QPushButton::clicked, this, [this] { inserisciRiga(); });
    connect(elimina_, &QPushButton::clicked, this, [this] { eliminaRiga(); });
    connect(registra_, &QPushButton::clicked, this, [this] { registraSchema(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });

    elenco_.caricaNomi();
}

void RegistrazioneSchema::grigio(QLineEdit* campo, bool sola)
{
    campo->setReadOnly(sola);
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, sola ? QColor(0xC0, 0xC0, 0xC0) : palette().color(QPalette::Base));
    campo->setPalette(p);
}

void RegistrazioneSchema::entraCodice()
{
    descrizione_->clear();
    quantita_->setValore(0);
    quantita_->clear();
}

void RegistrazioneSchema::lasciaCodice()
{
    const QString testo = codice_->text();
    if (testo.isEmpty())
        return;
    if (codiceDiTesto(testo)) {
        grigio(descrizione_, false);
        grigio(quantita_, true);
        return;
    }
    grigio(descrizione_, true);
    const ArticoloTrovato a = cercaArticolo(testo, CercaArticoloPer::Codice);
    if (!a.trovato()) {
        rifiuto(articoloNonTrovato(testo));
        tornaA(codice_);
        return;
    }
    descrizione_->setText(a.articolo.descrizione);
    grigio(quantita_, false);
    tornaA(quantita_);
}

void RegistrazioneSchema::lasciaDescrizione()
{
    if (codiceDiTesto(codice_->text()))
        tornaA(inserisci_);
}

void RegistrazioneSchema::inserisciRiga()
{
    QListWidget* l = elenco_.righe;
    if (l->count() >= kRigheSchema) {
        ui().beep();
        ui().message(QStringLiteral("Non si possono registrare più di 100 articoli"), QStringLiteral("Errore"),
                     Icon::Exclamation);
        return;
    }
    if (codice_->text().isEmpty())
        return;
    quantita_->prendiValore();
    const RigaSchema r{codice_->text(), descrizione_->text(), quantita_->valore()};
    const int dopo = l->currentRow() >= 0 && l->currentItem()->isSelected() ? l->currentRow() + 1 : 0;
    elenco_.valori.insert(elenco_.valori.begin() + dopo, r);
    l->insertItem(dopo, testoRigaSchema(r));
    codice_->clear();
    codice_->setFocus(Qt::OtherFocusReason);
    l->setCurrentRow(l->count() - 1);
}

void RegistrazioneSchema::eliminaRiga()
{
    QListWidget* l = elenco_.righe;
    const int r = l->currentRow();
    if (r < 0 || !l->currentItem()->isSelected()) {
        rifiuto(QStringLiteral("Selezionare la riga da eliminare"));
        return;
    }
    delete l->takeItem(r);
    elenco_.valori.erase(elenco_.valori.begin() + r);
    codice_->clear();
    codice_->setFocus(Qt::OtherFocusReason);
}

void RegistrazioneSchema::registraSchema()
{
    const QString nome = elenco_.nome->currentText();
    if (lumera::registraSchema(nome, elenco_.valori) != 0)
        return;  // told; a failed write keeps name and rows
    const QString memorizzato = nome.left(kLunghezzaNomeSchema);
    if (elenco_.nome->findText(memorizzato) < 0)
        elenco_.nome->addItem(memorizzato);
    elenco_.svuota();
    elenco_.nome->setCurrentIndex(-1);
    elenco_.nome->setEditText(QString());
    elenco_.nome->setFocus(Qt::OtherFocusReason);
}

// ---- VISSH --------------------------------------------------------------------------

SceltaSchema::SceltaSchema(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VISSH"));
    setWindowTitle(QStringLiteral("Schema documento"));  // every window of the program names itself
    setModal(true);
    elenco_.crea(this);
    auto* pulsanti = rigaOkAnnulla(this, ok_, annulla_);
    auto* etichettaNome = new QLabel(QStringLiteral("Nome schema documento"), this);
    etichettaNome->setBuddy(elenco_.nome);
    auto* g = new QGridLayout(this);
    g->addWidget(etichettaNome, 0, 0);
    g->addWidget(elenco_.nome, 0, 1);
    g->addWidget(elenco_.intestazione, 1, 0, 1, 3);
    g->addWidget(elenco_.righe, 2, 0, 1, 3);
    g->addLayout(pulsanti, 3, 0, 1, 3);
    g->setColumnStretch(2, 1);
    catenaTab({elenco_.nome, elenco_.righe, ok_, annulla_});
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    elenco_.caricaNomi();
}

void SceltaSchema::conferma()
{
    const QString nome = elenco_.nome->currentText();
    RecSchemaDocumento s;
    if (nome.isEmpty() || leggiSchema(nome, s) != 0) {
        rifiuto(nome.isEmpty() ? QStringLiteral("Scegliere lo schema") : QStringLiteral("Schema \"%1\" non trovato").arg(nome));
        return;
    }
    Consegne& c = contesto().consegne;
    c.nomeschema = nome;
    c.schemascelto = 1;
    accept();
}

}  // namespace lumera
