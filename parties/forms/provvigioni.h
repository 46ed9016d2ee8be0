#pragma once
// The agents' commissions typed by hand: REGPROVV (entry), VARPROVV (change
// and deletion) and VISPROVV (view). The rules live in parties/provvigioni.h.

#include "parties/provvigioni.h"

#include <QWidget>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lumera {

class DomandaAbbandono;
class CampoConto;
class CampoData;
class CampoImporto;
class CampoNumerico;

class RegistrazioneProvvigione : public QWidget {
public:
    explicit RegistrazioneProvvigione(QWidget* parent = nullptr);

    void registra();

private:
    void riempiAgenti();
    void aggiornaScadenza();
    QWidget* campo(CampoProvvigione c) const;

    std::vector<VoceAgente> agenti_;
    QListWidget* agente_;
    CampoNumerico* numero_;
    CampoData* data_;
    CampoConto* cliente_;
    CampoImporto* importo_;
    QRadioButton* rimessa_;
    QRadioButton* ricevuta_;
    QLabel* etichettaScadenza_;
    CampoData* scadenza_;
    QPushButton* registra_;
    QPushButton* annulla_;
    DomandaAbbandono* abbandono_ = nullptr;  // asks before typed data is dropped
};

// VARPROVV (`variazione`) or VISPROVV.
class ProvvigioniAgente : public QWidget {
public:
    ProvvigioniAgente(bool variazione, QWidget* parent = nullptr);

    void riempi();
    void scegli();
    void varia();
    void elimina();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void svuotaModifica();
    void aggiornaScadenza();

    bool variazione_;
    QString chiaveAgente_;
    std::vector<RigaProvvigione> righe_;
    CampoConto* agente_;
    CampoData* data_;
    QListWidget* lista_;
    CampoImporto* importo_ = nullptr;
    QGroupBox* tipo_ = nullptr;
    QRadioButton* rimessa_ = nullptr;
    QRadioButton* ricevuta_ = nullptr;
    QLabel* etichettaScadenza_ = nullptr;
    CampoData* scadenza_ = nullptr;
    bool riempiendo_ = false;
};

}  // namespace lumera
