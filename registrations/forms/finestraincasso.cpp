#include "registrations/forms/finestraincasso.h"

#include "core/dates.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "ledger/printguards.h"
#include "parties/forms/aprischeda.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lumera {
namespace {

// The window's own texts, by side.
struct TestiLato {
    const char* titolo;
    const char* titoloRevisione;
    const char* descrizione;
    const char* etichettaParte;
    const char* nuovaParte;
    int ricerca;  // picker of the party
};

const TestiLato& testi(LatoIncasso lato)
{
    static const TestiLato incasso{"Registrazione incasso fattura", "Revisione incasso fattura", "Incasso fattura", "Cliente:", "&Nuovo cliente", 2};
    static const TestiLato pagamento{"Registrazione pagamento fattura", "Revisione pagamento fattura",
                                     "Pagamento fattura", "Fornitore:",
                                     "&Nuovo fornitore", 3};
    return lato == LatoIncasso::Incasso ? incasso : pagamento;
}

FormatoImporto formatoImporti()
{
    return edizioneLire() ? FormatoImporto::lire(11) : FormatoImporto::euro(8);
}

QString testoData(const CampoData* c) { return c->vuoto() ? QString() : c->testo(); }

FormaTestata formaTestata(LatoIncasso lato)
{
    const TestiLato& t = testi(lato);
    return {6, ParteTestata{t.etichettaParte, t.ricerca, regoleLato(lato).tipiParte, "Importo:", formatoImporti()}, false};
}

}  // namespace

// ---- The window ---------------------------------------------------------------

FinestraIncasso::FinestraIncasso(LatoIncasso lato, bool revisione, QWidget* parent)
    : FinestraRegistrazione(formaTestata(lato), revisione, parent), lato_(lato), contropartita_(new CampoConto(5, kSottoconto, this)),
      lista_(new QListWidget(this)), registra_(new QPushButton(QStringLiteral("&Registra"), this)),
      nuovaParte_(new QPushButton(QString::fromLatin1(testi(lato).nuovaParte), this)),
      nuovoSottoconto_(new QPushButton(QStringLiteral("N&uovo sottoconto"), this)),
      annulla_(new QPushButton(QStringLiteral("&Annulla"), this)),
      scadenzario_(new QPushButton(QStringLiteral("&Scadenzario"), this))
{
    const TestiLato& t = testi(lato);
    setWindowTitle(QString::fromLatin1(revisione ? t.titoloRevisione : t.titolo));
    contropartita_->setMaxLength(30);

    QGridLayout* testata = testata_->griglia();
    testata->addWidget(new QLabel(QStringLiteral("Contropartita:"), this), 3, 0);
    testata->addWidget(contropartita_, 3, 1, 1, 3);

    auto* griglia = new QGridLayout;
    const char* colonne[] = {"N. fattura", "Data fattura", "Importo", "Scadenza", "Abbuono"};
    for (int c = 0; c < 5; ++c) {
        auto* l = new QLabel(QString::fromLatin1(colonne[c]), this);
        griglia->addWidget(l, 0, c);
        l->setVisible(!revisione || c != 3);
    }
    for (int i = 0; i < kRigheIncasso; ++i) {
        const size_t k = size_t(i);
        nfatt_[k] = new CampoNumerico(6, this);
        dfatt_[k] = new CampoData(this);
        impfatt_[k] = new CampoImportoRiga(formatoImporti(), this);
        dscad_[k] = new CampoData(this);
        abbuono_[k] = new CampoImportoRiga(formatoImporti(), this);
        // A date filled from the list stays when the box is entered.
        dfatt_[k]->setPreset(CampoData::Preset::SeVuoto);
        dscad_[k]->setPreset(CampoData::Preset::SeVuoto);
        QWidget* riga[] = {nfatt_[k], dfatt_[k], impfatt_[k], dscad_[k], abbuono_[k]};
        for (int c = 0; c < 5; ++c) {
            griglia->addWidget(riga[c], i + 1, c);
            riga[c]->installEventFilter(this);
        }
        dscad_[k]->setVisible(!revisione);
    }
    // The list lies over the lower rows while it is shown. Outside the grid:
    // hidden there, it would still squash the rows it spans.
    lista_->setFont(fontFisso());
    lista_->hide();

    auto* v = new QVBoxLayout(this);
    v->addWidget(testata_);
    v->addLayout(griglia);
    v->addLayout(rigaPulsanti({registra_, nuovaParte_, nuovoSottoconto_, annulla_, scadenzario_}));

    for (QWidget* w : std::initializer_list<QWidget*>{dataDocumento(), parte()})
        w->installEventFilter(this);
    connect(parte(), &CampoConto::contoAccettato, this, [this](const RicercaConto& c) { parteAccettata(c.chiave); });
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { prendi(item); });
    connect(registra_, &QPushButton::clicked, this, [this] { premiRegistra(); });
    connect(nuovaParte_, &QPushButton::clicked, this, [this] {
        apriNuovaScheda(lato_ == LatoIncasso::Incasso ? Genere::Cliente : Genere::Fornitore);
    });
    connect(nuovoSottoconto_, &QPushButton::clicked, this, [] {
        if (OspiteFinestre* o = ospiteFinestre())
            o->mostraFinestra(QStringLiteral("RPC"), false);
    });
    connect(scadenzario_, &QPushButton::clicked, this, [this] {
        if (lista_->isHidden())
            posaLista();
        lista_->setVisible(lista_->isHidden());
        if (lista_->isVisible())
            lista_->raise();
    });

    impostaPulsanti(registra_, annulla_);
    if (revisione) {
        for (QPushButton* b : {nuovaParte_, nuovoSottoconto_, scadenzario_})
            b->hide();
    }
    std::vector<QWidget*> ordine{dataRegistrazione(), numeroDocumento(), dataDocumento(), descrizione(), parte(), totale(),
                                 contropartita_};
    for (int i = 0; i < kRigheIncasso; ++i) {
        const size_t k = size_t(i);
        ordine.insert(ordine.end(), {nfatt_[k], dfatt_[k], impfatt_[k], dscad_[k], abbuono_[k]});
    }
    ordine.insert(ordine.end(), {lista_, registra_, nuovaParte_, nuovoSottoconto_, annulla_, scadenzario_});
    catenaTab(ordine);
    descrizione()->setText(QString::fromLatin1(t.descrizione));
    pulisci();
    dataRegistrazione()->impostaMaschera();
    dataRegistrazione()->setFocus(Qt::OtherFocusReason);
}

