#pragma once
// The price-list prints: "Stampa listino prezzi" (STALIST) and "Stampa
// listino calcolato" (CALCLIST, with the price rule's panel and a heading).
// Modeless; after each print the fields keep their values and the focus goes
// back to the list number.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumera {

class PannelloPrezzo;

class FinestraStampaListino : public QDialog {
    Q_OBJECT
public:
    explicit FinestraStampaListino(bool calcolato, QWidget* parent = nullptr);

    PannelloPrezzo* pannello() const { return pannello_; }
    QRadioButton* descrizione(int i) const { return descrizioni_[i]; }
    QRadioButton* perCodice() const { return perCodice_; }
    QRadioButton* perDescrizione() const { return perDescrizione_; }
    QLineEdit* intestazione() const { return intestazione_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QPushButton* ok() const { return ok_; }

private:
    void stampa();

    bool calcolato_;
    PannelloPrezzo* pannello_;
    QRadioButton* descrizioni_[3] = {};
    QRadioButton* perCodice_;
    QRadioButton* perDescrizione_;
    QLineEdit* intestazione_ = nullptr;
    QCheckBox* anteprima_;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
