#pragma once
// "Verifica prima nota" (VERPN): checks that every day of the year's
// journal balances (verificaPrimaNota of ledger/journalview.h) and shows
// each unbalanced day, in date order, then "Operazione effettuata".

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace lumera {

class Verpn : public QWidget {
    Q_OBJECT
public:
    explicit Verpn(QWidget* parent = nullptr);

    QLabel* data() const { return data_; }
    QProgressBar* avanzamento() const { return avanzamento_; }
    QPushButton* ok() const { return ok_; }
    QPushButton* annulla() const { return annulla_; }

    void verifica();

private:
    QLabel* data_;
    QProgressBar* avanzamento_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

}  // namespace lumera
