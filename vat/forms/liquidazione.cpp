#include "vat/forms/liquidazione.h"

#include "core/context.h"
#include "core/forms/campi.h"
#include "core/forms/corredo.h"
#include "core/ui.h"
#include "vat/forms/camporegistro.h"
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

QCheckBox* casella(QWidget* padre, QBoxLayout* l, const char* testo, const char* nome, bool spunta)
{
    auto* c = new QCheckBox(QString::fromUtf8(testo), padre);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(spunta);
    l->addWidget(c);
    return c;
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
    l->addLayout(rigaOkAnnulla(this, ok_, annulla_), 1, 0, 1, 2);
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
    l->addLayout(rigaOkAnnulla(this, ok_, annulla_));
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
    const bool l = edizioneLire();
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

    definitiva_ = casella(this, l, "Definitiva", "Check1", false);
    ventilazione_ = casella(this, l, "Ventilazione Iva", "Check2", false);
    anteprima_ = casella(this, l, "Antepr. di stampa", "Check3", false);
    intestazione_ = casella(this, l, "Intestaz. azienda", "Check4", true);
    if (!edizioneLire())
        arrotonda_ = casella(this, l, "Totali arrotondati ad un Euro", "Check6", false);

    box_ = std::make_unique<BoxVentilazione>(ventilazione_, l, std::array<const char*, 3>{"Label2", "Label3", "text%1"});

    l->addWidget(new QLabel(QStringLiteral("Note:"), this));
    nota1_ = new QLineEdit(this);
    nota1_->setObjectName(QStringLiteral("text1"));
    nota1_->setMaxLength(80);
    allargaPerTesto(nota1_);
    nota2_ = new QLineEdit(this);
    nota2_->setObjectName(QStringLiteral("text2"));
    nota2_->setMaxLength(80);
    allargaPerTesto(nota2_);
    l->addWidget(nota1_);
    l->addWidget(nota2_);

    l->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
}

