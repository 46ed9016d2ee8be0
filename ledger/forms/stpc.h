#pragma once
// "Stampa Piano dei Conti" (STPC): the chart in alphabetical order or by
// mastro, customers and suppliers when asked, to the printer or the preview.
// One "OK" prints and closes the window.

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace lumera {

class Stpc : public QDialog {
    Q_OBJECT
public:
    explicit Stpc(QWidget* parent = nullptr);

    QRadioButton* alfabetico() const { return option1_; }
    QRadioButton* perMastro() const { return option2_; }
    QCheckBox* clienti() const { return check1_; }
    QCheckBox* fornitori() const { return check2_; }
    QCheckBox* anteprima() const { return check3_; }
    QPushButton* ok() const { return command1_; }

private:
    void stampa();

    QRadioButton* option1_;
    QRadioButton* option2_;
    QCheckBox* check1_;
    QCheckBox* check2_;
    QCheckBox* check3_;
    QPushButton* command1_;
    QPushButton* command2_;
};

}  // namespace lumera
