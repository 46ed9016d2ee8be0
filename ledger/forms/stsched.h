#pragma once
// "Stampa scheda contabile" (STSCHED): account cards between two dates, for
// one account or for every sub-account, customer, or supplier and agent;
// also with the amounts in the other currency. The window gathers the input
// and calls the card print.

#include "ledger/accountcard.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoConto;
class CampoData;

class Stsched : public QDialog {
    Q_OBJECT
public:
    explicit Stsched(QWidget* parent = nullptr);

    CampoConto* conto() const { return text1_; }
    CampoData* dallaData() const { return text2_; }
    CampoData* allaData() const { return text3_; }
    QRadioButton* scelta(SceltaSchede s) const;
    QCheckBox* soloConSaldo() const { return check1_; }
    QCheckBox* anteprima() const { return check2_; }
    QCheckBox* altraValuta() const { return check3_; }
    QPushButton* ok() const { return ok_; }
    QPushButton* annulla() const { return annulla_; }
    const EsitoSchede& ultimoEsito() const { return esito_; }

    void conferma();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void lasciaDalla();
    void lasciaAlla();
    SceltaSchede sceltaCorrente() const;

    CampoConto* text1_;
    CampoData* text2_;
    CampoData* text3_;
    QRadioButton* opzioni_[4];
    QCheckBox* check1_;
    QCheckBox* check2_;
    QCheckBox* check3_;
    QPushButton* ok_;
    QPushButton* annulla_;
    EsitoSchede esito_;
    bool controllo_ = false;  // a date check is showing its message
};

}  // namespace lumera
