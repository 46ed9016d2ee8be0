#include "writer/forms/formatopagina.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace lumera {

DialogoFormatoPagina::DialogoFormatoPagina(FormatoPagina& record, QWidget* parent)
    : QDialog(parent), record_(record), valori_(CaselleFormato::apri(record))
{
    setObjectName(QStringLiteral("frmPageDlg"));
    setWindowTitle(QStringLiteral("Formato pagina"));

    carta_ = new QComboBox(this);
    carta_->setObjectName(QStringLiteral("cboPaperSize"));
    for (const FormatoCarta& c : formatiCarta())
        carta_->addItem(QString::fromUtf8(c.nome));

    const struct {
        CaselleFormato::Casella casella;
        const char *nome, *etichetta;
    } caselle[] = {
        {CaselleFormato::kLarghezza, "txtPaperWidth", "Larghezza:"},
        {CaselleFormato::kAltezza, "txtPaperHeight", "Lunghezza:"},
        {CaselleFormato::kSinistro, "txtLeftMargin", "Sinistro:"},
        {CaselleFormato::kSuperiore, "txtTopMargin", "Superiore:"},
        {CaselleFormato::kDestro, "txtRightMargin", "Destro:"},
        {CaselleFormato::kInferiore, "txtBottomMargin", "Inferiore:"},
    };
    auto* foglio = new QGroupBox(QStringLiteral("Foglio"), this);
    foglio->setObjectName(QStringLiteral("frm3D0"));
    auto* margini = new QGroupBox(QStringLiteral("Margini"), this);
    margini->setObjectName(QStringLiteral("frm3D1"));
    auto* gFoglio = new QGridLayout(foglio);
    gFoglio->addWidget(carta_, 0, 0, 1, 3);
    auto* gMargini = new QGridLayout(margini);
    int unita = 0;
    for (const auto& c : caselle) {
        const bool carta = c.casella == CaselleFormato::kLarghezza || c.casella == CaselleFormato::kAltezza;
        QGridLayout* g = carta ? gFoglio : gMargini;
        const int riga = g->rowCount();
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(c.nome));
        e->setMaximumWidth(80);
        auto* etichetta = new QLabel(QString::fromUtf8(c.etichetta), this);
        etichetta->setBuddy(e);
        auto* cm = new QLabel(QStringLiteral("cm"), this);
        cm->setObjectName(QStringLiteral("lblMeasurement%1").arg(unita++));
        g->addWidget(etichetta, riga, 0);
        g->addWidget(e, riga, 1);
        g->addWidget(cm, riga, 2);
        caselle_[c.casella] = e;
        const CaselleFormato::Casella quale = c.casella;
        connect(e, &QLineEdit::textEdited, this, [this, quale](const QString& t) {
            valori_.testo[std::size_t(quale)] = t;
            ok_->setEnabled(valori_.valido());
        });
        if (carta)
            connect(e, &QLineEdit::editingFinished, this, [this] {
                valori_.abbina();
                mostra();
            });
    }

    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("btnOK"));
    ok_->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("btnCancel"));
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (!valori_.valido())
            return;
        record_ = valori_.conferma();
        accept();
    });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(carta_, &QComboBox::activated, this, [this](int i) {
        valori_.scegliCarta(i);
        mostra();
    });

    auto* bottoni = new QVBoxLayout;
    bottoni->addWidget(ok_);
    bottoni->addWidget(annulla);
    bottoni->addStretch(1);
    auto* gruppi = new QVBoxLayout;
    gruppi->addWidget(foglio);
    gruppi->addWidget(margini);
    auto* h = new QHBoxLayout(this);
    h->addLayout(gruppi);
    h->addLayout(bottoni);
    mostra();
    adjustSize();
}

void DialogoFormatoPagina::mostra()
{
    {
        const QSignalBlocker b(carta_);
        carta_->setCurrentIndex(valori_.carta);
    }
    for (std::size_t i = 0; i < 6; ++i)
        if (caselle_[i]->text() != valori_.testo[i])
            caselle_[i]->setText(valori_.testo[i]);
    ok_->setEnabled(valori_.valido());
}

}  // namespace lumera
