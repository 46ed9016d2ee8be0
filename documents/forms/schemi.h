#pragma once
// The line templates' windows: "Registrazione schema documento" (REGSCHE),
// where a template is typed and stored, and the picker VISSH the document
// editor shows to choose the template it loads. The rules live in
// documents/schemi.h.

#include "documents/schemi.h"

#include <QDialog>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lumera {

class CampoArticolo;
class CampoImporto;

// The name box and the rows' list both windows show: picking a name shows
// its rows.
class ElencoSchemi {
public:
    QComboBox* nome = nullptr;      // Combo1
    QListWidget* righe = nullptr;   // List1
    QLabel* intestazione = nullptr;
    std::vector<RigaSchema> valori;  // each list row's values

    void crea(QWidget* finestra);
    void caricaNomi();
    // The rows of the template named in the box ("" does nothing).
    void mostraSchema();
    void svuota();
};

class RegistrazioneSchema : public QWidget {
public:
    explicit RegistrazioneSchema(QWidget* parent = nullptr);

    QComboBox* nome() const { return elenco_.nome; }
    QListWidget* righe() const { return elenco_.righe; }
    const std::vector<RigaSchema>& valori() const { return elenco_.valori; }
    CampoArticolo* codice() const { return codice_; }
    QLineEdit* descrizione() const { return descrizione_; }
    CampoImporto* quantita() const { return quantita_; }
    QPushButton* inserisci() const { return inserisci_; }
    QPushButton* elimina() const { return elimina_; }
    QPushButton* registra() const { return registra_; }
    QPushButton* annulla() const { return annulla_; }

    // The handlers, as the events run them.
    void entraCodice();
    void lasciaCodice();
    void lasciaDescrizione();
    void inserisciRiga();
    void eliminaRiga();
    void registraSchema();

private:
    void grigio(QLineEdit* campo, bool sola);

    ElencoSchemi elenco_;
    CampoArticolo* codice_;
    QLineEdit* descrizione_;
    CampoImporto* quantita_;
    QPushButton *inserisci_, *elimina_, *registra_, *annulla_;
};

// VISSH: "OK" with a template found sets schemascelto 1 and nomeschema.
class SceltaSchema : public QDialog {
public:
    explicit SceltaSchema(QWidget* parent = nullptr);

    QComboBox* nome() const { return elenco_.nome; }
    QListWidget* righe() const { return elenco_.righe; }
    QPushButton* ok() const { return ok_; }
    QPushButton* annulla() const { return annulla_; }
    void conferma();

private:
    ElencoSchemi elenco_;
    QPushButton *ok_, *annulla_;
};

}  // namespace lumera
