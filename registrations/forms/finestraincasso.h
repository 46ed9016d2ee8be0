#pragma once
// "Registrazione incasso fattura" (MCIF) and "Registrazione pagamento
// fattura" (MCPF): one window, the side as data. A header, ten invoice rows,
// the party's open instalments over the lower rows ("&Scadenzario"), and
// "&Registra" through registraIncasso() of registrations/incassi.h.
// The same window revises a registered one ("Revisione incasso fattura"
// MCIF2, "Revisione pagamento fattura" MCPF2): no list, no due dates, no F6,
// no new-party or new-sub-account buttons, "&Elimina" in place of
// "&Annulla"; loading only reads (registrations/revisioneincassi.h).

#include "registrations/forms/finestraregistrazione.h"
#include "registrations/incassi.h"
#include "registrations/revisioneincassi.h"

#include <array>
#include <optional>

class QListWidget;
class QListWidgetItem;
class QLabel;
class QPushButton;

namespace lumera {

class CampoConto;

class FinestraIncasso : public FinestraRegistrazione {
    Q_OBJECT
public:
    explicit FinestraIncasso(LatoIncasso lato, bool revisione = false, QWidget* parent = nullptr);

    // Loads registration `numero` into the revision. False when it could not
    // be read (reported): nothing can be registered or deleted then.
    bool apriRevisione(const QString& numero);

    LatoIncasso lato() const { return lato_; }
    CampoConto* contropartita() const { return contropartita_; }
    CampoNumerico* numeroFattura(int i) const { return nfatt_[size_t(i)]; }
    CampoData* dataFattura(int i) const { return dfatt_[size_t(i)]; }
    CampoImportoRiga* importo(int i) const { return impfatt_[size_t(i)]; }
    CampoData* scadenza(int i) const { return dscad_[size_t(i)]; }
    CampoImportoRiga* abbuono(int i) const { return abbuono_[size_t(i)]; }
    QListWidget* lista() const { return lista_; }
    QPushButton* registra() const { return registra_; }
    QPushButton* nuovaParte() const { return nuovaParte_; }
    QPushButton* nuovoSottoconto() const { return nuovoSottoconto_; }
    QPushButton* annulla() const { return annulla_; }
    QPushButton* scadenzario() const { return scadenzario_; }
    QString contoParte() const { return contoParte_; }

    // The entry as the window holds it.
    Incasso incasso() const;

    void premiRegistra();
    void premiF6();
    void prendi(QListWidgetItem* item);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void lasciaDataRiga(CampoData* campo);
    void parteAccettata(const QString& chiave);
    void mostraRiga(int i, const RigaIncasso& riga);
    QWidget* casella(const RifiutoIncasso& r) const;
    void pulisci() override;
    void posaLista();
    bool eliminaRevisione() override;

    LatoIncasso lato_;
    CampoConto* contropartita_;
    std::array<CampoNumerico*, kRigheIncasso> nfatt_{};
    std::array<CampoData*, kRigheIncasso> dfatt_{};
    std::array<CampoImportoRiga*, kRigheIncasso> impfatt_{};
    std::array<CampoData*, kRigheIncasso> dscad_{};
    std::array<CampoImportoRiga*, kRigheIncasso> abbuono_{};
    std::array<QString, kRigheIncasso> rate_;  // the instalment each row was taken from
    QListWidget* lista_;
    QPushButton* registra_;
    QPushButton* nuovaParte_;
    QPushButton* nuovoSottoconto_;
    QPushButton* annulla_;
    QPushButton* scadenzario_;
    QString contoParte_;  // contocliente / contofornitore: builds the list
    std::optional<RevisioneIncasso> caricata_;
};

}  // namespace lumera
