#include "ledger/forms/mcmg.h"

#include "core/dates.h"
#include "core/edition.h"
#include "core/forms/campi.h"
#include "core/forms/abbandono.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "ledger/printguards.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace lumera {
namespace {

// Whole numbers of up to 11 digits, or two decimals.
FormatoImporto formato(bool interi, int cifre)
{
    FormatoImporto f = interi ? FormatoImporto::lireSemplice(cifre) : FormatoImporto::euro(cifre);
    f.negativi = true;
    return f;
}

}  // namespace

FinestraMovimento::FinestraMovimento(bool altraValuta, QWidget* parent)
    : QWidget(parent), dataRegistrazione_(new CampoData(this)), numeroDocumento_(new CampoNumerico(6, this)),
      dataDocumento_(new CampoData(this)), descrizione_(new QLineEdit(this)), pagina_(new QSpinBox(this)),
      registra_(new QPushButton(QStringLiteral("&Registra"), this)),
      nuovoSottoconto_(new QPushButton(QStringLiteral("Nuovo &sottoconto"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this)),
      elimina_(new QPushButton(QStringLiteral("&Elimina"), this))
{
    const ProfiloEdizione& p = profiloEdizione();
    const QString titolo = QStringLiteral("Registrazione movimento generico");
    setWindowTitle(altraValuta ? p.inSecondaValutaTitolo(titolo) : titolo);
    if (altraValuta) {
        altraValuta_.emplace(contesto().sessione.edizione);
        converti_ = new QPushButton(p.pulsanteConverti, this);
    }
    dataRegistrazione_->setPreset(CampoData::Preset::SeVuoto);
    dataDocumento_->setPreset(CampoData::Preset::AlFuoco);
    descrizione_->setMaxLength(25);

    auto* testata = new QGridLayout;
    testata->addWidget(new QLabel(QStringLiteral("Data registrazione:"), this), 0, 0);
    testata->addWidget(dataRegistrazione_, 0, 1);
    testata->addWidget(new QLabel(QStringLiteral("N. doc.:"), this), 0, 2);
    testata->addWidget(numeroDocumento_, 0, 3);
    testata->addWidget(new QLabel(QStringLiteral("Data doc.:"), this), 0, 4);
    testata->addWidget(dataDocumento_, 0, 5);
    testata->addWidget(new QLabel(QStringLiteral("Descrizione  movimento:"), this), 1, 0);
    testata->addWidget(descrizione_, 1, 1, 1, 5);

    auto* griglia = new QGridLayout;
    // Twenty rows packed, so the window stands on a 1024x768 screen.
    griglia->setVerticalSpacing(0);
    const char* colonne[] = {"", "Sottoconto", "Descr.aggiunt.", "Dare", "Avere"};
    for (int c = 0; c < 5; ++c) {
        auto* l = new QLabel(QString::fromLatin1(colonne[c]), this);
        griglia->addWidget(l, 0, c);
        if (c == 1)
            intestazioneConto_ = l;
    }
    for (int i = 0; i < kRigheVisibili; ++i) {
        const size_t k = size_t(i);
        numeriRiga_[k] = new QLabel(QString::number(i + 1), this);
        conto_[k] = new CampoConto(6, kTipiRegistrabili, this);
        conto_[k]->setMaxLength(30);
        aggiuntive_[k] = new QLineEdit(this);
        aggiuntive_[k]->setMaxLength(10);
        dare_[k] = new CampoImporto(formato(p.lire(), 8), this);
        avere_[k] = new CampoImporto(formato(p.lire(), 8), this);
        griglia->addWidget(numeriRiga_[k], i + 1, 0);
        griglia->addWidget(conto_[k], i + 1, 1);
        griglia->addWidget(aggiuntive_[k], i + 1, 2);
        griglia->addWidget(dare_[k], i + 1, 3);
        griglia->addWidget(avere_[k], i + 1, 4);
        connect(conto_[k], &CampoConto::contoAccettato, this,
                [this, i] { righeconto_[size_t(paginaMostrata_ * kRigheVisibili + i)] = conto_[size_t(i)]->text(); });
        connect(conto_[k], &CampoConto::svuotato, this,
                [this, i] { righeconto_[size_t(paginaMostrata_ * kRigheVisibili + i)] = conto_[size_t(i)]->text(); });
        connect(aggiuntive_[k], &QLineEdit::textChanged, this,
                [this, i](const QString& t) { righeagg_[size_t(paginaMostrata_ * kRigheVisibili + i)] = t; });
        connect(dare_[k], &CampoImporto::valoreCambiato, this,
                [this, i](double v) { righedare_[size_t(paginaMostrata_ * kRigheVisibili + i)] = v; });
        connect(avere_[k], &CampoImporto::valoreCambiato, this,
                [this, i](double v) { righeavere_[size_t(paginaMostrata_ * kRigheVisibili + i)] = v; });
    }
    pagina_->setRange(0, 4);
    pagina_->setToolTip(QStringLiteral("Pagina precedente/seguente"));
    connect(pagina_, &QSpinBox::valueChanged, this, [this](int p) {
        raccogli();
        mostraPagina(p);
        conto_[0]->setFocus(Qt::OtherFocusReason);
    });

    auto* v = new QVBoxLayout(this);
    v->addLayout(testata);
    v->addLayout(griglia);
    auto* pulsanti = converti_ ? rigaPulsanti({converti_, registra_, nuovoSottoconto_, annulla_})
                               : rigaPulsanti({registra_, elimina_, nuovoSottoconto_, annulla_});
    elimina_->hide();
    connect(elimina_, &QPushButton::clicked, this, [this] { premiElimina(); });
    pulsanti->insertWidget(0, pagina_);
    v->addLayout(pulsanti);

    connect(registra_, &QPushButton::clicked, this, [this] { premiRegistra(); });
    if (converti_)
        connect(converti_, &QPushButton::clicked, this, [this] { premiConverti(); });
    connect(nuovoSottoconto_, &QPushButton::clicked, this, [] {
        if (OspiteFinestre* o = ospiteFinestre())
            o->mostraFinestra(QStringLiteral("RPC"), false);
    });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });
    dataRegistrazione_->installEventFilter(this);
    dataDocumento_->installEventFilter(this);
    std::vector<QWidget*> ordine{dataRegistrazione_, numeroDocumento_, dataDocumento_, descrizione_};
    for (int i = 0; i < kRigheVisibili; ++i) {
        const size_t k = size_t(i);
        ordine.insert(ordine.end(), {conto_[k], aggiuntive_[k], dare_[k], avere_[k]});
    }
    ordine.insert(ordine.end(), {pagina_, converti_, registra_, elimina_, nuovoSottoconto_, annulla_});
    catenaTab(ordine);
    abbandono_ = new DomandaAbbandono(this);

    pulisci();
    dataRegistrazione_->impostaMaschera();
    impostaFormato();
}

