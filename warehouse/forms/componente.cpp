#include "warehouse/forms/componente.h"

#include "core/forms/abbandono.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "warehouse/forms/campocomponente.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumera {
namespace {

QLineEdit* casellaTesto(QWidget* padre, const char* nome, int lunghezza)
{
    auto* c = nominato(new QLineEdit(padre), QLatin1String(nome));
    c->setMaxLength(lunghezza);
    allargaPerTesto(c);
    return c;
}

QLabel* etichetta(QWidget* padre, const char* nome, const char* testo)
{
    return nominato(new QLabel(QString::fromUtf8(testo), padre), QLatin1String(nome));
}

}  // namespace

FinestraComponente::FinestraComponente(bool variazione, QWidget* parent) : QWidget(parent), variazione_(variazione)
{
    setObjectName(variazione ? QStringLiteral("VARCOMPO") : QStringLiteral("REGCOMPO"));
    setWindowTitle(variazione ? QStringLiteral("Variazione componente") : QStringLiteral("Registrazione componente"));

    codice_ = nominato(new CampoComponente(CampoComponente::AllUscita, this), QStringLiteral("text1"));
    descrizione_ = casellaTesto(this, "text2", kLunghezzaDescrizioneComponente);
    categoria_ = casellaTesto(this, "text3", kLunghezzaCategoriaComponente);
    unita_ = casellaTesto(this, "text4", kLunghezzaUnitaComponente);
    // Two decimals, 0 to 999.999.999: no negative can be typed.
    const FormatoImporto formato{9, 2, true, false, false};
    prezzo_ = nominato(new CampoImporto(formato, this), QStringLiteral("text5"));
    iniziale_ = nominato(new CampoImporto(formato, this), QStringLiteral("text6"));
    minima_ = nominato(new CampoImporto(formato, this), QStringLiteral("text7"));

    auto* g = new QGridLayout;
    const std::pair<const char*, QWidget*> righe[] = {
        {"&Codice:", codice_},          {"&Descrizione:", descrizione_}, {"Ca&tegoria:", categoria_},
        {"&Unità misura:", unita_},     {"&Prezzo:", prezzo_},           {"Es. i&niziale:", iniziale_},
        {"&Scorta minima:", minima_},
    };
    for (int i = 0; i < 7; ++i) {
        auto* e = new QLabel(QString::fromUtf8(righe[i].first), this);
        e->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        e->setBuddy(righe[i].second);
        g->addWidget(e, i, 0);
        g->addWidget(righe[i].second, i, 1, Qt::AlignLeft);
    }
    registra_ = nominato(new QPushButton(QStringLiteral("&Registra"), this), QStringLiteral("Command1"));
    annulla_ = nominato(new QPushButton(QStringLiteral("&Annulla"), this), QStringLiteral("Command2"));
    if (variazione)
        elimina_ = nominato(new QPushButton(QStringLiteral("&Elimina"), this), QStringLiteral("Command3"));
    for (QPushButton* b : {registra_, annulla_, elimina_})
        if (b)
            b->setAutoDefault(false);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(elimina_ ? rigaPulsanti({registra_, elimina_, annulla_}) : rigaPulsanti({registra_, annulla_}));
    if (elimina_)
        setTabOrder(registra_, elimina_), setTabOrder(elimina_, annulla_);

    connect(codice_, &CampoComponente::daVerificare, this, [this] { lasciatoCodice(); });
    if (variazione)
        alFuoco(codice_, [this] { svuota(false); });
    connect(registra_, &QPushButton::clicked, this, [this] { registra(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });
    if (elimina_)
        connect(elimina_, &QPushButton::clicked, this, [this] { elimina(); });
    codice_->setFocus();
    if (!variazione_)
        abbandono_ = new DomandaAbbandono(this);
}

SchedaComponente FinestraComponente::scheda() const
{
    SchedaComponente s;
    s.codice = codice_->text();
    s.descrizione = descrizione_->text();
    s.categoria = categoria_->text();
    s.unitamisura = unita_->text();
    s.prezzo = prezzo_->valore();
    s.esistenzainiziale = iniziale_->valore();
    s.scortaminima = minima_->valore();
    return s;
}

void FinestraComponente::lasciatoCodice()
{
    if (variazione_) {
        cerca();
        return;
    }
    if (componenteEsistente(codice_->text())) {
        rifiuto(QStringLiteral("Componente \"%1\" già registrato").arg(codice_->text()));
        tornaA(codice_);
    }
}

void FinestraComponente::cerca()
{
    const LetturaComponente l = codice_->cerca();
    if (!l.trovato())
        return;
    codiceCaricato_ = l.codice;
    const SchedaComponente s = schedaDaComponente(l.codice, l.componente);
    descrizione_->setText(s.descrizione);
    categoria_->setText(s.categoria);
    unita_->setText(s.unitamisura);
    prezzo_->setValore(s.prezzo);
    iniziale_->setValore(s.esistenzainiziale);
    minima_->setValore(s.scortaminima);
}

void FinestraComponente::registra()
{
    for (CampoImporto* c : {prezzo_, iniziale_, minima_})
        if (c->hasFocus())
            c->prendiValore();
    EsitoComponente e;
    if (!variazione_) {
        e = registraComponente(scheda());
    } else {
        if (codice_->text().isEmpty() || codiceCaricato_.isEmpty())
            return;
        e = variaComponente(codiceCaricato_, scheda());
    }
    if (!e.fatto()) {
        // The boxes keep what was typed (a code registered meanwhile elsewhere).
        if (!variazione_)
            tornaA(codice_);
        return;
    }
    codiceCaricato_.clear();
    svuota(true);
    if (abbandono_)
        if (abbandono_)
            abbandono_->pulita();
    tornaA(codice_);
}

void FinestraComponente::elimina()
{
    const QString codice = codice_->text();
    if (codice.isEmpty())
        return;
    if (!eliminaComponente(codice).fatto())
        return;
    codiceCaricato_.clear();
    svuota(true);
    tornaA(codice_);
}

void FinestraComponente::svuota(bool codiceCompreso)
{
    if (codiceCompreso)
        codice_->clear();
    for (QLineEdit* c : {descrizione_, categoria_, unita_})
        c->clear();
    for (CampoImporto* c : {prezzo_, iniziale_, minima_})
        c->setValore(0);
}

// ---- VISCOMPO --------------------------------------------------------------------

FinestraSchedaComponente::FinestraSchedaComponente(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VISCOMPO"));
    setWindowTitle(QStringLiteral("Componente "));
    codice_ = nominato(new CampoComponente(CampoComponente::SubitoDopoScelta, this), QStringLiteral("text1"));
    // The card has nowhere else to go: Tab looks up as Enter does.
    cercaAlTasto(codice_, [this] { cerca(); }, true);
    escChiude(this);

    auto valore = [this](const char* nome, int caratteri, bool numero) {
        auto* l = nominato(new QLabel(this), QLatin1String(nome));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(caratteri, u'M')));
        if (numero)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    descrizione_ = valore("Label12", 31, false);
    categoria_ = valore("Label13", 11, false);
    unita_ = valore("Label14", 3, false);
    prezzo_ = valore("Label15", 10, true);
    medio_ = valore("Label16", 10, true);
    iniziale_ = valore("Label17", 10, true);
    carico_ = valore("Label18", 10, true);
    valore_ = valore("Label19", 10, true);
    scarico_ = valore("Label20", 10, true);
    finale_ = valore("Label21", 10, true);
    minima_ = valore("Label22", 10, true);

    auto* g = new QGridLayout;
    auto* c = etichetta(this, "Label1", "&Codice:");
    c->setBuddy(codice_);
    g->addWidget(c, 0, 0);
    g->addWidget(codice_, 0, 1, Qt::AlignLeft);
    const std::pair<const char*, QLabel*> righe[] = {
        {"Descrizione:", descrizione_}, {"Categoria:", categoria_},       {"Unità misura:", unita_},
        {"Prezzo:", prezzo_},           {"Prezzo medio acq.:", medio_},   {"Es. iniziale:", iniziale_},
        {"Carico:", carico_},           {"Scarico:", scarico_},           {"Esist. finale:", finale_},
        {"Scorta minima:", minima_},
    };
    // The load's value stands beside it, under its own heading.
    int riga = 1, n = 2;
    for (const auto& [testo, l] : righe) {
        if (l == carico_) {
            g->addWidget(etichetta(this, "Label23", "Valore"), riga++, 2);
            g->addWidget(valore_, riga, 2);
        }
        auto* e = new QLabel(QString::fromUtf8(testo), this);
        e->setObjectName(QStringLiteral("Label%1").arg(n++));
        g->addWidget(e, riga, 0);
        g->addWidget(l, riga++, 1, Qt::AlignLeft);
    }
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();

    connect(codice_, &CampoComponente::daVerificare, this, [this] { cerca(); });
    codice_->setFocus();
}

void FinestraSchedaComponente::cerca()
{
    if (codice_->text().isEmpty())
        return;
    const LetturaComponente l = codice_->cerca();
    if (l.trovato()) {
        const CartellinoComponente k = cartellinoComponente(l.componente);
        descrizione_->setText(k.descrizione);
        categoria_->setText(k.categoria);
        unita_->setText(k.unitamisura);
        prezzo_->setText(k.prezzo);
        medio_->setText(k.prezzomedio);
        iniziale_->setText(k.esistenzainiziale);
        carico_->setText(k.carico);
        valore_->setText(k.valorecarico);
        scarico_->setText(k.scarico);
        finale_->setText(k.esistenzafinale);
        minima_->setText(k.scortaminima);
    }
    tornaA(codice_);
}

}  // namespace lumera
