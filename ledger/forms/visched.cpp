#include "ledger/forms/visched.h"

#include "core/archives.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/convenzioni.h"
#include "core/forms/corredo.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/accountcard.h"
#include "ledger/chart.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/formeconto.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

namespace lumera {

namespace {
const QString kIntestazione = QStringLiteral(
    " Data  N. e Data doc.    Prot. Descrizione movimento                        Dare         Avere");
}

Visched::Visched(bool fisso, QWidget* parent)
    : QWidget(parent), fisso_(fisso), data_(new CampoData(this)), saldoIniziale_(new QLabel(this)),
      progDare_(new QLabel(this)), progAvere_(new QLabel(this)), saldoFinale_(new QLabel(this)),
      lista_(new QListWidget(this))
{
    setObjectName(fisso ? QStringLiteral("visched1") : QStringLiteral("visched"));
    setWindowTitle(QStringLiteral("Scheda Contabile"));
    setAttribute(Qt::WA_DeleteOnClose);
    contesto().consegne.rigaerrore = 0;
    auto* g = new QGridLayout(this);
    if (fisso) {
        descrizione_ = new QLabel(this);
        descrizione_->setObjectName(QStringLiteral("Label2"));
        descrizione_->setFont(fontFisso());
        g->addWidget(descrizione_, 0, 0, 1, 2);
        // The mask comes with the field; the text is the user's.
        data_->setPreset(CampoData::Preset::Mai);
    } else {
        conto_ = new CampoConto(6, kTipiRegistrabili, this);
        conto_->setObjectName(QStringLiteral("text2"));
        g->addWidget(new QLabel(QStringLiteral("Sottoconto:"), this), 0, 0);
        g->addWidget(conto_, 0, 1);
        conto_->installEventFilter(this);
        connect(conto_, &CampoConto::contoAccettato, this, [this](const RicercaConto& r) {
            chiave_ = r.chiave;
            contesto().consegne.altroanno = r.chiave;
            mostraFigure(r.voce);
        });
        connect(conto_, &CampoConto::contoRifiutato, this, [this] { chiave_.clear(); });
    }
    data_->setObjectName(QStringLiteral("text1"));
    g->addWidget(new QLabel(QStringLiteral("Dalla data:"), this), 0, 2);
    g->addWidget(data_, 0, 3);
    data_->installEventFilter(this);
    const struct { const char* testo; QLabel* valore; } figure[] = {
        {"Saldo iniz.:", saldoIniziale_},
        {"Prog. dare:", progDare_},
        {"Prog. avere:", progAvere_},
        {"Saldo finale:", saldoFinale_}};
    // Four even columns across the card, each figure right under its label,
    // both at the column's right.
    auto* cifre = new QGridLayout;
    int colonna = 0;
    for (const auto& f : figure) {
        auto* etichetta = new QLabel(QString::fromUtf8(f.testo), this);
        etichetta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cifre->addWidget(etichetta, 0, colonna);
        f.valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cifre->addWidget(f.valore, 1, colonna);
        cifre->setColumnStretch(colonna++, 1);
    }
    g->addLayout(cifre, 1, 0, 2, 4);
    elencoConIntestazione(g, this, lista_, kIntestazione, 96, 3, 4);
    // The account first, then its date; the journal view's card opens on the date.
    catenaTab({conto_, data_, lista_});
    if (conto_)
        conto_->setFocus(Qt::OtherFocusReason);
    else {
        data_->impostaMaschera();
        data_->setFocus(Qt::OtherFocusReason);
    }

    if (fisso) {
        const QString chiave = contesto().consegne.chiaveconto;
        RecPianoConti voce;
        const int s = leggiConto(chiave, 1096, voce);
        if (s == VmxOk) {
            chiave_ = chiave;
            descrizione_->setText(voce.descrizione);
            mostraFigure(voce);
        }
    }
}

void Visched::mostraFigure(const RecPianoConti& voce)
{
    const FigureConto f = figureConto(voce, contesto().sessione.edizione);
    saldoIniziale_->setText(f.saldoiniziale);
    progDare_->setText(f.progdare);
    progAvere_->setText(f.progavere);
    saldoFinale_->setText(f.saldo);
}

void Visched::svuotaFigure()
{
    for (QLabel* l : {saldoIniziale_, progDare_, progAvere_, saldoFinale_})
        l->clear();
}

bool Visched::eventFilter(QObject* o, QEvent* e)
{
    if (o == conto_) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_F5 || k == Qt::Key_F9)
                contesto().consegne.rigaerrore = 1;
        } else if (e->type() == QEvent::FocusIn) {
            // Back from a picker everything stays; otherwise a new card begins.
            if (contesto().consegne.rigaerrore == 0) {
                conto_->clear();
                data_->clear();
                svuotaFigure();
                chiave_.clear();
            }
            lista_->clear();
        }
    } else if (o == data_) {
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason
            && !controllo_) {
            lista_->clear();
        } else if (e->type() == QEvent::FocusOut && !controllo_) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                lasciaData();
        }
    }
    return QWidget::eventFilter(o, e);
}

void Visched::lasciaData()
{
    if (data_->vuoto())
        data_->setTesto(contesto().sessione.inizioanno);
    QString d = data_->testo();
    controllo_ = true;
    const bool valida = controlladata(d);
    controllo_ = false;
    if (!valida) {
        data_->clear();
        tornaA(data_);
        return;
    }
    lista_->clear();
    // Nothing to list before an account is found.
    if (chiave_.isEmpty())
        return;
    BusyScope clessidra;
    aprimc();
    if (contesto().archivi.statoarchivio != VmxOk)
        return;
    const ElencoScheda el =
        righeScheda(contesto().archivi.archivio[kArchivioMc], chiave_, datainversa(d), contesto().sessione.edizione);
    chiudimc();
    lista_->addItems(el.righe);
}

void Visched::chiudischeda() { close(); }

void Visched::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Visched::closeEvent(QCloseEvent* e)
{
    cancellasuggerimento();
    QWidget::closeEvent(e);
}

}  // namespace lumera
