#pragma once
// "Fatturazione riepilogativa" (RIEP): a customer with open sale delivery
// notes chosen, register, number and date of the invoice, "OK" invoices
// every open note up to that date. The rules live in
// documents/fatturariepilogativa.h.

#include "documents/fatturariepilogativa.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace lumera {

class DomandaAbbandono;
class CampoData;
class CampoNumerico;

class FinestraFatturaRiepilogativa : public QWidget {
public:
    explicit FinestraFatturaRiepilogativa(QWidget* parent = nullptr);
    ~FinestraFatturaRiepilogativa() override;

    QListWidget* clienti() const { return clienti_; }
    QLineEdit* registro() const { return registro_; }
    CampoNumerico* numero() const { return numero_; }
    CampoData* data() const { return data_; }
    QPushButton* ok() const { return ok_; }
    const ConsegnaStampa& consegnaStampata() const { return consegna_; }

    void proponiNumero();
    void registra();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QListWidget* clienti_;
    QLineEdit* registro_;
    CampoNumerico* numero_;
    CampoData* data_;
    QPushButton *ok_, *annulla_;
    Documento slot_;  // the VAT slots of the load
    ConsegnaStampa consegna_;
    DomandaAbbandono* abbandono_ = nullptr;  // asks before typed data is dropped
};

}  // namespace lumera
