#include "ledger/forms/visched.h"

#include "core/archives.h"
#include "core/context.h"
#include "core/dates.h"
#include "core/forms/campi.h"
#include "core/forms/registro.h"
#include "core/ui.h"
#include "ledger/accountcard.h"
#include "ledger/forms/campoconto.h"
#include "ledger/forms/formeconto.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

namespace lumera {

namespace {
const QString kIntestazione = QStringLiteral(
    " Data  N. e Data doc.    Prot. Descrizione movimento                        Dare         Avere");
}

Visched::Visched(bool fisso, QWidget* parent)
    : QWidget(parent), fisso_(fisso), text1_(new CampoData(this)), label8_(new QLabel(this)),
      label9_(new QLabel(this)), label10_(new QLabel(this)), label11_(new QLabel(this)), list1_(new QListWidget(this))
{
    setObjectName(fisso ? QStringLiteral("visched1") : QStringLiteral("visched"));
    setWindowTitle(QStringLiteral("Scheda Contabile"));
    setAttribute(Qt::WA_DeleteOnClose);
    contesto().consegne.rigaerrore = 0;
    auto* g = new QGridLayout(this);
    if (fisso) {
        label2_ = new QLabel(this);
        label2_->setObjectName(QStringLiteral("Label2"));
        label2_->setFont(fontFisso());
        g->addWidget(label2_, 0, 0, 1, 2);
        // The mask comes with the field; the text is the user's.
        text1_->setPreset(CampoData::Preset::Mai);
    } else {
        text2_ = new CampoConto(6, kTipiRegistrabili, this);
        text2_->setObjectName(QStringLiteral("text2"));
        g->addWidget(new QLabel(QStringLiteral("Sottoconto:"), this), 0, 0);
        g->addWidget(text2_, 0, 1);
        text2_->installEventFilter(this);
        connect(text2_, &CampoConto::contoAccettato, this, [this](const RicercaConto& r) {
            chiave_ = r.chiave;
            contesto().consegne.altroanno = r.chiave;
            mostraFigure(r.voce);
        });
        connect(text2_, &CampoConto::contoRifiutato, this, [this] { chiave_.clear(); });
    }
    text1_->setObjectName(QStringLiteral("text1"));
    g->addWidget(new QLabel(QStringLiteral("Dalla data:"), this), 0, 2);
    g->addWidget(text1_, 0, 3);
    text1_->installEventFilter(this);
    const struct { const char* testo; QLabel* valore; } figure[] = {
        {"Saldo iniz.:", label8_}, {"Prog. dare:", label9_}, {"Prog. avere:", label10_}, {"Saldo finale:", label11_}};
    int colonna = 0;
    for (const auto& f : figure) {
        g->addWidget(new QLabel(QString::fromUtf8(f.testo), this), 1, colonna);
        f.valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(f.valore, 2, colonna++);
    }
    auto* label3 = new QLabel(kIntestazione, this);
    label3->setFont(fontFisso());
    g->addWidget(label3, 3, 0, 1, 4);
    list1_->setFont(fontFisso());
    list1_->setMinimumWidth(QFontMetrics(fontFisso()).horizontalAdvance(QString(96, QLatin1Char('0'))));
    list1_->setMinimumHeight(300);
    g->addWidget(list1_, 4, 0, 1, 4);

    if (fisso) {
        const QString chiave = contesto().consegne.chiaveconto;
        RecPianoConti voce;
        QString iv, pk;
        const int s = controlla(VmxGet(archivioPianoConti(), 0, VmxFind, chiave, iv, pk, voce), 5, 1, 1096);
        if (s == VmxOk) {
            chiave_ = chiave;
            label2_->setText(voce.descrizione);
            mostraFigure(voce);
        }
    }
}

void Visched::mostraFigure(const RecPianoConti& voce)
{
    const FigureConto f = figureConto(voce, contesto().sessione.edizione);
    label8_->setText(f.saldoiniziale);
    label9_->setText(f.progdare);
    label10_->setText(f.progavere);
    label11_->setText(f.saldo);
}

void Visched::svuotaFigure()
{
    for (QLabel* l : {label8_, label9_, label10_, label11_})
        l->clear();
}

bool Visched::eventFilter(QObject* o, QEvent* e)
{
    if (o == text2_) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_F5 || k == Qt::Key_F9)
                contesto().consegne.rigaerrore = 1;
        } else if (e->type() == QEvent::FocusIn) {
            // Back from a picker everything stays; otherwise a new card begins.
            if (contesto().consegne.rigaerrore == 0) {
                text2_->clear();
                text1_->clear();
                svuotaFigure();
                chiave_.clear();
            }
            list1_->clear();
        }
    } else if (o == text1_) {
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason
            && !controllo_) {
            list1_->clear();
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
    if (text1_->vuoto())
        text1_->setTesto(contesto().sessione.inizioanno);
    QString d = text1_->testo();
    controllo_ = true;
    const bool valida = controlladata(d);
    controllo_ = false;
    if (!valida) {
        text1_->clear();
        QTimer::singleShot(0, text1_, [t = text1_] { t->setFocus(); });
        return;
    }
    list1_->clear();
    // Nothing to list before an account is found.
    if (chiave_.isEmpty())
        return;
    BusyScope clessidra;
    aprimc();
    if (contesto().archivi.statoarchivio != VmxOk)
        return;
    const ElencoScheda el =
        righeScheda(contesto().archivi.archivio[8], chiave_, datainversa(d), contesto().sessione.edizione);
    chiudimc();
    list1_->addItems(el.righe);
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
