#pragma once
// The component movement windows: REGCARCO "Registrazione carico componente"
// and REGscacc "Registrazione scarico componente" (one widget; the unload has
// no price), and ANNMOVCO "Annullamento movimenti componente", which lists a
// day's movements and cancels the selected ones. Every rule lives in
// warehouse/movimenticomponenti.h.

#include "warehouse/movimenticomponenti.h"

#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace lumera {

class DomandaAbbandono;
class CampoComponente;
class CampoData;
class CampoImportoRiga;

class FinestraMovimentoComponente : public QDialog {
    Q_OBJECT
public:
    FinestraMovimentoComponente(TipoMovimentoComponente tipo, QWidget* parent = nullptr);

    TipoMovimentoComponente tipo() const { return tipo_; }
    // Leaving the code, "OK".
    void controllaCodice();
    void conferma();
    void reject() override;

private:
    TipoMovimentoComponente tipo_;
    CampoData* data_ = nullptr;
    CampoComponente* codice_ = nullptr;
    QLabel* descrizione_ = nullptr;
    CampoImportoRiga *quantita_ = nullptr, *prezzo_ = nullptr;
    QPushButton *ok_ = nullptr, *annulla_ = nullptr;
    DomandaAbbandono* abbandono_ = nullptr;  // asks before typed data is dropped
};

class FinestraAnnullaMovimentiComponenti : public QDialog {
    Q_OBJECT
public:
    explicit FinestraAnnullaMovimentiComponenti(QWidget* parent = nullptr);

    // Leaving the date: the day's movements listed.
    void elenca();
    // "&Elimina".
    void elimina();

private:
    CampoData* data_ = nullptr;
    QListWidget* elenco_ = nullptr;
    std::vector<QString> chiavi_;  // one per row
    QPushButton *elimina_ = nullptr, *annulla_ = nullptr;
};

}  // namespace lumera
