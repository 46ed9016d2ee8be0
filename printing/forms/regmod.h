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

    QComboBox* nome() const { return nome_; }
    CampoNumerico* colonne() const { return colonne_; }
    CampoNumerico* righeTesta() const { return righeTesta_; }
    CampoNumerico* righeCentrali() const { return righeCentrali_; }
    CampoNumerico* righeCoda() const { return righeCoda_; }
    QLineEdit* testa() const { return testa_; }
    QLineEdit* centro() const { return centro_; }
    QLineEdit* coda() const { return coda_; }
    QAbstractSlider* selettoreTesta() const { return selettoreTesta_; }
    QAbstractSlider* selettoreCoda() const { return selettoreCoda_; }
    QLabel* rigaTesta() const { return rigaTesta_; }
    QLabel* rigaCoda() const { return rigaCoda_; }
    QComboBox* dimensioneTesta() const { return dimensioneTesta_; }
    QComboBox* dimensioneCentro() const { return dimensioneCentro_; }
    QComboBox* dimensioneCoda() const { return dimensioneCoda_; }
    QCheckBox* grassettoTesta() const { return grassettoTesta_; }
    QCheckBox* grassettoCentro() const { return grassettoCentro_; }
    QCheckBox* grassettoCoda() const { return grassettoCoda_; }
    QListWidget* perDescrizione() const { return perDescrizione_; }
    QListWidget* perCodice() const { return perCodice_; }
    QToolButton* cambiaElenco() const { return cambiaElenco_; }
    QScrollArea* area() const { return area_; }
    QLineEdit* immagine() const { return immagine_; }
    QPushButton* sfoglia() const { return sfoglia_; }
    QPushButton* registra() const { return registra_; }
    QPushButton* elimina() const { return elimina_; }
    QPushButton* predefiniti() const { return predefiniti_; }
    QPushButton* annulla() const { return annulla_; }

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

    QComboBox* nome_;
    CampoNumerico* colonne_;
    CampoNumerico* righeTesta_;
    CampoNumerico* righeCentrali_;
    CampoNumerico* righeCoda_;
    QScrollArea* area_;
    QLineEdit* testa_;
    QLineEdit* centro_;
    QLineEdit* coda_;
    LimiteRiga* limiteTesta_;
    LimiteRiga* limiteCentro_;
    LimiteRiga* limiteCoda_;
    QLabel* rigaTesta_;
    QAbstractSlider* selettoreTesta_;
    QComboBox* dimensioneTesta_;
    QCheckBox* grassettoTesta_;
    QComboBox* dimensioneCentro_;
    QCheckBox* grassettoCentro_;
    QLabel* rigaCoda_;
    QAbstractSlider* selettoreCoda_;
    QComboBox* dimensioneCoda_;
    QCheckBox* grassettoCoda_;
    QListWidget* perDescrizione_;
    QListWidget* perCodice_;
    QToolButton* cambiaElenco_;
    QLineEdit* immagine_;
    QPushButton* sfoglia_;
    QPushButton* registra_;
    QPushButton* elimina_;
    QPushButton* predefiniti_;
    QPushButton* annulla_;
};

}  // namespace lumera
