#pragma once
// "Bolla vendita riepilogativa" (BVRIEP): a customer's open order
// confirmations or pro-forma notes ticked and delivered in one sale
// delivery note. The rules live in documents/bollariepilogativa.h.

#include "documents/bollariepilogativa.h"

#include <QWidget>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace lumera {

class DomandaAbbandono;
class CampoConto;
class CampoData;
class CampoNumerico;
class RiquadroSpedizione;

class FinestraBollaRiepilogativa : public QWidget {
public:
    explicit FinestraBollaRiepilogativa(QWidget* parent = nullptr);
    ~FinestraBollaRiepilogativa() override;

    CampoConto* cliente() const { return cliente_; }
    QRadioButton* conferme() const { return conferme_; }
    QRadioButton* proforma() const { return proforma_; }
    QListWidget* elenco() const { return elenco_; }
    CampoNumerico* numero() const { return numero_; }
    CampoData* data() const { return data_; }
    RiquadroSpedizione* spedizione() const { return spedizione_; }
    QPushButton* ok() const { return ok_; }
    // What the last registration handed to the print.
    const ConsegnaStampa& consegnaStampata() const { return consegna_; }

    void elenca();
    void registra();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void azzera();

    CampoConto* cliente_;
    QRadioButton *conferme_, *proforma_;
    QListWidget* elenco_;
    CampoNumerico* numero_;
    CampoData* data_;
    RiquadroSpedizione* spedizione_;
    QPushButton *ok_, *annulla_;
    Documento slot_;  // the VAT slots of the load
    ConsegnaStampa consegna_;
    DomandaAbbandono* abbandono_ = nullptr;  // asks before typed data is dropped
};

}  // namespace lumera
