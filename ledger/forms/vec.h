#pragma once
// "Estratto Conto" (vec): the statement of a customer, supplier or agent,
// its open items or its whole history, built each time the name field is
// left. Reads only; Esc closes it.

#include <QWidget>

class QLabel;
class QListWidget;
class QRadioButton;

namespace lumera {

class CampoConto;
struct RicercaConto;

class Vec : public QWidget {
    Q_OBJECT
public:
    explicit Vec(QWidget* parent = nullptr);

    CampoConto* nome() const { return text1_; }
    QRadioButton* partiteAperte() const { return option1_; }
    QRadioButton* storico() const { return option2_; }
    QLabel* saldo() const { return label5_; }
    QListWidget* lista() const { return list1_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void elenca(const RicercaConto& r);

    CampoConto* text1_;
    QRadioButton* option1_;
    QRadioButton* option2_;
    QLabel* label5_;
    QListWidget* list1_;
};

}  // namespace lumera
