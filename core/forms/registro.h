#pragma once
// The window registry and the host that shows the windows.
//
// Each area registers its windows once, at start-up, from its own
// forms/registration.cpp: the form name of the menu tree ("RPC", "MCMG") and
// a factory. The main window opens a registered window for its menu items
// and the "not built yet" window for the others. Windows reach the main
// window only through the host interface below, so no area depends on it.
//
//   void registraFinestreContabilita()
//   {
//       registraFinestra(QStringLiteral("RPC"), [](QWidget* p) -> QWidget* { return new Rpc(p); });
//   }

#include "core/ui.h"

#include <QEvent>
#include <QPoint>
#include <cstdint>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace lumera {

// Creates a window. Modal items exec() it when it is a QDialog.
using FabbricaFinestra = std::function<QWidget*(QWidget* parent)>;
// An item that does something without a window; 0 or an error number. The
// chart and open-documents popup items ("pop2a".."pop2d", "pop5a", "Pop5b",
// "pop5c") and "mc15" run the action registered under their name.
using AzioneMenu = std::function<int()>;

// The document popup's calling protocol (documentoscelto set first): 0 when
// the popup shows the document.
inline constexpr const char* kAzionePopupDocumento = "visdoc1_mostra";

void registraFinestra(const QString& form, FabbricaFinestra fabbrica);
void registraAzione(const QString& item, AzioneMenu azione);
bool finestraRegistrata(const QString& form);
// The factory or action registered under the name, empty when none.
FabbricaFinestra fabbricaFinestra(const QString& form);
AzioneMenu azioneRegistrata(const QString& item);
// Every registered form name, in name order.
QStringList finestreRegistrate();

// What windows ask of the main window.
class OspiteFinestre {
public:
    virtual ~OspiteFinestre() = default;
    // The edit popup (cut, copy, paste, select all) on an entry field.
    virtual void apriMenuModifica(QWidget* campo, const QPoint& globalPos) = 0;
    // One of the main window's popups ("pop2", the chart menu) at a point.
    virtual void apriMenu(const QString& nome, const QPoint& globalPos) { (void)nome; (void)globalPos; }
    // Status-bar panels 1..8.
    virtual void impostaPannello(int n, const QString& testo) = 0;
    // Switches a menu item or toolbar key ("mbb3", "pn5").
    virtual void abilitaVoce(const QString& key, bool enabled) = 0;
    virtual bool voceAbilitata(const QString& key) const = 0;
    // Shows a registered window as its menu item would (0 or an error number).
    virtual int mostraFinestra(const QString& form, bool modale) = 0;
    // The loaded window of that name, nullptr when none.
    virtual QWidget* finestraCaricata(const QString& form) const = 0;
    // Parameters applied to the frame (toolbar, status bar, background).
    virtual void applicaParametriFinestra(int mostratoolbar, int mostrabarrastato, std::int32_t coloresfondo) = 0;
};

// Sent by the host to a window each time a menu item shows it, also when it
// is already open: a window that follows the item's hand-over values
// (`tipostampaselettiva`) reads them again there.
QEvent::Type eventoMostrataDalMenu();

// The host of this run, nullptr before the main window exists (and in tests
// without one): every call below then does nothing.
OspiteFinestre* ospiteFinestre();
void impostaOspiteFinestre(OspiteFinestre* ospite);

// Panel 2 shows "F5 ricerca facilitata" while a field whose F5 opens a
// picker has the focus.
void suggerimentoricerca();
void cancellasuggerimento();

// A refusal: the beep, and panel 2 says what was refused and how to go on
// ("Sottoconto non trovato: F5 per cercare") until the next key.
inline void rifiuto(const QString& testo) { rifiutoConMotivo(testo); }
// A fact the user should see once ("Registrazione n. 42 eseguita"), in
// panel 2 until the next key.
void avvisoStato(const QString& testo);

}  // namespace lumera