RigaMovimento FinestraMovimento::riga(int r) const
{
    const size_t k = size_t(r);
    return {righeconto_[k], righeagg_[k], righedare_[k], righeavere_[k]};
}

bool FinestraMovimento::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && uscitaVera(e)) {
        if (o == dataRegistrazione_)
            lasciaDataRegistrazione();
        else if (o == dataDocumento_)
            lasciaDataDocumento();
    }
    return QWidget::eventFilter(o, e);
}

void FinestraMovimento::lasciaDataRegistrazione()
{
    const Sessione& s = contesto().sessione;
    QString data = dataRegistrazione_->testo();
    if (data == s.mascheradata)
        data = s.dataoggi;
    dataRegistrazione_->setTesto(data);
    QString controllata = data;
    const bool valida = controlladatalibera(controllata);
    controllagiornale(data);
    if (data.right(4) != s.annolavoro)
        ui().message(QStringLiteral("L'anno inserito non corrisponde all'anno di lavoro"), QStringLiteral("Lumera"),
                     Icon::Information);
    if (!valida)
        tornaA(dataRegistrazione_);
}

void FinestraMovimento::lasciaDataDocumento()
{
    if (dataDocumento_->vuoto() || dataDocumento_->testo() == contesto().sessione.mascheradata)
        dataDocumento_->setTesto(dataRegistrazione_->testo());
    QString data = dataDocumento_->testo();
    if (!controlladatalibera(data))
        tornaA(dataDocumento_);
}

// What the visible boxes hold goes into the rows of the page shown.
void FinestraMovimento::raccogli()
{
    for (int i = 0; i < kRigheVisibili; ++i) {
        const size_t k = size_t(i), r = size_t(paginaMostrata_ * kRigheVisibili + i);
        dare_[k]->prendiValore();
        avere_[k]->prendiValore();
        righedare_[r] = dare_[k]->valore();
        righeavere_[r] = avere_[k]->valore();
        righeagg_[r] = aggiuntive_[k]->text();
    }
}

void FinestraMovimento::mostraPagina(int pagina)
{
    paginaMostrata_ = pagina;
    for (int i = 0; i < kRigheVisibili; ++i) {
        const size_t k = size_t(i), r = size_t(pagina * kRigheVisibili + i);
        numeriRiga_[k]->setText(QString::number(int(r) + 1));
        conto_[k]->setText(righeconto_[r]);
        aggiuntive_[k]->setText(righeagg_[r]);
        dare_[k]->setValore(righedare_[r]);
        avere_[k]->setValore(righeavere_[r]);
    }
}

