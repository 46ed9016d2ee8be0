#pragma once

namespace lumera {

// RCLIENTE, VARCLI, RFORN and VARFORN.
void registraFinestreAnagrafiche();

}  // namespace lumera
