#pragma once
// PROGRES, "Progressivi contabili": the numbering counters of the working
// year. It opens showing them; "&Variazione" unlocks the numbers; "OK" (also
// Enter and Esc) then writes the ones the user changed and closes.

#include "ledger/accountingcounters.h"

#include <QDialog>
#include <QString>
#include <array>
#include <map>

class QLabel;
class QPushButton;

namespace lumera {

class CampoNumerico;

class Progres : public QDialog {
    Q_OBJECT
public:
    explicit Progres(QWidget* parent = nullptr);

    // The number box of a changeable counter ("fv2", "prot1", "co", "bc").
    CampoNumerico* casella(const QString& chiave) const;
    QLabel* dataFattura(int n) const { return dfatt_[size_t(n)]; }
    QLabel* ivaAcquisti(int n) const { return ria_[size_t(n)]; }
    QLabel* ivaVendite(int n) const { return riv_[size_t(n)]; }
    QLabel* giornale() const { return giornale_; }
    QPushButton* variazione() const { return variazione_; }
    QPushButton* ok() const { return ok_; }
    bool modifica() const { return modifica_; }

public slots:
    void reject() override;  // Esc: as "OK"

private:
    void attivaModifica();
    void conferma();
    void stileCasella(CampoNumerico* c, bool scrivibile);

    std::map<QString, CampoNumerico*> caselle_;
    std::map<QString, ProgressivoLetto> letti_;
    std::array<QLabel*, 10> dfatt_{}, ria_{}, riv_{};
    QLabel* giornale_ = nullptr;
    QPushButton* variazione_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool modifica_ = false;
    bool chiusa_ = false;
};

}  // namespace lumera
