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

    QLabel* data() const { return label1_; }
    QProgressBar* avanzamento() const { return progressBar1_; }
    QPushButton* ok() const { return command1_; }
    QPushButton* annulla() const { return command2_; }

    void verifica();

private:
    QLabel* label1_;
    QProgressBar* progressBar1_;
    QPushButton* command1_;
    QPushButton* command2_;
};

}  // namespace lumera
