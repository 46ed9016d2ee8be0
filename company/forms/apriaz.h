#pragma once
// "Apertura archivi nuova azienda": new company window. Modal; closes itself
// after a successful creation (Accepted) or on "&Annulla" (Rejected); after a
// refusal it stays open with the typed values.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace lumera {

class Apriaz : public QDialog {
    Q_OBJECT
public:
    explicit Apriaz(QWidget* parent = nullptr);

    QString codiceCreato() const { return codice_; }

    QLineEdit* ragioneSociale() const { return text1_; }
    QLineEdit* indirizzo() const { return text2_; }
    QLineEdit* citta() const { return text3_; }
    QLineEdit* partitaIva() const { return text4_; }
    QLineEdit* anno() const { return text5_; }
    QPushButton* ok() const { return command1_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void conferma();

    QLineEdit* text1_;
    QLineEdit* text2_;
    QLineEdit* text3_;
    QLineEdit* text4_;
    QLineEdit* text5_;
    QPushButton* command1_;
    QPushButton* command2_;
    QString codice_;
};

}  // namespace lumera
