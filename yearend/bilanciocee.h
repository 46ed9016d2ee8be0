#pragma once
// The EEC balance sheet: the 170 lines of the statutory scheme, each mapped
// to an account of the chart ("ce", one record a line, keys "001".."170"),
// and the sheet built from the mapping: assets, liabilities and the income
// statement with every mapped balance, the nets, section totals and results
// as formulas.
//
//   MappaturaCee m = leggiMappaturaCee();
//   if (int riga = primaVoceSconosciuta(m)) ...   // not in the chart
//   registraMappaturaCee(m);                       // one unit
//   costruisciBilancioCee(foglio);                 // into an empty sheet

#include "core/keys.h"

#include <QString>
#include <array>

namespace lumera {

class ModelloFoglio;

// Line n (1..170): its heading as laid out for a fixed-pitch font, and
// whether it is a heading line (grey, taking no account).
struct VoceCee {
    const char* testo;
    bool titolo;
};
const VoceCee& voceCee(int riga);
QString testoVoceCee(int riga);

// Status-check position of a mapping record's write.
inline constexpr int kPosScritturaCee = 2325;

// The account text of each line, [0] for line 1.
using MappaturaCee = std::array<QString, kRigheBilancioCee>;

// The stored mapping; a missing record leaves its line "" (a failed open of
// "ce" is reported).
MappaturaCee leggiMappaturaCee();
// The first line (1-based) whose text is not "" and names no entry of the
// chart (any kind); 0 when every one does.
int primaVoceSconosciuta(const MappaturaCee& m);
// The 170 records in one unit, each with its line's current heading. False
// after a failure (reported): no record changed.
bool registraMappaturaCee(const MappaturaCee& m);

// The sheet of the working year, built into `foglio` (expected empty): name
// "Bilancio " and the year, every mapped balance as an absolute value, the
// rows that space the sections, lines, fills and formulas. An account no
// longer in the chart is warned of once per line and shows 0.
void costruisciBilancioCee(ModelloFoglio& foglio);

}  // namespace lumera
