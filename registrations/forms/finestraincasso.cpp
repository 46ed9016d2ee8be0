#include "registrations/forms/finestraincasso.h"

#include "core/dates.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/formeconto.h"
#include "ledger/printguards.h"
#include "parties/forms/aprischeda.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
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
    return contesto().sessione.edizione == Edition::Lire ? FormatoImporto::lire(11) : FormatoImporto::euro(8);
}

QString testoData(const CampoData* c) { return c->vuoto() ? QString() : c->testo(); }

}  // namespace

// ---- Amount boxes of the rows -----------------------------------------------

ImportoDigitato CampoImportoRiga::importo() const
{
    const QString t = text().trimmed();
    return {t, t.isEmpty() ? 0.0 : CampoImporto::leggi(t, formato().decimali)};
}

void CampoImportoRiga::impostaImporto(const ImportoDigitato& i)
{
    if (i.testo.isEmpty() && i.valore == 0) {
        setValore(0);
        clear();
        return;
    }
    setValore(i.valore);
}

void CampoImportoRiga::focusOutEvent(QFocusEvent* e)
{
    const bool vuoto = text().trimmed().isEmpty();
    CampoImporto::focusOutEvent(e);
    if (vuoto)
        clear();
}

// ---- The window ---------------------------------------------------------------

FinestraIncasso::FinestraIncasso(LatoIncasso lato, bool revisione, QWidget* parent)
    : QWidget(parent), lato_(lato), text1_(new CampoData(this)), text2_(new CampoNumerico(6, this)),
      text3_(new CampoData(this)), text4_(new QLineEdit(this)),
      text5_(new CampoConto(testi(lato).ricerca, regoleLato(lato).tipiParte, this)),
      text6_(new CampoImportoRiga(formatoImporti(), this)), text7_(new CampoConto(5, kSottoconto, this)),
      list1_(new QListWidget(this)), command1_(new QPushButton(QStringLiteral("&Registra"), this)),
      command2_(new QPushButton(QString::fromLatin1(testi(lato).nuovaParte), this)),
      command3_(new QPushButton(QStringLiteral("N&uovo sottoconto"), this)),
      command4_(new QPushButton(QStringLiteral("&Annulla"), this)),
      command5_(new QPushButton(QStringLiteral("&Scadenzario"), this)), revisione_(revisione)
{
    const TestiLato& t = testi(lato);
    setWindowTitle(QString::fromLatin1(revisione ? t.titoloRevisione : t.titolo));
    text1_->setPreset(CampoData::Preset::Mai);
    // The revision presets no mask: an emptied box shows "__/__/____".
    text3_->setPreset(revisione ? CampoData::Preset::Mai : CampoData::Preset::AlFuoco);
    text4_->setMaxLength(25);
    text5_->setMaxLength(30);
    text7_->setMaxLength(30);

    auto* testata = new QGridLayout;
    testata->addWidget(new QLabel(QStringLiteral("Data reg.:"), this), 0, 0);
    testata->addWidget(text1_, 0, 1);
    testata->addWidget(new QLabel(QStringLiteral("N. doc.:"), this), 0, 2);
    testata->addWidget(text2_, 0, 3);
    testata->addWidget(new QLabel(QStringLiteral("Data doc.:"), this), 0, 4);
    testata->addWidget(text3_, 0, 5);
    testata->addWidget(new QLabel(QStringLiteral("Descrizione:"), this), 1, 0);
    testata->addWidget(text4_, 1, 1, 1, 5);
    testata->addWidget(new QLabel(QString::fromLatin1(t.etichettaParte), this), 2, 0);
    testata->addWidget(text5_, 2, 1, 1, 3);
    testata->addWidget(new QLabel(QStringLiteral("Importo:"), this), 2, 4);
    testata->addWidget(text6_, 2, 5);
    testata->addWidget(new QLabel(QStringLiteral("Contropartita:"), this), 3, 0);
    testata->addWidget(text7_, 3, 1, 1, 3);

    auto* griglia = new QGridLayout;
    const char* colonne[] = {"N. fattura", "Data fattura", "Importo", "Scadenza", "Abbuono"};
    for (int c = 0; c < 5; ++c) {
        auto* l = new QLabel(QString::fromLatin1(colonne[c]), this);
        griglia->addWidget(l, 0, c);
        l->setVisible(!revisione || c != 3);
    }
    QWidget* precedente = text7_;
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
            setTabOrder(precedente, riga[c]);
            precedente = riga[c];
            riga[c]->installEventFilter(this);
        }
        dscad_[k]->setVisible(!revisione);
    }
    // The list lies over the lower rows while it is shown.
    list1_->setFont(fontFisso());
    griglia->addWidget(list1_, kRigheIncasso / 2 + 1, 0, kRigheIncasso / 2, 5);
    list1_->hide();

    auto* v = new QVBoxLayout(this);
    v->addLayout(testata);
    v->addLayout(griglia);
    v->addLayout(rigaPulsanti({command1_, command2_, command3_, command4_, command5_}));

    for (QWidget* w : std::initializer_list<QWidget*>{text1_, text2_, text3_, text4_, text5_})
        w->installEventFilter(this);
    connect(text5_, &CampoConto::contoAccettato, this, [this](const RicercaConto& c) { parteAccettata(c.chiave); });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { prendi(item); });
    connect(command1_, &QPushButton::clicked, this, [this] { premiRegistra(); });
    connect(command2_, &QPushButton::clicked, this, [this] {
        apriNuovaScheda(lato_ == LatoIncasso::Incasso ? Genere::Cliente : Genere::Fornitore);
    });
    connect(command3_, &QPushButton::clicked, this, [] {
        if (OspiteFinestre* o = ospiteFinestre())
            o->mostraFinestra(QStringLiteral("RPC"), false);
    });
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (revisione_)
            premiElimina();
        else
            close();
    });
    connect(command5_, &QPushButton::clicked, this, [this] {
        list1_->setVisible(list1_->isHidden());
        if (list1_->isVisible())
            list1_->raise();
    });

    if (revisione) {
        command4_->setText(QStringLiteral("&Elimina"));
        for (QPushButton* b : {command2_, command3_, command5_})
            b->hide();
    }
    text4_->setText(QString::fromLatin1(t.descrizione));
    pulisci();
    text1_->impostaMaschera();
    text1_->setFocus(Qt::OtherFocusReason);
}

