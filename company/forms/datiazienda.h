#pragma once
// "Variazione dati aziendali": the registry data of the company in use.
// Not modal (the main window shows it as a child window). After a successful
// save it emits ragioneSocialeCambiata() (status-bar panel 8) and closes.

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

    QLineEdit* ragioneSociale() const { return text1_; }
    QLineEdit* indirizzo() const { return text2_; }
    QLineEdit* citta() const { return text3_; }
    QLineEdit* partitaIva() const { return text4_; }
    QPushButton* ok() const { return command1_; }

signals:
    void ragioneSocialeCambiata(const QString& nome);

private:
    void conferma();

    VmxHandle dataz_;
    QString nomeCaricato_;
    QLineEdit* text1_;
    QLineEdit* text2_;
    QLineEdit* text3_;
    QLineEdit* text4_;
    QPushButton* command1_;
    QPushButton* command2_;
};

}  // namespace lumera
