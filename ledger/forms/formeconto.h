#pragma once
// Pieces the chart windows share.

#include "core/forms/campi.h"

#include <initializer_list>

class QFont;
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

// True in the Lire edition.
bool edizioneLire();

}  // namespace lumera
