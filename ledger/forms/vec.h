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

    CampoConto* nome() const { return nome_; }
    QRadioButton* partiteAperte() const { return partiteAperte_; }
    QRadioButton* storico() const { return storico_; }
    QLabel* saldo() const { return saldo_; }
    QListWidget* lista() const { return lista_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void elenca(const RicercaConto& r);

    CampoConto* nome_;
    QRadioButton* partiteAperte_;
    QRadioButton* storico_;
    QLabel* saldo_;
    QListWidget* lista_;
};

}  // namespace lumera
