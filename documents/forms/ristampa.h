#pragma once
// "Ristampa documento" (RISTDOC) and "Ristampa documenti" (RISTDOC2): a
// document printed again, its shipping data corrected first, or the
// documents of a range of numbers, each through the preview. The rules live
// in documents/ristampa.h.

#include "documents/ristampa.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lumera {

class CampoData;
class CampoImporto;
class CampoNumerico;
class RiquadroSpedizione;

class RistampaDocumento : public QWidget {
public:
    explicit RistampaDocumento(QWidget* parent = nullptr);
    QRadioButton* tipo(int opzione) const { return tipi_[std::size_t(opzione)]; }
    CampoNumerico* numero() const { return numero_; }
    CampoNumerico* numeroRegistro() const { return numeroR_; }
    QLineEdit* registro() const { return registro_; }
    QLabel* nome() const { return nome_; }
    QLabel* didascaliaParte() const { return didascaliaParte_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QGroupBox* frameSpedizione() const;
    RiquadroSpedizione* spedizione() const { return spedizione_; }
    QRadioButton* mezzo(int n) const;
    QRadioButton* porto(int n) const;
    QListWidget* vettori() const;
    QLineEdit* nomeVettore() const;
    QLineEdit* viaVettore() const;
    QLineEdit* causale() const;
    QComboBox* aspetto() const;
    CampoImporto* colli() const;
    CampoImporto* pesoNetto() const;
    CampoImporto* pesoLordo() const;
    CampoData* dataTrasporto() const;
    QLineEdit* oraTrasporto() const;
    QLineEdit* riganote() const;
    QPushButton* ok() const { return ok_; }
    const RistampaTrovata& trovata() const { return trovata_; }
    // What the last "OK" handed to the print.
    const ConsegnaStampa& consegnaStampata() const { return consegna_; }

    void scegliTipo(int opzione);
    void azzeranumero();
    void cercadocumento();
    void conferma();
    DatiSpedizione caselle() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    CampoNumerico* numeroVisibile() const;

    std::array<QRadioButton*, kOpzioniDocumento + 1> tipi_{};
    int opzione_ = 1;
    CampoNumerico *numero_, *numeroR_;
    QLineEdit* registro_;
    QLabel *nome_, *didascaliaParte_;
    QCheckBox* anteprima_;
    RiquadroSpedizione* spedizione_;
    QPushButton *ok_, *annulla_;
    RistampaTrovata trovata_;
    QString numeroCercato_;  // the number text of the last lookup
    ConsegnaStampa consegna_;
};

class RistampaMultipla : public QWidget {
public:
    explicit RistampaMultipla(QWidget* parent = nullptr);
    QRadioButton* tipo(int opzione) const { return tipi_[std::size_t(opzione)]; }
    CampoNumerico* dal() const { return dal_; }
    CampoNumerico* dalRegistro() const { return dalR_; }
    QLineEdit* registro() const { return registro_; }
    CampoNumerico* al() const { return al_; }
    QPushButton* ok() const { return ok_; }
    // What the last run handed to the print, in order.
    const std::vector<ConsegnaStampa>& stampati() const { return stampati_; }

    void scegliTipo(int opzione);
    void conferma();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::array<QRadioButton*, kOpzioniDocumento + 1> tipi_{};
    int opzione_ = 0;
    CampoNumerico *dal_, *dalR_, *al_;
    QLineEdit* registro_;
    QPushButton *ok_, *annulla_;
    std::vector<ConsegnaStampa> stampati_;
};

}  // namespace lumera
