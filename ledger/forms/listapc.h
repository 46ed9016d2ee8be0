#pragma once
// "Struttura piano dei conti" (LISTAPC): the chart as a tree, built when the
// window opens. Clicking a node puts its text on the clipboard.

#include <QWidget>

class QTreeWidget;

namespace lumera {

class Listapc : public QWidget {
    Q_OBJECT
public:
    explicit Listapc(QWidget* parent = nullptr);
    QTreeWidget* albero() const { return treeView1_; }

private:
    QTreeWidget* treeView1_;
};

}  // namespace lumera
