#pragma once
// "Conversione Lifo in Euro" (LIFO5, Lire edition): "OK" converts the
// working year's LIFO layers to Euro and closes, "&Annulla" closes with
// nothing opened.

#include <QDialog>

class QPushButton;

namespace lumera {

class FinestraConversioneLifo : public QDialog {
    Q_OBJECT
public:
    explicit FinestraConversioneLifo(QWidget* parent = nullptr);
    QPushButton* ok() const { return ok_; }
    QPushButton* annulla() const { return annulla_; }

private:
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