void FinestraLiquidazioneIva::conferma()
{
    SceltaLiquidazione s;
    s.richiesta = richiestaPeriodica(periodo_->trimestrale(), periodo_->periodo());
    box_->riempi(s.richiesta, ventilazione_->isChecked());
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

// ---- The ventilation boxes ------------------------------------------------------

BoxVentilazione::BoxVentilazione(QCheckBox* comando, QBoxLayout* dove, const std::array<const char*, 3>& nomi)
{
    QWidget* padre = comando->parentWidget();
    etichettaImporto_ = new QLabel(QStringLiteral("Importo corrispettivi:"), padre);
    etichettaImporto_->setObjectName(QLatin1String(nomi[0]));
    importo_ = new CampoImporto(edizioneLire() ? FormatoImporto::lireSemplice(12) : FormatoImporto::euro(12), padre);
    importo_->setObjectName(QStringLiteral("text3"));
    auto* ri = new QHBoxLayout;
    ri->addWidget(etichettaImporto_);
    ri->addWidget(importo_);
    etichettaEsclusi_ = new QLabel(
        QStringLiteral("Codici iva delle registrazioni da non inserire nel calcolo dell'ammontare degli acquisti:"), padre);
    etichettaEsclusi_->setObjectName(QLatin1String(nomi[1]));
    etichettaEsclusi_->setWordWrap(true);
    auto* re = new QHBoxLayout;
    for (int n = 0; n < 5; ++n) {
        auto* e = new QLineEdit(padre);
        e->setObjectName(QString::fromLatin1(nomi[2]).arg(n + 4));
        e->setMaxLength(2);
        e->setMaximumWidth(40);
        re->addWidget(e);
        esclusi_[size_t(n)] = e;
    }
    re->addStretch();
    dove->addLayout(ri);
    dove->addWidget(etichettaEsclusi_);
    dove->addLayout(re);
    mostra(false);
    QObject::connect(comando, &QCheckBox::toggled, comando, [this](bool on) { mostra(on); });
}

void BoxVentilazione::mostra(bool on)
{
    etichettaImporto_->setVisible(on);
    importo_->setVisible(on);
    etichettaEsclusi_->setVisible(on);
    for (QLineEdit* e : esclusi_)
        e->setVisible(on);
}

void BoxVentilazione::riempi(RichiestaLiquidazione& r, bool ventilazione) const
{
    importo_->prendiValore();
    r.ventilazione = ventilazione;
    r.importoCorrispettivi = Money::fromDouble(importo_->valore());
    r.esclusi.clear();
    for (QLineEdit* e : esclusi_)
        r.esclusi << e->text();
}

// ---- LIQIVA1 ----------------------------------------------------------------------

FinestraLiquidazioneAnnuale::FinestraLiquidazioneAnnuale(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LIQIVA1"));
    setWindowTitle(QStringLiteral("Liquidazione Iva annuale"));
    // Wide enough for its title beside the frame's buttons.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);
    auto* l = new QVBoxLayout(this);
    titolo_ = new QLabel(QStringLiteral("Dati riepilogativi iva ") + contesto().sessione.annolavoro, this);
    titolo_->setObjectName(QStringLiteral("Label1"));
    l->addWidget(titolo_);
    intestazione_ = casella(this, l, "Intestazione azienda", "Check3", true);
    anteprima_ = casella(this, l, "Anteprima di stampa", "Check1", false);
    ventilazione_ = casella(this, l, "Ventilazione iva ", "Check2", false);
    if (!edizioneLire())
        arrotonda_ = casella(this, l, "Totali arrotondati ad un Euro", "Check6", false);
    box_ = std::make_unique<BoxVentilazione>(ventilazione_, l, std::array<const char*, 3>{"Label3", "Label4", "Text%1"});

    l->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
}

void FinestraLiquidazioneAnnuale::conferma()
{
    SceltaLiquidazione s;
    s.richiesta = richiestaAnnuale();
    box_->riempi(s.richiesta, ventilazione_->isChecked());
    s.richiesta.arrotonda = arrotonda_ && arrotonda_->isChecked();
    s.anteprima = anteprima_->isChecked();
    s.intestazione = intestazione_->isChecked();
    // Returns after the preview, if any, has closed.
    const EsitoLiquidazione e = liquidaInUso(s);
    if (!e.importoMancante)
        accept();
}

// ---- LIQIVASR ----------------------------------------------------------------------

FinestraLiquidazioneRegistro::FinestraLiquidazioneRegistro(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LIQIVASR"));
    setWindowTitle(QStringLiteral("Liquidazione iva singolo registro"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    periodo_ = new SceltaPeriodoIva(this);
    l->addWidget(periodo_);

    auto* g = new QGridLayout;
    auto* etichetta = new QLabel(QStringLiteral("Registro:"), this);
    etichetta->setObjectName(QStringLiteral("Label2"));
    registro_ = new CampoRegistro(this);
    registro_->setObjectName(QStringLiteral("Text3"));
    etichetta->setBuddy(registro_);
    g->addWidget(etichetta, 0, 0);
    g->addWidget(registro_, 0, 1, Qt::AlignLeft);
    auto* note = new QLabel(QStringLiteral("Note:"), this);
    note->setObjectName(QStringLiteral("Label1"));
    nota1_ = new QLineEdit(this);
    nota1_->setObjectName(QStringLiteral("Text1"));
    nota1_->setMaxLength(80);
    allargaPerTesto(nota1_);
    nota2_ = new QLineEdit(this);
    nota2_->setObjectName(QStringLiteral("Text2"));
    nota2_->setMaxLength(80);
    allargaPerTesto(nota2_);
    g->addWidget(note, 1, 0);
    g->addWidget(nota1_, 1, 1);
    g->addWidget(nota2_, 2, 1);
    l->addLayout(g);

    anteprima_ = casella(this, l, "Anteprima di stampa", "Check1", false);
    intestazione_ = casella(this, l, "Intestazione azienda", "Check2", true);

    l->addLayout(rigaOkAnnulla(this, ok_, annulla_));
    connect(ok_, &QPushButton::clicked, this, [this] { conferma(); });
    connect(annulla_, &QPushButton::clicked, this, &QWidget::close);
}

void FinestraLiquidazioneRegistro::conferma()
{
    // Enter in the box reaches "OK" without leaving it, so it may be empty.
    if (registro_->text().isEmpty()) {
        ui().beep();
        registro_->setFocus();
        return;
    }
    SceltaLiquidazione s;
    s.richiesta = richiestaRegistro(periodo_->trimestrale(), periodo_->periodo(), registro_->text());
    s.anteprima = anteprima_->isChecked();
    s.intestazione = intestazione_->isChecked();
    s.nota1 = nota1_->text();
    s.nota2 = nota2_->text();
    liquidaInUso(s);
    close();
}

}  // namespace lumera
