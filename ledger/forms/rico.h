#pragma once
// RICO, "Ricostruzione progressivi", modal: "OK" rebuilds every balance of
// the chart from the journal of the working year, the bar following the
// lines read, then closes; "&Annulla" (and Esc) closes changing nothing.

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace lumera {

class Rico : public QDialog {
    Q_OBJECT
public:
    explicit Rico(QWidget* parent = nullptr);

    QProgressBar* barra() const { return barra_; }
    QPushButton* ok() const { return ok_; }
    QPushButton* annulla() const { return annulla_; }

private:
    void ricostruisci();

    QProgressBar* barra_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

}  // namespace lumera
