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

// Reads the layout into `modulo`; 0 when found, the engine status otherwise.
// A failed open or close is reported by the status check; so is a failed
// read other than "not found" when a position is given (operation 5).
// Without one each caller says what the user sees.
int leggimodulo(const QString& nome, RecModulo& modulo, int posizione = 0);

// The stored names in key order; a read failure ends the list with the
// names read so far.
QStringList elencomoduli();

// Writes the layout under its name (mode 0: new or replacing). Every head and
// tail row 1..50 is stored, an empty one as " ", an empty centre row as "  ";
// the reserved fields are written empty. The status goes through the status
// check with operation 4, archive 23 and the caller's position. A name of
// blanks only is refused: nothing is written, VmxBadValue comes back.
int scrivimodulo(const QString& nome, const RecModulo& modulo, int posizione);

// Deletes the layout; the status comes back. An unknown name changes and
// shows nothing; any other failure goes through the status check (operation
// 6) when a position is given.
int cancellamodulo(const QString& nome, int posizione = 0);

// The document kinds in the order of the choice record: "of", "co", "bp",
// "bv", "bb", "br", "fp", "fv", "fa", "nc", "or", "bc", "rr".
inline constexpr int kTipiModulo = 13;
const QStringList& tipimodulo();

// The 25 layout names of the choice record by list: 0-12 the home-currency
// layouts of the kinds in order (fields 1-13), 13-24 the foreign-currency
// layouts of the first twelve kinds (fields 14-25).
inline constexpr int kListeSceltaModulo = 25;
QString& modulodellalista(RecSceltaModulo& scelta, int lista);
const QString& modulodellalista(const RecSceltaModulo& scelta, int lista);

// Record "1" of the company's "ssmod". 0 when read; otherwise `scelta` comes
// back empty and a failure other than "not found" (a company that never
// saved its choice) goes through the status check with operation 5 at the
// position.
int leggisceltamodulo(RecSceltaModulo& scelta, int posizione);

// Writes record "1" (mode 0) with field 26 empty; the status goes through the
// status check with operation 4, archive 24 and the position.
int scrivisceltamodulo(const RecSceltaModulo& scelta, int posizione);

// Our own layouts for a data folder made without them: "modulo" created
// when missing, every layout of the first install whose name is not stored
// written (a stored layout of that name, the user's, stays as it is), and
// the company's choice completed where a list names nothing. 0 or the
// failing status (reported through the status check at `posizione`);
// `scritti` counts the layouts written.
int installamodulipredefiniti(int posizione, int* scritti = nullptr);

// The layout name chosen for a document kind: home currency (`estera` 0) or
// foreign currency (1); receipts have only the home one; "" for an unknown kind.
QString nomemodulo(const RecSceltaModulo& scelta, const QString& tipo, int estera);

}  // namespace lumera
