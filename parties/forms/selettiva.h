#pragma once
// The selective lists' windows: SPS (customers, twelve filters, 28 columns)
// and SPSFORN (suppliers or agents, five filters, 18 columns). Both gather
// the ticked boxes and the filters and hand them to parties/selettiva.h: the
// print (preview or printer) or, with "Carica dati nel foglio elettronico",
// the load into a fresh sheet window. They stay open with their state.

#include "parties/selettiva.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QGridLayout;

namespace lumera {

class CampoConto;
class CampoData;
class CampoImporto;

class FinestraSelettiva : public QDialog {
    Q_OBJECT
public:
    QTabWidget* schede() const { return tab_; }
    QCheckBox* casella(int indice) const;
    QLabel* larghezza() const { return label13_; }
    QCheckBox* anteprima() const { return check1_; }
    QCheckBox* foglio() const { return check3_; }
    QPushButton* ok() const { return ok_; }
    // OK: the checks, then the load or the print.
    void conferma();

protected:
    explicit FinestraSelettiva(QWidget* parent);
    // The list of this run (the supplier window reads its kind at every OK).
    virtual ElencoSelettivo elencoCorrente() const = 0;
    // The filters as typed, one per filter of the list.
    virtual std::vector<ValoreFiltro> filtri() const = 0;
    // Checks made at OK before anything is read; false: nothing happens.
    virtual bool controlla() { return true; }

    // A box of the "Selezione" tab taking a free text.
    QLineEdit* testo(const char* nome);
    // An operator box ("<", "=", ">", one character) and its amount box.
    QLineEdit* operatore(const char* nome);
    CampoImporto* importo(const char* nome);
    // A row of the "Selezione" tab.
    void rigaSelezione(QWidget* etichetta, QWidget* campo, QWidget* secondo = nullptr);
    void rigaSelezione(const QString& etichetta, QWidget* campo, QWidget* secondo = nullptr);
    QWidget* paginaSelezione() const { return selezione_; }
    // The column boxes and the rest; call once the filters are made.
    void completa(const ElencoSelettivo& elenco, int colonneCaselle);
    void impostaDidascalia(int casella, const QString& testo);

private:
    void calcolalarghezza();
    void caricaFoglio(const RichiestaSelettiva& r);

    QTabWidget* tab_ = nullptr;
    QWidget* selezione_ = nullptr;
    QGridLayout* grigliaSelezione_ = nullptr;
    int righeSelezione_ = 0;
    std::vector<QCheckBox*> caselle_;  // by box index
    QLabel* label13_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annulla_ = nullptr;
};

// SPS, "Stampa parametrica selettiva clienti".
class StampaSelettivaClienti : public FinestraSelettiva {
    Q_OBJECT
public:
    explicit StampaSelettivaClienti(QWidget* parent = nullptr);

    QLineEdit* filtroTesto(int i) const { return testi_[std::size_t(i)]; }  // text1..text6
    CampoConto* agente() const { return agente_; }
    QComboBox* listino() const { return listino_; }
    QLineEdit* operatoreFiltro(int i) const { return operatori_[std::size_t(i)]; }  // sa1..sa4
    CampoImporto* importoFiltro(int i) const { return importi_[std::size_t(i)]; }  // sb1..sb3
    CampoData* data() const { return data_; }
    QLabel* etichettaFatturato(int i) const { return i == 0 ? label11_ : label12_; }

protected:
    ElencoSelettivo elencoCorrente() const override { return elenco_; }
    std::vector<ValoreFiltro> filtri() const override;
    bool controlla() override;

private:
    ElencoSelettivo elenco_;
    std::vector<QLineEdit*> testi_;
    CampoConto* agente_ = nullptr;
    QComboBox* listino_ = nullptr;
    std::vector<QLineEdit*> operatori_;
    std::vector<CampoImporto*> importi_;
    CampoData* data_ = nullptr;
    QLabel* label11_ = nullptr;
    QLabel* label12_ = nullptr;
};

// SPSFORN: suppliers (tipostampaselettiva 1) or agents (2), caption and
// kind following the menu item that last brought it forward.
class StampaSelettivaFornitori : public FinestraSelettiva {
    Q_OBJECT
public:
    explicit StampaSelettivaFornitori(QWidget* parent = nullptr);

    QLineEdit* filtroTesto(int i) const { return testi_[std::size_t(i)]; }  // text1, 2, 3, 5
    QLineEdit* operatoreSaldo() const { return operatore_; }
    CampoImporto* importoSaldo() const { return importo_; }
    // The caption of the kind in the working context.
    void aggiornaDidascalia();

protected:
    ElencoSelettivo elencoCorrente() const override;
    std::vector<ValoreFiltro> filtri() const override;
    bool event(QEvent* e) override;

private:
    std::vector<QLineEdit*> testi_;
    QLineEdit* operatore_ = nullptr;
    CampoImporto* importo_ = nullptr;
};

}  // namespace lumera
