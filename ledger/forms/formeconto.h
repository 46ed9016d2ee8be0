#pragma once
// Pieces the chart windows share.

#include "core/forms/campi.h"

#include <initializer_list>

class QEvent;
class QFont;
class QGroupBox;
class QRadioButton;
class QHBoxLayout;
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

// A focus-out event the user caused (not a switch of window or a popup).
bool uscitaVera(QEvent* e);

// Gives the focus back to a field once the current event is over.
void tornaA(QWidget* w);

// True in the Lire edition.
bool edizioneLire();

}  // namespace lumera
