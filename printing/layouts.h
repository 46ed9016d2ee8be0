#pragma once
// The layout store: print layouts by name in the global archive "modulo",
// opened and closed around each use. A name is the key and is cut to its
// first 40 characters wherever it is used, so two names that agree in their
// first 40 characters name one layout.

#include "core/records.h"

#include <QString>
#include <QStringList>

namespace lumera {

inline constexpr int kLunghezzaNomeModulo = 40;

// The key of a layout name: its first 40 characters.
QString chiavemodulo(const QString& nome);

// Reads the layout into `modulo`; 0 when found, the engine status otherwise
// (not reported: each caller says what the user sees). A failed open or
// close is reported by the status check.
int leggimodulo(const QString& nome, RecModulo& modulo);

// The stored names in key order; a read failure ends the list with the
// names read so far.
QStringList elencomoduli();

// Writes the layout under its name (mode 0: new or replacing). Every head and
// tail row 1..50 is stored, an empty one as " ", an empty centre row as "  ";
// the reserved fields are written empty. The status goes through the status
// check with operation 4, archive 23 and the caller's position. A name of
// blanks only is refused: nothing is written, VmxBadValue comes back.
int scrivimodulo(const QString& nome, const RecModulo& modulo, int posizione);

// Deletes the layout; the status comes back and is not reported, so an
// unknown name changes and shows nothing.
int cancellamodulo(const QString& nome);

// The layout name chosen for a document kind: home currency (`estera` 0) or
// foreign currency (1); receipts have only the home one; "" for an unknown kind.
QString nomemodulo(const RecSceltaModulo& scelta, const QString& tipo, int estera);

}  // namespace lumera