bool FinestraIncasso::apriRevisione(const QString& numero)
{
    RevisioneIncasso r;
    if (!revisioneLetta(caricaRevisioneIncasso(lato_, numero, r)))
        return false;
    const Incasso& i = r.incasso;
    testata_->mostra(testataDi(i));
    contropartita_->setText(i.contropartita);
    for (int n = 0; n < kRigheIncasso; ++n)
        mostraRiga(n, i.righe[size_t(n)]);
    caricata_ = std::move(r);
    return true;
}

bool FinestraIncasso::eliminaRevisione() { return caricata_ && eliminaRevisioneIncasso(*caricata_); }

Incasso FinestraIncasso::incasso() const
{
    Incasso i = dallaTestata<Incasso>(testata_->dati());
    i.lato = lato_;
    i.contropartita = contropartita_->text();
    for (int n = 0; n < kRigheIncasso; ++n) {
        const size_t k = size_t(n);
        i.righe[k] = {nfatt_[k]->text(), testoData(dfatt_[k]), impfatt_[k]->importo(), testoData(dscad_[k]),
                      abbuono_[k]->importo(), rate_[k]};
    }
    return i;
}

bool FinestraIncasso::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == parte())
            lista_->clear();
    }
    if (o == dataDocumento() && e->type() == QEvent::KeyPress && lato_ == LatoIncasso::Incasso && !revisione_) {
        // The collection's document date takes digits only.
        const QString t = static_cast<QKeyEvent*>(e)->text();
        if (!t.isEmpty() && t[0].isPrint() && !t[0].isDigit()) {
            rifiuto(QStringLiteral("La data si scrive con le sole cifre"));
            return true;
        }
    }
    if (e->type() == QEvent::FocusOut && uscitaVera(e)) {
        for (int i = 0; i < kRigheIncasso; ++i)
                if (o == dfatt_[size_t(i)] || o == dscad_[size_t(i)])
                    lasciaDataRiga(static_cast<CampoData*>(o));
    }
    return QWidget::eventFilter(o, e);
}