// Whole numbers while the amounts are Lire (in the twin before its
// conversion, or after it in the Lire edition).
void FinestraMovimento::impostaFormato()
{
    const bool lire = profiloEdizione().lire();
    const bool interi = altraValuta_ ? altraValuta_->decimali() == 0 : lire;
    const FormatoImporto f = formato(interi, interi || lire ? 11 : 8);
    for (int i = 0; i < kRigheVisibili; ++i) {
        dare_[size_t(i)]->setFormato(f);
        avere_[size_t(i)]->setFormato(f);
    }
    if (altraValuta_) {
        registra_->setEnabled(altraValuta_->registraAbilitato());
        converti_->setEnabled(altraValuta_->convertiAbilitato());
    }
}

void FinestraMovimento::pulisci()
{
    if (abbandono_)
        abbandono_->pulita();
    righeconto_.fill(QString());
    righeagg_.fill(QString());
    righedare_.fill(0);
    righeavere_.fill(0);
    numeroDocumento_->clear();
    dataDocumento_->clear();
    descrizione_->clear();
    mostraPagina(paginaMostrata_);
}

void FinestraMovimento::premiConverti()
{
    if (!altraValuta_ || !altraValuta_->convertiAbilitato())
        return;
    raccogli();
    if (!altraValuta_->converti(righedare_, righeavere_, contesto().sessione.fattorecambio))
        return;
    impostaFormato();
    mostraPagina(paginaMostrata_);
}

bool FinestraMovimento::apriRevisione(const QString& numero)
{
    setWindowTitle(QStringLiteral("Revisione movimento generico"));
    nuovoSottoconto_->hide();
    annulla_->hide();
    elimina_->show();
    intestazioneConto_->setText(QStringLiteral("Conto"));
    RevisioneGenerica r;
    if (caricaRevisione(numero, r) != 0) {
        registra_->setEnabled(false);
        elimina_->setEnabled(false);
        return false;
    }
    pulisci();
    for (size_t i = 0; i < r.righe.size() && i < size_t(kRighe); ++i) {
        righeconto_[i] = r.righe[i].conto;
        righeagg_[i] = r.righe[i].aggiuntiva;
        righedare_[i] = r.righe[i].dare;
        righeavere_[i] = r.righe[i].avere;
    }
    dataRegistrazione_->setTesto(r.testata.dataregistrazione);
    numeroDocumento_->setText(r.testata.numerodocumento);
    dataDocumento_->setTesto(r.testata.datadocumento);
    descrizione_->setText(r.testata.descrizione);
    revisione_ = std::move(r);
    mostraPagina(0);
    return true;
}

void FinestraMovimento::premiElimina()
{
    if (revisione_ && eliminaRevisione(revisione_->registrazione))
        abbandono_->chiudi();
}

void FinestraMovimento::premiRegistra()
{
    if (altraValuta_ && !altraValuta_->registraAbilitato())
        return;
    raccogli();
    // A name typed on the page that found no account is named as such, not
    // taken for a missing account.
    for (int i = 0; i < kRigheVisibili; ++i) {
        const size_t k = size_t(i), r = size_t(paginaMostrata_ * kRigheVisibili + i);
        if (!conto_[k]->text().isEmpty() && righeconto_[r] != conto_[k]->text()) {
            ui().beep();
            ui().message(QStringLiteral("Il conto %1 non esiste").arg(conto_[k]->text()), QStringLiteral("Errore"),
                         Icon::Exclamation);
            tornaA(conto_[k]);
            return;
        }
    }
    if (dataDocumento_->vuoto())
        dataDocumento_->setTesto(dataRegistrazione_->testo());
    const Sessione& s = contesto().sessione;
    TestataMovimento t;
    t.dataregistrazione = dataRegistrazione_->testo();
    t.numerodocumento = numeroDocumento_->text();
    t.datadocumento = dataDocumento_->testo();
    t.descrizione = descrizione_->text();
    t.annolavoro = s.annolavoro;
    t.edizione = s.edizione;
    std::vector<RigaMovimento> righe;
    for (int r = 0; r < kRighe; ++r)
        righe.push_back(riga(r));
    if (revisione_) {
        revisione_->testata = t;
        revisione_->righe = righe;
        if (registraRevisione(*revisione_).stato == 0)
            abbandono_->chiudi();
        return;  // refused: the grid stays as it is
    }
    EsitoMovimento e;
    {
        BusyScope attesa;
        e = registramovimentogenerico(t, righe);
    }
    if (!e.registrato())
        return;  // the grid stays as typed
    pulisci();
    avvisoStato(QStringLiteral("Registrazione n. %1 eseguita").arg(e.numeroregistrazione.toLongLong()));
    if (altraValuta_) {
        altraValuta_->registrato();
        impostaFormato();
        mostraPagina(paginaMostrata_);
    }
    dataRegistrazione_->setFocus(Qt::OtherFocusReason);
}

void FinestraMovimento::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QWidget::closeEvent(e);
}

}  // namespace lumera
