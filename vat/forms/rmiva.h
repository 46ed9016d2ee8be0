#pragma once
// "Registrazione manuale nel registro iva" (RMIVA): one VAT line a press of
// "&Registra", into the purchase, sales or receipts register; the checks
// and the write are vat/manualentry.h.

#include "vat/manualentry.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoConto;
class CampoData;
class CampoImporto;
class CampoNumerico;
class CampoRegistro;

class FinestraRegistrazioneManuale : public QWidget {
    Q_OBJECT
public:
    explicit FinestraRegistrazioneManuale(QWidget* parent = nullptr);

    QRadioButton* acquisti() const { return acquisti_; }
    QRadioButton* vendite() const { return vendite_; }
    QRadioButton* corrispettivi() const { return corrispettivi_; }
    CampoRegistro* registro() const { return registro_; }
    CampoData* dataRegistrazione() const { return dataRegistrazione_; }
    CampoNumerico* numero() const { return numero_; }
    CampoData* dataDocumento() const { return dataDocumento_; }
    CampoNumerico* protocollo() const { return protocollo_; }
    CampoConto* nome() const { return nome_; }
    QLabel* etichettaNome() const { return etichettaNome_; }
    CampoImporto* imponibile() const { return imponibile_; }
    QLineEdit* codice() const { return codice_; }
    CampoImporto* iva() const { return iva_; }
    QPushButton* registra() const { return registra_; }
    const EsitoManuale& ultimoEsito() const { return esito_; }

    RegistroIva tipo() const;
    InserimentoManuale inserimento() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void cambiaTipo();
    void lasciaDataRegistrazione();
    void lasciaDataDocumento();
    void lasciaCodice();
    void conferma();

    QRadioButton *acquisti_, *vendite_, *corrispettivi_;
    CampoRegistro* registro_;
    CampoData* dataRegistrazione_;
    CampoNumerico* numero_;
    CampoData* dataDocumento_;
    CampoNumerico* protocollo_;
    QLabel* etichettaProtocollo_;
    CampoConto* nome_;
    QLabel* etichettaNome_;
    CampoImporto* imponibile_;
    QLineEdit* codice_;
    CampoImporto* iva_;
    QPushButton* registra_;
    QPushButton* annulla_;
    EsitoManuale esito_;
    bool controllo_ = false;  // a check is showing its message
};

}  // namespace lumera
