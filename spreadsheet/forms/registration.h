#pragma once

namespace lumera {

// Registers the sheet window.
void registraFinestreFoglio();

}  // namespace lumera
