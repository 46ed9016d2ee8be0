#include "ledger/forms/mcmg.h"

#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/formeconto.h"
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
    : QWidget(parent), text1_(new CampoData(this)), text2_(new CampoNumerico(6, this)), text3_(new CampoData(this)),
      text4_(new QLineEdit(this)), spin1_(new QSpinBox(this)), command1_(new QPushButton(QStringLiteral("&Registra"), this)),
      command3_(new QPushButton(QStringLiteral("Nuovo &sottoconto"), this)),
      command4_(new QPushButton(QStringLiteral("&Annulla"), this)),
      command5_(new QPushButton(QStringLiteral("&Elimina"), this))
{
    const bool lire = contesto().sessione.edizione == Edition::Lire;
    const QString altra = lire ? QStringLiteral("Euro") : QStringLiteral("Lire");
    setWindowTitle(altraValuta ? QStringLiteral("Registrazione movimento generico in ") + altra
                               : QStringLiteral("Registrazione movimento generico"));
    if (altraValuta) {
        altraValuta_.emplace(contesto().sessione.edizione);
        command2_ = new QPushButton(lire ? QStringLiteral("&Converti in Lire") : QStringLiteral("&Converti in Euro"), this);
    }
    text1_->setPreset(CampoData::Preset::SeVuoto);
    text3_->setPreset(CampoData::Preset::AlFuoco);
    text4_->setMaxLength(25);

    auto* testata = new QGridLayout;
    testata->addWidget(new QLabel(QStringLiteral("Data registrazione:"), this), 0, 0);
    testata->addWidget(text1_, 0, 1);
    testata->addWidget(new QLabel(QStringLiteral("N. doc.:"), this), 0, 2);
    testata->addWidget(text2_, 0, 3);
    testata->addWidget(new QLabel(QStringLiteral("Data doc.:"), this), 0, 4);
    testata->addWidget(text3_, 0, 5);
    testata->addWidget(new QLabel(QStringLiteral("Descrizione  movimento:"), this), 1, 0);
    testata->addWidget(text4_, 1, 1, 1, 5);

    auto* griglia = new QGridLayout;
    const char* colonne[] = {"", "Sottoconto", "Descr.aggiunt.", "Dare", "Avere"};
    for (int c = 0; c < 5; ++c) {
        auto* l = new QLabel(QString::fromLatin1(colonne[c]), this);
        griglia->addWidget(l, 0, c);
        if (c == 1)
            intestazioneConto_ = l;
    }
    for (int i = 0; i < kRigheVisibili; ++i) {
        const size_t k = size_t(i);
        label_[k] = new QLabel(QString::number(i + 1), this);
        conto_[k] = new CampoConto(6, kTipiRegistrabili, this);
        conto_[k]->setMaxLength(30);
        agg_[k] = new QLineEdit(this);
        agg_[k]->setMaxLength(10);
        dare_[k] = new CampoImporto(formato(lire, 8), this);
        avere_[k] = new CampoImporto(formato(lire, 8), this);
        griglia->addWidget(label_[k], i + 1, 0);
        griglia->addWidget(conto_[k], i + 1, 1);
        griglia->addWidget(agg_[k], i + 1, 2);
        griglia->addWidget(dare_[k], i + 1, 3);
        griglia->addWidget(avere_[k], i + 1, 4);
        connect(conto_[k], &CampoConto::contoAccettato, this,
                [this, i] { righeconto_[size_t(paginaMostrata_ * kRigheVisibili + i)] = conto_[size_t(i)]->text(); });
        connect(conto_[k], &CampoConto::svuotato, this,
                [this, i] { righeconto_[size_t(paginaMostrata_ * kRigheVisibili + i)] = conto_[size_t(i)]->text(); });
        connect(agg_[k], &QLineEdit::textChanged, this,
                [this, i](const QString& t) { righeagg_[size_t(paginaMostrata_ * kRigheVisibili + i)] = t; });
        connect(dare_[k], &CampoImporto::valoreCambiato, this,
                [this, i](double v) { righedare_[size_t(paginaMostrata_ * kRigheVisibili + i)] = v; });
        connect(avere_[k], &CampoImporto::valoreCambiato, this,
                [this, i](double v) { righeavere_[size_t(paginaMostrata_ * kRigheVisibili + i)] = v; });
    }
    spin1_->setRange(0, 4);
    spin1_->setToolTip(QStringLiteral("Pagina precedente/seguente"));
    connect(spin1_, &QSpinBox::valueChanged, this, [this](int p) {
        raccogli();
        mostraPagina(p);
        conto_[0]->setFocus(Qt::OtherFocusReason);
    });

    auto* v = new QVBoxLayout(this);
    v->addLayout(testata);
    v->addLayout(griglia);
    auto* pulsanti = command2_ ? rigaPulsanti({command2_, command1_, command3_, command4_})
                               : rigaPulsanti({command1_, command5_, command3_, command4_});
    command5_->hide();
    connect(command5_, &QPushButton::clicked, this, [this] { premiElimina(); });
    pulsanti->insertWidget(0, spin1_);
    v->addLayout(pulsanti);

    connect(command1_, &QPushButton::clicked, this, [this] { premiRegistra(); });
    if (command2_)
        connect(command2_, &QPushButton::clicked, this, [this] { premiConverti(); });
    connect(command3_, &QPushButton::clicked, this, [] {
        if (OspiteFinestre* o = ospiteFinestre())
            o->mostraFinestra(QStringLiteral("RPC"), false);
    });
    connect(command4_, &QPushButton::clicked, this, [this] { close(); });
    text1_->installEventFilter(this);
    text3_->installEventFilter(this);

    pulisci();
    text1_->impostaMaschera();
    impostaFormato(false);
}

