#pragma once
// regxx, "Registrazione schema causale automatizzata": keeps the automated
// posting templates. Leaving "Causale:" loads the template of that name;
// "&Registra" writes what is shown under the name, "&Elimina" deletes the
// template last loaded; "&Nuovo sottoconto" opens the chart registration.

#include "ledger/templates.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoConto;

class Regxx : public QWidget {
    Q_OBJECT
public:
    explicit Regxx(QWidget* parent = nullptr);

    QLineEdit* causale() const { return causale_; }
    QLineEdit* descrizione() const { return descrizione_; }
    CampoConto* conto(int riga) const { return conto_[size_t(riga)]; }
    QLineEdit* agg(int riga) const { return agg_[size_t(riga)]; }
    QRadioButton* dare(int riga) const { return dare_[size_t(riga)]; }
    QRadioButton* avere(int riga) const { return avere_[size_t(riga)]; }
    QPushButton* registra() const { return registra_; }
    QPushButton* elimina() const { return elimina_; }
    QPushButton* nuovoSottoconto() const { return nuovoSottoconto_; }

    // Leaving "Causale:": the template of that name, when there is one.
    void caricaSchema();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    SchemaCausale leggiCampi() const;
    void mostra(const SchemaCausale& s);
    void registraSchema();
    void eliminaSchema();

    QLineEdit* causale_;
    QLineEdit* descrizione_;
    std::array<CampoConto*, kRigheSchema> conto_{};
    std::array<QLineEdit*, kRigheSchema> agg_{};
    std::array<QRadioButton*, kRigheSchema> dare_{};
    std::array<QRadioButton*, kRigheSchema> avere_{};
    std::array<QButtonGroup*, kRigheSchema> lato_{};
    QPushButton* registra_;
    QPushButton* elimina_;
    QPushButton* nuovoSottoconto_;
    QPushButton* annulla_;
};

}  // namespace lumera
