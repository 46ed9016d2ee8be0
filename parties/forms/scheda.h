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
    void registraNuova();
    void registraVariazione();
    Genere genereCorrente() const;

    Genere genere_;
    bool variazione_;
    QString chiave_, nomeCaricato_;
    std::array<Destinazione, kDestinazioni + 1> destinazioni_{};
    bool mostrandoDestinazione_ = false;
    bool controllando_ = false;

    QLineEdit* text17_ = nullptr;  // name box of the change windows
    QLabel* label14_ = nullptr;
    QTabWidget* sstab1_ = nullptr;
    QLineEdit *text1_ = nullptr, *text2_ = nullptr, *text3_ = nullptr, *text5_ = nullptr, *text6_ = nullptr;
    CampoNumerico *text4_ = nullptr, *text7_ = nullptr, *text11_ = nullptr, *text12_ = nullptr;
    QLineEdit *text8_ = nullptr, *text9_ = nullptr, *text10_ = nullptr, *text13_ = nullptr, *text14_ = nullptr;
    QListWidget* list1_ = nullptr;
    QComboBox *combo1_ = nullptr, *combo2_ = nullptr, *combo3_ = nullptr;
    QCheckBox *check1_ = nullptr, *check2_ = nullptr, *check3_ = nullptr, *check4_ = nullptr;
    QLineEdit *text19_ = nullptr, *text20_ = nullptr, *text15_ = nullptr, *text16_ = nullptr;
    std::array<QLineEdit*, 3> sconti_{};
    std::array<QListWidget*, 2> agenti_{};
    std::array<CampoImporto*, 2> provv_{};
    std::array<std::array<QRadioButton*, 3>, 2> opzioni_{};
    CampoImporto *saldoiniz_ = nullptr, *fido_ = nullptr, *fattap_ = nullptr;
    CampoData* datauf_ = nullptr;
    QTextEdit* note_ = nullptr;
    QLineEdit *text21_ = nullptr, *text22_ = nullptr, *text23_ = nullptr;
    QSpinBox* spin_ = nullptr;
    QLabel* label30_ = nullptr;
    QPushButton *command1_ = nullptr, *command2_ = nullptr;
};

}  // namespace lumera
