#pragma once
// "Emissione documenti" (EMDOC): the document editor. The kind, its number,
// date and register, the counterpart with its panel; lines, totals and the
// registration come in their own steps. The rules live in
// documents/emissione.h; the window gathers input and shows the state.
//
// It loads once (VAT slots, payment conditions, the parameters' lists); with
// the preload parameter "&Annulla" hides it emptied instead of closing it,
// and the main window shows it again as it is.
//
// "Revisione documenti" (REVDOC) is the same window in its revise mode: the
// number typed opens an issued document (documents/revisione.h) instead of
// taking a new one; what differs is the row of the mode (AspettoEditore).

#include "documents/emissione.h"
#include "documents/print.h"
#include "documents/revisione.h"
#include "documents/righe.h"
#include "documents/totali.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace lumera {

class DomandaAbbandono;
struct CaselleSpedizione;

class CampoArticolo;
class CampoConto;
class CampoData;
class CampoImporto;
class CampoNumerico;

enum class ModoEditore { Emissione, Revisione };

// What the two modes of the window differ in.
struct AspettoEditore {
    const char* codice;         // objectName and registry key
    const char* titolo;
    bool revisione;             // the number opens an issued document
    bool strumenti;             // "&Nuovo docum.", "Ordina", "Schema", "Nuovo articolo"
    bool dataDiOggi;            // today's date at load
    bool menuRegistro;          // the register box has the edit popup
};
const AspettoEditore& aspettoEditore(ModoEditore modo);

// No signals of its own (and no moc: the document's headers are C++20).
class EditoreDocumenti : public QWidget {
public:
    explicit EditoreDocumenti(QWidget* parent = nullptr, ModoEditore modo = ModoEditore::Emissione);

    const AspettoEditore& modo() const { return modo_; }
    // The revise mode: the document opened and the window's state.
    const RevisioneDocumento& revisione() const { return revisione_; }
    const StatoRevisione& statoRevisione() const { return statoRevisione_; }

    const Documento& documento() const { return doc_; }
    const StatoEditore& stato() const { return stato_; }
    // How many times the VAT slots were read (once per load).
    int lettureSlot() const { return lettureSlot_; }

