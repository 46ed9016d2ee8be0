#pragma once
// Pieces the chart windows share.

#include "core/forms/campi.h"

#include <array>
#include <initializer_list>

class QEvent;
class QFont;
class QGridLayout;
class QGroupBox;
class QRadioButton;
class QHBoxLayout;
class QListWidget;
class QString;
class QPushButton;
class QWidget;

namespace lumera {

// The opening balance of an entry: Euro cents with thousands points; in the
// Lire edition whole Lire shown as typed. Credit balances are negative.
FormatoImporto formatoSaldoIniziale();

// The buttons of a window in a row, at its right.
QHBoxLayout* rigaPulsanti(std::initializer_list<QPushButton*> pulsanti);

// The fixed-pitch font of the card and statement lists and their headings.
QFont fontFisso();

// A frame holding the two modes of a statement, the first chosen.
QGroupBox* riquadroModi(QWidget* finestra, QRadioButton* primo, QRadioButton* secondo);

// The frame of the journal-type options of the journal lists, the first chosen.
QGroupBox* riquadroTipiPrimaNota(QWidget* finestra, std::array<QRadioButton*, 9>& opzioni);

// "Dalla data:" and "Alla data:" with their two fields, in one row.
QGridLayout* rigaDate(QWidget* finestra, QWidget* dalla, QWidget* alla);

// A list of fixed-pitch lines `caratteri` wide under its heading, across
// `colonne` columns of the grid: the heading in row `riga`, the list below.
void elencoConIntestazione(QGridLayout* griglia, QWidget* finestra, QListWidget* lista, const QString& intestazione,
                           int caratteri, int riga, int colonne);

// A focus-out event the user caused (not a switch of window or a popup).
bool uscitaVera(QEvent* e);

// Gives the focus back to a field once the current event is over.
void tornaA(QWidget* w);

// Checks the date left in a box (completed as the check completes it); a
// refused one keeps the focus. `inControllo` is raised while the check may show
// its message, so the box's own focus-out filter does not check it twice.
bool dataLasciataValida(CampoData* campo, bool& inControllo);

// True in the Lire edition.
bool edizioneLire();

}  // namespace lumera
