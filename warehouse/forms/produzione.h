#pragma once
// The production windows: REGSCACO "Registrazione scarico automatico
// componenti" (a run), VERPROD "Verifica produzione" (how many units the
// component stock allows), STAPROFI "Stampa prodotto finito" and COMMESSA
// "Commessa di produzione" (a bill printed for one unit or for a quantity to
// produce). Every rule lives in warehouse/produzione.h and
// warehouse/reports/schedaprodotto.h.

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

class FinestraSchedaProdotto : public QDialog {
    Q_OBJECT
public:
    FinestraSchedaProdotto(bool commessa, QWidget* parent = nullptr);
    void controllaProdotto();
    void stampa();

private:
    bool commessa_;
    CampoArticolo* codice_ = nullptr;
    QLabel* descrizione_ = nullptr;
    CampoImportoRiga* quantita_ = nullptr;
    QCheckBox *valori_ = nullptr, *asterischi_ = nullptr, *anteprima_ = nullptr;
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
