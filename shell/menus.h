#pragma once
// The menu tree of the main window, both editions, as one table: every item
// with its caption, the window it opens, how it opens it (family, modality,
// window count, hourglass, restore), the hand-over values it writes first and
// the text it shows when the window cannot be loaded. The dispatcher below
// carries out an item against a host that owns the windows, so the rules of
// every item are checked without a window.

#include "core/context.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace lumera::shell {

enum class Family {
    Submenu,      // only opens its items
    Separator,
    Plain,        // ordinary window
    Restore,      // a minimised window comes back to normal first
    Busy,         // hourglass around the show
    Exclusive,    // window count first, then modal
    BusyByIndex,  // menu arrays: hourglass, hand-over values by index
    Special,      // company menu, help, actions without a window
};

// What an item does beyond opening its window.
enum class Special {
    None,
    SceltaAzienda,  // ma1: change of company
    NuovaAzienda,   // ma3
    Esci,           // ma2
    Emissione,      // mt1: restore, show, mt3/mt4/mt7 off while the editor is open
    TabellaIva,     // me1: count, unload the editor, modal
    Guida,          // fff1: the help window at its contents
    Azione,         // an action without a window (mc15)
};

// The text shown when the window cannot be loaded.
enum class Failure {
    None,
    ConNumero,        // "Impossibile caricare il modulo. " + Str(number)
    SenzaNumero,      // "Impossibile caricare il modulo."
    SenzaNumeroSpazio,// "Impossibile caricare il modulo. "
    Caricamento,      // "Errore nel caricamento del modulo"
};

enum class Refusal { None, Lunga, Breve };

struct Handover {
    enum class Value { Modoagenti, Contodaaprire, Tipostampaselettiva } value;
    int number = 0;
    QString text;
    bool operator==(const Handover&) const = default;
};

struct MenuItem {
    QString name;          // "mbb1"; menu arrays share the name ("age")
    int index = 0;         // array index from 1, 0 when not an array item
    QString caption;       // with the accelerator marks
    QString form;          // window opened, "" when none
    QString formCaption;   // the window's caption
    Family family = Family::Plain;
    Special special = Special::None;
    bool modal = false;
    bool counted = false;   // window-count rule before anything else
    bool hourglass = false;
    bool restore = false;
    Refusal refusal = Refusal::None;
    Failure failure = Failure::ConNumero;
    std::vector<Handover> handovers;
    std::vector<MenuItem> children;  // submenus and top-level menus
    bool visibleInBar = true;        // the popup holders pop1..pop6 are not

    // "age(2)" for array items, else the name.
    QString key() const;
    bool isCommand() const { return family != Family::Submenu && family != Family::Separator; }
};

// Top-level menus of the bar, left to right, then pop1..pop6.
const std::vector<MenuItem>& menuBar(Edition edition);
// Every command item of the edition, in menu order.
std::vector<const MenuItem*> commandItems(Edition edition);
// A command item or submenu by name (and index for arrays); nullptr when none.
const MenuItem* findItem(Edition edition, const QString& name, int index = 0);
// The item by its key ("age(2)", "mbb1").
const MenuItem* findByKey(Edition edition, const QString& key);

// Texts.
QString testoFallimento(Failure failure, int errorNumber);
QString testoRifiuto(Refusal refusal);
inline const QString kTitoloLumera = QStringLiteral("Lumera");
QString titoloApplicazione(Edition edition);      // "Lumera IV Euro" / "Lumera IV "
QString didascaliaPrincipale(Edition edition);    // " Lumera IV Euro" / " Lumera IV "
QString testoUscita();                            // the exit question

// Writes the item's hand-over values into the context.
void applicaConsegne(const MenuItem& item, Contesto& c);

// The toolbar, left to right. An empty key is a separator.
struct ToolButton {
    QString key;
    QString tooltip;
    bool visibleAtStart = true;
    QString item;   // journal keys: the menu item they run
    QString form;   // window keys: the window shown (no hourglass, no count)
};
const std::vector<ToolButton>& toolbar();

// Items and keys that other windows switch on and off.
const QStringList& voci_commutabili();

// What the dispatcher needs of the windows. Implemented by the main window,
// and by a recording fake in the tests.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Loaded visible windows of the program, the main window included.
    virtual int contaFinestre() = 0;
    // Loads the window when needed; true when it is minimised.
    virtual bool minimizzata(const QString& form) = 0;
    virtual void ripristina(const QString& form) = 0;
    // Shows the window (modal: waits until it closes). 0 or the error number.
    virtual int mostra(const QString& form, bool modal) = 0;
    virtual int scarica(const QString& form) = 0;  // unload; 0 or the error number
    virtual bool caricata(const QString& form) = 0;
    virtual bool visibile(const QString& form) = 0;
    virtual void abilita(const QString& item, bool enabled) = 0;
    virtual bool abilitata(const QString& item) = 0;
    // Actions without a window of their own; 0 or the error number.
    virtual int azione(const MenuItem& item) = 0;
    virtual void guida() = 0;
    // Company menu.
    virtual void sceltaAzienda() = 0;      // modal company choice, its close box ends
    virtual void chiudiArchiviAzienda() = 0;
    virtual void esci() = 0;               // exit close and end of the program
};

enum class Outcome { Opened, Refused, Failed, Disabled, Cancelled };

// The document editor's issue items mt3, mt4, mt7, switched together.
void abilitaVociEmissione(WindowHost& host, bool enabled);
// They come back once the editor is no longer shown (closed, unloaded or
// hidden, whoever did it); while it shows they stay as they are.
void vociEditore(WindowHost& host);

// Carries out one menu item.
Outcome esegui(const MenuItem& item, WindowHost& host);
// The exit question and close (ma2, the close box, toolbar "p4"): true when
// the program ends.
bool uscita(WindowHost& host);

}  // namespace lumera::shell
