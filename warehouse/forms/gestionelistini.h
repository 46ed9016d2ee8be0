#pragma once
// The windows that change the price lists: "Aggiorna listino " (AGGLIST,
// the price rule's panel), "Variazione prezzo di listino" (VARLIST, one
// article in every warehouse) and "Copia listino prezzi" (COPIALIS). Each
// change is one unit; the windows stay open for the next one.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace lumera {

class CampoArticolo;
class CampoImporto;
class CampoNumerico;
class PannelloPrezzo;

class FinestraAggiornaListino : public QDialog {
    Q_OBJECT
public:
    explicit FinestraAggiornaListino(QWidget* parent = nullptr);
    PannelloPrezzo* pannello() const { return pannello_; }
    QPushButton* ok() const { return ok_; }

private:
    void aggiorna();
    PannelloPrezzo* pannello_;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

class FinestraVariazionePrezzo : public QDialog {
    Q_OBJECT
public:
    explicit FinestraVariazionePrezzo(QWidget* parent = nullptr);
    CampoNumerico* numero() const { return numero_; }
    CampoArticolo* codice() const { return codice_; }
    QLabel* descrizione() const { return descrizione_; }
    QLabel* prezzo() const { return prezzo_; }
    CampoImporto* nuovo() const { return nuovo_; }
    QPushButton* ok() const { return ok_; }

private:
    bool numeroValido();
    void cerca();
    void varia();
    CampoNumerico* numero_;
    CampoArticolo* codice_;
    QLabel* descrizione_;
    QLabel* prezzo_;
    CampoImporto* nuovo_;
    bool digitato_ = false;  // "Nuovo prezzo" typed since the last change
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

class FinestraCopiaListino : public QDialog {
    Q_OBJECT
public:
    explicit FinestraCopiaListino(QWidget* parent = nullptr);
    CampoNumerico* da() const { return da_; }
    CampoNumerico* a() const { return a_; }
    QCheckBox* viceversa() const { return viceversa_; }
    QPushButton* ok() const { return ok_; }

private:
    void copia();
    CampoNumerico* da_;
    CampoNumerico* a_;
    QCheckBox* viceversa_;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
