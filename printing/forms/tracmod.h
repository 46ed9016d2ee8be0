#pragma once
// TRACMOD, "Stampa tracciato per modulo": prints the numbered grid of rows and
// columns used to measure pre-printed stationery.

#include "printing/surface.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace lumera {

class Tracmod : public QDialog {
    Q_OBJECT
public:
    explicit Tracmod(QWidget* parent = nullptr);

    QLineEdit* campoRighe() const { return righe_; }
    QLineEdit* campoColonne() const { return colonne_; }
    QPushButton* bottoneOk() const { return ok_; }
    QPushButton* bottoneAnnulla() const { return annulla_; }
    // The grid's own surface (the last document printed stays readable).
    const SuperficieStampa& superficie() const { return superficie_; }
    EsitoStampa ultimoEsito() const { return esito_; }

private:
    void conferma();

    QLineEdit* righe_ = nullptr;
    QLineEdit* colonne_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
    SuperficieStampa superficie_;
    EsitoStampa esito_ = EsitoStampa::InAttesa;
};

}  // namespace lumera