void FinestraIncasso::lasciaDataRiga(CampoData* campo)
{
    const QString t = campo->testo();
    QString cifre = t;
    cifre.remove(u'/').remove(u'_');
    if (!cifre.isEmpty() && cifre.toLongLong() != 0 && t != contesto().sessione.mascheradata) {
        QString data = t;
        if (!controlladatalibera(data))
            tornaA(campo);
        return;
    }
    // The payment's revision leaves such a cell as it is (a mask alone is
    // no date when registering).
    if (!(revisione_ && lato_ == LatoIncasso::Pagamento))
        campo->setTesto(QString());
}

void FinestraIncasso::parteAccettata(const QString& chiave)
{
    contoParte_ = chiave;
    if (revisione_)
        return;
    BusyScope attesa;
    lista_->clear();
    // The row shows the instalment; its key stays in the row's data.
    for (const QString& r : elencoRate(lato_, chiave, contesto().sessione.edizione)) {
        auto* item = new QListWidgetItem(r.left(r.size() - 8).trimmed(), lista_);
        item->setData(Qt::UserRole, r);
    }
    if (lista_->count() == 0) {
        auto* item = new QListWidgetItem(elencoVuoto(lato_, parte()->conto().voce.condizionepagamento), lista_);
        item->setFlags(Qt::ItemIsEnabled);
    }
}

void FinestraIncasso::mostraRiga(int i, const RigaIncasso& riga)
{
    const size_t k = size_t(i);
    nfatt_[k]->setText(riga.numero);
    dfatt_[k]->setTesto(riga.datafattura);
    impfatt_[k]->impostaImporto(riga.importo);
    dscad_[k]->setTesto(riga.scadenza);
    abbuono_[k]->impostaImporto(riga.abbuono);
    rate_[k] = riga.rata;
}

void FinestraIncasso::prendi(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString riga = item->data(Qt::UserRole).toString();
    if (riga.isEmpty())
        return;  // the word of an empty list
    Incasso i = incasso();
    if (rataGiaPresa(i, riga)) {
        ui().beep();  // one instalment, one row: the list row stays selected
        return;
    }
    const int r = prendiRata(i, riga);
    if (r >= 0)
        mostraRiga(r, i.righe[size_t(r)]);
}

void FinestraIncasso::premiF6()
{
    if (revisione_)
        return;
    totale()->setValore(totaleRighe(incasso()).toDouble());
}

void FinestraIncasso::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F6) {
        premiF6();
        return;
    }
    QWidget::keyPressEvent(e);
}

QWidget* FinestraIncasso::casella(const RifiutoIncasso& r) const
{
    const size_t k = size_t(std::max(r.riga, 0));
    QWidget* campo = nullptr;
    switch (r.campo) {
    case CampoIncasso::DataRegistrazione: campo = dataRegistrazione(); break;
    case CampoIncasso::DataDocumento: campo = dataDocumento(); break;
    case CampoIncasso::Parte: campo = parte(); break;
    case CampoIncasso::Totale: campo = totale(); break;
    case CampoIncasso::Contropartita: campo = contropartita_; break;
    case CampoIncasso::ImportoRiga: campo = impfatt_[k]; break;
    case CampoIncasso::AbbuonoRiga: campo = abbuono_[k]; break;
    case CampoIncasso::Nessuno: break;
    }
    return campo;
}

void FinestraIncasso::premiRegistra()
{
    if (revisione_ && !caricata_)
        return;
    EsitoIncasso e;
    {
        BusyScope attesa;
        if (revisione_) {
            caricata_->incasso = incasso();
            e = registraRevisioneIncasso(*caricata_);
        } else {
            e = registraIncasso(incasso());
        }
    }
    fineRegistra(e.registrato(), casella(e.rifiuto), e.numeroregistrazione);
}

// After a registration only the date and the description stay.
void FinestraIncasso::pulisci()
{
    testata_->pulisci();
    contropartita_->clear();
    for (int i = 0; i < kRigheIncasso; ++i)
        mostraRiga(i, RigaIncasso{});
    lista_->hide();
}

void FinestraIncasso::posaLista()
{
    const QRect alto = nfatt_[size_t(kRigheIncasso / 2)]->geometry();
    const QRect basso = abbuono_[size_t(kRigheIncasso - 1)]->geometry();
    lista_->setGeometry(QRect(alto.topLeft(), basso.bottomRight()));
}

void FinestraIncasso::resizeEvent(QResizeEvent* e)
{
    FinestraRegistrazione::resizeEvent(e);
    // The grid has its new places only once the layout has run.
    QTimer::singleShot(0, this, [this] { posaLista(); });
}

void FinestraIncasso::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QWidget::closeEvent(e);
}

}  // namespace lumera
