#pragma once

namespace lumera {

// The windows of the VAT menu.
void registraFinestreIva();

}  // namespace lumera
