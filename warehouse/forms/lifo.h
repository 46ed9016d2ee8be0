#pragma once
// The LIFO windows: "Dati iniziali Lifo" (LIFO4, the previous year's layers)
// and "Modifica dati Lifo" (LIFO2, the working year's), one form in two
// variants; "Stampa Lifo" (LIFO3) and "Calcola Lifo" (LIFO1).

#include "warehouse/lifo/datilifo.h"

#include <QDialog>
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumera {

class CampoArticolo;
class CampoImporto;

class FinestraStratiLifo : public QWidget {
    Q_OBJECT
public:
    explicit FinestraStratiLifo(AnnoLifo anno, QWidget* parent = nullptr);

    CampoArticolo* codice() const { return codice_; }
    QLabel* descrizione() const { return descrizione_; }
    QLabel* valore() const { return valore_; }
    CampoImporto* quantita(int riga) const { return quantita_[size_t(riga)]; }
    CampoImporto* prezzo(int riga) const { return prezzo_[size_t(riga)]; }
    QPushButton* registra() const { return registra_; }
    const EsitoRegistrazioneLifo& ultimoEsito() const { return esito_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void azzera();
    void mostraDecima(bool si);
    void cerca();
    void mostraValore();
    StratiLifo stratiDelleRighe() const;
    void conferma();

    AnnoLifo anno_;
    int righeModificabili_;
    CampoArticolo* codice_;
    QLabel* descrizione_;
    QLabel* valore_;
    std::array<CampoImporto*, kStratiLifo + 1> quantita_{};
    std::array<CampoImporto*, kStratiLifo + 1> prezzo_{};
    std::array<QLabel*, kStratiLifo + 1> numeri_{};
    QPushButton* registra_;
    QPushButton* annulla_;
    EsitoRegistrazioneLifo esito_;
};

class FinestraStampaLifo : public QDialog {
    Q_OBJECT
public:
    explicit FinestraStampaLifo(QWidget* parent = nullptr);
    QLineEdit* categoria() const { return categoria_; }
    QCheckBox* anteprima() const { return anteprima_; }
    QPushButton* ok() const { return ok_; }

private:
    QLineEdit* categoria_;
    QCheckBox* anteprima_;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

class FinestraCalcoloLifo : public QDialog {
    Q_OBJECT
public:
    explicit FinestraCalcoloLifo(QWidget* parent = nullptr);
    QPushButton* ok() const { return ok_; }

private:
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

}  // namespace lumera
