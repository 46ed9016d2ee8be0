#pragma once
// The windows of payment conditions, due-date schedules and reminder
// letters: thin forms over duedates/paymentterms.h, schedules.h and reminders.h.

#include "duedates/paymentterms.h"
#include "duedates/schedules.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoConto;
class CampoData;
class CampoImporto;
class CampoNumerico;

// REGPAG "Registrazione condizioni pagamento".
class FinestraCondizioni : public QWidget {
    Q_OBJECT
public:
    explicit FinestraCondizioni(QWidget* parent = nullptr);
    ControlliCondizione controlli() const { return k_; }

private:
    void applica(const ControlliCondizione& k);
    void riempiLista();
    void aggiungi();
    void elimina();
    void mostra();

    ControlliCondizione k_;
    QLineEdit* descrizione_;
    QListWidget* lista_;
    QRadioButton *rd_, *rb_;
    QRadioButton* rate_[5];
    QRadioButton* prima_[5];
    QRadioButton* giorno_[5];
    QCheckBox *fineMese_, *salta_, *dicembre_, *solo_;
};

// REGSCA "Registrazione scadenzario".
class FinestraRegistraScadenza : public QWidget {
    Q_OBJECT
public:
    explicit FinestraRegistraScadenza(QWidget* parent = nullptr);

private:
    void registra();
    QRadioButton *clienti_, *fornitori_, *rimesse_, *ricevute_;
    QLabel* etichettaNome_;
    CampoConto* nome_;
    QLineEdit* serie_;
    CampoNumerico* numero_;
    CampoData *dataFattura_, *scadenza_;
    CampoImporto* importo_;
};

// VISSCA "Scadenzario" (read only) and VARSCA "Variazione scadenzario".
class FinestraScadenzario : public QWidget {
    Q_OBJECT
public:
    FinestraScadenzario(bool variazione, QWidget* parent = nullptr);

private:
    Scadenzario scelto() const;
    void pulisci();
    void riempi();
    void varia();
    void elimina();
    void clic();

    bool variazione_;
    QRadioButton* schedari_[3];
    CampoData* dal_;
    QLabel* intestazione_;
    QListWidget* lista_;
    CampoImporto* importo_ = nullptr;
    CampoData* scadenza_ = nullptr;
};

// STSCAD "Stampa scadenzario".
class FinestraStampaScadenzario : public QWidget {
    Q_OBJECT
public:
    explicit FinestraStampaScadenzario(QWidget* parent = nullptr);

private:
    void stampa();
    QRadioButton* schedari_[3];
    QCheckBox* anteprima_;
    CampoData *dal_, *al_;
};

// SOLL "Stampa lettera di sollecito pagamenti".
class FinestraSolleciti : public QWidget {
    Q_OBJECT
public:
    explicit FinestraSolleciti(QWidget* parent = nullptr);

private:
    void stampa();
    QRadioButton *singolo_, *generale_;
    CampoConto* cliente_;
    CampoData *limite_, *dataLettera_;
    CampoNumerico* salto_;
    QLineEdit* testo_[12];
    QCheckBox* anteprima_;
};

}  // namespace lumera
