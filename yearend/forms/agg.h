#pragma once
// "Aggiornamento saldi iniziali" (agg): the previous year's balances taken
// over as the working year's opening balances, converted from Lire when
// asked (Euro edition). Closes after the run, stays open when the
// conversion is not confirmed.

#include "yearend/openingbalances.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace lumera {

class FinestraAggiornamentoSaldi : public QDialog {
    Q_OBJECT
public:
    explicit FinestraAggiornamentoSaldi(QWidget* parent = nullptr);

    QLabel* annoPrecedente() const { return annoPrecedente_; }
    QLabel* annoLavoro() const { return annoLavoro_; }
    QCheckBox* converti() const { return converti_; }  // none in the Lire edition
    QPushButton* ok() const { return ok_; }
    QPushButton* annulla() const { return annulla_; }
    EsitoAggiornamentoSaldi ultimoEsito() const { return esito_; }

private:
    void conferma();

    QLabel* annoPrecedente_ = nullptr;
    QLabel* annoLavoro_ = nullptr;
    QCheckBox* converti_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
    EsitoAggiornamentoSaldi esito_ = EsitoAggiornamentoSaldi::Fallito;
};

}  // namespace lumera
