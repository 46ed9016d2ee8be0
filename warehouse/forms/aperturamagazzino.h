#pragma once
// APMAG, "Apertura nuovo magazzino": modal; shows the number the new
// warehouse takes; "OK" opens it (apriMagazzino() of warehouse/magazzini.h,
// which takes the number again under the counter's lock) and closes.

#include <QDialog>

class QLabel;
class QPushButton;

namespace lumera {

class FinestraAperturaMagazzino : public QDialog {
    Q_OBJECT
public:
    explicit FinestraAperturaMagazzino(QWidget* parent = nullptr);

    // "OK".
    void conferma();

private:
    void mostraNumero(int n);

    QLabel* etichetta_ = nullptr;
    QPushButton *ok_ = nullptr, *annulla_ = nullptr;
};

}  // namespace lumera
