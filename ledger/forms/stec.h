#pragma once
// "Stampa estratto conto" (STEC): the statement of one account chosen by
// name, its open items or its whole history, followed by its year figures;
// also with the amounts in the other currency.

#include "ledger/statement.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoConto;

class Stec : public QDialog {
    Q_OBJECT
public:
    explicit Stec(QWidget* parent = nullptr);

    CampoConto* nome() const { return nome_; }
    QRadioButton* partiteAperte() const { return partiteAperte_; }
    QRadioButton* storico() const { return storico_; }
    QCheckBox* altraValuta() const { return altraValuta_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QPushButton* ok() const { return ok_; }
    const EsitoEstratto& ultimoEsito() const { return esito_; }

    void conferma();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    CampoConto* nome_;
    QRadioButton* partiteAperte_;
    QRadioButton* storico_;
    QCheckBox* altraValuta_;
    QCheckBox* anteprima_;
    QPushButton* ok_;
    QPushButton* annulla_;
    EsitoEstratto esito_;
};

}  // namespace lumera
