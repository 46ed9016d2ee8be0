#pragma once
// The three register print windows, one class: "Stampa registro iva
// vendite" (STRIV), "... acquisti" (STRIA), "... corrispettivi" (STRIC).
// Each gathers the register, the month and the options and calls the one
// register print; the window closes once a print is done.

#include "vat/registerprint.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoRegistro;

class FinestraStampaRegistroIva : public QDialog {
    Q_OBJECT
public:
    explicit FinestraStampaRegistroIva(RegistroIva tipo, QWidget* parent = nullptr);

    CampoRegistro* registro() const { return registro_; }
    QLabel* ultimoMese() const { return ultimoMese_; }  // none for receipts
    QRadioButton* mese(int n) const { return mesi_[size_t(n - 1)]; }
    QCheckBox* definitiva() const { return definitiva_; }  // none for receipts
    QCheckBox* anteprima() const { return anteprima_; }
    QCheckBox* intestazione() const { return intestazione_; }
    QPushButton* ok() const { return ok_; }
    const EsitoRegistroIva& ultimoEsito() const { return esito_; }

private:
    void mostraUltimoMese(int posizione);
    void conferma();

    RegistroIva tipo_;
    CampoRegistro* registro_ = nullptr;
    QLabel* ultimoMese_ = nullptr;
    std::array<QRadioButton*, 12> mesi_{};
    QCheckBox* definitiva_ = nullptr;
    QCheckBox* anteprima_ = nullptr;
    QCheckBox* intestazione_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
    EsitoRegistroIva esito_;
};

}  // namespace lumera
