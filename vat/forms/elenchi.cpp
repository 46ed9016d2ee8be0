#include "vat/forms/elenchi.h"

#include "core/context.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "vat/codiciiva.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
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

// A code box: two characters, taken exactly as typed.
QLineEdit* casellaCodice(const QString& nome, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setMaxLength(2);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("MMM")) + 12);
    return e;
}

}  // namespace

// ---- ELF, elc ----------------------------------------------------------------------

FinestraElenco::FinestraElenco(const DescrizioneElenco& elenco, QWidget* parent)
    : QWidget(parent), elenco_(elenco), ok_(new QPushButton(QStringLiteral("OK"), this))
{
    const bool fornitori = elenco.colonnaD;
    setObjectName(fornitori ? QStringLiteral("ELF") : QStringLiteral("elc"));
    setWindowTitle(fornitori ? QStringLiteral("Stampa allegato fornitori") : QStringLiteral("Stampa allegato clienti"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(fornitori ? QStringLiteral("Codici della tabella iva relativi agli acquisti senza")
                                      : QStringLiteral("Codici della tabella iva relativi alle vendite senza"),
                            this));
    v->addWidget(new QLabel(QStringLiteral("applicazione imposta da riportare nella colonna 'C'"), this));
    auto* riga = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        codiciC_[i] = casellaCodice(QStringLiteral("Text%1").arg(i + 1), this);
        riga->addWidget(codiciC_[i]);
    }
    riga->addStretch();
    v->addLayout(riga);
    if (fornitori) {
        v->addWidget(new QLabel(QStringLiteral("Codice della tabella iva relativo agli acquisti"), this));
        v->addWidget(new QLabel(QStringLiteral("da riportare nella colonna 'D'"), this));
        codiceD_ = casellaCodice(QStringLiteral("Text4"), this);
        auto* rigaD = new QHBoxLayout;
        rigaD->addWidget(codiceD_);
        rigaD->addStretch();
        v->addLayout(rigaD);
    }
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    annulla->setObjectName(QStringLiteral("Command2"));
    // Enter in a code box does not print: OK is not the default button.
    ok_->setAutoDefault(false);
    annulla->setAutoDefault(false);
    v->addLayout(rigaPulsanti({ok_, annulla}));
    connect(ok_, &QPushButton::clicked, this, &FinestraElenco::stampa);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
    catenaTab({codiciC_[0], codiciC_[1], codiciC_[2], codiceD_, ok_, annulla});
    codiciC_[0]->setFocus(Qt::OtherFocusReason);
}

void FinestraElenco::stampa()
{
    RichiestaElenco r;
    r.elenco = &elenco_;
    for (int i = 0; i < 3; ++i)
        r.codiciC[i] = codiciC_[i]->text();
    if (codiceD_)
        r.codiceD = codiceD_->text();
    esito_ = stampaElencoInUso(r);
    close();
}

// ---- STINTRA -----------------------------------------------------------------------

FinestraIntra::FinestraIntra(QWidget* parent)
    : QWidget(parent), codiceAcquisti_(new QComboBox(this)), codiceVendite_(new QComboBox(this)),
      anteprima_(new QCheckBox(QStringLiteral("Anteprima di stampa"), this)),
      ok_(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("STINTRA"));
    setWindowTitle(QStringLiteral("Riepilogo dati modello Intra"));
    auto* frame1 = new QGroupBox(QStringLiteral("Mese"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* gm = new QGridLayout(frame1);
    for (int m = 1; m <= 12; ++m) {
        mesi_[m - 1] = new QRadioButton(nomeMese(m), frame1);
        mesi_[m - 1]->setObjectName(QStringLiteral("Option1_%1").arg(m));
        gm->addWidget(mesi_[m - 1], (m - 1) % 6, (m - 1) / 6);
    }
    // The codes of the VAT table in code order; a code may also be typed.
    for (QComboBox* cb : {codiceAcquisti_, codiceVendite_}) {
        cb->setEditable(true);
        cb->setInsertPolicy(QComboBox::NoInsert);
        // Wide enough for a code and its drop-down arrow, even when empty.
        cb->setMinimumContentsLength(4);
        cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    codiceAcquisti_->setObjectName(QStringLiteral("Combo1"));
    codiceVendite_->setObjectName(QStringLiteral("Combo2"));
    for (const CodiceIva& c : codiciiva()) {
        codiceAcquisti_->addItem(c.voce.codice);
        codiceVendite_->addItem(c.voce.codice);
    }
    codiceAcquisti_->setCurrentIndex(-1);
    codiceVendite_->setCurrentIndex(-1);
    // The month of today.
    int mese = contesto().sessione.dataoggi.mid(3, 2).toInt();
    if (mese < 1 || mese > 12)
        mese = QDate::currentDate().month();
    mesi_[mese - 1]->setChecked(true);

    anteprima_->setObjectName(QStringLiteral("Check1"));
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    annulla->setObjectName(QStringLiteral("Command2"));
    auto* codici = new QGridLayout;
    codici->addWidget(new QLabel(QStringLiteral("Codice iva acquisti:"), this), 0, 0);
    codici->addWidget(codiceAcquisti_, 0, 1);
    codici->addWidget(new QLabel(QStringLiteral("Codice iva vendite:"), this), 1, 0);
    codici->addWidget(codiceVendite_, 1, 1);
    codici->addWidget(anteprima_, 2, 0, 1, 2);
    auto* sopra = new QHBoxLayout;
    sopra->addWidget(frame1);
    sopra->addLayout(codici);
    auto* v = new QVBoxLayout(this);
    v->addLayout(sopra);
    v->addLayout(rigaPulsanti({ok_, annulla}));
    connect(ok_, &QPushButton::clicked, this, &FinestraIntra::stampa);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
    std::vector<QWidget*> ordine(std::begin(mesi_), std::end(mesi_));
    ordine.insert(ordine.end(), {codiceAcquisti_, codiceVendite_, anteprima_, ok_, annulla});
    catenaTab(ordine);
    mesi_[mese - 1]->setFocus(Qt::OtherFocusReason);
}

void FinestraIntra::stampa()
{
    RichiestaIntra r;
    for (int m = 1; m <= 12; ++m)
        if (mesi_[m - 1]->isChecked())
            r.mese = m;
    r.codiceAcquisti = codiceAcquisti_->currentText();
    r.codiceVendite = codiceVendite_->currentText();
    r.anteprima = anteprima_->isChecked();
    esito_ = stampaIntraInUso(r);
    close();
}

void registraFinestreElenchi()
{
    registraFinestra(QStringLiteral("ELF"),
                     [](QWidget* p) -> QWidget* { return new FinestraElenco(kElencoFornitori, p); });
    registraFinestra(QStringLiteral("elc"), [](QWidget* p) -> QWidget* { return new FinestraElenco(kElencoClienti, p); });
    registraFinestra(QStringLiteral("STINTRA"), [](QWidget* p) -> QWidget* { return new FinestraIntra(p); });
}

}  // namespace lumera
