#include "parties/forms/selettiva.h"

#include "core/context.h"
#include "core/dates.h"
#include "core/format.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "spreadsheet/forms/finestrafoglio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lumera {

namespace {

FormatoImporto formatoFiltro()
{
    FormatoImporto f = edizioneLire() ? FormatoImporto::lire(12) : FormatoImporto::euro(12);
    f.negativi = true;
    return f;
}

ValoreFiltro valoreImporto(const QLineEdit* operatore, const CampoImporto* importo)
{
    return {importo->text(), operatore->text(), importo->text().isEmpty() ? 0.0 : importo->valore()};
}

}  // namespace

// ---------------------------------------------------------------- the frame

FinestraSelettiva::FinestraSelettiva(QWidget* parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto* v = new QVBoxLayout(this);
    tab_ = nominato(new QTabWidget(this), "SSTab1");
    selezione_ = new QWidget(tab_);
    grigliaSelezione_ = new QGridLayout(selezione_);
    tab_->addTab(selezione_, QStringLiteral("Selezione"));
    v->addWidget(tab_);
}

QCheckBox* FinestraSelettiva::casella(int indice) const
{
    return indice >= 0 && indice < int(caselle_.size()) ? caselle_[std::size_t(indice)] : nullptr;
}

QLineEdit* FinestraSelettiva::testo(const char* nome)
{
    auto* t = nominato(new QLineEdit(selezione_), QString::fromLatin1(nome));
    t->setMaxLength(30);
    allargaPerTesto(t);
    conMenuModifica(t);
    return t;
}

QLineEdit* FinestraSelettiva::operatore(const char* nome)
{
    auto* o = nominato(new QLineEdit(selezione_), QString::fromLatin1(nome));
    o->setMaxLength(1);
    o->setFixedWidth(misuraCasella(o, QStringLiteral("MM")).width());
    filtraTasti(o, [](QChar c) { return c == u'<' || c == u'=' || c == u'>'; },
                QStringLiteral("Operatori ammessi: < = >"));
    conMenuModifica(o);
    return o;
}

CampoImporto* FinestraSelettiva::importo(const char* nome)
{
    auto* i = nominato(new CampoImporto(formatoFiltro(), selezione_), QString::fromLatin1(nome));
    conMenuModifica(i);
    return i;
}

void FinestraSelettiva::rigaSelezione(QWidget* etichetta, QWidget* campo, QWidget* secondo)
{
    rigaCriteri(grigliaSelezione_, righeSelezione_++, etichetta, campo, secondo);
}

void FinestraSelettiva::rigaSelezione(const QString& etichetta, QWidget* campo, QWidget* secondo)
{
    rigaSelezione(new QLabel(etichetta, selezione_), campo, secondo);
}

