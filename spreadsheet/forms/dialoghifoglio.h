#pragma once
// The cell commands of the sheet's popup and their modal dialogs: the row
// height or column width ("fogliod1"), the number format ("fogliod2"), the
// sort by one key ("fogliod3") and the print settings ("FOGLIO2"). Each
// dialog reads its starting values from the sheet when it is made and writes
// them back on "OK" only.

#include "spreadsheet/foglio.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lumera {

class Foglio;

class DialogoDimensione : public QDialog {
    Q_OBJECT
public:
    // `tipo` 1 the height of the selection's rows, 2 the width of its columns.
    DialogoDimensione(ModelloFoglio& foglio, int tipo, QWidget* parent = nullptr);
    QLineEdit* valore() const { return text1_; }
    QLabel* etichetta() const { return label1_; }
    void ok();

private:
    ModelloFoglio& foglio_;
    int tipo_;
    QLabel* label1_;
    QLineEdit* text1_;
};

class DialogoFormatoNumero : public QDialog {
    Q_OBJECT
public:
    explicit DialogoFormatoNumero(ModelloFoglio& foglio, QWidget* parent = nullptr);
    QListWidget* formati() const { return list1_; }
    QLineEdit* formato() const { return text1_; }
    void ok();

private:
    ModelloFoglio& foglio_;
    QListWidget* list1_;
    QLineEdit* text1_;
};

class DialogoOrdinamento : public QDialog {
    Q_OBJECT
public:
    explicit DialogoOrdinamento(ModelloFoglio& foglio, QWidget* parent = nullptr);
    QRadioButton* perRiga() const { return option1_; }
    QRadioButton* perColonna() const { return option2_; }
    QRadioButton* decrescente() const { return option4_; }
    QComboBox* chiave() const { return combo1_; }
    void ok();

private:
    void riempi();
    ModelloFoglio& foglio_;
    QRadioButton *option1_, *option2_, *option3_, *option4_;
    QComboBox* combo1_;
};

class DialogoImpostazioniStampa : public QDialog {
    Q_OBJECT
public:
    explicit DialogoImpostazioniStampa(ModelloFoglio& foglio, QWidget* parent = nullptr);
    QLineEdit* intestazione() const { return text1_; }
    QLineEdit* piede() const { return text2_; }
    QRadioButton* orizzontale() const { return option7_; }
    QRadioButton* verticale() const { return option8_; }
    QCheckBox* griglia() const { return check1_; }
    void ok();

private:
    ModelloFoglio& foglio_;
    QLineEdit *text1_, *text2_;
    QRadioButton *option7_, *option8_;
    QCheckBox* check1_;
};

// The popup items "pop3a" .. "pop3r" on the sheet window.
void eseguiComandoCella(Foglio& finestra, const QString& voce);
// The item names of the sheet's popup, in the menu's order.
const QStringList& vociComandiCella();

}  // namespace lumera
