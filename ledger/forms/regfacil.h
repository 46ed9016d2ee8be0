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

    CampoConto* sottoconto() const { return sottoconto_; }
    QListWidget* elenco() const { return elenco_; }
    QPushButton* inserisci() const { return inserisci_; }
    QPushButton* elimina() const { return elimina_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void inserisciVoce();
    void eliminaVoce();

    CampoConto* sottoconto_;
    QListWidget* elenco_;
    QPushButton* inserisci_;
    QPushButton* elimina_;
    QPushButton* annulla_;
};

}  // namespace lumera
