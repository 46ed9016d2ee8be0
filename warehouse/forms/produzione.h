#pragma once
// The production windows: REGSCACO "Registrazione scarico automatico
// componenti" (a run) and VERPROD "Verifica produzione" (how many units the
// component stock allows). Every rule lives in warehouse/produzione.h.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace lumera {

class CampoArticolo;
class CampoData;
class CampoImportoRiga;

class FinestraProduzione : public QDialog {
    Q_OBJECT
public:
    explicit FinestraProduzione(QWidget* parent = nullptr);
    void controllaProdotto();
    void conferma();

private:
    CampoArticolo* codice_ = nullptr;
    QLabel* descrizione_ = nullptr;
    CampoImportoRiga* quantita_ = nullptr;
    CampoData* data_ = nullptr;
    QCheckBox* carico_ = nullptr;
    QPushButton *ok_ = nullptr, *annulla_ = nullptr;
};

class FinestraVerificaProduzione : public QDialog {
    Q_OBJECT
public:
    explicit FinestraVerificaProduzione(QWidget* parent = nullptr);
    // The product check; true when the product has a bill.
    bool controllaProdotto();
    void conferma();

private:
    CampoArticolo* codice_ = nullptr;
    QLabel* descrizione_ = nullptr;
    QPushButton *ok_ = nullptr, *annulla_ = nullptr;
};

}  // namespace lumera
