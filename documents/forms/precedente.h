#pragma once
// "Emissione documento da precedente documento" (PREDOC): the next stage of
// an offer, confirmation, pro-forma document, delivery note or supplier
// order. The rules live in documents/precedente.h.

#include "documents/precedente.h"

#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace lumera {

class DomandaAbbandono;
class CampoData;
class CampoNumerico;
class RiquadroSpedizione;

class EmissioneSuccessiva : public QWidget {
public:
    explicit EmissioneSuccessiva(QWidget* parent = nullptr);
    ~EmissioneSuccessiva() override;

    QRadioButton* precedente(int opzione) const { return precedenti_[std::size_t(opzione)]; }
    QRadioButton* successivo(int opzione) const { return successivi_[std::size_t(opzione)]; }
    CampoNumerico* numeroPrecedente() const { return numeroPrecedente_; }
    QLabel* dataPrecedente() const { return dataPrecedente_; }
    QLabel* didascaliaParte() const { return didascaliaParte_; }
    QLabel* nomeParte() const { return nomeParte_; }
    QGroupBox* frameSuccessivo() const { return frameSuccessivo_; }
    CampoNumerico* numero() const { return numero_; }
    CampoData* data() const { return data_; }
    RiquadroSpedizione* spedizione() const { return spedizione_; }
    QPushButton* registra() const { return registra_; }
    QPushButton* stampa() const { return stampa_; }
    QPushButton* annulla() const { return annulla_; }
    const Precedente& letto() const { return letto_; }
    // What the last "&Stampa" handed to the print.
    const ConsegnaStampa& consegnaStampata() const { return stampata_; }

    void scegliPrecedente(int opzione);
    void scegliSuccessivo(int opzione);
    void cercaprecedente();
    void Vis_da_docsosp();
    void proponiNumero();
    void verificaNumero();
    void conferma();
    void stampadocumento();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void abilitaVoci(bool abilita);
    void mostraPrecedente(const Precedente& p);
    int scelto() const;  // the Option2 item both enabled and selected, 0 none
    EmissioneDaPrecedente richiesta() const;

    std::array<QRadioButton*, kTipiPrecedenti + 1> precedenti_{};
    std::array<QRadioButton*, kTipiSuccessivi + 1> successivi_{};
    int opzionePrecedente_ = 0;
    CampoNumerico *numeroPrecedente_, *numero_;
    QLabel *dataPrecedente_, *didascaliaParte_, *nomeParte_, *etichettaNumero_, *etichettaData_;
    QGroupBox* frameSuccessivo_;
    CampoData* data_;
    RiquadroSpedizione* spedizione_;
    QPushButton *registra_, *stampa_, *annulla_;
    Precedente letto_;
    QString registroPrecedente_;
    int tiposuccessivo_ = 0;
    bool numerorifiutato_ = false;
    bool vociSpente_ = false;
    ConsegnaStampa consegna_, stampata_;
    DomandaAbbandono* abbandono_ = nullptr;  // asks before typed data is dropped
};

}  // namespace lumera
