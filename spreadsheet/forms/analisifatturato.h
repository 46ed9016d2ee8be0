#pragma once
// "Carica dati foglio elettronico" (CARFOGL): the turnover analyses of the
// sheet window's "Carica dati". Modal; "OK" reads every year the analysis
// needs, then clears the sheet and writes it (and the chart for the monthly
// analyses), hides "Grafico" and closes.

#include <QDialog>
#include <vector>

class QPushButton;
class QRadioButton;

namespace lumera {

class FinestraAnalisiFatturato : public QDialog {
    Q_OBJECT
public:
    explicit FinestraAnalisiFatturato(QWidget* parent = nullptr);

    // Option1 ... Option9.
    QRadioButton* opzione(int n) const { return opzioni_[size_t(n)]; }
    QPushButton* ok() const { return ok_; }

    void conferma();

private:
    std::vector<QRadioButton*> opzioni_;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
