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

    QRadioButton* alfabetico() const { return alfabetico_; }
    QRadioButton* perMastro() const { return perMastro_; }
    QCheckBox* clienti() const { return clienti_; }
    QCheckBox* fornitori() const { return fornitori_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QPushButton* ok() const { return ok_; }

private:
    void stampa();

    QRadioButton* alfabetico_;
    QRadioButton* perMastro_;
    QCheckBox* clienti_;
    QCheckBox* fornitori_;
    QCheckBox* anteprima_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

}  // namespace lumera
