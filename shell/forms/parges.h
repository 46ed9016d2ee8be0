#pragma once
// The parameters window `PARGES` ("Parametri di gestione"): eight tabs over
// the parameter record and the choice between single-user and network use
// kept in "rr". "OK" saves and applies at once; "&Annulla" writes nothing.

#include "company/parameters.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace lumera {

class CampoImporto;
class CampoNumerico;

class Parges : public QWidget {
    Q_OBJECT
public:
    // `cartellaProgramma`: where "rr" is read and written.
    explicit Parges(const QString& cartellaProgramma, QWidget* parent = nullptr);

    // The window's controls, named by what they hold; each keeps the control
    // name the program has always used as its objectName, for findChild.
    QTabWidget* schede = nullptr;
    QComboBox* codiceIvaTrasporto = nullptr;
    QComboBox* codiceIvaImballo = nullptr;
    QComboBox* codiceIvaVarie = nullptr;
    QComboBox* codiceIvaBollo = nullptr;
    QComboBox* zoomAnteprima = nullptr;
    CampoImporto* minimoIvaDebito = nullptr;
    CampoImporto* fattoreCambio = nullptr;  // Lire/Euro
    std::array<CampoImporto*, 6> soglie{};   // stamp duty thresholds
    std::array<CampoImporto*, 6> importi{};  // and their amounts
    QLineEdit* nomeVettore = nullptr;
    QLineEdit* indirizzoVettore = nullptr;
    QLineEdit* collo = nullptr;
    QListWidget* vettori = nullptr;
    QListWidget* colli = nullptr;
    QListWidget* carattereStampa = nullptr;
    QPushButton* bottoneOk = nullptr;
    QPushButton* bottoneAnnulla = nullptr;
    QPushButton* bottoneAggiungiVettore = nullptr;
    QPushButton* bottoneEliminaVettore = nullptr;
    QPushButton* bottoneAggiungiCollo = nullptr;
    QPushButton* bottoneEliminaCollo = nullptr;
    QPushButton* bottoneColore = nullptr;
    QPushButton* bottoneSfoglia = nullptr;
    QLabel* campioneColore = nullptr;
    QLabel* spiegazioneRete = nullptr;
    QLabel* cartellaRete = nullptr;  // the network data folder
    QLineEdit* server = nullptr;     // its server's connection string, "" for files
    QPushButton* bottoneProva = nullptr;
    QLabel* rispostaServer = nullptr;  // the server's version or its error
    CampoNumerico* maxDescrizioni = nullptr;
    CampoNumerico* dimensioneCarattere = nullptr;
    CampoNumerico* righePagina = nullptr;
    QRadioButton* monoutente = nullptr;
    QRadioButton* rete = nullptr;
    QCheckBox* calcoloPonderato = nullptr;
    QCheckBox* notaCreditoScadenzario = nullptr;
    QCheckBox* segnalaEsistenza = nullptr;
    QCheckBox* segnalaDisponibilita = nullptr;
    QCheckBox* segnalaScorta = nullptr;
    QCheckBox* inserimentoBarre = nullptr;
    QCheckBox* quantitaAutomatica = nullptr;
    QCheckBox* mostraScheda = nullptr;
    QCheckBox* descrizioniPrecedenti = nullptr;
    QCheckBox* mostraToolbar = nullptr;
    QCheckBox* mostraBarraStato = nullptr;
    QCheckBox* mostraAgenda = nullptr;
    QCheckBox* precaricaEmissione = nullptr;
    QCheckBox* resoNotaCredito = nullptr;
    QCheckBox* impostaStampante = nullptr;

    // The dialogs; tests replace them. An invalid colour or an empty folder
    // means the dialog was closed without a choice: nothing changes.
    std::function<QColor(const QColor&, QWidget*)> chiediColore;
    std::function<QString(const QString&, QWidget*)> chiediCartella;

    ValoriParametri valori() const;  // what "OK" would save
    QColor coloreSfondo() const;

    void aggiungiVettore();
    void eliminaVettore();
    void aggiungiCollo();
    void eliminaCollo();
    void scegliColore();
    void sfoglia();
    // Connects to the server typed and says its version or the error.
    void prova();
    // True when saved (the window then closes).
    bool ok();
    void annulla();

protected:
    void keyPressEvent(QKeyEvent* e) override;  // Enter is "OK", Esc "&Annulla"

private:
    void carica();
    void aggiornaRete();
    void chiudiFinestra();
    QWidget* creaContabili();
    QWidget* creaDocumenti();
    QWidget* creaBollo();
    QWidget* creaVettori();
    QWidget* creaColli();
    QWidget* creaAmbiente();
    QWidget* creaStampante();
    QWidget* creaRete();

    QGroupBox* frameRete_ = nullptr;  // the network folder, enabled for "Rete" only
    QString cartellaProgramma_;
    std::int32_t coloresfondo_ = 0;
};

}  // namespace lumera