    // The controls the tests and the other steps reach.
    QRadioButton* tipo(int k) const { return tipi_[std::size_t(k)]; }
    QGroupBox* frameTipi() const { return frameTipi_; }
    QTabWidget* pagine() const { return pagine_; }
    CampoNumerico* numero() const { return numero_; }
    CampoData* data() const { return data_; }
    QLineEdit* registro() const { return registro_; }
    CampoConto* parte() const { return parte_; }
    QLabel* etichettaParte() const { return etichettaParte_; }
    QLabel* descrizione2() const { return descrizione2_; }
    QLabel* indirizzo() const { return indirizzo_; }
    QLabel* capCitta() const { return capCitta_; }
    QLabel* nomeDestinazione() const { return destinazioni_[0]; }
    QLabel* indirizzoDestinazione() const { return destinazioni_[1]; }
    QLabel* cittaDestinazione() const { return destinazioni_[2]; }
    QLabel* numeroDestinazione() const { return numeroDestinazione_; }
    QSpinBox* destinazione() const { return destinazione_; }
    QPushButton* mostraScheda() const { return mostraScheda_; }
    QPushButton* variaDati() const { return variaDati_; }
    QPushButton* nuovaParte() const { return nuovaParte_; }
    QComboBox* pagamento() const { return pagamento_; }
    QGroupBox* frameRiferimenti() const { return frameRiferimenti_; }
    QLineEdit* riferimentoNumero() const { return riferimentoNumero_; }
    CampoData* riferimentoData() const { return riferimentoData_; }
    QGroupBox* frameValuta() const { return frameValuta_; }
    QCheckBox* estera() const { return estera_; }
    QLineEdit* siglaValuta() const { return sigla_; }
    CampoImporto* cambio() const { return cambio_; }
    QComboBox* scontoCassa() const { return scontoCassa_; }
    CampoImporto* spesa(int n) const { return spese_[std::size_t(n)]; }
    QLineEdit* causale() const { return causale_; }
    QLineEdit* riganote() const { return riganote_; }
    QRadioButton* porto(int n) const { return porti_[std::size_t(n - 1)]; }    // 1 "Franco", 2 "Assegnato"
    QRadioButton* mezzo(int n) const { return mezzi_[std::size_t(n - 1)]; }    // 1..3 "Mittente" ...
    QGroupBox* frameVettore() const { return frameVettore_; }
    QListWidget* vettori() const { return vettori_; }
    QLineEdit* nomeVettore() const { return nomeVettore_; }
    QLineEdit* viaVettore() const { return viaVettore_; }
    CampoImporto* colli() const { return colli_; }
    CampoImporto* pesoNetto() const { return pesoNetto_; }
    CampoImporto* pesoLordo() const { return pesoLordo_; }
    QComboBox* aspetto() const { return aspetto_; }
    CampoData* dataTrasporto() const { return dataTrasporto_; }
    QLineEdit* oraTrasporto() const { return oraTrasporto_; }
    QPushButton* nuovoArticolo() const { return nuovoArticolo_; }
    // Row r (1..10) of the lines' grid.
    struct RigaGriglia {
        QLabel* prog = nullptr;
        CampoArticolo* codice = nullptr;
        QLineEdit* des = nullptr;
        CampoImporto *quantita = nullptr, *prezzo = nullptr, *importo = nullptr;
        std::array<QLineEdit*, 3> sconti{};
    };
    const RigaGriglia& rigaGriglia(int r) const { return righe_[std::size_t(r)]; }
    QSpinBox* paginaRighe() const { return paginaRighe_; }
    QRadioButton* perCodice(int n) const { return codiceMagazzino_[std::size_t(n)]; }
    QLabel* totaleMerce() const { return totaleMerce_; }
    QLabel* totaleFattura() const { return totaleFattura_; }
    QLabel* esistenza() const { return esistenza_; }
    QLabel* disponibile() const { return disponibile_; }
    QPushButton* ordina() const { return ordina_; }
    QPushButton* schema() const { return schema_; }
    const Totali& totali() const { return totali_; }
    QPushButton* registra() const { return registra_; }
    QPushButton* stampa() const { return stampa_; }
    QPushButton* nuovoDocumento() const { return nuovoDocumento_; }
    QPushButton* annulla() const { return annulla_; }

    // The handlers, as the events run them.
    void scegliTipo(int k);
    void entraNumero();
    void lasciaNumero();
    void lasciaData();
    void lasciaRegistro();
    void entraParte();
    void parteAccettata(const RicercaConto& conto);
    void mostraLaScheda();
    void variaIDati();
    void nuovoConto();
    void nuovoArticoloMagazzino();
    void lasciaRiferimentoData();
    void cambiaDestinazione(int n);
    void ricaricaPagamenti();
    void attivazione();
    void disattivazione();
    void nuovoDoc();
    void annullaDoc();
    // "&Registra": non-posting kinds through registraDocumento; "&Stampa": the stored document once.
    void registraDoc();
    void stampaDoc();
    const QString& chiaveRegistrata() const { return chiaveRegistrata_; }
    // What the last "&Stampa" handed to the print.
    const ConsegnaStampa& consegnaStampata() const { return consegnaStampata_; }
    // Page 2 "Dati spedizione".
    void sceltoMezzo();
    void sceltoVettore(QListWidgetItem* voce);
    void entraDataTrasporto();
    void lasciaDataTrasporto();
    void lasciaOraTrasporto();
    // The page as typed; what the last registration handed to its print.
    DatiSpedizione datiSpedizione() const;
    const Spedizione& spedizioneRegistrata() const { return spedizioneRegistrata_; }
    // The lines.
    void visual();
    void lasciaCodice(int r);
    void lasciaQuantita(int r);
    void lasciaPrezzo(int r);
    void lasciaSconto(int r, int n);
    void entraImporto(int r);
    void lasciaImporto(int r);
    void proseguiDescrizione(int r);
    void lasciaDescrizione(int r);
    void ordinaPerCodice();
    // "Schema": the template VISSH picks replaces the lines.
    void caricaSchemaDoc();
    void calcola();

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool filtraGriglia(QObject* o, QEvent* e);

private:
    QWidget* paginaDocumento();
    QWidget* paginaArticoli();
    QWidget* paginaSpedizione();
    void carica();
    void applica();
    void catena();
    void mostraPannello();
    void svuotaPannello();
    void selezionaSconto();
    void leggiParte();
    // The card (or the change form) of the counterpart, afresh on its name.
    bool apriScheda(bool variazione);
    void vaiARegistra();
    // Text4, Text5 and their labels.
    void abilitaValuta(bool abilita);
    void svuotaDocumento();
    RegoleTotali regole() const;
    void ricalcola(int k);
    void mostraRiga(int r);
    void prendiImporto(int r, CampoImporto* campo, std::array<double, kRigheDocumento + 1>& valori);
    void mostraTotali();
    void mostraGiacenza(const RecMagazzino* a);
    void consegnaSpedizione(const Spedizione& s);
    // The revise mode's steps.
    void entraNumeroRevisione();
    void lasciaNumeroRevisione();
    void mostraDocumento();
    void mostraSpedizione(const DatiSpedizione& s);
    CaselleSpedizione caselleSpedizione() const;
    int pagina() const;
    void cambiaPagina(int p);

