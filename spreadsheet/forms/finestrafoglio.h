#pragma once
// The program's one sheet window, "Foglio elettronico": the grid over the
// sheet, the button bar (file, print, clipboard, sort, fonts, fill,
// alignment, grid, borders, zoom, "Carica dati", "Grafico"), the sheet name
// and the floating border panel.
//
// Writers of output reach it through finestraFoglio() / foglioNuovo():
//
//   Foglio* f = foglioNuovo();          // closes a visible one first; null: the user kept it
//   if (!f) return;
//   f->impostaNome("Clienti");
//   f->modello().CellText(1, 1, "Codice"); ... f->aggiorna();

#include "spreadsheet/foglio.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>

class QComboBox;
class QFrame;
class QLineEdit;
class QToolButton;

namespace lumera {

class GrigliaFoglio;

class Foglio : public QWidget {
    Q_OBJECT
public:
    explicit Foglio(QWidget* parent = nullptr);
    ~Foglio() override;

    ModelloFoglio& modello() { return modello_; }
    GrigliaFoglio* griglia() const { return griglia_; }
    QLineEdit* nome() const { return testo1_; }
    QComboBox* zoom() const { return zoom_; }
    QFrame* pannelloBordi() const { return frame1_; }
    // A button by its form name ("CSCmdBtn18", "bordo(3)").
    QToolButton* bottone(const QString& nome) const;

    int grigliavisibile() const { return grigliavisibile_; }
    int bordivisibili() const { return bordivisibili_; }
    int fogliomodificato() const { return fogliomodificato_; }

    // The sheet name into the title, the label of sheet 1 and the name field at once.
    void impostaNome(const QString& nome);
    void mostraCaricaDati(bool visibile);
    void mostraGrafico(bool visibile);
    // After a writer changed the sheet.
    void aggiorna();
    // Before the sheet is cleared: when the user changed it, "Cancellare il
    // foglio " and its name (No kept). False: keep the sheet.
    bool chiediCancellazione();

    // The buttons' commands, also for the popup of the sheet.
    void nuovoFoglio();
    void apriFoglio();
    bool salvaFoglio();  // false: cancelled or not written
    void stampa();
    void taglia();
    void copia();
    void incolla();
    void caratteri();
    void coloreSfondo();
    void allinea(int orizzontale);
    void ordina(bool decrescente);
    void cambiaGriglia();
    void cambiaBordi();
    void bordo(int indice);
    void caricaDati();
    void grafico();
    void ricercaConto();  // F5

    // The dialogs, replaceable by tests: an empty path or an invalid colour is a cancel.
    std::function<QString(QWidget*)> chiediApri;
    std::function<QString(const QString& proposto, QWidget*)> chiediSalva;
    std::function<QColor(const QColor& iniziale, QWidget*)> chiediColore;
    std::function<QString(const QString& testo, QWidget*)> chiediConto;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QToolButton* nuovoBottone(const QString& nome, const QString& suggerimento, const QIcon& icona,
                              std::function<void()> azione);
    void filtraTasti();
    void collocaPannello();
    void allaGriglia();

    ModelloFoglio modello_;
    GrigliaFoglio* griglia_ = nullptr;
    QLineEdit* testo1_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QFrame* frame1_ = nullptr;
    std::map<QString, QToolButton*> bottoni_;
    int grigliavisibile_ = 1, bordivisibili_ = 0, fogliomodificato_ = 0;
    QColor coloreScelto_ = Qt::black;
};

// (Not foglio(): the sheet model has a namespace of that name.)
// The sheet window, created and shown with its load defaults when there is
// none; null only without a main window.
Foglio* finestraFoglio();
// A fresh sheet window: a visible one is closed first (its close question
// applies); null when the user kept the old one open, and the writer stops.
Foglio* foglioNuovo();

struct TabellaFoglio;
// A list loaded into a fresh sheet window: `leggi` fills the table under the
// wait pointer (false: a failure it reported, and any open sheet stays as it
// was); then the fresh window receives it.
void caricaInFoglioNuovo(const std::function<bool(TabellaFoglio&)>& leggi);

}  // namespace lumera
