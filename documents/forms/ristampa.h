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
    QGroupBox* frameSpedizione() const { return spedizione_; }
    QRadioButton* mezzo(int n) const { return mezzi_[std::size_t(n - 1)]; }
    QRadioButton* porto(int n) const { return porti_[std::size_t(n - 1)]; }
    QListWidget* vettori() const { return vettori_; }
    QLineEdit* nomeVettore() const { return nomeVettore_; }
    QLineEdit* viaVettore() const { return viaVettore_; }
    QLineEdit* causale() const { return causale_; }
    QComboBox* aspetto() const { return aspetto_; }
    CampoImporto* colli() const { return colli_; }
    CampoImporto* pesoNetto() const { return pesoNetto_; }
    CampoImporto* pesoLordo() const { return pesoLordo_; }
    CampoData* dataTrasporto() const { return data_; }
    QLineEdit* oraTrasporto() const { return ora_; }
    QLineEdit* riganote() const { return riganote_; }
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
    void abilitaSpedizione(bool si);
    void mostraCaselle(const DatiSpedizione& s, const QString& riganote);

    std::array<QRadioButton*, kOpzioniDocumento + 1> tipi_{};
    int opzione_ = 1;
    CampoNumerico *numero_, *numeroR_;
    QLineEdit* registro_;
    QLabel *nome_, *didascaliaParte_;
    QCheckBox* anteprima_;
    QGroupBox *spedizione_, *frameVettore_;
    std::array<QRadioButton*, 3> mezzi_{};
    std::array<QRadioButton*, 2> porti_{};
    QListWidget* vettori_;
    QLineEdit *nomeVettore_, *viaVettore_, *causale_, *ora_, *riganote_;
    QComboBox* aspetto_;
    CampoImporto *colli_, *pesoNetto_, *pesoLordo_;
    CampoData* data_;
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
