#include "ledger/forms/listapc.h"

#include "ledger/charttree.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumera {

Listapc::Listapc(QWidget* parent) : QWidget(parent), treeView1_(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Struttura piano dei conti"));
    treeView1_->setHeaderHidden(true);
    treeView1_->setColumnCount(1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(treeView1_);

    // The model's children are already in their order: no sorting here.
    const std::vector<NodoPiano> nodi = alberoPianoConti();
    std::vector<QTreeWidgetItem*> voci(nodi.size(), nullptr);
    for (size_t i = 0; i < nodi.size(); ++i) {
        const NodoPiano& n = nodi[i];
        QTreeWidgetItem* voce = n.padre < 0 ? new QTreeWidgetItem(treeView1_) : new QTreeWidgetItem();
        voce->setText(0, n.testo);
        voce->setData(0, Qt::UserRole, n.chiave);
        voci[i] = voce;
    }
    for (size_t i = 0; i < nodi.size(); ++i)
        for (int f : nodi[i].figli)
            voci[i]->addChild(voci[size_t(f)]);
    if (!voci.empty())
        voci[0]->setExpanded(true);

    connect(treeView1_, &QTreeWidget::itemClicked, this, [](QTreeWidgetItem* voce) {
        if (QClipboard* c = QApplication::clipboard()) {
            c->clear();
            c->setText(voce->text(0));
        }
    });
}

}  // namespace lumera
