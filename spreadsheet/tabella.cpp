#include "spreadsheet/tabella.h"

#include <algorithm>

namespace lumera {

void caricaTabella(ModelloFoglio& f, const TabellaFoglio& t)
{
    const int n = int(t.intestazioni.size());
    for (int c = 0; c < n; ++c)
        f.CellText(2, c + 1, t.intestazioni[c]);
    int riga = 2;
    for (const auto& r : t.righe) {
        ++riga;
        for (int c = 0; c < int(r.size()); ++c) {
            if (r[std::size_t(c)].numero)
                f.CellNumber(riga, c + 1, r[std::size_t(c)].valore);
            else
                f.CellText(riga, c + 1, r[std::size_t(c)].testo);
        }
    }
    if (n > 0) {
        f.SelectCells(2, 1, 2, n);
        // Empty name, size 0 and colour -1: only the bold style changes.
        f.ApplyFont(QString(), 0, true, false, false, false, -1, false, false);
    }
    if (t.ultimaColonnaFormato > 0 && !t.formatoNumero.isEmpty()) {
        f.SelectCells(1, 1, riga + 1, t.ultimaColonnaFormato);
        f.SelectionNumberFormat(t.formatoNumero);
    }
    if (n > 0)
        f.FitColumnWidths(1, 1, riga, n, true);
    f.GoToCell(1, 1);
}

}  // namespace lumera
