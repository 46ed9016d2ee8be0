#pragma once
// "Variazione dati aziendali": the registry data of the company in use.
// Not modal (the main window shows it as a child window). After a successful
// save it emits ragioneSocialeCambiata() (status-bar panel 8) and closes.

#include "company/forms/campiazienda.h"
#include "core/engine/vmx.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace lumera {

class Regdati : public QDialog {
    Q_OBJECT
public:
    // `dataz` is the open registry; the company is the working context's.
    explicit Regdati(VmxHandle dataz, QWidget* parent = nullptr);

    QLineEdit* ragioneSociale() const { return campi_.ragioneSociale; }
    QLineEdit* indirizzo() const { return campi_.indirizzo; }
    QLineEdit* citta() const { return campi_.citta; }
    QLineEdit* partitaIva() const { return campi_.partitaIva; }
    QPushButton* ok() const { return ok_; }

signals:
    void ragioneSocialeCambiata(const QString& nome);

private:
    void conferma();

    VmxHandle dataz_;
    QString nomeCaricato_;
    CampiAzienda campi_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

}  // namespace lumera
