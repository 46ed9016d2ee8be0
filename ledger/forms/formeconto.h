#pragma once
// Pieces the chart windows share.

#include "core/forms/campi.h"

#include <QString>
#include <array>

class QGridLayout;
class QGroupBox;
class QRadioButton;
class QListWidget;
class QWidget;

namespace lumera {

// The opening balance of an entry: Euro cents with thousands points; in the
// Lire edition whole Lire shown as typed. Credit balances are negative.
FormatoImporto formatoSaldoIniziale();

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

// Checks the date left in a box (completed as the check completes it); a
// refused one keeps the focus. `inControllo` is raised while the check may show
// its message, so the box's own focus-out filter does not check it twice.
bool dataLasciataValida(CampoData* campo, bool& inControllo);

// The period of a journal list from its two boxes, completed as
// dateVistaPrimaNota completes it and written back into them. A refused date
// takes the focus back to its box.
struct PeriodoPrimaNota {
    bool valido = false;
    QString dalla, alla;  // as checked, "dd/mm/yyyy"
};
PeriodoPrimaNota periodoPrimaNota(CampoData* dalla, CampoData* alla);

}  // namespace lumera
