#pragma once
// The warehouse lists' windows: "Stampa inventario" (STAINV) and "Stampa
// articoli fuori scorta" (STASCOR). Modeless; each "OK" prints with the
// choices as they stand and the window stays for the next print.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumera {

class FinestraListaMagazzino : public QDialog {
    Q_OBJECT
public:
    enum class Lista { Inventario, FuoriScorta };
    explicit FinestraListaMagazzino(Lista lista, QWidget* parent = nullptr);

    QLineEdit* categoria() const { return categoria_; }
    QLineEdit* libero1() const { return libero1_; }
    QLineEdit* libero2() const { return libero2_; }
    QRadioButton* generale() const { return generale_; }
    QRadioButton* corrente() const { return corrente_; }
    // The inventory's valuations (nullptr in the out-of-stock list).
    QRadioButton* valorizzazione(int n) const { return valorizzazioni_[n]; }
    QCheckBox* soloConEsistenza() const { return solo_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QPushButton* ok() const { return ok_; }

private:
    void stampa();

    Lista lista_;
    QLineEdit* categoria_;
    QLineEdit* libero1_;
    QLineEdit* libero2_;
    QRadioButton* valorizzazioni_[3] = {};
    QRadioButton* generale_;
    QRadioButton* corrente_;
    QCheckBox* solo_ = nullptr;
    QCheckBox* anteprima_;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
