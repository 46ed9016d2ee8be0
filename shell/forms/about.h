#pragma once
// "Informazioni su Lumera IV Euro": which program and version runs. The texts
// are fixed when the program is built.

#include "company/datafolder.h"
#include "core/context.h"

#include <QWidget>

class QLabel;

namespace lumera {

class Primo : public QWidget {
    Q_OBJECT
public:
    explicit Primo(Edition edizione, QWidget* parent = nullptr);
    QLabel* nome() const { return nome_; }
    QLabel* versione() const { return versione_; }

private:
    QLabel* nome_;
    QLabel* versione_;
};

}  // namespace lumera
