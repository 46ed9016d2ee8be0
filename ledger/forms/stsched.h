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

    CampoConto* conto() const { return conto_; }
    CampoData* dallaData() const { return dallaData_; }
    CampoData* allaData() const { return allaData_; }
    QRadioButton* scelta(SceltaSchede s) const;
    QCheckBox* soloConSaldo() const { return soloConSaldo_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QCheckBox* altraValuta() const { return altraValuta_; }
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

    CampoConto* conto_;
    CampoData* dallaData_;
    CampoData* allaData_;
    QRadioButton* opzioni_[4];
    QCheckBox* soloConSaldo_;
    QCheckBox* anteprima_;
    QCheckBox* altraValuta_;
    QPushButton* ok_;
    QPushButton* annulla_;
    EsitoSchede esito_;
    bool controllo_ = false;  // a date check is showing its message
};

}  // namespace lumera
