#pragma once

namespace lumera {

// LumeraWrite ("LMWRITE") and the actions of its popup menu "pop6".
void registraFinestreWriter();

}  // namespace lumera