    const AspettoEditore& modo_;
    Documento doc_;
    StatoEditore stato_;
    RevisioneDocumento revisione_;
    StatoRevisione statoRevisione_;
    ListeEditore liste_;
    int lettureSlot_ = 0;
    bool attivazioneCollegata_ = false;

    QTabWidget* pagine_;
    QGroupBox *frameTipi_, *frameEstremi_, *frameValuta_, *frameRiferimenti_;
    QButtonGroup* gruppoTipi_;
    std::array<QRadioButton*, kTipiDocumento + 1> tipi_{};
    QLabel *etichettaRegistro_, *etichettaNumero_, *etichettaData_;
    QLineEdit* registro_;
    CampoNumerico* numero_;
    CampoData* data_;
    QCheckBox* estera_;
    QLabel *etichettaSigla_, *etichettaCambio_;
    QLineEdit* sigla_;
    CampoImporto* cambio_;
    QLabel* etichettaParte_;
    CampoConto* parte_;
    QLabel *descrizione2_, *indirizzo_, *capCitta_;
    std::array<QLabel*, 3> destinazioni_{};
    QLabel* numeroDestinazione_;
    QSpinBox* destinazione_;
    QPushButton *mostraScheda_, *variaDati_, *nuovaParte_;
    QComboBox* pagamento_;
    QLabel *etichettaRifNumero_, *etichettaRifData_;
    QLineEdit* riferimentoNumero_;
    CampoData* riferimentoData_;
    // Page 1.
    std::array<CampoImporto*, 4> spese_{};
    std::array<QLabel*, 4> etichetteSpese_{};
    QLabel* etichettaSconto_;
    QComboBox* scontoCassa_;
    QPushButton *ordina_, *schema_, *nuovoArticolo_;
    std::vector<QWidget*> campiRighe_;
    std::array<RigaGriglia, kRigheGriglia + 1> righe_{};
    QSpinBox* paginaRighe_;
    std::array<QRadioButton*, 3> codiceMagazzino_{};
    QLabel *totaleMerce_, *totaleFattura_, *esistenza_, *disponibile_;
    Totali totali_;
    QString codiceprecedente_, descrizioneprecedente_;
    double quantitaprecedente_ = 0;
    bool descrizioneproseguita_ = false;
    int articolonuovo_ = 0, rigaarticolonuovo_ = 0;
    // Page 2.
    QLineEdit *causale_, *riganote_;
    std::array<QRadioButton*, 2> porti_{};
    std::array<QRadioButton*, 3> mezzi_{};
    QGroupBox* frameVettore_;
    QListWidget* vettori_;
    QLineEdit *nomeVettore_, *viaVettore_;
    CampoImporto *colli_, *pesoNetto_, *pesoLordo_;
    QComboBox* aspetto_;
    CampoData* dataTrasporto_;
    QLineEdit* oraTrasporto_;
    std::vector<QWidget*> campiSpedizione_;
    Spedizione spedizioneRegistrata_;

    QPushButton *registra_, *stampa_, *nuovoDocumento_, *annulla_;
    QString chiaveRegistrata_;  // chiavedocumentoregistrato
    bool esteraRegistrata_ = false;
    ConsegnaStampa consegnaStampata_;
    DomandaAbbandono* abbandono_ = nullptr;  // asks before typed data is dropped
};

}  // namespace lumera
