#pragma once
// "Registrazione fattura vendita" (mcfv), "Registrazione nota credito
// cliente" (mccv), "Registrazione corrispettivo" (mcco), "Registrazione
// fattura acquisto" (MCFA) and "Registrazione nota credito fornitore" (mcca):
// one window, the kind as data. A header, nine rows of counter-account,
// taxable amount, VAT code and VAT amount, and "&Registra" through
// registraVendita() of registrations/vendite.h. The purchase windows switch
// off the other purchase entries of the main window while they are open.
// The same window revises a registered one ("Revisione fattura vendita"
// mcfv2, "Revisione nota credito cliente" mccv2, "Revisione corrispettivo"
// mcco2): no new-customer or new-sub-account button, no number proposal,
// "&Elimina" in place of "&Annulla", both dates masked from the start;
// loading only reads (registrations/revisionevendite.h).
// The purchase kinds' twins in the other currency (MCFA3, mcca3) take the
// amounts in Lire (in Euro on the Lire edition) and convert them once, with
// "&Converti in Euro" in place of "Nuovo &sottoconto", before "&Registra" is
// enabled.

#include "ledger/journalentry.h"
#include "registrations/forms/finestraregistrazione.h"
#include "registrations/revisionevendite.h"
#include "registrations/vendite.h"

#include <array>
#include <optional>

class QPushButton;

namespace lumera {

class CampoConto;

class FinestraVendita : public FinestraRegistrazione {
    Q_OBJECT
public:
    explicit FinestraVendita(TipoVendita tipo, QWidget* parent = nullptr, bool revisione = false);
    // altraValuta: a purchase kind's twin in the other currency.
    FinestraVendita(TipoVendita tipo, bool altraValuta, QWidget* parent = nullptr);
    ~FinestraVendita() override;

    // Loads registration `numero` into the revision. False when it cannot
    // be shown (said): the window is not opened then.
    bool apriRevisione(const QString& numero);

    TipoVendita tipo() const { return tipo_; }
    CampoNumerico* registro() const { return registro_; }
    CampoNumerico* numeroRiferimento() const { return riferimento_; }
    CampoData* dataRiferimento() const { return datariferimento_; }
    CampoNumerico* protocollo() const { return protocollo_; }  // purchases only
    CampoConto* contropartita(int i) const { return controp_[size_t(i)]; }
    CampoImportoRiga* imponibile(int i) const { return imponibile_[size_t(i)]; }
    QLineEdit* codiceIva(int i) const { return codiva_[size_t(i)]; }
    CampoImportoRiga* importoIva(int i) const { return importoiva_[size_t(i)]; }
    QPushButton* registra() const { return registra_; }
    QPushButton* nuovoCliente() const { return nuovoCliente_; }
    QPushButton* nuovoSottoconto() const { return nuovoSottoconto_; }
    QPushButton* annulla() const { return annulla_; }
    QPushButton* converti() const { return converti_; }  // the twins only

    // The entry as the window holds it.
    Vendita vendita() const;

    void premiRegistra();
    // "&Converti in Euro" ("&Converti in Lire"): every amount once.
    void premiConverti();
    // F6 in row i's VAT box of a receipt: the gross amount split.
    void scorpora(int i);
    // Leaving row i's VAT code; false when the focus goes back to it.
    bool lasciaCodice(int i);
    // Entering / leaving the number box.
    void entraNumero();
    bool lasciaNumero();
    // Entering / leaving a purchase's protocol box.
    void entraProtocollo();
    bool lasciaProtocollo();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    FinestraVendita(TipoVendita tipo, QWidget* parent, bool revisione, bool altraValuta);
    bool lasciaRegistro();
    QWidget* casella(const RifiutoVendita& r) const;
    void pulisci() override;
    bool eliminaRevisione() override;
    void abilitaAltriAcquisti(bool abilita);
    // The amount boxes' format for the currency they hold now, and the
    // buttons of the twins' state.
    FormatoImporto formato() const;
    void impostaFormato();

    TipoVendita tipo_;
    CampoNumerico* registro_;
    CampoNumerico* riferimento_ = nullptr;  // credit note only
    CampoData* datariferimento_ = nullptr;
    CampoNumerico* protocollo_ = nullptr;   // purchases only
    bool altriSpenti_ = false;              // the other purchase entries switched off
    std::array<CampoConto*, kRigheVendita> controp_{};
    std::array<CampoImportoRiga*, kRigheVendita> imponibile_{};
    std::array<QLineEdit*, kRigheVendita> codiva_{};
    std::array<CampoImportoRiga*, kRigheVendita> importoiva_{};
    QPushButton* registra_;
    QPushButton* nuovoCliente_;
    QPushButton* nuovoSottoconto_;
    QPushButton* annulla_;
    QPushButton* converti_ = nullptr;
    std::optional<ImmissioneAltraValuta> altraValuta_;
    std::optional<RevisioneVendita> caricata_;
};

}  // namespace lumera
