#pragma once
// "Elenco sottoconti più usati" (REGFACIL): keeps the list that F9 opens.
// Sottoconti, customers, suppliers and agents are put on it by name and
// taken off it; a new one starts with no uses, one already there keeps its.

#include <QWidget>

class QListWidget;
class QPushButton;

namespace lumera {

class CampoConto;

class Regfacil : public QWidget {
    Q_OBJECT
public:
    explicit Regfacil(QWidget* parent = nullptr);

    CampoConto* sottoconto() const { return text1_; }
    QListWidget* elenco() const { return list1_; }
    QPushButton* inserisci() const { return command1_; }
    QPushButton* elimina() const { return command2_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void inserisciVoce();
    void eliminaVoce();

    CampoConto* text1_;
    QListWidget* list1_;
    QPushButton* command1_;
    QPushButton* command2_;
    QPushButton* command3_;
};

}  // namespace lumera
