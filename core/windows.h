#pragma once
// Which windows of the menu tree are built. The window registry of the front
// end marks each window it registers here, so headless rules (the menu
// dispatcher, the help contents) can tell a built window from one that opens
// the "not built yet" window.

#include <QString>

namespace lumera {

void segnaFinestraCostruita(const QString& form);
bool finestraCostruita(const QString& form);

}  // namespace lumera
