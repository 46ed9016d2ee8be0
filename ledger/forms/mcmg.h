#pragma once
// "Registrazione movimento generico" (MCMG) and its twin in the other
// currency (MCMG3): a header and 100 rows shown 20 at a time, registered by
// registramovimentogenerico() of ledger/journalentry.h. The twin takes the
// amounts in Lire (in Euro in the Lire edition) and converts them once
// before "&Registra" is enabled. The same window revises a registered
// movement ("Revisione movimento generico", MCMG2): loading only reads, and
// the registration changes only on "&Registra" or a confirmed "&Elimina".

#include "ledger/journalentry.h"
#include "ledger/revision.h"

#include <QWidget>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace lumera {

class CampoConto;
class DomandaAbbandono;
class CampoData;
class CampoImporto;
class CampoNumerico;

class FinestraMovimento : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRighe = 100;
    static constexpr int kRigheVisibili = 20;

    // altraValuta: the twin with the conversion.
    explicit FinestraMovimento(bool altraValuta, QWidget* parent = nullptr);

    CampoData* dataRegistrazione() const { return dataRegistrazione_; }
    CampoNumerico* numeroDocumento() const { return numeroDocumento_; }
    CampoData* dataDocumento() const { return dataDocumento_; }
    QLineEdit* descrizione() const { return descrizione_; }
    CampoConto* conto(int i) const { return conto_[size_t(i)]; }
    QLineEdit* aggiuntiva(int i) const { return aggiuntive_[size_t(i)]; }
    CampoImporto* dare(int i) const { return dare_[size_t(i)]; }
    CampoImporto* avere(int i) const { return avere_[size_t(i)]; }
    QLabel* numeroRiga(int i) const { return numeriRiga_[size_t(i)]; }
    QSpinBox* pagina() const { return pagina_; }
    QPushButton* registra() const { return registra_; }
    QPushButton* converti() const { return converti_; }
    QPushButton* nuovoSottoconto() const { return nuovoSottoconto_; }
    QPushButton* annulla() const { return annulla_; }

    // The rows as the window holds them (100 of them).
    RigaMovimento riga(int r) const;

    void premiRegistra();
    void premiConverti();

    // Turns the window into the revision of registration `numero`. False when
    // it could not be loaded (reported): nothing can be registered then.
    bool apriRevisione(const QString& numero);
    QPushButton* elimina() const { return elimina_; }
    void premiElimina();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void lasciaDataRegistrazione();
    void lasciaDataDocumento();
    void raccogli();
    void mostraPagina(int pagina);
    void impostaFormato();
    void pulisci();

    DomandaAbbandono* abbandono_ = nullptr;
    CampoData* dataRegistrazione_;
    CampoNumerico* numeroDocumento_;
    CampoData* dataDocumento_;
    QLineEdit* descrizione_;
    std::array<CampoConto*, kRigheVisibili> conto_{};
    std::array<QLineEdit*, kRigheVisibili> aggiuntive_{};
    std::array<CampoImporto*, kRigheVisibili> dare_{};
    std::array<CampoImporto*, kRigheVisibili> avere_{};
    std::array<QLabel*, kRigheVisibili> numeriRiga_{};
    QSpinBox* pagina_;
    QPushButton* registra_;
    QPushButton* converti_ = nullptr;
    QPushButton* nuovoSottoconto_;
    QPushButton* annulla_;
    QPushButton* elimina_;
    QLabel* intestazioneConto_ = nullptr;

    // Rows 0..100; row 100 is cleared with the others and never used.
    std::array<QString, kRighe + 1> righeconto_;
    std::array<QString, kRighe + 1> righeagg_;
    std::array<double, kRighe + 1> righedare_{};
    std::array<double, kRighe + 1> righeavere_{};
    int paginaMostrata_ = 0;
    std::optional<ImmissioneAltraValuta> altraValuta_;
    std::optional<RevisioneGenerica> revisione_;
};

}  // namespace lumera
