#pragma once
// The bank-receipt windows: the template editor and the paper print, thin
// forms over duedates/bankreceipts.h.

#include "duedates/bankfile.h"
#include "duedates/bankreceipts.h"

#include <QLineEdit>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace lumera {

class CampoNumerico;

// The invoice series: one digit "1".."9"; anything else is dropped with a beep.
class CampoSerie : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoSerie(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// REGRB "Registrazione modulo ricevuta bancaria". The 50 lines stay in the
// form until "&Registra".
class FinestraModuloRicevuta : public QWidget {
    Q_OBJECT
public:
    // Reads the template first: a failed read (reported) opens nothing.
    static QWidget* crea(QWidget* parent);
    FinestraModuloRicevuta(const ModuloRicevuta& m, QWidget* parent = nullptr);

private:
    void scegli(int riga);
    void lasciaNumeroRighe();
    void registra();

    ModuloRicevuta m_;
    CampoNumerico *lunghezza_, *numeroRighe_;
    QSpinBox* scelta_;
    QLabel* numeroRiga_;
    QLineEdit* riga_;
    QListWidget* codici_;
};

// STRB "Stampa ricevute bancarie".
class FinestraStampaRicevute : public QWidget {
    Q_OBJECT
public:
    explicit FinestraStampaRicevute(QWidget* parent = nullptr);

private:
    void stampa();
    CampoSerie* serie_;
    CampoNumerico *dal_, *al_;
    QLineEdit *emissione_, *banca_;
};

// RIBA "Ricevute bancarie elettroniche".
class FinestraRiba : public QWidget {
    Q_OBJECT
public:
    explicit FinestraRiba(QWidget* parent = nullptr);
    // The file's choice (a save dialog proposing "riba"); tests give a path.
    void impostaSceltaPercorso(std::function<QString()> scelta) { sceltaPercorso_ = std::move(scelta); }

private:
    void scrivi();
    CampoSerie* serie_;
    CampoNumerico *dal_, *al_;
    QLineEdit *sia_, *abi_, *cab_, *chiave_;
    QRadioButton *continuo_, *aCapo_;
    std::function<QString()> sceltaPercorso_;
};

}  // namespace lumera
