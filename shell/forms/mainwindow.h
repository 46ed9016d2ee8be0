#pragma once
// The main window: the MDI frame with the menu bar of both editions, the
// toolbar, the eight-panel status bar, the popup menus and the registry of
// the windows that the menus open. Other windows use it through
// finestraPrincipale() to switch menu items and toolbar keys, write the
// status-bar panels and open the edit popup.

#include "core/forms/registro.h"
#include "shell/menus.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace lumera {

// Error number shown when a window cannot be created.
inline constexpr int kErroreCaricamento = 1;

class FinestraPrincipale : public QMainWindow, public shell::WindowHost, public OspiteFinestre {
    Q_OBJECT
public:
    explicit FinestraPrincipale(Edition edizione, QWidget* parent = nullptr);
    ~FinestraPrincipale() override;

    Edition edizione() const { return edizione_; }
    QMdiArea* area() const { return area_; }

    // Menu items by key ("mt3", "age(2)"), submenus by name ("mu1"),
    // toolbar keys ("pn3"), popups ("pop1").
    QAction* voce(const QString& key) const;
    QMenu* sottomenu(const QString& name) const;
    QAction* tasto(const QString& key) const;
    QMenu* popup(const QString& name) const;
    QToolBar* barraStrumenti() const { return toolbar_; }

    // Switches a menu item or a toolbar key ("mbb3", "pn5", "mt1", ...).
    void abilitaVoce(const QString& key, bool enabled) override;
    bool voceAbilitata(const QString& key) const override;

    // Status-bar panels 1..8.
    void impostaPannello(int n, const QString& testo) override;
    QString pannello(int n) const;
    QLabel* etichettaPannello(int n) const;

    // Parameters applied to the window: toolbar and status bar shown only for
    // 1; the background from its stored Windows colour value.
    void applicaParametri(int mostratoolbar, int mostrabarrastato, std::int32_t coloresfondo);
    QColor sfondo() const;

    // Panels 4, 6, 8 and the caption of the warehouse submenu after a choice.
    void mostraScelta(const QString& anno, const QString& magazzino, const QString& azienda,
                      const QString& menuMagazzino);

    // The edit popup on an entry field, at the pointer.
    void apriMenuModifica(QWidget* campo, const QPoint& globalPos) override;
    void apriMenu(const QString& nome, const QPoint& globalPos) override;

    // Runs a menu item or a toolbar key as a click would.
    shell::Outcome esegui(const QString& key);
    void premiTasto(const QString& key);

    // Windows of the program.
    QWidget* finestra(const QString& form) const;  // loaded window or nullptr
    QMdiSubWindow* sottofinestra(const QString& form) const;
    // Loads a window without showing it (the preloaded document editor).
    QWidget* carica(const QString& form);
    void cascata();

    // What the company menu and the exit do outside the window; start-up sets
    // them, tests replace them.
    struct Ganci {
        std::function<void()> chiudiArchivi;         // exit close ("www" included)
        std::function<void()> chiudiArchiviAzienda;  // change of company
        std::function<bool()> sceltaAzienda;         // modal choice; false: closed by its close box
        std::function<void()> fine;                  // ends the program at once
        QString programmaCalcolatrice;               // absolute path
    };
    Ganci& ganci() { return ganci_; }

    int pulsantiprimanota() const { return pulsantiprimanota_; }

    // shell::WindowHost
    int contaFinestre() override;
    bool minimizzata(const QString& form) override;
    void ripristina(const QString& form) override;
    int mostra(const QString& form, bool modal) override;
    int scarica(const QString& form) override;
    bool caricata(const QString& form) override;
    bool visibile(const QString& form) override;
    void abilita(const QString& item, bool enabled) override { abilitaVoce(item, enabled); }
    bool abilitata(const QString& item) override { return voceAbilitata(item); }
    int azione(const shell::MenuItem& item) override;
    void guida() override;
    void sceltaAzienda() override;
    void chiudiArchiviAzienda() override;
    void esci() override;

    // OspiteFinestre
    int mostraFinestra(const QString& form, bool modale) override { return mostra(form, modale); }
    QWidget* finestraCaricata(const QString& form) const override { return finestra(form); }
    void applicaParametriFinestra(int t, int s, std::int32_t c) override { applicaParametri(t, s, c); }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void costruisciMenu();
    void aggiungiVoci(QMenu* menu, const std::vector<shell::MenuItem>& items);
    void costruisciBarra();
    void costruisciStato();
    void costruisciPopup();
    QWidget* crea(const QString& form, bool* fallita);
    void avviaCalcolatrice();
    void primaNota();
    const shell::MenuItem* descrizione(const QString& form) const;
    void colloca(QMdiSubWindow* sub);
    QWidget* formaAttiva(QObject* o) const;
    // The keyboard back to the window below one that closed.
    void ridaiFuoco();

    Edition edizione_;
    QMdiArea* area_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::map<QString, QAction*> voci_;
    std::map<QString, QMenu*> sottomenu_;
    std::map<QString, QAction*> tasti_;
    std::map<QString, QMenu*> popup_;
    std::array<QLabel*, 9> pannelli_{};
    std::map<QString, QPointer<QWidget>> caricate_;
    QPointer<QWidget> campoPopup_;
    Ganci ganci_;
    int pulsantiprimanota_ = 0;
    bool uscendo_ = false;
    int tastoAccessoFatto_ = 0;
};

// The running main window, nullptr before it exists.
FinestraPrincipale* finestraPrincipale();

// The modal frame of a window that is not a dialog (see mostra).
class CorniceModale : public QDialog {
    Q_OBJECT
public:
    CorniceModale(QWidget* form, QWidget* parent);
    ~CorniceModale() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<QWidget> form_;
    QPointer<QWidget> primoFuoco_;
};

// The window shown by every item whose function is not built yet.
class NonDisponibile : public QWidget {
    Q_OBJECT
public:
    explicit NonDisponibile(const QString& titolo, QWidget* parent = nullptr);
};

}  // namespace lumera
