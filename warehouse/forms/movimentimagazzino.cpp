#include "warehouse/forms/movimentimagazzino.h"

#include "core/context.h"
#include "core/forms/abbandono.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "warehouse/movimentimanuali.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/controparti.h"
#include "ledger/forms/campoconto.h"
#include "warehouse/forms/campoarticolo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumera {
namespace {

// The account pickers: suppliers and agents for loads, customers for unloads.
constexpr int kRicercaClienti = 2;
constexpr int kRicercaFornitori = 3;

const FormatoImporto kQuantita{9, 3, true, true, false};
const FormatoImporto kPrezzo{9, 4, true, false, false};

FormatoImporto formatoValore() { return edizioneLire() ? FormatoImporto{12, 0, true, true, false} : FormatoImporto{10, 2, true, true, false}; }

}  // namespace

FinestraMovimentiMagazzino::FinestraMovimentiMagazzino(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("REGMOVM"));
    setWindowTitle(QStringLiteral("Registrazione movimenti di magazzino"));

    auto* tipo = nominato(new QGroupBox(QStringLiteral("Tipo movimento"), this), QStringLiteral("Frame1"));
    auto* vt = new QVBoxLayout(tipo);
    const char* nomiTipi[] = {" Carico", " Scarico", " Reso cliente", " Reso fornitore", " Scarico generico"};
    for (int i = 0; i < 5; ++i) {
        tipi_[size_t(i)] = nominato(new QRadioButton(QString::fromUtf8(nomiTipi[i]), tipo), QStringLiteral("Option%1").arg(i + 1));
        vt->addWidget(tipi_[size_t(i)]);
        connect(tipi_[size_t(i)], &QRadioButton::toggled, this, [this, i](bool scelto) {
            if (scelto)
                cambiaTipo(TipoManuale(i));
        });
    }

    auto* documento = nominato(new QGroupBox(QStringLiteral("Dati documento"), this), QStringLiteral("Frame2"));
    conto_ = nominato(new CampoConto(kRicercaFornitori, kTipiFornitoreOAgente, documento), QStringLiteral("text1"));
    conto_->setMaxLength(30);
    etichettaConto_ = nominato(new QLabel(QStringLiteral("Fornitore"), documento), QStringLiteral("Label1"));
    etichettaConto_->setBuddy(conto_);
    data_ = nominato(new CampoData(documento), QStringLiteral("text2"));
    auto* etichettaData = nominato(new QLabel(QStringLiteral("Data reg."), documento), QStringLiteral("Label2"));
    etichettaData->setBuddy(data_);
    documento_ = nominato(new CampoNumerico(9, documento), QStringLiteral("text3"));
    auto* etichettaDoc = nominato(new QLabel(QStringLiteral("N. doc."), documento), QStringLiteral("Label3"));
    etichettaDoc->setBuddy(documento_);
    auto* gd = new QGridLayout(documento);
    gd->addWidget(etichettaConto_, 0, 0);
    gd->addWidget(conto_, 0, 1, 1, 4);
    gd->addWidget(etichettaData, 1, 0);
    gd->addWidget(data_, 1, 1);
    gd->addWidget(etichettaDoc, 1, 2, Qt::AlignRight);
    gd->addWidget(documento_, 1, 3);
    gd->setColumnStretch(4, 1);

    auto* ricerca = nominato(new QGroupBox(QStringLiteral("Codice magazzino"), this), QStringLiteral("Frame3"));
    auto* hr = new QHBoxLayout(ricerca);
    const char* nomiRicerche[] = {" Articolo", " Barre", " Fornitore"};
    for (int i = 0; i < 3; ++i) {
        ricerche_[size_t(i)] = nominato(new QRadioButton(QString::fromUtf8(nomiRicerche[i]), ricerca), QStringLiteral("Option%1").arg(i + 6));
        hr->addWidget(ricerche_[size_t(i)]);
    }
    ricerche_[0]->setChecked(true);

    articolo_ = nominato(new CampoArticolo(CampoArticolo::SubitoDopoScelta, this), QStringLiteral("text4"));
    auto* etichettaArticolo = nominato(new QLabel(QStringLiteral("Codice "), this), QStringLiteral("Label4"));
    etichettaArticolo->setBuddy(articolo_);
    descrizione_ = nominato(new QLabel(this), QStringLiteral("Label6"));
    descrizione_->setMinimumWidth(descrizione_->fontMetrics().horizontalAdvance(QString(31, u'M')));
    descrizione_->setFrameShape(QFrame::StyledPanel);
    quantita_ = nominato(new CampoImportoRiga(kQuantita, this), QStringLiteral("text5"));
    prezzo_ = nominato(new CampoImporto(kPrezzo, this), QStringLiteral("text6"));
    valore_ = nominato(new CampoImporto(formatoValore(), this), QStringLiteral("text7"));
    for (int i = 0; i < 3; ++i) {
        sconti_[size_t(i)] = nominato(new QLineEdit(this), QStringLiteral("sconto%1").arg(i + 1));
        sconti_[size_t(i)]->setMaxLength(6);
        sconti_[size_t(i)]->setMaximumWidth(sconti_[size_t(i)]->fontMetrics().horizontalAdvance(QStringLiteral("-00,000")));
    }

    auto* riga = new QGridLayout;
    riga->addWidget(etichettaArticolo, 0, 0);
    riga->addWidget(articolo_, 0, 1);
    riga->addWidget(nominato(new QLabel(QStringLiteral("Descrizione"), this), QStringLiteral("Label7")), 0, 2,
                    Qt::AlignRight);
    riga->addWidget(descrizione_, 0, 3, 1, 3);
    const std::pair<const char*, QWidget*> caselle[] = {
        {"Quantità", quantita_}, {"Prezzo", prezzo_}, {"Sconto/maggioraz.", nullptr}, {"Valore", valore_}};
    const char* nomiEtichette[] = {"Label5", "Label8", "Label9", "Label10"};
    for (int i = 0; i < 4; ++i) {
        auto* e = nominato(new QLabel(QString::fromUtf8(caselle[i].first), this), QLatin1String(nomiEtichette[i]));
        riga->addWidget(e, 1, i == 3 ? 5 : i == 2 ? 2 : i, 1, i == 2 ? 3 : 1);
        if (caselle[i].second)
            e->setBuddy(caselle[i].second);
    }
    riga->addWidget(quantita_, 2, 0);
    riga->addWidget(prezzo_, 2, 1);
    auto* sconti = new QHBoxLayout;
    for (QLineEdit* s : sconti_)
        sconti->addWidget(s);
    riga->addLayout(sconti, 2, 2, 1, 3);
    riga->addWidget(valore_, 2, 5);
    riga->setColumnStretch(6, 1);
    static_cast<QLabel*>(riga->itemAtPosition(1, 2)->widget())->setBuddy(sconti_[0]);

    registra_ = nominato(new QPushButton(QStringLiteral("&Registra"), this), QStringLiteral("Command1"));
    annulla_ = nominato(new QPushButton(QStringLiteral("&Annulla"), this), QStringLiteral("Command2"));
    nuovo_ = nominato(new QPushButton(QStringLiteral("&Nuovo articolo"), this), QStringLiteral("Command3"));
    for (QPushButton* p : {registra_, annulla_, nuovo_})
        p->setAutoDefault(false);

    auto* alto = new QHBoxLayout;
    alto->addWidget(tipo);
    alto->addWidget(documento, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(alto);
    v->addWidget(ricerca);
    v->addLayout(riga);
    v->addLayout(rigaPulsanti({registra_, annulla_, nuovo_}));

    connect(conto_, &CampoConto::contoAccettato, this, [this](const RicercaConto& r) { contoTrovato(r); });
    connect(conto_, &CampoConto::svuotato, this, [this] { listino_ = 0; });
    connect(conto_, &CampoConto::contoRifiutato, this, [this] { listino_ = 0; });
    allUscita(data_, [this] { lasciataData(); });
    connect(articolo_, &CampoArticolo::daVerificare, this, [this] { cercaArticolo(); });
    alFuoco(articolo_, [this] { descrizione_->clear(); });
    for (QWidget* w : {static_cast<QWidget*>(quantita_), static_cast<QWidget*>(prezzo_)})
        allUscita(w, [this] { calcolaValore(); });
    for (QLineEdit* s : sconti_)
        allUscita(s, [this] { calcolaValore(); });
    // A value typed by hand replaces the computed one.
    allUscita(valore_, [this] {
        if (valore_->isModified()) {
            valoreEsatto_ = Money::fromDouble(valore_->valore()).raw();
            valore_->setModified(false);
        }
    });
    connect(registra_, &QPushButton::clicked, this, [this] { registra(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { close(); });
    connect(nuovo_, &QPushButton::clicked, this, [] {
        if (OspiteFinestre* o = ospiteFinestre())
            o->mostraFinestra(QStringLiteral("REGMAG"), false);
    });

    // Reading order: the type, the document, the lookup, the article line.
    QWidget* ordine[] = {tipi_[0],    tipi_[1],    tipi_[2],  tipi_[3],  tipi_[4],   conto_,
                         data_,       documento_,  ricerche_[0], ricerche_[1], ricerche_[2], articolo_,
                         quantita_,   prezzo_,     sconti_[0], sconti_[1], sconti_[2], valore_,
                         registra_,   annulla_,    nuovo_};
    for (size_t i = 1; i < std::size(ordine); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);
    tipi_[0]->setChecked(true);
    tipi_[0]->setFocus();
    quantita_->clear();  // "&Registra" asks for a quantity not typed
    abbandono_ = new DomandaAbbandono(this);
    ui().setBusy(false);
}

TipoManuale FinestraMovimentiMagazzino::tipo() const
{
    for (int i = 0; i < 5; ++i)
        if (tipi_[size_t(i)]->isChecked())
            return TipoManuale(i);
    return TipoManuale::Carico;
}

void FinestraMovimentiMagazzino::cambiaTipo(TipoManuale t)
{
    const bool carico = gruppoCarico(t);
    etichettaConto_->setText(etichettaConto(t));
    conto_->setRicerca(carico ? kRicercaFornitori : kRicercaClienti);
    conto_->setTipi(carico ? kTipiFornitoreOAgente : kTipiCliente);
    conto_->clear();
    documento_->clear();
    listino_ = 0;
}

void FinestraMovimentiMagazzino::contoTrovato(const RicercaConto& r)
{
    listino_ = r.voce.listino;
    if (const auto s = scontiAutomatici(tipo(), r.voce))
        for (size_t i = 0; i < 3; ++i)
            sconti_[i]->setText((*s)[i]);
}

void FinestraMovimentiMagazzino::lasciataData()
{
    if (data_->vuoto())
        data_->setTesto(contesto().sessione.dataoggi);
    QString d = data_->testo();
    if (!controlladata(d))
        tornaA(data_);
}

void FinestraMovimentiMagazzino::cercaArticolo()
{
    const QString testo = articolo_->text();
    if (testo.isEmpty())
        return;
    const CercaArticoloPer per = ricerche_[1]->isChecked()   ? CercaArticoloPer::CodiceBarre
                                 : ricerche_[2]->isChecked() ? CercaArticoloPer::CodiceFornitore
                                                             : CercaArticoloPer::Codice;
    const ArticoloTrovato a = lumera::cercaArticolo(testo, per);
    if (!a.trovato()) {
        rifiuto(articoloNonTrovato(testo));
        tornaA(articolo_);
        return;
    }
    articolo_->setText(a.articolo.codice);
    descrizione_->setText(a.articolo.descrizione);
    prezzo_->setValore(prezzoDiListino(a.articolo, listino_));
}

void FinestraMovimentiMagazzino::calcolaValore()
{
    // An empty quantity stays empty: "&Registra" asks for it.
    if (!quantita_->text().trimmed().isEmpty())
        quantita_->prendiValore();
    prezzo_->prendiValore();
    std::array<QString, 3> sconti;
    for (size_t i = 0; i < 3; ++i)
        sconti[i] = sconti_[i]->text();
    const Money v = valoreMovimento(prezzo_->valore(), quantita_->valore(), sconti);
    valoreEsatto_ = v.raw();
    valore_->setValore(v.toDouble());
    valore_->setModified(false);
}

MovimentoManuale FinestraMovimentiMagazzino::movimento() const
{
    MovimentoManuale m;
    m.tipo = tipo();
    m.conto = conto_->text();
    m.data = data_->testo();
    m.numerodocumento = documento_->text();
    m.articolo = articolo_->text();
    if (!quantita_->text().trimmed().isEmpty())
        m.quantita = quantita_->valore();
    m.prezzo = prezzo_->valore();
    for (size_t i = 0; i < 3; ++i)
        m.sconti[i] = sconti_[i]->text();
    m.valore = Money::fromRaw(valoreEsatto_);
    return m;
}

void FinestraMovimentiMagazzino::focusSu(CasellaMovimento c)
{
    switch (c) {
    case CasellaMovimento::Conto: tornaA(conto_); break;
    case CasellaMovimento::Data: tornaA(data_); break;
    case CasellaMovimento::Articolo: tornaA(articolo_); break;
    case CasellaMovimento::Quantita: tornaA(quantita_); break;
    case CasellaMovimento::Nessuna: break;
    }
}

void FinestraMovimentiMagazzino::registra()
{
    // A box still being typed in (its button reached by Alt+R) counts as left.
    QWidget* f = focusWidget();
    if (f == valore_ && valore_->isModified()) {
        valore_->prendiValore();
        valoreEsatto_ = Money::fromDouble(valore_->valore()).raw();
        valore_->setModified(false);
    } else if (f == quantita_ || f == prezzo_ || std::find(sconti_.begin(), sconti_.end(), f) != sconti_.end()) {
        calcolaValore();
    }
    const EsitoMovimentoManuale e = registraMovimentoManuale(movimento());
    if (!e.fatto()) {
        if (e.esito == EsitoMovimentoManuale::Rifiutato)
            focusSu(e.casella);
        return;
    }
    articolo_->clear();
    descrizione_->clear();
    quantita_->setValore(0);
    prezzo_->setValore(0);
    valoreEsatto_ = 0;
    valore_->setValore(0);
    if (abbandono_)
        abbandono_->pulita();
    tornaA(articolo_);
}

}  // namespace lumera
