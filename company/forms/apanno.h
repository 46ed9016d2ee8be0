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
    QLabel* etichetta() const { return label1_; }
    QCheckBox* convertiInEuro() const { return check1_; }  // nullptr in the Euro edition
    QPushButton* ok() const { return command1_; }

private:
    void conferma();

    QString anno_;
    QLabel* label1_;
    QCheckBox* check1_ = nullptr;
    QPushButton* command1_;
    QPushButton* command2_;
};

}  // namespace lumera
