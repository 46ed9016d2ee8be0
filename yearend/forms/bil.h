#pragma once
// "Stampa Bilancio" (BIL): the source of the rows (the chart's balances or
// the journal up to a date), the other currency and the preview; "OK"
// prints the balance sheet and closes the window.

#include "yearend/balancesheet.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoData;

class FinestraStampaBilancio : public QDialog {
    Q_OBJECT
public:
    explicit FinestraStampaBilancio(QWidget* parent = nullptr);

    QCheckBox* altraValuta() const { return altraValuta_; }  // "Importi in Lire" / "Importi in Euro"
    QRadioButton* dalPiano() const { return dalPiano_; }
    QRadioButton* daiMovimenti() const { return daiMovimenti_; }
    CampoData* data() const { return data_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QPushButton* ok() const { return ok_; }
    QPushButton* annulla() const { return annulla_; }
    const EsitoBilancio& ultimoEsito() const { return esito_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool dataValida();
    void conferma();

    QCheckBox* altraValuta_ = nullptr;
    QRadioButton* dalPiano_ = nullptr;
    QRadioButton* daiMovimenti_ = nullptr;
    CampoData* data_ = nullptr;
    QCheckBox* anteprima_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
    EsitoBilancio esito_;
    bool controllo_ = false;  // the date check is showing its message
};

}  // namespace lumera
