#include "vat/forms/liquidazione.h"

#include "core/context.h"
#include "core/forms/campi.h"
#include "vat/settlement.h"
#include "vat/settlementprint.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumera {
namespace {
bool lire() { return contesto().sessione.edizione == Edition::Lire; }

QPushButton* bottone(const QString& testo, const char* nome, QWidget* padre)
{
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QLatin1String(nome));
    return b;
}

QHBoxLayout* rigaBottoni(QPushButton* ok, QPushButton* annulla)
{
    ok->setDefault(true);
    annulla->setAutoDefault(false);
    auto* r = new QHBoxLayout;
    r->addStretch();
    r->addWidget(ok);
    r->addWidget(annulla);
    return r;
}

// The month of today, 1..12 (1 when the date is unreadable).
int meseDiOggi()
{
    const int m = contesto().sessione.dataoggi.mid(3, 2).toInt();
    return m >= 1 && m <= 12 ? m : 1;
}
}  // namespace

// ---- REGCRED ---------------------------------------------------------------

FinestraCreditoIva::FinestraCreditoIva(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("REGCRED"));
    setWindowTitle(QStringLiteral("Registrazione credito Iva anno precedente"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QGridLayout(this);
    importo_ = new CampoNumerico(12, this);
    importo_->setObjectName(QStringLiteral("text1"));
    l->addWidget(new QLabel(QStringLiteral("Importo:"), this), 0, 0);
    l->addWidget(importo_, 0, 1);
    ok_ = bottone(QStringLiteral("OK"), "Command1", this);
    annulla_ = bottone(QStringLiteral("&Annulla"), "Command2", this);
    l->addLayout(rigaBottoni(ok_, annulla_), 1, 0, 1, 2);
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (registraCreditoInUso(importo_->text()))
            close();
    });
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
}

// ---- The period ------------------------------------------------------------

SceltaPeriodoIva::SceltaPeriodoIva(QWidget* parent) : QWidget(parent)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* iva = new QGroupBox(QStringLiteral("Iva"), this);
    iva->setObjectName(QStringLiteral("Frame1"));
    auto* li = new QVBoxLayout(iva);
    mensile_ = new QRadioButton(QStringLiteral("Mensile"), iva);
    mensile_->setObjectName(QStringLiteral("Option1"));
    trimestrale_ = new QRadioButton(QStringLiteral("Trimestrale"), iva);
    trimestrale_->setObjectName(QStringLiteral("Option2"));
    li->addWidget(mensile_);
    li->addWidget(trimestrale_);
    l->addWidget(iva);

    riquadroMesi_ = new QGroupBox(QStringLiteral("Mese"), this);
    riquadroMesi_->setObjectName(QStringLiteral("Frame2"));
    auto* lm = new QGridLayout(riquadroMesi_);
    const auto& nomi = contesto().sessione.nomimesi;
    static const char* const riserva[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                          "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    for (int m = 1; m <= 12; ++m) {
        const QString nome = nomi[size_t(m)].isEmpty() ? QLatin1String(riserva[m - 1]) : nomi[size_t(m)];
        auto* b = new QRadioButton(nome, riquadroMesi_);
        b->setObjectName(QStringLiteral("mese%1").arg(m));
        lm->addWidget(b, (m - 1) % 6, (m - 1) / 6);
        mesi_[size_t(m - 1)] = b;
    }
    l->addWidget(riquadroMesi_);

    riquadroTrimestri_ = new QGroupBox(QStringLiteral("Trimestre"), this);
    riquadroTrimestri_->setObjectName(QStringLiteral("Frame3"));
    auto* lt = new QVBoxLayout(riquadroTrimestri_);
    for (int q = 1; q <= 4; ++q) {
        auto* b = new QRadioButton(QStringLiteral(" %1°").arg(q), riquadroTrimestri_);
        b->setObjectName(QStringLiteral("trim%1").arg(q));
        lt->addWidget(b);
        trimestri_[size_t(q - 1)] = b;
    }
    l->addWidget(riquadroTrimestri_);

    const int m = meseDiOggi();
    mesi_[size_t(m - 1)]->setChecked(true);
    trimestri_[size_t((m - 1) / 3)]->setChecked(true);
    mensile_->setChecked(true);
    riquadroTrimestri_->setEnabled(false);
    connect(mensile_, &QRadioButton::toggled, this, [this](bool on) {
        riquadroMesi_->setEnabled(on);
        riquadroTrimestri_->setEnabled(!on);
    });
}

bool SceltaPeriodoIva::trimestrale() const { return trimestrale_->isChecked(); }

int SceltaPeriodoIva::periodo() const
{
    if (trimestrale())
        for (int q = 0; q < 4; ++q)
            if (trimestri_[size_t(q)]->isChecked())
                return q + 1;
    for (int m = 0; m < 12; ++m)
        if (mesi_[size_t(m)]->isChecked())
            return m + 1;
    return 1;
}

// ---- VIVA --------------------------------------------------------------------

