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

    QLineEdit* descrizione() const { return descrizione_; }
    CampoImporto* saldoIniziale() const { return saldoIniziale_; }
    QRadioButton* mastro() const { return mastro_; }
    QRadioButton* conto() const { return conto_; }
    QRadioButton* sottoconto() const { return sottoconto_; }
    QRadioButton* patrimoniale() const { return patrimoniale_; }
    QRadioButton* economico() const { return economico_; }
    QGroupBox* tipo() const { return tipo_; }
    QListWidget* mastri() const { return mastri_; }
    QListWidget* conti() const { return conti_; }
    QLabel* associato() const { return associato_; }
    QPushButton* registra() const { return registra_; }

private:
    void livello(QRadioButton* scelto);
    void conferma();

    QLineEdit* descrizione_;
    CampoImporto* saldoIniziale_;
    QRadioButton* mastro_;
    QRadioButton* conto_;
    QRadioButton* sottoconto_;
    QGroupBox* tipo_;
    QRadioButton* patrimoniale_;
    QRadioButton* economico_;
    QListWidget* mastri_;
    QListWidget* conti_;
    QLabel* associato_;
    QPushButton* registra_;
    QPushButton* annulla_;
};

}  // namespace lumera
