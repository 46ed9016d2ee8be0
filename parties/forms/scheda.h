#pragma once
// The customer and supplier card windows: RCLIENTE and RFORN register a new
// entry, VARCLI and VARFORN load one by name and change it. One widget, the
// supplier card the subset of the customer card; every rule lives in
// parties/scheda.h. Controls carry the names the card has always had
// ("text1", "Combo2", "List1", ...), which the tests use.

#include "parties/scheda.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;

namespace lumera {

class CampoData;
class CampoImporto;
class CampoNumerico;

class FinestraScheda : public QWidget {
    Q_OBJECT
public:
    // `genere`: Genere::Cliente for the customer card, otherwise the supplier
    // card (its mode, supplier or agent, from modoagenti).
    FinestraScheda(Genere genere, bool variazione, QWidget* parent = nullptr);

    bool variazione() const { return variazione_; }
    bool cliente() const { return genere_ == Genere::Cliente; }
    QString chiaveCaricata() const { return chiave_; }

    // The card as its boxes hold it, and the boxes filled from a card.
    SchedaAnagrafica scheda() const;
    void impostaScheda(const SchedaAnagrafica& s);

    // "&Registra".
    void registra();
    // The change windows: loads the entry named in the name box.
    void caricaNome();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* paginaAnagrafica();
    QWidget* paginaParametri();
    QWidget* paginaAgenti();
    QWidget* paginaContabile();
    QWidget* paginaNote();
    QWidget* paginaDestinazioni();
    void riempiPagamenti();
    void riempiAgenti(const std::vector<QString>& nomi);
    void mostraDestinazione(int n);
    void svuota(bool tutto);
    void lasciatoCampo(QObject* o);
    void esente(bool spuntato);
    void sospensione(bool spuntato);
    void caratteri();
    void allinea(Qt::Alignment a);
    // The tax boxes checked (question included); false: back to the box.
    bool caselleFiscaliAccettate(const SchedaAnagrafica& s);
    void registraNuova();
    void registraVariazione();
    Genere genereCorrente() const;

    Genere genere_;
    bool variazione_;
    QString chiave_, nomeCaricato_;
    std::array<Destinazione, kDestinazioni + 1> destinazioni_{};
    bool mostrandoDestinazione_ = false;
    bool controllando_ = false;

    QLineEdit* nome_ = nullptr;  // name box of the change windows
    QLabel* etichettaNome_ = nullptr;
    QTabWidget* pagine_ = nullptr;
    QLineEdit *ragioneSociale_ = nullptr, *ragioneSociale2_ = nullptr, *indirizzo_ = nullptr, *citta_ = nullptr,
              *provincia_ = nullptr;
    CampoNumerico *cap_ = nullptr, *partitaIva_ = nullptr, *abi_ = nullptr, *cab_ = nullptr;
    QLineEdit *partitaIvaEstero_ = nullptr, *codiceFiscale_ = nullptr, *banca_ = nullptr, *telefono_ = nullptr,
              *fax_ = nullptr;
    QListWidget* pagamenti_ = nullptr;
    QComboBox *listino_ = nullptr, *scontoCassa_ = nullptr, *codiceIva_ = nullptr;
    QCheckBox *addebitoBollo_ = nullptr, *esenteIva_ = nullptr, *sospensioneIva_ = nullptr,
              *scontoAutomatico_ = nullptr;
    QLineEdit *tipologia_ = nullptr, *zona_ = nullptr, *campoLibero1_ = nullptr, *campoLibero2_ = nullptr;
    std::array<QLineEdit*, 3> sconti_{};
    std::array<QListWidget*, 2> agenti_{};
    std::array<CampoImporto*, 2> provv_{};
    std::array<std::array<QRadioButton*, 3>, 2> opzioni_{};
    CampoImporto *saldoiniz_ = nullptr, *fido_ = nullptr, *fattap_ = nullptr;
    CampoData* datauf_ = nullptr;
    QTextEdit* note_ = nullptr;
    QLineEdit *nominativoDestinazione_ = nullptr, *indirizzoDestinazione_ = nullptr, *cittaDestinazione_ = nullptr;
    QSpinBox* sceltaDestinazione_ = nullptr;
    QLabel* numeroDestinazione_ = nullptr;
    QPushButton *registra_ = nullptr, *annulla_ = nullptr;
};

}  // namespace lumera
