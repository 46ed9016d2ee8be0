#pragma once

namespace lumera {

// REGPAG, REGSCA, VISSCA, VARSCA, STSCAD and SOLL.
void registraFinestreScadenze();

}  // namespace lumera
