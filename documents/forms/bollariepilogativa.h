#pragma once
// "Bolla vendita riepilogativa" (BVRIEP): a customer's open order
// confirmations or pro-forma notes ticked and delivered in one sale
// delivery note. The rules live in documents/bollariepilogativa.h.

#include "documents/bollariepilogativa.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoConto;
class CampoData;
class CampoImporto;
class CampoNumerico;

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
    QLineEdit* causale() const { return causale_; }
    QRadioButton* mezzo(int n) const { return mezzi_[std::size_t(n - 1)]; }
    QListWidget* vettori() const { return vettori_; }
    QLineEdit* nomeVettore() const { return nomeVettore_; }
    QLineEdit* viaVettore() const { return viaVettore_; }
    QComboBox* aspetto() const { return aspetto_; }
    CampoImporto* colli() const { return colli_; }
    CampoData* dataTrasporto() const { return dataTrasporto_; }
    QLineEdit* oraTrasporto() const { return ora_; }
    QLineEdit* riganote() const { return riganote_; }
    QPushButton* ok() const { return ok_; }
    // What the last registration handed to the print.
    const ConsegnaStampa& consegnaStampata() const { return consegna_; }

    void elenca();
    void registra();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void sceltoMezzo();
    DatiSpedizione spedizione() const;
    void azzera();

    CampoConto* cliente_;
    QRadioButton *conferme_, *proforma_;
    QListWidget* elenco_;
    CampoNumerico* numero_;
    CampoData* data_;
    QLineEdit* causale_;
    std::array<QRadioButton*, 3> mezzi_{};
    std::array<QRadioButton*, 2> porti_{};
    QListWidget* vettori_;
    QLabel *etichettaVettori_, *etichettaNome_, *etichettaVia_;
    QLineEdit *nomeVettore_, *viaVettore_, *ora_, *riganote_;
    QComboBox* aspetto_;
    CampoImporto *colli_, *pesoNetto_, *pesoLordo_;
    CampoData* dataTrasporto_;
    QPushButton *ok_, *annulla_;
    Documento slot_;  // the VAT slots of the load
    ConsegnaStampa consegna_;
};

}  // namespace lumera
