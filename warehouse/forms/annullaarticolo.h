#pragma once
// ANNMAG: deletes an article from every warehouse. The code box takes F5
// and F6 (the lists, then the code checked at once); leaving it shows the
// article's description; "&Elimina" deletes (warehouse/articles.h) and
// empties the window for the next code.

#include <QDialog>

class QLabel;
class QPushButton;

namespace lumera {

class CampoArticolo;

class FinestraAnnullaArticolo : public QDialog {
    Q_OBJECT
public:
    explicit FinestraAnnullaArticolo(QWidget* parent = nullptr);

    // Leaving the code box: the description, or a beep and the focus back.
    void controllaCodice();
    // "&Elimina".
    void elimina();

private:
    CampoArticolo* codice_;
    QLabel* descrizione_;
    QPushButton *elimina_, *annulla_;
};

}  // namespace lumera
