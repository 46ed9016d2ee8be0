#pragma once
// MCXX, "Registrazione causale automatizzata": a journal movement drawn from
// an automated posting template. Choosing a template (leaving the list)
// shows its rows, each with the one amount box of its side; "&Registra"
// registers them as a generic movement and goes back to choosing.

#include "ledger/templates.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumera {

class CampoData;
class CampoImporto;
class CampoNumerico;

class Mcxx : public QWidget {
    Q_OBJECT
public:
    explicit Mcxx(QWidget* parent = nullptr);

    QComboBox* causale() const { return combo1_; }
    CampoData* dataRegistrazione() const { return text1_; }
    CampoNumerico* numeroDocumento() const { return text2_; }
    CampoData* dataDocumento() const { return text3_; }
    QLineEdit* descrizione() const { return text4_; }
    QLineEdit* conto(int riga) const { return conto_[size_t(riga)]; }
    QLineEdit* agg(int riga) const { return agg_[size_t(riga)]; }
    CampoImporto* dare(int riga) const { return dare_[size_t(riga)]; }
    CampoImporto* avere(int riga) const { return avere_[size_t(riga)]; }
    QPushButton* registra() const { return command1_; }

    // Leaving the list: the template it names, when there is one.
    void scegliSchema();
    void premiRegistra();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void lasciaDataRegistrazione();
    void lasciaDataDocumento();
    void nascondiRighe();

    QComboBox* combo1_;
    CampoData* text1_;
    CampoNumerico* text2_;
    CampoData* text3_;
    QLineEdit* text4_;
    std::array<QLineEdit*, kRigheSchema> conto_{};
    std::array<QLineEdit*, kRigheSchema> agg_{};
    std::array<CampoImporto*, kRigheSchema> dare_{};
    std::array<CampoImporto*, kRigheSchema> avere_{};
    QPushButton* command1_;
    QPushButton* command3_;
};

}  // namespace lumera