bool FinestraIncasso::apriRevisione(const QString& numero)
{
    RevisioneIncasso r;
    if (caricaRevisioneIncasso(lato_, numero, r) != 0) {
        command1_->setEnabled(false);
        command4_->setEnabled(false);
        return false;
    }
    const Incasso& i = r.incasso;
    text1_->setTesto(i.dataregistrazione);
    text2_->setText(i.numerodocumento);
    text3_->setTesto(i.datadocumento);
    text4_->setText(i.descrizione);
    text5_->setText(i.parte);
    text6_->impostaImporto(i.totale);
    text7_->setText(i.contropartita);
    for (int n = 0; n < kRigheIncasso; ++n)
        mostraRiga(n, i.righe[size_t(n)]);
    caricata_ = std::move(r);
    return true;
}

void FinestraIncasso::premiElimina()
{
    if (caricata_ && eliminaRevisioneIncasso(*caricata_))
        close();
}

Incasso FinestraIncasso::incasso() const
{
    const Sessione& s = contesto().sessione;
    Incasso i;
    i.lato = lato_;
    i.edizione = s.edizione;
    i.annolavoro = s.annolavoro;
    i.dataregistrazione = text1_->testo();
    i.numerodocumento = text2_->text();
    i.datadocumento = text3_->testo();
    i.descrizione = text4_->text();
    i.parte = text5_->text();
    i.totale = text6_->importo();
    i.contropartita = text7_->text();
    for (int n = 0; n < kRigheIncasso; ++n) {
        const size_t k = size_t(n);
        i.righe[k] = {nfatt_[k]->text(), testoData(dfatt_[k]), impfatt_[k]->importo(), testoData(dscad_[k]),
                      abbuono_[k]->importo()};
    }
    return i;
}

