#pragma once
// REGMOD, "Registrazione modulo": the layout designer. The window shows a
// DisegnoModulo and passes every change of its controls to it.

#include "printing/layout_designer.h"

#include <QDialog>
#include <functional>

class QAbstractSlider;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace lumera {

class CampoNumerico;
class LimiteRiga;

class Regmod : public QDialog {
    Q_OBJECT
public:
    explicit Regmod(QWidget* parent = nullptr);

    DisegnoModulo& modello() { return modello_; }

    QComboBox* nome() const { return Combo1; }
    CampoNumerico* colonne() const { return text2; }
    CampoNumerico* righeTesta() const { return text3; }
    CampoNumerico* righeCentrali() const { return text4; }
    CampoNumerico* righeCoda() const { return text5; }
    QLineEdit* testa() const { return RTESTA; }
    QLineEdit* centro() const { return RCENTRO; }
    QLineEdit* coda() const { return RCODA; }
    QAbstractSlider* selettoreTesta() const { return Spin1; }
    QAbstractSlider* selettoreCoda() const { return Spin3; }
    QLabel* rigaTesta() const { return Label1; }
    QLabel* rigaCoda() const { return Label3; }
    QComboBox* dimensioneTesta() const { return Combo2; }
    QComboBox* dimensioneCentro() const { return Combo3; }
    QComboBox* dimensioneCoda() const { return Combo4; }
    QCheckBox* grassettoTesta() const { return Check1; }
    QCheckBox* grassettoCentro() const { return Check2; }
    QCheckBox* grassettoCoda() const { return Check3; }
    QListWidget* perDescrizione() const { return List1; }
    QListWidget* perCodice() const { return List2; }
    QToolButton* cambiaElenco() const { return CSCmdBtn1; }
    QScrollArea* area() const { return vsViewPort1; }
    QLineEdit* immagine() const { return Text10; }
    QPushButton* sfoglia() const { return Command5; }
    QPushButton* registra() const { return Command1; }
    QPushButton* elimina() const { return Command4; }
    QPushButton* annulla() const { return Command2; }

    // The file dialog of "&Sfoglia": the chosen file, "" when cancelled.
    std::function<QString(QWidget* parent, const QString& cartella)> chiediImmagine;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostra();
    void mostraGruppo(bool coda);  // the head or the tail row shown, with its selector
    void mostraNomi();
    void inserisci(QListWidgetItem* voce);
    void conferma();
    void cancella();
    void scegliImmagine();
    void segui(QLineEdit* editor);
    void scriviEditore(QLineEdit* editore, const QString& testo);

    DisegnoModulo modello_;
    bool aggiornando_ = false;  // the window fills its controls: nothing goes back
    bool rifiutoInCorso_ = false;

    QComboBox* Combo1;
    CampoNumerico* text2;
    CampoNumerico* text3;
    CampoNumerico* text4;
    CampoNumerico* text5;
    QScrollArea* vsViewPort1;
    QLineEdit* RTESTA;
    QLineEdit* RCENTRO;
    QLineEdit* RCODA;
    LimiteRiga* limiteTesta_;
    LimiteRiga* limiteCentro_;
    LimiteRiga* limiteCoda_;
    QLabel* Label1;
    QAbstractSlider* Spin1;
    QComboBox* Combo2;
    QCheckBox* Check1;
    QComboBox* Combo3;
    QCheckBox* Check2;
    QLabel* Label3;
    QAbstractSlider* Spin3;
    QComboBox* Combo4;
    QCheckBox* Check3;
    QListWidget* List1;
    QListWidget* List2;
    QToolButton* CSCmdBtn1;
    QLineEdit* Text10;
    QPushButton* Command5;
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* Command2;
};

}  // namespace lumera
