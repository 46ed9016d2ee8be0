#pragma once
// The price lists' parameter panel: the list number and the article filter,
// and (for the computed list and the update) the three percentages, the
// exchange rate and the frame "Arrotondamento". The windows of the price
// lists lay it out and read the choices from it.

#include "warehouse/prezzi.h"
#include "warehouse/reports/selezione.h"

#include <QWidget>
#include <array>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace lumera {

class CampoImporto;
class CampoNumerico;

class PannelloPrezzo : public QWidget {
    Q_OBJECT
public:
    enum class Parti { Filtro, ConRegola };
    explicit PannelloPrezzo(Parti parti, QWidget* parent = nullptr);

    CampoNumerico* numero() const { return numero_; }
    QLineEdit* categoria() const { return categoria_; }
    QLineEdit* libero1() const { return libero1_; }
    QLineEdit* libero2() const { return libero2_; }
    QLineEdit* sconto(int i) const { return sconti_[size_t(i)]; }
    CampoImporto* cambio() const { return cambio_; }
    QRadioButton* arrotondamento(Arrotondamento a) const { return opzioni_[size_t(a)]; }

    // The list number within 1..50; otherwise a beep and the focus there.
    bool controllaNumero();
    int listino() const;
    SelezioneMagazzino selezione() const;
    ParametriPrezzo parametri() const;
    // The boxes in their tab order.
    std::vector<QWidget*> ordine() const;

private:
    CampoNumerico* numero_;
    QLineEdit* categoria_;
    QLineEdit* libero1_;
    QLineEdit* libero2_;
    std::array<QLineEdit*, 3> sconti_{};
    CampoImporto* cambio_ = nullptr;
    std::array<QRadioButton*, kArrotondamenti> opzioni_{};
};

}  // namespace lumera
