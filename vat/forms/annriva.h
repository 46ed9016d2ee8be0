#pragma once
// "Annullamento registrazione nel registro iva" (ANNRIVA): removes every
// line of one document from one VAT register, nothing else; the window
// closes after a cancellation.

#include "vat/registers.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoNumerico;
class CampoRegistro;

class FinestraAnnullaRegistro : public QWidget {
    Q_OBJECT
public:
    explicit FinestraAnnullaRegistro(QWidget* parent = nullptr);

    QRadioButton* acquisti() const { return acquisti_; }
    QRadioButton* vendite() const { return vendite_; }
    QRadioButton* corrispettivi() const { return corrispettivi_; }
    CampoRegistro* registro() const { return registro_; }
    CampoNumerico* numero() const { return numero_; }
    QLabel* etichettaNumero() const { return etichettaNumero_; }
    QPushButton* elimina() const { return elimina_; }

private:
    void conferma();

    QRadioButton *acquisti_, *vendite_, *corrispettivi_;
    CampoRegistro* registro_;
    CampoNumerico* numero_;
    QLabel* etichettaNumero_;
    QPushButton* elimina_;
    QPushButton* annulla_;
};

}  // namespace lumera