FinestraSituazioneIva::FinestraSituazioneIva(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VIVA"));
    setWindowTitle(QStringLiteral("Situazione Iva"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    periodo_ = new SceltaPeriodoIva(this);
    l->addWidget(periodo_);
    auto* g = new QGridLayout;
    const char* etichette[] = {"Saldo prec.:", "Iva acquisti:", "Iva vendite:", "Iva corrispettivi:", "Iva a credito:"};
    for (int i = 0; i < 5; ++i) {
        auto* e = new QLabel(QLatin1String(etichette[i]), this);
        e->setObjectName(i == 0 ? QStringLiteral("label1") : QStringLiteral("Label%1").arg(i + 1));
        auto* v = new QLabel(this);
        v->setObjectName(QStringLiteral("Label%1").arg(i + 6));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setMinimumWidth(120);
        g->addWidget(e, i, 0);
        g->addWidget(v, i, 1);
        valori_[size_t(i)] = v;
        if (i == 4)
            esito_ = e;
    }
    l->addLayout(g);
    ok_ = bottone(QStringLiteral("OK"), "Command1", this);
    annulla_ = bottone(QStringLiteral("&Annulla"), "Command2", this);
    l->addLayout(rigaBottoni(ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, [this] { calcola(); });
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
}

void FinestraSituazioneIva::calcola()
{
    for (QLabel* v : valori_)
        v->clear();
    const SituazioneIva s = calcolaSituazioneInUso(periodo_->trimestrale(), periodo_->periodo());
    if (s.stato != VmxOk)
        return;  // reported; the values stay empty
    const bool l = lire();
    const Money valori[] = {s.saldoprecedente, s.ivaacquisti, s.ivavendite, s.ivacorrispettivi, s.risultato.abs()};
    for (int i = 0; i < 5; ++i)
        valori_[size_t(i)]->setText(importoSommario(valori[i], l));
    esito_->setText(s.risultato.isNegative() ? QStringLiteral("Iva a debito:") : QStringLiteral("Iva a credito:"));
}

// ---- LIQIVA ----------------------------------------------------------------------

FinestraLiquidazioneIva::FinestraLiquidazioneIva(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LIQIVA"));
    setWindowTitle(QStringLiteral("Liquidazione Iva"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    periodo_ = new SceltaPeriodoIva(this);
    l->addWidget(periodo_);

    auto casella = [this, l](const char* testo, const char* nome, bool spunta) {
        auto* c = new QCheckBox(QString::fromUtf8(testo), this);
        c->setObjectName(QLatin1String(nome));
        c->setChecked(spunta);
        l->addWidget(c);
        return c;
    };
    definitiva_ = casella("Definitiva", "Check1", false);
    ventilazione_ = casella("Ventilazione Iva", "Check2", false);
    anteprima_ = casella("Antepr. di stampa", "Check3", false);
    intestazione_ = casella("Intestaz. azienda", "Check4", true);
    if (!lire())
        arrotonda_ = casella("Totali arrotondati ad un Euro", "Check6", false);

    etichettaImporto_ = new QLabel(QStringLiteral("Importo corrispettivi:"), this);
    etichettaImporto_->setObjectName(QStringLiteral("Label2"));
    importo_ = new CampoImporto(lire() ? FormatoImporto::lireSemplice(12) : FormatoImporto::euro(12), this);
    importo_->setObjectName(QStringLiteral("text3"));
    auto* ri = new QHBoxLayout;
    ri->addWidget(etichettaImporto_);
    ri->addWidget(importo_);
    l->addLayout(ri);
    etichettaEsclusi_ = new QLabel(
        QStringLiteral("Codici iva delle registrazioni da non inserire nel calcolo dell'ammontare degli acquisti:"), this);
    etichettaEsclusi_->setObjectName(QStringLiteral("Label3"));
    etichettaEsclusi_->setWordWrap(true);
    l->addWidget(etichettaEsclusi_);
    auto* re = new QHBoxLayout;
    for (int n = 0; n < 5; ++n) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("text%1").arg(n + 4));
        e->setMaxLength(2);
        e->setMaximumWidth(40);
        re->addWidget(e);
        esclusi_[size_t(n)] = e;
    }
    re->addStretch();
    l->addLayout(re);
    auto mostraVentilazione = [this](bool on) {
        etichettaImporto_->setVisible(on);
        importo_->setVisible(on);
        etichettaEsclusi_->setVisible(on);
        for (QLineEdit* e : esclusi_)
            e->setVisible(on);
    };
    mostraVentilazione(false);
    connect(ventilazione_, &QCheckBox::toggled, this, mostraVentilazione);

    l->addWidget(new QLabel(QStringLiteral("Note:"), this));
    nota1_ = new QLineEdit(this);
    nota1_->setObjectName(QStringLiteral("text1"));
    nota1_->setMaxLength(80);
    nota2_ = new QLineEdit(this);
    nota2_->setObjectName(QStringLiteral("text2"));
    nota2_->setMaxLength(80);
    l->addWidget(nota1_);
    l->addWidget(nota2_);

    ok_ = bottone(QStringLiteral("OK"), "Command1", this);
    annulla_ = bottone(QStringLiteral("&Annulla"), "Command2", this);
    l->addLayout(rigaBottoni(ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
}

void FinestraLiquidazioneIva::conferma()
{
    importo_->prendiValore();
    SceltaLiquidazione s;
    s.richiesta = richiestaPeriodica(periodo_->trimestrale(), periodo_->periodo());
    s.richiesta.ventilazione = ventilazione_->isChecked();
    s.richiesta.importoCorrispettivi = Money::fromDouble(importo_->valore());
    for (QLineEdit* e : esclusi_)
        s.richiesta.esclusi << e->text();
    s.richiesta.arrotonda = arrotonda_ && arrotonda_->isChecked();
    s.anteprima = anteprima_->isChecked();
    s.definitiva = definitiva_->isChecked();
    s.intestazione = intestazione_->isChecked();
    s.nota1 = nota1_->text();
    s.nota2 = nota2_->text();
    const EsitoLiquidazione e = liquidaInUso(s);
    if (!e.importoMancante)
        close();
}

}  // namespace lumera