void FinestraSelettiva::completa(const ElencoSelettivo& elenco, int colonneCaselle)
{
    grigliaSelezione_->setColumnStretch(2, 1);
    grigliaSelezione_->setRowStretch(righeSelezione_, 1);

    auto* stampa = new QWidget(tab_);
    auto* g = new QGridLayout(stampa);
    int massimo = 0;
    for (const ColonnaSelettiva& c : elenco.colonne)
        massimo = std::max(massimo, c.casella);
    caselle_.assign(std::size_t(massimo + 1), nullptr);
    const int perColonna = (massimo + colonneCaselle) / colonneCaselle;
    for (int i = 0; i <= massimo; ++i) {
        QString didascalia;
        for (const ColonnaSelettiva& c : elenco.colonne)
            if (c.casella == i)
                didascalia = c.didascalia;
        auto* b = nominato(new QCheckBox(didascalia, stampa), QStringLiteral("Check2(%1)").arg(i));
        connect(b, &QCheckBox::clicked, this, [this] { calcolalarghezza(); });
        caselle_[std::size_t(i)] = b;
        g->addWidget(b, i % perColonna, i / perColonna);
    }
    label13_ = nominato(new QLabel(stampa), "Label13");
    label13_->setMinimumWidth(label13_->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Larghezza riga:"), stampa));
    riga->addWidget(label13_);
    riga->addStretch(1);
    g->addLayout(riga, perColonna, 0, 1, colonneCaselle);
    tab_->addTab(stampa, QStringLiteral("Stampa"));

    auto* v = static_cast<QVBoxLayout*>(layout());
    check1_ = nominato(new QCheckBox(QStringLiteral("Anteprima di stampa"), this), "Check1");
    check3_ = nominato(new QCheckBox(QStringLiteral("Carica dati nel foglio elettronico"), this), "Check3");
    v->addWidget(check1_);
    v->addWidget(check3_);
    caselleEsclusive(check1_, check3_);
    v->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
}

void FinestraSelettiva::impostaDidascalia(int indice, const QString& testo)
{
    if (QCheckBox* b = casella(indice))
        b->setText(testo);
}

void FinestraSelettiva::calcolalarghezza()
{
    std::vector<int> scelte;
    for (std::size_t i = 0; i < caselle_.size(); ++i)
        if (caselle_[i]->isChecked())
            scelte.push_back(int(i));
    label13_->setText(QString::number(larghezzaRiga(elencoCorrente(), scelte)));
}

void FinestraSelettiva::conferma()
{
    if (Val(label13_->text()) == 0) {
        ui().beep();
        ui().message(QStringLiteral("Non è stato selezionato nessun dato da stampare"), QStringLiteral("Lumera"), Icon::Exclamation);
        return;
    }
    if (!controlla())
        return;
    const ElencoSelettivo elenco = elencoCorrente();
    RichiestaSelettiva r;
    r.elenco = &elenco;
    for (std::size_t i = 0; i < caselle_.size(); ++i)
        if (caselle_[i]->isChecked())
            r.caselle.push_back(int(i));
    r.filtri = filtri();
    r.anteprima = check1_->isChecked();
    if (check3_->isChecked()) {
        caricaFoglio(r);
        return;
    }
    stampaSelettiva(r);  // under the wait pointer until the preview shows
}

void FinestraSelettiva::caricaFoglio(const RichiestaSelettiva& r)
{
    caricaInFoglioNuovo([&](TabellaFoglio& t) { return tabellaSelettiva(r, t); });
}

// ---------------------------------------------------------------- SPS

StampaSelettivaClienti::StampaSelettivaClienti(QWidget* parent)
    : FinestraSelettiva(parent), elenco_(elencoClienti(contesto().sessione.annolavoro))
{
    setObjectName(QStringLiteral("SPS"));
    setWindowTitle(QStringLiteral("Stampa parametrica selettiva clienti"));
    const QString anno = contesto().sessione.annolavoro;
    const QString prima = QString::number(anno.toInt() - 1);

    const char* nomiTesti[] = {"text1", "text2", "text3", "text4", "text5", "text6"};
    const char* etichette[] = {"Città:", "Provincia:", "Tipo cliente:", "Zona:", "Campo libero 1°:", "Campo libero 2°:"};
    for (int i = 0; i < 6; ++i) {
        testi_.push_back(testo(nomiTesti[i]));
        rigaSelezione(QString::fromUtf8(etichette[i]), testi_.back());
    }
    agente_ = nominato(new CampoConto(4, kAgente, paginaSelezione()), "text7");
    agente_->setMaxLength(40);
    conMenuModifica(agente_);
    rigaSelezione(QStringLiteral("Agente:"), agente_);
    listino_ = nominato(new QComboBox(paginaSelezione()), "Combo1");
    for (int i = 0; i <= 50; ++i)
        listino_->addItem(Str(i));
    listino_->setCurrentIndex(-1);
    rigaSelezione(QStringLiteral("Listino prezzi:"), listino_);
    label11_ = nominato(new QLabel(QStringLiteral("Fatturato ") + anno + QLatin1Char(':'), paginaSelezione()), "Label11");
    label12_ = nominato(new QLabel(QStringLiteral("Fatturato ") + prima + QLatin1Char(':'), paginaSelezione()), "Label12");
    QWidget* etichetteImporti[] = {new QLabel(QStringLiteral("Saldo contabile:"), paginaSelezione()), label11_, label12_};
    for (int i = 0; i < 3; ++i) {
        operatori_.push_back(operatore(QStringLiteral("sa%1").arg(i + 1).toLatin1().constData()));
        importi_.push_back(importo(QStringLiteral("sb%1").arg(i + 1).toLatin1().constData()));
        rigaSelezione(etichetteImporti[i], operatori_.back(), importi_.back());
    }
    operatori_.push_back(operatore("sa4"));
    data_ = nominato(new CampoData(paginaSelezione()), "sb4");
    conMenuModifica(data_);
    rigaSelezione(QStringLiteral("Data ultima fatt.:"), operatori_.back(), data_);
    dataCriterioAllUscita(data_);

    completa(elenco_, 2);
    impostaDidascalia(25, QStringLiteral("Fatturato ") + anno);
    impostaDidascalia(26, QStringLiteral("Fatturato ") + prima);
}

std::vector<ValoreFiltro> StampaSelettivaClienti::filtri() const
{
    std::vector<ValoreFiltro> f;
    for (const QLineEdit* t : testi_)
        f.push_back({t->text(), {}, 0});
    f.push_back({agente_->text(), {}, 0});
    f.push_back({listino_->currentIndex() < 0 ? QString() : listino_->currentText(), {}, 0});
    for (int i = 0; i < 3; ++i)
        f.push_back(valoreImporto(operatori_[std::size_t(i)], importi_[std::size_t(i)]));
    f.push_back({data_->vuoto() ? QString() : data_->testo(), operatori_[3]->text(), 0});
    return f;
}

bool StampaSelettivaClienti::controlla()
{
    // Enter reaches OK without leaving the agent box: check the name again.
    return agente_->verifica();
}

// ---------------------------------------------------------------- SPSFORN

StampaSelettivaFornitori::StampaSelettivaFornitori(QWidget* parent)
    : FinestraSelettiva(parent)
{
    setObjectName(QStringLiteral("SPSFORN"));
    const char* nomi[] = {"text1", "text2", "text3", "text5"};
    const char* etichette[] = {"Città:", "Provincia:", "Tipo fornitore:", "Campo libero:"};
    for (int i = 0; i < 4; ++i) {
        testi_.push_back(testo(nomi[i]));
        rigaSelezione(QString::fromUtf8(etichette[i]), testi_.back());
    }
    operatore_ = operatore("sa1");
    importo_ = importo("sb1");
    rigaSelezione(QStringLiteral("Saldo contabile:"), operatore_, importo_);
    completa(elencoFornitori(1), 2);
    aggiornaDidascalia();
}

void StampaSelettivaFornitori::aggiornaDidascalia()
{
    setWindowTitle(contesto().consegne.tipostampaselettiva == 2 ? QStringLiteral("Stampa parametrica selettiva agenti")
                                                                 : QStringLiteral("Stampa parametrica selettiva fornitori"));
}

bool StampaSelettivaFornitori::event(QEvent* e)
{
    // The caption follows the menu item that brought the window forward.
    if (e->type() == eventoMostrataDalMenu())
        aggiornaDidascalia();
    return FinestraSelettiva::event(e);
}

ElencoSelettivo StampaSelettivaFornitori::elencoCorrente() const
{
    return elencoFornitori(contesto().consegne.tipostampaselettiva);
}

std::vector<ValoreFiltro> StampaSelettivaFornitori::filtri() const
{
    std::vector<ValoreFiltro> f;
    for (const QLineEdit* t : testi_)
        f.push_back({t->text(), {}, 0});
    f.push_back(valoreImporto(operatore_, importo_));
    return f;
}

}  // namespace lumera
