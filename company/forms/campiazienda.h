#pragma once
// Pieces shared by the company windows: the four registry fields of a
// company (name, address, city, VAT number), each as long as the registry
// holds, with their captions in a form.

#include "company/newcompany.h"

class QFormLayout;
class QLineEdit;
class QWidget;

namespace lumera {

struct CampiAzienda {
    // Creates the fields as children of `finestra`, in tab order.
    explicit CampiAzienda(QWidget* finestra);

    DatiAzienda dati() const;
    void mostra(const DatiAzienda& d);

    QLineEdit* const ragioneSociale;
    QLineEdit* const indirizzo;
    QLineEdit* const citta;
    QLineEdit* const partitaIva;
    // The four rows; a window may add its own below them.
    QFormLayout* const form;
};

}  // namespace lumera
