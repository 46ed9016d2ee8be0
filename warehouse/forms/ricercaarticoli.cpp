#include "warehouse/forms/ricercaarticoli.h"

#include "core/context.h"
#include "core/forms/corredo.h"
#include "core/titolo.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace lumera {

FinestraRicercaArticoli::FinestraRicercaArticoli(ListaArticoli lista, QWidget* parent) : QDialog(parent), lista_(lista)
{
    const MembroArticoli& m = membroArticoli(lista);
    setObjectName(QLatin1String(m.nome));
    // Never the executable's name the platform would show for an empty title.
    setWindowTitle(titoloProgramma(contesto().sessione.edizione));
    setModal(true);
    contesto().consegne.sceltaricerca.clear();

    intestazione_ = new QLabel(QLatin1String(m.intestazione), this);
    intestazione_->setObjectName(QStringLiteral("Label1"));
    elenco_ = new QListWidget(this);
    elenco_->setObjectName(QStringLiteral("List1"));
    elenco_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (QWidget* w : {static_cast<QWidget*>(intestazione_), static_cast<QWidget*>(elenco_)})
        w->setFont(fontFisso());
    // Wide enough for the header and a code after a whole description.
    const int caratteri = 58;
    elenco_->setMinimumWidth(QFontMetrics(fontFisso()).horizontalAdvance(QString(caratteri, u'M')));
    elenco_->setMinimumHeight(QFontMetrics(fontFisso()).height() * 14);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(0);
    v->addWidget(intestazione_);
    v->addWidget(elenco_);

    const ElencoRicerca e = elencaArticoli(lista, contesto().consegne.testoricerca);
    for (const QString& r : e.righe)
        elenco_->addItem(r);
    if (e.selezionata >= 0) {
        elenco_->setCurrentRow(e.selezionata);
        elenco_->scrollToItem(elenco_->item(e.selezionata));
    } else {
        elenco_->setCurrentRow(-1);
        elenco_->clearSelection();
    }
    elenco_->installEventFilter(this);
    elenco_->setFocus();
    connect(elenco_, &QListWidget::itemDoubleClicked, this, [this] { scegli(); });
}

bool FinestraRicercaArticoli::eventFilter(QObject* o, QEvent* e)
{
    if (o == elenco_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            scegli();
            return true;
        }
        if (k == Qt::Key_Escape) {
            contesto().consegne.sceltaricerca.clear();
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void FinestraRicercaArticoli::scegli()
{
    const QList<QListWidgetItem*> scelte = elenco_->selectedItems();
    contesto().consegne.sceltaricerca = scelte.isEmpty() ? QString() : codiceScelto(lista_, scelte.first()->text());
    accept();
}

QString apriRicercaArticoli(ListaArticoli lista, const QString& testo, QWidget* parent)
{
    contesto().consegne.testoricerca = testo;
    FinestraRicercaArticoli f(lista, parent);
    f.exec();
    return contesto().consegne.sceltaricerca;
}

}  // namespace lumera
