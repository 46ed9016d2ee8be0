#pragma once

namespace lumera {

// REGMAG, VARMAG, ANNMAG and the two article lists "ricercam", "ricercam2".
void registraFinestreMagazzino();

}  // namespace lumera
