#pragma once

namespace lumera {

// The Lire edition's own windows.
void registraFinestreLire();

}  // namespace lumera
