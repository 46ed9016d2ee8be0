#include "utilities/forms/backup.h"

#include "company/choice.h"
#include "company/registry.h"
#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/forms/corredo.h"
#include "core/forms/convenzioni.h"
#include "core/forms/registro.h"
#include "core/records.h"
#include "core/status.h"
#include "core/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace lumera {

namespace {

constexpr std::array<int, 5> kChiusure = {85, 86, 87, 88, 89};
constexpr std::array<int, 5> kRiaperture = {112, 113, 1304, 1305, 1302};

void mostraErrore(const EsitoZip& e)
{
    if (!e.messaggio.isEmpty())
        ui().message(e.messaggio, QStringLiteral("Lumera"), Icon::Exclamation);
}

// The outcome told while the standing archives are still closed, then
// they open again.
void concludi(const EsitoZip& e, const QString& fatto, const QString& nonFatto)
{
    mostraErrore(e);
    ui().beep();
    ui().message(e.stato == 0 ? fatto : nonFatto, QString(), e.stato == 0 ? Icon::Information : Icon::Exclamation);
    riapriarchivifissi(kRiaperture);
}

void annotaNelRegistro(const QString& testo)
{
    contesto().archivi.messaggioerrore = testo;
    scrivilogerrori();
}

}  // namespace

EsitoZip suLavoratore(const std::function<EsitoZip(const Avanzamento&)>& lavoro, QProgressBar* barra,
                      const std::atomic<bool>& annullato)
{
    std::atomic<int> percento{0};
    const Avanzamento avanzamento{[&](int p) { percento = p; }, [&] { return annullato.load(); }};
    EsitoZip esito;
    QEventLoop attesa;
    QThread* t = QThread::create([&] { esito = lavoro(avanzamento); });
    QObject::connect(t, &QThread::finished, &attesa, &QEventLoop::quit);
    QTimer orologio;
    QObject::connect(&orologio, &QTimer::timeout, barra, [&] { barra->setValue(percento); });
    orologio.start(50);
    t->start();
    attesa.exec();
    t->wait();
    delete t;
    barra->setValue(percento);
    return esito;
}

// ---- BACK1 ----

