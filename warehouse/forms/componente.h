#pragma once
// The component windows: REGCOMPO "Registrazione componente" and VARCOMPO
// "Variazione componente" (one widget, the change adds the lookup and
// "&Elimina"), and the card VISCOMPO "Componente ". Every rule lives in
// warehouse/componenti.h; the boxes keep the names the forms have always had.

#include "warehouse/componenti.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lumera {

class DomandaAbbandono;
class CampoComponente;
class CampoImporto;

class FinestraComponente : public QWidget {
    Q_OBJECT
public:
    FinestraComponente(bool variazione, QWidget* parent = nullptr);

    bool variazione() const { return variazione_; }
    // The component of VARCOMPO's last successful lookup ("" when none).
    QString codiceCaricato() const { return codiceCaricato_; }

    SchedaComponente scheda() const;
    // "&Registra", "&Elimina", the lookup of VARCOMPO.
    void registra();
    void elimina();
    void cerca();

private:
    void svuota(bool codiceCompreso);
    void lasciatoCodice();

    bool variazione_;
    QString codiceCaricato_;
    CampoComponente* codice_ = nullptr;
    QLineEdit *descrizione_ = nullptr, *categoria_ = nullptr, *unita_ = nullptr;
    CampoImporto *prezzo_ = nullptr, *iniziale_ = nullptr, *minima_ = nullptr;
    QPushButton *registra_ = nullptr, *annulla_ = nullptr, *elimina_ = nullptr;
    DomandaAbbandono* abbandono_ = nullptr;  // asks before typed data is dropped
};

class FinestraSchedaComponente : public QWidget {
    Q_OBJECT
public:
    explicit FinestraSchedaComponente(QWidget* parent = nullptr);

    // The lookup of the code box.
    void cerca();

private:
    CampoComponente* codice_ = nullptr;
    QLabel *descrizione_, *categoria_, *unita_, *prezzo_, *medio_, *iniziale_, *carico_, *valore_, *scarico_,
        *finale_, *minima_;
};

}  // namespace lumera
