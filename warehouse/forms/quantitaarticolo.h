#pragma once
// REGES "Variazione esistenza iniziale" and REGSM "Variazione scorta
// minima": one form, two variants. The code box shows the article's
// description and current value when left; "OK" sets the new value
// (warehouse/movimentimanuali.h) and clears the window for the next article.

#include <QWidget>

class QLabel;
class QPushButton;

namespace lumera {

enum class QuantitaArticolo;  // warehouse/movimentimanuali.h
class CampoArticolo;
class CampoImporto;

class FinestraQuantitaArticolo : public QWidget {
    Q_OBJECT
public:
    FinestraQuantitaArticolo(QuantitaArticolo quale, QWidget* parent = nullptr);

    QuantitaArticolo quale() const { return quale_; }
    // Leaving the code box.
    void cerca();
    // "OK".
    void conferma();

private:
    void svuota();

    QuantitaArticolo quale_;
    CampoArticolo* codice_ = nullptr;
    QLabel *descrizione_ = nullptr, *attuale_ = nullptr;
    CampoImporto* valore_ = nullptr;
    QPushButton *ok_ = nullptr, *annulla_ = nullptr;
};

}  // namespace lumera
