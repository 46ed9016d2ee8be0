#pragma once
// "Registrazione fattura vendita" (mcfv), "Registrazione nota credito
// cliente" (mccv) and "Registrazione corrispettivo" (mcco): one window, the
// kind as data. A header, nine rows of counter-account, taxable amount, VAT
// code and VAT amount, and "&Registra" through registraVendita() of
// registrations/vendite.h.

#include "core/forms/campi.h"
#include "registrations/forms/finestraincasso.h"
#include "registrations/vendite.h"

#include <QWidget>
#include <array>

class QPushButton;

namespace lumera {

class CampoConto;

class FinestraVendita : public QWidget {
    Q_OBJECT
public:
    explicit FinestraVendita(TipoVendita tipo, QWidget* parent = nullptr);

    TipoVendita tipo() const { return tipo_; }
    CampoData* dataRegistrazione() const { return text1_; }
    CampoNumerico* numeroDocumento() const { return text2_; }
    CampoData* dataDocumento() const { return text3_; }
    QLineEdit* descrizione() const { return text4_; }
    CampoConto* parte() const { return text5_; }
    CampoImportoRiga* totale() const { return text6_; }
    CampoNumerico* registro() const { return registro_; }
    CampoNumerico* numeroRiferimento() const { return riferimento_; }
    CampoData* dataRiferimento() const { return datariferimento_; }
    CampoConto* contropartita(int i) const { return controp_[size_t(i)]; }
    CampoImportoRiga* imponibile(int i) const { return imponibile_[size_t(i)]; }
    QLineEdit* codiceIva(int i) const { return codiva_[size_t(i)]; }
    CampoImportoRiga* importoIva(int i) const { return importoiva_[size_t(i)]; }
    QPushButton* registra() const { return command1_; }
    QPushButton* nuovoCliente() const { return command2_; }
    QPushButton* nuovoSottoconto() const { return command3_; }
    QPushButton* annulla() const { return command4_; }

    // The entry as the window holds it.
    Vendita vendita() const;

    void premiRegistra();
    // F6 in row i's VAT box of a receipt: the gross amount split.
    void scorpora(int i);
    // Leaving row i's VAT code; false when the focus goes back to it.
    bool lasciaCodice(int i);
    // Entering / leaving the number box.
    void entraNumero();
    bool lasciaNumero();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool lasciaDataRegistrazione();
    bool lasciaDataDocumento();
    bool lasciaRegistro();
    void vaiA(const RifiutoVendita& r);
    void pulisci();

    TipoVendita tipo_;
    CampoData* text1_;
    CampoNumerico* text2_;
    CampoData* text3_;
    QLineEdit* text4_;
    CampoConto* text5_;
    CampoImportoRiga* text6_;
    CampoNumerico* registro_;
    CampoNumerico* riferimento_ = nullptr;  // credit note only
    CampoData* datariferimento_ = nullptr;
    std::array<CampoConto*, kRigheVendita> controp_{};
    std::array<CampoImportoRiga*, kRigheVendita> imponibile_{};
    std::array<QLineEdit*, kRigheVendita> codiva_{};
    std::array<CampoImportoRiga*, kRigheVendita> importoiva_{};
    QPushButton* command1_;
    QPushButton* command2_;
    QPushButton* command3_;
    QPushButton* command4_;
};

}  // namespace lumera
