#pragma once
// The three journal print windows, one class: "Stampa Prima Nota" (STMC),
// "Stampa controllo Prima Nota" (STMC1) and "Stampa giornale di contabilità"
// (STGC). Each gathers its input and calls the one journal print; the window
// closes once a print is done.

#include "ledger/journalprint.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace lumera {

class CampoData;
class CampoNumerico;

class FinestraStampaGiornale : public QDialog {
    Q_OBJECT
public:
    explicit FinestraStampaGiornale(const VarianteGiornale& variante, QWidget* parent = nullptr);

    CampoData* dallaData() const { return dallaData_; }
    CampoData* allaData() const { return allaData_; }
    CampoNumerico* numero() const { return numero_; }  // "Dal numero:" or "Numero progr.:"
    QLabel* ultimaStampa() const { return ultimaStampa_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QCheckBox* intestazione() const { return intestazione_; }
    QCheckBox* definitiva() const { return definitiva_; }
    QPushButton* ok() const { return ok_; }
    QPushButton* annulla() const { return annulla_; }
    const EsitoGiornale& ultimoEsito() const { return esito_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void conferma();
    void lasciaDalla();
    void lasciaAlla();

    const VarianteGiornale& variante_;
    CampoData* dallaData_ = nullptr;
    CampoData* allaData_ = nullptr;
    CampoNumerico* numero_ = nullptr;
    QLabel* ultimaStampa_ = nullptr;
    QCheckBox* anteprima_ = nullptr;
    QCheckBox* intestazione_ = nullptr;
    QCheckBox* definitiva_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
    EsitoGiornale esito_;
    bool controllo_ = false;  // a date check is showing its message
};

}  // namespace lumera
