#pragma once
// The stock movements of a date range: "Stampa movimenti di magazzino"
// (STAMOVM, printed) and "Inserimento movimenti di magazzino nel foglio
// elettronico" (STAMOVM2, into a fresh sheet, with the article filters and
// F9 in the account field). Modeless; the choices stay for the next run.

#include "warehouse/reports/movimenti.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoArticolo;
class CampoConto;
class CampoData;

class FinestraStampaMovimenti : public QDialog {
    Q_OBJECT
public:
    enum class Uscita { Stampa, Foglio };
    explicit FinestraStampaMovimenti(Uscita uscita, QWidget* parent = nullptr);

    CampoData* dalla() const { return dalla_; }
    CampoData* alla() const { return alla_; }
    CampoArticolo* articolo() const { return articolo_; }
    QLabel* descrizione() const { return label5_; }
    CampoConto* conto() const { return conto_; }
    QLabel* etichettaConto() const { return label4_; }
    // Option1 ... Option8, then Option11 ("Carico da produzione").
    QRadioButton* tipo(int n) const { return tipi_[size_t(n)]; }
    QRadioButton* generale() const { return generale_; }
    QRadioButton* corrente() const { return corrente_; }
    QLineEdit* filtro(int n) const { return filtri_.empty() ? nullptr : filtri_[size_t(n)]; }  // text5..7
    QCheckBox* anteprima() const { return anteprima_; }
    QPushButton* ok() const { return ok_; }

    void conferma();

private:
    void sceltoTipo(int n);
    bool leggiDate(SelezioneMovimenti& s);

    Uscita uscita_;
    CampoData* dalla_;
    CampoData* alla_;
    CampoArticolo* articolo_;
    QLabel* label5_;
    CampoConto* conto_;
    QLabel* label4_;
    std::vector<QRadioButton*> tipi_;
    QRadioButton* generale_ = nullptr;
    QRadioButton* corrente_ = nullptr;
    std::vector<QLineEdit*> filtri_;
    QCheckBox* anteprima_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
