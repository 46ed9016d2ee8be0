#pragma once
// "Copia archivi" (COPIAPC): the master data of the company in use copied
// into another company's year. "Cancellazione archivi" (cancella) with its
// confirmation (cancell1): a year of another company deleted.

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace lumera {

class FinestraCopiaArchivi : public QDialog {
    Q_OBJECT
public:
    explicit FinestraCopiaArchivi(QWidget* parent = nullptr);

private:
    void riempiAnni();
    void copia();

    QComboBox* azienda_;
    QComboBox* anno_;
    QCheckBox* piano_;
    QCheckBox* clienti_;
    QCheckBox* fornitori_;
    QCheckBox* agenti_;
    QCheckBox* magazzino_;
    QCheckBox* distinta_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

// cancell1: "SI" or "NO"; its close box counts as "NO". The answer goes to
// contesto().consegne.chiave ("si" / "no").
class ConfermaCancellazione : public QDialog {
    Q_OBJECT
public:
    explicit ConfermaCancellazione(QWidget* parent = nullptr);
    void reject() override;

private:
    QPushButton* si_;
    QPushButton* no_;
};

class FinestraCancellazione : public QDialog {
    Q_OBJECT
public:
    explicit FinestraCancellazione(QWidget* parent = nullptr);

    // Shows cancell1 and returns its answer; a test answers here.
    std::function<QString()> conferma;

private:
    void riempiAnni();
    void cancella();

    QComboBox* azienda_;
    QComboBox* anno_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

}  // namespace lumera
