#pragma once
// Inside of the sheet's workbook file, shared by its writer
// (xlsx_scrittura.cpp) and its reader (xlsx_lettura.cpp) only.

#include "spreadsheet/foglio.h"

#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <vector>

namespace lumera {

// The sheet lets its file reach inside it.
class CartellaXlsx {
public:
    static bool scrivi(const ModelloFoglio& f, const QString& percorso, QString& errore);
    static bool leggi(ModelloFoglio& f, const QString& percorso, QString& errore);
};

namespace xlsx {

inline const QString kCarattereStandard = QStringLiteral("Arial");
inline constexpr double kCorpoStandard = 10;

// Fill patterns by their number in the file's order.
inline constexpr const char* kMotivi[] = {
    "none",         "solid",        "mediumGray",      "darkGray",      "lightGray", "darkHorizontal", "darkVertical",
    "darkDown",     "darkUp",       "darkGrid",        "darkTrellis",   "lightHorizontal", "lightVertical",
    "lightDown",    "lightUp",      "lightGrid",       "lightTrellis",  "gray125",   "gray0625"};

// Column widths in pixels as the file's programs lay them out.
inline double pixelDiColonna(const ModelloFoglio& f, int colonna)
{
    return std::floor(f.ColumnWidthOf(colonna) / 256.0 * 7.0 + 0.5) + 5.0;
}

inline double pixelDiRiga(const ModelloFoglio& f, int riga)
{
    return std::floor(4.0 / 3.0 * std::min(409.0, f.RowHeightOf(riga) / 20.0));
}

// An attribute of the element the reader stands on; "" when it has none.
inline QString attributo(const QXmlStreamReader& x, QStringView nome)
{
    for (const auto& a : x.attributes())
        if (a.name() == nome)
            return a.value().toString();
    return {};
}

// The cell formats of the styles part, by their number in the file.
struct Stili {
    std::vector<FormatoCella> xf;
};
Stili leggiStili(const QByteArray& xml);

}  // namespace xlsx
}  // namespace lumera
