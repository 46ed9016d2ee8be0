#pragma once
// Pieces the chart windows share.

#include "core/forms/campi.h"

#include <initializer_list>

class QFont;
class QGroupBox;
class QRadioButton;
class QWidget;
class QHBoxLayout;
class QPushButton;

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

// True in the Lire edition.
bool edizioneLire();

}  // namespace lumera
