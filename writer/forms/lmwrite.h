#pragma once
// The word processor's window `LMWRITE` ("LumeraWrite"): the strip of 16
// commands, the zoom list, the account box whose customer, supplier or agent
// fills the merge fields, the formatting bar and the editor.
//
// Printing fills a copy of the document, never the one on screen; the window
// closes after "Sì" to the save question only when the save succeeded.

#include "writer/documento.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QPrinter;
class QToolButton;

namespace lumera {

class CampoConto;
class EditorTesto;
class RighelloTesto;

// Values of the running program: 1 once the text changed, 0 after a
// successful save; the insert flag switched by the Insert key.
int& testomodificato();
int& flagInserimento();

// "Inserisci tabella": rows 2..100, columns 2..20, both at 2.
class DialogoTabella : public QDialog {
    Q_OBJECT
public:
    explicit DialogoTabella(QWidget* parent = nullptr);
    QComboBox* righe() const { return righe_; }
    QComboBox* colonne() const { return colonne_; }

private:
    QComboBox* righe_;
    QComboBox* colonne_;
};

class FinestraLumeraWrite : public QWidget {
    Q_OBJECT
public:
    explicit FinestraLumeraWrite(QWidget* parent = nullptr);

    EditorTesto* editor() const { return editor_; }
    CampoConto* conto() const { return conto_; }
    QComboBox* zoom() const { return zoom_; }
    RighelloTesto* righello() const { return righello_; }
    QToolButton* pulsante(int n) const;  // CSCmdBtn1..16

    // The commands of the strip.
    void nuovoTesto();
    void apri(const QString& percorso = QString());  // "" shows the dialog
    bool salva(const QString& percorso = QString());  // "" shows the dialog
    void riempiCampi();                               // "Inserisce dati nei campi"
    void stampa();                                    // the print dialog, then stampaSu
    // The document with its fields filled from the account box onto a
    // printer or PDF file: the pages of the range, once per copy.
    void stampaSu(QPrinter& printer, int copie, int da = 0, int a = 0) const;
    void inserisciTabella();
    void caratteriControllo();
    void inserisciImmagine(const QString& percorso = QString());
    void inserisciTesto(const QString& percorso = QString());
    void inserisciCampo(const QString& segnaposto);
    // "Formato foglio": the editor's page into formatopagina() (its paper
    // untouched), the page format dialog, and the record back into the
    // editor, confirmed or not.
    void formatoFoglio();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The save question; false when the command must stop.
    bool domandaSalvataggio();
    void aggiornaTitolo(const QString& percorso);
    // The formatting bar's buttons pressed as the format at the caret.
    void aggiornaBarra();
    QToolButton* nuovoPulsante(int n, const QString& suggerimento, const QString& testo);

    EditorTesto* editor_ = nullptr;
    CampoConto* conto_ = nullptr;
    QComboBox* zoom_ = nullptr;
    RighelloTesto* righello_ = nullptr;
    QLabel* stato_ = nullptr;
    QToolButton* pulsanti_[17] = {};
    QToolButton* formato_[9] = {};  // CSInvis1..8
    QString ultimoTesto_;  // the file name "Inserisci testo" proposes next
};

}  // namespace lumera
