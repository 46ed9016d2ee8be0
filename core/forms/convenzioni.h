#pragma once
// Desktop conventions every window gets from the shared window code, so a
// form needs nothing of its own for them: access keys of the active form
// before the menu bar, the size and place a window opens at, Esc, the
// program's icon and Qt's own dialogs in Italian.
//
// A form whose Esc must do nothing accepts the key in its own keyPressEvent;
// a form that wants the host to close it on Esc simply ignores the key.

#include <QChar>
#include <QIcon>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class QCoreApplication;
class QTranslator;
class QWidget;

namespace lumera {

// The access key of a caption ("&Annulla" gives 'a'), lower case; null when
// it has none ("&&" is a literal ampersand).
QChar tastoAccesso(const QString& testo);

// Alt+`lettera` inside `form`: the first visible, enabled control whose access
// key it is acts as the platform would make it act (a button is clicked, a
// label's buddy and a group box's first control take the focus, a tab
// shows). A letter that several controls share moves the focus to the next
// of them and clicks none. False when the form has no such control: the menu
// bar then has it.
bool eseguiTastoAccesso(QWidget* form, QChar lettera);

// Tab goes through the widgets in the order given (absent ones, nullptr,
// skipped): a window lists its boxes in reading order, a grid row by row,
// and its buttons last.
void catenaTab(const std::vector<QWidget*>& ordine);

// The size a form set in its constructor (`resize`), invalid when none; read
// before a frame takes the form and fits it to itself.
QSize dimensioneProgetto(const QWidget* form);
// The size a child window opens at: its designed size (`progetto`, when
// valid) or what its contents need, whichever is larger, never beyond
// `spazio`. Tab bars stop hiding tabs behind scroll arrows, so their width
// counts in what the contents need.
QSize dimensioneApertura(QWidget* form, const QSize& progetto, const QSize& spazio);

// The width a frame needs to show `titolo` whole in its title bar, beside
// the frame's icon and buttons.
int larghezzaPerTitolo(const QWidget* cornice, const QString& titolo);

// Centred across, one eighth of the free height from the top.
QPoint posizioneApertura(const QSize& finestra, const QSize& spazio);
// A form that opens at a place of its own in the workspace (pixels from its
// top left) asks for it in its constructor; the host reads it instead.
void chiediPosizione(QWidget* form, const QPoint& posizione);
std::optional<QPoint> posizioneChiesta(const QWidget* form);

// The program's own icon (every window and the About box).
QIcon iconaProgramma();
// An icon of the desktop's theme by its freedesktop name, else `riserva`.
QIcon iconaTema(const QString& nome, const QIcon& riserva = QIcon());

// Loads Qt's Italian translation whatever the system's language, so file,
// folder, colour, font and print dialogs speak Italian. Null when it is
// not installed; the translator is the application's, deleting it unloads it.
QTranslator* caricaTraduzioneQt(QCoreApplication& app);

}  // namespace lumera
