#pragma once

namespace lumera {

// The windows of the archive utilities.
void registraFinestreUtilita();

}  // namespace lumera