FinestraBackup::FinestraBackup(QWidget* parent)
    : QDialog(parent), aziende_(nominato(new QComboBox(this), QStringLiteral("Combo1"))),
      anni_(nominato(new QComboBox(this), QStringLiteral("Combo2"))),
      bersaglio_(nominato(new QLineEdit(this), QStringLiteral("text1"))),
      multivolume_(nominato(new QCheckBox(QStringLiteral("Multivolume"), this), QStringLiteral("Check1"))),
      comuni_(nominato(new QCheckBox(QStringLiteral("Backup degli archivi comuni"), this), QStringLiteral("Check2"))),
      tutti_(nominato(new QCheckBox(QStringLiteral("Backup di tutti gli archivi della directory di Lumera "), this),
                      QStringLiteral("Check3"))),
      barra_(nominato(new QProgressBar(this), QStringLiteral("ProgressBar1")))
{
    setObjectName(QStringLiteral("BACK1"));
    setWindowTitle(QStringLiteral("Backup archivi"));
    setModal(true);
    auto* griglia = new QGridLayout;
    griglia->addWidget(new QLabel(QStringLiteral("Azienda"), this), 0, 0);
    griglia->addWidget(aziende_, 0, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Anno"), this), 1, 0);
    griglia->addWidget(anni_, 1, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Unità e nome file di backup"), this), 2, 0);
    griglia->addWidget(bersaglio_, 2, 1);
    bersaglio_->setMinimumWidth(360);
    // One zip file, which any unzip can test: no volumes.
    multivolume_->setEnabled(false);
    comuni_->setChecked(true);
    barra_->setRange(0, 100);
    barra_->setValue(0);
    auto* v = new QVBoxLayout(this);
    v->addLayout(griglia);
    v->addWidget(multivolume_);
    v->addWidget(comuni_);
    v->addWidget(tutti_);
    v->addWidget(barra_);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    catenaTab({aziende_, anni_, bersaglio_, comuni_, tutti_, ok_, annulla_});

    // The registry read under a handle of its own: the company in use's data stays as it is.
    const Contesto& c = contesto();
    ArchivioAperto dataz;
    if (dataz.apri(c.sessione.cartelladati + QStringLiteral("dataz")) == 0)
        aziende_->addItems(elencoAziende(dataz.h));
    aziende_->setCurrentIndex(aziende_->findText(c.sessione.ragionesocialeInUso));
    sceltaAzienda();
    if (const int i = anni_->findText(c.sessione.annolavoro); i >= 0)
        anni_->setCurrentIndex(i);
    bersaglio_->setText(bersaglioBackup(cartellaBackup(), aziende_->currentText(), anni_->currentText(), false));

    connect(aziende_, &QComboBox::activated, this, [this] { sceltaAzienda(); });
    connect(anni_, &QComboBox::activated, this, [this] {
        bersaglio_->setText(bersaglioBackup(cartellaBackup(), aziende_->currentText(), anni_->currentText(), false));
    });
    connect(tutti_, &QCheckBox::clicked, this, [this](bool spuntato) {
        bersaglio_->setText(
            bersaglioBackup(cartellaBackup(), aziende_->currentText(), anni_->currentText(), spuntato, false));
    });
    connect(ok_, &QPushButton::clicked, this, [this] { esegui(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    aziende_->setFocus(Qt::OtherFocusReason);
}

void FinestraBackup::sceltaAzienda()
{
    if (aziende_->currentIndex() < 0)
        return;
    anni_->clear();
    const Contesto& c = contesto();
    ArchivioAperto dataz;
    QString codice;
    RecAzienda rec;
    int st = dataz.apri(c.sessione.cartelladati + QStringLiteral("dataz"));
    if (st == 0)
        st = trovaAzienda(dataz.h, aziende_->currentText(), codice, rec);
    controlla(st == VmxNotFound ? 0 : st, Operazione::lettura, kArchivioAzienda, 1294);
    if (st == 0)
        anni_->addItems(anniAzienda(c.sessione.cartelladati, codice));
    if (const int i = anni_->findText(annoDiOggi(c.sessione.dataoggi)); i >= 0)
        anni_->setCurrentIndex(i);
    bersaglio_->setText(bersaglioBackup(cartellaBackup(), aziende_->currentText(), anni_->currentText(), false));
}

void FinestraBackup::reject()
{
    if (inCorso_) {
        annullato_ = true;
        return;
    }
    QDialog::reject();
}

void FinestraBackup::esegui()
{
    if (inCorso_)
        return;
    if (aziende_->currentText().isEmpty() || anni_->currentText().isEmpty()) {
        rifiuto(QStringLiteral("Scegliere l'azienda e l'anno"));
        return;
    }
    const QString bersaglio = bersaglio_->text();
    if (bersaglio.isEmpty()) {
        rifiuto(QStringLiteral("Inserire il nome del file di backup"));
        bersaglio_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!nomeBackupAmmesso(bersaglio)) {
        ui().beep();
        ui().message(messaggioCaratteriBackup(), QStringLiteral("Errore"), Icon::Exclamation);
        bersaglio_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString zip = bersaglio + QStringLiteral(".zip");
    if (QFileInfo::exists(zip) &&
        ui().question(QStringLiteral("Il file %1 esiste già. Sostituirlo?").arg(zip), QStringLiteral("Lumera"),
                      Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    Contesto& c = contesto();
    QString codice;
    {
        ArchivioAperto dataz;
        RecAzienda rec;
        if (dataz.apri(c.sessione.cartelladati + QStringLiteral("dataz")) == 0)
            trovaAzienda(dataz.h, aziende_->currentText(), codice, rec);
    }
    inCorso_ = true;
    annullato_ = false;
    ok_->setEnabled(false);
    chiudiarchivifissi(kChiusure);
    EsitoZip e;
    {
        LavoroBackup lavoro({c.sessione.cartelladati, anni_->currentText(), codice, comuni_->isChecked(),
                             tutti_->isChecked()},
                            zip);
        e = lavoro.prepara();
        if (e.stato == 0)
            e = suLavoratore([&](const Avanzamento& a) { return lavoro.scrivi(a); }, barra_, annullato_);
    }
    inCorso_ = false;
    concludi(e, QStringLiteral("Operazione effettuata"), QStringLiteral("Il backup non è stato effettuato"));
    barra_->setValue(0);
    ok_->setEnabled(true);
    if (e.stato == 0) {
        ricordaCartellaBackup(QFileInfo(zip).absolutePath());
        annotaNelRegistro(QStringLiteral("Effettuato backup ") + aziende_->currentText());
    }
}

// ---- BACK2 ----

FinestraRipristino::FinestraRipristino(QWidget* parent)
    : QDialog(parent), file_(nominato(new QLineEdit(this), QStringLiteral("text1"))),
      sfoglia_(nominato(new QPushButton(QStringLiteral("&Sfoglia"), this), QStringLiteral("Command1"))),
      originale_(nominato(new QRadioButton(QStringLiteral("Posizione originale"), this), QStringLiteral("Option1"))),
      alternativa_(
          nominato(new QRadioButton(QStringLiteral("Directory alternativa"), this), QStringLiteral("Option2"))),
      cartella_(nominato(new QLineEdit(this), QStringLiteral("text2"))),
      ok_(nominato(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Command2"))),
      annulla_(nominato(new QPushButton(QStringLiteral("&Annulla"), this), QStringLiteral("Command3"))),
      barra_(nominato(new QProgressBar(this), QStringLiteral("ProgressBar1")))
{
    setObjectName(QStringLiteral("BACK2"));
    setWindowTitle(QStringLiteral("Ripristino archivi"));
    setModal(true);
    auto* riga = new QHBoxLayout;
    riga->addWidget(file_, 1);
    riga->addWidget(sfoglia_);
    file_->setMinimumWidth(360);
    auto* cornice = nominato(new QGroupBox(this), QStringLiteral("Frame1"));
    auto* scelte = new QVBoxLayout(cornice);
    scelte->addWidget(originale_);
    scelte->addWidget(alternativa_);
    scelte->addWidget(cartella_);
    originale_->setChecked(true);
    cartella_->setEnabled(false);
    barra_->setRange(0, 100);
    barra_->setValue(0);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Unità e nome file di backup"), this));
    v->addLayout(riga);
    v->addWidget(cornice);
    v->addWidget(nominato(new QLabel(QStringLiteral("Attenzione: gli archivi saranno sostituiti con quelli di backup"), this),
                          QStringLiteral("Label2")));
    v->addWidget(barra_);
    v->addLayout(rigaPulsanti({ok_, annulla_}));
    ok_->setDefault(true);
    catenaTab({file_, originale_, alternativa_, cartella_, sfoglia_, ok_, annulla_});
    connect(alternativa_, &QRadioButton::toggled, cartella_, &QLineEdit::setEnabled);
    connect(sfoglia_, &QPushButton::clicked, this, [this] { sfoglia(); });
    connect(ok_, &QPushButton::clicked, this, [this] { esegui(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { reject(); });
    file_->setFocus(Qt::OtherFocusReason);
}

void FinestraRipristino::sfoglia()
{
    const QString scelto = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Backup (*.zip)"),
                                                        nullptr, QFileDialog::ReadOnly);
    if (!scelto.isEmpty())
        file_->setText(scelto);  // cancelled: as it was
}

void FinestraRipristino::reject()
{
    if (inCorso_) {
        annullato_ = true;
        return;
    }
    QDialog::reject();
}

void FinestraRipristino::esegui()
{
    if (inCorso_)
        return;
    if (file_->text().isEmpty()) {
        rifiuto(QStringLiteral("Scegliere il file di backup da ripristinare"));
        return;
    }
    const bool altrove = alternativa_->isChecked();
    if (altrove && (cartella_->text().isEmpty() || !QFileInfo(cartella_->text()).isDir())) {
        rifiuto(cartella_->text().isEmpty() ? QStringLiteral("Inserire la cartella in cui ripristinare")
                                            : QStringLiteral("La cartella \"%1\" non esiste").arg(cartella_->text()));
        cartella_->setFocus(Qt::OtherFocusReason);
        return;
    }
    Contesto& c = contesto();
    inCorso_ = true;
    annullato_ = false;
    ok_->setEnabled(false);
    chiudiarchivifissi(kChiusure);
    EsitoZip e;
    QString messoDaParte;
    {
        LavoroRipristino lavoro(c.sessione.cartelladati, file_->text(), altrove ? cartella_->text() : QString());
        e = lavoro.prepara();
        if (e.stato == 0)
            e = suLavoratore([&](const Avanzamento& a) { return lavoro.estrai(a); }, barra_, annullato_);
        if (e.stato == 0)
            e = lavoro.sostituisci();
        if (e.stato == 0 && e.registroDanneggiato)
            proponiRegistroDanneggiato(lavoro.destinazione(), messoDaParte);
    }
    inCorso_ = false;
    concludi(e, QStringLiteral("Ripristino effettuato"), QStringLiteral("Il ripristino non è stato effettuato"));
    if (e.stato == 0) {
        annotaNelRegistro(QStringLiteral("Effettuato ripristino dati ") + file_->text());
        if (!messoDaParte.isEmpty())
            annotaNelRegistro(QStringLiteral("Registro delle operazioni in corso danneggiato messo da parte: ") +
                              messoDaParte);
    }
    accept();
}

}  // namespace lumera
