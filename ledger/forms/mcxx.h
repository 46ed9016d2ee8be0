#pragma once
// MCXX, "Registrazione causale automatizzata": a journal movement drawn from
// an automated posting template. Choosing a template (leaving the list)
// shows its rows, each with the one amount box of its side; "&Registra"
// registers them as a generic movement and goes back to choosing.

#include "ledger/forms/testataregistrazione.h"
#include "ledger/templates.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumera {


class Mcxx : public QWidget {
    Q_OBJECT
public:
    explicit Mcxx(QWidget* parent = nullptr);

    QComboBox* causale() const { return causale_; }
    CampoData* dataRegistrazione() const { return testata_->dataRegistrazione(); }
    CampoNumerico* numeroDocumento() const { return testata_->numeroDocumento(); }
    CampoData* dataDocumento() const { return testata_->dataDocumento(); }
    QLineEdit* descrizione() const { return testata_->descrizione(); }
    QLineEdit* conto(int riga) const { return conto_[size_t(riga)]; }
    QLineEdit* agg(int riga) const { return agg_[size_t(riga)]; }
    CampoImporto* dare(int riga) const { return dare_[size_t(riga)]; }
    CampoImporto* avere(int riga) const { return avere_[size_t(riga)]; }
    QPushButton* registra() const { return registra_; }

    // Leaving the list: the template it names, when there is one.
    void scegliSchema();
    void premiRegistra();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void nascondiRighe();

    QComboBox* causale_;
    TestataRegistrazione* testata_;
    std::array<QLineEdit*, kRigheSchema> conto_{};
    std::array<QLineEdit*, kRigheSchema> agg_{};
    std::array<CampoImporto*, kRigheSchema> dare_{};
    std::array<CampoImporto*, kRigheSchema> avere_{};
    QPushButton* registra_;
    QPushButton* annulla_;
};

}  // namespace lumera
