#pragma once
// The three year-end registration windows, one class: "Chiusura conti
// economici" (CHE), "Chiusura conti patrimoniali" (CHP) and "Bilancio
// apertura conti patrimoniali" (BAP). Each gathers the date, the document
// number and the transit account and calls the one registration; it closes
// once the registration is done (or was done before, or had nothing to
// close) and stays open, with what was typed, after a refusal or a failure.

#include "yearend/closing.h"

#include <QDialog>

class QPushButton;

namespace lumera {

class CampoConto;
class CampoData;
class CampoNumerico;

class FinestraChiusura : public QDialog {
    Q_OBJECT
public:
    explicit FinestraChiusura(const VarianteChiusura& variante, QWidget* parent = nullptr);

    CampoData* data() const { return data_; }
    CampoNumerico* numero() const { return numero_; }
    CampoConto* transito() const { return transito_; }
    QPushButton* ok() const { return ok_; }
    QPushButton* annulla() const { return annulla_; }
    const EsitoChiusura& ultimoEsito() const { return esito_; }

    void done(int r) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool dataValida();
    void conferma();

    const VarianteChiusura& variante_;
    CampoData* data_ = nullptr;
    CampoNumerico* numero_ = nullptr;
    CampoConto* transito_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
    EsitoChiusura esito_;
    bool controllo_ = false;  // the date check is showing its message
};

}  // namespace lumera
