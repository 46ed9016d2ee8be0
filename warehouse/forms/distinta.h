#pragma once
// The bill-of-materials windows: REGPROFI "Registrazione prodotto finito"
// (a product's rows typed, changed and registered), VISPROFI "Prodotto
// finito" (its rows with the units), ANNPROFI "Annullamento codice prodotto
// finito" and RICCOMP "Ricerca componente" (the bills that use a component).
// Every rule lives in warehouse/distinte.h.

#include "warehouse/distinte.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace lumera {

class DomandaAbbandono;
class CampoArticolo;
class CampoComponente;
class CampoImporto;

class FinestraDistinta : public QWidget {
    Q_OBJECT
public:
    explicit FinestraDistinta(QWidget* parent = nullptr);

    const DistintaInModifica& modello() const { return modello_; }
    // Leaving the product code, leaving the component code, the buttons.
    void controllaProdotto();
    void controllaComponente();
    void inserisci();
    void elimina();
    void registra();

private:
    void mostraRighe();
    void svuotaComponente();

    DistintaInModifica modello_;
    CampoArticolo* prodotto_ = nullptr;
    CampoComponente* componente_ = nullptr;
    CampoImporto* quantita_ = nullptr;
    QLabel *descrizioneProdotto_ = nullptr, *descrizioneComponente_ = nullptr;
    QListWidget* elenco_ = nullptr;
    QPushButton *inserisci_ = nullptr, *elimina_ = nullptr, *registra_ = nullptr, *annulla_ = nullptr;
    DomandaAbbandono* abbandono_ = nullptr;  // asks before typed data is dropped
};

class FinestraVistaDistinta : public QWidget {
    Q_OBJECT
public:
    explicit FinestraVistaDistinta(QWidget* parent = nullptr);
    void cerca();

private:
    CampoArticolo* codice_ = nullptr;
    QLabel* descrizione_ = nullptr;
    QListWidget* elenco_ = nullptr;
};

class FinestraAnnullaDistinta : public QDialog {
    Q_OBJECT
public:
    explicit FinestraAnnullaDistinta(QWidget* parent = nullptr);
    void controllaCodice();
    void elimina();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    CampoArticolo* codice_ = nullptr;
    QLabel* descrizione_ = nullptr;
    QPushButton *elimina_ = nullptr, *annulla_ = nullptr;
};

class FinestraImpiegoComponente : public QDialog {
    Q_OBJECT
public:
    explicit FinestraImpiegoComponente(QWidget* parent = nullptr);
    void controllaCodice();
    void cerca();

private:
    CampoComponente* codice_ = nullptr;
    QLabel* descrizione_ = nullptr;
    QListWidget* elenco_ = nullptr;
    QPushButton *ok_ = nullptr, *annulla_ = nullptr;
};

}  // namespace lumera
