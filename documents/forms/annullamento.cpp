#include "documents/forms/annullamento.h"

#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumera {

AnnullamentoDocumento::AnnullamentoDocumento(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ANNDOC"));
    setWindowTitle(QStringLiteral("Annullamento documento"));
    auto* frame = nominato(new QGroupBox(QStringLiteral("Documento")), QStringLiteral("Frame1"));
    auto* g = new QGridLayout(frame);
    auto* gruppo = new QButtonGroup(this);
    for (int k = 1; k <= kOpzioniDocumento; ++k) {
        auto* b = nominato(new QRadioButton(QString::fromLatin1(opzioneDocumento(k).didascalia)),
                           QStringLiteral("Option%1").arg(k));
        tipi_[std::size_t(k)] = b;
        gruppo->addButton(b, k);
        g->addWidget(b, (k - 1) % 6, (k - 1) / 6);
        connect(b, &QRadioButton::clicked, this, [this, k] { scegliTipo(k); });
    }
    registro_ = nominato(new QLineEdit(QStringLiteral("1")), QStringLiteral("text1"));
    registro_->setMaxLength(1);
    registro_->setFixedWidth(misuraCasella(registro_, QStringLiteral("00")).width());
    numeroR_ = nominato(new CampoNumerico(5), QStringLiteral("text2"));
    numero_ = nominato(new CampoNumerico(5), QStringLiteral("text3"));
    etichetta_ = nominato(new QLabel(QStringLiteral("Cliente")), QStringLiteral("Label2"));
    nome_ = nominato(new QLabel, QStringLiteral("Label3"));
    nome_->setMinimumWidth(misuraCasella(registro_, QString(30, u'M')).width());
    auto* numeri = new QHBoxLayout;
    numeri->addWidget(registro_);
    numeri->addWidget(numeroR_);
    numeri->addWidget(numero_);
    numeri->addStretch();
    auto* testa = new QGridLayout;
    testa->addWidget(nominato(new QLabel(QStringLiteral("Numero:")), QStringLiteral("Label1")), 0, 0);
    testa->addLayout(numeri, 0, 1);
    testa->addWidget(etichetta_, 1, 0);
    testa->addWidget(nome_, 1, 1);
    testa->setRowStretch(2, 1);
    elimina_ = nominato(new QPushButton(QStringLiteral("&Elimina")), QStringLiteral("Command1"));
    annulla_ = nominato(new QPushButton(QStringLiteral("&Annulla")), QStringLiteral("Command2"));
    elimina_->setAutoDefault(false);
    annulla_->setAutoDefault(false);
    connect(elimina_, &QPushButton::clicked, this, [this] { eliminaDocumento(); });
    connect(annulla_, &QPushButton::clicked, this, [this] { window()->close(); });
    auto* bottoni = rigaPulsanti({elimina_, annulla_});
    auto* alto = new QHBoxLayout;
    alto->addWidget(frame);
    alto->addLayout(testa, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(alto);
    v->addLayout(bottoni);
    for (QLineEdit* c : {registro_, static_cast<QLineEdit*>(numeroR_), static_cast<QLineEdit*>(numero_)}) {
        c->installEventFilter(this);
        conMenuModifica(c);
    }
    std::vector<QWidget*> ordine(tipi_.begin() + 1, tipi_.end());
    for (QWidget* c : std::initializer_list<QWidget*>{registro_, numeroR_, numero_, elimina_, annulla_})
        ordine.push_back(c);
    catenaTab(ordine);
    registro_->hide();
    numeroR_->hide();
    tipi_[1]->setChecked(true);
    tipi_[1]->setFocus();
}

CampoNumerico* AnnullamentoDocumento::numeroVisibile() const
{
    return opzioneDocumento(opzione_).conRegistro ? numeroR_ : numero_;
}

QString AnnullamentoDocumento::testoCercato() const
{
    const bool conRegistro = opzioneDocumento(opzione_).conRegistro;
    return (conRegistro ? registro_->text() + u'/' : QString()) + numeroVisibile()->text();
}

void AnnullamentoDocumento::dimentica()
{
    trovato_ = DocumentoDaAnnullare{};
    numeroCercato_.clear();
}

void AnnullamentoDocumento::scegliTipo(int opzione)
{
    opzione_ = opzione;
    numeroR_->clear();
    numero_->clear();
    dimentica();
    const bool conRegistro = opzioneDocumento(opzione).conRegistro;
    registro_->setVisible(conRegistro);
    numeroR_->setVisible(conRegistro);
    numero_->setVisible(!conRegistro);
    etichetta_->setText(etichettaParteAnnullamento(opzione));
}

void AnnullamentoDocumento::trovadocumento()
{
    CampoNumerico* campo = numeroVisibile();
    if (campo->numero() == 0)
        return;
    dimentica();
    DocumentoDaAnnullare d;
    if (cercaAnnullamento(opzione_, registro_->text(), campo->text(), d) != VmxOk) {
        rifiuto(QStringLiteral("Documento non trovato"));
        tornaA(campo);
        return;
    }
    nome_->setText(d.nome);
    trovato_ = std::move(d);
    numeroCercato_ = testoCercato();
}

void AnnullamentoDocumento::eliminaDocumento()
{
    CampoNumerico* campo = numeroVisibile();
    // Only the document of the last lookup, while its number is still in the box.
    if (campo->numero() == 0 || !trovato_.trovato() || testoCercato() != numeroCercato_) {
        rifiuto(QStringLiteral("Inserire il numero di un documento trovato"));
        return;
    }
    EsitoAnnullaDocumento e;
    {
        BusyScope attesa;
        e = annullaDocumento(trovato_);
    }
    if (e != EsitoAnnullaDocumento::Annullato)
        return;
    numeroR_->clear();
    numero_->clear();
    nome_->clear();
    dimentica();
    annulla_->setFocus(Qt::OtherFocusReason);
}

bool AnnullamentoDocumento::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && uscitaVera(e) && isVisible() && QApplication::focusWidget() != annulla_) {
        if (o == registro_ && registro_->text().trimmed().isEmpty()) {
            rifiuto(QStringLiteral("Inserire il registro"));
            tornaA(registro_);
        } else if ((o == numero_ || o == numeroR_) && testoCercato() != numeroCercato_) {
            trovadocumento();
        }
    }
    return QWidget::eventFilter(o, e);
}

void AnnullamentoDocumento::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        window()->close();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace lumera
