#pragma once
// TRASMAG, "Trasferimento articoli da un magazzino all'altro": two
// warehouse lists, the article (looked up in the working warehouse) and the
// quantity; "&Registra" hands them to trasferisci() (warehouse/magazzini.h)
// and empties the article line, the two warehouses staying chosen.

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace lumera {

class CampoArticolo;
class CampoImporto;

class FinestraTrasferimento : public QWidget {
    Q_OBJECT
public:
    explicit FinestraTrasferimento(QWidget* parent = nullptr);

    // Leaving the code box.
    void cerca();
    // "&Registra".
    void registra();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QComboBox *da_ = nullptr, *a_ = nullptr;
    CampoArticolo* codice_ = nullptr;
    QLabel* descrizione_ = nullptr;
    CampoImporto* quantita_ = nullptr;
    QPushButton *registra_ = nullptr, *annulla_ = nullptr;
};

}  // namespace lumera
