#pragma once
// "Stampa parametrica di magazzino" (STAPARM): the 30 column boxes, the
// filters and the warehouse; "OK" prints the list or, with "Carica dati nel
// foglio elettronico", loads it into a fresh sheet window. Modeless; the
// choices stay for the next run.

#include "warehouse/reports/parametrica.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumera {

class FinestraStampaParametrica : public QDialog {
    Q_OBJECT
public:
    explicit FinestraStampaParametrica(QWidget* parent = nullptr);

    QLineEdit* categoria() const { return categoria_; }
    QLineEdit* libero1() const { return libero1_; }
    QLineEdit* libero2() const { return libero2_; }
    QRadioButton* generale() const { return generale_; }
    QRadioButton* corrente() const { return corrente_; }
    QCheckBox* casella(int n) const { return caselle_[size_t(n - 1)]; }  // 1 to 30
    QComboBox* listino1() const { return listino1_; }
    QComboBox* listino2() const { return listino2_; }
    QLabel* larghezza() const { return label4_; }
    QCheckBox* anteprima() const { return check1_; }
    QCheckBox* foglio() const { return check3_; }
    QPushButton* ok() const { return ok_; }

    RichiestaParametrica richiesta() const;
    void conferma();

private:
    QLineEdit* categoria_;
    QLineEdit* libero1_;
    QLineEdit* libero2_;
    QRadioButton* generale_ = nullptr;
    QRadioButton* corrente_ = nullptr;
    std::array<QCheckBox*, kColonneParametriche> caselle_{};
    QComboBox* listino1_ = nullptr;
    QComboBox* listino2_ = nullptr;
    QLabel* label4_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
