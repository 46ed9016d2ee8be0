#pragma once
// The layering rule of the source tree, checked over the include lines:
// core ← company ← printing ← business areas ← shell ← app. A folder never
// includes one above it, the business areas never include one another in a
// circle (their windows included: the account field of the ledger serves
// every area that stands on the ledger), a file outside forms/ never
// includes a forms/ header (but for the program itself), and only the engine
// speaks to a database library.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace layering {

// Relative path ("core/money.cpp") → the quoted and angled includes it names.
using Tree = std::map<std::string, std::vector<std::string>>;

// Reads every .h and .cpp under the product folders of `root`.
Tree readTree(const std::string& root);

// One line per broken rule, empty when the tree keeps them all.
std::vector<std::string> violations(const Tree& tree);

// The floor: headless code outside core/ reaches records through the typed
// archives (core/archivi/archivio.h), never through the engine's raw record
// calls (VmxGet, VmxPut, VmxDelete, VmxBOF, VmxLock, VmxUnlock, VmxFlush,
// vmxRiscriviCampi, and the bulk reads vmxLeggiCampi and vmxLeggiCampiDove).

// Relative path → the raw record calls it makes, by name (comments skipped).
using Calls = std::map<std::string, std::set<std::string>>;
Calls readRawCalls(const std::string& root);

// Why a file may still call them.
enum class Reason {
    NotYetMoved,  // its area has not moved onto the floor yet: any raw call
    BulkRead,     // reads a few fields of many records: the bulk reads only
    AnyArchive,   // works on records of any archive by the catalogue: any raw call
};
struct Exception {
    const char* file;
    Reason reason;
};
// The named exceptions of the tree (floor_exceptions.cpp).
const std::vector<Exception>& rawCallExceptions();

// One line per file that breaks the floor, empty when the tree keeps it.
std::vector<std::string> floorViolations(const Calls& calls, const std::vector<Exception>& exceptions);

// One helper for each rule, read from the code (comments dropped): whether a
// date was never entered is said by core/dates alone (no comparison with a
// bare mask or the "//" of a masked box's text(), no bare mask spelt
// elsewhere), and the windows' fixed-pitch font is the kit's fontFisso()
// (no QFont of "Courier New" built outside core/forms/corredo.cpp).
// One line per break in `source`, the file at relative path `file`.
std::vector<std::string> helperViolations(const std::string& file, const std::string& source);
// The same over every product file of `root`.
std::vector<std::string> helperViolations(const std::string& root);

}  // namespace layering
