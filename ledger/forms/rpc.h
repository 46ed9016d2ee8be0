#pragma once
// "Registrazione Piano dei Conti" (RPC): registers mastri, conti and
// sottoconti one at a time. One modeless instance; the new-sub-account
// buttons of the entry forms show it through the host:
// ospiteFinestre()->mostraFinestra("RPC", false). It hands nothing back: the
// new entry is then picked with F5 or F9, whose lists read "pc" afresh.

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoImporto;

class Rpc : public QWidget {
    Q_OBJECT
public:
    explicit Rpc(QWidget* parent = nullptr);

    QLineEdit* descrizione() const { return text1_; }
    CampoImporto* saldoIniziale() const { return text6_; }
    QRadioButton* mastro() const { return option1_; }
    QRadioButton* conto() const { return option2_; }
    QRadioButton* sottoconto() const { return option3_; }
    QRadioButton* patrimoniale() const { return option5_; }
    QRadioButton* economico() const { return option6_; }
    QGroupBox* tipo() const { return frame2_; }
    QListWidget* mastri() const { return list1_; }
    QListWidget* conti() const { return list2_; }
    QLabel* associato() const { return label7_; }
    QPushButton* registra() const { return command1_; }

private:
    void livello(QRadioButton* scelto);
    void conferma();

    QLineEdit* text1_;
    CampoImporto* text6_;
    QRadioButton* option1_;
    QRadioButton* option2_;
    QRadioButton* option3_;
    QGroupBox* frame2_;
    QRadioButton* option5_;
    QRadioButton* option6_;
    QListWidget* list1_;
    QListWidget* list2_;
    QLabel* label7_;
    QPushButton* command1_;
    QPushButton* command3_;
};

}  // namespace lumera
