#pragma once
// The program's title, for the main window's boxes and every picker.

#include "core/context.h"

#include <QString>

namespace lumera {

// "Lumera IV Euro"; the Lire edition's "Lumera IV ".
QString titoloProgramma(Edition edizione);

}  // namespace lumera
