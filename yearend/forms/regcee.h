#pragma once
// "Registrazione dati bilancio CEE" (REGCEE): the 170 statutory lines in a
// grid, each with the account whose balance goes there. Column 1 and the
// heading lines are grey and take nothing; F5 on a white cell picks an
// account; "&Registra" checks every name against the chart, saves the
// mapping in one unit and closes; "&Annulla" (Esc) closes without saving.

#include "spreadsheet/foglio.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace lumera {

class GrigliaFoglio;

class FinestraMappaturaCee : public QDialog {
    Q_OBJECT
public:
    explicit FinestraMappaturaCee(QWidget* parent = nullptr);

    ModelloFoglio& modello() { return modello_; }
    GrigliaFoglio* griglia() const { return griglia_; }
    QPushButton* registra() const { return registra_; }
    QPushButton* annulla() const { return annulla_; }

    void salva();
    void ricerca();  // F5

    // The picker, replaceable by tests: the chosen text, "" on Esc.
    std::function<QString(const QString& testo, QWidget*)> chiediConto;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ModelloFoglio modello_;
    GrigliaFoglio* griglia_ = nullptr;
    QPushButton* registra_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
