#pragma once
// "Apertura archivi nuovo anno": opens the year after the working year for
// the company in use. Modal; closes itself after OK whatever the outcome, or
// on "&Annulla". The Lire edition shows the box "Converti in Euro".

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace lumera {

class Apanno : public QDialog {
    Q_OBJECT
public:
    explicit Apanno(QWidget* parent = nullptr);

    QString nuovoAnno() const { return anno_; }
    QLabel* etichetta() const { return etichetta_; }
    QCheckBox* convertiInEuro() const { return convertiInEuro_; }  // nullptr in the Euro edition
    QPushButton* ok() const { return ok_; }

private:
    void conferma();

    QString anno_;
    QLabel* etichetta_;
    QCheckBox* convertiInEuro_ = nullptr;
    QPushButton* ok_;
    QPushButton* annulla_;
};

}  // namespace lumera
