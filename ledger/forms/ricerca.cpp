#include "ledger/forms/ricerca.h"

#include "core/context.h"
#include "core/forms/corredo.h"
#include "core/titolo.h"
#include "ledger/pickers.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace lumera {
namespace {

// Sizes of the lists in twips, 15 to a pixel.
constexpr int kTwipPerPixel = 15;

QListWidget* creaLista(QDialog* finestra, int larghezzaTwip, int altezzaTwip)
{
    auto* lista = new QListWidget(finestra);
    lista->setFont(fontFisso());
    lista->setFixedSize(larghezzaTwip / kTwipPerPixel, altezzaTwip / kTwipPerPixel);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* v = new QVBoxLayout(finestra);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(lista);
    // Never the executable's name the platform would show for an empty title.
    finestra->setWindowTitle(titoloProgramma(contesto().sessione.edizione));
    finestra->setModal(true);
    lista->installEventFilter(finestra);
    return lista;
}

void riempi(QListWidget* lista, const std::vector<QString>& righe, int selezionata)
{
    for (const QString& r : righe)
        lista->addItem(r);
    if (selezionata >= 0 && selezionata < lista->count()) {
        lista->setCurrentRow(selezionata);
        lista->scrollToItem(lista->item(selezionata));
    } else {
        lista->setCurrentRow(-1);
        lista->clearSelection();
    }
}

// The selected row, "" when none.
QString rigaScelta(const QListWidget* lista)
{
    const QList<QListWidgetItem*> scelte = lista->selectedItems();
    return scelte.isEmpty() ? QString() : scelte.first()->text();
}

// Enter and Esc on the list; any other key moves the selection.
bool tastoElenco(QEvent* e, const std::function<void()>& invio, QDialog* finestra)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        invio();
        return true;
    }
    if (k == Qt::Key_Escape) {
        contesto().consegne.sceltaricerca.clear();
        finestra->reject();
        return true;
    }
    return false;
}

}  // namespace

FinestraRicerca::FinestraRicerca(int membro, QWidget* parent) : QDialog(parent), membro_(membro)
{
    contesto().consegne.sceltaricerca.clear();
    const MembroRicerca* m = membroRicerca(membro);
    lista_ = creaLista(this, m && m->citta ? 7215 : 4095, 1980);
    const ElencoRicerca e = elencaRicerca(membro, contesto().consegne.testoricerca);
    riempi(lista_, e.righe, e.selezionata);
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { scegli(); });
}

bool FinestraRicerca::eventFilter(QObject* o, QEvent* e)
{
    if (o == lista_ && tastoElenco(e, [this] { scegli(); }, this))
        return true;
    return QDialog::eventFilter(o, e);
}

void FinestraRicerca::scegli()
{
    contesto().consegne.sceltaricerca = testoScelto(membro_, rigaScelta(lista_));
    accept();
}

FinestraPiuUsati::FinestraPiuUsati(QWidget* parent) : QDialog(parent)
{
    contesto().consegne.sceltaricerca.clear();
    lista_ = creaLista(this, 4095, 3900);
    const ElencoUsati e = elencaPiuUsati();
    riempi(lista_, e.righe, e.selezionata);
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { scegli(); });
}

bool FinestraPiuUsati::eventFilter(QObject* o, QEvent* e)
{
    if (o == lista_ && tastoElenco(e, [this] { scegli(); }, this))
        return true;
    return QDialog::eventFilter(o, e);
}

void FinestraPiuUsati::scegli()
{
    const QString riga = rigaScelta(lista_);
    if (!riga.isEmpty())
        contaScelta(riga);
    contesto().consegne.sceltaricerca = riga;
    accept();
}

QString apriRicerca(int membro, const QString& filtro, QWidget* parent)
{
    contesto().consegne.testoricerca = filtro;
    FinestraRicerca f(membro, parent);
    f.exec();
    return contesto().consegne.sceltaricerca;
}

QString apriPiuUsati(QWidget* parent)
{
    FinestraPiuUsati f(parent);
    f.exec();
    return contesto().consegne.sceltaricerca;
}

}  // namespace lumera
