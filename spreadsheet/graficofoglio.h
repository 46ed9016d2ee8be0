#pragma once
// A range of the sheet as a chart: from the start cell the sheet's chart
// button chose ("A1:", "$B$3:") to the sheet's last used cell, the corners in
// any order. The first row names the series when any of its cells but the
// first holds a text, the first column names the categories likewise; every
// other column is a series, every other row a category, and a text or an
// empty cell among the values is a missing value. The values are copied:
// later edits of the sheet do not reach the chart.

#include "printing/modellografico.h"
#include "spreadsheet/foglio.h"

namespace lumera {

// False, the chart unchanged: a used area under 2 rows or 2 columns, or a
// start cell that is no reference. `intervallo` gets the range text built.
bool caricaDatiFoglio(const ModelloFoglio& foglio, const QString& cellainiziale, ModelloGrafico& grafico,
                      QString* intervallo = nullptr);

}  // namespace lumera
