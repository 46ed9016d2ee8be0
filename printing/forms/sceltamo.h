#pragma once
// SCELTAMO, "Scelta moduli di stampa": the layout of each document kind, in
// the home currency and in a foreign one, for the current company.

#include "printing/layout_choice.h"

#include <QDialog>
#include <array>

class QComboBox;
class QPushButton;

namespace lumera {

class Sceltamo : public QDialog {
    Q_OBJECT
public:
    explicit Sceltamo(QWidget* parent = nullptr);

    // Lists in the order of modulodellalista: 0-12 the home-currency lists of
    // the rows, 13-24 the foreign-currency lists of rows 1-12.
    QComboBox* lista(int i) const { return liste_[std::size_t(i)]; }
    QPushButton* bottoneOk() const { return ok_; }
    QPushButton* bottoneAnnulla() const { return annulla_; }

private:
    void conferma();

    SceltaModuli modello_;
    std::array<QComboBox*, kListeSceltaModulo> liste_{};
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