bool FinestraIncasso::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == text5_)
            list1_->clear();
        if (o == text2_ || o == text4_)
            static_cast<QLineEdit*>(o)->selectAll();
    }
    if (o == text3_ && e->type() == QEvent::KeyPress && lato_ == LatoIncasso::Incasso && !revisione_) {
        // The collection's document date takes digits only.
        const QString t = static_cast<QKeyEvent*>(e)->text();
        if (!t.isEmpty() && t[0].isPrint() && !t[0].isDigit()) {
            ui().beep();
            return true;
        }
    }
    if (e->type() == QEvent::FocusOut && uscitaVera(e)) {
        if (o == text1_)
            lasciaDataRegistrazione();
        else if (o == text3_)
            lasciaDataDocumento();
        else
            for (int i = 0; i < kRigheIncasso; ++i)
                if (o == dfatt_[size_t(i)] || o == dscad_[size_t(i)])
                    lasciaDataRiga(static_cast<CampoData*>(o));
    }
    return QWidget::eventFilter(o, e);
}

void FinestraIncasso::lasciaDataRegistrazione()
{
    const Sessione& s = contesto().sessione;
    if (text1_->testo() == (revisione_ ? QStringLiteral("__/__/____") : s.mascheradata))
        text1_->setTesto(s.dataoggi);
    QString data = text1_->testo();
    const bool valida = controlladata(data);
    controllagiornale(text1_->testo());
    if (!valida)
        tornaA(text1_);
}

void FinestraIncasso::lasciaDataDocumento()
{
    if (text3_->testo() == (revisione_ ? QStringLiteral("__/__/____") : contesto().sessione.mascheradata))
        text3_->setTesto(text1_->testo());
    QString data = text3_->testo();
    if (!controlladatalibera(data))
        tornaA(text3_);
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
    list1_->clear();
    for (const QString& r : elencoRate(lato_, chiave, contesto().sessione.edizione))
        list1_->addItem(r);
}

void FinestraIncasso::mostraRiga(int i, const RigaIncasso& riga)
{
    const size_t k = size_t(i);
    nfatt_[k]->setText(riga.numero);
    dfatt_[k]->setTesto(riga.datafattura);
    impfatt_[k]->impostaImporto(riga.importo);
    dscad_[k]->setTesto(riga.scadenza);
    abbuono_[k]->impostaImporto(riga.abbuono);
}

void FinestraIncasso::prendi(QListWidgetItem* item)
{
    if (!item)
        return;
    Incasso i = incasso();
    const int r = prendiRata(i, item->text());
    if (r >= 0)
        mostraRiga(r, i.righe[size_t(r)]);
}

void FinestraIncasso::premiF6()
{
    if (revisione_)
        return;
    text6_->setValore(totaleRighe(incasso()).toDouble());
}

void FinestraIncasso::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F6) {
        premiF6();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FinestraIncasso::vaiA(const RifiutoIncasso& r)
{
    const size_t k = size_t(std::max(r.riga, 0));
    QWidget* campo = nullptr;
    switch (r.campo) {
    case CampoIncasso::DataRegistrazione: campo = text1_; break;
    case CampoIncasso::DataDocumento: campo = text3_; break;
    case CampoIncasso::Parte: campo = text5_; break;
    case CampoIncasso::Totale: campo = text6_; break;
    case CampoIncasso::Contropartita: campo = text7_; break;
    case CampoIncasso::ImportoRiga: campo = impfatt_[k]; break;
    case CampoIncasso::AbbuonoRiga: campo = abbuono_[k]; break;
    case CampoIncasso::Nessuno: break;
    }
    if (campo)
        tornaA(campo);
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
    if (e.registrato() && revisione_) {
        close();
        return;
    }
    if (!e.registrato()) {
        vaiA(e.rifiuto);
        return;  // the entry stays as typed
    }
    pulisci();
    text1_->setFocus(Qt::OtherFocusReason);
}

// After a registration only the date and the description stay.
void FinestraIncasso::pulisci()
{
    text2_->clear();
    text3_->setTesto(QString());
    text5_->clear();
    text6_->impostaImporto({});
    text7_->clear();
    for (int i = 0; i < kRigheIncasso; ++i)
        mostraRiga(i, RigaIncasso{});
    list1_->hide();
}

void FinestraIncasso::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QWidget::closeEvent(e);
}

}  // namespace lumera
