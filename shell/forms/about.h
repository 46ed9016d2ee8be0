#pragma once
// "Informazioni su Lumera IV Euro": which program and version runs. The texts
// are fixed when the program is built.

#include "core/context.h"

#include <QWidget>

class QLabel;

namespace lumera {

QString versioneProgramma(Edition edizione);  // "Versione 4.0.21"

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