RigaMovimento FinestraMovimento::riga(int r) const
{
    const size_t k = size_t(r);
    return {righeconto_[k], righeagg_[k], righedare_[k], righeavere_[k]};
}

bool FinestraMovimento::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && uscitaVera(e)) {
        if (o == text1_)
            lasciaDataRegistrazione();
        else if (o == text3_)
            lasciaDataDocumento();
    }
    return QWidget::eventFilter(o, e);
}

void FinestraMovimento::lasciaDataRegistrazione()
{
    const Sessione& s = contesto().sessione;
    QString data = text1_->testo();
    if (data == s.mascheradata)
        data = s.dataoggi;
    text1_->setTesto(data);
    QString controllata = data;
    const bool valida = controlladatalibera(controllata);
    controllagiornale(data);
    if (data.right(4) != s.annolavoro)
        ui().message(QStringLiteral("L'anno inserito non corrisponde all'anno di lavoro"), QStringLiteral("Lumera"),
                     Icon::Information);
    if (!valida)
        tornaA(text1_);
}

void FinestraMovimento::lasciaDataDocumento()
{
    if (text3_->vuoto() || text3_->testo() == contesto().sessione.mascheradata)
        text3_->setTesto(text1_->testo());
    QString data = text3_->testo();
    if (!controlladatalibera(data))
        tornaA(text3_);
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
        righeagg_[r] = agg_[k]->text();
    }
}

void FinestraMovimento::mostraPagina(int pagina)
{
    paginaMostrata_ = pagina;
    for (int i = 0; i < kRigheVisibili; ++i) {
        const size_t k = size_t(i), r = size_t(pagina * kRigheVisibili + i);
        label_[k]->setText(QString::number(int(r) + 1));
        conto_[k]->setText(righeconto_[r]);
        agg_[k]->setText(righeagg_[r]);
        dare_[k]->setValore(righedare_[r]);
        avere_[k]->setValore(righeavere_[r]);
    }
}

// Whole numbers while the amounts are Lire (in the twin before its
// conversion, or after it in the Lire edition).
void FinestraMovimento::impostaFormato(bool convertiti)
{
    const bool lire = contesto().sessione.edizione == Edition::Lire;
    FormatoImporto f = formato(lire, lire ? 11 : 8);
    if (altraValuta_)
        f = lire ? (convertiti ? formato(true, 11) : formato(false, 11)) : (convertiti ? formato(false, 8) : formato(true, 11));
    for (int i = 0; i < kRigheVisibili; ++i) {
        dare_[size_t(i)]->setFormato(f);
        avere_[size_t(i)]->setFormato(f);
    }
    if (altraValuta_) {
        command1_->setEnabled(altraValuta_->registraAbilitato());
        command2_->setEnabled(altraValuta_->convertiAbilitato());
    }
}

void FinestraMovimento::pulisci()
{
    righeconto_.fill(QString());
    righeagg_.fill(QString());
    righedare_.fill(0);
    righeavere_.fill(0);
    text2_->clear();
    text3_->clear();
    text4_->clear();
    mostraPagina(paginaMostrata_);
}

void FinestraMovimento::premiConverti()
{
    if (!altraValuta_ || !altraValuta_->convertiAbilitato())
        return;
    raccogli();
    if (!altraValuta_->converti(righedare_, righeavere_, contesto().sessione.fattorecambio))
        return;
    impostaFormato(true);
    mostraPagina(paginaMostrata_);
}

bool FinestraMovimento::apriRevisione(const QString& numero)
{
    setWindowTitle(QStringLiteral("Revisione movimento generico"));
    command3_->hide();
    command4_->hide();
    command5_->show();
    intestazioneConto_->setText(QStringLiteral("Conto"));
    RevisioneGenerica r;
    if (caricaRevisione(numero, r) != 0) {
        command1_->setEnabled(false);
        command5_->setEnabled(false);
        return false;
    }
    pulisci();
    for (size_t i = 0; i < r.righe.size() && i < size_t(kRighe); ++i) {
        righeconto_[i] = r.righe[i].conto;
        righeagg_[i] = r.righe[i].aggiuntiva;
        righedare_[i] = r.righe[i].dare;
        righeavere_[i] = r.righe[i].avere;
    }
    text1_->setTesto(r.testata.dataregistrazione);
    text2_->setText(r.testata.numerodocumento);
    text3_->setTesto(r.testata.datadocumento);
    text4_->setText(r.testata.descrizione);
    revisione_ = std::move(r);
    mostraPagina(0);
    return true;
}

void FinestraMovimento::premiElimina()
{
    if (revisione_ && eliminaRevisione(revisione_->registrazione))
        close();
}

void FinestraMovimento::premiRegistra()
{
    if (altraValuta_ && !altraValuta_->registraAbilitato())
        return;
    raccogli();
    if (text3_->vuoto())
        text3_->setTesto(text1_->testo());
    const Sessione& s = contesto().sessione;
    TestataMovimento t;
    t.dataregistrazione = text1_->testo();
    t.numerodocumento = text2_->text();
    t.datadocumento = text3_->testo();
    t.descrizione = text4_->text();
    t.annolavoro = s.annolavoro;
    t.edizione = s.edizione;
    std::vector<RigaMovimento> righe;
    for (int r = 0; r < kRighe; ++r)
        righe.push_back(riga(r));
    if (revisione_) {
        revisione_->testata = t;
        revisione_->righe = righe;
        if (registraRevisione(*revisione_).stato == 0)
            close();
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
    if (altraValuta_) {
        altraValuta_->registrato();
        impostaFormato(false);
        mostraPagina(paginaMostrata_);
    }
    text1_->setFocus(Qt::OtherFocusReason);
}

void FinestraMovimento::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QWidget::closeEvent(e);
}

}  // namespace lumera
