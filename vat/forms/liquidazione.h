#pragma once
// The VAT settlement windows: the previous year's credit (REGCRED), the VAT
// position on screen (VIVA), the periodic settlement (LIQIVA), the year's
// (LIQIVA1) and one register's (LIQIVASR); the rules live in
// vat/settlement.h and vat/settlementprint.h.

#include <QDialog>
#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoImporto;
class CampoNumerico;
class CampoRegistro;
struct RichiestaLiquidazione;

// The receipts amount to ventilate and the codes kept out of its base, shown
// only while `comando` is ticked; hidden boxes keep their text.
class BoxVentilazione {
public:
    // `nomi`: the object names of the amount's label, the codes' label and
    // the code boxes ("%1" their number, 4 to 8).
    BoxVentilazione(QCheckBox* comando, QBoxLayout* dove, const std::array<const char*, 3>& nomi);
    void mostra(bool on);
    // Takes the typed amount and fills the request's ventilation fields.
    void riempi(RichiestaLiquidazione& r, bool ventilazione) const;
    CampoImporto* importo() const { return importo_; }
    QLineEdit* escluso(int n) const { return esclusi_[size_t(n)]; }

private:
    QLabel* etichettaImporto_;
    QLabel* etichettaEsclusi_;
    CampoImporto* importo_;
    std::array<QLineEdit*, 5> esclusi_{};
};

class FinestraCreditoIva : public QWidget {
    Q_OBJECT
public:
    explicit FinestraCreditoIva(QWidget* parent = nullptr);
    CampoNumerico* importo() const { return importo_; }
    QPushButton* ok() const { return ok_; }
    QPushButton* annulla() const { return annulla_; }

private:
    CampoNumerico* importo_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

// The month and quarter choice the position and the settlement share.
class SceltaPeriodoIva : public QWidget {
    Q_OBJECT
public:
    explicit SceltaPeriodoIva(QWidget* parent = nullptr);
    bool trimestrale() const;
    int periodo() const;  // the month, or the quarter when quarterly
    QRadioButton* mensile() const { return mensile_; }
    QRadioButton* trimestraleScelta() const { return trimestrale_; }
    QRadioButton* mese(int m) const { return mesi_[size_t(m - 1)]; }
    QRadioButton* trimestre(int q) const { return trimestri_[size_t(q - 1)]; }
    QGroupBox* riquadroMesi() const { return riquadroMesi_; }
    QGroupBox* riquadroTrimestri() const { return riquadroTrimestri_; }

private:
    QRadioButton* mensile_;
    QRadioButton* trimestrale_;
    std::array<QRadioButton*, 12> mesi_{};
    std::array<QRadioButton*, 4> trimestri_{};
    QGroupBox* riquadroMesi_;
    QGroupBox* riquadroTrimestri_;
};

class FinestraSituazioneIva : public QWidget {
    Q_OBJECT
public:
    explicit FinestraSituazioneIva(QWidget* parent = nullptr);
    SceltaPeriodoIva* periodo() const { return periodo_; }
    QPushButton* ok() const { return ok_; }
    // Label5 and the values Label6..Label10.
    QLabel* esito() const { return esito_; }
    QLabel* valore(int n) const { return valori_[size_t(n)]; }

private:
    void calcola();

    SceltaPeriodoIva* periodo_;
    QPushButton* ok_;
    QPushButton* annulla_;
    QLabel* esito_;
    std::array<QLabel*, 5> valori_{};
};

class FinestraLiquidazioneIva : public QWidget {
    Q_OBJECT
public:
    explicit FinestraLiquidazioneIva(QWidget* parent = nullptr);
    SceltaPeriodoIva* periodo() const { return periodo_; }
    QCheckBox* definitiva() const { return definitiva_; }
    QCheckBox* ventilazione() const { return ventilazione_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QCheckBox* intestazione() const { return intestazione_; }
    QCheckBox* arrotonda() const { return arrotonda_; }
    CampoImporto* importo() const { return box_->importo(); }
    QLineEdit* escluso(int n) const { return box_->escluso(n); }
    QLineEdit* nota(int n) const { return n == 1 ? nota1_ : nota2_; }
    QPushButton* ok() const { return ok_; }

private:
    void conferma();

    SceltaPeriodoIva* periodo_;
    QCheckBox* definitiva_;
    QCheckBox* ventilazione_;
    QCheckBox* anteprima_;
    QCheckBox* intestazione_;
    QCheckBox* arrotonda_ = nullptr;
    std::unique_ptr<BoxVentilazione> box_;
    QLineEdit* nota1_;
    QLineEdit* nota2_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

// The year's settlement: modal, one "OK" prints and closes it.
class FinestraLiquidazioneAnnuale : public QDialog {
    Q_OBJECT
public:
    explicit FinestraLiquidazioneAnnuale(QWidget* parent = nullptr);
    QLabel* titolo() const { return titolo_; }
    QCheckBox* intestazione() const { return intestazione_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QCheckBox* ventilazione() const { return ventilazione_; }
    QCheckBox* arrotonda() const { return arrotonda_; }
    CampoImporto* importo() const { return box_->importo(); }
    QLineEdit* escluso(int n) const { return box_->escluso(n); }
    QPushButton* ok() const { return ok_; }
    QPushButton* annulla() const { return annulla_; }

private:
    void conferma();

    QLabel* titolo_;
    QCheckBox* intestazione_;
    QCheckBox* anteprima_;
    QCheckBox* ventilazione_;
    QCheckBox* arrotonda_ = nullptr;
    std::unique_ptr<BoxVentilazione> box_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

// One register's month or quarter.
class FinestraLiquidazioneRegistro : public QWidget {
    Q_OBJECT
public:
    explicit FinestraLiquidazioneRegistro(QWidget* parent = nullptr);
    SceltaPeriodoIva* periodo() const { return periodo_; }
    CampoRegistro* registro() const { return registro_; }
    QLineEdit* nota(int n) const { return n == 1 ? nota1_ : nota2_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QCheckBox* intestazione() const { return intestazione_; }
    QPushButton* ok() const { return ok_; }
    QPushButton* annulla() const { return annulla_; }

private:
    void conferma();

    SceltaPeriodoIva* periodo_;
    CampoRegistro* registro_;
    QLineEdit* nota1_;
    QLineEdit* nota2_;
    QCheckBox* anteprima_;
    QCheckBox* intestazione_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

}  // namespace lumera
