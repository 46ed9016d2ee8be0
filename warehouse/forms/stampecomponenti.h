#pragma once
// The component prints' windows: STAMAGCO "Stampa magazzino componenti",
// STASCOCO "Stampa componenti fuori scorta" and STAINVCO "Stampa inventario
// componenti" (one widget, the category and the preview; the inventory's
// valuation), and STAMOVCO "Stampa movimenti componenti" (a date range and
// a component). Modeless; each "OK" prints and the window stays. Every rule
// lives in warehouse/reports/stampecomponenti.h.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumera {

enum class StampaComponenti;
class CampoComponente;
class CampoData;

class FinestraStampaComponenti : public QDialog {
    Q_OBJECT
public:
    explicit FinestraStampaComponenti(StampaComponenti tipo, QWidget* parent = nullptr);
    void stampa();

private:
    StampaComponenti tipo_;
    QLineEdit* categoria_ = nullptr;
    QRadioButton *medio_ = nullptr, *acquisto_ = nullptr;
    QCheckBox* anteprima_ = nullptr;
    QPushButton *ok_ = nullptr, *annulla_ = nullptr;
};

class FinestraStampaMovimentiComponenti : public QDialog {
    Q_OBJECT
public:
    explicit FinestraStampaMovimentiComponenti(QWidget* parent = nullptr);
    void stampa();

private:
    CampoData *dalla_ = nullptr, *alla_ = nullptr;
    CampoComponente* codice_ = nullptr;
    QCheckBox* anteprima_ = nullptr;
    QPushButton *ok_ = nullptr, *annulla_ = nullptr;
};

}  // namespace lumera
