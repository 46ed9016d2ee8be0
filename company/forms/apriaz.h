#pragma once
// "Apertura archivi nuova azienda": new company window. Modal; closes itself
// after a successful creation (Accepted) or on "&Annulla" (Rejected); after a
// refusal it stays open with the typed values.

#include "company/forms/campiazienda.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace lumera {

class Apriaz : public QDialog {
    Q_OBJECT
public:
    explicit Apriaz(QWidget* parent = nullptr);

    QString codiceCreato() const { return codice_; }

    QLineEdit* ragioneSociale() const { return campi_.ragioneSociale; }
    QLineEdit* indirizzo() const { return campi_.indirizzo; }
    QLineEdit* citta() const { return campi_.citta; }
    QLineEdit* partitaIva() const { return campi_.partitaIva; }
    QLineEdit* anno() const { return anno_; }
    QPushButton* ok() const { return ok_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void conferma();

    CampiAzienda campi_;
    QLineEdit* anno_;
    QPushButton* ok_;
    QPushButton* annulla_;
    QString codice_;
};

}  // namespace lumera
